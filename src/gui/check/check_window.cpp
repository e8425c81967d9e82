#include "gui/check/check_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/check/finding_report.h"
#include "core/check/workbook_check.h"
#include "core/workbook/cell_listing.h"
#include "core/database/database_check.h"
#include "core/database/drillhole_database.h"
#include "core/workbook/workbook_messages.h"
#include "core/workbook/workbook_schema.h"
#include "core/base/error.h"
#include "gui/shell/utf8_text.h"
#include "gui/work/background.h"
#include "gui/work/hole_cache.h"

namespace zelmar::gui {
namespace {

enum Column { kSheet, kRow, kColumn, kContent, kMessage, kSeverity, kColumnCount };
constexpr const char* kHeadings[kColumnCount] = {"工作表", "行", "列", "内容", "问题", "级别"};
constexpr int kSortRole = Qt::UserRole;

/// A cell of the table: its text, and what it sorts by.
QStandardItem* item(const QString& text, const QVariant& sort_key) {
  auto* cell = new QStandardItem(text);
  cell->setData(sort_key, kSortRole);
  cell->setEditable(false);
  return cell;
}

/// A line of the table: a finding, or the findings that differ only by their row, with the
/// content and the sentence cut as the command line's table cuts them.
QList<QStandardItem*> table_row(const FindingLine& line) {
  const Finding& f = *line.finding;
  const int first_row = line.rows.empty() ? 0 : line.rows.front();
  // the sheet sorts by sheet, row and column, so that sorting by it restores the check's order
  const qlonglong place = (static_cast<qlonglong>(f.sheet) << 40) | (static_cast<qlonglong>(first_row) << 16) | f.column;
  const FindingPlace at = finding_place(f);  // a hole of a database: its table, line and column
  const QString content = qstring(cut_cell(f.content));
  const QString message = qstring(cut_cell(f.message, kShownMessageCharacters));
  QList<QStandardItem*> row{
      item(qstring(at.sheet), place),
      item(qstring(rows_label(line.rows)), first_row),
      item(qstring(at.column), f.column),
      item(content, content),
      item(message, message),
      item(qstring(severity_name(f.severity)), f.severity == Severity::Error ? 0 : 1),
  };
  row[kRow]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (f.severity == Severity::Error) row[kSeverity]->setForeground(Qt::red);
  return row;
}

}  // namespace

CheckWindow::CheckWindow(std::filesystem::path workbook, std::optional<std::string> database_hole, QWidget* parent,
                         HoleCache* holes)
    : QWidget(parent),
      own_holes_(holes ? nullptr : std::make_unique<HoleCache>()),
      holes_(holes ? holes : own_holes_.get()),
      workbook_(std::move(workbook)),
      database_hole_(std::move(database_hole)) {
  setObjectName("CheckWindow");
  setWindowTitle("检查钻孔数据");
  resize(900, 480);

  summary_ = new QLabel(this);
  summary_->setObjectName("summaryLabel");
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  findings_ = new QStandardItemModel(0, kColumnCount, this);
  for (int c = 0; c < kColumnCount; ++c) findings_->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kHeadings[c]));
  auto* sorted = new QSortFilterProxyModel(this);
  sorted->setSourceModel(findings_);
  sorted->setSortRole(kSortRole);

  auto* table = table_ = new QTableView(this);
  table->setObjectName("findingsTable");
  table->setModel(sorted);
  table->setSortingEnabled(true);
  table->sortByColumn(kSheet, Qt::AscendingOrder);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setTabKeyNavigation(false);  // Tab goes on to the buttons; the arrows move in the table
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setSectionResizeMode(kMessage, QHeaderView::Stretch);

  auto* again = new QPushButton("重新检查(&R)", this);
  again->setObjectName("recheckButton");
  connect(again, &QPushButton::clicked, this, &CheckWindow::recheck);

  auto* cells = new QPushButton("读到的内容(&C)", this);
  cells->setObjectName("cellsButton");
  cells->setToolTip("显示所选问题那一行的单元格：Zelmar 从工作簿读到的类型和值");
  connect(cells, &QPushButton::clicked, this, &CheckWindow::show_cells);
  // a double click, or Enter on a finding
  connect(table, &QTableView::activated, this, &CheckWindow::show_cells);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cells);
  buttons->addWidget(again);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(table, 1);
  layout->addLayout(buttons);
  setTabOrder(table, cells);
  setTabOrder(cells, again);

  recheck();
}

CheckWindow::~CheckWindow() = default;

void CheckWindow::recheck() {
  findings_->removeRows(0, findings_->rowCount());
  read_.reset();
  // read and checked in the background; the table is filled here
  struct Checked {
    std::shared_ptr<const Workbook> workbook;
    std::vector<Finding> findings;
    QString summary;
    bool faults = false;
  };
  try {
    const Checked checked = in_background(this, QStringLiteral("正在检查钻孔数据……"), [this] {
      Checked c;
      // a hole of a database: the tables' own faults follow the hole's findings
      const auto database = database_hole_ ? holes_->database(workbook_) : nullptr;
      if (database && !database->refusals(*database_hole_).empty()) {
        // a hole the tables cannot make: their faults say why
        c.summary = QString::fromStdString(format_database_faults(database_faults(*database))).trimmed();
        c.faults = true;
        return c;
      }
      // a value of the collar or survey rows the rules refuse is left out: the tables' faults name it
      std::vector<DatabaseFault> values;
      c.workbook = database ? std::make_shared<const Workbook>(database->hole(*database_hole_, &values))
                            : holes_->hole(workbook_, database_hole_);
      c.findings = check_workbook(*c.workbook);
      c.summary = qstring(findings_summary(c.workbook->name(), c.findings));
      if (database) {
        const std::vector<DatabaseFault> found = database_faults(*database);
        c.faults = !found.empty();
        c.summary += QStringLiteral("\n") + QString::fromStdString(format_database_faults(found)).trimmed();
      }
      return c;
    });
    read_ = checked.workbook;
    for (const FindingLine& line : finding_lines(checked.findings)) findings_->appendRow(table_row(line));
    summary_->setText(checked.summary);
    summary_->setStyleSheet(has_errors(checked.findings) || checked.faults ? "color: red;" : "");
  } catch (const Error& e) {
    summary_->setText(QString::fromUtf8(e.what()));
    summary_->setStyleSheet("color: red;");
  }
}

void CheckWindow::show_cells() {
  const QModelIndex current = table_->currentIndex();
  if (!read_ || !current.isValid()) return;
  const QModelIndex place = table_->model()->index(current.row(), kSheet);
  const qlonglong key = table_->model()->data(place, kSortRole).toLongLong();
  const int sheet = static_cast<int>(key >> 40), row = static_cast<int>((key >> 16) & 0xFFFFFF);
  if (!cells_) {
    cells_ = new QWidget(this, Qt::Window);
    cells_->setObjectName("CellsWindow");
    cells_->setWindowTitle("读到的内容");
    auto* text = new QPlainTextEdit(cells_);
    text->setObjectName("cellsText");
    text->setReadOnly(true);
    auto* layout = new QVBoxLayout(cells_);
    layout->addWidget(text);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), cells_);
    connect(escape, &QShortcut::activated, cells_, &QWidget::close);
    cells_->resize(480, 320);
  }
  cells_->findChild<QPlainTextEdit*>("cellsText")->setPlainText(qstring(row_listing(*read_, sheet, row)));
  cells_->show();
  cells_->raise();
}

}  // namespace zelmar::gui
