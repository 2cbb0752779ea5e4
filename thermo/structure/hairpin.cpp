#include "thermo/structure/hairpin.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "thermo/structure/energy_tables.h"
#include "thermo/structure/loop_free_energies.h"
#include "thermo/structure/model_constants.h"

namespace tarsevo::thermo {
namespace {

using detail::Energy;
using detail::EnergyTables;
using detail::kN;
using detail::Pairs;

constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr int kMinHairpinLoop = 3;
constexpr std::int16_t kHairpinLoop = -1;

class HairpinSearch {
 public:
  HairpinSearch(const Strand& strand, const detail::Setting& setting, StructureWorkspace& workspace)
      : t_(detail::Tables()),
        setting_(setting),
        n_(static_cast<int>(strand.length)),
        cells_(workspace.Matrix()),
        outer_(workspace.Exterior()) {
    for (int i = 0; i < n_; ++i) s_[i] = strand.codes[static_cast<std::size_t>(i)];
    Fill();
    FillExterior();
  }

  Structure Result() const;

 private:
  static double G37(double dH, double dS) { return dH - detail::kReferenceKelvin * dS; }
  std::uint8_t At(int i) const { return i >= 0 && i < n_ ? s_[i] : std::uint8_t{kN}; }
  int Index(int i, int j) const { return i * n_ + j; }

  Energy HairpinLoop(int i, int j) const;
  Energy Loop(int i, int j, int i1, int j1) const;
  void Fill();
  void FillExterior();

