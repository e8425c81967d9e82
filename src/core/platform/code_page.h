#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmar::platform {

/// Appends the GBK (code page 936) bytes of `utf8`, which is valid UTF-8, to `out`. Returns how
/// many bytes of `utf8` it converted: all of them, or those before the first character that has
/// no GBK code.
std::size_t encode_gbk(std::string_view utf8, std::string& out);

/// Appends the UTF-8 of the GBK bytes `gbk` to `out`; false when they are no GBK.
bool decode_gbk(std::string_view gbk, std::string& out);

}  // namespace zelmar::platform
