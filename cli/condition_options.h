// The options that state the conditions (thermo/solution.h and the models'
// choices), read alike by every command that takes them, and the option
// that names each field in messages.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "thermo/message.h"
#include "thermo/solution.h"

namespace tarsevo::cli {

// The option of a field: kSodium -> "--na", kStrands -> "--dna", kMaxLoop -> "--maxloop".
std::string_view OptionName(thermo::ConditionField field);

// A message of thermo's with the fields named by their options:
//   "Na+ must not be negative (it is -5)" -> "--na must not be negative (it is -5)"
std::string OptionText(const thermo::Message& message);

// Takes `arg` into `solution` when it is the option of one of the `taken`
// fields of the solution ("--na 20" sets sodiumMm 20); false otherwise.
// Throws UsageError for a value that is not a number:
//   "--na fifty" -> "--na: 'fifty' is not a number (write it with '.', as 1.5)"
// The ranges are the model's to check (thermo::Check).
bool TakeSolutionOption(ArgumentWalker& walker, const Argument& arg,
                        std::initializer_list<thermo::ConditionField> taken, thermo::Solution& solution);

}  // namespace tarsevo::cli
