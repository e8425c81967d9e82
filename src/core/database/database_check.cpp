/*
 * Cross-checks the tables of a drillhole database against its collar table and turns the faults
 * into text lines or JSON. The collar pass comes first because it fills two maps, each hole's
 * first row and its final depth, which the later passes over tables and holes look up. Faults are
 * returned in a vector rather than thrown, and both formatters print them in the order it holds,
 * without sorting or filtering.
 */
#include "core/database/database_check.h"

#include "core/base/json_text.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/base/tolerances.h"
#include "core/column/cell_rules.h"
#include "core/database/drillhole_database.h"
#include "core/base/numbers.h"

namespace zelmar {
namespace {

std::string hole_named(std::string_view id) { return "钻孔“" + std::string(id) + "”"; }

// An empty cell and one cell_problem objects to both give nothing, so the depth comparisons pass
// over them instead of reading them as 0.
std::optional<double> figure(const CellValue& cell) {
  if (cell.is_empty() || !cell_problem(cell).empty()) return std::nullopt;
  return cell_depth(cell);
}

bool is_interval(const DatabaseTable& t) {
  return (t.shape->kind == TableKind::Runs || t.shape->kind == TableKind::Layers || t.shape->kind == TableKind::Samples);
}

}  // namespace

std::vector<DatabaseFault> database_faults(const DrillholeDatabase& db) {
  std::vector<DatabaseFault> faults;
  for (const std::string& place : db.repeated_tables()) faults.push_back({place, "与已读的同类数据表重复，未使用"});
  const DatabaseTable& collar = *db.table(TableKind::Collar);

  // the collar: each hole once, and its final depth
  std::map<std::string, int> collar_row;
  std::map<std::string, double> final_depth;
  // Dereferenced right after the loop without a test, so the collar shape must keep a column with
  // exactly this heading.
  const TableColumn* depth_column = nullptr;
  for (const TableColumn& c : collar.shape->columns)
    if (c.heading == "终孔孔深") depth_column = &c;
  const int depth_at = collar.column_of(*depth_column);
  for (const auto& [id, rows] : collar.rows) {
    // A hole listed twice is represented by its first row, both for its final depth and for the
    // places cited below.
    collar_row[id] = rows.front();
    if (depth_at)
      if (const auto d = figure(collar.cells.cell(rows.front(), depth_at))) final_depth[id] = *d;
  }
  // a hole twice in the collar, by the line of its second row
  std::vector<std::pair<int, DatabaseFault>> twice;
  // The walk goes hole by hole, so each fault is kept with its row number and sorted before it is
  // reported.
  for (const auto& [id, rows] : collar.rows)
    if (rows.size() > 1) twice.emplace_back(rows[1], db.refusals(id)[0]);
  std::sort(twice.begin(), twice.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& t : twice) faults.push_back(std::move(t.second));

  for (const DatabaseTable& t : db.tables()) {
    // Without a hole id column no row can be tied to a hole, so the table gets this one fault and
    // its other checks are skipped.
    if (t.id_column == 0) {
      faults.push_back({t.row_place(t.heading_row), t.lacks_hole_id("应为") + "，此表未使用"});
      continue;
    }
    faults.insert(faults.end(), t.heading_faults.begin(), t.heading_faults.end());
    for (const TableColumn& c : t.shape->columns)
      if (c.required && !t.column_of(c) && t.shape->kind != TableKind::Collar)
        faults.push_back({t.row_place(t.heading_row), "没有“" + std::string(c.heading) + "”列（标题应为 " + column_headings_listed(c) + "）"});
    for (const int row : t.rows_without_id) faults.push_back({t.cell_place(row, t.id_column), "工程号是空的：这一行不属于任何钻孔"});
    std::vector<std::pair<int, DatabaseFault>> past;
    // Stays 0 for a table that is not an interval table or lacks the column, which turns the depth
    // check off.
    int to = 0;
    if (is_interval(t))
      for (const TableColumn& c : t.shape->columns)
        if (c.heading == "至") to = t.column_of(c);
    for (const auto& [id, rows] : t.rows) {
      const auto depth = final_depth.find(id);
      if (!to || depth == final_depth.end()) continue;
      // Only an end beyond the final depth by more than both allowances together is a fault: with
      // a final depth of 100, an end of 100 passes.
      for (const int row : rows)
        if (const auto end = figure(t.cells.cell(row, to)); end && *end > depth->second + check::kJoinTolerance + kRoundingSlack)
          past.emplace_back(row, DatabaseFault{t.cell_place(row, to), format_double(*end) + " 超过了" + hole_named(id) +
                                                                          "的终孔孔深 " + format_double(depth->second) + "（" +
                                                                          collar.cell_place(collar_row[id], depth_at) + "）"});
    }
    std::sort(past.begin(), past.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& p : past) faults.push_back(std::move(p.second));
  }

  // a hole other tables use and the collar lacks, said once
  for (const std::string& id : db.stray_holes()) faults.push_back(db.refusals(id).front());
  // the collar and survey values of each hole
  for (const std::string& id : db.holes())
    if (db.refusals(id).empty())
      for (DatabaseFault& f : db.value_faults(id)) faults.push_back(std::move(f));

  // a hole of the collar with no rows in any interval table
  for (const std::string& id : db.holes()) {
    bool any = false;
    // One row in one interval table is enough; a table without an id column counts for nothing
    // here.
    for (const DatabaseTable& t : db.tables())
      if (is_interval(t) && t.id_column && t.rows.contains(id)) any = true;
    if (!any) faults.push_back({collar.row_place(collar_row[id]), hole_named(id) + "在回次表、岩性表和样品表中都没有数据"});
  }
  return faults;
}

std::string format_database_json(const std::vector<std::string>& hole_findings_json,
                                 const std::vector<DatabaseFault>& faults) {
  std::string out = "{\n\"holes\": [";
  for (std::size_t i = 0; i < hole_findings_json.size(); ++i) {
    // Inserted as it stands, so each string must already be valid JSON; trailing newlines go so
    // that the comma follows the closing brace directly.
    std::string hole = hole_findings_json[i];
    while (!hole.empty() && hole.back() == '\n') hole.pop_back();
    out += (i ? ",\n" : "\n") + hole;
  }
  out += "\n],\n\"faults\": [";
  for (std::size_t i = 0; i < faults.size(); ++i)
    out += std::string(i ? "," : "") + "\n  {\"place\": " + json_string(faults[i].place) +
           ", \"message\": " + json_string(faults[i].message) + "}";
  // With no faults the array closes at once as "[]"; otherwise the bracket gets a line of its own.
  return out + (faults.empty() ? "]\n}\n" : "\n]\n}\n");
}

std::string format_database_faults(const std::vector<DatabaseFault>& faults) {
  if (faults.empty()) return "数据库各表未发现问题\n";
  std::string out;
  for (const DatabaseFault& f : faults) out += "错误  " + f.place + "：" + f.message + "\n";
  return out;
}

}  // namespace zelmar
