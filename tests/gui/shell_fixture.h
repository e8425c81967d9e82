#pragma once

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/path_text.h"
#include "core/exchange/output_interface.h"
#include "support/test_data.h"
#include "gui/shell/choosers.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_window.h"
#include "gui/shell/message_sink.h"

namespace zelmar::gui::testing {

struct Message {
  MessageSink::Kind kind;
  QString text;
};

class RecordingSink : public MessageSink {
 public:
  std::vector<Message> messages;
  /// The questions asked, and the answers given in turn (the default answer, 0, once they run out).
  std::vector<QString> questions;
  std::vector<int> answers;
  bool tick_dont_ask = false;
  void show(QWidget*, Kind kind, const QString& text) override { messages.push_back({kind, text}); }
  int ask(QWidget*, const Question& q) override {
    questions.push_back(q.text);
    if (q.dont_ask) *q.dont_ask = tick_dont_ask;
    if (answers.empty()) return 0;
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

class RecordingDesktop : public Desktop {
 public:
  std::vector<QUrl> urls;
  bool opens = true;  // false: no viewer takes the address
  bool open(const QUrl& url) override {
    urls.push_back(url);
    return opens;
  }
};

/// Answers the file dialogs with what the test put here, and counts the questions.
class AnsweringChoosers : public Choosers {
 public:
  QString workbook_answer;
  QStringList workbooks_answer;
  QString folder_answer;
  QString database_answer;
  int hole_answer = -1;
  QStringList holes_offered;
  int asked = 0;
  QString workbook(QWidget*, const QString&) override { return ++asked, workbook_answer; }
  QStringList workbooks(QWidget*, const QString&) override { return ++asked, workbooks_answer; }
  QString folder(QWidget*, const QString&, const QString&) override { return ++asked, folder_answer; }
  QString database(QWidget*, const QString&) override { return ++asked, database_answer; }
  int hole(QWidget*, const QString&, const QStringList& holes) override {
    holes_offered = holes;
    return ++asked, hole_answer;
  }
};

inline const char* kind_name(MessageSink::Kind kind) {
  switch (kind) {
    case MessageSink::Kind::Completion: return "completion";
    case MessageSink::Kind::Notice: return "notice";
    case MessageSink::Kind::Failure: return "failure";
  }
  return "?";
}

/// Centred on its screen, give or take the window system's frame around it.
inline void expect_centred(QWidget* window) {
  const QPoint offset = window->frameGeometry().center() - window->screen()->availableGeometry().center();
  const QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                       window->geometry().top() - window->frameGeometry().top(), 0, 0);
  EXPECT_LE(std::abs(offset.x()), frame.left() + 1) << window->objectName().toStdString();
  EXPECT_LE(std::abs(offset.y()), frame.top() + 1) << window->objectName().toStdString();
}

/// A main window over recorders, the sample workbook and an empty temporary folder as the
/// current folder.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : old_dir_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder());
    QSettings().clear();  // every test starts as the first start
    services_.messages = &sink;
    services_.desktop = &desktop;
    services_.choosers = &choosers;
    services_.workbook = data_file("sample-hole.xls");
    services_.marker = folder("marker/excel.bz");
    services_.output_folder = folder();
    services_.program_folder = QStringLiteral("/opt/Chart Tool");
  }

  ~ShellTest() override {
    main_.reset();
    flush_deletes();
    std::filesystem::current_path(old_dir_);
  }

  /// The main window, made on first use so that a test can change the services before.
  MainWindow& main() {
    if (!main_) main_ = std::make_unique<MainWindow>(services_);
    return *main_;
  }
  ShellServices& services() { return services_; }
  /// A workbook that does not exist: the dialogs open with the seed's defaults.
  void without_workbook() { services_.workbook = folder("没有.xls"); }

  QAction* action(const char* name) {
    QAction* a = main().findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }

  /// Chooses the menu item and returns the window it showed.
  QWidget* open(const char* item, const char* form) {
    action(item)->trigger();
    QWidget* w = top_level(form);
    EXPECT_NE(w, nullptr) << item << " did not show " << form;
    return w;
  }

  static std::vector<QWidget*> top_levels(const char* name) {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name) && w->isVisible()) found.push_back(w);
    return found;
  }
  static QWidget* top_level(const char* name) {
    const auto found = top_levels(name);
    return found.size() == 1 ? found.front() : nullptr;
  }

  /// Closed windows are deleted on the next turn of the event loop; this is that turn.
  static void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  static QLineEdit* box(QWidget* form, int number) {
    auto* b = form->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number));
    EXPECT_NE(b, nullptr) << "Text" << number;
    return b;
  }

  /// Every file of the current folder by its UTF-8 name.
  std::map<std::string, std::string> folder_files() const;
  /// The current folder, as the system writes it (native separators), and a path in it given
  /// in UTF-8 with "/".
  std::filesystem::path folder() const { return utf8_path(QDir::toNativeSeparators(dir_.path()).toStdString()); }
  std::filesystem::path folder(const std::string& utf8) const { return (folder() / utf8_path(utf8)).make_preferred(); }
  /// A file of the test data as the system writes its path, as the seed's default places are.
  static std::filesystem::path data_file(const std::string& name) {
    return utf8_path(zelmar::testing::data(name)).make_preferred();
  }
  /// A path given in UTF-8 as the windows show it: in the system's separators.
  static QString shown(const std::string& utf8) { return QDir::toNativeSeparators(QString::fromStdString(utf8)); }

  RecordingSink sink;
  RecordingDesktop desktop;
  AnsweringChoosers choosers;

 private:
  QTemporaryDir dir_;
  std::filesystem::path old_dir_;
  ShellServices services_;
  std::unique_ptr<MainWindow> main_;
};

}  // namespace zelmar::gui::testing
