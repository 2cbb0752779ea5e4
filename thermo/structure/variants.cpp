#include "thermo/structure/variants.h"

#include <array>
#include <bit>
#include <limits>
#include <stdexcept>
#include <utility>

#include "thermo/structure/detail/sequence_errors.h"

namespace tarsevo::thermo {
namespace {

constexpr std::uint64_t kCountBeyond = std::numeric_limits<std::uint64_t>::max();

// a x b, kCountBeyond where it would overflow.
std::uint64_t Product(std::uint64_t a, std::uint64_t b) {
  if (a == kCountBeyond || b == kCountBeyond) return kCountBeyond;
  if (a != 0 && b > kCountBeyond / a) return kCountBeyond;
  return a * b;
}

std::string CountText(std::uint64_t count) { return count == kCountBeyond ? "over 10^19" : std::to_string(count); }

SequenceError TooMany(std::string what) {
  return SequenceError{SequenceFault::kTooManyVariants,
                       std::move(what) + ": more than the " + std::to_string(kMaxVariantPairs) + " checked one by one"};
}

// The code (0 to 3) of the k-th base of a set, A C G T in that order.
std::uint8_t KthBase(BaseSet set, std::uint64_t k) {
  for (; k > 0; --k) set &= static_cast<BaseSet>(set - 1);
  return static_cast<std::uint8_t>(std::countr_zero(static_cast<unsigned>(set)));
}

// Keeps the worst structure and its variants: a candidate replaces the one
// kept if it is worse, or as bad and its variants come first.
void Offer(Structure& kept, VariantPair& keptPair, const Structure& candidate, VariantPair pair) {
  const auto first = [](VariantPair a, VariantPair b) {
    return a.variant1 != b.variant1 ? a.variant1 < b.variant1 : a.variant2 < b.variant2;
  };
  if (Worse(candidate, kept) || (!Worse(kept, candidate) && first(pair, keptPair))) {
    kept = candidate;
    keptPair = pair;
  }
}

}  // namespace

BaseSet StrandVariants::Set(std::size_t i) const {
  for (std::size_t k = 0; k < degenerate_.size(); ++k) {
    if (degenerate_[k] == i) return sets_[k];
  }
  return static_cast<BaseSet>(1u << first_[i]);
}

void StrandVariants::Variant(std::uint64_t index, Strand& out) const {
  for (std::size_t k = degenerate_.size(); k-- > 0;) {
    const auto bases = static_cast<std::uint64_t>(std::popcount(static_cast<unsigned>(sets_[k])));
    out.SetCode(degenerate_[k], KthBase(sets_[k], index % bases));
    index /= bases;
  }
}

Result<StrandVariants, SequenceError> ParseVariants(std::string_view sequence, std::size_t maxLength) {
  if (auto error = detail::LengthError(sequence, maxLength)) return std::move(*error);
  const std::array<BaseSet, 256>& sets = BaseSets(DuplexKind::kDnaDna);
  StrandVariants oligo;
  std::array<std::uint8_t, kMaxOligoLength> shortCodes;
  std::vector<std::uint8_t> longCodes;
  std::uint8_t* codes = shortCodes.data();
  if (sequence.size() > kMaxOligoLength) {
    longCodes.resize(sequence.size());
    codes = longCodes.data();
  }
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const BaseSet set = sets[static_cast<unsigned char>(sequence[i])];
    if (set == 0) return detail::NotABase(sequence, i, BaseLetters(DuplexKind::kDnaDna));
    codes[i] = KthBase(set, 0);
    if (!IsSingleBase(set)) {
      oligo.degenerate_.push_back(static_cast<std::uint32_t>(i));
      oligo.sets_.push_back(set);
      oligo.count_ = Product(oligo.count_, static_cast<std::uint64_t>(std::popcount(static_cast<unsigned>(set))));
    }
  }
  oligo.first_ = Strand({codes, sequence.size()});
  return oligo;
}

std::string VariantText(const StrandVariants& oligo, std::uint64_t index) {
  Strand variant = oligo.first();
  oligo.Variant(index, variant);
  return StrandText(variant);
}

bool Worse(const Structure& a, const Structure& b) {
  if (a.tmC.has_value() != b.tmC.has_value()) return a.tmC.has_value();
  if (a.tmC && *a.tmC != *b.tmC) return *a.tmC > *b.tmC;
  if (a.found != b.found) return a.found;
  return a.found && a.dG < b.dG;
}

