/*
 * Builds random temporary file names; CreateTempFile asks for another when one is already taken.
 */
#include <cstdint>
#include <random>

#include "files/detail/system_file.h"

namespace tarsevo::detail {

std::string TempFileName() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr char kHexDigits[] = "0123456789abcdef";
  constexpr int kRandomDigits = 12;
  constexpr unsigned kDigitMask = 0xF;
  constexpr int kDigitBits = 4;
  std::string name = ".tarsevo-";
  std::uint64_t bits = random();
  // Each digit uses up the low four bits, so 12 digits take 48 of 64.
  for (int digit = 0; digit < kRandomDigits; ++digit, bits >>= kDigitBits) name += kHexDigits[bits & kDigitMask];
  name += ".tmp";
  return name;
}

}  // namespace tarsevo::detail
