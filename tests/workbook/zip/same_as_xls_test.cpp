#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/base/error.h"
#include "core/workbook/read_workbook.h"
#include "core/workbook/workbook.h"
#include "support/memory_folder.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

/// What the workbook commands give for a workbook: their files, or the failure's message
/// with the workbook's path put as "WORKBOOK".
struct Outcome {
  std::map<std::string, std::string> files;
  std::string error;
  bool operator==(const Outcome&) const = default;
};

Outcome run_workbook_commands(const std::string& path) {
  std::vector<const Command*> list;
  for (const Command& c : commands())
    if (c.needs & kNeedsWorkbook) list.push_back(&c);
  CommandInputs inputs;
  inputs.workbook_path = path;
  inputs.marker = testing::data("no-such-marker.bz");
  testing::MemoryFolder folder;
  Outcome out;
  try {
    run_commands(list, inputs, folder);
  } catch (const Error& e) {
    out.error = e.what();
    for (auto at = out.error.find(path); at != std::string::npos; at = out.error.find(path))
      out.error.replace(at, path.size(), "WORKBOOK");
  }
  out.files = folder.files;
  return out;
}

/// Numbers may differ in their last bit: one writer keeps 16 digits, .xls keeps the double.
::testing::AssertionResult same_cells(const Workbook& actual, const Workbook& expected) {
  if (actual.sheet_count() != expected.sheet_count())
    return ::testing::AssertionFailure() << actual.sheet_count() << " sheets, expected " << expected.sheet_count();
  for (int s = 1; s <= expected.sheet_count(); ++s) {
    const Sheet& a = actual.sheet(s);
    const Sheet& e = expected.sheet(s);
    if (a.name() != e.name()) return ::testing::AssertionFailure() << "sheet " << s << " is named " << a.name();
    if (a.cell_count() != e.cell_count())
      return ::testing::AssertionFailure() << "sheet " << s << ": " << a.cell_count() << " cells, expected "
                                           << e.cell_count();
    for (std::size_t i = 0; i < e.cell_count(); ++i) {
      const auto& ea = a.entries()[i];
      const auto& ee = e.entries()[i];
      const CellValue va = a.value_of(ea), ve = e.value_of(ee);
      const bool close = va.kind() == ve.kind() && va.kind() == CellValue::Kind::Number &&
                         std::abs(va.as_number() - ve.as_number()) <= 1e-13 * std::abs(ve.as_number());
      if (ea.row != ee.row || ea.column != ee.column || !(va == ve || close))
        return ::testing::AssertionFailure() << "sheet " << s << ", cell " << i << ": row " << ea.row << " column "
                                             << ea.column << " holds " << va.shown() << ", expected row " << ee.row
                                             << " column " << ee.column << " " << ve.shown();
    }
  }
  return ::testing::AssertionSuccess();
}

struct Case {
  const char* workbook;
  const char* writer;  // the file's ending: ".xlsx", ".openpyxl.xlsx", …
};

void PrintTo(const Case& h, std::ostream* os) { *os << h.workbook << h.writer; }

std::vector<Case> every_workbook_and_writer() {
  std::vector<Case> cases;
  for (const char* w : {"sample-hole", "edge-cells", "header-only", "bad-depth", "two-sheets", "full-hole"})
    for (const char* f : {".xlsx", ".openpyxl.xlsx", ".inline.xlsx", ".ods"}) cases.push_back({w, f});
  return cases;
}

class SameAsXls : public ::testing::TestWithParam<Case> {
 protected:
  std::string xls = testing::data(std::string(GetParam().workbook) + ".xls");
  std::string other = testing::data(std::string(GetParam().workbook) + GetParam().writer);
};

TEST_P(SameAsXls, GivesTheSameExchangeFilesOrTheSameFailure) {
  const Outcome expected = run_workbook_commands(xls);
  ASSERT_TRUE(!expected.files.empty() || !expected.error.empty());
  const Outcome actual = run_workbook_commands(other);
  EXPECT_EQ(actual.error, expected.error);
  ASSERT_EQ(actual.files.size(), expected.files.size());
  for (const auto& [name, bytes] : expected.files) EXPECT_TRUE(actual.files.at(name) == bytes) << name;
}

TEST_P(SameAsXls, ReadsTheSameCellsSheetBySheet) {
  EXPECT_TRUE(same_cells(read_workbook(other), read_workbook(xls)));
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, SameAsXls, ::testing::ValuesIn(every_workbook_and_writer()),
                         [](const auto& info) {
                           std::string name = std::string(info.param.workbook) + info.param.writer;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(Formulas, CachedResultsReadAlikeFromXlsxAndOds) {
  const Workbook xlsx = read_workbook(testing::data("formulas.xlsx"));
  const Workbook ods = read_workbook(testing::data("formulas.ods"));
  EXPECT_TRUE(same_cells(ods, xlsx));
  EXPECT_EQ(xlsx.cell(2, 3, 1), CellValue::text("J3"));  // a text built by a formula
  EXPECT_EQ(xlsx.cell(2, 3, 3), CellValue::number(26));  // a formula's number
}

TEST(Formulas, FormulasSavedWithoutResultsReadAsMissingResults) {
  const Workbook nocache = read_workbook(testing::data("formulas.nocache.xlsx"));
  const Workbook cached = read_workbook(testing::data("formulas.xlsx"));
  ASSERT_EQ(nocache.sheet_count(), 3);
  int missing = 0;
  for (int s = 1; s <= 3; ++s)
    for (const auto& e : cached.sheet(s).entries()) {
      const CellValue v = nocache.cell(s, static_cast<int>(e.row), e.column);
      if (v.kind() == CellValue::Kind::NoResult) ++missing;
      else EXPECT_EQ(v.kind(), cached.sheet(s).value_of(e).kind()) << s << " " << e.row << " " << e.column;
    }
  EXPECT_GT(missing, 100);
  EXPECT_EQ(nocache.cell(2, 2, 3).kind(), CellValue::Kind::NoResult);  // C2 = B2
  EXPECT_EQ(nocache.cell(2, 3, 1).kind(), CellValue::Kind::NoResult);  // A3 = "J"&"3"
}

}  // namespace
}  // namespace zelmar
