#include "gui/shell/help_paths.h"

namespace zelmar::gui {

QString readme_path(const QString& program_folder, QChar separator) {
  QString path = program_folder;
  if (!path.endsWith(u'\\') && !path.endsWith(u'/')) path += separator;
  return path + QStringLiteral("readme.txt");
}

QUrl default_web_page(const QString& program_folder) {
  return QUrl::fromLocalFile(program_folder + QStringLiteral("/guide.html"));
}

bool may_open(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == u"file") return !url.path().isEmpty();
  return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

}  // namespace zelmar::gui
