#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar {

/// What is left of binary rounding when two decimal figures are compared or subtracted: two
/// lengths closer than this are the same, a length beyond a limit by less still fits.
inline constexpr double kRoundingSlack = 1e-9;

/// The farthest a coordinate of the exchange files lies from the origin, in drawing units: 10 km
/// of printed chart, 1,000 km of hole at 1:100. A number beyond it is never written.
inline constexpr double kDrawingLimit = 1e7;

/// A length of the chart rounded to 0.0001 mm, far below what a pen draws, so that a
/// coordinate computed in steps is written as 112.8, not 112.80000000000001; never -0.
double to_tenth_micron(double value);

/// A double at 15 significant digits, plain decimal notation, no exponent, no trailing zeros,
/// never "-0" (-1.4000000000000001 -> "-1.4", 540.0 -> "540", 0.1 -> "0.1").
std::string format_double(double value);

/// A double as a message names it: as format_double while its whole part has at most 15 digits,
/// beyond that in exponent form (1e300 -> "1e+300"), and "NaN", "无穷大", "负无穷大", as a cell
/// shows them.
std::string format_shown(double value);

/// A float at 7 significant digits, written the same way (-61.7283945f -> "-61.72839").
std::string format_single(float value);

/// The number at its 15-significant-digit decimal form, rounded half away from zero to
/// `decimals` fraction digits, as spreadsheet patterns "0" and "0.00" show it
/// (2.675 -> "2.68" with 2 decimals, 7.6 -> "8" with 0).
std::string format_fixed(double value, int decimals);

/// The same, appended to `out` without a string of their own.
void append_double(std::string& out, double value);
void append_single(std::string& out, float value);
void append_fixed(std::string& out, double value, int decimals);

/// A text that reads as a decimal number: after leading and trailing blanks, an optional sign,
/// digits with an optional fraction ("12", "12.", "12.5") or a fraction alone (".5"), then an
/// optional exponent ("1.25e1"). Anything else ("12,5", "12..5m", "") gives nothing.
std::optional<double> read_decimal(std::string_view text);

}  // namespace zelmar

namespace zelmar {

/// The final hole depth typed into a dialog field, read as a decimal number of metres. Anything
/// else throws Error naming the field and what it holds (终孔孔深 "abc" 不是数字), placed at the
/// field `kDepthFieldKey`.
inline constexpr const char* kDepthFieldKey = "depth";
double read_depth_field(std::string_view field, std::string_view text);

}  // namespace zelmar
