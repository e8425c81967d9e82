#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelmar {

struct CommandInputs;

/// One field of the dialogs that a command takes: which of a command's needs brings it, the
/// command-line option that sets it (several fields may share one: --title, --depth), its label
/// as the dialog and the help show it, and the member of the inputs it fills. Its default is
/// what a fresh CommandInputs holds there.
struct InputField {
  unsigned needs;            // kNeedsFrame, kNeedsSignOff or kNeedsSurveyTables
  std::string_view option;   // "--start-date"; empty when only the dialog and --cell set it
  std::string_view label;    // "开孔时间"
  std::string& (*member)(CommandInputs&);
  int cell = 0;              // the sign-off block's cell TextN, or the frame's grade heading n, it fills
};

/// Every field, the frame's first, then the sign-off block's cells 1 to 22, then the depths,
/// then the frame's five grade headings.
std::span<const InputField> input_fields();
/// The default of a field: what it holds before anything is typed.
std::string field_default(const InputField& field);
/// The field of the sign-off block's cell TextN.
const InputField& sign_off_field(int cell);

/// The placeholder title and the final hole depth that every dialog starts with.
inline constexpr std::string_view kDefaultTitle = "**矿区**矿段ZK****钻孔综合柱状图";
inline constexpr std::string_view kDefaultDepth = "500";

}  // namespace zelmar
