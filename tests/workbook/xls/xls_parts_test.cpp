#include <gtest/gtest.h>

#include "core/workbook/cell_value.h"
#include "core/workbook/date_text.h"
#include "core/workbook/xls/biff_records.h"
#include "core/workbook/xls/utf16.h"

namespace zelmar {
namespace {

TEST(Utf16, PairsAndLoneSurrogates) {
  const struct {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"ZK01", "ZK01"},
      {u"é辉钼", "é辉钼"},
      {u"\xD834\xDD1E", "𝄞"},
      {u"a\xD834", "a\xEF\xBF\xBD"},          // a high surrogate at the end
      {u"\xDD1E\xD834", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // the pair the wrong way round
  };
  for (const auto& c : cases) {
    std::string out;
    append_utf8(out, c.in);
    EXPECT_EQ(out, c.out);
  }
}

TEST(RkValue, IntegersDoublesAndHundredths) {
  const struct {
    std::uint32_t rk;
    double value;
  } cases[] = {
      {(7u << 2) | 2, 7},
      {(1234u << 2) | 3, 12.34},
      {0x3FF00000, 1.0},
      {0x3FF00001, 0.01},
      {0xFFFFFFFE, -1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(biff::rk_value(c.rk), c.value) << std::hex << c.rk;
}

// Dates read as FreeXL 1.0.6 gave them, so that the outputs of workbooks read before stay
TEST(DateText, AsTheDatesAlwaysRead) {
  const struct {
    double serial;
    bool date1904;
    DateStyle style;
    const char* text;
  } cases[] = {
      {0, false, DateStyle::Date, "1900-01-01"},
      {1, false, DateStyle::Date, "1900-01-01"},
      {60, false, DateStyle::Date, "1900-02-29"},
      {61, false, DateStyle::Date, "1900-03-01"},
      {40990.75, false, DateStyle::Date, "2012-03-22"},
      {40990.75, false, DateStyle::DateTime, "2012-03-22 18:00:00"},
      {73110, false, DateStyle::Date, "2100-02-29"},  // every fourth year is a leap year
      {-5.25, false, DateStyle::DateTime, "1900-01-01 18:00:00"},
      {0, true, DateStyle::Date, "1904-01-02"},
      {2, true, DateStyle::Date, "1904-01-03"},
      {0.5, false, DateStyle::Time, "12:00:00"},
      {0.9999999, false, DateStyle::Time, "24:00:00"},
      {1e300, false, DateStyle::Date, "1900-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(date_text(c.serial, c.date1904, c.style), c.text) << c.serial;
}

TEST(DateStyle, BuiltInIdsAndTheLettersOfACode) {
  const struct {
    int id;
    const char* code;
    std::optional<DateStyle> style;
  } cases[] = {
      {14, "", DateStyle::Date},
      {20, "", DateStyle::Time},
      {22, "", DateStyle::DateTime},
      {46, "", DateStyle::Time},
      {2, "0.00", std::nullopt},
      {164, "yyyy-mm-dd", DateStyle::Date},
      {164, "m/d", DateStyle::Date},
      {164, "yyyy\"年\"m\"月\"d\"日\" hh:mm", DateStyle::DateTime},
      {164, "[h]:mm:ss", DateStyle::Time},
      {164, "mm:ss", DateStyle::Time},
      {164, "0.00\" m\"", std::nullopt},
      {164, "0.0\" mm/d\"", DateStyle::Date},  // letters count inside quotes too
      {164, "yyyy", std::nullopt},
      {164, "General", std::nullopt},
      // a Chinese Excel's built-in ids, unless the workbook codes them otherwise
      {31, "", DateStyle::Date},
      {57, "", DateStyle::Date},
      {33, "", DateStyle::Time},
      {50, "0.0", std::nullopt},
      {14, "0.0", DateStyle::Date},  // the built-in dates every Excel has stay dates
  };
  for (const auto& c : cases) EXPECT_EQ(date_style(c.id, c.code), c.style) << c.id << " " << c.code;
}

/// The pattern a date format shows: the formats geologists use as they stand, any other as
/// "yyyy年m月d日"; a time or a date and time has none.
TEST(DateFormat, ThePatternOfTheYearMonthAndDay) {
  const struct {
    int id;
    const char* code;
    const char* shown;
  } cases[] = {
      {164, "yyyy\"年\"m\"月\"d\"日\"", "yyyy年m月d日"},
      {164, "yyyy\\-mm\\-dd;@", "yyyy-mm-dd"},
      {164, "[$-804]yyyy/m/d", "yyyy/m/d"},
      {164, "YYYY.M.D", "yyyy.m.d"},
      {164, "m\"月\"d\"日\"", "m月d日"},
      {164, "yy-m-d", "yy-m-d"},
      {164, "d-mmm-yy", "yyyy年m月d日"},              // a month's name
      {164, "yyyy-mm-dd aaaa", "yyyy年m月d日"},       // a weekday
      {164, "[DBNum1]yyyy\"年\"m\"月\"d\"日\"", "yyyy年m月d日"},  // Chinese figures
      {164, "yyyy\"年第\"m\"月\"", "yyyy年m月d日"},  // other words between the parts
      {14, "", "yyyy/m/d"},
      {27, "", "yyyy年m月"},
      {30, "", "m-d-yy"},
      {58, "", "m月d日"},
      {22, "", ""},
      {164, "h:mm", ""},
  };
  for (const auto& c : cases) {
    const auto format = date_format(c.id, c.code);
    ASSERT_TRUE(format) << c.id << " " << c.code;
    EXPECT_EQ(format->shown, c.shown) << c.id << " " << c.code;
  }
  EXPECT_FALSE(date_format(2, "0.00"));
  // the two texts a date cell carries: the date's own and, when it differs, the date as shown
  EXPECT_EQ(date_cell_text(41444, false, *date_format(164, "yyyy-mm-dd")), "2013-06-19");
  EXPECT_EQ(date_cell_text(41444.75, false, *date_format(31, "")), "2013-06-19\x1F" "2013年6月19日");
  EXPECT_EQ(CellValue::date(date_cell_text(41444, false, *date_format(28, ""))).date_as_shown(), "6月19日");
}

}  // namespace
}  // namespace zelmar
