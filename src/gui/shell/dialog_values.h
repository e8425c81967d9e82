#pragma once

#include <filesystem>
#include <string>

#include "core/chart/depth_scale.h"

namespace zelmar {
struct CommandInputs;
struct InputField;
}  // namespace zelmar

namespace zelmar::gui {

class Workspace;

/// The name a field is remembered by: its option without the dashes ("title", "depth",
/// "start-date"), or "cellN" for a sign-off cell that has none. The fields that share an
/// option share the value: the title and the final depth are one value in every dialog.
std::string field_key(const InputField& field);

/// What the dialogs start with for a workbook, field by field: what the workbook gives (its
/// hole sheet, its final depth), else the value last used with this workbook, else the default;
/// the depth scale the hole sheet names, else `scale`. A workbook that cannot be read gives
/// nothing (its commands say why when they run).
CommandInputs dialog_start(const Workspace& workspace, const std::filesystem::path& workbook, const DepthScale& scale);

}  // namespace zelmar::gui
