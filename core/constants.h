// The calculation's constants, as exact bit patterns: each non-integer one is
// the Extended nearest to its decimal (the residue weights and the salt
// factor: the nearest TStoredReal). The tests check every pattern against its
// decimal text.
#pragma once

#include "core/extended.h"
#include "core/stored_real.h"

namespace tarsevo::constants {

// Residue weights, A, C, G, T.
inline constexpr TStoredReal kWeightA =
    TStoredReal::FromExact(Extended::FromBits(0x4007, 0x9C9A'E147'AE00'0000u));  // 313.21
inline constexpr TStoredReal kWeightC =
    TStoredReal::FromExact(Extended::FromBits(0x4007, 0x9097'0A3D'7100'0000u));  // 289.18
inline constexpr TStoredReal kWeightG =
    TStoredReal::FromExact(Extended::FromBits(0x4007, 0xA49A'E147'AE00'0000u));  // 329.21
inline constexpr TStoredReal kWeightT =
    TStoredReal::FromExact(Extended::FromBits(0x4007, 0x9819'9999'9A00'0000u));  // 304.2

// Basic Tm, 14 nt and longer: 64.9 + 41 * ((G + C) - 16.4) / (A + C + G + T).
inline constexpr Extended kLongTmBase = Extended::FromBits(0x4005, 0x81CC'CCCC'CCCC'CCCDu);      // 64.9
inline constexpr Extended kLongTmGcOffset = Extended::FromBits(0x4003, 0x8333'3333'3333'3333u);  // 16.4
inline constexpr int kLongTmFactor = 41;
inline constexpr int kLongTmMinLength = 14;
// Basic Tm, up to 13 nt: 2 per A or T, 4 per G or C.
inline constexpr int kShortTmWeak = 2;
inline constexpr int kShortTmStrong = 4;

// Salt-adjusted Tm: 16.6 log10(Na+ mM * 0.001) + 81.5 + 41 (G + C) / length - 500 / length.
inline constexpr TStoredReal kSaltLogFactor =
    TStoredReal::FromExact(Extended::FromBits(0x4003, 0x84CC'CCCC'CD00'0000u));            // 16.6
inline constexpr Extended kSaltBase = Extended::FromBits(0x4005, 0xA300'0000'0000'0000u);  // 81.5
inline constexpr int kSaltGcFactor = 41;
inline constexpr int kSaltLengthTerm = 500;

// Extinction coefficients per base (OD units per mM).
inline constexpr Extended kExtinctionA = Extended::FromBits(0x4002, 0xF666'6666'6666'6666u);  // 15.4
inline constexpr Extended kExtinctionC = Extended::FromBits(0x4001, 0xE999'9999'9999'999Au);  // 7.3
inline constexpr Extended kExtinctionG = Extended::FromBits(0x4002, 0xBB33'3333'3333'3333u);  // 11.7
inline constexpr Extended kExtinctionT = Extended::FromBits(0x4002, 0x8CCC'CCCC'CCCC'CCCDu);  // 8.8

inline constexpr Extended kMilli = Extended::FromBits(0x3FF5, 0x8312'6E97'8D4F'DF3Bu);  // 0.001
inline constexpr Extended kMicro = Extended::FromBits(0x3FEB, 0x8637'BD05'AF6C'69B6u);  // 0.000001
inline constexpr int kMega = 1'000'000;  // OD / ExtinctionCoef to pmol/ml
inline constexpr int kKilo = 1'000;      // ug/ml / MolWeight to pmol/ul

inline constexpr int kPhosphateWeight = 80;

}  // namespace tarsevo::constants
