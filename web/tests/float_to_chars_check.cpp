// Writes the texts of compat::ToChars and compat::ToCharsFixed for a fixed
// series of doubles, one line each. Built natively (std::to_chars) and with
// Emscripten (the fallback of compat/float_to_chars.h), the two outputs must
// be the same bytes (scripts/web.sh --test compares them):
//   float_to_chars_check 300000 > native.txt
// The doubles: random bit patterns (every exponent, subnormals), decimal
// fractions, scaled integers, the usual figures' sizes, and named edge cases;
// the precisions 0 to 17.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "compat/float_to_chars.h"

namespace {

void Append(std::string& out, double value, int precision) {
  char shortest[64];
  char fixed[400];
  const auto a = tarsevo::compat::ToChars(shortest, shortest + sizeof shortest, value);
  const auto b = tarsevo::compat::ToCharsFixed(fixed, fixed + sizeof fixed, value, precision);
  out.append(shortest, a.ptr);
  out += ' ';
  if (b.ec == std::errc()) {
    out.append(fixed, b.ptr);
  } else {
    out += "(too long)";
  }
  out += '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 100000;
  std::mt19937_64 random(19);
  std::string out;
  for (long i = 0; i < count; ++i) {
    const uint64_t bits = random();
    double value = 0;
    switch (i % 4) {
      case 0:
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        break;
      case 1:
        value = static_cast<double>(static_cast<int64_t>(bits % 2000000001) - 1000000000) /
                std::pow(10.0, static_cast<double>(random() % 12));
        break;
      case 2:
        value = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(random() % 200) - 150);
        break;
      default:
        value = static_cast<double>(bits % 100000) * std::pow(10.0, static_cast<double>(static_cast<int>(random() % 40) - 20));
        break;
    }
    Append(out, value, static_cast<int>(random() % 18));
  }
  for (const double value : {0.0, -0.0, 1e4, 1e5, 1e-4, 0.125, 2.5, 1e22, 1e21, 5e-324, 2.2250738585072014e-308,
                             1.7976931348623157e308, 0.3, 2.0 / 3, -0.004, 0.005, 0.015, 0.025, 9007199254740993.0,
                             1.2345678901234568e20, 6117.02, -137.4, 48.78}) {
    for (int precision = 0; precision <= 17; ++precision) Append(out, value, precision);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
