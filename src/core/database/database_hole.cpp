// A hole of a drillhole database made into the workbook of one hole that every command reads:
// sheets 1 to 3 from the run, layer and sample tables, the hole sheet from its collar row, the
// 测斜 sheet and each named sheet from their tables, rows sorted by depth.
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "core/input_fields.h"
#include "core/column/cell_rules.h"
#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "core/base/numbers.h"
#include "core/tables/survey_rules.h"
#include "core/workbook/cell_origins.h"
#include "core/workbook/resolved_columns.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {
namespace {

/// A figure of a cell that holds one; nothing for an empty cell or any other.
std::optional<double> figure(const CellValue& cell) {
  if (cell.is_empty() || !cell_problem(cell).empty()) return std::nullopt;
  return cell_depth(cell);
}

/// A dip as the chart prints it: mining software gives straight down as −90.
CellValue chart_dip(const CellValue& cell, std::string& owned) {
  const auto v = figure(cell);
  if (!v || *v >= 0) return cell;
  if (cell.holds_number()) return CellValue::number(-*v);
  owned = format_double(-*v);
  return CellValue::text(owned);
}

/// Where the rows and columns of one sheet of a hole's workbook came from.
struct SheetSource {
  int table = -1;             // the table's index in the database; -1 for none
  std::string lacking;        // the table the database lacks: "回次表"
  std::vector<int> rows;      // the table's row of each data row of the sheet (index row - 2)
  std::vector<int> columns;   // the table's column of each column of the sheet (index column - 1); 0 for none
  std::vector<bool> computed; // whether a column of the sheet was computed (index column - 1)
  int collar_row = 0;         // the hole sheet: the collar row, from which every row of it comes...
  std::vector<int> fields;    // ...each from a column of it (index row - 1)
};

/// The places of a hole's cells in the tables: the sheets in the workbook's numbering, the hole
/// sheet first.
class HoleOrigins final : public CellOrigins {
 public:
  HoleOrigins(std::shared_ptr<const std::vector<DatabaseTable>> tables, std::vector<SheetSource> sheets)
      : tables_(std::move(tables)), sheets_(std::move(sheets)) {}

  std::optional<TablePlace> place(int sheet, int row, int column) const override {
    if (sheet < 0 || static_cast<std::size_t>(sheet) >= sheets_.size()) return std::nullopt;
    const SheetSource& s = sheets_[static_cast<std::size_t>(sheet)];
    TablePlace whole;  // the table as a whole
    if (s.table < 0) {
      whole.table = s.lacking;
      return whole;
    }
    const DatabaseTable& t = (*tables_)[static_cast<std::size_t>(s.table)];
    const auto at = [](const std::vector<int>& v, int i) { return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[i] : 0; };
    const bool hole = sheet == kHoleSheet;
    const int from = hole ? (row >= 1 && row <= static_cast<int>(s.fields.size()) ? s.collar_row : 0)
                          : row == 1 ? t.heading_row : at(s.rows, row - 2);
    if (from == 0) return t.place_of(0, 0);
    const int table_column = column <= 0 ? 0 : hole ? at(s.fields, row - 1) : at(s.columns, column - 1);
    if (table_column > 0 || column <= 0 || hole) return t.place_of(from, table_column);
    TablePlace p = t.place_of(from, 0);
    p.heading = column_heading(sheet, column);
    p.computed = static_cast<std::size_t>(column - 1) < s.computed.size() && s.computed[column - 1];
    return p;
  }

