#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/check/sheet_rows.h"

namespace zelmar {
class Workbook;
}

namespace zelmar::check {

class FindingList;

/// The bottom of the hole as the runs give it: the 至 of the last run.
struct RunEnd {
  int row;
  double depth;
};

/// Runs against each other and against their own footage, core length and recovery.
std::optional<RunEnd> check_runs(const std::vector<SheetRow>& rows, FindingList& findings);
/// Layers against each other, their thickness, core length and recovery, and the runs' end.
void check_layers(const std::vector<SheetRow>& rows, std::optional<RunEnd> end, FindingList& findings);
/// Samples against each other, their length, core length and recovery, and the runs' end.
void check_samples(const std::vector<SheetRow>& rows, std::optional<RunEnd> end, FindingList& findings);

/// An interval's length cell against the length its depths give ("进尺应为 3.37（至 − 自）").
void check_length(FindingList& findings, int sheet, const SheetRow& row, int column, double expected,
                  std::string_view from_what);
/// Core length no longer than the interval, and recovery = core length ÷ length × 100. The
/// length is the length cell, or `computed` when that cell holds no figure.
void check_core(FindingList& findings, int sheet, const SheetRow& row, int length_column,
                std::optional<double> computed, int core_column, int recovery_column);

/// The columns found by their heading: rock names without a pattern, descriptions longer than
/// their layer, grades that are no number and grade columns beyond the fifth. Two columns of one
/// role throw Error.
void check_optional_columns(const Workbook& workbook, const std::filesystem::path& patterns, FindingList& findings);

/// A figure for a message: at most nine decimals, no binary rounding left over (0.3, not
/// 0.30000000000000071).
std::string figure(double value);

}  // namespace zelmar::check
