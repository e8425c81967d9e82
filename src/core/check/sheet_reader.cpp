#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/base/tolerances.h"
#include "core/check/finding_list.h"
#include "core/check/sheet_rows.h"
#include "core/column/cell_rules.h"
#include "core/base/gbk.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/workbook.h"
#include "core/workbook/workbook_schema.h"
#include "core/base/numbers.h"

namespace zelmar::check {
namespace {

bool is_depth(CellRule rule) { return rule == CellRule::StartDepth || rule == CellRule::EndDepth; }
bool is_figure(CellRule rule) { return rule != CellRule::Label && rule != CellRule::Required; }

/// Reads one cell of a row that is not blank: its figure, if it has one, and what is wrong.
class CellReader {
 public:
  CellReader(FindingList& findings, int sheet, int row) : findings_(findings), sheet_(sheet), row_(row) {}

  std::optional<double> read(const WorkbookColumn& rule, const CellValue& cell) {
    column_ = rule.column;
    heading_ = rule.heading;
    if (const std::string problem = cell_problem(cell); !problem.empty()) {
      findings_.error(sheet_, row_, column_, problem);  // as the commands say it
      return std::nullopt;
    }
    if (cell.is_empty()) {
      empty(rule.rule);
      return std::nullopt;
    }
    if (!is_figure(rule.rule)) {
      texts(cell);
      return std::nullopt;
    }
    const std::optional<double> value = cell_depth(cell);  // a number, or a text that reads as one
    if (!value) {
      error(rule.rule == CellRule::EndDepth ? "不是数字：无法确定分界线的位置，生成图件时会在这一行出错" : "不是数字");
      return std::nullopt;
    }
    // at the largest scale, 10 units a metre, within the drawing's range
    if (is_depth(rule.rule) && !(std::fabs(*value * 10) <= kDrawingLimit)) {
      error("太大，图上无法画出");
      return std::nullopt;
    }
    if (cell.kind() == CellValue::Kind::Text && is_depth(rule.rule))
      warning("是文本形式的数字，请改为数值");
    figure_rules(rule.rule, *value);
    return value;
  }

 private:
  void empty(CellRule rule) {
    switch (rule) {
      case CellRule::EndDepth: error("为空：分界线会画在孔口（0 m）"); break;
      case CellRule::StartDepth:
      case CellRule::Required: error("为空"); break;
      default: warning("为空"); break;
    }
  }

  /// A text written as it stands: what the file cannot hold as it is.
  void texts(const CellValue& cell) {
    if (!cell.holds_text()) return;
    if (has_control_characters(cell.as_text())) warning("含有控制字符（如换行），写入时改为空格");
    if (!gbk_can_hold(cell.as_text())) warning("含有 GBK 无法表示的字符，写入时改为“?”");
  }

  void figure_rules(CellRule rule, double value) {
    if (rule == CellRule::Percent) {
      if (value < -kRoundingSlack || value > 100 + kRoundingSlack)
        error("应在 0 到 100 之间");
      return;
    }
    if (value < 0) {
      error("为负数");
      return;
    }
    if (rule == CellRule::WholeNumber && std::abs(value - std::round(value)) > kRoundingSlack)
      warning("不是整数：图上显示为 " + format_fixed(value, 0));
  }

  // the message starts with the column's heading: "至为空"
  void error(std::string_view what) { findings_.error(sheet_, row_, column_, std::string(heading_) + std::string(what)); }
  void warning(std::string_view what) {
    findings_.warning(sheet_, row_, column_, std::string(heading_) + std::string(what));
  }

  FindingList& findings_;
  int sheet_;
  int row_;
  int column_ = 0;
  std::string_view heading_;
};

std::string sample_key(const CellValue& cell) {
  return cell.holds_number() ? format_double(cell.as_number()) : std::string(cell.as_text());
}

}  // namespace

std::vector<SheetRow> read_sheet(const Workbook& workbook, int sheet, FindingList& findings) {
  const std::span<const WorkbookColumn> rules = columns_of(static_cast<SheetKind>(sheet));
  std::size_t width = 0;
  for (const WorkbookColumn& c : rules) width = std::max(width, static_cast<std::size_t>(c.column) + 1);
  std::vector<SheetRow> rows;
  // headings not in row 1 are said once; none found is said once instead of at every cell
  const SheetLayout& layout = workbook.sheet(sheet).layout();
  const auto kind = static_cast<SheetKind>(sheet);
  if (layout.headings_missing) {
    findings.error(sheet, 2, first_depth_column(kind),
                   row_named(workbook, sheet, 2) + "起不是数据，也找不到表头：" + missing_headings_note(kind));
    return rows;
  }
  if (!layout.as_usual()) findings.warning(sheet, layout.heading_row, first_depth_column(kind), layout_note(layout));
  const int last = workbook.sheet(sheet).last_row();
  rows.reserve(static_cast<std::size_t>(std::max(last - 1, 0)));
  std::vector<CellValue> cells(rules.size());
  for (int row = workbook.sheet(sheet).first_data_row(); row <= last; ++row) {
    bool blank = true;
    for (std::size_t i = 0; i < rules.size(); ++i) {
      cells[i] = workbook.cell(sheet, row, rules[i].column);
      blank = blank && cells[i].is_empty();
    }
    if (blank) {
      findings.error(sheet, row, 2, "整行为空，但下面还有数据：命令仍会处理这一行，把分界线画在孔口（0 m）");
      continue;
    }
    SheetRow& out = rows.emplace_back();
    out.row = row;
    out.figures.resize(width);
    CellReader reader(findings, sheet, row);
    for (std::size_t i = 0; i < rules.size(); ++i) {
      out.figures[static_cast<std::size_t>(rules[i].column)] = reader.read(rules[i], cells[i]);
      if (rules[i].rule == CellRule::Required && !cells[i].is_empty()) out.sample_number = sample_key(cells[i]);
    }
  }
  // the commands stop at the last row of column B: what stands below it is never drawn
  const int used = workbook.sheet(sheet).used_rows();
  for (int row = last + 1; row <= used; ++row) {
    const bool held = std::any_of(rules.begin(), rules.end(), [&](const WorkbookColumn& rule) {
      return !workbook.cell(sheet, row, rule.column).is_empty();
    });
    if (held)
      findings.warning(sheet, row, 2,
                       std::string(column_heading(sheet, 2)) + "为空，但本行有数据：" + column_named(workbook, sheet, 2) +
                           "最后一个非空单元格在" + row_named(workbook, sheet, last) + "，本行不会画出");
  }
  return rows;
}

}  // namespace zelmar::check