 private:
  std::shared_ptr<const std::vector<DatabaseTable>> tables_;
  std::vector<SheetSource> sheets_;
};

/// The source of a sheet made from a table's rows, with the columns as place_columns placed them.
SheetSource sheet_source(int table, const std::vector<int>& rows, const std::vector<int>& place) {
  SheetSource s;
  s.table = table;
  s.rows = rows;
  for (std::size_t c = 1; c < place.size(); ++c)
    if (place[c] > 0) {
      if (s.columns.size() < static_cast<std::size_t>(place[c])) s.columns.resize(place[c], 0);
      s.columns[place[c] - 1] = static_cast<int>(c);
    }
  return s;
}

std::vector<int> rows_of(const DatabaseTable& t, std::string_view id) {
  const auto it = t.rows.find(std::string(id));
  return it == t.rows.end() ? std::vector<int>() : it->second;
}

/// The rows in depth order (depth_order) by the columns `first` and `second` (0 for none).
void sort_by_depth(const DatabaseTable& t, std::vector<int>& rows, int first, int second) {
  std::vector<std::pair<CellValue, CellValue>> intervals;
  intervals.reserve(rows.size());
  for (const int row : rows)
    intervals.emplace_back(first ? t.cells.cell(row, first) : CellValue(), second ? t.cells.cell(row, second) : CellValue());
  const std::vector<int> unsorted = rows;
  const std::vector<std::size_t> order = depth_order(intervals);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = unsorted[order[i]];
}

/// The table's column of the shape column with `heading`; 0 when it has none.
int table_column(const DatabaseTable& t, std::string_view heading) {
  for (const TableColumn& c : t.shape->columns)
    if (c.heading == heading) return t.column_of(c);
  return 0;
}

/// The survey rule of a collar or survey column; nothing for the others.
std::optional<SurveyQuantity> ruled_quantity(const DatabaseTable& t, int column) {
  struct Ruled {
    TableKind kind;
    std::string_view heading;
    SurveyQuantity quantity;
  };
  static constexpr Ruled kRuled[] = {
      {TableKind::Collar, "X", SurveyQuantity::Northing},
      {TableKind::Collar, "Y", SurveyQuantity::Easting},
      {TableKind::Collar, "H", SurveyQuantity::Elevation},
      {TableKind::Collar, "终孔孔深", SurveyQuantity::FinalDepth},
      {TableKind::Collar, "方位角", SurveyQuantity::Azimuth},
      {TableKind::Collar, "倾角", SurveyQuantity::Dip},
      {TableKind::Survey, "孔深", SurveyQuantity::Depth},
      {TableKind::Survey, "倾角", SurveyQuantity::Dip},
      {TableKind::Survey, "方位角", SurveyQuantity::Azimuth},
  };
  if (column < 1 || static_cast<std::size_t>(column) > t.columns.size() || !t.columns[column - 1])
    return std::nullopt;
  for (const Ruled& r : kRuled)
    if (r.kind == t.shape->kind && r.heading == t.columns[column - 1]->heading) return r.quantity;
  return std::nullopt;
}

/// The collar and survey values of a hole that are refused, each with its fault.
struct RefusedValues {
  std::vector<DatabaseFault> faults;
  std::set<std::tuple<const DatabaseTable*, int, int>> cells;
  bool has(const DatabaseTable& t, int row, int column) const { return cells.contains({&t, row, column}); }
};

/// A value as the survey rules take it; nothing for an empty cell and for one refused, which
/// is added to `refused` at the table's line and column heading.
std::optional<double> ruled_value(const DatabaseTable& t, int row, int column, SurveyQuantity quantity,
                                  const SurveyContext& context, RefusedValues& refused) {
  const CellValue cell = t.cells.cell(row, column);
  if (cell.is_empty()) return std::nullopt;
  const std::string_view name = t.columns[column - 1]->heading;
  std::string message = cell_problem(cell);
  const std::optional<double> value = message.empty() ? cell_depth(cell) : std::nullopt;
  if (message.empty() && !value) message = std::string(name) + " " + cell.shown() + " 不是数字";
  if (value) {
    const SurveyRuling ruling = rule_survey_value(quantity, *value, context, name);
    if (!ruling.refused()) return value;
    message = ruling.message;
  }
  refused.faults.push_back({t.cell_place(row, column), std::move(message)});
  refused.cells.insert({&t, row, column});
  return std::nullopt;
}

/// The collar row's values, then the survey rows' in depth order, against the collar's final depth.
RefusedValues refused_values(const DrillholeDatabase& db, std::string_view id) {
  RefusedValues refused;
  std::optional<double> final_depth;
  const DatabaseTable* collar = db.table(TableKind::Collar);
  if (const std::vector<int> rows = rows_of(*collar, id); !rows.empty())
    for (int c = 1; c <= static_cast<int>(collar->columns.size()); ++c)
      if (const auto quantity = ruled_quantity(*collar, c)) {
        const auto v = ruled_value(*collar, rows.front(), c, *quantity, {}, refused);
        if (*quantity == SurveyQuantity::FinalDepth) final_depth = v;
      }
  const DatabaseTable* survey = db.table(TableKind::Survey);
  if (!survey || survey->id_column == 0) return refused;
  std::vector<int> rows = rows_of(*survey, id);
  sort_by_depth(*survey, rows, table_column(*survey, "孔深"), 0);
  std::optional<double> previous;
  for (const int row : rows)
    for (int c = 1; c <= static_cast<int>(survey->columns.size()); ++c)
      if (const auto quantity = ruled_quantity(*survey, c)) {
        const bool depth = *quantity == SurveyQuantity::Depth;
        const auto v = ruled_value(*survey, row, c, *quantity,
                                   depth ? SurveyContext{previous, final_depth} : SurveyContext{}, refused);
        if (depth && v) previous = v;
      }
  return refused;
}

/// Whether any of the rows holds something in a column.
bool holds_any(const DatabaseTable& t, const std::vector<int>& rows, int column) {
  return std::any_of(rows.begin(), rows.end(), [&](int row) { return !t.cells.cell(row, column).is_empty(); });
}

/// Where each column of a table goes in the sheet (0: nowhere), placing those without a fixed
/// column from `next` on, and the heading each placed column gets in row 1. A column placed so
/// that holds nothing for the hole's rows is left out: another hole's grade is no column of this
/// one's.
std::vector<int> place_columns(const DatabaseTable& t, const std::vector<int>& rows, int next, SheetBuilder& sheet) {
  std::vector<int> place(t.columns.size() + 1, 0);
  for (std::size_t c = 1; c < place.size(); ++c) {
    if (static_cast<int>(c) == t.id_column) continue;
    const TableColumn* shape = t.columns[c - 1];
    if (shape && shape->sheet_column < 0) continue;
    if (shape && shape->sheet_column > 0) {
      place[c] = shape->sheet_column;
      continue;
    }
    if (!holds_any(t, rows, static_cast<int>(c))) continue;
    place[c] = next++;
    if (shape)
      sheet.add(1, place[c], CellValue::text(shape->heading));
    else
      sheet.add(1, place[c], t.cells.cell(t.heading_row, static_cast<int>(c)));
  }
  return place;
}

void copy_row(const DatabaseTable& t, int from, const std::vector<int>& place, int to, SheetBuilder& sheet,
              int dip_column = 0, const RefusedValues* refused = nullptr) {
  for (const Sheet::Entry& e : t.cells.row(from)) {
    if (e.column >= place.size() || place[e.column] == 0) continue;
    if (refused && refused->has(t, from, e.column)) continue;
    std::string owned;
    const CellValue value = t.cells.value_of(e);
    sheet.add(to, place[e.column], e.column == dip_column ? chart_dip(value, owned) : value);
  }
}

SheetKind sheet_kind(TableKind kind) {
  return kind == TableKind::Runs ? SheetKind::Runs : kind == TableKind::Layers ? SheetKind::Layers : SheetKind::Samples;
}

/// Sheet 1, 2 or 3: a value the table lacks is computed as the workbook's formula would.
/// `source` says where its cells came from (`index`: the table's in the database).
Sheet interval_sheet(const DatabaseTable* t, int index, TableKind kind, std::string_view id, SheetSource& source) {
  const TableShape& shape = table_shape(kind);
  const SheetKind sk = sheet_kind(kind);
  SheetBuilder sheet{std::string(shape.sheet)};
  for (const WorkbookColumn& c : columns_of(sk)) sheet.add(1, c.column, CellValue::text(c.heading));
  source.lacking = shape.name;
  if (!t) return std::move(sheet).finish();
  const int from = table_column(*t, "自"), to = table_column(*t, "至");
  const std::string_view length_heading = kind == TableKind::Runs ? "进尺" : kind == TableKind::Layers ? "层厚度" : "样长";
  const bool has_number = kind == TableKind::Runs && table_column(*t, "回次号") > 0;
  const bool has_length = table_column(*t, length_heading) > 0;
  const bool has_recovery = table_column(*t, "采取率") > 0;
  const int length_at = column_of(sk, Role::Length);
  const int recovery_at = column_of(sk, Role::Recovery);
  std::vector<int> rows = rows_of(*t, id);
  sort_by_depth(*t, rows, from, to);
  const std::vector<int> place = place_columns(*t, rows, last_fixed_column(sk) + 1, sheet);
  source = sheet_source(index, rows, place);
  source.computed.assign(std::max<std::size_t>(source.columns.size(), last_fixed_column(sk)), false);
  if (kind == TableKind::Runs && !has_number) source.computed[column_of(sk, Role::Number) - 1] = true;
  if (!has_length) source.computed[length_at - 1] = true;
  if (!has_recovery) source.computed[recovery_at - 1] = true;
  sheet.reserve(rows.size() * 8);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 2;
    copy_row(*t, rows[i], place, row, sheet);
    if (kind == TableKind::Runs && !has_number) sheet.add_number(row, column_of(sk, Role::Number), static_cast<double>(i + 1));
    std::optional<double> length;
    if (has_length) {
      length = figure(t->cells.cell(rows[i], table_column(*t, length_heading)));
    } else {
      const auto a = from ? figure(t->cells.cell(rows[i], from)) : std::nullopt;
      const auto b = to ? figure(t->cells.cell(rows[i], to)) : std::nullopt;
      if (a && b) sheet.add_number(row, length_at, *(length = *b - *a));
    }
    if (!has_recovery && length && *length != 0)
      if (const auto core = figure(t->cells.cell(rows[i], table_column(*t, kind == TableKind::Samples ? "岩心长" : "岩矿芯长"))))
        sheet.add_number(row, recovery_at, *core / *length * 100);
  }
  return std::move(sheet).finish();
}

