#include "core/exchange/exchange_writer.h"
#include "core/frame/fixed_records.h"
#include "core/tables/sheet_rules.h"
#include "core/tables/sheet_tables.h"

namespace zelmar {
namespace {

/// One title of the two survey tables at (x, y_E - below), in the standard text style but
/// for height, width and spacing.
struct SurveyTitle {
  int record;
  const char* text;
  double x;
  double below;
  int ordinal;
  double height;
  double width;
  double spacing;
};

constexpr SurveyTitle kSurveyTitles[] = {
    // record, text, x, below y_E, ordinal, height, width, spacing
    {1, "孔深检查测量结果表", 32.518, 15.5, 1, 7, 7, 6},
    {2, "钻孔弯曲度测量结果表", 240.98, 15.5, 1, 7, 7, 6},
};
static_assert(numbered_from(kSurveyTitles, 1));

// the deviation table (x 207 to 390) first, then the depth-check table (x 0 to 183)
constexpr SheetRule kSurveyRules[] = {
    // record, x1, below y_E, x2, below y_E, length
    {1, 207, 66, 390, 66, 183},
    {2, 217, 58, 390, 58, 173},
    {3, 217, 50, 390, 50, 173},
    {4, 217, 42, 390, 42, 173},
    {5, 217, 34, 390, 34, 173},
    {6, 207, 26, 390, 26, 183},
    {7, 207, 26, 207, 66, 40},
    {8, 217, 26, 217, 66, 40},
    {9, 240, 26, 240, 66, 40},
    {10, 255, 26, 255, 58, 32},
    {11, 270, 26, 270, 58, 32},
    {12, 285, 26, 285, 58, 32},
    {13, 300, 26, 300, 58, 32},
    {14, 315, 26, 315, 58, 32},
    {15, 330, 26, 330, 58, 32},
    {16, 345, 26, 345, 58, 32},
    {17, 360, 26, 360, 58, 32},
    {18, 375, 26, 375, 58, 32},
    {19, 390, 26, 390, 66, 40},
    {20, 0, 66, 183, 66, 183},
    {21, 10, 56, 183, 56, 173},
    {22, 10, 46, 183, 46, 173},
    {23, 10, 36, 183, 36, 173},
    {24, 0, 26, 183, 26, 183},
    {25, 0, 26, 0, 66, 40},
    {26, 10, 26, 10, 66, 40},
    {27, 33, 26, 33, 66, 40},
    {28, 48, 26, 48, 66, 40},
    {29, 63, 26, 63, 66, 40},
    {30, 78, 26, 78, 66, 40},
    {31, 93, 26, 93, 66, 40},
    {32, 108, 26, 108, 66, 40},
    {33, 123, 26, 123, 66, 40},
    {34, 138, 26, 138, 66, 40},
    {35, 153, 26, 153, 66, 40},
    {36, 168, 26, 168, 66, 40},
    {37, 183, 26, 183, 66, 40},
};
static_assert(numbered_from(kSurveyRules, 1));

}  // namespace

void render_depth_tables(const DepthTables& tables, OutputBatch& batch) {
  const double y_e = sheet_bottom(tables.depth);
  ExchangeWriter points(batch);
  points.open(files::kDepthTablePoints);
  for (const SurveyTitle& t : kSurveyTitles)
    points.writeAnnotation(annotation(ExchangeValue::real(t.x), ExchangeValue::real(y_e - t.below), t.ordinal,
                                      ExchangeValue::text(t.text), fixed_style(t.height, t.width, t.spacing)));
  points.close();
  ExchangeWriter lines(batch);
  lines.open(files::kDepthTableLines);
  write_sheet_rules(lines, kSurveyRules, y_e, RuleX::Integer);
  lines.close();
}

}  // namespace zelmar
