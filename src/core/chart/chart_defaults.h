#pragma once

#include <string_view>

namespace zelmar {

/// The placeholder title and the final hole depth that every dialog, the frame's and the
/// sign-off block's, starts with.
inline constexpr std::string_view kDefaultTitle = "**矿区**矿段ZK****钻孔综合柱状图";
inline constexpr std::string_view kDefaultDepth = "500";

}  // namespace zelmar
