#ifndef _WIN32

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "core/platform/code_page.h"

namespace zelmar::platform {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  /// Converts `in` into `out` up to the first sequence it cannot convert; returns how many bytes
  /// of `in` it took.
  std::size_t convert(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buf[256];
    while (left > 0) {
      char* dst = buf;
      std::size_t room = sizeof buf;
      const std::size_t rc = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, static_cast<std::size_t>(dst - buf));
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    return in.size() - left;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::size_t encode_gbk(std::string_view utf8, std::string& out) {
  thread_local Iconv cv("GBK", "UTF-8");
  return cv.convert(utf8, out);
}

bool decode_gbk(std::string_view gbk, std::string& out) {
  thread_local Iconv cv("UTF-8", "GBK");
  return cv.convert(gbk, out) == gbk.size();
}

}  // namespace zelmar::platform

#endif
