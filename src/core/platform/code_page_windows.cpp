#ifdef _WIN32

#define NOMINMAX
#include <windows.h>

#include <climits>

#include "core/platform/code_page.h"

namespace zelmar::platform {
namespace {

constexpr UINT kGbk = 936;

std::wstring wide_of(std::string_view text, UINT code_page, DWORD flags) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int n = ::MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  if (n > 0) ::MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

/// The GBK bytes of UTF-16 code units; false when one of them has no GBK code (best-fit
/// replacements, which code page 936 would otherwise make, count as none).
bool gbk_of(const wchar_t* wide, int length, std::string& out) {
  BOOL used_default = FALSE;
  const int n = ::WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, &used_default);
  if (n <= 0 || used_default) return false;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(n));
  ::WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide, length, out.data() + at, n, nullptr, &used_default);
  return !used_default;
}

std::size_t utf8_length_of(wchar_t unit) {
  if (unit < 0x80) return 1;
  if (unit < 0x800) return 2;
  if (unit >= 0xD800 && unit <= 0xDBFF) return 4;  // a high surrogate: with its low one, 4 bytes
  return 3;
}

}  // namespace

std::size_t encode_gbk(std::string_view utf8, std::string& out) {
  const std::wstring wide = wide_of(utf8, CP_UTF8, 0);
  const std::size_t start = out.size();
  if (gbk_of(wide.data(), static_cast<int>(wide.size()), out)) return utf8.size();
  // Some character has no code: find it by converting one character at a time.
  out.resize(start);
  std::size_t taken = 0;
  for (std::size_t i = 0; i < wide.size();) {
    const std::size_t units = (wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size()) ? 2 : 1;
    if (!gbk_of(wide.data() + i, static_cast<int>(units), out)) break;
    taken += utf8_length_of(wide[i]);
    i += units;
  }
  return taken;
}

bool decode_gbk(std::string_view gbk, std::string& out) {
  if (gbk.empty()) return true;
  const std::wstring wide = wide_of(gbk, kGbk, MB_ERR_INVALID_CHARS);
  if (wide.empty()) return false;
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return false;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(n));
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data() + at, n, nullptr, nullptr);
  return true;
}

}  // namespace zelmar::platform

#endif
