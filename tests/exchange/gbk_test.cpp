#include <gtest/gtest.h>

#include <string>

#include "core/base/gbk.h"
#include "core/base/utf8.h"

namespace zelmar {
namespace {

// One table for every build: glibc's GBK on Linux and code page 936 on Windows must give the
// same bytes and refuse the same characters.
TEST(Gbk, EncodingIsTheSameOnEverySystem) {
  // A broken sequence costs one '?' and leaves the ASCII after it alone: E5 before "ab" gives
  // "?ab". Some literals are split because a hex escape would take a following letter such as 'b'
  // as one more digit.
  const struct {
    const char* name;
    std::string utf8;
    std::string gbk;  // what is written, with '?' for what cannot be
  } cases[] = {
      {"ASCII", "H16,a 0.5", "H16,a 0.5"},
      {"hanzi", "粉质黏土", "\xB7\xDB\xD6\xCA\xF0\xA4\xCD\xC1"},
      {"full-width punctuation", "（砂）：、", "\xA3\xA8\xC9\xB0\xA3\xA9\xA3\xBA\xA1\xA2"},
      {"middle dot and dash", "\xC2\xB7\xE2\x80\x94", "\xA1\xA4\xA1\xAA"},
      {"euro sign, one byte in both", "\xE2\x82\xAC", "\x80"},
      {"degree and per mille", "°‰", "\xA1\xE3\xA1\xEB"},
      {"Greek and Cyrillic", "αЖ", "\xA6\xC1\xA7\xA8"},
      {"emoji", "x\xF0\x9F\x98\x80y", "x?y"},
      {"a hanzi beyond GBK", "\xF0\xA0\x80\x80", "?"},
      {"first private-use character", "a\xEE\x80\x80" "b", "a?b"},
      {"last private-use character", "\xEF\xA3\xBF", "?"},
      {"private use between hanzi", "岩\xEE\x80\x85石", "\xD1\xD2?\xCA\xAF"},
      {"after the private-use area", "\xEF\xA4\x80", "?"},  // U+F900, a compatibility ideograph
      {"a byte that is no UTF-8", "a\xFFz", "a?z"},
      {"a stray continuation byte", "\x80" "a", "?a"},
      {"an overlong slash", "\xC0\xAF", "?"},
      {"a surrogate", "\xED\xA0\x80", "?"},
      {"a hanzi cut short at the end", "a\xE5\xB2", "a?"},
      {"a lead byte before ASCII", "\xE5" "ab", "?ab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_to_gbk(c.utf8), c.gbk) << c.name;
    // No input of the table holds a '?' of its own, and '?' is no GBK trail byte, so finding one
    // means that a character was replaced.
    EXPECT_EQ(gbk_can_hold(c.utf8), c.gbk.find('?') == std::string::npos) << c.name;
  }
}

// The one decoder of UTF-8: a character at a time, or nothing for bytes that are no UTF-8, which
// the text's widths count as one U+FFFD a byte.
TEST(Utf8, ReadsEachCharacterAndNoBytesThatAreNoUtf8) {
  const struct {
    const char* name;
    std::string bytes;
    char32_t code;       // of the first character; 0 with a length of 0: no UTF-8
    std::size_t length;
  } cases[] = {
      {"ASCII", "a", U'a', 1},
      {"two bytes", "\xC2\xB7", 0xB7, 2},
      {"a hanzi", "岩", U'岩', 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"the last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"beyond the last code point", "\xF4\x90\x80\x80", 0, 0},
      {"a lead byte no character starts with", "\xF5\x80\x80\x80", 0, 0},
      {"an overlong slash", "\xC0\xAF", 0, 0},
      {"an overlong three bytes", "\xE0\x80\xAF", 0, 0},
      {"a surrogate", "\xED\xA0\x80", 0, 0},
      {"a stray continuation byte", "\x80" "a", 0, 0},
      {"a hanzi cut short", "\xE5\xB2", 0, 0},
      {"a hanzi cut by ASCII", "\xE5" "ab", 0, 0},
  };
  for (const auto& c : cases) {
    const Utf8Char read = utf8_char_at(c.bytes, 0);
    EXPECT_EQ(read.length, c.length) << c.name;
    if (c.length) EXPECT_EQ(read.code, c.code) << c.name;
    EXPECT_EQ(is_utf8(c.bytes), c.length == c.bytes.size()) << c.name;
    std::size_t i = 0;
    EXPECT_EQ(next_code_point(c.bytes, i), c.length ? c.code : U'\uFFFD') << c.name;
    EXPECT_EQ(i, c.length ? c.length : 1u) << c.name;
  }
}

TEST(Gbk, DecodingIsTheSameOnEverySystem) {
  // The user-defined areas are refused here just as private-use characters are when encoding, so
  // neither direction lets them through.
  const struct {
    const char* name;
    std::string gbk;
    bool valid;
    std::string utf8;
  } cases[] = {
      {"ASCII", "abc", true, "abc"},
      {"hanzi", "\xD1\xD2\xCA\xAF", true, "岩石"},
      {"euro sign", "\x80", true, "\xE2\x82\xAC"},
      {"middle dot", "\xA1\xA4", true, "\xC2\xB7"},
      {"a lead byte without its trail", "\xD1", false, ""},
      {"a trail byte out of range", "\xD1\x20", false, ""},
      {"0xFF", "\xFF", false, ""},
      {"user-defined area AAA1", "\xAA\xA1", false, ""},
      {"user-defined area F8A1", "\xF8\xA1", false, ""},
      {"user-defined area A140", "\xA1\x40", false, ""},
  };
  for (const auto& c : cases) {
    std::string utf8;
    EXPECT_EQ(gbk_to_utf8(c.gbk, utf8), c.valid) << c.name;
    // For refused input only the return value counts; the test sets no rule for what utf8 holds
    // then.
    if (c.valid) {
      EXPECT_EQ(utf8, c.utf8) << c.name;
    }
  }
}

}  // namespace
}  // namespace zelmar
