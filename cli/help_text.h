// The parts of the commands' help texts that every command shares, written
// once: what the commands read, the condition options (the same in every
// modern command), the options of the table, and the exit status. Lines stay
// within 79 columns.
#pragma once

#include <string>
#include <string_view>

namespace tarsevo::cli {

// The inputs every command reads: lists, FASTA, tables, .olg and .crd files,
// --seq, --type.
std::string InputHelp();

// Which model a command's conditions are for: the melting figures (thermo)
// or the structure search (structure, dimer). Each leaves out the options
// its model cannot use and says why.
enum class ConditionsFor { kMelting, kStructure };
std::string ConditionsHelp(ConditionsFor model);

// --format, --decimals (where `decimals` names the columns it sets),
// --no-method-line, --quiet, --help, --version, and how each format starts.
std::string TableOutputHelp(std::string_view decimals);

// The exit statuses, the same for every command.
std::string_view ExitStatusHelp();

}  // namespace tarsevo::cli
