#pragma once

#include <QWidget>

#include "gui/shell/shell_services.h"

namespace zelmar::gui {

struct FormSpec;

/// The About box's window and controls.
const FormSpec& about_form();

/// The About box Form5: the icon, a notice naming the tool, the version, a contact line and
/// the button Command1 that opens the web page of the setting about/webPage (by default the
/// user guide beside the program). It stays open until the user closes it.
class AboutBox : public QWidget {
  Q_OBJECT
 public:
  explicit AboutBox(const ShellServices& services);

 private:
  void open_web_page();

  ShellServices services_;
};

}  // namespace zelmar::gui
