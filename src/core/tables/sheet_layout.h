#pragma once

#include <span>
#include <string>

namespace zelmar {

class ExchangeWriter;

/// One rule of a table below the chart, from (x1, y_E - below1) to (x2, y_E - below2), where
/// y_E = -5 x final hole depth; its length is the constant of its row.
struct SheetRule {
  int record;
  double x1;
  double below1;
  double x2;
  double below2;
  int length;
};

/// How a table writes the x of its rules.
enum class RuleX { Integer, Double };

/// Writes the rules in order with pen width 0.1, each y a double, each length an integer.
void write_sheet_rules(ExchangeWriter& writer, std::span<const SheetRule> rules, double y_e, RuleX x_kind);

/// y_E of a table: -5 x the final hole depth typed into its dialog, which must read as a number.
double sheet_bottom(const std::string& depth);

}  // namespace zelmar
