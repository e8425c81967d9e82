#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelmar {

struct CommandInputs;

/// One field of the dialogs that a command takes: which of a command's needs brings it, the
/// command-line option that sets it (several fields may share one: --title, --depth), its label
/// as the dialog and the help show it, the member of the inputs it fills, and the labels of column
/// A of the hole sheet ("钻孔信息") whose value in column B fills it. Its default is what a fresh
/// CommandInputs holds there.
struct InputField {
  unsigned needs;            // kNeedsFrame, kNeedsSignOff or kNeedsSurveyTables
  std::string_view option;   // "--start-date"; empty when only the dialog and --cell set it
  std::string_view label;    // "开孔日期"
  std::string& (*member)(CommandInputs&);
  int cell = 0;              // the sign-off block's cell TextN, or the frame's grade heading n, it fills
  std::string_view hole_label = {};  // "开孔日期"; empty when the hole sheet cannot fill it
  std::string_view hole_alias = {};  // another label for the same fact: "矿区名称及钻孔编号"
  bool takes(std::string_view label) const { return !label.empty() && (label == hole_label || label == hole_alias); }
};

/// Every field, the frame's first, then the sign-off block's cells 1 to 22, then the depths,
/// then the frame's five grade headings.
std::span<const InputField> input_fields();
/// The default of a field: what it holds before anything is typed.
std::string field_default(const InputField& field);
/// A field's key, as errors place themselves and the desktop remembers values: its option
/// without the dashes ("depth", "title"), else "cell4" for a sign-off cell, "analysis2" for a
/// grade heading.
std::string field_key(const InputField& field);
/// A field as messages and the help name it: "图框：开孔日期", "责任表：拟编（Text4）".
std::string field_title(const InputField& field);

/// The hole sheet's label of the depth scale: its value names the scale ("1:500"), which the
/// sign-off block's scale cell then shows.
inline constexpr std::string_view kScaleLabel = "比例尺";
/// The hole sheet's label of the final hole depth.
inline constexpr std::string_view kDepthLabel = "终孔孔深";
/// Whether a label of the hole sheet's column A names a field (or the scale, or the hole's id,
/// whose labels are the schema's hole_id_headings: it fills no field).
bool is_hole_label(std::string_view label);

/// The placeholder title and the final hole depth that every dialog starts with.
inline constexpr std::string_view kDefaultTitle = "**矿区**矿段ZK****钻孔综合柱状图";
inline constexpr std::string_view kDefaultDepth = "500";

}  // namespace zelmar
