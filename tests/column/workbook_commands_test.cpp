/*
 * Fixes the exact text of the line and point files drawn from the first three sheets of a
 * workbook: runs, layers and samples. The render functions collect their files in an
 * `OutputBatch`, and nothing reaches the `MemoryFolder` until a test commits the batch, so a
 * failure on the way leaves the folder empty. Fixtures saved by two different writers have to give
 * identical files. Further tests cover error messages that name the cell, the marker that blocks
 * commands, and sheets longer than a 16-bit row number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/column/workbook_commands.h"
#include "core/base/error.h"
#include "core/exchange/output_folder.h"
#include "support/memory_folder.h"
#include "support/expected_files.h"
#include "support/test_data.h"
#include "support/workbook_draft.h"
#include "core/workbook/default_paths.h"
#include "core/workbook/read_workbook.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;

using testing::rows;

// At this scale a metre is 5 units and depth runs downwards, so the expected y values below are -5
// times a depth: 12.5 m gives -62.5.
const DepthScale& k200 = default_depth_scale();
// These wrappers tie a band to its file name and leave the last argument of `write_band_figures`
// at its default. The test of fitted sample numbers passes that argument itself and so calls the
// function directly.
void render_run_annotations(const Workbook& w, OutputBatch& b) { write_band_figures(Band::Runs, files::kRunPoints, w, k200, b); }
void render_layer_annotations(const Workbook& w, OutputBatch& b) { write_band_figures(Band::Layers, files::kLayerPoints, w, k200, b); }
void render_sample_annotations(const Workbook& w, OutputBatch& b) { write_band_figures(Band::Samples, files::kSamplePoints, w, k200, b); }

/// One line record of an interval file.
std::string segment(const char* pen, const std::string& left, const std::string& right, const std::string& y,
                    const char* length) {
  // Both ends share one y because interval lines are level. The length is passed in as text and
  // must be right minus left, as 210 for a line from 60 to 270.
  return rows({std::string("1,0,1,") + pen + ",10,10,0,0,0", "2", left + "," + y, right + "," + y,
               std::string("1,") + length});
}

// The text goes in as given, so a caller that wants quotes has to bring them. Sample numbers need
// this, as some are written without quotes.
std::string record(const std::string& x, const std::string& y, const std::string& text,
                   const std::string& style = "3,3,0") {
  return x + "," + y + ",1,0," + text + "," + style + ",0,1,0,0,0,1,0,0\r\n";
}

/// All four workbook commands into one folder, without a marker.
void render_chart_body(const Workbook& workbook, MemoryFolder& folder) {
  // A single commit after the last command makes the four all or nothing: if any of them throws,
  // none of the files reaches the folder. The tests of failing cells rely on this order.
  OutputBatch batch(folder);
  render_interval_lines(workbook, k200, batch);
  render_run_annotations(workbook, batch);
  render_layer_annotations(workbook, batch);
  render_sample_annotations(workbook, batch);
  folder.commit(batch.files());
}

// Inside this namespace a plain `testing` means the helpers of zelmar; GoogleTest's own namespace
// has to be written `::testing`.
std::string workbook_path(const std::string& name) { return testing::data(name); }

/// Both writers of every fixture must give the same files.
class EdgeCells : public ::testing::TestWithParam<const char*> {
 protected:
  // GoogleTest builds a new fixture for every test, so each one reads the file afresh and starts
  // with an empty folder. A file that cannot be read fails the test before its body runs.
  Workbook workbook = read_workbook(workbook_path(GetParam()));
  MemoryFolder folder;
};

// The line at -61.7283945 comes from a depth of 12.3456789: y keeps the digits that the written
// figures round away to 12.35.
TEST_P(EdgeCells, IntervalLines) {
  OutputBatch batch(folder);
  render_interval_lines(workbook, k200, batch);
  folder.commit(batch.files());
  // runs: column C; row 3 holds the text "14.75", row 4 is empty (y 0, the collar)
  EXPECT_EQ(folder.files.at("回次线.wal"),
            rows({"WMAP9021", "500"}) + segment("0.2", "0", "60", "-62.5", "60") +
                segment("0.2", "0", "60", "-73.75", "60") + segment("0.2", "0", "60", "0", "60") +
                segment("0.2", "0", "60", "-61.7283945", "60"));
  // layers: column B; the text "20" on row 5
  EXPECT_EQ(folder.files.at("分层线.wal"),
            rows({"WMAP9021", "200"}) + segment("0.1", "60", "270", "-62.5", "210") +
                segment("0.1", "60", "270", "-61.7283945", "210") + segment("0.1", "60", "270", "0", "210") +
                segment("0.1", "60", "270", "-100", "210"));
  // samples: depth in column D, but only down to the last row of column B (row 9)
  std::string samples = rows({"WMAP9021", "200"});
  // Eight lines for rows 2 to 9, in sheet order and not sorted by depth: the row without a depth
  // is drawn at 0 between -72.5 and -80.
  for (const char* y : {"-62.5", "-67.5", "-72.5", "0", "-80", "-87.5", "-95", "-100"})
    samples += segment("0.1", "290", "430", y, "140");
  EXPECT_EQ(folder.files.at("样品线.wal"), samples);
}

TEST_P(EdgeCells, RunAnnotations) {
  OutputBatch batch(folder);
  render_run_annotations(workbook, batch);
  folder.commit(batch.files());
  // Takes the figures of one run from left to right, six at most, since there are six x positions.
  auto run = [](const std::string& y, std::initializer_list<const char*> texts) {
    const char* xs[] = {"2.7", "11.5", "20.9", "32.5", "42.5", "51.5"};
    std::string s;
    int i = 0;
    for (const char* t : texts) s += record(xs[i++], y, std::string("\"") + t + "\"");
    return s;
  };
  // An empty cell still writes a record with empty quotes, so each run has six records. The third
  // run has no depth of its own and stands at 0, although its 自 of 14.75 is known.
  EXPECT_EQ(folder.files.at("回次点.wat"),
            rows({"WMAP9022", "10000"}) + run("-62.5", {"1", "10.20", "12.50", "2.30", "2.10", "91.30"}) +
                run("-73.75", {"2", "12.50", "14.75", "2.25", "2.00", "88.89"}) +
                run("0", {"3", "14.75", "", "", "", ""}) +
                run("-61.7283945", {"4", "12.35", "12.35", "2.00", "7.60", "100.00"}));
}

TEST_P(EdgeCells, LayerAnnotations) {
  OutputBatch batch(folder);
  render_layer_annotations(workbook, batch);
  folder.commit(batch.files());
  // The first figure of a layer, its depth, has a y in single precision and the other four one in
  // double. They differ only where a float runs out of digits: -61.72839 against -61.7283945.
  auto layer = [](const std::string& y_single, const std::string& y, std::initializer_list<const char*> texts) {
    const char* xs[] = {"61.2", "71.2", "81.2", "91.2", "104"};
    std::string s;
    int i = 0;
    for (const char* t : texts) {
      s += record(xs[i], i == 0 ? y_single : y, std::string("\"") + t + "\"");
      ++i;
    }
    return s;
  };
  // The layer row without figures is kept as five empty records at the collar; it neither ends the
  // list nor is left out.
  EXPECT_EQ(folder.files.at("分层点.wat"),
            rows({"WMAP9022", "10000"}) + layer("-62.5", "-62.5", {"12.50", "2.50", "2.30", "92.00", "3"}) +
                layer("-61.72839", "-61.7283945", {"12.35", "0.28", "", "100.00", "Q4"}) +
                layer("0", "0", {"", "", "", "", ""}) +
                layer("-100", "-100", {"20.00", "7.65", "6.00", "78.40", "J3"}));
}

TEST_P(EdgeCells, SampleAnnotations) {
  OutputBatch batch(folder);
  render_sample_annotations(workbook, batch);
  folder.commit(batch.files());
  // The sample number is apart from the other figures because its text is smaller, 2.5 against 3,
  // and because its quotes depend on the cell.
  auto sample = [](const std::string& y, const std::string& number, std::initializer_list<const char*> texts) {
    const char* xs[] = {"331.2", "341.2", "352", "362", "371.5"};
    std::string s = record("290", y, number, "2.5,2.5,0");
    int i = 0;
    for (const char* t : texts) s += record(xs[i++], y, std::string("\"") + t + "\"");
    return s;
  };
  // The number 15 stands bare, a text number is quoted, which also protects the comma in "H16,a",
  // and a missing number leaves the field empty without quotes. The other figures are quoted even
  // when empty. The two rows without a number do not end the sheet, since a later row still has
  // one.
  EXPECT_EQ(folder.files.at("样品点.wat"),
            rows({"WMAP9022", "10000"}) + sample("-62.5", "\"H12\"", {"10.20", "12.50", "2.30", "2.10", "91.30"}) +
                sample("-67.5", "15", {"12.50", "13.50", "1.00", "0.90", "90.00"}) +
                sample("-72.5", "", {"13.50", "14.50", "1.00", "1.00", "100.00"}) +
                sample("0", "", {"", "", "", "", ""}) +
                sample("-80", "\"H15\"", {"14.50", "16.00", "1.50", "1.50", "100.00"}) +
                sample("-87.5", "\"H16,a\"", {"16.00", "17.50", "1.50", "1.20", "80.00"}) +
                sample("-95", "\"H17\"", {"17.50", "19.00", "1.50", "1.50", "100.00"}) +
                sample("-100", "\"H18\"", {"19.00", "20.00", "1.00", "1.00", "100.00"}));
}

// Fitting moves the number 1.2 to the right of the rule at 290 and touches nothing else.
TEST_P(EdgeCells, FittedSampleNumbersStandClearOfTheirColumnsLeftRule) {
  OutputBatch batch(folder);
  write_band_figures(Band::Samples, files::kSamplePoints, workbook, k200, batch, true);
  folder.commit(batch.files());
  const std::string& points = folder.files.at("样品点.wat");
  EXPECT_NE(points.find("291.2,-62.5,1,0,\"H12\",2.5,2.5,0"), std::string::npos) << points;
  // The newline in front ties the search to the start of a row, so a 290 inside another value
  // cannot match.
  EXPECT_EQ(points.find("\n290,"), std::string::npos);
  EXPECT_NE(points.find("\n331.2,-62.5,1,0,\"10.20\""), std::string::npos);  // the others stay
}

TEST_P(EdgeCells, LastRowComesFromColumnBAlone) {
  const int last[] = {5, 5, 9}, used[] = {5, 5, 12};  // sheet 3: column D runs three rows further
  for (int sheet = 1; sheet <= 3; ++sheet) {
    // `last_row` is how far the commands draw: 9 on the samples sheet means rows 2 to 9, the eight
    // sample lines above. `used_rows` also counts the rows filled only in other columns.
    EXPECT_EQ(workbook.sheet(sheet).last_row(), last[sheet - 1]) << sheet;
    EXPECT_EQ(workbook.sheet(sheet).used_rows(), used[sheet - 1]) << sheet;
  }
}

// Every `TEST_P` above runs once for each file against the same expected text, which is what holds
// the two writers equal.
INSTANTIATE_TEST_SUITE_P(BothWriters, EdgeCells, ::testing::Values("edge-cells.xls", "edge-cells.xlwt.xls"));

// A layer sheet with headings alone is not an error: its files are still written, with nothing
// after the two header rows. The other sheets have one row each at 2 m, so their line lies at -10.
TEST(HeaderOnly, EmptyLayerSheetGivesOnlyTheHeaderRows) {
  for (const char* name : {"header-only.xls", "header-only.xlwt.xls"}) {
    const Workbook workbook = read_workbook(workbook_path(name));
    MemoryFolder folder;
    OutputBatch batch(folder);
    render_interval_lines(workbook, k200, batch);
    render_layer_annotations(workbook, batch);
    folder.commit(batch.files());
    EXPECT_EQ(folder.files.at("分层线.wal"), rows({"WMAP9021", "200"})) << name;
    EXPECT_EQ(folder.files.at("分层点.wat"), rows({"WMAP9022", "10000"})) << name;
    EXPECT_EQ(folder.files.at("回次线.wal"), rows({"WMAP9021", "500"}) + segment("0.2", "0", "60", "-10", "60"));
    EXPECT_EQ(folder.files.at("样品线.wal"), rows({"WMAP9021", "200"}) + segment("0.1", "290", "430", "-10", "140"));
  }
}

TEST(SampleHole, BothWritersGiveTheSameFiles) {
  std::map<std::string, std::string> first;
  for (const char* name : {"sample-hole.xls", "sample-hole.xlwt.xls"}) {
    const Workbook workbook = read_workbook(workbook_path(name));
    MemoryFolder folder;
    render_chart_body(workbook, folder);
    // The first workbook fills the map and the second is compared with it, file names included.
    if (first.empty())
      first = folder.files;
    else
      EXPECT_EQ(folder.files, first);
  }
  // 118 runs, 14 layers, 55 samples
  auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  // Each file has two header rows. A line takes five rows, while a figure takes one: six figures
  // for a run, five for a layer, and six for a sample with its number.
  EXPECT_EQ(lines(first.at("回次线.wal")), 2 + 118 * 5);
  EXPECT_EQ(lines(first.at("分层线.wal")), 2 + 14 * 5);
  EXPECT_EQ(lines(first.at("样品线.wal")), 2 + 55 * 5);
  EXPECT_EQ(lines(first.at("回次点.wat")), 2 + 118 * 6);
  EXPECT_EQ(lines(first.at("分层点.wat")), 2 + 14 * 5);
  EXPECT_EQ(lines(first.at("样品点.wat")), 2 + 55 * 6);
}

/// Every failure names where it is and leaves the batch unused.
TEST(WorkbookFailures, MessagesNameFileSheetRowAndColumn) {
  const std::string bad = workbook_path("bad-depth.xls");
  const std::string csv = workbook_path("not-a-workbook.xls");
  const std::string missing = workbook_path("missing.xls");
  const struct {
    std::string path;
    // Lambdas without captures turn into plain function pointers; they can still use `k200`
    // because it is a global.
    void (*run)(const Workbook&, OutputBatch&);
    std::string message;
  } cases[] = {
      {bad, [](const Workbook& w, OutputBatch& b) { render_interval_lines(w, k200, b); },
       "钻孔工作簿 " + bad + "，第2个工作表（分层），第6行，B列（孔深）：文本 \"12..5m\" 不是数字，无法确定深度"},
      {bad, [](const Workbook& w, OutputBatch& b) { render_layer_annotations(w, b); },
       "钻孔工作簿 " + bad + "，第2个工作表（分层），第6行，B列（孔深）：文本 \"12..5m\" 不是数字，无法确定深度"},
      {csv, [](const Workbook& w, OutputBatch& b) { render_layer_annotations(w, b); },
       "无法打开钻孔工作簿 " + csv + "：这是文本文件（可能是 CSV），不是钻孔工作簿（.xls、.et、.ett、.xlsx 或 .ods）；请在电子表格程序中另存为其中一种"},
      {missing, [](const Workbook& w, OutputBatch& b) { render_layer_annotations(w, b); },
       "无法打开钻孔工作簿 " + missing + "：文件不存在"},
      {"/nonexistent/temp/bb.xls", [](const Workbook& w, OutputBatch& b) { render_layer_annotations(w, b); },
       "无法打开钻孔工作簿 /nonexistent/temp/bb.xls：文件夹 /nonexistent/temp 不存在"},
  };
  for (const auto& c : cases) {
    MemoryFolder folder;
    OutputBatch batch(folder);
    try {
      // Reading stands inside the `try` because the last three cases already fail there, before
      // their command is called. Only the workbook with the bad depth opens and fails while
      // drawing.
      c.run(read_workbook(c.path), batch);
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(WorkbookFailures, TwoSheetsServeOnlyTheLayerCommand) {
  // The runs are on sheet 1, yet their command is refused as well: what counts is that the third
  // sheet exists, not which sheet is drawn.
  const std::string two = workbook_path("two-sheets.xlwt.xls");
  CommandInputs inputs;
  inputs.workbook_path = two;
  // A marker that does not exist blocks nothing, so the error below can only come from the
  // workbook.
  inputs.marker = "/nonexistent/excel.bz";
  for (const char* id : {"lines", "runs", "samples"}) {
    MemoryFolder folder;
    try {
      run_command(*find_command(id), inputs, folder);
      ADD_FAILURE() << id;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "钻孔工作簿 " + two + " 只有 2 个工作表，缺少第3个工作表（样品）") << id;
    }
    EXPECT_TRUE(folder.files.empty()) << id;
  }
  // A new folder, so that the one file counted is the layer command's own.
  MemoryFolder folder;
  run_command(*find_command("layers"), inputs, folder);
  EXPECT_EQ(folder.files.size(), 1u);
}

TEST(Marker, BlocksRunsAndSamplesWithoutOpeningTheWorkbook) {
  CommandInputs inputs;
  inputs.marker = std::string(ZELMAR_TEST_DATA) + "/not-a-workbook.xls";  // any ordinary file
  inputs.workbook_path = workbook_path("missing.xls");                     // would fail if opened
  MemoryFolder folder;
  const Command* list[] = {find_command("runs"), find_command("samples")};
  const RunReport report = run_commands(list, inputs, folder);
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_TRUE(report.lines[0].blocked && report.lines[1].blocked);
  EXPECT_TRUE(folder.files.empty());
  // a folder of that name does not count
  EXPECT_FALSE(marker_present(ZELMAR_TEST_DATA));
  // With a folder as the marker the commands are no longer blocked, so they go on to open the
  // missing workbook. The error is the proof that they did.
  inputs.marker = ZELMAR_TEST_DATA;
  EXPECT_THROW(run_commands(list, inputs, folder), Error);
}

/// A cell a command draws from must hold something to write: a formula its result, a number a
/// finite value whose y is finite too. Elsewhere such a cell is never read.
TEST(CellsWithoutAFigure, FormulaErrorsMissingResultsAndInfiniteNumbersNameTheirCell) {
  // Two of the numbers are finite and fail only on the way to y. 1e308 times 5 exceeds the largest
  // double, about 1.8e308. 1e39 gives a valid double but is beyond single precision, which ends
  // near 3.4e38.
  const struct {
    int sheet, row, column;
    CellValue value;
    std::string message;
  } cases[] = {
      {1, 3, 6, CellValue::error("#DIV/0!"), "第1个工作表（回次），第3行，F列（采取率）：公式结果为错误值 #DIV/0!"},
      {2, 2, 2, CellValue::error("#REF!"), "第2个工作表（分层），第2行，B列（孔深）：公式结果为错误值 #REF!"},
      {3, 2, 2, CellValue::no_result(),
       "第3个工作表（样品），第2行，B列（样品编号）：公式没有保存计算结果，请用 Excel、WPS 或 LibreOffice 打开并保存后再试"},
      // numbers that no figure can be written from
      {1, 2, 3, CellValue::number(std::numeric_limits<double>::infinity()),
       "第1个工作表（回次），第2行，C列（至）：数值 无穷大 不是有限的数"},
      {1, 3, 6, CellValue::number(std::nan("")), "第1个工作表（回次），第3行，F列（采取率）：数值 NaN 不是有限的数"},
      {1, 2, 3, CellValue::number(1e308), "第1个工作表（回次），第2行，C列（至）：深度 1" + std::string(308, '0') + " 太大，图上无法画出"},
      // a layer's depth is also written in single precision
      {2, 3, 2, CellValue::number(1e39), "第2个工作表（分层），第3行，B列（孔深）：深度 1" + std::string(39, '0') + " 太大，图上无法画出"},
  };
  for (const auto& c : cases) {
    testing::WorkbookDraft wb("bb.xls");
    // Column B has to be filled because it decides the last row; without it the cell under test
    // could lie below the rows that are read. The depths 2 and 3 are harmless, so the cell set
    // next is the one to be reported.
    for (int sheet = 1; sheet <= 3; ++sheet)
      for (int row = 2; row <= 3; ++row) wb.set_row(sheet, row, {CellValue::number(1), CellValue::number(row)});
    wb.set(c.sheet, c.row, c.column, c.value);
    wb.set(3, 4, 1, CellValue::error("#N/A"));  // column A of the samples: no command reads it
    const Workbook workbook = wb.build();
    MemoryFolder folder;
    try {
      render_chart_body(workbook, folder);
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "钻孔工作簿 bb.xls，" + c.message);
    }
    // The commands before the failing one had already put files in the batch, and none of them may
    // appear.
    EXPECT_TRUE(folder.files.empty());
  }
}

/// Rows past 32767 are written like any other: the row number is not 16-bit.
TEST(LongSheets, EveryRowUpToTheLastIsWritten) {
  constexpr int kRows = 40000;
  testing::WorkbookDraft workbook;
  for (int r = 2; r <= kRows; ++r) {
    // Half metres are exact in binary, so the depths carry no rounding: row 40000 ends at 19999.5
    // m, which is y -99997.5.
    const double from = (r - 2) * 0.5, to = from + 0.5;
    workbook.set_row(1, r, {CellValue::number(r - 1), CellValue::number(from), CellValue::number(to)});
    workbook.set_row(2, r, {CellValue::text("Q4"), CellValue::number(to)});
    workbook.set_row(3, r, {CellValue(), CellValue::text("H"), CellValue::number(from), CellValue::number(to)});
  }
  MemoryFolder folder;
  render_chart_body(workbook, folder);
  // Returns the last n rows. The text ends with a newline, so the first step of the loop only
  // finds that one, and n more steps reach the newline before the wanted rows. The file must have
  // more than n rows.
  auto tail = [](const std::string& s, int n) {
    std::size_t pos = s.size();
    for (int i = 0; i <= n; ++i) pos = s.rfind('\n', pos - 1);
    return s.substr(pos + 1);
  };
  // Five rows are one whole line record, so this is the line of the very last run.
  EXPECT_EQ(tail(folder.files.at("回次线.wal"), 5), segment("0.2", "0", "60", "-99997.5", "60"));
  EXPECT_EQ(tail(folder.files.at("分层点.wat"), 1), record("104", "-99997.5", "\"Q4\""));
  // The sheet has no fifth figure for its samples, so the last record of the file is an empty one.
  EXPECT_EQ(tail(folder.files.at("样品点.wat"), 1), record("371.5", "-99997.5", "\"\""));
  auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  // Data starts in row 2, which makes 39999 runs of six figures after the two header rows.
  EXPECT_EQ(count(folder.files.at("回次点.wat")), 2 + (kRows - 1) * 6);
}

}  // namespace
}  // namespace zelmar
