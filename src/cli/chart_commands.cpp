#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/chart_options.h"
#include "cli/cli.h"
#include "core/base/path_text.h"
#include "core/check/finding_report.h"
#include "core/check/workbook_check.h"
#include "core/database/drillhole_database.h"
#include "core/workbook/csv/csv_dialect.h"
#include "core/workbook/default_paths.h"
#include "core/workbook/read_workbook.h"
#include "core/workbook/isolation/load_workbook.h"
#include "core/commands.h"
#include "core/run/run.h"
#include "core/base/error.h"
#include "core/base/gbk.h"
#include "core/exchange/output_folder.h"
#include "core/hole/hole_sheet.h"
#include "core/base/numbers.h"
#include "core/lithology/pattern_library.h"
#include "core/lithology/user_patterns.h"
#include "core/sheets/survey_sheets.h"
#include "core/tables/survey_rules.h"
#include "core/workbook/read_workbook.h"
#include "core/workbook/resolved_columns.h"

namespace zelmar {
namespace fs = std::filesystem;
namespace {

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

/// "Mo,WO3,Cu" of --analyses: the grade headings of columns 23 to 27, the rest empty.
GradeHeadings split_analyses(std::string_view list) {
  GradeHeadings headings;
  std::size_t n = 0;
  for (std::size_t start = 0; n < headings.size(); ++n) {
    const auto comma = list.find(',', start);
    headings[n] = std::string(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return headings;
}

/// The comma-separated items of a grid column "N,A,B[,C]": its number 1 to 10 and `values`
/// numbers; nothing when it is not that.
struct GridColumn {
  std::size_t index;
  std::vector<std::string> values;
};

std::optional<GridColumn> parse_grid_column(const std::string& arg, std::size_t values) {
  std::vector<std::string> items;
  for (std::size_t start = 0;;) {
    const auto comma = arg.find(',', start);
    items.push_back(arg.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (items.size() != values + 1) return std::nullopt;
  const auto number = [](const std::string& text) -> std::optional<double> {
    const auto v = read_decimal(text);
    return v && std::isfinite(*v) ? v : std::nullopt;
  };
  const auto n = number(items[0]);
  if (!n || *n != std::floor(*n) || *n < 1 || *n > static_cast<double>(kSurveyColumns)) return std::nullopt;
  for (std::size_t i = 1; i < items.size(); ++i)
    if (!number(items[i])) return std::nullopt;
  return GridColumn{static_cast<std::size_t>(*n) - 1, {items.begin() + 1, items.end()}};
}

/// The values of a grid column: what each is, as the survey rules take it.
struct GridValue {
  SurveyQuantity quantity;
  std::string_view name;
};
constexpr GridValue kCheckValues[] = {{SurveyQuantity::Depth, "记录孔深"}, {SurveyQuantity::Depth, "验证孔深"}};
constexpr GridValue kSurveyValues[] = {
    {SurveyQuantity::Depth, "孔深"}, {SurveyQuantity::Dip, "倾角"}, {SurveyQuantity::Azimuth, "方位角"}};

/// A grid column's option: its form, and each value one the survey rules accept (the order of
/// the surveys and the final depth are the depth tables' to check, with every column in place).
CLI::Validator grid_column(std::span<const GridValue> values, std::string form) {
  return CLI::Validator(
      [values, form](std::string& arg) {
        const auto column = parse_grid_column(arg, values.size());
        if (!column) return "“" + arg + "”应写作 " + form + "，N 为 1 到 10，其余为数字";
        for (std::size_t i = 0; i < values.size(); ++i) {
          const SurveyRuling ruling =
              rule_survey_value(values[i].quantity, *read_decimal(column->values[i]), {}, values[i].name);
          if (ruling.refused()) return "“" + arg + "”中，" + ruling.message;
        }
        return std::string();
      },
      "");
}

std::size_t item_count(std::string_view list) { return static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1; }

/// The names of a list joined by "、" for the help texts.
template <typename Range, typename Name>
std::string joined(const Range& items, Name name) {
  std::string s;
  for (const auto& item : items) s += (s.empty() ? "" : "、") + std::string(name(item));
  return s;
}

/// The files of the commands the marker file holds back: "回次点.wat、样品点.wat".
std::string held_back_files() {
  std::vector<std::string_view> names;
  for (const Command& c : commands())
    if (c.needs & kNeedsMarker)
      for (const ExchangeFile& f : c.files) names.push_back(f.name);
  return joined(names, [](std::string_view n) { return n; });
}

/// The files the commands append to: "回次点.wat、分层点.wat、…".
std::string appended_files() {
  std::vector<std::string_view> names;
  for (const ExchangeFile& f : files::kTable)
    if (f.mode == OpenMode::Append) names.push_back(f.name);
  return joined(names, [](std::string_view n) { return n; });
}

/// A field as the help names it: "图框：开孔日期", "责任表：拟编（Text4）".
std::string field_help(const InputField* f) { return field_title(*f); }

/// The help of an option that sets these fields; the depth's names its default.
std::string field_option_help(const std::vector<const InputField*>& fields) {
  std::string help = joined(fields, field_help);
  if (fields.front()->depth())
    help += "（默认：工作簿的终孔孔深，否则 " + std::string(kDefaultDepth) + "）";
  return help;
}

}  // namespace

namespace {

/// "；或钻孔数据库中的一个 CSV 数据表（.csv 或 .txt），代表其所在文件夹中的数据库".
std::string table_file_help() {
  return "；或钻孔数据库中的一个 " + table_format_name() + "（" + table_suffix_names() + "），代表其所在文件夹中的数据库";
}

}  // namespace

std::string workbook_help() { return "钻孔工作簿（" + workbook_suffix_names() + "）" + table_file_help(); }

CLI::Option* add_separator_option(CLI::App& sub, std::string& separator) {
  const CLI::Validator separators(
      [](std::string& arg) {
        return csv_separator(arg) ? std::string() : "分隔符应为 " + csv_separator_names() + "，不能是“" + arg + "”";
      },
      "");
  return sub
      .add_option("--separator", separator,
                  "数据库中 " + table_format_name() + "的分隔符：" + csv_separator_names() +
                      "；不指定时按每个表的前 64 KB 推断")
      ->check(separators)
      ->type_name("分隔符");
}

void add_database_options(CLI::App& sub, DatabaseSource& source, const std::string& database_help,
                          const std::string& hole_help) {
  const std::string help = database_help.empty() ? "钻孔数据库：放着定位表、回次表等 " + table_format_name() +
                                                       "的文件夹，或以这些表为工作表的工作簿；代替 --workbook"
                                                 : database_help;
  CLI::Option* db = sub.add_option("--database", source.database, help)->type_name("路径");
  if (CLI::Option* workbook = sub.get_option_no_throw("--workbook")) db->excludes(workbook);
  source.hole_option =
      sub.add_option("--hole", source.hole, hole_help.empty() ? "数据库中的钻孔（工程号）；数据库只有一个钻孔时可省略" : hole_help)
          ->type_name("工程号");
  source.separator_option = add_separator_option(sub, source.separator);
}

std::optional<std::filesystem::path> DatabaseSource::path(const std::string& workbook) const {
  if (!database.empty()) return utf8_path(database);
  if (auto folder = table_file_database(utf8_path(workbook))) return folder;
  const std::string give = "：请同时给出 --database，或以数据库中的一个 " + table_format_name() + "（" +
                           table_suffix_names() + "）作 --workbook";
  if (hole_option && hole_option->count() > 0) throw CLI::ValidationError("--hole", "只用于钻孔数据库" + give);
  if (separator_option && separator_option->count() > 0)
    throw CLI::ValidationError("--separator", "只用于钻孔数据库的 " + table_format_name() + give);
  return std::nullopt;
}

std::optional<char> DatabaseSource::separator_char() const { return csv_separator(separator); }

CommandInputs ChartOptions::inputs() const {
  CommandInputs in;
  const std::optional<std::filesystem::path> database = source.path(workbook);
  in.workbook_path = database ? *database : utf8_path(workbook);
  in.marker = utf8_path(marker);
  in.replace_appended = replace_appended;
  if (!patterns.empty()) in.patterns = utf8_path(patterns);
  in.fit_figures = fit_figures;
  in.texts_at_depth = texts_at_depth;
  // a single command takes the survey sheets of a workbook or database named on its command
  // line (`all` takes them always)
  in.survey_from_workbook = (workbook_option && workbook_option->count() > 0) || database.has_value();
  return in;
}

ChartFields ChartOptions::chart_fields(const Workbook* read) const {
  ChartFields in;
  if (read) fill_from_workbook(in, *read);
  if (scale_option->count() > 0) set_depth_scale(in, *find_depth_scale(depth_scale));
  for (const auto& f : fields)
    if (f->option->count() > 0)
      for (const InputField* field : f->fields) field->member(in) = f->value;
  for (const auto& c : cells) {
    auto [n, text] = *parse_cell(c);
    in.sign_off.cell(n) = std::move(text);
  }
  if (analyses_option && analyses_option->count() > 0) in.frame.analyses = split_analyses(analyses);
  if (!depth_checks.empty() || !surveys.empty()) {
    std::optional<SurveySheets> sheets;
    if (read) {
      const auto own = workbook_depth(*read);
      sheets = read_survey_sheets(*read, survey_depth_limit(in.depth_tables.depth, own ? own->depth : std::string()),
                                  throwing_sink(*read));
    }
    SurveyGrid grid = sheets ? sheets->grid : SurveyGrid{};
    for (const auto& arg : depth_checks) {
      const GridColumn c = *parse_grid_column(arg, 2);
      grid.checks[0][c.index] = c.values[0];
      grid.checks[1][c.index] = c.values[1];
      grid.checks[2][c.index].clear();  // their difference, below
    }
    fill_check_errors(grid);
    for (const auto& arg : surveys) {
      const GridColumn c = *parse_grid_column(arg, 3);
      for (std::size_t r = 0; r < 3; ++r) grid.deviations[r][c.index] = c.values[r];
    }
    in.depth_tables.grid = std::move(grid);
  }
  return in;
}

void add_options(CLI::App& sub, ChartOptions& opt, unsigned needs, bool workbook_option) {
  if (workbook_option) {
    std::string help = needs & kNeedsWorkbook
                           ? "钻孔工作簿（" + workbook_suffix_names() + "）；其“钻孔信息”表填入对话框各项"
                           : "钻孔工作簿：存在时从其“钻孔信息”表和最后一层、最后一个回次取对话框各项和终孔孔深";
    if (!(needs & kNeedsWorkbook) && (needs & kNeedsSurveyTables))
      help += "；其中有工作表“" + std::string(kCheckSheetNames[0]) + "”“" + std::string(kDeviationSheetNames[0]) +
              "”（或“" + std::string(kDeviationSheetNames[1]) + "”）时，把它们的数值写入表格";
    help += table_file_help();
    opt.workbook_option = sub.add_option("--workbook", opt.workbook, help)->capture_default_str();
    add_database_options(sub, opt.source);
  }
  sub.add_option("--out", opt.out, "输出文件夹，不存在时创建")->capture_default_str();
  if (needs & kNeedsWorkbook)
    sub.add_option("--marker", opt.marker, "锁定文件：存在时不生成" + held_back_files())->capture_default_str();
  const CLI::Validator scale_name(
      [](std::string& arg) { return find_depth_scale(arg) ? std::string() : "深度比例尺应为 " + depth_scale_names(); }, "");
  opt.scale_option = sub.add_option("--depth-scale", opt.depth_scale, "深度比例尺：" + depth_scale_names())
                         ->check(scale_name)
                         ->capture_default_str();
  // one option per name, in the order of the field table, setting every field it names
  for (const InputField& field : input_fields()) {
    if (!(field.needs & needs) || field.option.empty()) continue;
    auto it = std::find_if(opt.fields.begin(), opt.fields.end(),
                           [&](const auto& f) { return f->fields.front()->setting == field.setting; });
    if (it != opt.fields.end()) {
      (*it)->fields.push_back(&field);
      (*it)->option->description(field_option_help((*it)->fields));
      continue;
    }
    auto f = std::make_unique<FieldOption>();
    f->value = field_default(field);
    f->fields.push_back(&field);
    f->option = sub.add_option(std::string(field.option), f->value, field_option_help(f->fields));
    // the depth's default is the workbook's when it gives one: the help says so rather than "500"
    if (!field.depth()) f->option->capture_default_str();
    opt.fields.push_back(std::move(f));
  }
  if (needs & kNeedsFrame) {
    const CLI::Validator at_most_five(
        [](std::string& arg) {
          return item_count(arg) <= kMaxGrades ? std::string() : "分析项目最多 5 个（第23至27栏），“" + arg + "”有 " + std::to_string(item_count(arg)) + " 个";
        },
        "");
    opt.analyses_option = sub.add_option("--analyses", opt.analyses,
                                         "图框：第23至27栏的分析项目，用逗号分隔，如 Mo,WO3,Cu,Pb,Zn（默认 Mo,Wo3）")
                              ->check(at_most_five)
                              ->type_name("项目,项目,…");
  }
  if (needs & kNeedsWorkbook)
    sub.add_flag("--fit-figures", opt.fit_figures, "数字适应栏宽：比本栏宽的数字（如孔深 159.49）缩小字宽写入，字高不变");
  if (needs & kNeedsWorkbook)
    sub.add_flag("--texts-at-depth", opt.texts_at_depth,
                 "文字置于深度处：各栏文字都写在其深度处，互相重叠也不移开，不写引线.wal（与早先版本的文件相同）；"
                 "默认把重叠的文字沿深度方向移开并画引线，过密的栏缩小字高，仍放不下时略去部分文字并说明");
  if (needs & kNeedsWorkbook)
    sub.add_option("--patterns", opt.patterns,
                   "岩性花纹文件：每行一种花纹（名称、花纹宽、花纹高、线段，制表符分隔），优先于内置花纹和 " +
                       path_utf8(user_patterns_path()));
  sub.add_flag("--replace-appended", opt.replace_appended,
               "覆盖追加文件：" + appended_files() + " 改为重写，不再追加");
  if (needs & kNeedsSurveyTables) {
    sub.add_option("--depth-check", opt.depth_checks,
                   "孔深检查表第 N 列：记录孔深和验证孔深（误差为两者之差），写入" +
                       std::string(files::kSurveyValues.name) + "；可重复，优先于工作簿“孔深检查”表的同一列")
        ->check(grid_column(kCheckValues, "N,记录孔深,验证孔深"))
        ->type_name("N,记录,验证");
    sub.add_option("--survey", opt.surveys,
                   "弯曲度测量表第 N 列：孔深、倾角和方位角，写入" + std::string(files::kSurveyValues.name) +
                       "；可重复，优先于工作簿“测斜”表的同一列")
        ->check(grid_column(kSurveyValues, "N,孔深,倾角,方位角"))
        ->type_name("N,孔深,倾角,方位角");
  }
  if (needs & kNeedsSignOff) {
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


namespace {

/// Runs the commands; with --check, the workbook is checked first and nothing is written when
/// the check finds errors.
int run(std::span<const Command* const> list, const ChartOptions& opt, CliContext& ctx) {
  Run r;
  r.commands.assign(list.begin(), list.end());
  r.all = opt.all;
  r.grade_headings_given = opt.analyses_option && opt.analyses_option->count() > 0;
  r.inputs = opt.inputs();
  if (opt.source.path(opt.workbook)) r.database_hole = opt.source.hole;
  r.separator = opt.source.separator_char();
  if (!r.inputs.patterns.empty()) PatternLibrary::require_file(r.inputs.patterns);
  r.out = utf8_path(opt.out);
  r.create_out = true;
  r.check_first = opt.check;
  r.fields = [&opt](const Workbook* workbook) { return opt.chart_fields(workbook); };
  r.notice = [&ctx](const std::string& notice) { ctx.err << notice << "\n"; };
  const RunResult result = carry_out(r);
  if (result.checked) {
    (result.check_failed ? ctx.err : ctx.out) << format_findings_table(result.workbook_name, result.findings);
    if (result.check_failed) {
      ctx.err << kCheckFailedMessage << "\n";
      return kExitCheckErrors;
    }
  }
  if (result.failure) throw *result.failure;
  for (const std::string& notice : result.notices) ctx.err << "提示：" << notice << "\n";
  for (const auto& step : result.steps) (step.outcome == StepOutcome::Blocked ? ctx.err : ctx.out) << step.text << "\n";
  for (const auto& file : result.removed) ctx.out << removed_notice(file) << "\n";
  for (const auto& file : result.kept) ctx.out << kept_notice(file) << "\n";
  for (const auto& file : result.appended)
    ctx.out << "提示：" << appended_notice(file, "如需重新生成请加 --replace-appended") << "\n";
  return result.any_blocked() ? kExitBlocked : kExitOk;
}

/// `all`: every command in the table's order with every option, rendered first and committed
/// once.
void add_all_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<ChartOptions>();
  opt->all = true;
  const std::string ids = joined(commands(), [](const Command& c) { return c.id; });
  CLI::App* sub = app.add_subcommand(
      "all", "依次生成全部文件（" + ids + "）；工作簿没有某命令所需的列时跳过该命令并说明；任何一步出错时不改动任何文件");
  if (!ctx.builds("all")) return;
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
    if (!ctx.builds(c.id)) continue;
    sub->set_help_flag("-h,--help", "显示帮助");
    add_options(*sub, *opt, c.needs);
    const Command* command = &c;
    sub->callback([opt, command, &ctx] {
      const Command* list[] = {command};
      ctx.status = run(list, *opt, ctx);
    });
  }
  add_all_command(app, ctx);
}

}  // namespace zelmar
