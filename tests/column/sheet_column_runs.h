#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/gbk.h"
#include "core/check/workbook_check.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/hole/hole_sheet.h"
#include "support/expected_files.h"
#include "support/lines_and_texts.h"
#include "support/memory_folder.h"
#include "support/workbook_draft.h"

/// What the tests of columns 14 and 28 to 32 share: a small hole, its named sheets, a command's
/// files as rows, and the rows of a record as the files hold them.
namespace zelmar::testing {

inline CellValue n(double v) { return CellValue::number(v); }
inline CellValue t(const char* s) { return CellValue::text(s); }

/// A hole of 30 m: one layer (sheet 2) and one run (sheet 1) to 30, so that 30 is its final
/// depth; the named sheets go from sheet 4 on.
inline WorkbookDraft hole() {
  WorkbookDraft draft("孔.xls");
  draft.set_row(1, 1, {t("回次号"), t("自"), t("至"), t("进尺"), t("岩矿芯长"), t("采取率")});
  draft.set_row(1, 2, {n(1), n(0), n(30), n(30), n(29), n(96.67)});
  draft.set_row(2, 1, {t("地层层位及代号"), t("孔深"), t("层厚度"), t("岩矿芯长"), t("采取率")});
  draft.set_row(2, 2, {t("Q"), n(30), n(30), n(29), n(96.67)});
  draft.set_row(3, 1, {{}, t("样品编号"), t("自"), t("至")});
  return draft;
}

/// A named sheet: its name, row 1 and the data rows from row 2.
inline void add_sheet(WorkbookDraft& draft, int sheet, const char* name, const std::vector<std::vector<CellValue>>& rows) {
  draft.name_sheet(sheet, name);
  for (std::size_t r = 0; r < rows.size(); ++r) draft.set_row(sheet, static_cast<int>(r) + 1, rows[r]);
}

using FileRows = std::map<std::string, std::vector<std::string>>;

/// The files a run of commands writes into memory, as UTF-8 rows, by name.
inline FileRows rows_by_name(const MemoryFolder& folder) {
  FileRows out;
  for (const auto& [name, bytes] : folder.files) {
    std::string utf8;
    EXPECT_TRUE(gbk_to_utf8(bytes, utf8));
    out[name] = rows_of(utf8);
  }
  return out;
}

/// The files one command writes, with the inputs a run takes from the workbook (the hole's
/// final depth, 30); `frame_depth` draws the frame to another depth, the records still checked
/// against the workbook's own, as a run does.
inline FileRows run(const char* command, const Workbook& workbook, const DepthScale& scale = default_depth_scale(),
                    const char* frame_depth = nullptr) {
  MemoryFolder folder;
  CommandInputs inputs;
  fill_from_workbook(inputs, workbook);
  inputs.workbook = &workbook;
  inputs.scale = scale;
  if (frame_depth) {
    inputs.frame.depth = frame_depth;
    if (const auto own = workbook_depth(workbook)) inputs.hole_depth = own->depth;
  }
  run_command(*find_command(command), inputs, folder);
  return rows_by_name(folder);
}

/// A record of the standard text style; `width` another width when the text was narrowed, and
/// `height` another height.
inline std::string text(const std::string& x, const std::string& y, const std::string& s, const std::string& width = "3",
                        const std::string& height = "3") {
  return x + "," + y + ",1,0,\"" + s + "\"," + height + "," + width + ",0,0,1,0,0,0,1,0,0";
}
/// The five rows of a segment.
inline std::vector<std::string> segment(const std::string& pen, const std::string& a, const std::string& b,
                                        const std::string& length) {
  return {"1,0,1," + pen + ",10,10,0,0,0", "2", a, b, "1," + length};
}
/// Whether a line file holds a segment.
inline bool holds(const std::vector<std::string>& rows, const std::vector<std::string>& record) {
  return std::search(rows.begin(), rows.end(), record.begin(), record.end()) != rows.end();
}
inline std::vector<std::string> point_file(std::vector<std::string> records) {
  records.insert(records.begin(), {"WMAP9022", "10000"});
  return records;
}
inline std::vector<std::string> line_file(const std::vector<std::vector<std::string>>& segments) {
  std::vector<std::string> rows{"WMAP9021", "10000"};
  for (const auto& s : segments) rows.insert(rows.end(), s.begin(), s.end());
  return rows;
}

/// A command that refuses a named sheet's bad cell: its error names the cell (`message` after
/// "钻孔工作簿 孔.xls，"), and the check lists that one finding of the sheet at the same place.
inline void expect_refused(const char* command, const char* sheet, const std::vector<std::vector<CellValue>>& rows,
                           const std::string& message, Severity severity = Severity::Error) {
  SCOPED_TRACE(message);
  WorkbookDraft draft = hole();
  add_sheet(draft, 4, sheet, rows);
  const Workbook workbook = draft;
  ErrorPlace place;
  try {
    run(command, workbook);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "钻孔工作簿 孔.xls，" + message);
    place = e.place();
  }
  std::vector<Finding> found;
  for (const Finding& f : check_workbook(workbook))
    if (f.sheet == 4) found.push_back(f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].severity, severity);
  // the error's place is the cell the check lists; a heading that is not there has no column
  EXPECT_EQ(place.file, "孔.xls");
  EXPECT_EQ(std::tie(place.sheet, place.row), std::tie(found[0].sheet, found[0].row));
  if (place.column != 0) {
    EXPECT_EQ(place.column, found[0].column);
  }
  EXPECT_NE(message.find(found[0].message), std::string::npos) << found[0].message;
}

}  // namespace zelmar::testing
