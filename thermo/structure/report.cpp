#include "thermo/structure/report.h"

#include <utility>

namespace tarsevo::thermo {
namespace {

// "sequence1: MESSAGE" for a strand that cannot be read, appended to the
// error so far; else the strand.
void ReadStrand(std::string_view label, std::string_view sequence, std::string_view note, StrandVariants& strand,
                std::string& error) {
  auto parsed = ParseVariants(sequence, kMaxTargetLength);
  if (parsed.ok()) {
    strand = std::move(parsed).value();
    return;
  }
  if (!error.empty()) error.append("; ");
  error.append(label).append(": ").append(parsed.error().message).append(note);
}

}  // namespace

Result<OligoReport, SequenceError> ReportOligo(std::string_view sequence, const StructureSetting& setting,
                                               StructureWorkspace& workspace) {
  const auto variants = ParseVariants(sequence);
  if (!variants.ok()) return variants.error();
  const auto hairpin = WorstHairpin(variants.value(), setting, workspace);
  if (!hairpin.ok()) return hairpin.error();
  const auto self = WorstSelfDimers(variants.value(), setting, workspace);
  if (!self.ok()) return self.error();
  OligoReport report;
  report.hairpin = hairpin.value().hairpin;
  if (!variants.value().plain()) report.hairpinVariant = VariantText(variants.value(), hairpin.value().variant);
  report.selfAny = self.value().dimers.any;
  report.selfEnd = self.value().dimers.end1;
  return report;
}

void AppendHairpinText(const OligoReport& report, std::string& out) {
  if (!report.hairpin.found) return;
  AppendStructureText(report.hairpin, out);
  if (!report.hairpinVariant.empty()) out.append(" (").append(report.hairpinVariant).append(")");
}

Result<PairStrands, std::string> ReadPair(std::string_view sequence1, std::string_view sequence2,
                                          std::string_view note1) {
  PairStrands pair;
  std::string error;
  ReadStrand("sequence1", sequence1, note1, pair.strand1, error);
  ReadStrand("sequence2", sequence2, {}, pair.strand2, error);
  if (!error.empty()) return error;
  if (const auto lengths = DimerLengthError(pair.strand1.first(), pair.strand2.first())) return lengths->message;
  return pair;
}

Result<PairReport, SequenceError> ReportPair(const PairStrands& pair, const StructureSetting& setting,
                                             StructureWorkspace& workspace) {
  const auto worst = WorstDimers(pair.strand1, pair.strand2, setting, workspace);
  if (!worst.ok()) return worst.error();
  return ReportOf(pair.strand1, pair.strand2, worst.value());
}

PairReport ReportOf(const StrandVariants& strand1, const StrandVariants& strand2, const VariantDimers& worst) {
  PairReport report;
  report.dimers = worst.dimers;
  const Structure* highest = HighestTm(report.dimers);
  if (highest != nullptr && !(strand1.plain() && strand2.plain())) {
    const VariantPair& variants = highest == &report.dimers.any    ? worst.any
                                  : highest == &report.dimers.end1 ? worst.end1
                                                                   : worst.end2;
    report.variants.assign(VariantText(strand1, variants.variant1))
        .append("&")
        .append(VariantText(strand2, variants.variant2));
  }
  return report;
}

void AppendDimerText(const PairReport& report, std::string& out) {
  const Structure* highest = HighestTm(report.dimers);
  if (highest == nullptr) return;
  AppendStructureText(*highest, out);
  if (!report.variants.empty()) out.append(" (").append(report.variants).append(")");
}

bool ReachesTm(const DimerStructures& dimers, double minTm) {
  const Structure* highest = HighestTm(dimers);
  return highest != nullptr && highest->tmC && *highest->tmC >= minTm;
}

}  // namespace tarsevo::thermo
