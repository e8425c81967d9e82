#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zelmar {

/// Why an .xls file cannot be read, in Chinese; read_xls puts the workbook's name before it.
class XlsFailure : public std::runtime_error {
 public:
  explicit XlsFailure(std::string_view reason) : std::runtime_error(std::string(reason)) {}
};

/// How a damaged file is damaged, in the words its user reads.
enum class Damage {
  PastEnd,       // a sector, chain, record or size points past the end of the file or stream
  Loop,          // a chain comes back to itself
  Inconsistent,  // two parts of the file disagree
  Cut,           // a part ends before what it holds
  Invalid,       // a part holds what no writer puts there
};

/// The reason for a damaged file: the kind of damage in plain words, then the technical
/// detail: "文件不完整或已损坏（内部结构指向文件末尾之外）；详情：短扇区分配表的扇区链超出文件末尾".
inline std::string damaged_reason(Damage damage, std::string_view detail) {
  constexpr std::string_view kWords[] = {"内部结构指向文件末尾之外", "内部结构首尾相接成环", "内部结构前后矛盾",
                                         "内容在中途断开", "内容有无法识别的部分"};
  return "文件不完整或已损坏（" + std::string(kWords[static_cast<int>(damage)]) + "）；详情：" + std::string(detail);
}

[[noreturn]] inline void throw_damaged(Damage damage, std::string_view detail) {
  throw XlsFailure(damaged_reason(damage, detail));
}

}  // namespace zelmar
