#include "core/detail/big_uint.h"

#include <algorithm>
#include <bit>

namespace tarsevo::detail {
namespace {

constexpr int kLimbBits = 32;
constexpr uint32_t kPow10Chunk = 1'000'000'000u;  // 10^9, the largest power of ten in a limb
constexpr int kPow10ChunkDigits = 9;
constexpr uint32_t kPow10Small[] = {1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u};

// Limb i of b << bits, for bits >= 0 (0 outside b's limbs).
uint32_t ShiftedLimb(const std::vector<uint32_t>& b, int64_t bits, int64_t i) {
  const int64_t whole = bits / kLimbBits;
  const int part = static_cast<int>(bits % kLimbBits);
  const int64_t src = i - whole;
  const uint64_t hi = src >= 0 && src < static_cast<int64_t>(b.size()) ? b[static_cast<size_t>(src)] : 0u;
  if (part == 0) return static_cast<uint32_t>(hi);
  const uint64_t lo = src - 1 >= 0 && src - 1 < static_cast<int64_t>(b.size()) ? b[static_cast<size_t>(src - 1)] : 0u;
  return static_cast<uint32_t>((hi << part) | (lo >> (kLimbBits - part)));
}

}  // namespace

BigUInt::BigUInt(uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<uint32_t>(value));
    value >>= kLimbBits;
  }
}

int64_t BigUInt::BitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<int64_t>(limbs_.size() - 1) * kLimbBits + (kLimbBits - std::countl_zero(limbs_.back()));
}

void BigUInt::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

void BigUInt::MulAddSmall(uint32_t factor, uint32_t addend) {
  uint64_t carry = addend;
  for (uint32_t& limb : limbs_) {
    const uint64_t t = uint64_t{limb} * factor + carry;
    limb = static_cast<uint32_t>(t);
    carry = t >> kLimbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  Trim();
}

void BigUInt::MulPow10(int64_t n) {
  for (; n >= kPow10ChunkDigits; n -= kPow10ChunkDigits) MulAddSmall(kPow10Chunk, 0);
  if (n > 0) MulAddSmall(kPow10Small[n], 0);
}

void BigUInt::ShiftLeft(int64_t bits) {
  if (IsZero() || bits <= 0) return;
  const int64_t newSize = static_cast<int64_t>(limbs_.size()) + bits / kLimbBits + 1;
  std::vector<uint32_t> out(static_cast<size_t>(newSize));
  for (int64_t i = 0; i < newSize; ++i) out[static_cast<size_t>(i)] = ShiftedLimb(limbs_, bits, i);
  limbs_ = std::move(out);
  Trim();
}

int BigUInt::Compare(const BigUInt& a, const BigUInt& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

bool BigUInt::LessThanShifted(const BigUInt& b, int64_t bits) const {
  const int64_t shiftedBits = b.BitLength() + bits;
  if (BitLength() != shiftedBits) return BitLength() < shiftedBits;
  for (int64_t i = static_cast<int64_t>(limbs_.size()); i-- > 0;) {
    const uint32_t other = ShiftedLimb(b.limbs_, bits, i);
    if (limbs_[static_cast<size_t>(i)] != other) return limbs_[static_cast<size_t>(i)] < other;
  }
  return false;
}

void BigUInt::SubtractShifted(const BigUInt& b, int64_t bits) {
  int64_t borrow = 0;
  for (int64_t i = bits / kLimbBits; i < static_cast<int64_t>(limbs_.size()); ++i) {
    const int64_t d = int64_t{limbs_[static_cast<size_t>(i)]} - ShiftedLimb(b.limbs_, bits, i) - borrow;
    borrow = d < 0 ? 1 : 0;
    limbs_[static_cast<size_t>(i)] = static_cast<uint32_t>(d + (borrow << kLimbBits));
  }
  Trim();
}

U128 BigUInt::DivideShortQuotient(const BigUInt& divisor) {
  U128 q;
  const int64_t top = BitLength() - divisor.BitLength();
  for (int64_t bit = std::max<int64_t>(top, 0); bit >= 0; --bit) {
    if (!LessThanShifted(divisor, bit)) {
      SubtractShifted(divisor, bit);
      if (bit >= 64) {
        q.hi |= uint64_t{1} << (bit - 64);
      } else {
        q.lo |= uint64_t{1} << bit;
      }
    }
  }
  return q;
}

}  // namespace tarsevo::detail
