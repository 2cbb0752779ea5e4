// Helpers shared by the sequence-file tests: folder listings and bytes as hex.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/scratch_files.h"

namespace tarsevo::testkit {

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// Bytes as spaced upper-case hex: "AC\r\n" -> "41 43 0D 0A", "" -> "".
std::string Hex(std::string_view bytes);


}  // namespace tarsevo::testkit
