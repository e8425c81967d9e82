#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/run/hole_source.h"

namespace zelmar::gui {

/// What the desktop application remembers between runs (QSettings): the workbook, the last ten
/// workbooks, the output folder, whether appended files are replaced, and the dialogs' values
/// per workbook, but those of the organisation's cells (company, names) for all workbooks. The first start takes the defaults it is made with.
class Workspace : public QObject {
  Q_OBJECT
 public:
  Workspace(std::filesystem::path default_workbook, std::filesystem::path default_folder, QObject* parent = nullptr);

  /// The current workbook, or the drillhole database whose hole database_hole() is current.
  const std::filesystem::path& workbook() const { return workbook_; }
  const std::optional<std::string>& database_hole() const { return database_hole_; }
  /// The current hole: the workbook, or the database's hole. Its dialogs' values and its folder
  /// are remembered by its absolute path (and a database's hole by its id too).
  HoleSource hole() const;
  /// Makes the workbook current and puts it first among the recent ones. Throws Error, changing
  /// nothing, when no folder was chosen for it and its name makes no folder beside it
  /// (named_folder(): "...xls", "CON.xls").
  void set_workbook(const std::filesystem::path& workbook);
  /// Makes a hole of a drillhole database current; its files go beside the database into a
  /// folder named by its id, as batch names them, until one is chosen for it. Throws Error,
  /// changing nothing, when the id makes no folder ("../ZK1", an absolute path, "CON").
  void set_database_hole(const std::filesystem::path& database, const std::string& id);
  /// The last ten workbooks, the latest first.
  QStringList recent() const;

  /// The output folder of the current workbook: the one chosen for it, else a folder named after
  /// it beside it ("ZK1201.xls" → "ZK1201/"), so that two holes never share a folder by accident.
  const std::filesystem::path& output_folder() const { return output_folder_; }
  /// Chooses the output folder of the current workbook (remembered for it).
  void set_output_folder(const std::filesystem::path& folder);
  /// The folder a workbook's files go to before one is chosen for it: beside it, named by its
  /// file name without the extension; throws Error when that name makes no folder.
  static std::filesystem::path folder_beside(const std::filesystem::path& workbook);
  /// The output folder of a workbook or of a database's hole: the one chosen for it, else the
  /// one beside it (named by the workbook, or by the hole's 工程号). Throws Error as above.
  static std::filesystem::path folder_of(const std::filesystem::path& workbook,
                                         const std::optional<std::string>& database_hole);

  bool replace_appended() const { return replace_appended_; }
  void set_replace_appended(bool replace);
  /// Whether a run asks before adding a block to an appended file (until 不再询问 is ticked).
  bool ask_before_appending() const { return ask_before_appending_; }
  void set_ask_before_appending(bool ask);

  /// The values last used in the dialogs with this hole, by field key, and the organisation's
  /// as last used with any.
  std::map<std::string, std::string> remembered(const HoleSource& hole) const;
  /// The organisation's cells as last used (field keys), for the holes of a batch.
  std::map<std::string, std::string> organisation() const;
  /// Keeps these values for this hole, over those kept before.
  void remember(const HoleSource& hole, const std::map<std::string, std::string>& values);
  /// One value typed in one dialog that the other dialogs show too (title, depth).
  void share(const std::string& key, const QString& value, const QObject* from);

 signals:
  void workbookChanged();
  void outputFolderChanged();
  void sharedValueChanged(const QString& key, const QString& value, const QObject* from);

 private:
  void make_current(const std::filesystem::path& folder);

  std::filesystem::path workbook_;
  std::optional<std::string> database_hole_;
  std::filesystem::path output_folder_;
  bool replace_appended_ = false;
  bool ask_before_appending_ = true;
};

/// How many workbooks 最近使用的工作簿 lists.
inline constexpr int kRecentWorkbooks = 10;

}  // namespace zelmar::gui
