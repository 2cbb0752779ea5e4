#include "cli/command.h"

#include <optional>
#include <string_view>

#include "cli/rows/rows_options.h"
#include "cli/rows/window_rows.h"
#include "cli/structure/dimer_rows.h"
#include "cli/structure/structure_options.h"
#include "cli/structure/structure_rows.h"
#include "cli/thermo/thermo_options.h"
#include "cli/thermo/thermo_rows.h"
#include "files/file_error.h"

#ifndef TARSEVO_VERSION
#define TARSEVO_VERSION "unknown"
#endif

namespace tarsevo::cli {
namespace {

using Arguments = std::vector<std::string>;

// Writes a text to a stream; false when that fails.
bool WriteAll(batch::ByteSink& sink, const std::string& text) {
  try {
    sink.Write(text);
    sink.Flush();
    return true;
  } catch (const FileError&) {
    return false;
  }
}

// "PROGRAM: MESSAGE" and where to look for help; the usage error's status.
int ReportUsage(const batch::RunStreams& streams, std::string_view program, const UsageError& e) {
  WriteAll(streams.errors,
           std::string(program) + ": " + e.what() + "\nTry '" + std::string(program) + " --help' for more.\n");
  return batch::kExitInputError;
}

int RunWindowRows(const Arguments& args, const batch::RunStreams& streams, const batch::RunLimits& limits) {
  RowsOptions options;
  RowSettings settings;
  try {
    options = ParseRowsOptions(args);
    if (options.table.help)
      return WriteAll(streams.output, RowsHelpText()) ? batch::kExitSuccess : batch::kExitInputError;
    if (options.version) return WriteAll(streams.output, VersionText()) ? batch::kExitSuccess : batch::kExitInputError;
    settings = MakeRowSettings(options);
  } catch (const UsageError& e) {
    return ReportUsage(streams, "tarsevo-cli", e);
  }
  return RunBatch(options, settings, streams, limits);
}

int RunThermo(const Arguments& args, const batch::RunStreams& streams, const batch::RunLimits& limits) {
  ThermoOptions options;
  std::optional<thermo::Valid<thermo::MeltingConditions>> conditions;
  try {
    options = ParseThermoOptions(args);
    if (options.table.help)
      return WriteAll(streams.output, ThermoHelpText()) ? batch::kExitSuccess : batch::kExitInputError;
    conditions = CheckedConditions(options);
  } catch (const UsageError& e) {
    return ReportUsage(streams, "tarsevo-cli thermo", e);
  }
  ThermoRowKind kind(*conditions, options);
  return batch::RunRows(kind, Inputs(options.table, options.ends.phosphate5, options.ends.phosphate3), streams, limits);
}

int RunStructureCommand(StructureCommand command, const Arguments& args, const batch::RunStreams& streams,
                        const batch::RunLimits& limits) {
  const bool dimer = command == StructureCommand::kDimer;
  StructureOptions options;
  std::optional<thermo::Valid<thermo::StructureConditions>> conditions;
  try {
    options = ParseStructureOptions(command, args);
    if (options.table.help) {
      return WriteAll(streams.output, dimer ? DimerHelpText() : StructureHelpText()) ? batch::kExitSuccess
                                                                                     : batch::kExitInputError;
    }
    conditions = CheckedConditions(options);
  } catch (const UsageError& e) {
    return ReportUsage(streams, dimer ? "tarsevo-cli dimer" : "tarsevo-cli structure", e);
  }
  const batch::BatchInputs inputs = Inputs(options.table, false, false);
  if (dimer) {
    DimerRowKind kind(*conditions, options);
    return batch::RunRows(kind, inputs, streams, limits);
  }
  StructureRowKind kind(*conditions, options);
  return batch::RunRows(kind, inputs, streams, limits);
}

int RunStructure(const Arguments& args, const batch::RunStreams& streams, const batch::RunLimits& limits) {
  return RunStructureCommand(StructureCommand::kStructure, args, streams, limits);
}

int RunDimer(const Arguments& args, const batch::RunStreams& streams, const batch::RunLimits& limits) {
  return RunStructureCommand(StructureCommand::kDimer, args, streams, limits);
}

struct Command {
  std::string_view name;
  int (*run)(const Arguments& args, const batch::RunStreams& streams, const batch::RunLimits& limits);
};

constexpr Command kCommands[] = {
    {"thermo", RunThermo},
    {"structure", RunStructure},
    {"dimer", RunDimer},
};

}  // namespace

std::string VersionText() { return std::string("tarsevo-cli ") + TARSEVO_VERSION + "\n"; }

int RunCommand(const Arguments& args, const batch::RunStreams& streams, const batch::RunLimits& limits) {
  if (!args.empty()) {
    for (const Command& command : kCommands) {
      if (args.front() == command.name) return command.run(Arguments(args.begin() + 1, args.end()), streams, limits);
    }
  }
  return RunWindowRows(args, streams, limits);
}

}  // namespace tarsevo::cli
