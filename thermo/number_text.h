// Shortest decimal text of a double that reads back to the same value, for
// messages: 50 -> "50", -0.5 -> "-0.5", 1e-7 -> "1e-07", 120 -> "120".
#pragma once

#include <string>

namespace tarsevo::thermo {

std::string ShortestText(double value);

}  // namespace tarsevo::thermo