  const EnergyTables& t_;
  detail::Setting setting_;
  int n_;
  std::uint8_t s_[kMaxStrandLength];
  StructureWorkspace::Cells& cells_;
  StructureWorkspace::Cells& outer_;
};

// The loop closed by pair s[i].s[j].
Energy HairpinSearch::HairpinLoop(int i, int j) const {
  const int length = j - i - 1;
  const int capped = length > kLongestTabulatedLoop ? kLongestTabulatedLoop : length;
  Energy e{0.0, t_.hairpinLoop[capped]};
  if (length == 3) {
    if (detail::IsAt(s_[i])) e = {e.dH + detail::kAtH, e.dS + detail::kAtS};
    const int code = ((((s_[i] * 4 + s_[i + 1]) * 4 + s_[i + 2]) * 4 + s_[i + 3]) * 4 + s_[j]);
    if (s_[i + 1] < kN && s_[i + 2] < kN && s_[i + 3] < kN && t_.hasTriloop[code]) {
      e = {e.dH + t_.triloop[code].dH, e.dS + t_.triloop[code].dS};
    }
    return e;
  }
  const Energy mismatch = t_.terminal[s_[i]][s_[i + 1]][s_[j]][s_[j - 1]];
  e = {e.dH + mismatch.dH, e.dS + mismatch.dS};
  if (length == 4) {
    bool known = true;
    int code = 0;
    for (int k = i; k <= j; ++k) {
      known = known && s_[k] < kN;
      code = code * 4 + (s_[k] & 3);
    }
    if (known && t_.tetraloopNeverFormed[code]) return {kNone, 0.0};
    if (known && t_.hasTetraloop[code]) e = {e.dH + t_.tetraloop[code].dH, e.dS + t_.tetraloop[code].dS};
  }
  return e;
}

// From the pair s[i].s[j] inward to the pair s[i1].s[j1].
Energy HairpinSearch::Loop(int i, int j, int i1, int j1) const {
  const int d1 = i1 - i - 1;
  const int d2 = j - j1 - 1;
  const std::uint8_t p = s_[i], q = s_[j], u = s_[i1], v = s_[j1];
  if (d1 == 0 && d2 == 0) return t_.stack[p][u][q][v];
  if (d1 == 1 && d2 == 1) {
    const std::uint8_t x = s_[i + 1], y = s_[j - 1];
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
  if (Pairs(s_[i + 1], s_[j - 1]) || Pairs(s_[i1 - 1], s_[j1 + 1])) return {kNone, 0.0};
  const Energy left = t_.terminal[p][s_[i + 1]][q][s_[j - 1]];
  const Energy right = t_.terminal[v][s_[j1 + 1]][u][s_[i1 - 1]];
  const double asymmetry = 300.0 * std::abs(d1 - d2) / detail::kReferenceKelvin;
  return {left.dH + right.dH, left.dS + right.dS + t_.internalLoop[d1 + d2] - asymmetry};
}

void HairpinSearch::Fill() {
  double* H = cells_.dH.data();
  double* S = cells_.dS.data();
  std::int16_t* from = cells_.from.data();
  for (int span = kMinHairpinLoop + 1; span < n_; ++span) {
    for (int i = 0; i + span < n_; ++i) {
      const int j = i + span;
      const int k = Index(i, j);
      if (!Pairs(s_[i], s_[j])) {
        H[k] = kNone;
        continue;
      }
      bool have = false;
      double bestH = 0, bestS = 0, bestC = 0;
      std::int16_t bestFrom = kHairpinLoop;
      for (int i1 = i + 1; i1 < j && i1 - i - 1 <= setting_.maxLoop; ++i1) {
        for (int j1 = j - 1; j1 > i1 + kMinHairpinLoop; --j1) {
          const int size = (i1 - i - 1) + (j - j1 - 1);
          if (size > setting_.maxLoop) break;
          const int k1 = Index(i1, j1);
          if (H[k1] == kNone) continue;
          const Energy step = Loop(i, j, i1, j1);
          if (step.dH == kNone) continue;
          const double h = H[k1] + step.dH, s = S[k1] + step.dS, c = h / s;
          if (!have || c > bestC) {
            have = true;
            bestH = h;
            bestS = s;
            bestC = c;
            bestFrom = static_cast<std::int16_t>(k1);
          }
        }
      }
      const Energy loop = HairpinLoop(i, j);
      if (loop.dH != kNone && (!have || G37(loop.dH, loop.dS) < G37(bestH, bestS))) {
        bestH = loop.dH;
        bestS = loop.dS;
        bestFrom = kHairpinLoop;
      }
      if (!have && loop.dH == kNone) bestH = kNone;
      H[k] = bestH;
      S[k] = bestS;
      from[k] = bestFrom;
    }
  }
}

// Hairpins side by side, 5' to 3': outer entry k is the best for s[0..k-1].
void HairpinSearch::FillExterior() {
  const double* H = cells_.dH.data();
  const double* S = cells_.dS.data();
  double* FH = outer_.dH.data();
  double* FS = outer_.dS.data();
  std::int16_t* from = outer_.from.data();
  // from[k]: -1 = s[k-1] unpaired; else i + 64 * option, the hairpin (i, j) with its end option.
  for (int k = 0; k <= n_; ++k) {
    FH[k] = 0.0;
    FS[k] = 0.0;
    from[k] = -1;
  }
  auto better = [](double h, double s, double bh, double bs) {
    if (bh == 0.0 && bs == 0.0) return true;
    return h / s > bh / bs;
  };
  for (int j = 0; j < n_; ++j) {
    // s[j] unpaired, unless a candidate ending earlier already filled j + 1 better.
    if (better(FH[j], FS[j], FH[j + 1], FS[j + 1]) && !(FH[j] == 0.0 && FS[j] == 0.0)) {
      FH[j + 1] = FH[j];
      FS[j + 1] = FS[j];
      from[j + 1] = -1;
    }
    for (int i = 0; i + kMinHairpinLoop + 1 <= j; ++i) {
      const int k = Index(i, j);
      if (!Pairs(s_[i], s_[j]) || H[k] == kNone) continue;
      const std::uint8_t p = s_[i], q = s_[j];
      Energy base;
      if (detail::IsAt(p)) base = {detail::kAtH, detail::kAtS};
      for (int option = 0; option < 4; ++option) {
        const bool five = option == 1 || option == 3, three = option == 2 || option == 3;
        if (five && i == 0) continue;
        if (three && j == n_ - 1) continue;
        const std::uint8_t x = five ? s_[i - 1] : std::uint8_t{kN}, y = three ? s_[j + 1] : std::uint8_t{kN};
        Energy e = base;
        if (option == 1) e = {e.dH + t_.dangle5[x][p][q].dH, e.dS + t_.dangle5[x][p][q].dS};
        if (option == 2) e = {e.dH + t_.dangle3[q][y][p].dH, e.dS + t_.dangle3[q][y][p].dS};
        if (option == 3) e = {e.dH + t_.terminal[q][y][p][x].dH, e.dS + t_.terminal[q][y][p][x].dS};
        const int before = five ? i - 1 : i;
        const int after = three ? j + 2 : j + 1;
        const double hh = H[k] + e.dH, ss = S[k] + e.dS;
        if (hh - setting_.kelvin * ss >= 0.0) continue;
        const double h = FH[before] + hh, s = FS[before] + ss;
        if (better(h, s, FH[after], FS[after])) {
          FH[after] = h;
          FS[after] = s;
          from[after] = static_cast<std::int16_t>(i + 64 * option);
        }
      }
    }
  }
}

Structure HairpinSearch::Result() const {
  Structure result;
  result.length1 = static_cast<std::uint8_t>(n_);
  const std::int16_t* inner = cells_.from.data();
  const std::int16_t* outer = outer_.from.data();
  int count = 0;
  bool lastPaired = false;
  for (int k = n_; k > 0;) {
    if (outer[k] < 0) {
      --k;
      continue;
    }
    const int i0 = outer[k] % 64, option = outer[k] / 64;
    const bool five = option == 1 || option == 3, three = option == 2 || option == 3;
    const int j0 = three ? k - 2 : k - 1;
    if (j0 == n_ - 1) lastPaired = true;
    for (int c = Index(i0, j0); c >= 0; c = inner[c]) {
      result.pairs[static_cast<std::size_t>(count++)] = {static_cast<std::uint8_t>(c / n_),
                                                         static_cast<std::uint8_t>(c % n_)};
    }
    k = five ? i0 - 1 : i0;
  }
  if (count == 0) return result;
  // Pairs in 5'->3' order of their first position.
  for (int a = 1; a < count; ++a) {
    const BasePair p = result.pairs[static_cast<std::size_t>(a)];
    int b = a - 1;
    while (b >= 0 && result.pairs[static_cast<std::size_t>(b)].first > p.first) {
      result.pairs[static_cast<std::size_t>(b + 1)] = result.pairs[static_cast<std::size_t>(b)];
      --b;
    }
    result.pairs[static_cast<std::size_t>(b + 1)] = p;
  }
  result.pairCount = static_cast<std::uint8_t>(count);
  // ntthal counts the pairs for the salt correction one short when the 3'
  // nucleotide is paired; so do we, to give the same figures.
  const int saltPairs = lastPaired ? count - 2 : count - 1;
  const double dH = outer_.dH[static_cast<std::size_t>(n_)];
  const double dS = outer_.dS[static_cast<std::size_t>(n_)] + setting_.saltPerPair * saltPairs;
  const double tm = dH / dS - detail::kZeroCelsius;
  const double dG = (dH - setting_.kelvin * dS) / 1000.0;
  if (!std::isfinite(tm) || !std::isfinite(dG)) return result;
  result.found = true;
  result.tmC = tm;
  result.dG = dG;
  result.dH = dH / 1000.0;
  result.dS = dS;
  return result;
}

}  // namespace

Structure FindHairpin(const Strand& strand, const StructureConditions& conditions, StructureWorkspace& workspace) {
  CheckConditions(conditions);
  const detail::Setting setting = detail::MakeSetting(conditions, false);
  return HairpinSearch(strand, setting, workspace).Result();
}

}  // namespace tarsevo::thermo
