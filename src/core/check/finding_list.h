#pragma once

#include <string>
#include <vector>

#include "core/check/finding.h"

namespace zelmar {
class Workbook;
}

namespace zelmar::check {

/// Where the checks put what they find: each finding takes the cell's content from the workbook.
class FindingList {
 public:
  FindingList(const Workbook& workbook, std::vector<Finding>& out) : workbook_(workbook), out_(out) {}
  void error(int sheet, int row, int column, std::string message);
  void warning(int sheet, int row, int column, std::string message);
  /// The workbook checked, for messages that name another row (row_named, row_place).
  const Workbook& workbook() const { return workbook_; }

 private:
  void add(Severity severity, int sheet, int row, int column, std::string message);
  const Workbook& workbook_;
  std::vector<Finding>& out_;
};

}  // namespace zelmar::check
