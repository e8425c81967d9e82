#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

class QWidget;

namespace zelmar::gui {

/// Asks the user for files and folders; tests answer instead. An empty answer: cancelled.
class Choosers {
 public:
  virtual ~Choosers() = default;
  /// One drilling workbook (workbook_suffixes()), starting where `current` lies.
  virtual QString workbook(QWidget* parent, const QString& current) = 0;
  /// Several workbooks at once.
  virtual QStringList workbooks(QWidget* parent, const QString& folder) = 0;
  virtual QString folder(QWidget* parent, const QString& current, const QString& caption) = 0;
  /// A drillhole database: a workbook of tables, or any table file of a folder of them.
  virtual QString database(QWidget* parent, const QString& current) = 0;
  /// One of the holes listed (one line each); -1 when none was chosen.
  virtual int hole(QWidget* parent, const QString& database, const QStringList& holes) = 0;
};

/// The system's file dialogs.
class FileDialogs : public Choosers {
 public:
  QString workbook(QWidget* parent, const QString& current) override;
  QStringList workbooks(QWidget* parent, const QString& folder) override;
  QString folder(QWidget* parent, const QString& current, const QString& caption) override;
  QString database(QWidget* parent, const QString& current) override;
  int hole(QWidget* parent, const QString& database, const QStringList& holes) override;
};

/// The database a choice of Choosers::database names: a table file stands for its folder.
std::filesystem::path database_path(const QString& chosen);

/// The file dialog's filter of the workbooks the program reads.
QString workbook_filter();

}  // namespace zelmar::gui
