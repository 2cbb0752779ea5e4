// How a text becomes a sequence as the sequence field holds it: letters
// upper-cased as they enter, then the trailing characters other than A, C, G
// and T removed. The window's field and the batch program both use these, so
// a sequence means the same in either.
#pragma once

#include <string>
#include <string_view>

namespace tarsevo {

// True for the four base letters A, C, G and T (exact 8-bit codes).
constexpr bool IsBaseLetter(char c) { return c == 'A' || c == 'C' || c == 'G' || c == 'T'; }

// One 8-bit character in upper case, Latin-1: a-z become A-Z and the accented
// lower-case letters 0xE0..0xFE (but 0xF7, the division sign) drop by 0x20;
// every other byte, 0xDF (sharp s) and 0xFF (y with diaeresis, whose capital
// has no 8-bit code) included, stays.
//   'a' -> 'A'   '\xE9' -> '\xC9'   '\xFF' -> '\xFF'   '1' -> '1'
constexpr char UpperCaseLatin1(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 0x20);
  return c;
}

// The text with every character upper-cased by UpperCaseLatin1.
//   "acgt" -> "ACGT"   "aNg x" -> "ANG X"
std::string UpperCaseLatin1(std::string_view text);

// The text without its trailing run of characters other than A, C, G and T.
//   "ACGX" -> "ACG"   "ACXGT" -> "ACXGT"   "AC  \r" -> "AC"   "xyz" -> ""   "" -> ""
std::string_view StripTrailingNonBases(std::string_view text);

// The sequence the field holds once a text is put in: upper-cased, then
// stripped of its trailing non-bases.
//   "acgtn " -> "ACGT"   "acxgt" -> "ACXGT"
std::string SequenceFieldText(std::string_view text);

}  // namespace tarsevo
