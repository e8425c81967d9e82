#include "cli/cli_messages.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <regex>
#include <sstream>

#include "core/base/edit_distance.h"
#include "core/check/finding_report.h"

namespace zelmar {
namespace {

struct Pattern {
  const char* english;  // the parser's message, as a regular expression
  const char* chinese;  // its words, $1, $2 standing for what the expression caught
};

// The parser's own messages first, then a validator's message (ours, in Chinese) behind the option.
const Pattern kPatterns[] = {
    {"The following arguments? (?:was|were) not expected: (.*)", "多余的参数：$1"},
    {"A subcommand is required", "请指定一个命令"},
    {"(.*) is required", "缺少 $1"},
    {"(\\S+): \\d+ required \\S+ missing", "选项 $1 后面缺少值"},
    {"Expected exactly \\d+ arguments? to (\\S+), got \\d+", "选项 $1 后面缺少值"},
    {"Could not convert: (\\S+) = (.*)", "选项 $1 的值 $2 无法识别"},
    {"The value (.*) is not an allowed value for (\\S+)", "选项 $2 不能取值 $1"},
    {"(\\S+) requires (\\S+)", "选项 $1 须与 $2 一起使用"},
    {"(\\S+) excludes (\\S+)", "选项 $1 不能与 $2 同时使用"},
    {"(\\S+): (.*[^\\x00-\\x7F].*)", "选项 $1：$2"},
};

std::string names_text(const std::vector<std::string>& names) {
  std::string s;
  for (std::size_t i = 0; i < names.size(); ++i)
    s += (i == 0 ? "" : i + 1 == names.size() ? " 或 " : "、") + names[i];
  return s;
}

/// The parser's words in the help, in Chinese.
constexpr std::pair<const char*, const char*> kLabels[] = {
    {"Usage", "用法"},        {"OPTIONS", "选项"},  {"SUBCOMMAND", "命令"}, {"SUBCOMMANDS", "命令"},
    {"TEXT", "文本"},         {"INT", "整数"},      {"UINT", "整数"},       {"FLOAT", "数"},
    {"REQUIRED", "（必填）"}, {"Positionals", "参数"}, {"Env", "环境变量"}, {"Needs", "须与"},
    {"Excludes", "不能与"},
};

/// A name and its description in two columns, the second at `column` cells, as the parser lays
/// them out but measuring the name by its display width.
std::string two_columns(const std::string& name, const std::string& description, std::size_t column) {
  std::string line = "  " + name;
  const std::size_t width = display_width(line);
  if (description.empty()) return line + "\n";
  if (width >= column)
    line += "\n" + std::string(column, ' ');
  else
    line += std::string(column - width, ' ');
  for (const char c : description) {
    line += c;
    if (c == '\n') line += std::string(column, ' ');
  }
  return line + "\n";
}

class ChineseHelp : public CLI::Formatter {
 public:
  ChineseHelp() {
    for (const auto& [english, chinese] : kLabels) label(english, chinese);
  }
  std::string make_option(const CLI::Option* opt, bool is_positional) const override {
    return two_columns(make_option_name(opt, is_positional) + make_option_opts(opt), make_option_desc(opt), column_width_);
  }
  /// The parser's colons after 用法 and the group names, in the full width of Chinese text.
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
    std::string help = CLI::Formatter::make_help(app, std::move(name), mode);
    std::string out;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("用法: ")) line = "用法：" + line.substr(std::string("用法: ").size());
      else if (!line.empty() && line.back() == ':' && line.find(' ') == std::string::npos) line = line.substr(0, line.size() - 1) + "：";
      out += line + "\n";
    }
    if (!help.empty() && help.back() != '\n') out.pop_back();
    return out;
  }
  std::string make_subcommand(const CLI::App* sub) const override {
    return two_columns(sub->get_display_name(true), sub->get_description(), column_width_);
  }
};

}  // namespace

std::shared_ptr<CLI::Formatter> chinese_help() { return std::make_shared<ChineseHelp>(); }

void name_groups_in_chinese(CLI::App& app) {
  for (CLI::Option* opt : app.get_options())
    if (opt->get_group() == "Options") opt->group("选项");
  for (CLI::App* sub : app.get_subcommands({})) {
    if (sub->get_group() == "Subcommands") sub->group("命令");
    name_groups_in_chinese(*sub);
  }
}

std::string nearest_name(const std::string& word, const std::vector<std::string>& names) {
  const std::size_t allowed = std::clamp<std::size_t>(word.size() / 3, 1, 2);
  std::string best;
  std::size_t best_distance = allowed + 1;
  for (const std::string& name : names)
    if (const std::size_t d = edit_distance(word, name); d < best_distance) {
      best = name;
      best_distance = d;
    }
  return best;
}

std::string unknown_name_message(const char* what, const std::string& word, const std::vector<std::string>& names) {
  const std::string near = nearest_name(word, names);
  return std::string("未知") + what + "“" + word + "”" + (near.empty() ? "" : "，是否要用“" + near + "”？");
}

std::string usage_message(const CLI::ParseError& error) {
  std::string what = error.what();
  // the parser names extra arguments last first
  const std::regex extras("(The following arguments? (?:was|were) not expected: )(.*)");
  if (std::smatch m; std::regex_match(what, m, extras)) {
    std::string words = m[2], reversed;
    for (std::size_t end = words.size(); end != std::string::npos && end > 0;) {
      const std::size_t space = words.rfind(' ', end - 1);
      const std::size_t start = space == std::string::npos ? 0 : space + 1;
      reversed += (reversed.empty() ? "" : " ") + words.substr(start, end - start);
      end = space;
    }
    what = std::string(m[1]) + reversed;
  }
  for (const Pattern& p : kPatterns) {
    const std::regex re(p.english);
    std::smatch m;
    if (std::regex_match(what, m, re)) return m.format(p.chinese);
  }
  return "无法识别的命令行";
}

CLI::Validator one_of(std::vector<std::string> names) {
  return CLI::Validator(
      [names](std::string& arg) {
        for (const auto& n : names)
          if (arg == n) return std::string();
        return "应为 " + names_text(names) + "，现为“" + arg + "”";
      },
      "");
}

CLI::Validator positive_number() {
  return CLI::Validator(
      [](std::string& arg) {
        double v = 0;
        const auto r = std::from_chars(arg.data(), arg.data() + arg.size(), v);
        if (r.ec == std::errc() && r.ptr == arg.data() + arg.size() && std::isfinite(v) && v > 0) return std::string();
        return "应为大于 0 的数，现为“" + arg + "”";
      },
      "");
}

}  // namespace zelmar
