#include "thermo/structure/dimer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "thermo/structure/energy_tables.h"
#include "thermo/structure/model_constants.h"

namespace tarsevo::thermo {
namespace {

using detail::Energy;
using detail::EnergyTables;
using detail::kN;
using detail::Pairs;

constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr std::int16_t kStart = -1;

// The duplex of strand a (5'->3') with strand b read 3'->5' (r[j] is b's
// nucleotide m-1-j): cell (i, j) holds the best partial duplex whose last
// pair is a[i].r[j], from its 5' end (of a) on.
class DimerSearch {
 public:
  DimerSearch(const Strand& a, const Strand& b, const detail::Setting& setting, StructureWorkspace& workspace)
      : t_(detail::Tables()),
        setting_(setting),
        n_(static_cast<int>(a.length)),
        m_(static_cast<int>(b.length)),
        cells_(workspace.Matrix()) {
    for (int i = 0; i < n_; ++i) a_[i] = a.codes[static_cast<std::size_t>(i)];
    for (int j = 0; j < m_; ++j) r_[j] = b.codes[static_cast<std::size_t>(m_ - 1 - j)];
    Fill();
  }

  // The best duplex ending anywhere, or (end1) with a's 3' nucleotide paired.
  Structure Best(bool end1) const;

 private:
  double Tm(double dH, double dS) const { return (dH + detail::kInitH) / (dS + detail::kInitS + setting_.rc); }
  static double G37(double dH, double dS) { return dH - detail::kReferenceKelvin * dS; }
  std::uint8_t A(int i) const { return i >= 0 && i < n_ ? a_[i] : std::uint8_t{kN}; }
  std::uint8_t R(int j) const { return j >= 0 && j < m_ ? r_[j] : std::uint8_t{kN}; }
  int Index(int i, int j) const { return i * m_ + j; }

  Energy HelixEnd(std::uint8_t p, std::uint8_t x, std::uint8_t q, std::uint8_t y) const;
  Energy Loop(int i0, int j0, int i1, int j1) const;
  void Fill();