/// The hole sheet: 工程号, then each field of the collar row, a label a row.
Sheet hole_sheet(const DatabaseTable& collar, int index, std::string_view id, const RefusedValues& refused,
                 SheetSource& source) {
  SheetBuilder sheet{std::string(kHoleSheetName)};
  sheet.add(1, 1, CellValue::text(kHoleIdHeading));
  sheet.add(1, 2, CellValue::text(id));
  const std::vector<int> rows = rows_of(collar, id);
  source.table = index;
  source.fields = {collar.id_column};
  if (rows.empty()) return std::move(sheet).finish();
  source.collar_row = rows.front();
  int next = 2;
  for (std::size_t c = 1; c <= collar.columns.size(); ++c) {
    if (static_cast<int>(c) == collar.id_column) continue;
    std::string label;
    if (const TableColumn* shape = collar.columns[c - 1]) {
      label = shape->heading;
    } else {
      label = heading_key(hole_id_text(collar.cells.cell(collar.heading_row, static_cast<int>(c))));
      if (!is_hole_label(label) || is_hole_id_heading(label)) continue;
    }
    const CellValue value = collar.cells.cell(rows.front(), static_cast<int>(c));
    if (value.is_empty() || refused.has(collar, rows.front(), static_cast<int>(c))) continue;
    std::string owned;
    sheet.add(next, 1, CellValue::text(label));
    sheet.add(next, 2, label == "倾角" ? chart_dip(value, owned) : value);
    source.fields.push_back(static_cast<int>(c));
    ++next;
  }
  return std::move(sheet).finish();
}

