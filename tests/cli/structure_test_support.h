// What the structure and dimer command tests share: random conditions as
// the command line gives them, and a figure as the tables write it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli_test_support.h"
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

}  // namespace tarsevo::testkit
