#include "thermo/structure/dimer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "thermo/physical_constants.h"
#include "thermo/structure/detail/energy_tables.h"
#include "thermo/structure/detail/helix_step.h"

namespace tarsevo::thermo {
namespace {

using detail::Energy;
using detail::EnergyTables;
using detail::Entropy;
using detail::kN;
using detail::Pairs;

// An infinite bound: no cell, no loop or no closing mismatch to bound by.
constexpr double kNone = std::numeric_limits<double>::infinity();
// A cell's link where its helix starts: no earlier pair.
constexpr std::int16_t kStart = -1;

// The workspace's tables as this search lays them out: the cells' duplexes
// and their open 3' ends, dH and dS each.
constexpr int kCellH = 0;
constexpr int kCellS = 1;
constexpr int kEndH = 2;
constexpr int kEndS = 3;
static_assert(kEndS < StructureWorkspace::kRealTables);

// The free energy at 37 degC, where the tables hold: what the candidates
// compete by.
double G37(Energy e) { return e.dH - kKelvinAt37C * e.dS; }

// The pruning of the dimer search, apart from its model: bounds that spare
// trying most earlier pairs of a cell, by what the best loop from each row
// could give. An earlier pair is skipped only where even the row's most
// stable cell, with the cheapest loop term of its kind and the cell's own
// terms, would lose to the best candidate so far by more than rounding; the
// bounds never change a result.
class LoopBounds {
 public:
  // The search's strands as it reads them (a[0..n-1], r[0..m-1]; filled in
  // before the first cell enters), the least costs (free energy at 37 degC)
  // of the loop terms up to maxLoop, and every row empty.
  LoopBounds(const EnergyTables& t, const std::uint8_t* a, int n, const std::uint8_t* r, int m, int maxLoop);

  // The cell being filled: pair a[i].r[j] and its open 3' end.
  void Enter(int i, int j, Energy end);

  // Of the earlier pairs in row i0 (bit j0 for (i0, j0)), those that may
  // still beat the best free energy so far, `bestG`: a mask.
  std::uint64_t Worth(int i0, double bestG) const;

  // The entered cell is filled with `best`.
  void Leave(Energy best);

 private:
  // A margin below which two free energies may differ by rounding alone, in cal/mol.
  static constexpr double kRounding = 1e-6;
  static constexpr std::uint64_t kAll = ~std::uint64_t{0};

