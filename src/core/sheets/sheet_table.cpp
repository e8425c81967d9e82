/*
 * Locates a named sheet in a workbook, matches its row-1 headings to the schema's columns, and
 * turns its data rows into depth-ordered records, wording whatever is wrong as Chinese messages.
 * find picks the sheet and the constructor fills two vectors parallel to the schema's column list,
 * which the later lookups by role go through. Bad cells are passed to the caller's sink, and
 * reading goes on if the sink returns. Headings are a separate matter: problem must be asked for
 * them, since the constructor and records report nothing about missing or duplicate columns.
 */
#include "core/sheets/sheet_table.h"

#include <algorithm>
#include <cmath>

#include "core/column/cell_rules.h"
#include "core/base/error.h"
#include "core/base/numbers.h"
#include "core/tables/survey_rules.h"
#include "core/workbook/blanks.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook.h"
#include "core/workbook/workbook_messages.h"

namespace zelmar {
namespace {

/// "“夹角”（或“角度”、“与岩芯轴夹角”）".
std::string headings_named(const SheetColumn& c) {
  std::string s = "“" + std::string(c.heading) + "”";
  std::string others;
  for (std::string_view h : c.headings)
    if (h != c.heading) others += (others.empty() ? "“" : "、“") + std::string(h) + "”";
  return others.empty() ? s : s + "（或" + others + "）";
}

/// "“自”“至”和“孔径”".
std::string joined(const std::vector<std::string>& items) {
  std::string s;
  // The items bring their own quotation marks, so they follow one another with no separator; 和
  // goes before the last one and only when there are at least two.
  for (std::size_t i = 0; i < items.size(); ++i) s += (i > 0 && i + 1 == items.size() ? "和" : "") + items[i];
  return s;
}

std::string quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

// Text made only of blanks comes out as an empty string, just like an empty cell; records relies
// on this to report a missing depth.
std::string shown_text(const CellValue& cell) {
  if (cell.is_empty()) return {};
  if (cell.holds_number()) return format_double(cell.as_number());
  return std::string(trim_blanks(cell.as_text()));
}

}  // namespace

std::string issue_text(const Workbook& workbook, const CellIssue& issue) {
  // A place that table_place can resolve takes precedence. Otherwise row and column are named only
  // when above 0, so an issue about a whole sheet carries 0 in both.
  if (const auto place = table_place(workbook, issue.sheet, issue.row, issue.column)) return place->text() + "：" + issue.message;
  std::string s = "钻孔工作簿 " + workbook.name() + "，工作表“" + workbook.sheet(issue.sheet).name() + "”";
  if (issue.row > 0) s += "，第" + std::to_string(issue.row) + "行";
  if (issue.column > 0)
    s += "，" + column_letter(issue.column) + "列" + (issue.heading.empty() ? "" : "（" + issue.heading + "）");
  return s + "：" + issue.message;
}

IssueSink throwing_sink(const Workbook& workbook) {
  // The workbook is captured by reference and must outlive the sink. Warnings are dropped here, so
  // a reader that issues one carries on.
  return [&workbook](const CellIssue& issue) {
    if (!issue.warning)
      throw Error(issue_text(workbook, issue), cell_error_place(workbook, issue.sheet, issue.row, issue.column));
  };
}

std::string sheet_to_add(NamedSheet id) {
  const NamedSheetRow& named = named_sheet_row(id);
  std::string names;
  for (std::size_t i = 1; i < named.names.size(); ++i) names += quoted(named.names[i]);
  std::vector<std::string> needed, optional;
  // A sheet placed by point or interval names its From and To headings as the alternative beside
  // Depth, so those columns are not listed again unless they are Required. In the other shapes
  // every column that is not Optional counts as needed.
  for (const SheetColumn& c : named.columns) {
    if (c.need == Need::Optional) optional.push_back(quoted(c.heading));
    else if (c.role == SheetRole::Depth && named.shape == SheetShape::PointOrInterval)
      needed.push_back(quoted(c.heading) + "（或“" + std::string(named.column(SheetRole::From)->heading) + "”和“" +
                       std::string(named.column(SheetRole::To)->heading) + "”）");
    else if (c.need == Need::Required || named.shape != SheetShape::PointOrInterval) needed.push_back(quoted(c.heading));
  }
  return "加一个工作表，名为" + quoted(named.name()) + (names.empty() ? "" : "（或" + names + "）") + "，第1行标题为" +
         joined(needed) + (optional.empty() ? "" : "，可加" + joined(optional));
}

std::string depth_outside(double depth, std::optional<double> final_depth) {
  const SurveyRuling ruling = rule_survey_value(SurveyQuantity::Depth, depth, {std::nullopt, final_depth});
  return ruling.refused() ? ruling.message : std::string();
}

// The workbook and the schema row are held by reference and must outlive the table. A column
// number of 0 marks a schema column without a heading on the sheet.
SheetTable::SheetTable(const Workbook& workbook, const NamedSheetRow& named, int sheet)
    : workbook_(workbook), named_(named), sheet_(sheet), columns_(named.columns.size(), 0),
      headings_(named.columns.size()) {
  for (const Sheet::Entry& e : workbook.sheet(sheet).row(1)) {
    const CellValue cell = workbook.sheet(sheet).value_of(e);
    const std::string typed = cell.holds_number() ? cell.shown() : std::string(trim_blanks(cell.as_text()));
    const std::string key = name_key(typed);
    if (key.empty()) continue;
    for (std::size_t i = 0; i < named.columns.size(); ++i) {
      const SheetColumn& c = named.columns[i];
      if (!goes_by(c.headings, c.exports, key)) continue;
      // The first column to match keeps the role and only the first clash is remembered. With B
      // and D both matching, the role stays on B and the message names both.
      if (columns_[i] != 0) {
        if (duplicate_.empty())
          duplicate_ = column_named(workbook, sheet, columns_[i]) + "和" + column_named(workbook, sheet, e.column) + "都是" +
                       std::string(c.heading) + "列，请只保留其中一列";
        break;
      }
      columns_[i] = e.column;
      headings_[i] = typed;
      break;  // a heading names one column: "类型" is the marker plane's where the sheet has no 类型 column of its own
    }
  }
}

std::optional<SheetTable> SheetTable::find(const Workbook& workbook, NamedSheet id) {
  const NamedSheetRow& named = named_sheet_row(id);
  const int sheet = find_named_sheet(workbook, named);
  if (sheet == 0) return std::nullopt;
  return SheetTable(workbook, named, sheet);
}

int SheetTable::column(SheetRole role) const {
  for (std::size_t i = 0; i < named_.columns.size(); ++i)
    if (named_.columns[i].role == role) return columns_[i];
  return 0;
}

const std::string& SheetTable::heading_as_typed(SheetRole role) const {
  // The function returns a reference, so the empty answer has to be an object that outlives the
  // call.
  static const std::string none;
  for (std::size_t i = 0; i < named_.columns.size(); ++i)
    if (named_.columns[i].role == role) return headings_[i];
  return none;
}

bool SheetTable::any_column() const {
  return std::any_of(columns_.begin(), columns_.end(), [](int c) { return c > 0; });
}

// Reports one lack at a time: a duplicate first, then a missing Required column, then the columns
// that place a record, which depend on the shape.
std::string SheetTable::problem() const {
  if (!duplicate_.empty()) return duplicate_;
  const std::string where = "第1行没有标题为";
  for (const SheetColumn& c : named_.columns)
    if (c.need == Need::Required && column(c.role) == 0) return where + headings_named(c) + "的列";
  const SheetColumn* depth = named_.column(SheetRole::Depth);
  const SheetColumn* from = named_.column(SheetRole::From);
  const SheetColumn* to = named_.column(SheetRole::To);
  // A Depth column places records only where the schema marks it Place; records applies the same
  // test.
  const bool has_depth = depth && depth->need == Need::Place && column(SheetRole::Depth) > 0;
  const bool has_interval = from && to && column(SheetRole::From) > 0 && column(SheetRole::To) > 0;
  switch (named_.shape) {
    case SheetShape::Point:
      if (!has_depth) return where + headings_named(*depth) + "的列";
      break;
    case SheetShape::Interval:
      // With From present the missing one is To; with both missing, only From is named.
      if (!has_interval) return where + headings_named(column(SheetRole::From) ? *to : *from) + "的列";
      break;
    case SheetShape::PointOrInterval:
      if (!has_depth && !has_interval)
        return where + headings_named(*depth) + "的列，也没有" + headings_named(*from) + "和" + headings_named(*to) + "两列";
      break;
    case SheetShape::Table: break;
  }
  return {};
}

std::vector<int> SheetTable::data_rows() const {
  // Rows filled only in columns the schema does not know are skipped, so side notes do not become
  // records.
  std::vector<int> rows;
  const Sheet& sheet = workbook_.sheet(sheet_);
  for (int row = 2; row <= sheet.used_rows(); ++row)
    if (std::any_of(columns_.begin(), columns_.end(), [&](int c) { return c > 0 && !sheet.cell(row, c).is_empty(); }))
      rows.push_back(row);
  return rows;
}

CellIssue SheetTable::issue(int row, SheetRole role, std::string message, bool warning) const {
  const SheetColumn* c = named_.column(role);
  // For a role the sheet has no column for, the column is 0 and issue_text then leaves the column
  // part out.
  return {sheet_, row, column(role), c ? std::string(c->heading) : std::string(), std::move(message), warning};
}

CellValue SheetTable::cell(int row, SheetRole role, const IssueSink& sink) const {
  const int c = column(role);
  if (c == 0) return CellValue();
  const CellValue value = workbook_.sheet(sheet_).cell(row, c);
  // After a sink that returns, a faulty cell looks the same as an empty one to the caller.
  if (const std::string problem = cell_problem(value); !problem.empty()) {
    sink(issue(row, role, problem));
    return CellValue();
  }
  return value;
}

std::string SheetTable::text(int row, SheetRole role, const IssueSink& sink) const {
  return shown_text(cell(row, role, sink));
}

std::optional<double> SheetTable::number(int row, SheetRole role, const IssueSink& sink) const {
  const CellValue value = cell(row, role, sink);
  if (value.is_empty() || (value.kind() == CellValue::Kind::Text && trim_blanks(value.as_text()).empty()))
    return std::nullopt;
  if (const auto v = cell_depth(value); v && std::isfinite(*v)) return v;
  sink(issue(row, role, value.shown() + " 不是数字"));
  return std::nullopt;
}

std::vector<SheetRecord> SheetTable::records(std::optional<double> final_depth, const IssueSink& sink) const {
  std::vector<SheetRecord> out;
  const bool by_depth = named_.column(SheetRole::Depth) && column(SheetRole::Depth) > 0 &&
                        named_.column(SheetRole::Depth)->need == Need::Place;
  const bool by_interval = column(SheetRole::From) > 0 && column(SheetRole::To) > 0;
  for (const int row : data_rows()) {
    const auto at = [&](SheetRole role) -> std::optional<double> {
      const CellValue raw = workbook_.sheet(sheet_).cell(row, column(role));
      // The raw cell is read without the sink, so a faulty formula is not called a missing depth;
      // number then reports it, once.
      if (cell_problem(raw).empty() && shown_text(raw).empty()) {
        sink(issue(row, role, "缺少深度"));
        return std::nullopt;
      }
      const auto v = number(row, role, sink);
      if (!v) return std::nullopt;
      if (const std::string outside = depth_outside(*v, final_depth); !outside.empty()) {
        sink(issue(row, role, outside));
        return std::nullopt;
      }
      return v;
    };
    // Where the sheet has both kinds of place, each row chooses: a filled depth cell makes it a
    // point and its From and To are ignored, an empty one makes it an interval.
    const bool point = by_depth && (!by_interval || !workbook_.sheet(sheet_).cell(row, column(SheetRole::Depth)).is_empty());
    if (point) {
      if (const auto d = at(SheetRole::Depth)) out.push_back({row, *d, *d, false});
      continue;
    }
    if (!by_interval) continue;
    // Both ends are read before either is tested, so one pass can report faults in both.
    const auto from = at(SheetRole::From);
    const auto to = at(SheetRole::To);
    if (!from || !to) continue;
    // Equal ends are refused too: 12 to 12 is no interval.
    if (!(*to > *from)) {
      sink(issue(row, SheetRole::To, "至 " + format_double(*to) + " 不大于自 " + format_double(*from)));
      continue;
    }
    out.push_back({row, *from, *to, true});
  }
  // Only tops are compared, so a point at 10 in row 5 stays ahead of an interval 10 to 20 in row
  // 7.
  std::stable_sort(out.begin(), out.end(), [](const SheetRecord& a, const SheetRecord& b) { return a.top < b.top; });
  return out;
}

}  // namespace zelmar
