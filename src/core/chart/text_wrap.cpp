#include "core/chart/text_wrap.h"

#include <algorithm>

#include "core/base/utf8.h"
#include "core/chart/text_width.h"
#include "core/base/numbers.h"

namespace zelmar {
namespace {

constexpr char32_t kClosingMarks[] = {U'，', U'。', U'、', U'；', U'：', U'？', U'！', U'）', U'」', U'』', U'%',
                                      U'％', U',', U'.', U';', U':', U'?', U'!', U')', U'》', U'】', U'”', U'’'};

/// The short ranges the marks lie in: ideographs and letters, most of a text, fall between them.
constexpr bool near_closing_marks(char32_t ch) {
  return (ch >= U'!' && ch <= U'?') || (ch >= U'\u2019' && ch <= U'\u201D') || (ch >= U'\u3001' && ch <= U'\u3011') ||
         (ch >= U'\uFF01' && ch <= U'\uFF1F');
}
static_assert(std::all_of(std::begin(kClosingMarks), std::end(kClosingMarks), near_closing_marks));

bool is_blank(char32_t ch) { return ch == U' ' || ch == U'\t'; }
bool is_latin(char32_t ch) { return is_half_width(ch) && !is_blank(ch); }

/// What a line is filled with: a CJK character or a Latin word, with the closing marks that
/// follow it, and whether a blank stood before it.
struct Piece {
  std::string_view text;  // of the paragraph: what a piece holds stands together in it
  double width = 0;
  bool blank_before = false;
  bool latin = false;
};

std::vector<Piece> pieces_of(std::string_view paragraph, double char_w) {
  std::vector<Piece> pieces;
  bool blank = false;
  for (std::size_t i = 0; i < paragraph.size();) {
    const std::size_t start = i;
    const char32_t ch = next_code_point(paragraph, i);
    if (is_blank(ch)) {
      blank = true;
      continue;
    }
    const double w = char_width(ch, char_w);
    const auto extend = [&] {
      Piece& last = pieces.back();
      last.text = std::string_view(last.text.data(), last.text.size() + (i - start));
      last.width += w;
    };
    if (is_closing_mark(ch) && !pieces.empty() && !blank) {
      extend();  // a closing mark stays with what it closes
      continue;
    }
    if (is_latin(ch) && !pieces.empty() && pieces.back().latin && !blank) {
      extend();
      continue;
    }
    pieces.push_back({paragraph.substr(start, i - start), w, blank, is_latin(ch)});
    blank = false;
  }
  return pieces;
}

void wrap_paragraph(std::string_view paragraph, double line_width, double char_w, std::vector<std::string>& lines) {
  std::string line;
  double width = 0;
  const double blank_w = char_width(U' ', char_w);
  const auto flush = [&] {
    lines.push_back(std::move(line));
    line.clear();
    width = 0;
  };
  for (const Piece& p : pieces_of(paragraph, char_w)) {
    double gap = p.blank_before && !line.empty() ? blank_w : 0;
    if (!line.empty() && width + gap + p.width > line_width + kRoundingSlack) flush();
    if (line.empty()) gap = 0;
    if (line.empty() && p.width > line_width + kRoundingSlack) {
      // a word wider than a line: broken where the line is full
      for (std::size_t i = 0; i < p.text.size();) {
        const std::size_t start = i;
        const double w = char_width(next_code_point(p.text, i), char_w);
        if (!line.empty() && width + w > line_width + kRoundingSlack) flush();
        line.append(p.text.substr(start, i - start));
        width += w;
      }
      continue;
    }
    if (gap > 0) line += ' ';
    line += p.text;
    width += gap + p.width;
  }
  if (!line.empty()) flush();
}

}  // namespace

bool is_closing_mark(char32_t ch) {
  return near_closing_marks(ch) && std::find(std::begin(kClosingMarks), std::end(kClosingMarks), ch) != std::end(kClosingMarks);
}

std::vector<std::string> wrap_text(std::string_view utf8, double line_width, double char_w) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    const auto stop = std::find_if(utf8.begin() + static_cast<std::ptrdiff_t>(start), utf8.end(),
                                   [](char c) { return c == '\r' || c == '\n'; });
    const std::size_t end = stop == utf8.end() ? std::string_view::npos : static_cast<std::size_t>(stop - utf8.begin());
    const std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? end : end - start);
    const std::size_t before = lines.size();
    wrap_paragraph(paragraph, line_width, char_w, lines);
    if (lines.size() == before && end != std::string_view::npos) lines.emplace_back();  // a blank line
    if (end == std::string_view::npos) break;
    start = end + (utf8.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace zelmar
