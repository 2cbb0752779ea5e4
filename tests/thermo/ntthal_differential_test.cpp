// Differential test against primer3's ntthal (Debian package primer3), run
// as a black box, one process per case: random dimers and hairpins of 15 to
// 40 nt with planted complementary stretches (some with N, some
// self-dimers, some self-complementary), random conditions, every mode; and
// long targets: a strand of 15 to 40 nt against a template of 100 to 10,000
// nt holding sites that bind it, in either order, every dimer mode.
//
// Each case is one of:
//   identical   - both find nothing, or ntthal's printed figures (dS, dH, dG,
//                 Tm, to the digits it prints) are ours;
//   close       - Tm within 0.1 degC and dG within 0.1 kcal/mol;
//   weak        - ntthal's structure melts below 0 degC or is unstable at the
//                 temperature (dG > 0) and we report none (acceptable: such a
//                 structure matters to no assay);
//   no Tm       - the same structure's dS, dH and dG, where ntthal prints a
//                 Tm that physics forbids (its dH >= 0, or its Tm at or below
//                 -273.15 degC: the denominator dS + R ln(C/4) >= 0) and we
//                 print none, as the structure cannot melt
//                 (MeltingTemperature);
//   different   - anything else.
// At least 99% of each mode's cases must be identical, close, weak or no Tm.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "ntthal_figures.h"
#include "testkit/random_cases.h"
#include "thermo/structure/dimer.h"
#include "thermo/structure/hairpin.h"

namespace tarsevo::thermo {
namespace {

using testkit::HalfLastDigit;
using testkit::NtthalFigures;

// Optimised build: 4000 cases (about 15 s); sanitizer build: 200.
constexpr long kCases = tarsevo::testkit::kRandomCases / 250;
// Long targets, each a search over up to 10,000 x 40 cells on both sides:
// optimised build 125 cases (about 9 s), sanitizer build at least 15.
constexpr long kLongCases = std::max(15L, tarsevo::testkit::kRandomCases / 8000);

#ifdef TARSEVO_NTTHAL_PROGRAM
constexpr const char* kNtthal = TARSEVO_NTTHAL_PROGRAM;
#else
constexpr const char* kNtthal = "";
#endif

enum Mode { kAny, kEnd1, kEnd2, kHairpin, kModes };
constexpr std::array<const char*, kModes> kModeNames = {"ANY", "END1", "END2", "HAIRPIN"};

struct Case {
  Mode mode;
  std::string strand1;
  std::string strand2;  // empty for a hairpin
  // The conditions as the texts both programs are given, so that both read
  // the same numbers: Na+, Mg2+, dNTP (mM), strands (nM), temperature, maxloop.
  std::array<std::string, 6> conditions;
};

std::string Complement(const std::string& s) {
  std::string out(s.rbegin(), s.rend());
  for (char& c : out) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : c == 'T' ? 'A' : 'N';
  return out;
}

class CaseMaker {
 public:
  explicit CaseMaker(std::uint64_t seed) : random_(seed) {}

  // A short strand against a template of 100 to 10,000 nt (spread evenly
  // over the decades) holding one to three sites that bind it (its
  // complement, exact or with one to three mismatches); in the end modes
  // the template's 3' end often pairs with a stretch of it. Either strand
  // first.
  Case MakeLong(Mode mode) {
    Case c{mode, "", "", Conditions()};
    std::string primer = Bases(Between(15, 40));
    const auto length = static_cast<std::size_t>(
        std::exp(std::uniform_real_distribution<double>(std::log(100.0), std::log(10000.0))(random_)));
    std::string target = Bases(length);
    for (std::size_t sites = Between(1, 3); sites > 0; --sites) {
      std::string site = Complement(primer);
      if (Between(0, 1) == 1) {
        for (std::size_t k = Between(1, 3); k > 0; --k) site[Between(0, site.size() - 1)] = "ACGT"[Between(0, 3)];
      }
      target.replace(Between(0, length - site.size()), site.size(), site);
    }
    const bool primerFirst = Between(0, 1) == 1;
    const bool targetEnd = (mode == kEnd1 && !primerFirst) || (mode == kEnd2 && primerFirst);
    if (targetEnd && Between(0, 1) == 1) {
      const std::size_t stretch = Between(6, 14), from = Between(0, primer.size() - stretch);
      target.replace(length - stretch, stretch, Complement(primer.substr(from, stretch)));
    }
    c.strand1 = primerFirst ? primer : target;
    c.strand2 = primerFirst ? target : primer;
    return c;
  }

