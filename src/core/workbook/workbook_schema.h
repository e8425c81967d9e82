#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelmar {

/// The three sheets of the drilling workbook, by position.
enum class SheetKind { Runs = 1, Layers = 2, Samples = 3 };

/// Row 1 of each sheet holds the headings; the data start below them.
inline constexpr int kFirstDataRow = 2;

/// What a workbook column holds.
enum class Role {
  Number,      // run number, sample number
  Code,        // stratum and its code
  From,        // 自
  To,          // 至, 孔深: where the interval's boundary line lies
  Length,      // footage, thickness, sample length
  CoreLength,  // 岩矿芯长, 岩心长
  Recovery,    // 采取率, per cent
  Lithology,   // 岩性: the rock's name, drawn as its pattern
  Description, // 岩矿芯描述: wrapped text
  OreBody,     // 矿体编号
  Analysis,    // 分析编号
  Grade,       // a grade, named by its heading
  Remark,      // 备注 of a run: a remark at the run's top
  Richness,    // 富水性 of a layer
};

/// How a cell is written under its figure: the patterns "0" and "0.00", or as the cell holds it.
enum class Pattern { Whole, Hundredths, AsHeld };

/// What is wrong with a single cell of the column, for the check.
enum class CellRule {
  WholeNumber,  // a whole number; worth a look when empty
  Label,        // any text; worth a look when empty
  Required,     // any value; never empty
  StartDepth,   // a number of metres; never empty
  EndDepth,     // places the boundary line; never empty
  Figure,       // a number of metres; worth a look when empty
  Percent,      // 0 to 100; worth a look when empty
  Optional,     // any text; may be empty
  Rock,         // a rock name the pattern library knows; may be empty
  GradeValue,   // a number or a usual mark ("<0.01", "—", "未检出"); may be empty
};

/// The column of a row that only a table of a drillhole database has: a layer's 自, which the
/// layers sheet takes from the 孔深 of the layer above.
inline constexpr int kTableOnly = -1;

/// One column of a sheet, which is also a column of the sheet's table in a drillhole database.
/// A fixed column has its letter (`column` from 1 = A); a column found by its row-1 heading has
/// column 0. `headings` are every heading the column goes by, in a table and (for a column found
/// by its heading) in the sheet; the first is the one a table is written under, the others are
/// what messages offer. `exports` are the headings mining software's tables give it ("FROM",
/// "LITH"), taken as the others are but not offered.
struct WorkbookColumn {
  SheetKind sheet;
  int column;
  std::string_view heading;  // as the user sees it in messages
  Role role;
  Pattern pattern;
  CellRule rule;
  std::span<const std::string_view> headings = {};
  std::span<const std::string_view> exports = {};
};

/// Every column of the three sheets, sheet by sheet, fixed columns by letter, then the columns
/// found by their heading, then those only a table has. The grade row has no headings: any
/// other heading right of the fixed columns of its sheet is a grade.
std::span<const WorkbookColumn> workbook_schema();
/// The columns of one sheet.
std::span<const WorkbookColumn> columns_of(SheetKind sheet);
/// The schema row of a role on a sheet, which must exist.
const WorkbookColumn& schema_row(SheetKind sheet, Role role);
/// The last fixed column of a sheet: columns found by heading lie right of it.
int last_fixed_column(SheetKind sheet);
/// The fixed column of a role on a sheet (1 = A), which must exist.
int column_of(SheetKind sheet, Role role);
/// The schema row of a fixed column; null for a column the schema does not name.
const WorkbookColumn* schema_column(int sheet, int column);

/// The heading of a column of the three sheets: (2, 2) -> "孔深"; empty for other columns.
std::string_view column_heading(int sheet, int column);
/// A column as a message names it: "B列（孔深）", or "H列" for a column without a heading.
std::string column_name(int sheet, int column);
/// Where a cell is, for messages: "钻孔工作簿 PATH，第2个工作表（分层），第6行，B列（孔深）".
std::string cell_place(std::string_view workbook, int sheet, int row, int column);
/// The same for a column found by its heading, named by it: "…，第4行，J列（Mo）".
std::string cell_place(std::string_view workbook, int sheet, int row, int column, std::string_view heading);

/// The sheets found by their name anywhere in the workbook (they take no number among the three
/// data sheets), each with the columns found by their row-1 heading.
enum class NamedSheet { DepthChecks, Deviations, MarkerAngles, Specimens, HoleStructure, Hydrology, Sealing, Remarks };

/// What a column of a named sheet holds.
enum class SheetRole {
  Depth, From, To,           // where a record lies: at a depth, or from 自 to 至
  Angle, Marker,             // 标志面夹角: degrees, the marker plane
  Number,                    // 标本: the specimen's number
  Diameter, Kind,            // 钻孔结构: millimetres, 孔径 / 套管 / 孔口管
  Seal, Pulled,              // 钻孔结构: a pipe's water seal (止水) and whether it was pulled (起拔)
  WaterLevel, FluidLoss, Event,  // 简易水文
  Temperature, FirstLevel, StableLevel, WaterLoss,  // 简易水文: 水温, 初见水位, 稳定水位, 漏失
  Material,                  // 封孔
  Text,                      // 备注
  Recorded, Verified, Difference,  // 孔深检查
  Dip, Azimuth, Method,      // 测斜
};

