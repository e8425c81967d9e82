#pragma once

#include <span>
#include <string>

#include "core/chart/depth_scale.h"
#include "core/exchange/exchange_files.h"

namespace zelmar {

class OutputBatch;

/// The text of a record: cell TextN of the dialog (n from 1), or a fixed string.
class CellOrText {
 public:
  constexpr CellOrText(int cell) : cell_(cell) {}
  constexpr CellOrText(const char* text) : text_(text) {}
  std::string of(std::span<const std::string> cells) const {
    return cell_ > 0 ? cells[static_cast<std::size_t>(cell_ - 1)] : std::string(text_);
  }

 private:
  int cell_ = 0;
  const char* text_ = "";
};

/// One text of a table below the chart at (x, y_E - below), where y_E is the final hole depth
/// at the depth scale.
/// Kind 0 and values 9 to 16 of the standard text style.
struct BlockText {
  int record;
  CellOrText text;
  double x;
  double below;
  int ordinal;
  double height;
  double width;
  double spacing;
};

/// One rule of a table below the chart, from (x1, y_E - below1) to (x2, y_E - below2); its
/// length is the constant of its row.
struct BlockRule {
  int record;
  double x1;
  double below1;
  double x2;
  double below2;
  int length;
};

/// A table below the chart: its point file with its texts, its line file with its rules, and
/// whether the rules' x are written as integers or doubles.
struct BlockLayout {
  const ExchangeFile& points;
  std::span<const BlockText> texts;
  const ExchangeFile& lines;
  std::span<const BlockRule> rules;
  bool integer_x;
};

/// Reads the final hole depth (a depth that is no number throws Error before anything is
/// added), then writes the table's point file and its line file. Rules have pen width 0.1, every
/// x and y of a text and every y of a rule is a double.
void write_block(const BlockLayout& table, std::span<const std::string> cells, const std::string& depth,
                 const DepthScale& scale, OutputBatch& batch);

}  // namespace zelmar
