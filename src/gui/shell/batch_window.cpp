#include "gui/shell/batch_window.h"
#include "gui/shell/native_path.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/batch/batch_summary.h"
#include "core/commands.h"
#include "core/batch/database_holes.h"
#include "core/database/drillhole_database.h"
#include "core/base/error.h"
#include "gui/shell/app_icon.h"
#include "gui/shell/choosers.h"
#include "gui/shell/form_layout.h"
#include "gui/shell/message_sink.h"
#include "gui/shell/shell_services.h"
#include "gui/work/background.h"
#include "gui/work/hole_cache.h"

namespace zelmar::gui {
namespace {

QString text(const std::filesystem::path& path) { return QString::fromStdString(path_utf8(path)); }

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

FileDialogs& file_dialogs() {
  static FileDialogs dialogs;
  return dialogs;
}

}  // namespace

BatchWindow::BatchWindow(const ShellServices& services, HoleCache& holes, std::filesystem::path output_folder,
                         CommandInputs inputs, Fields fields)
    : services_(services), holes_(holes), inputs_(std::move(inputs)), fields_(std::move(fields)) {
  setObjectName(QStringLiteral("BatchWindow"));
  setWindowTitle(QStringLiteral("批量生成"));
  setWindowIcon(app_icon());
  setAttribute(Qt::WA_DeleteOnClose);
  Choosers* choosers = services.choosers ? services.choosers : &file_dialogs();

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("workbooks"));
  auto* add_files = button(QStringLiteral("添加工作簿(&W)…"), "addWorkbooks", this);
  auto* add_folder = button(QStringLiteral("添加文件夹(&F)…"), "addFolder", this);
  auto* add_database = button(QStringLiteral("钻孔数据库(&B)…"), "addDatabase", this);
  auto* clear = button(QStringLiteral("清空(&L)"), "clearWorkbooks", this);
  folder_ = new QLineEdit(text(output_folder), this);
  folder_->setObjectName(QStringLiteral("outputFolder"));
  auto* choose_folder = button(QStringLiteral("选择(&O)…"), "choose_output_folder", this);
  auto* folder_label = new QLabel(QStringLiteral("输出文件夹(&D)："), this);
  folder_label->setBuddy(folder_);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  start_ = button(QStringLiteral("开始生成(&S)"), "startBatch", this);
  cancel_button_ = button(QStringLiteral("取消(&C)"), "cancelBatch", this);
  cancel_button_->setEnabled(false);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("batchStatus"));
  results_ = new QTableWidget(0, 8, this);
  results_->setObjectName(QStringLiteral("results"));
  results_->setHorizontalHeaderLabels({QStringLiteral("钻孔"), QStringLiteral("终孔孔深"), QStringLiteral("回次"),
                                       QStringLiteral("分层"), QStringLiteral("样品"), QStringLiteral("检查"),
                                       QStringLiteral("状态"), QStringLiteral("说明")});
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->setSelectionBehavior(QAbstractItemView::SelectRows);
  results_->horizontalHeader()->setStretchLastSection(true);

  auto* layout = new QVBoxLayout(this);
  auto* workbook_label = new QLabel(QStringLiteral("钻孔工作簿(&K)："), this);
  workbook_label->setBuddy(list_);
  layout->addWidget(workbook_label);
  auto* files_row = new QHBoxLayout;
  files_row->addWidget(list_, 1);
  auto* files_buttons = new QVBoxLayout;
  files_buttons->addWidget(add_files);
  files_buttons->addWidget(add_folder);
  files_buttons->addWidget(add_database);
  files_buttons->addWidget(clear);
  files_buttons->addStretch();
  files_row->addLayout(files_buttons);
  layout->addLayout(files_row);
  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(folder_label);
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(choose_folder);
  layout->addLayout(folder_row);
  auto* run_row = new QHBoxLayout;
  run_row->addWidget(progress_, 1);
  run_row->addWidget(start_);
  run_row->addWidget(cancel_button_);
  layout->addLayout(run_row);
  layout->addWidget(status_);
  layout->addWidget(results_, 2);
  resize(720, 520);

  connect(add_files, &QPushButton::clicked, this, [this, choosers] {
    add_workbooks(choosers->workbooks(this, folder_->text()));
  });
  connect(add_folder, &QPushButton::clicked, this, [this, choosers] {
    const QString folder = choosers->folder(this, folder_->text(), QStringLiteral("选择放着钻孔工作簿的文件夹"));
    if (!folder.isEmpty()) add_workbooks({folder});
  });
  connect(add_database, &QPushButton::clicked, this, [this, choosers] {
    const QString chosen = choosers->database(this, folder_->text());
    if (!chosen.isEmpty()) set_database(database_path(chosen));
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    list_->clear();
    database_.reset();
  });
  connect(choose_folder, &QPushButton::clicked, this, [this, choosers] {
    const QString folder = choosers->folder(this, folder_->text(), QStringLiteral("选择输出文件夹"));
    if (!folder.isEmpty()) set_output_folder(folder);
  });
  connect(start_, &QPushButton::clicked, this, &BatchWindow::start);
  connect(cancel_button_, &QPushButton::clicked, this, &BatchWindow::cancel);
  connect(results_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { open_folder_of(row); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { running() ? cancel() : (void)close(); });
  centre_on_screen(this);
}

