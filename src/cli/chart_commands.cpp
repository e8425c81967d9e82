#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "core/check/finding_report.h"
#include "core/check/workbook_check.h"
#include "core/workbook/default_paths.h"
#include "core/workbook/read_workbook.h"
#include "core/commands.h"
#include "core/error.h"
#include "core/exchange/output_folder.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

/// Which inputs a subcommand takes options for.
enum InputGroup : unsigned {
  kWorkbookInputs = 1,  // --workbook, --marker
  kFrameInputs = 2,     // the frame dialog's fields
  kSignOffInputs = 4,   // the responsibility dialog's cells
  kDepthInput = 8,      // --depth, the final hole depth of every dialog
  kAllInputs = kWorkbookInputs | kFrameInputs | kSignOffInputs | kDepthInput,
};

struct CommandInputGroups {
  std::string_view id;
  unsigned groups;
};

constexpr CommandInputGroups kInputGroups[] = {
    {"frame", kFrameInputs | kDepthInput},
    {"signoff", kSignOffInputs | kDepthInput},
    {"depth-tables", kDepthInput},
};

unsigned input_groups(std::string_view id) {
  for (const auto& g : kInputGroups)
    if (g.id == id) return g.groups;
  return kWorkbookInputs;
}

/// A field of the frame dialog and its option.
struct FrameOption {
  const char* name;
  std::string HoleHeader::*field;
  const char* help;
};

constexpr FrameOption kFrameOptions[] = {
    {"--start-date", &HoleHeader::start_date, "开孔时间"},
    {"--end-date", &HoleHeader::end_date, "终孔时间"},
    {"--azimuth", &HoleHeader::azimuth, "钻孔方位角"},
    {"--dip", &HoleHeader::dip, "钻孔倾角"},
    {"--x", &HoleHeader::x, "孔口坐标 X"},
    {"--y", &HoleHeader::y, "孔口坐标 Y"},
    {"--h", &HoleHeader::h, "孔口坐标 H"},
};

/// A value cell of the responsibility dialog and its option.
struct CellOption {
  const char* name;
  int cell;
  const char* help;
};

constexpr CellOption kCellOptions[] = {
    {"--company", 1, "公司名称（Text1）"},     {"--compiler", 4, "拟编（Text4）"},
    {"--reviewer", 8, "审核（Text8）"},        {"--leader", 12, "项目负责（Text12）"},
    {"--chief-engineer", 16, "总工程师（Text16）"}, {"--manager", 20, "总经理（Text20）"},
    {"--source", 6, "资料来源（Text6）"},      {"--scale", 10, "比例尺（Text10）"},
    {"--date", 14, "日期（Text14）"},          {"--sheet-no", 18, "图号（Text18）"},
    {"--serial-no", 22, "顺序号（Text22）"},
};

/// "TextN=VALUE" of --cell: the cell number 1 to 22 and the text, which may hold anything.
std::optional<std::pair<int, std::string>> parse_cell(const std::string& arg) {
  const auto eq = arg.find('=');
  if (arg.rfind("Text", 0) != 0 || eq == std::string::npos || eq == 4 || eq > 6) return std::nullopt;
  int n = 0;
  for (std::size_t i = 4; i < eq; ++i) {
    if (arg[i] < '0' || arg[i] > '9') return std::nullopt;
    n = n * 10 + (arg[i] - '0');
  }
  if (arg[4] == '0' || n < 1 || n > 22) return std::nullopt;
  return std::pair{n, arg.substr(eq + 1)};
}

/// Everything one subcommand's options fill in; every field starts at its dialog default.
struct ChartOptions {
  std::string workbook = path_utf8(default_workbook_path());
  std::string out = ".";
  std::string marker = path_utf8(default_marker_path());
  HoleHeader frame;
  SignOffSheet sign_off;
  DepthTables depth_tables;
  std::string title;  // --title: the frame's title and Text2
  std::string depth;  // --depth: the final hole depth of the frame and both tables
  std::vector<std::string> cells;
  bool check = false;  // all --check: check the workbook first
  CLI::Option* title_option = nullptr;
  CLI::Option* depth_option = nullptr;

  /// The dialogs as the options left them: --title and --depth where given, then every
  /// --cell in the order given.
  CommandInputs inputs() const {
    CommandInputs in;
    in.workbook_path = utf8_path(workbook);
    in.marker = utf8_path(marker);
    in.frame = frame;
    in.sign_off = sign_off;
    in.depth_tables = depth_tables;
    if (title_option && title_option->count() > 0) in.frame.title = in.sign_off.cell(2) = title;
    if (depth_option && depth_option->count() > 0)
      in.frame.depth = in.sign_off.depth = in.depth_tables.depth = depth;
    for (const auto& c : cells) {
      auto [n, text] = *parse_cell(c);
      in.sign_off.cell(n) = std::move(text);
    }
    return in;
  }
};

