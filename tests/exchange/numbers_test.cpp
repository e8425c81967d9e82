/*
 * Tables of inputs and exact results for the functions that write numbers as text, round them and
 * read them back. Writing is checked at fifteen and at seven significant digits, at a fixed number
 * of decimals and in a form for messages; reading is checked for what it refuses as much as for
 * what it accepts. The tests share no state, and each table is walked by one loop that prints the
 * input or the expected text of a row that fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

#include "core/base/error.h"
#include "core/base/numbers.h"

namespace zelmar {
namespace {

struct DoubleCase {
  double value;
  const char* written;
};

TEST(FormatDouble, FifteenSignificantDigitsPlainDecimal) {
  // Digits past the fifteenth are rounded off and the places filled with zeros: 123456789012345678
  // becomes 123456789012346 and then 000. A carry may lengthen the number, as 999999999999999.9
  // gives 1000000000000000.
  const DoubleCase cases[] = {
      {-5 * 0.28, "-1.4"},  // -1.4000000000000001
      {-617.28, "-617.28"},
      {540.0, "540"},
      {-2500.0, "-2500"},
      {-5 * 12.3456789, "-61.7283945"},
      {0.1, "0.1"},
      {0.2, "0.2"},
      {0.5, "0.5"},
      {0.1 + 0.2, "0.3"},
      {-0.0, "0"},
      {0.0, "0"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e-7, "0.0000001"},
      {1e20, "100000000000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {999999999999999.9, "1000000000000000"},
      {-62.5, "-62.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_double(c.value), c.written) << c.value;
  }
  // Written in full this value has some three hundred zeros, so only its start and the lack of an
  // exponent are checked. Its sign stays, unlike that of -0.0.
  const std::string tiny = format_double(-1e-300);
  EXPECT_EQ(tiny.substr(0, 3), "-0.");
  EXPECT_EQ(tiny.find('e'), std::string::npos);
}

TEST(FormatSingle, SevenSignificantDigits) {
  // 1234567.8f has one digit too many and is rounded to 1234568; -61.7283945 keeps -61.72839.
  const struct {
    float value;
    const char* written;
  } cases[] = {
      {static_cast<float>(-5 * 12.3456789), "-61.72839"},
      {0.1f, "0.1"},
      {2540.0f, "2540"},
      {-62.5f, "-62.5"},
      {-0.0f, "0"},
      {1234567.8f, "1234568"},
      {0.2f, "0.2"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_single(c.value), c.written) << c.value;
}

TEST(FormatFixed, RoundsTheDecimalFormHalfAwayFromZero) {
  // 2.675 is stored as a double slightly below 2.675, so rounding the binary value would give
  // 2.67. The expected 2.68 needs the decimal form first, then the half rounded away from zero. A
  // result of zero loses its sign: -0.001 gives 0.00.
  const struct {
    double value;
    int decimals;
    const char* written;
  } cases[] = {
      {12.346, 2, "12.35"},  {2, 2, "2.00"},       {99.995, 2, "100.00"}, {2.675, 2, "2.68"},
      {1.005, 2, "1.01"},    {7.6, 0, "8"},         {2.5, 0, "3"},         {-2.5, 0, "-3"},
      {3, 0, "3"},           {0.005, 2, "0.01"},    {0.004, 2, "0.00"},    {-0.001, 2, "0.00"},
      {0, 2, "0.00"},        {12.3456789, 2, "12.35"}, {0.28, 2, "0.28"},  {9.995, 2, "10.00"},
      {1e-20, 2, "0.00"},    {91.3, 2, "91.30"},    {-12.345, 2, "-12.35"}, {0.4, 0, "0"},
      {999.5, 0, "1000"},    {88.888, 2, "88.89"},  {100, 2, "100.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_fixed(c.value, c.decimals), c.written) << c.value;
}

// A coordinate computed in steps is written as the figure it stands for, and never as -0.
TEST(ToTenthMicron, RoundsToFourDecimalsAndNeverGivesMinusZero) {
  const std::pair<double, double> cases[] = {
      {112.80000000000001, 112.8}, {0.1 + 0.2, 0.3}, {1.23456, 1.2346}, {-1.23454, -1.2345}, {-0.00004, 0}, {0, 0},
  };
  for (const auto& [value, rounded] : cases) {
    EXPECT_EQ(to_tenth_micron(value), rounded) << value;
    // -0.0 compares equal to 0, so the line above would let it pass; only the sign bit tells them
    // apart.
    EXPECT_FALSE(std::signbit(to_tenth_micron(value)) && rounded == 0) << value;
  }
}

TEST(ReadDecimal, AcceptsOnlyPlainDecimalNumbers) {
  // An empty optional means refused. Blanks may surround a number but not split it, and a point
  // needs a digit on one side at least: "12." and ".5" are read, "." is not.
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12", 12},         {"12.", 12},        {"12.5", 12.5},    {".5", 0.5},
      {"1.25e1", 12.5},   {"1.5E-1", 0.15},   {" 12.5 ", 12.5},  {"\t14.75", 14.75},
      {"-3", -3},         {"+3", 3},          {"0", 0},          {"-.5", -0.5},
      {"12,5", {}},       {"12..5m", {}},     {"", {}},          {"   ", {}},
      {".", {}},          {"e5", {}},         {"1e", {}},        {"1e+", {}},
      {"0x10", {}},       {"inf", {}},        {"nan", {}},       {"12 5", {}},
      {"--3", {}},        {"Q4", {}},         {"1.2.3", {}},
      // no number that is not finite: not the words, nor a figure beyond a double
      {"NaN", {}},        {"-inf", {}},       {"Infinity", {}},  {"1e999", {}},
      {"-1e999", {}},     {"1e308", 1e308},
  };
  for (const auto& c : cases) {
    const auto got = read_decimal(c.text);
    // Stops at the first mismatch, so that c.value is known to hold a number when it is
    // dereferenced below.
    ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.value) << '"' << c.text << '"';
    }
  }
}

TEST(FormatShown, AsWrittenUnlessTooLongOrNotFinite) {
  // Fifteen digits are the most shown in full: 999999999999999 stays as it is, while 1e15 turns to
  // exponent form.
  const DoubleCase cases[] = {
      {3712458.2, "3712458.2"},
      {-25000000, "-25000000"},
      {999999999999999, "999999999999999"},
      {1e15, "1e+15"},
      {-5e302, "-5e+302"},
      {std::nan(""), "NaN"},
      {HUGE_VAL, "无穷大"},
      {-HUGE_VAL, "负无穷大"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_shown(c.value), c.written) << c.written;
}

TEST(ReadDepthField, NamesTheFieldAndWhatItHolds) {
  EXPECT_DOUBLE_EQ(read_depth_field("终孔孔深", "123.5"), 123.5);
  // The message quotes the text as given, even when it is empty, and a number too large for a
  // double is reported like any other text that is no number.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"abc", "终孔孔深 \"abc\" 不是数字"},
      {"", "终孔孔深 \"\" 不是数字"},
      {"12,5", "终孔孔深 \"12,5\" 不是数字"},
      {"nan", "终孔孔深 \"nan\" 不是数字"},
      {"1e999", "终孔孔深 \"1e999\" 不是数字"},
  };
  for (const auto& c : cases) {
    try {
      read_depth_field("终孔孔深", c.text);
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace zelmar
