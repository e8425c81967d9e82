#include "gui/shell/shell_services.h"

#include <QCoreApplication>

#include "core/workbook/default_paths.h"

namespace zelmar::gui {

ShellServices ShellServices::standard(MessageSink& messages, Desktop& desktop) {
  return {&messages, &desktop, default_workbook_path(), default_marker_path(),
          QCoreApplication::applicationDirPath()};
}

}  // namespace zelmar::gui
