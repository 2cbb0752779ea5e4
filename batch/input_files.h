// Which kind of input a FILE argument is, and reading the single oligo of a
// sequence (.olg) or KESTRAN (.crd) file by the window's reading rules.
#pragma once

#include <string>
#include <string_view>

#include "batch/byte_streams.h"

namespace tarsevo::batch {

// How a file's oligos are read. kByName looks at the file's name: a name
// ending in ".olg" (any letter case) is a sequence file, one ending in ".crd"
// a KESTRAN file, anything else (standard input included) a list.
enum class InputType { kByName, kList, kSequenceFile, kKestranFile };

// The name that stands for standard input among the files.
inline constexpr std::string_view kStandardInputName = "-";

// The type a FILE argument is read as: the forced type when there is one,
// else by the name's ending in any letter case:
//   ("a.olg", kByName) -> kSequenceFile    ("B.OLG", kByName) -> kSequenceFile
//   ("c.Crd", kByName) -> kKestranFile     ("d.txt", kByName) -> kList
//   ("-", kByName)     -> kList            ("e.txt", kKestranFile) -> kKestranFile
InputType ResolveInputType(std::string_view fileName, InputType forced);

// The name of a file's oligo: the file's name without its folder.
//   "data/x.olg" -> "x.olg"   "x.crd" -> "x.crd"   "-" -> "-"
std::string OligoNameOfFile(std::string_view fileName);

// The oligo of a sequence or KESTRAN file.
struct FileOligo {
  std::string sequence;  // line 1, as the file holds it
  bool phosphate5 = false;
  bool phosphate3 = false;
};

// Reads a sequence file (line 1 and both flags) or a KESTRAN file (line 1;
// the flags are the defaults given). "-" reads standard input through
// `standardInput`. Throws FileError ("File not found", "Invalid numeric
// input", ...).
FileOligo ReadSingleOligoFile(const std::string& fileName, InputType type, bool defaultPhosphate5,
                              bool defaultPhosphate3, ByteSource& standardInput);

}  // namespace tarsevo::batch