/// Whether a sheet's record needs a column: always, never, or as its place (a depth, or both
/// 自 and 至, as the sheet's shape says).
enum class Need { Required, Optional, Place };

/// One column of a named sheet: the role, its heading as messages name it, every heading it is
/// found by (the first is `heading`), and those of mining software's tables, found as well.
struct SheetColumn {
  SheetRole role;
  std::string_view heading;
  Need need;
  std::span<const std::string_view> headings;
  std::span<const std::string_view> exports = {};
};

/// Where the records of a named sheet lie: at one depth, over an interval, or either (a depth
/// column, or 自 and 至).
enum class SheetShape { Point, Interval, PointOrInterval, Table };

/// A sheet found by name: the names it goes by (the first as messages name it), its shape and
/// columns. It is a table of a drillhole database by the same names, and by the names of mining
/// software's tables (`exports`); `table` is the name a written table gets when it is not the
/// sheet's own ("测斜表").
struct NamedSheetRow {
  NamedSheet id;
  std::span<const std::string_view> names;
  SheetShape shape;
  std::span<const SheetColumn> columns;
  std::span<const std::string_view> exports = {};
  std::string_view table_name = {};
  std::string_view name() const { return names.front(); }
  /// The name of its table in a database.
  std::string_view table() const { return table_name.empty() ? name() : table_name; }
  /// The column of a role, or null.
  const SheetColumn* column(SheetRole role) const;
  /// Whether a sheet or a table of this name is this one (names compared by name_key).
  bool goes_by(std::string_view name) const;
};

/// The names the survey sheets go by, in any case; the first is what messages call a survey:
/// "第11次测斜不画出".
inline constexpr std::string_view kCheckSheetNames[] = {"孔深检查"};
inline constexpr std::string_view kDeviationSheetNames[] = {"测斜", "弯曲度"};

/// Every named sheet, the survey sheets first.
std::span<const NamedSheetRow> named_sheet_rows();
const NamedSheetRow& named_sheet_row(NamedSheet id);

/// The names a sheet found by its place goes by as a table of a drillhole database: the name a
/// written table gets, the others it is found by, and those of mining software.
struct TableNames {
  std::string_view table;  // "回次表"
  std::span<const std::string_view> names;
  std::span<const std::string_view> exports;
  /// Whether a table of this name is this one (names compared by name_key).
  bool goes_by(std::string_view name) const;
  /// Every name, for messages: "定位表、钻孔定位表、开孔信息 或 collar".
  std::string listed() const;
};
/// The table of the runs, layers or samples sheet.
const TableNames& sheet_table_names(SheetKind sheet);
/// The sheet a hole's workbook made from the tables names it: "回次", "分层", "样品".
std::string_view table_sheet_name(SheetKind sheet);

/// The hole sheet ("钻孔信息", a label in column A, its value in column B) is in a database the
/// collar table: a row a hole, a column a label. These are the labels a collar's headings and the
/// hole sheet's labels name otherwise; any other label of the hole sheet is a column as it is.
struct HoleLabel {
  std::string_view label;  // "X": as the hole sheet has it, and the heading a table is written under
  std::span<const std::string_view> headings;  // the others: "开孔坐标X", "北坐标"
  std::span<const std::string_view> exports;   // "NORTHING"
  bool required = false;   // a collar table needs it
};
std::span<const HoleLabel> hole_labels();
/// The collar table's names.
const TableNames& collar_table_names();
/// The label a heading or a hole sheet's label stands for, "北坐标" -> "X"; the heading itself when
/// it names none of hole_labels.
std::string_view hole_label_of(std::string_view heading);

/// The headings of the hole's id, the first the one written ("工程号"): a label of the hole sheet,
/// and the key column of every table of a database.
std::span<const std::string_view> hole_id_headings();
std::span<const std::string_view> hole_id_exports();
inline constexpr std::string_view kHoleIdHeading = "工程号";
/// Whether a heading or a label names the hole's id.
bool is_hole_id_heading(std::string_view heading);
/// The headings of the id as messages list them: "工程号、孔号、钻孔编号、孔名、HOLEID、HOLE_ID 或 BHID".
std::string hole_id_headings_listed();

/// A heading, or a sheet's or a table's name, as the schema compares it: a unit in brackets at its
/// end dropped, blanks removed, Latin letters in lower case ("Max Depth (m)" -> "maxdepth").
std::string name_key(std::string_view name);
/// Whether `key` (name_key) is one of `names` or `exports` as name_key compares them.
bool goes_by(std::span<const std::string_view> names, std::span<const std::string_view> exports, std::string_view key);

}  // namespace zelmar
