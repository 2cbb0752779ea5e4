// File names between Qt and the file library: Qt hands out QStrings, the
// library opens std::filesystem::paths. The conversion is the one Qt's own
// file access uses, so a name that Qt can open reaches the same file:
// UTF-16 on Windows, the 8-bit file-name encoding elsewhere (QFile::encodeName,
// UTF-8 in Qt 6).
#pragma once

#include <QString>
#include <filesystem>

namespace tarsevo::ui {

//   "/tmp/a.olg" -> /tmp/a.olg    "/tmp/ä.olg" -> bytes 2F 74 6D 70 2F C3 A4 2E 6F 6C 67 (Linux)
//   "C:/Lib/ä.olg" (Windows) -> L"C:/Lib/ä.olg"
std::filesystem::path ToFilesystemPath(const QString& name);

// The reverse: ToFilesystemPath(name) -> name.
QString FromFilesystemPath(const std::filesystem::path& path);

}  // namespace tarsevo::ui
