#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/error.h"
#include "core/workbook/date_text.h"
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
  // FreeXL gives a date's text, not as its format shows it; and it knows only the built-in date
  // formats of an English Excel, so the date of a Chinese one is the serial to it
  // FreeXL's texts end at their first NUL; ours hold all the record gives
  if (ours.kind() == CellValue::Kind::Text && peer.kind() == ours.kind() && ours.as_text().find('\0') != std::string_view::npos)
    return ours.as_text().substr(0, ours.as_text().find('\0')) == peer.as_text();
  if (ours.kind() == CellValue::Kind::Date && peer.kind() == CellValue::Kind::Number)
    return date_text(peer.as_number(), false, DateStyle::Date) == ours.as_text();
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
    ASSERT_EQ(ours.hole_sheet() != nullptr, peer.hole_sheet() != nullptr);
    for (int s = ours.hole_sheet() ? 0 : 1; s <= peer.sheet_count(); ++s) {  // 0: the hole sheet
      const Sheet& mine = s == 0 ? *ours.hole_sheet() : ours.sheet(s);
      const Sheet& theirs = s == 0 ? *peer.hole_sheet() : peer.sheet(s);
      EXPECT_EQ(mine.name(), theirs.name());
      for (const Sheet::Entry& e : theirs.entries()) {
        const CellValue want = theirs.value_of(e);
        const CellValue got = mine.cell(static_cast<int>(e.row), e.column);
        EXPECT_TRUE(same_cell(got, want)) << mine.name() << " " << column_letter(e.column) << e.row << ": ours "
                                          << got.shown() << ", FreeXL " << want.shown();
        ++compared;
      }
    }
    EXPECT_GT(compared, 0u);
  }
}

}  // namespace
}  // namespace zelmar
