#include "cli/table_options.h"

#include "batch/number_format.h"
#include "cli/option_values.h"

namespace tarsevo::cli {

bool TakeTableOption(ArgumentWalker& walker, const Argument& arg, TableFeatures features, TableOptions& options) {
  const bool figures = features == TableFeatures::kFigures;
  const std::string_view name = arg.name;
  if (arg.isFile) {
    options.files.emplace_back(name);
  } else if (name == "--seq") {
    options.sequences.push_back(walker.Value(arg));
  } else if (name == "--format") {
    options.format = ParseFormat(walker.Value(arg));
  } else if (name == "--type") {
    options.inputType = ParseType(walker.Value(arg));
  } else if (name == "--decimals" && figures) {
    options.decimals = WholeNumberValue(name, walker.Value(arg), 0, batch::kMaxDecimals);
  } else if (name == "--no-method-line" && figures) {
    ArgumentWalker::NoValue(arg);
    options.methodLine = batch::MethodLine::kNone;
  } else if (name == "--quiet") {
    ArgumentWalker::NoValue(arg);
    options.quiet = true;
  } else if (name == "--help" || name == "-h") {
    ArgumentWalker::NoValue(arg);
    options.help = true;
  } else if (name == "--version") {
    ArgumentWalker::NoValue(arg);
    options.version = true;
  } else {
    return false;
  }
  return true;
}

UsageError UnknownOption(std::string_view option, std::string_view command) {
  std::string message = "unknown option '" + std::string(option) + "'";
  if (!command.empty()) message += " for " + std::string(command);
  return UsageError(message);
}

batch::BatchInputs Inputs(const TableOptions& options, bool phosphate5, bool phosphate3) {
  return {options.files, options.inputType, phosphate5, phosphate3, options.sequences, options.quiet};
}

}  // namespace tarsevo::cli
