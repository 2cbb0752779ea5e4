// The one failure type of the structure engine: an input it cannot take. It
// carries the message the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace tarsevo::thermo {

enum class StructureErrorKind {
  kEmptyStrand,        // "empty sequence"
  kStrandTooLong,      // "sequence of 61 nt is longer than the 60 nt supported"
  kInvalidLetter,      // "'X' at position 5 is not A, C, G, T or N"
  kInvalidConditions,  // "maxloop 31 is outside 0 to 30" and the like, naming the figure
};

class StructureError : public std::invalid_argument {
 public:
  StructureError(StructureErrorKind kind, const std::string& message) : std::invalid_argument(message), kind_(kind) {}
  StructureErrorKind kind() const noexcept { return kind_; }

 private:
  StructureErrorKind kind_;
};

}  // namespace tarsevo::thermo
