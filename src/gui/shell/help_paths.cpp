/*
 * Joins the names of the readme and the guide to the program's folder, and decides by scheme which
 * addresses may be passed on for opening.
 */
#include "gui/shell/help_paths.h"

namespace zelmar::gui {
namespace {

QString beside_program(const QString& program_folder, const QString& name, QChar separator) {
  QString path = program_folder;
  if (!path.endsWith(u'\\') && !path.endsWith(u'/')) path += separator;
  return path + name;
}

}  // namespace

QString readme_path(const QString& program_folder, QChar separator) {
  return beside_program(program_folder, QStringLiteral("readme.txt"), separator);
}

QUrl default_web_page(const QString& program_folder) {
  return QUrl::fromLocalFile(beside_program(program_folder, QStringLiteral("guide.html"), u'/'));
}

// A file address needs a path and a web address needs a host, so "https:" alone is refused, as is
// any other scheme, such as mailto.
bool may_open(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == u"file") return !url.path().isEmpty();
  return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

}  // namespace zelmar::gui
