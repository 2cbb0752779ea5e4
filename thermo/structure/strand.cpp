#include "thermo/structure/strand.h"

#include <cstdio>
#include <string>

namespace tarsevo::thermo {
namespace {

int Code(char letter) {
  switch (letter) {
    case 'A':
    case 'a':
      return 0;
    case 'C':
    case 'c':
      return 1;
    case 'G':
    case 'g':
      return 2;
    case 'T':
    case 't':
      return 3;
    case 'N':
    case 'n':
      return 4;
    default:
      return -1;
  }
}

std::string Shown(char letter) {
  const auto byte = static_cast<unsigned char>(letter);
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, letter);
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

}  // namespace

Result<Strand, SequenceError> ParseStrand(std::string_view sequence) {
  if (sequence.empty()) return SequenceError{SequenceFault::kEmpty, "empty sequence"};
  if (sequence.size() > kMaxStrandLength) {
    return SequenceError{SequenceFault::kTooLong, "sequence of " + std::to_string(sequence.size()) +
                                                      " nt is longer than the " + std::to_string(kMaxStrandLength) +
                                                      " nt supported"};
  }
  Strand strand;
  strand.length = sequence.size();
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const int code = Code(sequence[i]);
    if (code < 0) {
      return SequenceError{SequenceFault::kNotABase, "'" + Shown(sequence[i]) + "' at position " +
                                                         std::to_string(i + 1) + " is not A, C, G, T or N"};
    }
    strand.codes[i] = static_cast<std::uint8_t>(code);
  }
  return strand;
}

std::string StrandText(const Strand& strand) {
  std::string text(strand.length, 'N');
  for (std::size_t i = 0; i < strand.length; ++i) text[i] = "ACGTN"[strand.codes[i]];
  return text;
}

}  // namespace tarsevo::thermo