  // The least free energy at 37 degC of a row's cells: a bound for bulges.
  double rowG_[kMaxStrandLength];
  // The same with the mismatch that opens a loop after the cell: a bound for
  // internal loops.
  double rowOpenG_[kMaxStrandLength];
  double bulgeCost_;  // the least cost of a bulge of two or more
  // The least cost of the loop term of an internal loop with d1 nucleotides
  // on strand a and at least one on the other (two where d1 is 1).
  double loopCost_[kMaxLoopLimit + 1];
  const EnergyTables& t_;
  const std::uint8_t* a_;
  int n_;
  const std::uint8_t* r_;
  int m_;
  int i_ = 0;
  int j_ = 0;
  double endG_ = 0.0;    // the entered cell's open end
  double closeG_ = 0.0;  // its closing mismatch with its open end; kNone where no loop closes
};

LoopBounds::LoopBounds(const EnergyTables& t, const std::uint8_t* a, int n, const std::uint8_t* r, int m, int maxLoop)
    : t_(t), a_(a), n_(n), r_(r), m_(m) {
  for (int d1 = 0; d1 <= maxLoop; ++d1) {
    loopCost_[d1] = kNone;
    for (int d2 = d1 == 1 ? 2 : 1; d1 + d2 <= maxLoop; ++d2) {
      const double cost = -kKelvinAt37C * (t.internalLoop[d1 + d2] + detail::AsymmetryEntropy(d1, d2));
      if (cost < loopCost_[d1]) loopCost_[d1] = cost;
    }
  }
  bulgeCost_ = kNone;
  for (int length = 2; length <= maxLoop; ++length) {
    const double cost = -kKelvinAt37C * t.bulgeLoop[length];
    if (cost < bulgeCost_) bulgeCost_ = cost;
  }
  for (int i = 0; i < n; ++i) {
    rowG_[i] = kNone;
    rowOpenG_[i] = kNone;
  }
}

// An internal loop may close at the cell's pair unless the two nucleotides
// before it could pair (as StepEnergy has it); its closing mismatch is read
// from the pair.
void LoopBounds::Enter(int i, int j, Energy end) {
  i_ = i;
  j_ = j;
  endG_ = G37(end);
  const bool closes = i >= 1 && j >= 1 && !Pairs(a_[i - 1], r_[j - 1]);
  closeG_ = closes ? G37(t_.terminal[r_[j]][r_[j - 1]][a_[i]][a_[i - 1]] + end) : kNone;
}

std::uint64_t LoopBounds::Worth(int i0, double bestG) const {
  const int d1 = i_ - i0 - 1;
  const std::uint64_t nearest = (std::uint64_t{3} << j_) >> 2;  // j0 = j - 1 and j - 2
  if (d1 == 0) {
    // Bulges of two or more on strand b; a bulge of one (j0 = j - 2) costs a
    // stack and stays.
    return rowG_[i0] + bulgeCost_ + endG_ > bestG + kRounding ? nearest : kAll;
  }
  // Internal loops: with d1 = 1, those of two or more on strand b; the bulge
  // of one on strand a (j0 = j - 1) and the single mismatch (j0 = j - 2)
  // stay. Further on only the bulge (j0 = j - 1) stays.
  if (rowOpenG_[i0] + loopCost_[d1] + closeG_ > bestG + kRounding) {
    return d1 == 1 ? nearest : nearest & ~(nearest >> 1);
  }
  return kAll;
}

// An internal loop may open after the cell's pair unless the two
// nucleotides after it could pair.
void LoopBounds::Leave(Energy best) {
  const int i = i_, j = j_;
  const double cellG = G37(best);
  if (cellG < rowG_[i]) rowG_[i] = cellG;
  if (i + 1 < n_ && j + 1 < m_ && !Pairs(a_[i + 1], r_[j + 1])) {
    const double openG = G37(best + t_.terminal[a_[i]][a_[i + 1]][r_[j]][r_[j + 1]]);
    if (openG < rowOpenG_[i]) rowOpenG_[i] = openG;
  }
}

// The duplex of strand a (5'->3') with strand b read 3'->5' (r[j] is b's
// nucleotide m-1-j), found as ntthal finds it: cell (i, j) holds the most
// stable partial duplex whose last pair is a[i].r[j], from its first pair on,
// its open 5' end (of a) included. A cell's candidates (a new helix starting
// there; a stack, single mismatch, bulge or internal loop from an earlier
// pair) compete by their free energy at 37 degC as whole duplexes ending at
// that pair, its open end included; the salt correction, which counts pairs,
// takes no part in the choice. LoopBounds spares the search the earlier
// pairs that cannot win.
class DimerSearch {
 public:
  // `rc` is R ln(C/4), or R ln(C) for two self-complementary strands.
  DimerSearch(const Strand& a, const Strand& b, const StructureSetting& setting, double rc,
              StructureWorkspace& workspace);

  // The best duplex ending anywhere, or (end1) with a's 3' nucleotide paired.
  Structure Best(bool end1) const;

 private:
  std::uint8_t A(int i) const { return i >= 0 && i < n_ ? a_[i] : std::uint8_t{kN}; }
  std::uint8_t R(int j) const { return j >= 0 && j < m_ ? r_[j] : std::uint8_t{kN}; }
  int Index(int i, int j) const { return i * m_ + j; }
  Energy Cell(int k) const { return {H_[k], S_[k]}; }
  Energy End(int k) const { return {endH_[k], endS_[k]}; }
  // From the pair a[i0].r[j0] to the later pair a[i].r[j].
  detail::HelixStep Step(int i0, int j0, int i, int j) const {
    return {a_[i0], a_[i0 + 1], a_[i - 1], a_[i], r_[j0], r_[j0 + 1], r_[j - 1], r_[j], i - i0 - 1, j - j0 - 1};
  }

