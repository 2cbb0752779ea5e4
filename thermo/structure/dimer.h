// The most stable duplex two strands form: anywhere, or with the 3' end of
// one of them paired (the primer-dimer a polymerase can extend).
#pragma once

#include "thermo/structure/strand.h"
#include "thermo/structure/structure.h"
#include "thermo/structure/structure_setting.h"
#include "thermo/structure/structure_workspace.h"

namespace tarsevo::thermo {

enum class DimerMode {
  kAny,   // anywhere
  kEnd1,  // the 3'-terminal nucleotide of strand 1 paired
  kEnd2,  // the 3'-terminal nucleotide of strand 2 paired
};

// The dimer of two strands in the given mode, found and figured as ntthal's
// thermodynamic alignment finds it (a self-dimer: the same strand twice),
// under the setting of checked conditions (structure_setting.h). Default
// conditions (50 mM Na+, 0.8 mM dNTP, 50 nM, 37 degC):
//   CAGTCGTGTTTAGGGCCGCA with AGGCTTCGCGCGGCCCTACC
//     kAny:  Tm 34.93, dG -10.69, dH -77.6, dS -215.7,
//            "..........(((((((((.&.........)))))))))..")
//     kEnd1: Tm 13.57, dG -6.04,  dH -63.3, dS -184.6,
//            "..........((((((((((&.....)...)))))))))..")
//     kEnd2: Tm 26.41, dG -8.12,  dH -87.7, dS -256.6,
//            ".......(..(((((((((.&.........))))))))).)")
//   at 60 degC kAny gives the same structure with dG -5.73: the temperature
//   changes dG only.
//   AAAAAAAAAA with AAAAAAAA -> not found (nothing pairs)
// Tm is dH / (dS + R ln(C/4)) with R = 1.9872 cal/(K mol) and C the strand
// concentration; ln(C) when both strands are self-complementary. ntthal's
// end modes report weak 3'-end duplexes too, often with a Tm far below 0
// degC; so does this, but a structure that cannot melt (dH >= 0, or
// dS + R ln(C/4) >= 0: MeltingTemperature) has no Tm, where ntthal prints
// one below absolute zero:
//   ACGTACGTTT with GGCATTCAGGTCACTTGA, kEnd1 -> dG +1.48, dH +3.5, dS +6.5, no Tm
//     (ntthal: -391.15 degC)
// Either strand may be a long target (up to kMaxTargetLength) when the
// other has at most kMaxOligoLength nucleotides, as ntthal allows: a 20-mer
// against 10,000 nt takes a search of 20 x 10,000 cells (about 15 ms; the
// workspace grows to about 8 MB). Strands outside that (empty, too long,
// both longer than kMaxOligoLength: ParseStrand and DimerLengthError say so
// first) are a programming fault: std::invalid_argument.
Structure FindDimer(const Strand& strand1, const Strand& strand2, DimerMode mode, const StructureSetting& setting,
                    StructureWorkspace& workspace);

// The three modes of one pair at once, for less than three calls cost: the
// any and end1 modes share one search.
struct DimerStructures {
  Structure any;
  Structure end1;
  Structure end2;
};
DimerStructures FindDimers(const Strand& strand1, const Strand& strand2, const StructureSetting& setting,
                           StructureWorkspace& workspace);

// The mode whose structure melts highest, the one a pair is judged by: the
// highest Tm, any before end1 before end2 at an equal Tm; a structure
// without a Tm never wins over one with a Tm. Where structures form but none
// has a Tm, the any structure (the most stable of all); null where none
// forms.
//   any 34.93, end1 13.57, end2 26.41       -> any
//   any 20.0, end1 20.0, end2 25.0          -> end2
//   any (no Tm), end1 (no Tm), end2 -40.2   -> end2
//   any (no Tm), end1 (no Tm), end2 (none)  -> any
const Structure* HighestTm(const DimerStructures& dimers);
const Structure* HighestTm(const DimerStructures&& dimers) = delete;  // would point into a temporary

// A strand's dimers with a copy of itself, the three modes from one search:
// with one strand twice, end2 is end1 with the strands' roles exchanged (its
// mirror image), so the search FindDimers makes for end2 is the one it makes
// for any and end1. The same structures and figures as
// FindDimers(strand, strand, ...) at half its cost. The strand has 1 to
// kMaxOligoLength nucleotides (else std::invalid_argument). Default
// conditions:
//   GCGCGCTTTTTGCGCGC    -> any and end1: Tm 42.36, dG -13.14
//   CAGTCGTGTTTAGGGCCGCA -> any: Tm -8.80, dG -4.01; end1: Tm -11.74, dG -1.35
DimerStructures FindSelfDimers(const Strand& strand, const StructureSetting& setting, StructureWorkspace& workspace);

}  // namespace tarsevo::thermo
