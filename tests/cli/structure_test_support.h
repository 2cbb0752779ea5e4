// What the structure and dimer command tests share: random conditions as
// the command line gives them, and a figure as the tables and JSON write it.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "testkit/json_reader.h"
#include "thermo/structure/structure.h"
#include "thermo/structure/structure_conditions.h"

namespace tarsevo::testkit {

// The engine's defaults a third of the time, else values across the range
// the options take.
inline thermo::StructureConditions RandomStructureConditions(std::mt19937_64& random) {
  const auto pick = [&](std::initializer_list<double> values) {
    return *(values.begin() + static_cast<std::ptrdiff_t>(random() % values.size()));
  };
  thermo::StructureConditions c;
  if (random() % 3 == 0) return c;
  c.solution.sodiumMm = pick({5, 20, 50, 100, 1000});
  c.solution.magnesiumMm = pick({0, 0, 1.5, 3, 10});
  c.solution.dntpMm = pick({0, 0.2, 0.8, 2});
  c.solution.strandNm = pick({1, 50, 250, 1e5});
  c.solution.temperatureC = pick({-10, 25, 37, 60, 95});
  c.maxLoop = static_cast<int>(random() % 31);
  return c;
}

// The command line of `command` ("structure" or "dimer") with every condition
// as an option, each number to 17 significant digits.
inline std::vector<std::string> StructureArguments(const std::string& command, const thermo::StructureConditions& c) {
  const auto number = [](double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return std::string(buffer);
  };
  return {command,
          "--na",
          number(c.solution.sodiumMm),
          "--mg",
          number(c.solution.magnesiumMm),
          "--dntp",
          number(c.solution.dntpMm),
          "--dna",
          number(c.solution.strandNm),
          "--temp",
          number(c.solution.temperatureC),
          "--maxloop",
          std::to_string(c.maxLoop)};
}

// A structure's figure as TSV writes it: empty where none forms (or, for
// the Tm, where it has none).
inline std::string StructureFigure(const thermo::Structure& s, double thermo::Structure::*figure, int decimals) {
  return s.found ? PrintfFixed(s.*figure, decimals) : "";
}
inline std::string StructureFigure(const thermo::Structure& s, std::optional<double> thermo::Structure::*figure,
                                   int decimals) {
  return (s.*figure).has_value() ? PrintfFixed(*(s.*figure), decimals) : "";
}

// A structure's figure in a JSON row: null where none forms (or, for the
// Tm, where it has none), else the very double.
inline void ExpectJsonFigure(const JsonValue& field, const thermo::Structure& s, double thermo::Structure::*figure,
                             const std::string& what) {
  if (!s.found) {
    EXPECT_EQ(field.type, JsonValue::Type::Null) << what;
    return;
  }
  ASSERT_EQ(field.type, JsonValue::Type::Number) << what;
  EXPECT_EQ(std::bit_cast<uint64_t>(std::strtod(field.text.c_str(), nullptr)), std::bit_cast<uint64_t>(s.*figure))
      << what << ": " << field.text;
}
inline void ExpectJsonFigure(const JsonValue& field, const thermo::Structure& s,
                             std::optional<double> thermo::Structure::*figure, const std::string& what) {
  if (!(s.*figure).has_value()) {
    EXPECT_EQ(field.type, JsonValue::Type::Null) << what;
    return;
  }
  ASSERT_EQ(field.type, JsonValue::Type::Number) << what;
  EXPECT_EQ(std::bit_cast<uint64_t>(std::strtod(field.text.c_str(), nullptr)), std::bit_cast<uint64_t>(*(s.*figure)))
      << what << ": " << field.text;
}

}  // namespace tarsevo::testkit
