#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/chart/chart_defaults.h"

namespace zelmar {

struct ChartFields;

/// Every field of the dialogs, in the order of the field table (input_fields()).
enum class FieldKey : unsigned char {
  Title, StartDate, EndDate, Azimuth, Dip, X, Y, H,
  // the sign-off block's cells Text1 to Text22
  Company, SignOffTitle, Cell3, Compiler, Cell5, Source, Cell7, Reviewer, Cell9, ScaleText, Cell11, Leader,
  Cell13, Date, Cell15, ChiefEngineer, Cell17, SheetNo, Cell19, Manager, Cell21, SerialNo,
  // the final hole depth of each dialog
  FrameDepth, SignOffDepth, TablesDepth,
  // the frame's grade headings of columns 23 to 27
  Analysis1, Analysis2, Analysis3, Analysis4, Analysis5,
};

/// One field of the dialogs that a command takes: which of a command's needs brings it, the
/// command-line option that sets it (several fields may share one: --title, --depth), its key
/// as errors place it and the desktop remembers it (fields of one option share it), the text box
/// of its dialog, its label as the dialog and the help show it, the member of the fields it
/// fills, and the labels of column A of the hole sheet ("钻孔信息") whose value in column B fills
/// it. Its default is what a fresh ChartFields holds there.
struct InputField {
  FieldKey key;
  unsigned needs;            // kNeedsFrame, kNeedsSignOff or kNeedsSurveyTables
  std::string_view option;   // "--start-date"; empty when only the dialog and --cell set it
  std::string_view setting;  // "start-date", "depth", "cell3", "analysis2"
  int box;                   // the desktop's text box TextN of its dialog that holds it
  std::string_view label;    // "开孔日期"
  std::string& (*member)(ChartFields&);
  int cell = 0;              // the sign-off block's cell TextN, or the frame's grade heading n, it fills
  std::string_view hole_label = {};  // "开孔日期"; empty when the hole sheet cannot fill it
  std::string_view hole_alias = {};  // another label for the same fact: "矿区名称及钻孔编号"
  bool takes(std::string_view label) const { return !label.empty() && (label == hole_label || label == hole_alias); }
  /// Whether it is a dialog's final hole depth (--depth).
  bool depth() const { return key == FieldKey::FrameDepth || key == FieldKey::SignOffDepth || key == FieldKey::TablesDepth; }
};

/// Every field, the frame's first, then the sign-off block's cells 1 to 22, then the depths,
/// then the frame's five grade headings: one row per key, in the keys' order.
std::span<const InputField> input_fields();
const InputField& input_field(FieldKey key);
/// Whether the field's value is one every dialog that holds a field of its key shares (the
/// title, the depth): another field of its key belongs to another dialog.
bool shared_field(const InputField& field);
/// The default of a field: what it holds before anything is typed.
std::string field_default(const InputField& field);
/// A field's key, as errors place themselves and the desktop remembers values (its `setting`).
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


}  // namespace zelmar