BatchWindow::~BatchWindow() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void BatchWindow::set_database(const std::filesystem::path& database) {
  try {
    auto read = in_background(this, reading_text(true), [&] { return holes_.database(database); });
    list_->clear();
    database_ = std::move(read);
    // the holes of the collar table, then those only other tables use, which the batch refuses with why
    std::vector<std::string> holes = database_->holes();
    holes.insert(holes.end(), database_->stray_holes().begin(), database_->stray_holes().end());
    for (const std::string& id : holes) {
      auto* item = new QListWidgetItem(QString::fromStdString(id), list_);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
  } catch (const Error& e) {
    services_.messages->show(this, MessageSink::Kind::Failure, QString::fromUtf8(e.what()));
  }
}

void BatchWindow::add_workbooks(const QStringList& paths) {
  if (database_) {
    list_->clear();
    database_.reset();
  }
  std::vector<std::filesystem::path> given;
  for (const QString& p : paths) given.push_back(native_path(p));
  try {
    for (const auto& workbook : batch_workbooks(given))
      if (list_->findItems(text(workbook), Qt::MatchExactly).isEmpty()) list_->addItem(text(workbook));
  } catch (const Error& e) {
    services_.messages->show(this, MessageSink::Kind::Failure, QString::fromUtf8(e.what()));
  }
}

void BatchWindow::set_output_folder(const QString& folder) { folder_->setText(text(native_path(folder))); }

void BatchWindow::start() {
  if (running()) return;
  if (list_->count() == 0) {
    services_.messages->show(this, MessageSink::Kind::Failure, QStringLiteral("请先添加钻孔工作簿或其所在的文件夹"));
    return;
  }
  BatchJob job;
  if (database_) {
    std::vector<std::string> chosen;
    for (int i = 0; i < list_->count(); ++i)
      if (list_->item(i)->checkState() == Qt::Checked) chosen.push_back(list_->item(i)->text().toStdString());
    if (chosen.empty()) {
      services_.messages->show(this, MessageSink::Kind::Failure, QStringLiteral("请至少勾选一个钻孔"));
      return;
    }
    set_database_holes(job, database_, chosen);
  } else {
    for (int i = 0; i < list_->count(); ++i) job.workbooks.push_back(native_path(list_->item(i)->text()));
  }
  job.out = native_path(folder_->text());
  job.inputs = inputs_;
  job.inputs.marker = services_.marker;
  job.jobs = jobs_;
  job.fields = fields_;
  cancel_ = false;
  progress_->setRange(0, static_cast<int>(job.workbooks.size()));
  progress_->setValue(0);
  results_->setRowCount(0);
  status_->setText(QStringLiteral("正在生成……"));
  start_->setEnabled(false);
  cancel_button_->setEnabled(true);
  worker_ = std::jthread([this, job = std::move(job)] {
    BatchObserver observer;
    observer.cancel = &cancel_;
    observer.finished = [this](const HoleResult& hole, int done, int total) {
      const QString name = QString::fromStdString(hole.name);
      QMetaObject::invokeMethod(this, [this, name, done, total] {
        progress_->setValue(done);
        status_->setText(QStringLiteral("[%1/%2] %3").arg(done).arg(total).arg(name));
        emit holeFinished(done, total);
      }, Qt::QueuedConnection);
    };
    BatchReport report;
    QString failure;
    try {
      report = run_batch(job, observer);
      write_summary(report, job.out);
    } catch (const Error& e) {
      failure = QString::fromUtf8(e.what());
    }
    QMetaObject::invokeMethod(this, [this, report = std::move(report), failure]() mutable {
      worker_.join();
      if (!failure.isEmpty()) services_.messages->show(this, MessageSink::Kind::Failure, failure);
      finish(std::move(report));
    }, Qt::QueuedConnection);
  });
}

void BatchWindow::cancel() {
  cancel_ = true;
  cancel_button_->setEnabled(false);
  status_->setText(QStringLiteral("正在取消：正在生成的钻孔做完即停止……"));
}

void BatchWindow::finish(BatchReport report) {
  report_ = std::move(report);
  start_->setEnabled(true);
  cancel_button_->setEnabled(false);
  show_report();
  status_->setText(QString::fromStdString(summary_totals(report_)) + (report_.holes.empty() ? QString() :
                   QStringLiteral("；汇总表：") + text(native_path(folder_->text()) /
                                                        utf8_path(std::string(kSummaryFile)))));
  emit batchFinished();
}

void BatchWindow::show_report() {
  results_->setRowCount(static_cast<int>(report_.holes.size()));
  int row = 0;
  for (const HoleResult& h : report_.holes) {
    auto count = [](int n) { return n < 0 ? QStringLiteral("—") : QString::number(n); };
    const QString findings = h.errors < 0 ? QStringLiteral("—")
                             : h.errors == 0 && h.warnings == 0
                                 ? QStringLiteral("无")
                                 : QStringLiteral("%1 个错误、%2 个警告").arg(h.errors).arg(h.warnings);
    const QString cells[] = {QString::fromStdString(h.name), h.depth.empty() ? QStringLiteral("—") : QString::fromStdString(h.depth),
                             count(h.runs), count(h.layers), count(h.samples), findings,
                             QString::fromStdString(std::string(status_name(h.status))), QString::fromStdString(h.message)};
    for (int c = 0; c < 8; ++c) results_->setItem(row, c, new QTableWidgetItem(cells[c]));
    ++row;
  }
  results_->resizeColumnsToContents();
}

void BatchWindow::open_folder_of(int row) {
  if (row < 0 || row >= static_cast<int>(report_.holes.size())) return;
  const HoleResult& hole = report_.holes[static_cast<std::size_t>(row)];
  if (hole.status != HoleStatus::Made && hole.status != HoleStatus::Blocked) {
    services_.messages->show(this, MessageSink::Kind::Failure,
                             QStringLiteral("钻孔 %1 没有生成文件夹").arg(QString::fromStdString(hole.name)));
    return;
  }
  open_address(services_, this, QUrl::fromLocalFile(text(hole.folder)));
}

}  // namespace zelmar::gui
