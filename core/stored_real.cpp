#include "core/stored_real.h"

#include "core/calc_error.h"

namespace tarsevo {
namespace {

constexpr int kDroppedBits = 64 - TStoredReal::kSignificandBits;  // 24 low bits of the Extended significand
constexpr uint64_t kFirstDroppedBit = uint64_t{1} << (kDroppedBits - 1);
constexpr uint64_t kDroppedMask = (uint64_t{1} << kDroppedBits) - 1;
constexpr uint64_t kStoredUlp = uint64_t{1} << kDroppedBits;

}  // namespace

TStoredReal::TStoredReal(Extended value) {
  const int biased = value.BiasedExponent();
  // Zero and subnormals (far below 2^-128) both store as +0, as does anything
  // with magnitude below 2^-128 before rounding.
  if (value.IsZero() || biased == 0 || biased - Extended::kExponentBias < kMinExponent) return;
  int exponent = biased - Extended::kExponentBias;  // value = (sig / 2^63) * 2^exponent
  uint64_t sig = value.Significand();
  // Round by the first dropped bit alone: ties away from zero.
  const bool roundUp = (sig & kFirstDroppedBit) != 0;
  sig &= ~kDroppedMask;
  if (roundUp) {
    sig += kStoredUlp;
    if (sig == 0) {  // carried out of the top: 2^64 -> 2^63, one binade up
      sig = Extended::kLeadingBit;
      ++exponent;
    }
  }
  if (exponent > kMaxExponent) ThrowFault(Fault::kOverflow);
  const uint16_t sign = value.IsNegative() ? Extended::kSignBit : uint16_t{0};
  value_ = Extended::FromBits(static_cast<uint16_t>(sign | (exponent + Extended::kExponentBias)), sig);
}

}  // namespace tarsevo
