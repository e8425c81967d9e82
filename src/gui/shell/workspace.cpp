#include "gui/shell/workspace.h"
#include "gui/shell/native_path.h"

#include <QSettings>

#include <algorithm>
#include <iterator>

#include "core/base/path_name.h"
#include "core/commands.h"
#include "core/base/error.h"
#include "core/input_fields.h"
#include "core/exchange/output_interface.h"
#include "core/tables/chart_blocks.h"

namespace zelmar::gui {
namespace {

const QString kWorkbookKey = QStringLiteral("workspace/workbook");
const QString kHoleKey = QStringLiteral("workspace/databaseHole");
const QString kRecentKey = QStringLiteral("workspace/recent");
const QString kFolderKey = QStringLiteral("workspace/outputFolder");
const QString kReplaceKey = QStringLiteral("workspace/replaceAppended");
const QString kAskKey = QStringLiteral("workspace/askBeforeAppending");

/// The values of the organisation's cells, the same for every workbook.
const QString kOrganisationGroup = QStringLiteral("organisation");

bool is_organisation_key(const std::string& key) {
  for (const InputField& field : input_fields())
    if ((field.needs & kNeedsSignOff) && field_key(field) == key)
      return std::find(std::begin(kOrganisationCells), std::end(kOrganisationCells), field.cell) !=
             std::end(kOrganisationCells);
  return false;
}

QString text(const std::filesystem::path& path) { return QString::fromStdString(path_utf8(path)); }
std::filesystem::path path_of(const QString& text) { return native_path(text); }

/// A hole's absolute path ("DATABASE（钻孔 ID）" for a database's hole), made safe for a key.
QString hole_key(HoleSource hole) {
  hole.path = path_utf8(std::filesystem::absolute(normal_path(hole)).lexically_normal());
  const QByteArray key = QString::fromStdString(shown_hole(hole)).toUtf8();
  return QString::fromLatin1(key.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

HoleSource hole_of(const std::filesystem::path& workbook, const std::optional<std::string>& database_hole) {
  return database_hole ? HoleSource::database(workbook, *database_hole) : HoleSource::workbook(workbook);
}

/// The settings group of a hole's dialog values, and the key of its output folder.
QString workbook_group(const HoleSource& hole) { return QStringLiteral("dialogs/") + hole_key(hole); }
QString folder_key(const HoleSource& hole) { return QStringLiteral("folders/") + hole_key(hole); }

}  // namespace

Workspace::Workspace(std::filesystem::path default_workbook, std::filesystem::path default_folder, QObject* parent)
    : QObject(parent) {
  QSettings settings;
  workbook_ = path_of(settings.value(kWorkbookKey, text(default_workbook)).toString());
  if (settings.contains(kHoleKey)) database_hole_ = settings.value(kHoleKey).toString().toStdString();
  // the one folder an earlier release remembered belongs to the workbook that was current then
  if (settings.contains(kFolderKey) && !settings.contains(folder_key(HoleSource::workbook(workbook_))))
    settings.setValue(folder_key(HoleSource::workbook(workbook_)), settings.value(kFolderKey));
  settings.remove(kFolderKey);
  try {
    output_folder_ = settings.contains(folder_key(hole())) || database_hole_ || default_folder.empty()
                         ? folder_of(workbook_, database_hole_)
                         : default_folder;
  } catch (const Error&) {
    // a name that makes no folder, remembered by a release that took it unchecked: the first start's workbook
    workbook_ = default_workbook;
    database_hole_.reset();
    settings.remove(kHoleKey);
    output_folder_ = default_folder.empty() ? folder_beside(workbook_) : default_folder;
  }
  replace_appended_ = settings.value(kReplaceKey, false).toBool();
  ask_before_appending_ = settings.value(kAskKey, true).toBool();
}

std::filesystem::path Workspace::folder_beside(const std::filesystem::path& workbook) {
  const std::string stem = path_utf8(workbook.stem());
  return named_folder(workbook.parent_path(), stem, {stem, "工作簿文件名"});
}

std::filesystem::path Workspace::folder_of(const std::filesystem::path& workbook,
                                           const std::optional<std::string>& database_hole) {
  QSettings settings;
  const QString key = folder_key(hole_of(workbook, database_hole));
  if (settings.contains(key)) return path_of(settings.value(key).toString());
  if (database_hole) return named_folder(workbook.parent_path(), *database_hole, {*database_hole, "工程号"});
  return folder_beside(workbook);
}

HoleSource Workspace::hole() const { return hole_of(workbook_, database_hole_); }

void Workspace::set_workbook(const std::filesystem::path& workbook) {
  const std::filesystem::path folder = folder_of(workbook, std::nullopt);
  workbook_ = workbook;
  database_hole_.reset();
  QStringList list = recent();
  list.removeAll(text(workbook));
  list.prepend(text(workbook));
  while (list.size() > kRecentWorkbooks) list.removeLast();
  QSettings settings;
  settings.setValue(kRecentKey, list);
  make_current(folder);
}

void Workspace::set_database_hole(const std::filesystem::path& database, const std::string& id) {
  const std::filesystem::path folder = folder_of(database, id);
  workbook_ = database;
  database_hole_ = id;
  make_current(folder);
}

void Workspace::make_current(const std::filesystem::path& folder) {
  QSettings settings;
  settings.setValue(kWorkbookKey, text(workbook_));
  if (database_hole_)
    settings.setValue(kHoleKey, QString::fromStdString(*database_hole_));
  else
    settings.remove(kHoleKey);
  settings.setValue(folder_key(hole()), text(folder));
  emit workbookChanged();
  if (folder != output_folder_) {
    output_folder_ = folder;
    emit outputFolderChanged();
  }
}

QStringList Workspace::recent() const { return QSettings().value(kRecentKey).toStringList(); }

void Workspace::set_output_folder(const std::filesystem::path& folder) {
  output_folder_ = folder;
  QSettings().setValue(folder_key(hole()), text(folder));
  emit outputFolderChanged();
}

void Workspace::set_ask_before_appending(bool ask) {
  ask_before_appending_ = ask;
  QSettings().setValue(kAskKey, ask);
}

void Workspace::set_replace_appended(bool replace) {
  replace_appended_ = replace;
  QSettings().setValue(kReplaceKey, replace);
}

std::map<std::string, std::string> Workspace::remembered(const HoleSource& hole) const {
  QSettings settings;
  std::map<std::string, std::string> values;
  for (const QString& group : {workbook_group(hole), kOrganisationGroup}) {
    settings.beginGroup(group);
    for (const QString& key : settings.childKeys()) values[key.toStdString()] = settings.value(key).toString().toStdString();
    settings.endGroup();
  }
  return values;
}

std::map<std::string, std::string> Workspace::organisation() const {
  std::map<std::string, std::string> values;
  QSettings settings;
  settings.beginGroup(kOrganisationGroup);
  for (const QString& key : settings.childKeys()) values[key.toStdString()] = settings.value(key).toString().toStdString();
  return values;
}

void Workspace::remember(const HoleSource& hole, const std::map<std::string, std::string>& values) {
  QSettings settings;
  for (const auto& [key, value] : values) {
    const bool shared = is_organisation_key(key);
    settings.setValue((shared ? kOrganisationGroup : workbook_group(hole)) + u'/' + QString::fromStdString(key),
                      QString::fromStdString(value));
  }
}

void Workspace::share(const std::string& key, const QString& value, const QObject* from) {
  emit sharedValueChanged(QString::fromStdString(key), value, from);
}

}  // namespace zelmar::gui
