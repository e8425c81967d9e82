#include "gui/shell/command_runner.h"

#include <filesystem>
#include <new>

#include "core/base/path_text.h"
#include "core/commands.h"
#include "core/error.h"
#include "core/exchange/output_folder.h"
#include "gui/shell/message_sink.h"
#include "gui/shell/utf8_text.h"

namespace zelmar::gui {

CommandRunner::CommandRunner(MessageSink& messages, QObject* parent) : QObject(parent), messages_(messages) {}

bool CommandRunner::run(const Command& command, CommandInputs inputs, QWidget* window) {
  const Command* list[] = {&command};
  return run_list(list, std::move(inputs), window, false);
}

bool CommandRunner::run_all(std::span<const Command* const> list, CommandInputs inputs, QWidget* window) {
  return run_list(list, std::move(inputs), window, true);
}

bool CommandRunner::run_list(std::span<const Command* const> list, CommandInputs inputs, QWidget* window,
                             bool one_message) {
  using Kind = MessageSink::Kind;
  inputs.scale = scale_;
  inputs.replace_appended = replace_appended_;
  last_error_.clear();
  QString folder;
  RunReport report;
  auto fail = [&](const QString& text) {
    last_error_ = text;
    messages_.show(window, Kind::Failure, text);
    return false;
  };
  try {
    std::error_code ec;
    std::filesystem::path here = folder_;
    if (here.empty()) {
      here = std::filesystem::current_path(ec);
      if (ec) throw Error("无法使用当前文件夹作为输出文件夹：它已不存在或无法访问");
    } else if (!std::filesystem::is_directory(here, ec)) {
      throw Error("无法使用输出文件夹 " + path_utf8(here) + "：它不存在或不是文件夹，请在“文件 › 输出文件夹…”中另选");
    }
    folder = QString::fromStdString(path_utf8(here));
    DiskFolder disk(here, {.notice = [&](const std::string& notice) {
                            messages_.show(window, Kind::Notice, QString::fromStdString(notice));
                          }});
    report = run_commands(list, inputs, disk);
  } catch (const Error& e) {
    return fail(QString::fromUtf8(e.what()));
  } catch (const std::bad_alloc&) {
    return fail(QStringLiteral("命令未能完成：内存不足，没有文件被改动"));
  } catch (const std::exception&) {
    // the library's own text is English and says nothing a user can act on
    return fail(QStringLiteral("命令未能完成：程序内部出错，没有文件被改动"));
  }
  QStringList written;
  for (const auto& line : report.lines) {
    if (line.blocked) continue;
    for (const auto& file : line.command->files) written << qstring(file.name);
  }
  if (!written.isEmpty()) emit filesWritten(folder, written);
  // each appended file that held blocks already adds a line to its command's message
  auto text_of = [&](const RunReport::Line& line) {
    QString text = QString::fromStdString(line.text);
    for (const auto& file : report.appended)
      for (const auto& f : line.command->files)
        if (!line.blocked && f.name == file.name) text += QStringLiteral("\n") + QString::fromStdString(appended_notice(file));
    return text;
  };
  if (one_message) {
    QStringList texts;
    bool blocked = false;
    for (const auto& line : report.lines) {
      texts << text_of(line);
      blocked = blocked || line.blocked;
    }
    messages_.show(window, blocked ? Kind::Notice : Kind::Completion, texts.join(QStringLiteral("\n")));
    return true;
  }
  for (const auto& line : report.lines) messages_.show(window, line.blocked ? Kind::Notice : Kind::Completion, text_of(line));
  return true;
}

}  // namespace zelmar::gui