void add_options(CLI::App& sub, ChartOptions& opt, unsigned groups) {
  if (groups & kWorkbookInputs)
    sub.add_option("--workbook", opt.workbook, "钻孔工作簿（.xls）")->capture_default_str();
  sub.add_option("--out", opt.out, "输出文件夹，不存在时创建")->capture_default_str();
  if (groups & kWorkbookInputs)
    sub.add_option("--marker", opt.marker, "锁定文件：存在时不生成回次点和样品点文件")->capture_default_str();
  if (groups & kDepthInput) {
    opt.depth = opt.depth_tables.depth;
    opt.depth_option = sub.add_option("--depth", opt.depth, "终孔孔深（米），决定图底和表格的位置")->capture_default_str();
  }
  if (groups & (kFrameInputs | kSignOffInputs)) {
    opt.title = opt.frame.title;
    const char* help = !(groups & kSignOffInputs) ? "柱状图标题（图框标题）"
                       : !(groups & kFrameInputs) ? "柱状图标题（责任表 Text2）"
                                                  : "柱状图标题（图框标题和责任表 Text2）";
    opt.title_option = sub.add_option("--title", opt.title, help)->capture_default_str();
  }
  if (groups & kFrameInputs)
    for (const auto& f : kFrameOptions)
      sub.add_option(f.name, opt.frame.*f.field, std::string("图框：") + f.help)->capture_default_str();
  if (groups & kSignOffInputs) {
    for (const auto& c : kCellOptions)
      sub.add_option(c.name, opt.sign_off.cell(c.cell), std::string("责任表：") + c.help)->capture_default_str();
    const CLI::Validator cell_format(
        [](std::string& arg) {
          return parse_cell(arg) ? std::string() : "“" + arg + "”应写作 TextN=内容，N 为 1 到 22";
        },
        "");
    sub.add_option("--cell", opt.cells, "责任表任一单元格（含标签格），如 Text11=项目负责；可重复，最后应用")
        ->check(cell_format)
        ->type_name("TextN=内容");
  }
}

/// The names of a list joined by "、" for the help texts.
template <typename Range, typename Name>
std::string joined(const Range& items, Name name) {
  std::string s;
  for (const auto& item : items) s += (s.empty() ? "" : "、") + std::string(name(item));
  return s;
}

/// Runs the commands; with --check, the workbook is checked first and nothing is written when
/// the check finds errors.
int run(std::span<const Command* const> list, const ChartOptions& opt, CliContext& ctx) {
  const fs::path out = utf8_path(opt.out);
  std::error_code ec;
  fs::create_directories(out, ec);
  if (!fs::is_directory(out))
    throw Error("无法使用输出文件夹 " + opt.out + "：" + (ec ? "无法创建" : "这不是一个文件夹"));
  CommandInputs inputs = opt.inputs();
  std::optional<Workbook> checked;  // with --check, the commands draw the workbook that was checked
  if (opt.check) {
    const Workbook& workbook = checked.emplace(read_workbook(inputs.workbook_path));
    const auto findings = check_workbook(workbook);
    if (has_errors(findings)) {
      ctx.err << format_findings_table(workbook.name(), findings) << "钻孔数据有错误，未生成任何文件\n";
      return kExitCheckErrors;
    }
    ctx.out << format_findings_table(workbook.name(), findings);
    inputs.workbook = &workbook;
  }
  DiskFolder folder(out, {.notice = [&ctx](const std::string& notice) { ctx.err << notice << "\n"; }});
  const RunReport report = run_commands(list, inputs, folder);
  for (const auto& line : report.lines) (line.blocked ? ctx.err : ctx.out) << line.text << "\n";
  return report.any_blocked() ? kExitBlocked : kExitOk;
}

/// `all`: every command in the table's order with every option, rendered first and committed
/// once.
void add_all_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<ChartOptions>();
  const std::string ids = joined(commands(), [](const Command& c) { return c.id; });
  CLI::App* sub = app.add_subcommand("all", "依次生成全部文件（" + ids + "）；任何一步出错时不改动任何文件");
  sub->set_help_flag("-h,--help", "显示帮助");
  add_options(*sub, *opt, kAllInputs);
  sub->add_flag("--check", opt->check, "先检查钻孔工作簿：发现错误时列出错误，不写任何文件（退出码 4）");
  sub->callback([opt, &ctx] {
    std::vector<const Command*> list;
    for (const Command& c : commands()) list.push_back(&c);
    ctx.status = run(list, *opt, ctx);
  });
}

}  // namespace

void add_chart_commands(CLI::App& app, CliContext& ctx) {
  for (const Command& c : commands()) {
    auto opt = std::make_shared<ChartOptions>();
    CLI::App* sub = app.add_subcommand(std::string(c.id), std::string(c.caption) + "（" + joined(c.files, [](const ExchangeFile& f) { return f.name; }) + "）");
    sub->set_help_flag("-h,--help", "显示帮助");
    add_options(*sub, *opt, input_groups(c.id));
    const Command* command = &c;
    sub->callback([opt, command, &ctx] {
      const Command* list[] = {command};
      ctx.status = run(list, *opt, ctx);
    });
  }
  add_all_command(app, ctx);
}

}  // namespace zelmar
