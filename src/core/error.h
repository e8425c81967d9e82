#pragma once

#include <stdexcept>
#include <string>

namespace zelmar {

/// The one error type of the core. Its message is the complete Chinese sentence shown to the
/// user: it names the file, sheet, row, column or field that is wrong.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zelmar
