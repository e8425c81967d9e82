#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/workbook/cell_value.h"
#include "core/workbook/workbook_schema.h"

namespace zelmar {

class Workbook;

/// Something wrong with one cell of a sheet the chart draws from: where it is and a sentence.
struct CellIssue {
  int sheet = 0;
  int row = 0;
  int column = 0;
  std::string heading;  // the column's heading as messages name it; empty for none
  std::string message;
  bool warning = false;  // worth a look; the chart is drawn all the same
};

/// Where the readers of the named sheets put what they find: the commands throw the first
/// (throwing_sink), the check lists them all.
using IssueSink = std::function<void(const CellIssue&)>;

/// "钻孔工作簿 PATH，工作表“标本”，第3行，B列（孔深）：MESSAGE".
std::string issue_text(const Workbook& workbook, const CellIssue& issue);
/// A sink that throws Error with issue_text for every issue that is not a warning.
IssueSink throwing_sink(const Workbook& workbook);

/// One record of a named sheet: its row and where it lies in metres (top == bottom for a
/// record at one depth).
struct SheetRecord {
  int row = 0;
  double top = 0;
  double bottom = 0;
  bool interval = false;
};

/// A named sheet of a workbook read by its NamedSheetRow: the columns found by their row-1 headings
/// (blanks trimmed, a unit in brackets dropped), the data rows from row 2 on.
class SheetTable {
 public:
  SheetTable(const Workbook& workbook, const NamedSheetRow& named, int sheet);
  /// The sheet of the workbook that goes by one of the NamedSheetRow's names; nothing when there is none.
  static std::optional<SheetTable> find(const Workbook& workbook, NamedSheet id);

  const Workbook& workbook() const { return workbook_; }
  const NamedSheetRow& named() const { return named_; }
  int sheet() const { return sheet_; }
  /// The column of a role (1 = A); 0 when the sheet has none.
  int column(SheetRole role) const;
  /// The heading the sheet gives a role's column ("冲洗液消耗量(L/min)"); empty when it has none.
  const std::string& heading_as_typed(SheetRole role) const;
  /// Whether any column of the NamedSheetRow was found.
  bool any_column() const;
  /// What the sheet lacks to be drawn: the required columns, the place columns, or two columns
  /// of one role; empty when it lacks nothing. "第1行没有标题为“样号”（或“编号”）的列", to follow
  /// the sheet's place ("工作表“标本”：…", sheet_named).
  std::string problem() const;

  /// The rows below the headings that hold anything in a column of the NamedSheetRow.
  std::vector<int> data_rows() const;
  /// The records in depth order (rows of one depth in sheet order). A place that is no number,
  /// below 0 or beyond `final_depth`, or an interval whose 至 is not below its 自, goes to the
  /// sink and its row is left out.
  std::vector<SheetRecord> records(std::optional<double> final_depth, const IssueSink& sink) const;

  /// A cell of a role's column; empty when the sheet has no such column. A formula without a
  /// result, or with an error, goes to the sink and reads as empty.
  CellValue cell(int row, SheetRole role, const IssueSink& sink) const;
  /// The text a cell shows ("12.5" for a number), trimmed; empty for an empty cell.
  std::string text(int row, SheetRole role, const IssueSink& sink) const;
  /// The number a cell holds (a number or a text that reads as one); nothing for an empty cell;
  /// any other cell goes to the sink as "WHAT 不是数字".
  std::optional<double> number(int row, SheetRole role, const IssueSink& sink) const;
  /// An issue at a cell of a role's column.
  CellIssue issue(int row, SheetRole role, std::string message, bool warning = false) const;

 private:
  const Workbook& workbook_;
  const NamedSheetRow& named_;
  int sheet_;
  std::vector<int> columns_;            // by NamedSheetRow column
  std::vector<std::string> headings_;   // as typed, by NamedSheetRow column
  std::string duplicate_;               // two columns of one role, as the problem names them
};

/// What to add for a named sheet, from its NamedSheetRow: "加一个工作表，名为“标志面夹角”（或“岩芯夹角”“夹角”），
/// 第1行标题为“孔深”和“夹角”，可加“标志面”".
std::string sheet_to_add(NamedSheet id);

/// The depth of a record placed by a single cell outside 0 … final depth, as the message says
/// it: "孔深 612.3 超出终孔孔深 600"; empty when it lies within.
std::string depth_outside(double depth, std::optional<double> final_depth);

}  // namespace zelmar
