// Helpers shared by the sequence-file tests: scratch folders, raw file bytes
// and test-row names made from input bytes.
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

// A test-row name spelling out input bytes: letters and digits stay, other
// bytes become words, a run of 5 or more equal bytes is counted:
//   "ACGT\r\n1"   -> "ACGT_CR_LF_1"        ""          -> "empty"
//   " $ff"        -> "SP_dollar_ff"        "1.0"       -> "1_dot_0"
//   "\x1A" "5"    -> "EOF_5"               "\xB9"      -> "xB9"
//   "0000000001"  -> "0times9_1"
std::string RowName(std::string_view bytes);

}  // namespace tarsevo::testkit
