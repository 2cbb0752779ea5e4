// Figures as ntthal prints them, and the check that a structure has them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "thermo/structure/strand.h"
#include "thermo/structure/structure.h"

namespace tarsevo::testkit {

// ntthal's figures of one structure: dS and dG printed to six significant
// digits, dH in whole cal/mol, Tm (with -r) to six decimals.
struct NtthalFigures {
  double dS;  // cal/(K mol)
  double dH;  // cal/mol
  double dG;  // cal/mol
  double tm;  // degC
};

// A strand as ntthal reads it: A, C, G and T, and N as a position that
// pairs with nothing (code 4), which no text of a user makes (there N is
// any base).
//   "CNTTAANG" -> codes 1 4 3 3 0 0 4 2
inline thermo::Strand NtthalStrand(std::string_view text) {
  std::vector<std::uint8_t> codes;
  for (const char c : text) codes.push_back(c == 'A' ? 0 : c == 'C' ? 1 : c == 'G' ? 2 : c == 'T' ? 3 : 4);
  return thermo::Strand(codes);
}

// Half a unit in the last of six significant digits of `printed`.
inline double HalfLastDigit(double printed) {
  if (printed == 0.0) return 5e-7;
  const double exponent = std::floor(std::log10(std::fabs(printed)));
  return 0.5 * std::pow(10.0, exponent - 5) * 1.0001;
}

// The structure has ntthal's figures, to the digits ntthal prints.
inline ::testing::AssertionResult HasNtthalFigures(const thermo::Structure& s, const NtthalFigures& f) {
  if (!s.found) return ::testing::AssertionFailure() << "no structure found";
  if (!s.tmC) return ::testing::AssertionFailure() << "no Tm";
  const double dH = s.dH * 1000.0, dG = s.dG * 1000.0;
  if (std::fabs(dH - f.dH) > 1e-6 || std::fabs(s.dS - f.dS) > HalfLastDigit(f.dS) ||
      std::fabs(dG - f.dG) > HalfLastDigit(f.dG) || std::fabs(*s.tmC - f.tm) > 5.0001e-7) {
    return ::testing::AssertionFailure() << "dS " << s.dS << " dH " << dH << " dG " << dG << " Tm " << *s.tmC
                                         << "; ntthal: dS " << f.dS << " dH " << f.dH << " dG " << f.dG << " Tm "
                                         << f.tm;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarsevo::testkit
