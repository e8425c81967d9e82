#include "gui/shell/command_runner.h"

#include <filesystem>

#include "core/base/path_text.h"
#include "core/run/run.h"
#include "gui/shell/message_sink.h"
#include "gui/shell/utf8_text.h"
#include "gui/work/background.h"
#include "gui/work/hole_cache.h"

namespace zelmar::gui {
namespace {

/// What the desktop does after the user's answer, beyond the run's own.
enum class Then { Nothing, ChooseFolder, RegenerateAll };

}  // namespace

CommandRunner::CommandRunner(MessageSink& messages, QObject* parent) : QObject(parent), messages_(messages) {}

void CommandRunner::set_scale(const DepthScale& scale) {
  const bool changed = scale.label != scale_.label;
  scale_ = scale;
  if (changed) emit scaleChanged();
}

bool CommandRunner::run(Run r, QWidget* window, bool one_message) {
  using Kind = MessageSink::Kind;
  if (running_) {
    if (status_) status_(QStringLiteral("正在生成上一次的文件，请等它完成后再试"));
    return false;
  }
  last_error_.clear();
  last_place_ = {};
  r.out = folder_;
  r.create_out = true;
  r.inputs.replace_appended = replace_appended_;
  r.notice = [&](const std::string& notice) { messages_.show(window, Kind::Notice, QString::fromStdString(notice)); };
  Then then = Then::Nothing;
  r.ask = [&](const FolderQuestion& q) {
    const QString folder = QString::fromStdString(q.folder);
    switch (q.kind) {
      case FolderQuestion::Kind::OtherHole: {
        // a damaged manifest names no hole: the folder is the run's only for the files it writes
        const QString text =
            q.damaged.empty()
                ? QStringLiteral("输出文件夹 %1 中是钻孔工作簿 %2 的柱状图，不是 %3 的。\n"
                                 "覆盖为本孔：删除该文件夹中上一孔的柱状图文件，写入本孔的。")
                      .arg(folder, QString::fromStdString(q.was), QString::fromStdString(q.now))
                : QStringLiteral("%1，无法确认其中是哪个钻孔的柱状图。\n"
                                 "覆盖为本孔：写入本孔的柱状图文件，该文件夹中的其他文件都不删除。")
                      .arg(QString::fromStdString(q.damaged));
        const int a = messages_.ask(
            window, {text, {QStringLiteral("另选文件夹(&F)…"), QStringLiteral("覆盖为本孔(&R)"), QStringLiteral("取消")}});
        if (a == 0) then = Then::ChooseFolder;
        return a == 1 ? FolderAnswer::Replace : FolderAnswer::Cancel;
      }
      case FolderQuestion::Kind::OtherScale: {
        const int a =
            messages_.ask(window, {QStringLiteral("输出文件夹 %1 中的文件按深度比例尺 %2 绘制，本次为 %3。\n"
                                                  "同一文件夹中两种比例尺会使图件错位：是否按 %3 重新生成全部文件？")
                                       .arg(folder, QString::fromStdString(q.was), QString::fromStdString(q.now)),
                                   {QStringLiteral("全部重新生成(&G)"), QStringLiteral("取消")}});
        if (a == 0) then = Then::RegenerateAll;
        return FolderAnswer::Cancel;
      }
      case FolderQuestion::Kind::Appending: {
        if (!ask_before_appending_) return FolderAnswer::Append;
        QStringList lines;
        for (const auto& f : q.appended) lines << QStringLiteral("%1 已有 %2 块").arg(qstring(f.name)).arg(f.blocks);
        bool dont_ask = false;
        const int a =
            messages_.ask(window, {QStringLiteral("%1。\n追加后 GIS 导入时各块会重叠画出；覆盖则只留本次生成的一块。")
                                       .arg(lines.join(QStringLiteral("，"))),
                                   {QStringLiteral("覆盖(&O)"), QStringLiteral("追加(&A)"), QStringLiteral("取消")},
                                   &dont_ask});
        if (dont_ask && a < 2) {
          ask_before_appending_ = false;
          if (a == 0) replace_appended_ = true;
          emit appendingChoiceRemembered(a == 0);
        }
        return a == 0 ? FolderAnswer::Replace : a == 1 ? FolderAnswer::Append : FolderAnswer::Cancel;
      }
    }
    return FolderAnswer::Cancel;
  };
  const Run again = r;
  // the run goes on in the background; what it asks of the user and of the dialogs, here
  if (r.fields) r.fields = [fields = r.fields](const Workbook* w) { return on_ui_thread([&] { return fields(w); }); };
  r.ask = [ask = r.ask](const FolderQuestion& q) { return on_ui_thread([&] { return ask(q); }); };
  r.notice = [notice = r.notice](const std::string& text) { on_ui_thread([&] { notice(text); }); };
  if (holes_ && !r.inputs.workbook)
    r.read_hole = [holes = holes_, workbook = r.inputs.workbook_path, hole = r.database_hole] { return holes->hole(workbook, hole); };
  running_ = true;
  const RunResult result = in_background(window, QStringLiteral("正在生成柱状图文件……"), [&r] { return carry_out(r); });
  running_ = false;
  if (result.failure) {
    last_error_ = QString::fromUtf8(result.failure->what());
    last_place_ = result.failure->place();
    messages_.show(window, Kind::Failure, last_error_);
    return false;
  }
  if (result.cancelled) {
    if (then == Then::ChooseFolder && choose_folder_ && choose_folder_(window)) return run(again, window, one_message);
    if (then == Then::RegenerateAll && regenerate_all_) return regenerate_all_(window);
    return false;
  }
  QStringList changed;
  for (const auto& name : result.written) changed << qstring(name);
  for (const auto& file : result.removed) changed << qstring(file.name);
  if (!changed.isEmpty())
    emit filesWritten(QString::fromStdString(path_utf8(r.out.empty() ? std::filesystem::current_path() : r.out)),
                      changed);
  // each appended file that held blocks already adds a line to its command's message
  auto text_of = [&](const RunResult::Step& step) {
    QString text = QString::fromStdString(step.text);
    for (const auto& file : result.appended)
      for (const auto& f : step.command->files)
        if (step.outcome == StepOutcome::Written && f.name == file.name)
          text += QStringLiteral("\n") +
                  QString::fromStdString(appended_notice(file, "如需重新生成请在“文件”菜单中选“覆盖追加文件”"));
    return text;
  };
  QStringList extra;
  for (const auto& notice : result.notices) extra << QStringLiteral("提示：") + QString::fromStdString(notice);
  for (const auto& file : result.removed) extra << QString::fromStdString(removed_notice(file));
  for (const auto& file : result.kept) extra << QString::fromStdString(kept_notice(file));
  if (one_message) {
    QStringList texts;
    for (const auto& step : result.steps) texts << text_of(step);
    texts << extra;
    messages_.show(window, result.any_blocked() ? Kind::Notice : Kind::Completion, texts.join(QStringLiteral("\n")));
    return true;
  }
  for (std::size_t i = 0; i < result.steps.size(); ++i) {
    QString text = text_of(result.steps[i]);
    if (i + 1 == result.steps.size() && !extra.isEmpty())
      text += QStringLiteral("\n") + extra.join(QStringLiteral("\n"));
    messages_.show(window, result.steps[i].outcome == StepOutcome::Blocked ? Kind::Notice : Kind::Completion, text);
  }
  return true;
}

}  // namespace zelmar::gui