Result<VariantHairpin, SequenceError> WorstHairpin(const StrandVariants& oligo, const StructureSetting& setting,
                                                   StructureWorkspace& workspace) {
  if (oligo.plain()) return VariantHairpin{FindHairpin(oligo.first(), setting, workspace), 0};
  if (oligo.count() > kMaxVariantPairs) {
    return TooMany("the oligo stands for " + CountText(oligo.count()) + " variants");
  }
  VariantHairpin worst;
  VariantPair keptPair;
  Strand variant = oligo.first();
  for (std::uint64_t v = 0; v < oligo.count(); ++v) {
    oligo.Variant(v, variant);
    const Structure hairpin = FindHairpin(variant, setting, workspace);
    if (v == 0) {
      worst.hairpin = hairpin;
    } else {
      Offer(worst.hairpin, keptPair, hairpin, {v, 0});
    }
  }
  worst.variant = keptPair.variant1;
  return worst;
}

Result<VariantDimers, SequenceError> WorstDimers(const StrandVariants& oligo1, const StrandVariants& oligo2,
                                                 const StructureSetting& setting, StructureWorkspace& workspace) {
  if (oligo1.plain() && oligo2.plain()) {
    return VariantDimers{FindDimers(oligo1.first(), oligo2.first(), setting, workspace), {}, {}, {}};
  }
  const std::uint64_t pairs = Product(oligo1.count(), oligo2.count());
  if (pairs > kMaxVariantPairs) {
    return TooMany("the pair stands for " + CountText(pairs) + " pairs of variants (" + CountText(oligo1.count()) +
                   " x " + CountText(oligo2.count()) + ")");
  }
  VariantDimers worst;
  Strand variant1 = oligo1.first(), variant2 = oligo2.first();
  for (std::uint64_t v1 = 0; v1 < oligo1.count(); ++v1) {
    oligo1.Variant(v1, variant1);
    for (std::uint64_t v2 = 0; v2 < oligo2.count(); ++v2) {
      oligo2.Variant(v2, variant2);
      const DimerStructures d = FindDimers(variant1, variant2, setting, workspace);
      if (v1 == 0 && v2 == 0) {
        worst.dimers = d;
        continue;
      }
      Offer(worst.dimers.any, worst.any, d.any, {v1, v2});
      Offer(worst.dimers.end1, worst.end1, d.end1, {v1, v2});
      Offer(worst.dimers.end2, worst.end2, d.end2, {v1, v2});
    }
  }
  return worst;
}

Result<VariantDimers, SequenceError> WorstSelfDimers(const StrandVariants& oligo, const StructureSetting& setting,
                                                     StructureWorkspace& workspace) {
  if (oligo.plain()) return VariantDimers{FindSelfDimers(oligo.first(), setting, workspace), {}, {}, {}};
  const std::uint64_t count = oligo.count();
  const std::uint64_t pairs = count > kMaxVariantPairs ? kCountBeyond : count * (count + 1) / 2;
  if (pairs > kMaxVariantPairs) {
    return TooMany("the oligo stands for " + CountText(count) + " variants, " + CountText(pairs) + " pairs of them");
  }
  VariantDimers worst;
  Strand variant1 = oligo.first(), variant2 = oligo.first();
  for (std::uint64_t v1 = 0; v1 < count; ++v1) {
    oligo.Variant(v1, variant1);
    const DimerStructures self = FindSelfDimers(variant1, setting, workspace);
    if (v1 == 0) {
      worst.dimers = self;
    } else {
      Offer(worst.dimers.any, worst.any, self.any, {v1, v1});
      Offer(worst.dimers.end1, worst.end1, self.end1, {v1, v1});
    }
    for (std::uint64_t v2 = v1 + 1; v2 < count; ++v2) {
      oligo.Variant(v2, variant2);
      const DimerStructures d = FindDimers(variant1, variant2, setting, workspace);
      Offer(worst.dimers.any, worst.any, d.any, {v1, v2});
      Offer(worst.dimers.end1, worst.end1, d.end1, {v1, v2});
      // v2's 3' end paired: end1 of (v2, v1).
      Offer(worst.dimers.end1, worst.end1, SwappedStrands(d.end2), {v2, v1});
    }
  }
  worst.dimers.end2 = SwappedStrands(worst.dimers.end1);
  worst.end2 = {worst.end1.variant2, worst.end1.variant1};
  return worst;
}

}  // namespace tarsevo::thermo
