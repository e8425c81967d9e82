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

/// One column of a sheet. A fixed column has its letter (`column` from 1 = A); a column found by
/// its row-1 heading has column 0 and lists the headings it may have.
struct WorkbookColumn {
  SheetKind sheet;
  int column;
  std::string_view heading;  // as the user sees it in messages
  Role role;
  Pattern pattern;
  CellRule rule;
  std::span<const std::string_view> headings = {};
};

/// Every column of the three sheets, sheet by sheet, fixed columns by letter, then the columns
/// found by their heading. The grade row has no headings: any other heading right of the fixed
/// columns of its sheet is a grade.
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

/// One column of a named sheet: the role, its heading as messages name it, and every heading
/// it is found by (the first is `heading`).
struct SheetColumn {
  SheetRole role;
  std::string_view heading;
  Need need;
  std::span<const std::string_view> headings;
};

/// Where the records of a named sheet lie: at one depth, over an interval, or either (a depth
/// column, or 自 and 至).
enum class SheetShape { Point, Interval, PointOrInterval, Table };

/// A sheet found by name: the names it goes by (the first as messages name it), its shape and
/// columns. A drillhole database reads the same table.
struct NamedSheetRow {
  NamedSheet id;
  std::span<const std::string_view> names;
  SheetShape shape;
  std::span<const SheetColumn> columns;
  std::string_view name() const { return names.front(); }
  /// The column of a role, or null.
  const SheetColumn* column(SheetRole role) const;
};

/// The names the survey sheets go by, in any case; the first is what messages call a survey:
/// "第11次测斜不画出".
inline constexpr std::string_view kCheckSheetNames[] = {"孔深检查"};
inline constexpr std::string_view kDeviationSheetNames[] = {"测斜", "弯曲度"};

/// Every named sheet, the survey sheets first.
std::span<const NamedSheetRow> named_sheet_rows();
const NamedSheetRow& named_sheet_row(NamedSheet id);

}  // namespace zelmar
