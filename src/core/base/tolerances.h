#pragma once

#include "core/base/numbers.h"

namespace zelmar::check {

/// How far apart two depths may lie and still count as the same boundary: a run starts where
/// the previous one ended, the last layer ends where the last run ends, a sample stays above
/// the hole's bottom and clear of the sample before it (metres).
inline constexpr double kJoinTolerance = 0.005;
/// Footage, layer thickness and sample length against the depths they come from (metres).
inline constexpr double kLengthTolerance = 0.01;
/// A recovery against core length ÷ length × 100 (percent).
inline constexpr double kRecoveryTolerance = 0.1;
/// Every tolerance is widened by `kRoundingSlack` (core/base/numbers.h), so that a difference
/// of exactly the tolerance passes.

}  // namespace zelmar::check
