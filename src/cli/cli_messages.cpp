#include "cli/cli_messages.h"

#include <charconv>
#include <cmath>
#include <regex>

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

}  // namespace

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
