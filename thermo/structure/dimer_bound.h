// A proof, cheaper than the search, that two oligos form no dimer melting at
// or above a temperature: the shortcut of a panel searched for its hot pairs
// only (panel.h).
//
//   const StructureSetting s = Prepare(Check(StructureConditions{}).value());
//   const DimerBound bound(s, 40.0);                     // Tm >= 40 degC wanted
//   const DimerBound::Terms p = bound.TermsOf(ParseVariants("ACGTTGCAAGCTAGCTAGGA").value());
//   const DimerBound::Terms q = bound.TermsOf(ParseVariants("TTTTTTTTTTTTTTTTTTTT").value());
//   bound.MayReach(p, q, scratch)   -> false: no structure of the pair melts at 40 degC or above
//   bound.MayReach(p, p', scratch)  -> true for a strand and its complement
//
// The contract: where MayReach(terms of o1, terms of o2) is false, no
// structure that FindDimer, FindDimers or WorstDimers can report for the
// oligos (o1, o2), in any mode (any, end1, end2) and for any pair of their
// variants, has a Tm (MeltingTemperature) at or above the temperature: the
// rows of the pair under "only Tm >= T" are none, and the search may be
// spared. Where it is true nothing is promised: the pair must be searched.
// The bound never prunes where the temperature is not above absolute zero
// (every Tm is), beyond kMaxBoundTemperatureC, or not finite.
#pragma once

#include <cstdint>
#include <vector>

#include "thermo/structure/structure_setting.h"
#include "thermo/structure/variants.h"

namespace tarsevo::thermo {

// Above this (degC) the bound takes no part: every pair is searched.
inline constexpr double kMaxBoundTemperatureC = 5000.0;

class DimerBound {
 public:
  // What the bound reads of one oligo, worked out once per oligo (a few
  // bytes per nucleotide): its base sets, the complements of its sets read
  // 3'->5' (also as bit rows where it has at most 64 nucleotides), each
  // step's most stable Watson-Crick stack and single mismatch at the
  // temperature, salt term included, and whether it may be
  // self-complementary.
  struct Terms {
    std::vector<std::uint8_t> sets;        // 5'->3', bit k for base code k (A C G T)
    std::vector<std::uint8_t> complement;  // 3'->5': the bases that pair with each
    std::uint64_t pairs[4] = {};           // bit j: complement[j] holds base k (up to 64 nucleotides)
    std::vector<double> stack;             // stack[i]: pairs at i-1 and i, cal/mol (none at 0)
    std::vector<double> mismatch;          // mismatch[i]: pairs at i-2 and i, a mismatch between (none at 0, 1)
    std::vector<double> start;             // start[i]: the open end before a first pair at i
    std::vector<double> end;               // end[i]: the open end after a last pair at i
    bool maySelfComplement = false;
  };

  // The bound for structures melting at minTmC (degC) or above, under the
  // setting's conditions.
  DimerBound(const StructureSetting& setting, double minTmC);

  // Whether the bound can prune at all (the temperature is above absolute
  // zero, finite and at most kMaxBoundTemperatureC).
  bool active() const { return active_; }

  Terms TermsOf(const StrandVariants& oligo) const;

  // False only where no dimer of the oligos whose terms these are can melt
  // at minTmC or above (the contract above); true where the bound is not
  // active. `scratch` is memory a caller reuses (it grows to the longer
  // strand's length).
  bool MayReach(const Terms& oligo1, const Terms& oligo2, std::vector<double>& scratch) const;

  // The lower bound itself, cal/mol: no structure of the pair has a free
  // energy at minTmC, strand term included, below it (for tests; +inf where
  // no pair of nucleotides can form).
  double LowerBound(const Terms& oligo1, const Terms& oligo2, std::vector<double>& scratch) const;

 private:
  double LeastChainInWords(const Terms& a, const Terms& b) const;
  double LeastChain(const Terms& a, const Terms& b, std::vector<double>& scratch) const;

  bool active_ = false;
  bool mismatches_ = false;  // loops of two allowed: single mismatches form
  double kelvin_ = 0.0;
  double salt_ = 0.0;       // each pair after the first, -T saltPerPair
  double step_ = 0.0;       // the least term of a bulge or internal loop, salt included
  double fixed_ = 0.0;      // initiation and the strand term of two strands not both self-complementary
  double fixedSelf_ = 0.0;  // the same where both may be self-complementary
};

}  // namespace tarsevo::thermo
