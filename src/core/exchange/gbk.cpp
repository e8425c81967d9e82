#include "core/exchange/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace zelmar {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  /// Converts `in`; on an unconvertible or invalid sequence calls `bad` with the rest of the
  /// input and the output so far, which skips what it takes and returns false to give up.
  template <typename OnBad>
  bool convert(std::string_view in, std::string& out, OnBad bad) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buf[256];
    while (left > 0) {
      char* dst = buf;
      std::size_t room = sizeof buf;
      const std::size_t rc = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, static_cast<std::size_t>(dst - buf));
      if (rc == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        if (!bad(src, left, out)) return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string utf8_to_gbk(std::string_view utf8) {
  std::string out;
  append_gbk(out, utf8);
  return out;
}

void append_gbk(std::string& out, std::string_view utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out += utf8;  // ASCII is the same in GBK
    return;
  }
  thread_local Iconv cv("GBK", "UTF-8");
  cv.convert(utf8, out, [](char*& src, std::size_t& left, std::string& o) {
    std::size_t skip = std::min(left, utf8_length(static_cast<unsigned char>(*src)));
    // a truncated or broken sequence: skip only its first byte
    for (std::size_t k = 1; k < skip; ++k)
      if ((static_cast<unsigned char>(src[k]) & 0xC0) != 0x80) skip = 1;
    src += skip;
    left -= skip;
    o.push_back('?');
    return true;
  });
}

bool gbk_can_hold(std::string_view utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
  thread_local Iconv cv("GBK", "UTF-8");
  std::string out;
  return cv.convert(utf8, out, [](char*&, std::size_t&, std::string&) { return false; });
}

bool has_control_characters(std::string_view utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool gbk_to_utf8(std::string_view gbk, std::string& utf8) {
  thread_local Iconv cv("UTF-8", "GBK");
  utf8.clear();
  return cv.convert(gbk, utf8, [](char*&, std::size_t&, std::string&) { return false; });
}

}  // namespace zelmar
