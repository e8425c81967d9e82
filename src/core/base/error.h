#pragma once

#include <stdexcept>
#include <string>

namespace zelmar {

/// Where an error lies, besides its sentence: a field of the dialogs (the field table's key:
/// "depth", "title", "cell4", "analysis2") or a cell of the workbook (sheet 1 = the first;
/// row and column from 1). Empty parts are unknown.
struct ErrorPlace {
  std::string field;
  std::string file;
  int sheet = 0;
  int row = 0;
  int column = 0;

  static ErrorPlace of_field(std::string key) {
    ErrorPlace p;
    p.field = std::move(key);
    return p;
  }
  /// A file, or a line of it (row) and a value on the line (column).
  static ErrorPlace of_file(std::string file, int row = 0, int column = 0) {
    ErrorPlace p;
    p.file = std::move(file);
    p.row = row;
    p.column = column;
    return p;
  }
  static ErrorPlace of_cell(std::string file, int sheet, int row, int column) {
    ErrorPlace p;
    p.file = std::move(file);
    p.sheet = sheet;
    p.row = row;
    p.column = column;
    return p;
  }
};

/// The one error type of the core. Its message is the complete Chinese sentence shown to the
/// user: it names the file, sheet, row, column or field that is wrong; `place()` says the same
/// for a program (the dialog puts the focus on the field from it).
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, ErrorPlace place = {})
      : std::runtime_error(message), place_(std::move(place)) {}
  const ErrorPlace& place() const { return place_; }

 private:
  ErrorPlace place_;
};

}  // namespace zelmar
