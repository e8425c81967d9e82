#pragma once

#include "gui/shell/message_sink.h"

namespace zelmar::gui {

/// Every message as a modal box captioned "Zelmar" with one OK button.
class MessageBoxes : public MessageSink {
 public:
  void show(QWidget* window, Kind kind, const QString& text) override;
  int ask(QWidget* window, const Question& question) override;
};

}  // namespace zelmar::gui
