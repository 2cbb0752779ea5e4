#include "ui/application_title.h"

#include <QFileInfo>

namespace tarsevo::ui {

QString ApplicationTitle(const QString& programFilePath) {
  QString name = QFileInfo(programFilePath).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    name.truncate(dot);
  }
  if (name.isEmpty()) {
    return name;
  }
  // The first character is kept as it is; it may be a surrogate pair.
  const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(firstLength) + name.mid(firstLength).toLower();
}

}  // namespace tarsevo::ui
