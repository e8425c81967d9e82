#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zelmar {

/// Why an .xls file cannot be read, in Chinese ("文件已损坏：…"); read_xls puts the
/// workbook's name before it.
class XlsFailure : public std::runtime_error {
 public:
  explicit XlsFailure(std::string_view reason) : std::runtime_error(std::string(reason)) {}
};

}  // namespace zelmar
