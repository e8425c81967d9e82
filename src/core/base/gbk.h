#pragma once

#include <string>
#include <string_view>

namespace zelmar {

/// UTF-8 to GBK (code page 936). A character GBK cannot hold, or a byte that is no UTF-8,
/// becomes '?'.
std::string utf8_to_gbk(std::string_view utf8);
/// The same, appended to `out`.
void append_gbk(std::string& out, std::string_view utf8);

/// Whether every character of a UTF-8 text has a GBK code (so that nothing becomes '?').
bool gbk_can_hold(std::string_view utf8);

/// Whether a text holds control characters (below U+0020, or DEL), which the writer turns into
/// blanks: inside a quoted text they would break the rows of the file.
bool has_control_characters(std::string_view utf8);

/// GBK to UTF-8; false when the bytes are no GBK.
bool gbk_to_utf8(std::string_view gbk, std::string& utf8);

}  // namespace zelmar
