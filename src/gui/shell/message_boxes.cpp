#include "gui/shell/message_boxes.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace zelmar::gui {

void MessageBoxes::show(QWidget* window, Kind kind, const QString& text) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  if (kind == Kind::Notice) icon = QMessageBox::Information;
  if (kind == Kind::Failure) icon = QMessageBox::Warning;
  QMessageBox box(icon, QStringLiteral("Zelmar"), text, QMessageBox::Ok, window);
  box.exec();
}

int MessageBoxes::ask(QWidget* window, const Question& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Zelmar"), question.text, QMessageBox::NoButton, window);
  std::vector<QPushButton*> buttons;
  for (int i = 0; i < question.answers.size(); ++i) {
    const bool last = i + 1 == question.answers.size();
    buttons.push_back(box.addButton(question.answers[i], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
  }
  if (!buttons.empty()) {
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
  }
  QCheckBox* dont_ask = nullptr;
  if (question.dont_ask) {
    dont_ask = new QCheckBox(QStringLiteral("不再询问(&N)"), &box);
    box.setCheckBox(dont_ask);
  }
  box.exec();
  if (dont_ask) *question.dont_ask = dont_ask->isChecked();
  const auto it = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  return it == buttons.end() ? static_cast<int>(question.answers.size()) - 1 : static_cast<int>(it - buttons.begin());
}

}  // namespace zelmar::gui