  Case Make(Mode mode) {
    Case c{mode, "", "", Conditions()};
    const std::size_t n1 = Between(15, 40);
    c.strand1 = Bases(n1);
    if (mode == kHairpin) {
      // A stem: a stretch and, further 3', its complement.
      const std::size_t stem = Between(4, std::min<std::size_t>(12, (n1 - 3) / 2));
      const std::size_t from = Between(0, n1 - 2 * stem - 3), to = Between(from + stem + 3, n1 - stem);
      c.strand1.replace(to, stem, Complement(c.strand1.substr(from, stem)));
    } else {
      const std::size_t n2 = Between(15, 40);
      c.strand2 = Bases(n2);
      // A complementary stretch, at the 3' end of the strand the mode asks for.
      const std::size_t stretch = Between(4, std::min<std::size_t>({n1, n2, 14}));
      if (mode == kEnd2) {
        const std::size_t at = Between(0, n1 - stretch);
        c.strand1.replace(at, stretch, Complement(c.strand2.substr(n2 - stretch)));
      } else {
        const std::size_t from = mode == kEnd1 ? n1 - stretch : Between(0, n1 - stretch);
        c.strand2.replace(Between(0, n2 - stretch), stretch, Complement(c.strand1.substr(from, stretch)));
      }
      const std::size_t kind = Between(0, 19);
      if (kind < 2) {
        c.strand2 = c.strand1;  // a self-dimer
      } else if (kind < 3) {
        c.strand1 = Palindrome();
        c.strand2 = Between(0, 1) ? Palindrome() : c.strand1;
      }
    }
    if (Between(0, 9) == 0) {
      AddN(c.strand1);
      if (!c.strand2.empty() && Between(0, 1)) AddN(c.strand2);
    }
    return c;
  }

 private:
  std::size_t Between(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(random_);
  }
  std::string Bases(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += "ACGT"[Between(0, 3)];
    return s;
  }
  std::string Palindrome() {
    const std::string half = Bases(Between(4, 12));
    return half + Complement(half);
  }
  void AddN(std::string& s) {
    for (std::size_t k = Between(1, 3); k > 0; --k) s[Between(0, s.size() - 1)] = 'N';
  }
  std::string Pick(std::initializer_list<const char*> texts) {
    return *(texts.begin() + static_cast<std::ptrdiff_t>(Between(0, texts.size() - 1)));
  }
  std::array<std::string, 6> Conditions() {
    if (Between(0, 1) == 0) return {"50", "0", "0.8", "50", "37", "30"};
    return {Pick({"5", "10", "20", "50", "100", "200", "1000"}),
            Pick({"0", "0", "1.5", "3", "5", "10"}),
            Pick({"0", "0.2", "0.8", "1", "2"}),
            Pick({"1", "25", "50", "100", "250", "1000", "1e5"}),
            Pick({"-10", "0", "25", "37", "50", "60", "95"}),
            Pick({"0", "3", "5", "10", "20", "30", "30"})};
  }

