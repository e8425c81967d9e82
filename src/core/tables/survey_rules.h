#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

/// What a value of a survey or of a hole's collar is. Every reader of these values (the survey
/// sheets, the survey grids typed or given by option, a drillhole database's collar and survey
/// tables) asks rule_survey_value about each of them.
enum class SurveyQuantity {
  Depth,       // a survey's 孔深, metres: not above the collar, not below the hole's final depth
  FinalDepth,  // the hole's 终孔孔深, metres
  Dip,         // 倾角, degrees: holes go down, so −60 and 60 are both 60° below the horizontal
  Azimuth,     // 方位角, degrees from north: 0 up to 360, which is 0 again
  Northing,    // the collar's X, metres
  Easting,     // the collar's Y, metres
  Elevation,   // the collar's H, metres
};

/// Where a survey depth stands: the depth of the survey before it (none for the first) and the
/// hole's final depth (none when the hole gives none). Other values take no context.
struct SurveyContext {
  std::optional<double> previous;
  std::optional<double> final_depth;
};

/// What the rules make of a value.
struct SurveyRuling {
  enum class Verdict { Accepted, Warning, Refused };
  Verdict verdict = Verdict::Accepted;
  double value = 0;     // the value as the chart takes it: an azimuth of 360 is 0
  std::string message;  // for a warning or a refusal: the value named, no place ("倾角 95 …")

  bool refused() const { return verdict == Verdict::Refused; }
  bool warned() const { return verdict == Verdict::Warning; }
};

/// The rules of a quantity applied to a value read as a number. `name` is how the message names
/// the value (the column's heading, "记录孔深"); empty for the quantity's own name. Refused: a
/// value that is not finite; a depth below 0, beyond the final depth (by more than the check's
/// join tolerance) or shallower than the one before; a dip whose size exceeds 90; an azimuth below
/// 0 or beyond 360; a coordinate beyond any place on earth. Warned about: a depth the same as the
/// one before, and an azimuth of 360, read as 0.
SurveyRuling rule_survey_value(SurveyQuantity quantity, double value, const SurveyContext& context = {},
                               std::string_view name = {});

/// The quantity's own name, as messages call it: "孔深", "倾角", "X".
std::string_view survey_quantity_name(SurveyQuantity quantity);

}  // namespace zelmar