  const EnergyTables& t_;
  detail::Setting setting_;
  int n_;
  int m_;
  std::uint8_t a_[kMaxStrandLength];
  std::uint8_t r_[kMaxStrandLength];
  StructureWorkspace::Cells& cells_;
};

// The open end of a helix whose last pair is p.q, read as 5'-px-3' over
// 3'-qy-5': x and y are the nucleotides beyond it (kN where there is none).
// The terms are chosen here, from the end's own terms alone, as ntthal
// chooses them: the A.T penalty, then either a terminal mismatch or the two
// dangling ends (whichever melts higher), or the one dangling end, each only
// if it is stable at 37 degC and raises the melting temperature.
Energy DimerSearch::HelixEnd(std::uint8_t p, std::uint8_t x, std::uint8_t q, std::uint8_t y) const {
  Energy base;
  if (detail::IsAt(p)) base = {detail::kAtH, detail::kAtS};
  auto plus = [&](Energy e) { return Energy{base.dH + e.dH, base.dS + e.dS}; };
  auto stable = [](Energy e) { return e.dH - detail::kReferenceKelvin * e.dS < 0.0; };
  bool have = false;
  Energy best;
  if (Pairs(x, y)) {
  } else if (x != kN && y != kN) {
    const Energy mismatch = plus(t_.terminal[p][x][q][y]);
    const Energy d3 = t_.dangle3[p][x][q];
    const Energy d5 = t_.dangle5[y][q][p];
    const Energy both = plus(Energy{d3.dH + d5.dH, d3.dS + d5.dS});
    if (stable(mismatch)) {
      best = mismatch;
      have = true;
    }
    if (stable(both) && (!have || Tm(best.dH, best.dS) < Tm(both.dH, both.dS))) {
      best = both;
      have = true;
    }
  } else if (x != kN) {
    const Energy d = plus(t_.dangle3[p][x][q]);
    if (stable(d)) {
      best = d;
      have = true;
    }
  } else if (y != kN) {
    const Energy d = plus(t_.dangle5[y][q][p]);
    if (stable(d)) {
      best = d;
      have = true;
    }
  }
  if (!have || Tm(best.dH, best.dS) < Tm(base.dH, base.dS)) return base;
  return best;
}

// The step from pair (i0, j0) to pair (i1, j1): a stack, a single mismatch,
// a bulge or an internal loop. dH = kNone where the step is not allowed.
Energy DimerSearch::Loop(int i0, int j0, int i1, int j1) const {
  const int d1 = i1 - i0 - 1;
  const int d2 = j1 - j0 - 1;
  const std::uint8_t p = a_[i0], q = r_[j0], u = a_[i1], v = r_[j1];
  if (d1 == 0 && d2 == 0) return t_.stack[p][u][q][v];
  if (d1 == 1 && d2 == 1) {
    const std::uint8_t x = a_[i0 + 1], y = r_[j0 + 1];
    if (Pairs(x, y) || !t_.stackable[p][x][q][y] || !t_.stackable[x][u][y][v]) return {kNone, 0.0};
    const Energy e1 = t_.stack[p][x][q][y];
    const Energy e2 = t_.stack[x][u][y][v];
    return {e1.dH + e2.dH, e1.dS + e2.dS};
  }
  if (d1 == 0 || d2 == 0) {
    const int length = d1 + d2;
    if (length == 1) {
      const Energy e = t_.stack[p][u][q][v];
      return {e.dH, e.dS + t_.bulgeLoop[1]};
    }
    Energy e{0.0, t_.bulgeLoop[length]};
    if (detail::IsAt(p)) e = {e.dH + detail::kAtH, e.dS + detail::kAtS};
    if (detail::IsAt(u)) e = {e.dH + detail::kAtH, e.dS + detail::kAtS};
    return e;
  }
  if (Pairs(a_[i0 + 1], r_[j0 + 1]) || Pairs(a_[i1 - 1], r_[j1 - 1])) return {kNone, 0.0};
  const Energy left = t_.terminal[p][a_[i0 + 1]][q][r_[j0 + 1]];
  const Energy right = t_.terminal[v][r_[j1 - 1]][u][a_[i1 - 1]];
  const double asymmetry = 300.0 * std::abs(d1 - d2) / detail::kReferenceKelvin;
  return {left.dH + right.dH, left.dS + right.dS + t_.internalLoop[d1 + d2] - asymmetry};
}

void DimerSearch::Fill() {
  const std::size_t cells = static_cast<std::size_t>(n_ * m_);
  if (cells_.dH.size() < cells) {
    cells_.dH.resize(cells);
    cells_.dS.resize(cells);
    cells_.from.resize(cells);
  }
  double* H = cells_.dH.data();
  double* S = cells_.dS.data();
  std::int16_t* from = cells_.from.data();
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < m_; ++j) {
      const int k = Index(i, j);
      if (!Pairs(a_[i], r_[j])) {
        H[k] = kNone;
        continue;
      }
      // Candidates compete as whole duplexes ending here: with this end's terms.
      const Energy end = HelixEnd(a_[i], A(i + 1), r_[j], R(j + 1));
      const Energy start = HelixEnd(r_[j], R(j - 1), a_[i], A(i - 1));
      double bestH = start.dH, bestS = start.dS, bestT = -G37(bestH + end.dH, bestS + end.dS);
      std::int16_t bestFrom = kStart;
      for (int i0 = i - 1; i0 >= 0 && i - i0 - 1 <= setting_.maxLoop; --i0) {
        for (int j0 = j - 1; j0 >= 0; --j0) {
          const int loop = (i - i0 - 1) + (j - j0 - 1);
          if (loop > setting_.maxLoop) break;
          const int k0 = Index(i0, j0);
          if (H[k0] == kNone) continue;
          const Energy step = Loop(i0, j0, i, j);
          if (step.dH == kNone) continue;
          const double h = H[k0] + step.dH, s = S[k0] + step.dS, tm = -G37(h + end.dH, s + end.dS);
          if (tm > bestT) {
            bestH = h;
            bestS = s;
            bestT = tm;
            bestFrom = static_cast<std::int16_t>(k0);
          }
        }
      }
      H[k] = bestH;
      S[k] = bestS;
      from[k] = bestFrom;
    }
  }
}