  Energy HelixEnd(std::uint8_t p, std::uint8_t x, std::uint8_t q, std::uint8_t y) const;
  std::uint64_t Reach(int i0, int i, int j) const;
  void Prepare();
  void Fill();

  const EnergyTables& t_;
  StructureSetting setting_;
  double rc_;
  int n_;
  int m_;
  std::uint8_t a_[kMaxStrandLength];
  std::uint8_t r_[kMaxStrandLength];
  double* H_;
  double* S_;
  double* endH_;  // the open 3' end (of a) of a duplex whose last pair is the cell's
  double* endS_;
  std::int16_t* from_;
  static_assert(kMaxStrandLength <= 64, "a row of cells is one 64-bit word");
  std::uint64_t pairable_[kMaxStrandLength];  // bit j of row i: a[i] pairs r[j]
  LoopBounds bounds_;
};

DimerSearch::DimerSearch(const Strand& a, const Strand& b, const StructureSetting& setting, double rc,
                         StructureWorkspace& workspace)
    : t_(detail::Tables()),
      setting_(setting),
      rc_(rc),
      n_(static_cast<int>(a.length)),
      m_(static_cast<int>(b.length)),
      H_(workspace.Reals(kCellH)),
      S_(workspace.Reals(kCellS)),
      endH_(workspace.Reals(kEndH)),
      endS_(workspace.Reals(kEndS)),
      from_(workspace.Links(0)),
      bounds_(t_, a_, n_, r_, m_, setting.maxLoop) {
  for (int i = 0; i < n_; ++i) a_[i] = a.codes[static_cast<std::size_t>(i)];
  for (int j = 0; j < m_; ++j) r_[j] = b.codes[static_cast<std::size_t>(m_ - 1 - j)];
  Prepare();
  Fill();
}

// The open end of a helix whose last pair is p.q, read as 5'-px-3' over
// 3'-qy-5': x and y are the nucleotides beyond it (kN where there is none).
// ntthal chooses these terms from the end's own terms alone, and so do we:
// the A.T penalty, then either the terminal mismatch or both dangling ends
// (whichever gives the higher melting temperature on its own), or the one
// dangling end there is; a choice is taken only if it is stable at 37 degC
// and melts higher than the bare end. Where x and y could pair there are no
// end terms but the penalty.
Energy DimerSearch::HelixEnd(std::uint8_t p, std::uint8_t x, std::uint8_t q, std::uint8_t y) const {
  Energy base;
  if (detail::IsAt(p)) base = t_.terminalAt;
  if (Pairs(x, y)) return base;
  auto stable = [](Energy e) { return G37(e) < 0.0; };
  auto tm = [&](Energy e) {
    const Energy duplex = e + t_.initiation;
    return duplex.dH / (duplex.dS + rc_);
  };
  bool have = false;
  Energy best;
  auto offer = [&](Energy e) {
    if (stable(e) && (!have || tm(best) < tm(e))) {
      best = e;
      have = true;
    }
  };
  if (x != kN && y != kN) {
    const Energy d3 = t_.dangle3[p][x][q];
    const Energy d5 = t_.dangle5[y][q][p];
    offer(base + t_.terminal[p][x][q][y]);
    offer(base + (d3 + d5));
  } else if (x != kN) {
    offer(base + t_.dangle3[p][x][q]);
  } else if (y != kN) {
    offer(base + t_.dangle5[y][q][p]);
  }
  if (!have || tm(best) < tm(base)) return base;
  return best;
}

// What each cell needs whatever comes before it: which pairs can form and
// the open 3' end of a duplex ending there.
void DimerSearch::Prepare() {
  for (int i = 0; i < n_; ++i) {
    pairable_[i] = 0;
    for (int j = 0; j < m_; ++j) {
      if (!Pairs(a_[i], r_[j])) continue;
      const int k = Index(i, j);
      pairable_[i] |= std::uint64_t{1} << j;
      const Energy end = HelixEnd(a_[i], A(i + 1), r_[j], R(j + 1));
      endH_[k] = end.dH;
      endS_[k] = end.dS;
    }
  }
}

// The earlier pairs (i0, j0) of row i0 that pair (i, j) reaches by a stack or
// a loop of at most maxLoop nucleotides (bit j0), less the stack, which the
// search tries first.
std::uint64_t DimerSearch::Reach(int i0, int i, int j) const {
  const int lowest = j - 1 - (setting_.maxLoop - (i - i0 - 1));  // j0 may not go below this
  std::uint64_t reach = pairable_[i0] & ((std::uint64_t{1} << j) - 1);
  if (lowest > 0) reach &= ~((std::uint64_t{1} << lowest) - 1);
  if (i0 == i - 1 && j >= 1) reach &= ~(std::uint64_t{1} << (j - 1));
  return reach;
}

// Row by row, each cell's best: a helix starting at its pair, or a step
// (stack, single mismatch, bulge or internal loop) from an earlier pair,
// tried in ntthal's order: the stack first, then i0 and j0 each from the
// nearest; at equal free energy the first stays.
void DimerSearch::Fill() {
  for (int i = 0; i < n_; ++i) {
    for (std::uint64_t row = pairable_[i]; row != 0; row &= row - 1) {
      const int j = std::countr_zero(row);
      const int k = Index(i, j);
      const Energy end = End(k);
      // A helix starting here, with its open 5' end.
      Energy best = HelixEnd(r_[j], R(j - 1), a_[i], A(i - 1));
      double bestG = G37(best + end);
      std::int16_t bestFrom = kStart;
      auto offer = [&](int i0, int j0) {
        const Energy step = StepEnergy(t_, Step(i0, j0, i, j));
        if (step.dH == detail::kNotFormed) return;
        const int k0 = Index(i0, j0);
        const Energy duplex = Cell(k0) + step;
        const double g = G37(duplex + end);
        if (g < bestG) {
          best = duplex;
          bestG = g;
          bestFrom = static_cast<std::int16_t>(k0);
        }
      };
      bounds_.Enter(i, j, end);
      if (i >= 1 && j >= 1 && (pairable_[i - 1] >> (j - 1) & 1) != 0) offer(i - 1, j - 1);
      for (int i0 = i - 1; i0 >= 0 && i - i0 - 1 <= setting_.maxLoop; --i0) {
        for (std::uint64_t earlier = Reach(i0, i, j) & bounds_.Worth(i0, bestG); earlier != 0;) {
          const int j0 = 63 - std::countl_zero(earlier);
          earlier &= ~(std::uint64_t{1} << j0);
          offer(i0, j0);
        }
      }
      H_[k] = best.dH;
      S_[k] = best.dS;
      from_[k] = bestFrom;
      bounds_.Leave(best);
    }
  }
}

Structure DimerSearch::Best(bool end1) const {
  int bestK = -1;
  Energy best;
  double bestG = 0.0;
  for (int i = end1 ? n_ - 1 : 0; i < n_; ++i) {
    for (std::uint64_t row = pairable_[i]; row != 0; row &= row - 1) {
      const int k = Index(i, std::countr_zero(row));
      const Energy duplex = Cell(k) + End(k);
      const double g = G37(duplex);
      if (bestK < 0 || g < bestG) {
        bestK = k;
        best = duplex;
        bestG = g;
      }
    }
  }
  Structure result;
  result.length1 = static_cast<std::uint8_t>(n_);
  result.length2 = static_cast<std::uint8_t>(m_);
  if (bestK < 0) return result;
  int count = 0;
  for (int k = bestK; k >= 0; k = from_[k]) ++count;
  const Energy duplex = best + t_.initiation;
  const double dH = duplex.dH;
  const double dS = duplex.dS + setting_.saltPerPair * (count - 1);
  const double dG = (dH - setting_.kelvin * dS) / 1000.0;
  if (!std::isfinite(dG)) return result;
  // The pairs, from the last back to the first.
  result.pairCount = static_cast<std::uint8_t>(count);
  for (int k = bestK; k >= 0; k = from_[k]) {
    result.pairs[static_cast<std::size_t>(--count)] = {static_cast<std::uint8_t>(k / m_),
                                                       static_cast<std::uint8_t>(m_ - 1 - k % m_)};
  }
  result.found = true;
  result.tmC = MeltingTemperature(dH, dS + rc_);
  result.dG = dG;
  result.dH = dH / 1000.0;
  result.dS = dS;
  return result;
}

// The strand equals its reverse complement, N standing for its own
// complement (as ntthal counts it: "CNTTAANG" is self-complementary).
bool SelfComplementary(const Strand& s) {
  for (std::size_t i = 0; i < s.length; ++i) {
    const std::uint8_t x = s.codes[i], y = s.codes[s.length - 1 - i];
    if (!Pairs(x, y) && !(x == kN && y == kN)) return false;
  }
  return true;
}

// R ln(C/4), or R ln(C) where both strands are self-complementary.
double StrandEntropy(const Strand& s1, const Strand& s2, const StructureSetting& setting) {
  return SelfComplementary(s1) && SelfComplementary(s2) ? setting.selfComplementaryEntropy : setting.strandEntropy;
}

// A structure of (b, a) turned into one of (a, b).
Structure Swapped(Structure s) {
  std::swap(s.length1, s.length2);
  for (std::size_t c = 0; c < s.pairCount / 2u; ++c) std::swap(s.pairs[c], s.pairs[s.pairCount - 1u - c]);
  for (std::size_t c = 0; c < s.pairCount; ++c) std::swap(s.pairs[c].first, s.pairs[c].second);
  return s;
}

}  // namespace

// END2 is END1 with the strands' roles exchanged, as in ntthal (END1(A, B)
// and END2(B, A) give the same figures).
Structure FindDimer(const Strand& strand1, const Strand& strand2, DimerMode mode, const StructureSetting& setting,
                    StructureWorkspace& workspace) {
  const double rc = StrandEntropy(strand1, strand2, setting);
  if (mode == DimerMode::kEnd2) return Swapped(DimerSearch(strand2, strand1, setting, rc, workspace).Best(true));
  return DimerSearch(strand1, strand2, setting, rc, workspace).Best(mode == DimerMode::kEnd1);
}

DimerStructures FindDimers(const Strand& strand1, const Strand& strand2, const StructureSetting& setting,
                           StructureWorkspace& workspace) {
  const double rc = StrandEntropy(strand1, strand2, setting);
  DimerStructures result;
  {
    const DimerSearch search(strand1, strand2, setting, rc, workspace);
    result.any = search.Best(false);
    result.end1 = search.Best(true);
  }
  result.end2 = Swapped(DimerSearch(strand2, strand1, setting, rc, workspace).Best(true));
  return result;
}

const Structure* HighestTm(const DimerStructures& d) {
  const Structure* highest = nullptr;
  for (const Structure* s : {&d.any, &d.end1, &d.end2}) {
    if (s->tmC && (highest == nullptr || *s->tmC > *highest->tmC)) highest = s;
  }
  if (highest == nullptr && d.any.found) return &d.any;
  return highest;
}

DimerStructures FindSelfDimers(const Strand& strand, const StructureSetting& setting, StructureWorkspace& workspace) {
  const DimerSearch search(strand, strand, setting, StrandEntropy(strand, strand, setting), workspace);
  DimerStructures result;
  result.any = search.Best(false);
  result.end1 = search.Best(true);
  result.end2 = Swapped(result.end1);
  return result;
}

}  // namespace tarsevo::thermo
