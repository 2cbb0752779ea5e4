// The application's title, which the error box carries: the program file's
// name without its folder, cut at its first full stop, every character after
// the first in lower case.
#pragma once

#include <QString>

namespace tarsevo::ui {

//   "/usr/bin/tarsevo"          -> "tarsevo"
//   "/opt/TARSEVO.EXE"          -> "Tarsevo"
//   "/x/Tarsevo.v1.bin"         -> "Tarsevo"
//   "/x/.hidden"                -> ""
QString ApplicationTitle(const QString& programFilePath);

}  // namespace tarsevo::ui
