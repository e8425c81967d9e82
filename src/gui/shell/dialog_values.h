#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/chart/depth_scale.h"
#include "core/input_fields.h"

namespace zelmar {
struct CommandInputs;
struct InputField;
struct SurveyGrid;
class Workbook;
}  // namespace zelmar

namespace zelmar::gui {

class Workspace;

/// The fields are remembered by their key (zelmar::field_key): the fields that share an option
/// share the value, so the title and the final depth are one value in every dialog.
using zelmar::field_key;

/// The survey grids' cells as remembered values ("grid.check.2.7", "grid.method"), and back;
/// nothing when every cell is empty.
void remember_grid(const SurveyGrid& grid, std::map<std::string, std::string>& values);
std::optional<SurveyGrid> remembered_grid(const std::map<std::string, std::string>& values);

/// The sign-off block's 比例尺 (Text10) in the desktop: a text typed there holds at the depth scale
/// it was typed at; once the scale changes, the cell shows the new scale's text ("1：500"). The
/// cell's key among the remembered values, and the key of the scale it was remembered at.
std::string scale_text_key();
inline constexpr const char* kScaleTextScaleKey = "scale-text-scale";
/// Puts the inputs at `scale`: at another scale than theirs, the 比例尺 becomes the new scale's.
void change_scale(CommandInputs& inputs, const DepthScale& scale);

/// What the dialogs start with for the workspace's hole (its workbook, or its hole of a
/// database) as read (null: none, or it cannot be read), field by field: what the workbook gives
/// (its hole sheet, its final depth, its survey sheets), else the value last used with this
/// hole (or, for the organisation's cells, with any), else the default; the depth scale the
/// hole sheet names, else `scale`; the 比例尺 remembered only when it was remembered at that
/// scale. A workbook that cannot be read gives nothing (its commands say why when they run).
CommandInputs dialog_start(const Workspace& workspace, const Workbook* read, const DepthScale& scale);

}  // namespace zelmar::gui
