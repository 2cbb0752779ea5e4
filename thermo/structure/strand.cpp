#include "thermo/structure/strand.h"

#include "thermo/structure/detail/energy_tables.h"
#include "thermo/structure/detail/sequence_errors.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace tarsevo::thermo {
namespace {

std::string Shown(char letter) {
  const auto byte = static_cast<unsigned char>(letter);
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, letter);
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

}  // namespace

Strand::Strand(std::span<const std::uint8_t> codes) : size_(codes.size()) {
  if (size_ <= kMaxOligoLength) {
    std::copy(codes.begin(), codes.end(), inline_.begin());
  } else {
    heap_.assign(codes.begin(), codes.end());
  }
}

bool operator==(const Strand& a, const Strand& b) {
  const auto x = a.codes(), y = b.codes();
  return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

Result<Strand, SequenceError> ParseStrand(std::string_view sequence, std::size_t maxLength) {
  if (auto error = detail::LengthError(sequence, maxLength)) return std::move(*error);
  std::array<std::uint8_t, kMaxOligoLength> shortCodes;
  std::vector<std::uint8_t> longCodes;
  std::uint8_t* codes = shortCodes.data();
  if (sequence.size() > kMaxOligoLength) {
    longCodes.resize(sequence.size());
    codes = longCodes.data();
  }
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const std::uint8_t code = detail::NucleotideCode(sequence[i]);
    if (code == detail::kN) return detail::NotABase(sequence, i, "A, C, G or T");
    codes[i] = code;
  }
  return Strand({codes, sequence.size()});
}

std::optional<SequenceError> DimerLengthError(const Strand& strand1, const Strand& strand2) {
  if (strand1.size() <= kMaxOligoLength || strand2.size() <= kMaxOligoLength) return std::nullopt;
  return SequenceError{SequenceFault::kBothLong,
                       "both sequences are longer than " + std::to_string(kMaxOligoLength) + " nt (" +
                           std::to_string(strand1.size()) + " and " + std::to_string(strand2.size()) +
                           " nt): one strand of a pair may be up to " + std::to_string(kMaxTargetLength) +
                           " nt when the other has at most " + std::to_string(kMaxOligoLength)};
}

void Strand::SetCode(std::size_t i, std::uint8_t code) {
  (size_ <= kMaxOligoLength ? inline_.data() : heap_.data())[i] = code;
}

namespace detail {

std::optional<SequenceError> LengthError(std::string_view sequence, std::size_t maxLength) {
  if (sequence.empty()) return SequenceError{SequenceFault::kEmpty, "empty sequence"};
  if (sequence.size() <= maxLength) return std::nullopt;
  return SequenceError{SequenceFault::kTooLong, "sequence of " + std::to_string(sequence.size()) +
                                                    " nt is longer than the " + std::to_string(maxLength) +
                                                    " nt supported"};
}

SequenceError NotABase(std::string_view sequence, std::size_t index, std::string_view letters) {
  return SequenceError{SequenceFault::kNotABase, "'" + Shown(sequence[index]) + "' at position " +
                                                     std::to_string(index + 1) + " is not " + std::string(letters)};
}

}  // namespace detail

std::string StrandText(const Strand& strand) {
  std::string text(strand.size(), 'N');
  for (std::size_t i = 0; i < strand.size(); ++i) text[i] = "ACGTN"[strand[i]];
  return text;
}

}  // namespace tarsevo::thermo
