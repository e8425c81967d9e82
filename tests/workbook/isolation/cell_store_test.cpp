#include <gtest/gtest.h>

#include <cstring>

#include "core/base/error.h"
#include "core/workbook/isolation/cell_store.h"
#include "support/workbook_draft.h"
#include "workbook/isolation/same_workbook.h"

namespace zelmar {
namespace {

using testing::WorkbookDraft;

Workbook every_kind() {
  WorkbookDraft draft("工作簿", 3);
  draft.set(1, 1, 2, CellValue::text("孔深"));
  draft.set(1, 2, 2, CellValue::number(-1.4000000000000001));
  draft.set(1, 2, 16384, CellValue::text(""));
  draft.set(2, 3, 1, CellValue::date("2024-05-06"));
  draft.set(2, 3, 4, CellValue::boolean(true));
  draft.set(2, 3, 5, CellValue::boolean(false));
  draft.set(2, 1048576, 3, CellValue::error("#DIV/0!"));
  draft.set(3, 7, 7, CellValue::no_result());
  return draft.build();
}

TEST(CellStore, GivesBackEveryKindOfCellAtTheEdgesOfASheet) {
  const Workbook original = every_kind();
  const Workbook back = decode_cell_store(encode_cell_store(original), "别名");
  EXPECT_EQ(back.name(), "别名");
  testing::expect_same_workbook(original, back);
}

TEST(CellStore, GivesBackTheHoleSheetWithoutNumberingIt) {
  std::vector<Sheet> sheets;
  SheetBuilder runs("回次"), hole{std::string(kHoleSheetName)};
  runs.add(2, 2, CellValue::number(2.5));
  hole.add(1, 1, CellValue::text("终孔孔深"));
  hole.add(1, 2, CellValue::number(352.6));
  sheets.push_back(std::move(hole).finish());  // before the runs, as a user may keep it
  sheets.push_back(std::move(runs).finish());
  const Workbook back = decode_cell_store(encode_cell_store(Workbook("w", std::move(sheets))), "w");
  ASSERT_EQ(back.sheet_count(), 1);
  EXPECT_EQ(back.cell(1, 2, 2), CellValue::number(2.5));
  ASSERT_NE(back.hole_sheet(), nullptr);
  EXPECT_EQ(back.cell(kHoleSheet, 1, 2), CellValue::number(352.6));
}

// The store says which sheet is the hole sheet: a second sheet of its name stays the numbered
// sheet it was, and a store decoded and encoded again is the same bytes.
TEST(CellStore, ASecondSheetOfTheHoleSheetsNameStaysNumbered) {
  std::vector<Sheet> sheets;
  SheetBuilder hole{std::string(kHoleSheetName)}, again{std::string(kHoleSheetName)};
  hole.add(1, 2, CellValue::number(352.6));
  again.add(2, 2, CellValue::number(2.5));
  sheets.push_back(std::move(hole).finish());
  sheets.push_back(std::move(again).finish());
  const std::string once = encode_cell_store(Workbook("w", std::move(sheets)));
  const Workbook back = decode_cell_store(once, "w");
  ASSERT_EQ(back.sheet_count(), 1);
  EXPECT_EQ(back.cell(1, 2, 2), CellValue::number(2.5));
  EXPECT_EQ(back.cell(kHoleSheet, 1, 2), CellValue::number(352.6));
  EXPECT_EQ(encode_cell_store(back), once);
}

TEST(CellStore, GivesBackAWorkbookWithoutSheets) {
  EXPECT_EQ(decode_cell_store(encode_cell_store(Workbook("w", {})), "w").sheet_count(), 0);
}

TEST(CellStore, AFailureIsTheReadersOwnError) {
  try {
    decode_cell_store(encode_cell_store_failure("无法打开钻孔工作簿 a.xls：工作簿有密码保护"), "a.xls");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无法打开钻孔工作簿 a.xls：工作簿有密码保护");
  }
}

TEST(CellStore, EveryCutIsMalformed) {
  const std::string whole = encode_cell_store(every_kind());
  for (std::size_t n = 0; n < whole.size(); ++n)
    EXPECT_THROW(decode_cell_store(std::string_view(whole).substr(0, n), "w"), MalformedCellStore) << n;
  const std::string failure = encode_cell_store_failure("消息");
  for (std::size_t n = 0; n < failure.size(); ++n)
    EXPECT_THROW(decode_cell_store(std::string_view(failure).substr(0, n), "w"), MalformedCellStore) << n;
}

template <class T>
std::string with(std::string bytes, std::size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
  return bytes;
}

TEST(CellStore, RefusesWhatNoReaderSends) {
  // one sheet "Sheet1": its cell count at 16, its name length at 20, its text bytes at 24, its
  // cells at 32, then its name, its texts and the padding
  WorkbookDraft two("w", 1);
  two.set(1, 2, 2, CellValue::number(1));
  two.set(1, 2, 3, CellValue::boolean(true));
  const std::string pair = encode_cell_store(two.build());
  const std::size_t first = 32, second = first + 16, padding = second + 16 + 6;
  ASSERT_EQ(decode_cell_store(pair, "w").sheet(1).cell_count(), 2u);
  WorkbookDraft one("w", 1);
  one.set(1, 2, 2, CellValue::text("ab"));
  const std::string text = encode_cell_store(one.build());
  const std::size_t text_value = 32 + 8;
  ASSERT_EQ(decode_cell_store(text, "w").cell(1, 2, 2), CellValue::text("ab"));
  WorkbookDraft none("w", 1);
  none.set(1, 2, 2, CellValue::no_result());
  const std::string no_result = encode_cell_store(none.build());

  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another magic", with(pair, 0, 'Y')},
      {"another version", with<std::uint16_t>(pair, 4, 1)},
      {"an unknown status", with<std::uint8_t>(pair, 6, 7)},
      {"a head byte that is not 0", with<std::uint8_t>(pair, 7, 1)},
      {"four billion sheets", with<std::uint32_t>(pair, 8, 0xFFFFFFFF)},
      {"a hole-sheet word of 2", with<std::uint32_t>(pair, 12, 2)},
      {"a hole sheet in a store without sheets", with<std::uint32_t>(encode_cell_store(Workbook("w", {})), 12, 1)},
      {"a name longer than the store", with<std::uint32_t>(pair, 20, 0x7FFFFFFF)},
      {"four billion cells", with<std::uint32_t>(pair, 16, 0xFFFFFFFF)},
      {"more texts than bytes", with<std::uint64_t>(pair, 24, ~0ull)},
      {"row 0", with<std::uint32_t>(pair, first, 0)},
      {"a row past the last", with<std::uint32_t>(pair, first, 1048577)},
      {"column 0", with<std::uint16_t>(pair, first + 4, 0)},
      {"a column past the last", with<std::uint16_t>(pair, first + 4, 16385)},
      {"a cell given twice", with<std::uint16_t>(pair, second + 4, 2)},
      {"cells out of order", with<std::uint16_t>(pair, second + 4, 1)},
      {"an empty cell", with<std::uint8_t>(pair, first + 6, 0)},
      {"an unknown kind", with<std::uint8_t>(pair, first + 6, 99)},
      {"a filler byte that is not 0", with<std::uint8_t>(pair, first + 7, 1)},
      {"a boolean of 2", with<std::uint64_t>(pair, second + 8, 2)},
      {"a text past the texts", with<std::uint32_t>(text, text_value + 4, 3)},
      {"a text starting past the texts", with<std::uint32_t>(text, text_value, 1)},
      {"a value for a formula without one", with<std::uint64_t>(no_result, 32 + 8, 1)},
      {"padding that is not 0", with<std::uint8_t>(pair, padding + 1, 1)},
      {"bytes after the end", pair + "x"},
      {"bytes after a failure", encode_cell_store_failure("m") + "x"},
  };
  for (const Case& c : cases) EXPECT_THROW(decode_cell_store(c.bytes, "w"), MalformedCellStore) << c.what;
}

}  // namespace
}  // namespace zelmar
