#include "cli_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cli/command.h"
#include "core/calc_error.h"
#include "core/calc_session.h"
#include "core/sequence_text.h"

namespace tarsevo::testkit {

using batch::RunLimits;

using cli::RowsOptions;

CommandRun RunInProcess(const std::vector<std::string>& args, const std::string& input,
                        const batch::RunLimits& limits) {
  batch::StringByteSource in(input);
  batch::StringByteSink out;
  batch::StringByteSink err;
  CommandRun outcome;
  outcome.status = cli::RunCommand(args, {in, out, err}, limits);
  outcome.out = out.Text();
  outcome.err = err.Text();
  return outcome;
}

std::vector<std::vector<std::string>> ParseTsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      rows.push_back(std::move(row));
      row.assign(1, std::string());
    } else if (c == '\t') {
      row.emplace_back();
    } else if (c == '\\' && i + 1 < text.size()) {
      const char e = text[++i];
      row.back() += e == 't' ? '\t' : e == 'r' ? '\r' : e == 'n' ? '\n' : e;
    } else {
      row.back() += c;
    }
  }
  if (row.size() > 1 || !row.front().empty()) rows.push_back(std::move(row));
  return rows;
}

std::vector<std::string> WithScratchPaths(const std::vector<std::string>& args, const TempFolder& folder) {
  std::vector<std::string> out;
  for (const std::string& arg : args) out.push_back(arg.starts_with("@") ? (folder / arg.substr(1)).string() : arg);
  return out;
}

ScratchRun RunOnScratchFiles(const std::vector<std::string>& args, const std::map<std::string, std::string>& files,
                             const std::string& input, std::string errors) {
  TempFolder folder;
  for (const auto& [name, bytes] : files) WriteBytes(folder / name, bytes);
  ScratchRun result;
  result.run = RunInProcess(WithScratchPaths(args, folder), input);
  // As the command line named it: the folder, the system's separator, the name.
  const std::string path = folder.path().string() + static_cast<char>(std::filesystem::path::preferred_separator);
  for (std::size_t at = errors.find('@'); at != std::string::npos; at = errors.find('@', at)) {
    errors.replace(at, 1, path);
    at += path.size();
  }
  result.expectedErrors = std::move(errors);
  return result;
}

std::vector<std::string> WindowRow(std::string_view name, std::string_view line, bool phosphate5, bool phosphate3,
                                   const RowsOptions& options) {
  const std::string field = SequenceFieldText(line);
  // The window's own path: a freshly started window's session, the full
  // calculation from the field texts, then the optional conversion.
  CalcSession session('.');
  session.SetPhosph5(phosphate5);
  session.SetPhosph3(phosphate3);
  try {
    session.Calculate(field, options.naText, options.odText, {});
    if (options.conversion == Conversion::kFromPmolPerUl) session.ConvertFromPmolPerUl(options.conversionText, {});
    if (options.conversion == Conversion::kFromUgPerMl) session.ConvertFromUgPerMl(options.conversionText, {});
  } catch (const CalcError& e) {
    std::vector<std::string> row(17);
    row[0] = name;
    row[1] = field;
    row[16] = ErrorBoxText(e.what());
    return row;
  }
  std::vector<std::string> row{std::string(name), field};
  for (const ShownField f : {ShownField::kLength, ShownField::kCountA, ShownField::kCountC, ShownField::kCountG,
                             ShownField::kCountT, ShownField::kGcContent, ShownField::kMolWeight, ShownField::kBasicTm,
                             ShownField::kSaltAdjustedTm, ShownField::kOd, ShownField::kConc2, ShownField::kConc3,
                             ShownField::kComplement3to5, ShownField::kComplement5to3}) {
    row.push_back(ShownText(session.State(), f, '.'));
  }
  row.emplace_back();
  return row;
}

}  // namespace tarsevo::testkit