Structure DimerSearch::Best(bool end1) const {
  const double* H = cells_.dH.data();
  const double* S = cells_.dS.data();
  const std::int16_t* from = cells_.from.data();
  int bestK = -1;
  double bestH = 0.0, bestS = 0.0, bestT = -kNone;
  for (int i = end1 ? n_ - 1 : 0; i < n_; ++i) {
    for (int j = 0; j < m_; ++j) {
      const int k = Index(i, j);
      if (H[k] == kNone) continue;
      const Energy end = HelixEnd(a_[i], A(i + 1), r_[j], R(j + 1));
      const double h = H[k] + end.dH, s = S[k] + end.dS, tm = -G37(h, s);
      if (bestK < 0 || tm > bestT) {
        bestK = k;
        bestH = h;
        bestS = s;
        bestT = tm;
      }
    }
  }
  Structure result;
  result.length1 = static_cast<std::uint8_t>(n_);
  result.length2 = static_cast<std::uint8_t>(m_);
  if (bestK < 0) return result;
  // The pairs, from the last back to the first.
  int count = 0;
  BasePair reversed[kMaxStrandLength];
  for (int k = bestK; k >= 0; k = from[k]) {
    reversed[count++] = {static_cast<std::uint8_t>(k / m_), static_cast<std::uint8_t>(m_ - 1 - k % m_)};
  }
  result.pairCount = static_cast<std::uint8_t>(count);
  for (int c = 0; c < count; ++c) result.pairs[static_cast<std::size_t>(c)] = reversed[count - 1 - c];
  const double dH = bestH + detail::kInitH;
  const double dS = bestS + detail::kInitS + setting_.saltPerPair * (count - 1);
  const double tm = dH / (dS + setting_.rc) - detail::kZeroCelsius;
  const double dG = (dH - setting_.kelvin * dS) / 1000.0;
  if (!std::isfinite(tm) || !std::isfinite(dG)) return result;
  result.found = true;
  result.tmC = tm;
  result.dG = dG;
  result.dH = dH / 1000.0;
  result.dS = dS;
  return result;
}

bool SelfComplementary(const Strand& s) {
  for (std::size_t i = 0; i < s.length; ++i) {
    if (!Pairs(s.codes[i], s.codes[s.length - 1 - i])) return false;
  }
  return true;
}

detail::Setting SettingFor(const Strand& s1, const Strand& s2, const StructureConditions& conditions) {
  CheckConditions(conditions);
  return detail::MakeSetting(conditions, SelfComplementary(s1) && SelfComplementary(s2));
}

// A structure of (b, a) turned into one of (a, b).
Structure Swapped(Structure s) {
  std::swap(s.length1, s.length2);
  for (std::size_t c = 0; c < s.pairCount / 2u; ++c) std::swap(s.pairs[c], s.pairs[s.pairCount - 1u - c]);
  for (std::size_t c = 0; c < s.pairCount; ++c) std::swap(s.pairs[c].first, s.pairs[c].second);
  return s;
}

}  // namespace

Structure FindDimer(const Strand& strand1, const Strand& strand2, DimerMode mode, const StructureConditions& conditions,
                    StructureWorkspace& workspace) {
  const detail::Setting setting = SettingFor(strand1, strand2, conditions);
  if (mode == DimerMode::kEnd2) return Swapped(DimerSearch(strand2, strand1, setting, workspace).Best(true));
  return DimerSearch(strand1, strand2, setting, workspace).Best(mode == DimerMode::kEnd1);
}

DimerStructures FindDimers(const Strand& strand1, const Strand& strand2, const StructureConditions& conditions,
                           StructureWorkspace& workspace) {
  const detail::Setting setting = SettingFor(strand1, strand2, conditions);
  DimerStructures result;
  {
    const DimerSearch search(strand1, strand2, setting, workspace);
    result.any = search.Best(false);
    result.end1 = search.Best(true);
  }
  result.end2 = Swapped(DimerSearch(strand2, strand1, setting, workspace).Best(true));
  return result;
}

}  // namespace tarsevo::thermo