  std::mt19937_64 random_;
};

// ntthal's figures for the case, or nullopt where it finds nothing.
std::optional<NtthalFigures> RunNtthal(const Case& c) {
  std::string command = std::string(kNtthal) + " -a " + kModeNames[c.mode];
  const std::array<const char*, 6> flags = {"-mv", "-dv", "-n", "-d", "-t", "-maxloop"};
  for (std::size_t k = 0; k < flags.size(); ++k) command += std::string(" ") + flags[k] + " " + c.conditions[k];
  command += " -s1 " + c.strand1;
  if (!c.strand2.empty()) command += " -s2 " + c.strand2;
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  pclose(pipe);
  const std::size_t at = out.find("dS = ");
  if (at == std::string::npos) return std::nullopt;
  NtthalFigures f{};
  if (std::sscanf(out.c_str() + at, "dS = %lf dH = %lf dG = %lf t = %lf", &f.dS, &f.dH, &f.dG, &f.tm) != 4) {
    throw std::runtime_error("unexpected ntthal output: " + out);
  }
  return f;
}

Structure RunOurs(const Case& c, StructureWorkspace& workspace) {
  StructureConditions conditions;
  conditions.solution.sodiumMm = std::strtod(c.conditions[0].c_str(), nullptr);
  conditions.solution.magnesiumMm = std::strtod(c.conditions[1].c_str(), nullptr);
  conditions.solution.dntpMm = std::strtod(c.conditions[2].c_str(), nullptr);
  conditions.solution.strandNm = std::strtod(c.conditions[3].c_str(), nullptr);
  conditions.solution.temperatureC = std::strtod(c.conditions[4].c_str(), nullptr);
  conditions.maxLoop = std::atoi(c.conditions[5].c_str());
  const StructureSetting setting = Prepare(Check(conditions).value());
  if (c.mode == kHairpin) return FindHairpin(testkit::NtthalStrand(c.strand1), setting, workspace);
  const DimerMode mode = c.mode == kAny ? DimerMode::kAny : c.mode == kEnd1 ? DimerMode::kEnd1 : DimerMode::kEnd2;
  return FindDimer(testkit::NtthalStrand(c.strand1), testkit::NtthalStrand(c.strand2), mode, setting, workspace);
}

enum Verdict { kIdentical, kClose, kWeak, kNoTm, kDifferent, kVerdicts };

Verdict Judge(const std::optional<NtthalFigures>& theirs, const Structure& ours) {
  if (!theirs) return ours.found ? kDifferent : kIdentical;
  if (!ours.found) return theirs->tm < 0.0 || theirs->dG > 0.0 ? kWeak : kDifferent;
  const double dG = std::fabs(ours.dG * 1000.0 - theirs->dG);
  const bool sameEnergies = std::fabs(ours.dH * 1000.0 - theirs->dH) < 0.5 &&
                            std::fabs(ours.dS - theirs->dS) <= HalfLastDigit(theirs->dS) &&
                            dG <= HalfLastDigit(theirs->dG);
  if (!ours.tmC) {
    const bool cannotMelt = theirs->dH >= 0.0 || theirs->tm <= -273.15;
    return sameEnergies && cannotMelt ? kNoTm : kDifferent;
  }
  const double dTm = std::fabs(*ours.tmC - theirs->tm);
  if (sameEnergies && dTm <= HalfLastDigit(theirs->tm)) return kIdentical;
  return dTm <= 0.1 && dG <= 100.0 ? kClose : kDifferent;
}

// Runs `cases` cases made by make(mode), the modes in turn, and expects at
// least 99% of each mode's to agree.
template <typename Make>
void ExpectAgreement(long cases, int modes, Make make) {
  StructureWorkspace workspace;
  std::array<std::array<long, kVerdicts>, kModes> tally{};
  for (long i = 0; i < cases; ++i) {
    const Case c = make(static_cast<Mode>(i % modes));
    const Verdict verdict = Judge(RunNtthal(c), RunOurs(c, workspace));
    ++tally[c.mode][verdict];
    if (verdict == kDifferent) {
      std::cout << "different: " << kModeNames[c.mode] << " " << c.strand1 << " " << c.strand2;
      for (const std::string& text : c.conditions) std::cout << " " << text;
      std::cout << "\n";
    }
  }
  for (int m = 0; m < modes; ++m) {
    const auto& t = tally[static_cast<std::size_t>(m)];
    const long count = t[kIdentical] + t[kClose] + t[kWeak] + t[kNoTm] + t[kDifferent];
    std::cout << kModeNames[static_cast<std::size_t>(m)] << ": " << count << " cases, " << t[kIdentical]
              << " identical, " << t[kClose] << " close, " << t[kWeak] << " weak (ours none), " << t[kNoTm]
              << " no Tm (ntthal's below absolute zero or from dH >= 0), " << t[kDifferent] << " different\n";
    EXPECT_GE(100 * (count - t[kDifferent]), 99 * count) << kModeNames[static_cast<std::size_t>(m)];
  }
}

TEST(NtthalDifferential, FiguresAgreeOnRandomDimersAndHairpins) {
  if (*kNtthal == 0) GTEST_SKIP() << "ntthal (Debian package primer3) was not found when this test was built";
  if (access(kNtthal, X_OK) != 0) GTEST_SKIP() << kNtthal << " cannot be run";
  CaseMaker maker(2024);
  ExpectAgreement(kCases, kModes, [&maker](Mode mode) { return maker.Make(mode); });
}

TEST(NtthalDifferential, FiguresAgreeOnLongTargets) {
  if (*kNtthal == 0) GTEST_SKIP() << "ntthal (Debian package primer3) was not found when this test was built";
  if (access(kNtthal, X_OK) != 0) GTEST_SKIP() << kNtthal << " cannot be run";
  CaseMaker maker(2025);
  ExpectAgreement(kLongCases, kHairpin, [&maker](Mode mode) { return maker.MakeLong(mode); });
}

}  // namespace
}  // namespace tarsevo::thermo
