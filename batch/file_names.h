// File names as tarsevo-cli holds them, and the paths they name. A name is
// the bytes of its command-line argument: on POSIX systems the bytes as
// given, on Windows the UTF-8 form of the wide command line. So a file named
// in any script can be read on Windows, and its name is written as a Linux
// build writes it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarsevo::batch {

// The path a file name names.
//   POSIX:   the bytes unchanged, whatever their encoding
//   Windows: decoded from UTF-8: "M\xC3\xBCller.olg" -> L"M\u00FCller.olg";
//            throws std::filesystem::filesystem_error for bytes that are no
//            UTF-8
std::filesystem::path PathOfFileName(std::string_view name);

// The file name of a path, so that FileNameOfPath(PathOfFileName(n)) == n.
//   POSIX:   the bytes unchanged
//   Windows: UTF-8: L"\u5F15\u7269.olg" -> "\xE5\xBC\x95\xE7\x89\xA9.olg";
//            throws std::filesystem::filesystem_error for a lone surrogate
std::string FileNameOfPath(const std::filesystem::path& path);

}  // namespace tarsevo::batch
