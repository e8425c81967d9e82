#include <gtest/gtest.h>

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
  };
  for (const auto& c : cases) EXPECT_EQ(date_style(c.id, c.code), c.style) << c.id << " " << c.code;
}

}  // namespace
}  // namespace zelmar
