#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/chart/chart_layout.h"
#include "core/exchange/exchange_reader.h"
#include "drawing/chart_box.h"
#include "drawing/text_cells.h"

namespace zelmar {

/// One segment of a line file, in drawing units.
struct ChartSegment {
  double pen;  // pen width in drawing units
  double x1, y1, x2, y2;
  std::uint16_t layer = 0;  // index into ChartScene::layers()
  int line = 0;             // where its record starts in its file, from 1; 0 when not read from one
};

/// The share of a character's em box below the baseline (the ideographic em box of Noto CJK):
/// where every picture of the chart puts the baseline in a character's cell.
inline constexpr double kTextEmDescent = 0.12;

/// One annotation: its text and style, and the box around its character cells.
struct ChartText {
  std::string_view text;  // UTF-8, held by the scene
  double x, y;            // the anchor
  double height, width, spacing;
  ChartBox box;
  float angle = 0;  // degrees, as the record holds it
  std::uint16_t layer = 0;
  bool vertical = false;
  int line = 0;  // its record's line in its file, from 1; 0 when not read from one

  std::vector<CharCell> cells() const { return text_cells(text, x, y, height, width, spacing, vertical); }
};

/// Everything one chart shows: the segments and texts added, in the order added (load_chart
/// adds the current block of every file).
class ChartScene {
 public:
  /// The layer the items added next belong to (the stem of the file they come from); a
  /// scene starts on the layer "0".
  void set_layer(std::string_view name);
  const std::vector<std::string>& layers() const { return layers_; }

  /// `line` is where the record stands in its file, for messages that name it.
  void add(const AnnotationRecord& record, int line = 0);
  void add(const LineRecord& record, int line = 0);

  /// Room for this many more items, so that a scene read from files grows once.
  void reserve(std::size_t segments, std::size_t texts);
  /// How many items there are; truncate(mark) drops every item added after it (a block of a
  /// file that a later block replaces).
  struct Mark {
    std::size_t segments = 0, texts = 0;
  };
  Mark mark() const { return {segments_.size(), texts_.size()}; }
  void truncate(Mark mark);

  const std::vector<ChartSegment>& segments() const { return segments_; }
  const std::vector<ChartText>& texts() const { return texts_; }
  bool empty() const { return segments_.empty() && texts_.empty(); }

  /// The area to draw: around every item and the frame's width (x 0 to 540), with a margin
  /// of kMargin on each side.
  ChartBox extent() const;

  /// The segments and texts that meet `window`, each once. Uses an index of bands of y,
  /// made at the first call after the scene last changed.
  void visible(const ChartBox& window, std::vector<const ChartSegment*>& segments,
               std::vector<const ChartText*>& texts) const;

  static constexpr double kMargin = 10;

 private:
  struct Index {
    double top = 0;
    double band = 1;  // height of a band in drawing units
    std::vector<std::vector<std::uint32_t>> segments, texts;  // by band, from the top
    std::size_t band_of(double y) const;
  };
  const Index& index() const;

  std::vector<ChartSegment> segments_;
  std::vector<ChartText> texts_;
  /// Keeps `text` in the scene's pool of texts.
  std::string_view kept(std::string_view text);

  std::vector<std::unique_ptr<char[]>> pool_;  // blocks of 64 KB, or of one longer text
  char* pool_next_ = nullptr;                  // where the next text goes in the block in use
  std::size_t pool_free_ = 0;                  // and the bytes left there
  std::vector<std::string> layers_{"0"};
  std::uint16_t layer_ = 0;
  ChartBox bounds_{kFrameLeft, 0, kFrameRight, kHeadingTop};
  mutable std::optional<Index> index_;
};

/// The box a segment covers with its pen.
ChartBox segment_box(const ChartSegment& s);

}  // namespace zelmar
