#include "cli_test_support.h"

#include <gtest/gtest.h>

#include "cli/command.h"
#include "core/calc_error.h"
#include "core/number_text.h"
#include "core/properties.h"
#include "core/result_texts.h"
#include "core/sequence_text.h"

namespace tarsevo::testkit {

using cli::Conversion;
using cli::Options;
using cli::RunLimits;

CommandRun RunInProcess(const std::vector<std::string>& args, const std::string& input, const RunLimits& limits) {
  cli::StringByteSource in(input);
  cli::StringByteSink out;
  cli::StringByteSink err;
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

std::vector<std::string> WindowRow(std::string_view name, std::string_view line, bool phosph5, bool phosph3,
                                   const Options& options) {
  const std::string field = SequenceFieldText(line);
  CalcState state;
  state.NaConc = TStoredReal(Extended::FromInt(50));
  state.OD = TStoredReal(Extended::FromInt(1));
  state.Phosph5 = phosph5;
  state.Phosph3 = phosph3;
  try {
    AnalyzeSequence(state, field);
    CalculateProperties(state, options.naText, options.odText, '.');
    if (options.conversion == Conversion::FromPmolPerUl) ConvertFromConc2(state, options.conversionText, '.');
    if (options.conversion == Conversion::FromUgPerMl) ConvertFromConc3(state, options.conversionText, '.');
  } catch (const CalcError& e) {
    std::vector<std::string> row(17);
    row[0] = name;
    row[1] = field;
    row[16] = ErrorBoxText(e.what());
    return row;
  }
  const ResultTexts t = MakeResultTexts(state, '.');
  return {std::string(name), field,     t.Length,  t.CountA, t.CountC,
          t.CountG,          t.CountT,  t.GcContent, t.MolWeight, t.BasicTm,
          t.SaltAdjustedTm,  FormatGeneral(state.OD, kConcentrationPrecision, '.'),
          t.Conc2,           t.Conc3,   t.Complement3to5, t.Complement5to3, ""};
}

}  // namespace tarsevo::testkit
