#include <gtest/gtest.h>

#include <filesystem>

#include "core/error.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_readers.h"
#include "support/freexl_peer.h"
#include "support/test_data.h"

namespace zelmar {
namespace {

namespace fs = std::filesystem;

/// Every .xls of the test data but the files made to break readers.
std::vector<fs::path> workbooks() {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(ZELMAR_TEST_DATA)) {
    const std::string folder = e.path().parent_path().filename().string();
    if (e.is_regular_file() && e.path().extension() == ".xls" && folder != "hostile" && folder != "xls-damaged")
      out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// Whether our cell is the one FreeXL gives: the same number, text or date text. FreeXL gives a
/// boolean as the number 0 or 1, which our boolean cell reads as, and an error value as 1.
bool same_cell(const CellValue& ours, const CellValue& peer) {
  if (ours == peer) return true;
  // FreeXL gives a date's text, not as its format shows it
  if (ours.kind() == CellValue::Kind::Date) return peer.kind() == ours.kind() && peer.as_text() == ours.as_text();
  if (peer.kind() != CellValue::Kind::Number) return false;
  if (ours.kind() == CellValue::Kind::Boolean) return ours.as_number() == peer.as_number();
  return ours.kind() == CellValue::Kind::Error && peer.as_number() == 1;
}

TEST(XlsDifferential, EveryCellFreeXlGivesComesOutTheSame) {
  const auto files = workbooks();
  ASSERT_GE(files.size(), 14u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    // FreeXL cannot read a text file, a chart sheet, nor a chart inside a worksheet
    const std::string name = file.filename().string();
    if (name == "not-a-workbook.xls" || name == "chart-sheet.xls" || name == "book-stream.xls" || name == "embedded-chart.xls" ||
        name == "no-worksheets.xls")
      continue;
    const Workbook peer = testing::read_xls_freexl(file, "peer");
    const Workbook ours = read_xls(file, "ours");
    ASSERT_EQ(ours.sheet_count(), peer.sheet_count());
    std::size_t compared = 0;
    for (int s = 1; s <= peer.sheet_count(); ++s) {
      EXPECT_EQ(ours.sheet(s).name(), peer.sheet(s).name());
      for (const Sheet::Entry& e : peer.sheet(s).entries()) {
        const CellValue want = peer.sheet(s).value_of(e);
        const CellValue got = ours.cell(s, static_cast<int>(e.row), e.column);
        EXPECT_TRUE(same_cell(got, want)) << sheet_label(s) << " " << column_letter(e.column) << e.row << ": ours "
                                          << got.shown() << ", FreeXL " << want.shown();
        ++compared;
      }
    }
    EXPECT_GT(compared, 0u);
  }
}

}  // namespace
}  // namespace zelmar
