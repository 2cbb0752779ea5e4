// A strand as the structure routines read it: checked once, coded once, so
// that a list's strands can meet in every pair without being read again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "thermo/result.h"

namespace tarsevo::thermo {

// The longest strand the structure routines take, for hairpins and for both
// strands of a dimer: a synthetic oligo's length. (ntthal takes one dimer
// strand of any length when the other has at most 60 nt; here both are
// limited, which keeps a workspace's memory fixed.)
inline constexpr std::size_t kMaxStrandLength = 60;

// A strand of 1 to kMaxStrandLength nucleotides, 5'->3', in the codes
// A=0, C=1, G=2, T=3, N=4 (N pairs with nothing).
struct Strand {
  std::array<std::uint8_t, kMaxStrandLength> codes{};
  std::size_t length = 0;

  bool operator==(const Strand& other) const = default;
};

// Why a text is not a strand the routines take, and the message the user
// sees.
enum class SequenceFault {
  kEmpty,     // "empty sequence"
  kTooLong,   // "sequence of 61 nt is longer than the 60 nt supported"
  kNotABase,  // "'X' at position 5 is not A, C, G, T or N"
};
struct SequenceError {
  SequenceFault fault;
  std::string message;
};

// Checks and codes a sequence written 5'->3'. Letters A, C, G, T and N in
// either case; N is a position that pairs with nothing. A text that is no
// strand gives its error:
//   "ACGTN", "acgt" -> the strand
//   ""              -> kEmpty, "empty sequence"
//   61 letters      -> kTooLong, "sequence of 61 nt is longer than the 60 nt supported"
//   "ACXT", "AC T"  -> kNotABase, "'X' at position 3 is not A, C, G, T or N"
//                      (a byte that is not printable ASCII is shown as \xHH)
Result<Strand, SequenceError> ParseStrand(std::string_view sequence);

// The letters of a strand, upper case: ParseStrand("acgn") -> "ACGN".
std::string StrandText(const Strand& strand);

}  // namespace tarsevo::thermo
