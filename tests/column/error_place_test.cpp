/*
 * Makes commands and file readers fail on purpose and compares the place carried by the thrown
 * Error with the one its case expects. The command cases start from hole(), spoil a cell, type a
 * bad field or ask for a column the sheets lack, and go through run(), which fills the inputs
 * before it calls the command. The pattern and exchange cases hand a short text straight to their
 * reader. One loop works through the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/commands.h"
#include "core/base/error.h"
#include "core/exchange/exchange_reader.h"
#include "core/hole/hole_sheet.h"
#include "core/lithology/pattern_library.h"
#include "support/memory_folder.h"
#include "support/workbook_draft.h"

namespace zelmar {
namespace {

using testing::MemoryFolder;
using testing::WorkbookDraft;

CellValue n(double v) { return CellValue::number(v); }
CellValue t(const char* s) { return CellValue::text(s); }

/// A hole of 30 m: a run, a layer and a sample, each cell of which a case may spoil.
WorkbookDraft hole() {
  // The figures agree with each other (29 m of core in 30 m is 96.67 %), so a case changes one
  // thing at a time.
  WorkbookDraft draft("孔.xls");
  draft.set_row(1, 1, {t("回次号"), t("自"), t("至"), t("进尺"), t("岩矿芯长"), t("采取率")});
  draft.set_row(1, 2, {n(1), n(0), n(30), n(30), n(29), n(96.67)});
  draft.set_row(2, 1, {t("地层层位及代号"), t("孔深"), t("层厚度"), t("岩矿芯长"), t("采取率")});
  draft.set_row(2, 2, {t("Q"), n(30), n(30), n(29), n(96.67)});
  // The first cell stays empty, which puts the sample number in column 2 and its depths in columns
  // 3 and 4.
  draft.set_row(3, 1, {{}, t("样品编号"), t("自"), t("至"), t("样长"), t("岩心长"), t("采取率")});
  draft.set_row(3, 2, {{}, t("H1"), n(1), n(2), n(1), n(1), n(100)});
  return draft;
}

/// Runs one command on the hole as a case left it, with the fields a case typed.
void run(const char* command, const WorkbookDraft& draft, const std::function<void(CommandInputs&)>& typed = {}) {
  const Workbook workbook = draft;
  MemoryFolder folder;
  CommandInputs inputs;
  fill_from_workbook(inputs, workbook);
  // The inputs hold a pointer to this local workbook, which has to live until run_command returns.
  inputs.workbook = &workbook;
  // Typed fields come after the filling, so a case's value replaces a filled one; an empty
  // function leaves the inputs as filled.
  if (typed) typed(inputs);
  run_command(*find_command(command), inputs, folder);
}

// Every error that names a file, sheet, row, column or field says the same in its place: the
// desktop puts the focus on the field, a program points at the cell or line.
TEST(ErrorPlaces, EachFailingInputPlacesItsError) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    ErrorPlace place;
  };
  const auto cell = [](int sheet, int row, int column) { return ErrorPlace::of_cell("孔.xls", sheet, row, column); };
  const Case cases[] = {
      {"a run's 至 that is no number",
       [] {
         WorkbookDraft d = hole();
         d.set_row(1, 2, {n(1), n(0), t("三十"), n(30), n(29), n(96.67)});
         run("runs", d);
       },
       cell(1, 2, 3)},
      {"a layer's 孔深 that is no number",
       [] {
         WorkbookDraft d = hole();
         d.set_row(2, 2, {t("Q"), t("三十"), n(30), n(29), n(96.67)});
         run("layers", d);
       },
       cell(2, 2, 2)},
      {"a sample's 编号 whose formula gave an error",
       [] {
         WorkbookDraft d = hole();
         d.set(3, 2, 2, CellValue::error("#REF!"));
         run("samples", d);
       },
       cell(3, 2, 2)},
      {"the frame's depth", [] { run("frame", hole(), [](CommandInputs& in) { in.frame.depth = "深"; }); },
       ErrorPlace::of_field(field_key(input_field(FieldKey::FrameDepth)))},
      {"the sign-off block's depth", [] { run("signoff", hole(), [](CommandInputs& in) { in.sign_off.depth = "深"; }); },
       ErrorPlace::of_field(field_key(input_field(FieldKey::SignOffDepth)))},
      {"the depth tables' depth",
       [] { run("depth-tables", hole(), [](CommandInputs& in) { in.depth_tables.depth = "深"; }); },
       ErrorPlace::of_field(field_key(input_field(FieldKey::TablesDepth)))},
      {"a command whose column the workbook lacks", [] { run("lithology", hole()); }, ErrorPlace::of_file("孔.xls")},
      {"a pattern file's line of too few items", [] { PatternLibrary().add_text("# 花纹\n砂岩\t1\t1\n", "花纹.txt"); },
       ErrorPlace::of_file("花纹.txt", 2)},
      {"a pattern file's width", [] { PatternLibrary().add_text("砂岩\t0\t1\t0,0-1,1\n", "花纹.txt"); },
       ErrorPlace::of_file("花纹.txt", 1, 2)},
      {"an exchange file's line", [] { read_exchange("回次点.wat", "WMAP9022\r\n1,2\r\n", Layout::Point); },
       ErrorPlace::of_file("回次点.wat", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.fail();
      // Reached only when the case threw nothing. The failure is not fatal, so the cases after it
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      SCOPED_TRACE(e.what());
      const ErrorPlace& p = e.place();
      // Members a case leaves at their default are compared too: an error expected for a file
      // alone fails here if its place also names a sheet or field.
      EXPECT_EQ(p.field, c.place.field);
      EXPECT_EQ(p.file, c.place.file);
      EXPECT_EQ(p.sheet, c.place.sheet);
      EXPECT_EQ(p.row, c.place.row);
      EXPECT_EQ(p.column, c.place.column);
    }
  }
}

}  // namespace
}  // namespace zelmar