/// The 测斜 sheet or a named sheet: the table's columns but 工程号, survey rows by depth.
Sheet other_sheet(const DatabaseTable& t, int index, const std::vector<int>& unsorted, const RefusedValues& refused,
                  SheetSource& source) {
  SheetBuilder sheet{t.sheet_name};
  std::vector<int> rows = unsorted;
  int dip = 0;
  if (t.shape->kind == TableKind::Survey) {
    sort_by_depth(t, rows, table_column(t, "孔深"), 0);
    dip = table_column(t, "倾角");
  }
  const std::vector<int> place = place_columns(t, rows, 1, sheet);
  source = sheet_source(index, rows, place);
  for (std::size_t i = 0; i < rows.size(); ++i)
    copy_row(t, rows[i], place, static_cast<int>(i) + 2, sheet, dip, &refused);
  return std::move(sheet).finish();
}

}  // namespace

std::vector<std::size_t> depth_order(std::span<const std::pair<CellValue, CellValue>> intervals) {
  std::vector<std::pair<std::pair<double, double>, std::size_t>> keyed;
  keyed.reserve(intervals.size());
  std::pair<double, double> last{-1e308, -1e308};
  for (const auto& [from, to] : intervals) {
    const auto a = figure(from), b = figure(to);
    if (a || b) last = {a.value_or(b.value_or(last.first)), b.value_or(a.value_or(last.second))};
    keyed.push_back({last, keyed.size()});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::size_t> order;
  order.reserve(keyed.size());
  for (const auto& k : keyed) order.push_back(k.second);
  return order;
}

std::vector<DatabaseFault> DrillholeDatabase::value_faults(std::string_view id) const {
  return refused_values(*this, id).faults;
}

Workbook DrillholeDatabase::hole(std::string_view id, std::vector<DatabaseFault>* faults) const {
  if (const std::vector<DatabaseFault> refused = refusals(id); !refused.empty()) throw Error(refused.front().text());
  if (!has_hole(id)) throw Error("钻孔数据库 " + name_ + " 的定位表中没有钻孔“" + std::string(id) + "”");
  const RefusedValues refused = refused_values(*this, id);
  if (!refused.faults.empty() && !faults) throw Error(refused.faults.front().text());
  if (faults) faults->insert(faults->end(), refused.faults.begin(), refused.faults.end());
  const auto index = [&](const DatabaseTable* t) { return t ? static_cast<int>(t - tables_->data()) : -1; };
  std::vector<Sheet> sheets;
  std::vector<SheetSource> sources(4);  // the hole sheet, then sheets 1 to 3
  for (const TableKind kind : {TableKind::Runs, TableKind::Layers, TableKind::Samples}) {
    const DatabaseTable* t = table(kind);
    if (t && !t->id_column) t = nullptr;
    sheets.push_back(interval_sheet(t, index(t), kind, id, sources[sheets.size() + 1]));
  }
  const DatabaseTable* collar = table(TableKind::Collar);
  sheets.push_back(hole_sheet(*collar, index(collar), id, refused, sources[0]));
  for (const DatabaseTable& t : *tables_) {
    if (t.id_column == 0 || (t.shape->kind != TableKind::Survey && t.shape->kind != TableKind::Named)) continue;
    const std::vector<int> rows = rows_of(t, id);
    if (rows.empty()) continue;
    sheets.push_back(other_sheet(t, index(&t), rows, refused, sources.emplace_back()));
  }
  Workbook workbook(name_ + "（钻孔 " + std::string(id) + "）", std::move(sheets));
  workbook.set_origins(std::make_shared<const HoleOrigins>(tables_, std::move(sources)));
  return workbook;
}

}  // namespace zelmar
