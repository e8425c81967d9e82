#include "gui/shell/command_runner.h"

#include <filesystem>
#include <new>

#include "core/commands.h"
#include "core/error.h"
#include "core/exchange/output_folder.h"
#include "gui/shell/message_sink.h"
#include "gui/shell/utf8_text.h"

namespace zelmar::gui {

CommandRunner::CommandRunner(MessageSink& messages, QObject* parent) : QObject(parent), messages_(messages) {}

bool CommandRunner::run(const Command& command, CommandInputs inputs, QWidget* window) {
  using Kind = MessageSink::Kind;
  inputs.scale = scale_;
  QString folder;
  RunReport report;
  try {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) throw Error("无法使用当前文件夹作为输出文件夹：它已不存在或无法访问");
    folder = QString::fromStdString(path_utf8(here));
    DiskFolder disk(here, {.notice = [&](const std::string& notice) {
                            messages_.show(window, Kind::Notice, QString::fromStdString(notice));
                          }});
    report = run_command(command, inputs, disk);
  } catch (const Error& e) {
    messages_.show(window, Kind::Failure, QString::fromUtf8(e.what()));
    return false;
  } catch (const std::bad_alloc&) {
    messages_.show(window, Kind::Failure, QStringLiteral("命令未能完成：内存不足，没有文件被改动"));
    return false;
  } catch (const std::exception&) {
    // the library's own text is English and says nothing a user can act on
    messages_.show(window, Kind::Failure, QStringLiteral("命令未能完成：程序内部出错，没有文件被改动"));
    return false;
  }
  QStringList written;
  for (const auto& line : report.lines) {
    if (line.blocked) continue;
    for (const auto& file : line.command->files) written << qstring(file.name);
  }
  if (!written.isEmpty()) emit filesWritten(folder, written);
  for (const auto& line : report.lines)
    messages_.show(window, line.blocked ? Kind::Notice : Kind::Completion, QString::fromStdString(line.text));
  return true;
}

}  // namespace zelmar::gui
