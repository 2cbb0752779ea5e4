// tarsevo-cli dimer in process: pair lines and their names, lines of another
// number of fields, failed strands, --all (order, naming, every input form,
// many batches on several threads), --min-tm, the exact bytes of each format,
// and every figure of random pairs under random conditions against the
// engine's own calls (TSV as printf rounds them, JSON bit for bit).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli/structure/structure_options.h"
#include "cli_test_support.h"
#include "structure_test_support.h"
#include "testkit/json_reader.h"
#include "testkit/random_cases.h"
#include "testkit/test_names.h"
#include "thermo/structure/dimer.h"
#include "thermo/structure/variants.h"

namespace tarsevo::cli {
namespace {

using thermo::DimerMode;
using thermo::Structure;
using thermo::StructureConditions;

const std::vector<std::string> kColumns = {"name",    "sequence1", "sequence2", "any_tm",    "any_dg", "end1_tm",
                                           "end1_dg", "end2_tm",   "end2_dg",   "structure", "error"};

// The engine's dimers of a pair, each mode by its own call.
struct EngineDimers {
  Structure any;
  Structure end1;
  Structure end2;
  // Degenerate oligos: the variants of each mode's worst dimer, as "V1&V2".
  std::string anyVariants = {}, end1Variants = {}, end2Variants = {};
};

// Plain oligos: each mode by its own call. Degenerate ones: each mode's
// worst over their variants (thermo/structure/variants.h).
EngineDimers Engine(const std::string& sequence1, const std::string& sequence2, const StructureConditions& c) {
  static thermo::StructureWorkspace workspace;
  const thermo::StructureSetting setting = thermo::Prepare(thermo::Check(c).value());
  const thermo::StrandVariants o1 = thermo::ParseVariants(sequence1, thermo::kMaxTargetLength).value(),
                               o2 = thermo::ParseVariants(sequence2, thermo::kMaxTargetLength).value();
  if (o1.plain() && o2.plain()) {
    const thermo::Strand& s1 = o1.first();
    const thermo::Strand& s2 = o2.first();
    return {thermo::FindDimer(s1, s2, DimerMode::kAny, setting, workspace),
            thermo::FindDimer(s1, s2, DimerMode::kEnd1, setting, workspace),
            thermo::FindDimer(s1, s2, DimerMode::kEnd2, setting, workspace)};
  }
  const thermo::VariantDimers worst = thermo::WorstDimers(o1, o2, setting, workspace).value();
  const auto text = [&](const thermo::VariantPair& p) {
    return thermo::VariantText(o1, p.variant1) + "&" + thermo::VariantText(o2, p.variant2);
  };
  return {worst.dimers.any, worst.dimers.end1, worst.dimers.end2, text(worst.any), text(worst.end1), text(worst.end2)};
}

// The mode that melts highest, the first of any, end1, end2 at a tie, a
// mode without a Tm never before one with a Tm; any where structures form
// but none has a Tm; null when none forms.
const Structure* Highest(const EngineDimers& d) {
  const Structure* best = nullptr;
  for (const Structure* s : {&d.any, &d.end1, &d.end2}) {
    if (s->tmC && (best == nullptr || *s->tmC > *best->tmC)) best = s;
  }
  return best == nullptr && d.any.found ? &d.any : best;
}

// A row of the output: its name, the sequences as the row shows them, and
// the error it must carry ("" for a computed row).
struct DimerRow {
  std::string name;
  std::string sequence1;
  std::string sequence2;
  std::string error = {};
};

// The structure column: the structure of the mode that melts highest, and
// for degenerate oligos the variants it forms with, in brackets.
std::string StructureColumn(const EngineDimers& d) {
  const Structure* highest = Highest(d);
  if (highest == nullptr) return "";
  const std::string& variants = highest == &d.any    ? d.anyVariants
                                : highest == &d.end1 ? d.end1Variants
                                                     : d.end2Variants;
  const std::string text = thermo::StructureText(*highest);
  return variants.empty() ? text : text + " (" + variants + ")";
}

// The TSV fields the command must write for a row.
std::vector<std::string> ExpectedFields(const DimerRow& r, const StructureConditions& c, int decimals) {
  if (!r.error.empty()) return {r.name, r.sequence1, r.sequence2, "", "", "", "", "", "", "", r.error};
  const EngineDimers d = Engine(r.sequence1, r.sequence2, c);
  return {r.name,
          r.sequence1,
          r.sequence2,
          testkit::StructureFigure(d.any, &Structure::tmC, decimals),
          testkit::StructureFigure(d.any, &Structure::dG, decimals),
          testkit::StructureFigure(d.end1, &Structure::tmC, decimals),
          testkit::StructureFigure(d.end1, &Structure::dG, decimals),
          testkit::StructureFigure(d.end2, &Structure::tmC, decimals),
          testkit::StructureFigure(d.end2, &Structure::dG, decimals),
          StructureColumn(d),
          ""};
}

// What a case sets beside its rows: the conditions the options give and the
// decimals.
struct DimerSetting {
  StructureConditions conditions;
  int decimals;
};
using DimerCase = testkit::CommandCase<testkit::TableOutcome<DimerSetting, DimerRow>>;

class DimerCommand : public ::testing::TestWithParam<DimerCase> {};

TEST_P(DimerCommand, WritesTheEnginesFiguresAndItsStatus) {
  testkit::ExpectTable(
      GetParam(), {{"dimer"}, "# dimer: model=", kColumns},
      [](const DimerSetting& s, const DimerRow& r) { return ExpectedFields(r, s.conditions, s.decimals); });
}

// A primer pair with dimers in every mode (34.93, 13.57 and 26.41 degC by
// default), and strands that pair with nothing.
const std::string kP1 = "CAGTCGTGTTTAGGGCCGCA";
const std::string kP2 = "AGGCTTCGCGCGGCCCTACC";
const std::string kA = "AAAAAAAAAA";
const std::string kSelf = "AGCTAGCTAGCT";  // self-complementary
const std::string kOlgPair = "ACGTACGTAC\tGTACGTACGT\r\n1\r\n0\r\n";
const std::string kListHint =
    " (a list of NAME<TAB>SEQUENCE is read as pairs of sequences; to check every pair of its oligos, use --all)";
const std::string kWhere = "expected SEQ1<TAB>SEQ2 or NAME<TAB>SEQ1<TAB>SEQ2, found ";
const std::string kUseAll = "; to check every pair of a list of oligos, use --all";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, DimerCommand,
    ::testing::Values(
        DimerCase{"NamedAndNumbered", {}, "# primers\n" + kP1 + "\t" + kP2 + "\n\np2\t" + kP2 + "\t" + kP1 + "\n\t" +
                  kSelf + "\t" + kSelf + "\n", {{ {}, 2}, 0,
                  {{"1", kP1, kP2}, {"p2", kP2, kP1}, {"3", kSelf, kSelf}}, ""}},
        DimerCase{"NothingForms", {}, kA + "\t" + kA + "\n", {{ {}, 2}, 0, {{"1", kA, kA}}, ""}},
        DimerCase{"BlanksAroundStrandsAndAtTheEndDropped", {},
                  "p\t  acgtacgtac \t GTACGTACGT  \n" + kP1 + "\t" + kP2 + "\t \t\n", {{ {}, 2}, 0,
                  {{"p", "acgtacgtac", "GTACGTACGT"}, {"2", kP1, kP2}}, ""}},
        DimerCase{"OtherFieldCountsFailTheirRowsOnly", {}, "ACGT\nx\t" + kP1 + "\t" + kP2 + "\nA\tB\tC\tD\n", {{ {},
                  2}, 1,
                  {{"1", "ACGT", "", kWhere + "1 field" + kUseAll}, {"x", kP1, kP2}, {"3", "A\tB\tC\tD", "", kWhere + "4 fields"}},
                  ""}},
        DimerCase{"StrandErrorsNameTheirColumn", {},
                  "u\tACGU\tACGT\nt\tACGT\t" + std::string(10001, 'C') + "\nl\t" + std::string(61, 'A') + "\t" +
                      std::string(61, 'C') + "\nb\tAXG\tAC\xE9\ne\t\tACGT\n", {{ {}, 2}, 1,
                  {{"u", "ACGU", "ACGT", "sequence1: 'U' at position 4 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"},
                   {"t", "ACGT", std::string(10001, 'C'),
                    "sequence2: sequence of 10001 nt is longer than the 10000 nt supported"},
                   {"l", std::string(61, 'A'), std::string(61, 'C'),
                    "both sequences are longer than 60 nt (61 and 61 nt): one strand of a pair may be up to 10000 nt "
                    "when the other has at most 60"},
                   {"b", "AXG", "AC\xE9",
                    "sequence1: 'X' at position 2 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V); "
                    "sequence2: '\\xE9' at position 3 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"},
                   {"e", "", "ACGT", "sequence1: empty sequence"}},
                  ""}},
        DimerCase{"NIsAnyBase", {}, "CAGTCGTGTTTAGGGCCGCA\tAGGCTTCGNGCGGCCCTACC\n", {{ {}, 2}, 0,
                  {{"1", kP1, "AGGCTTCGNGCGGCCCTACC"}}, ""}},
        DimerCase{"DegeneratePrimersAndTheCapOfVariantPairs", {},
                  "16s\tGTGYCAGCMGCCGCGGTAA\tGGACTACNVGGGTWTCTAAT\nmany\tNNNNNNN\tACGT\n"
                  "cap\tNNNNNN\tACGT\n", {{ {}, 2}, 1,
                  {{"16s", "GTGYCAGCMGCCGCGGTAA", "GGACTACNVGGGTWTCTAAT"},
                   {"many", "NNNNNNN", "ACGT",
                    "the pair stands for 16384 pairs of variants (16384 x 1): more than the 4096 checked one by one"},
                   {"cap", "NNNNNN", "ACGT"}}, ""}},
        DimerCase{"FastaRecordAndSequenceFile", {"-", "@s.olg", "@k.crd"}, ">f a\nACGT\tGG\nCC\n>g\nACGT\n", {{ {}, 2}, 1,
                  {{"f a", "ACGT", "GGCC"}, {"g", "ACGT", "", kWhere + "1 field" + kUseAll},
                   {"s.olg", "ACGTACGTAC", "GTACGTACGT"}, {"k.crd", "ACGT", "", kWhere + "1 field" + kUseAll}},
                  ""},
                  {{"s.olg", kOlgPair}, {"k.crd", "ACGT\r\n"}}},
        DimerCase{"EveryCondition",
                  {"--na", "20", "--mg=3", "--dntp", "0.5", "--dna", "250", "--temp", "60", "--maxloop", "4"},
                  kP1 + "\t" + kP2 + "\n" + kSelf + "\t" + kSelf + "\n", {{
                  {.solution = {.sodiumMm = 20, .magnesiumMm = 3, .dntpMm = 0.5, .strandNm = 250, .temperatureC = 60},
                   .maxLoop = 4},
                  2}, 0, {{"1", kP1, kP2}, {"2", kSelf, kSelf}}, ""}},
        DimerCase{"Decimals", {"--decimals", "5"}, kP1 + "\t" + kP2 + "\n", {{ {}, 5}, 0, {{"1", kP1, kP2}}, ""}},
        DimerCase{"MinTmKeepsPairsAtOrAboveAndEveryError", {"--min-tm", "26.41"},
                  kP1 + "\t" + kP2 + "\n" + kA + "\t" + kA + "\nACGT\tACGT\n" + kP1 + "\tAXGT\nbad line\n" +
                  "ACGTACGTACGTACGTACGT\tACGTACGTACGTACGTACGT\n", {{ {}, 2}, 1,
                  {{"1", kP1, kP2}, {"4", kP1, "AXGT", "sequence2: 'X' at position 2 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"},
                   {"5", "bad line", "", kWhere + "1 field" + kUseAll},
                   {"6", "ACGTACGTACGTACGTACGT", "ACGTACGTACGTACGTACGT"}},
                  ""}},
        DimerCase{"MinTmAboveEveryPair", {"--min-tm=100"}, kP1 + "\t" + kP2 + "\n", {{ {}, 2}, 0, {}, ""}},
        DimerCase{"AllPairsInOrderNamedByBoth", {"--all", "-", "@s.olg", "@b.fa"},
                  "p1\t" + kP1 + "\n" + kP2 + "\n", {{ {}, 2}, 0,
                  {{"p1+2", kP1, kP2}, {"p1+s.olg", kP1, "GGCATTCAGGTCAC"}, {"p1+f", kP1, kSelf},
                   {"2+s.olg", kP2, "GGCATTCAGGTCAC"}, {"2+f", kP2, kSelf}, {"s.olg+f", "GGCATTCAGGTCAC", kSelf}},
                  ""}, {{"s.olg", "GGCATTCAGGTCAC\r\n1\r\n0\r\n"},
                  {"b.fa", ">f\n" + kSelf + "\n"}}},
        DimerCase{"AllGivesABadOligoOneRow", {"--all"}, "a\t" + kP1 + "\nb\tACUG\nc\t" + kP2 + "\n", {{ {}, 2}, 1,
                  {{"b", "ACUG", "", "'U' at position 3 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V) (its pairs are left out)"},
                   {"a+c", kP1, kP2}},
                  ""}},
        DimerCase{"AllWithMinTm", {"--all", "--min-tm", "20"}, "a\t" + kP1 + "\nb\t" + kA + "\nc\t" + kP2 + "\n", {{ {}, 2}, 0, {{"a+c", kP1, kP2}}, ""}},
        DimerCase{"AllOfOneOligoIsNoPair", {"--all"}, kP1 + "\n", {{ {}, 2}, 0, {}, ""}},
        DimerCase{"MissingFileOthersGoOn", {"@a.txt", "@missing.txt", "@b.txt"}, "", {{ {}, 2}, 2,
                  {{"1", kP1, kP2}, {"x", kA, kP1}}, "tarsevo-cli: @missing.txt: File not found\n"},
                  {{"a.txt", kP1 + "\t" + kP2 + "\n"}, {"b.txt", "x\t" + kA + "\t" + kP1 + "\n"}}},
        DimerCase{"EmptyInput", {}, "", {{ {}, 2}, 0, {}, "tarsevo-cli: no oligo in the input\n"}},
        DimerCase{"TablePairsByHeader", {}, "\xEF\xBB\xBFid,Seq1,seq2,well\r\n\"p,1\"," + kP1 + "," + kP2 + ",A1\r\n," + kA +
                  "," + kA + ",A2\r\n", {{ {}, 2}, 0, {{"p,1", kP1, kP2}, {"2", kA, kA}}, ""}},
        DimerCase{"TableOfSingleSequencesWantsAll", {}, "name\tsequence\nq\tACGT\n", {{ {}, 2}, 1,
                  {{"q", "ACGT", "", "a table row with one sequence: give the columns sequence1 and sequence2 for "
                  "pairs, or use --all to check every pair of the table's oligos"}}, ""}},
        DimerCase{"SeqValuesPairUp", {"--seq", kP1, "--seq", kP2, "--seq", "s\t" + kSelf, "--seq", kSelf}, "",
                  {{ {}, 2}, 0, {{"1", kP1, kP2}, {"s", kSelf, kSelf}}, ""}},
        DimerCase{"PrimerListWithoutAll", {}, "fwd\t" + kP1 + "\n", {{ {}, 2}, 1,
                  {{"1", "fwd", kP1, "sequence1: 'f' at position 1 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)" + kListHint}}, ""}}),
    testkit::ByName());
// clang-format on

// The exact bytes of standard output.
using FormatCase = testkit::CommandCase<std::string>;

class DimerFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DimerFormats, WriteTheExactBytes) {
  std::vector<std::string> args = {"dimer"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  EXPECT_EQ(testkit::RunInProcess(args, GetParam().input, {.workerThreads = 2, .batchRows = 1}).out,
            GetParam().expected);
}

const std::string kMethod =
    "model=santalucia1998-2004 (SantaLucia 1998 stacks with the SantaLucia & Hicks 2004 initiation and loops, "
    "ntthal-compatible); salt=santalucia1998 (0.368 (pairs - 1) ln[Na_eq] on dS, Na_eq = Na + K + Tris/2 + "
    "120 sqrt(Mg - dNTP), von Ahsen 2001); na_mm=50; k_mm=0; tris_mm=0; mg_mm=0; dntp_mm=0; dna_nm=50; excess=no; "
    "dmso_percent=0; "
    "formamide_percent=0; temperature_c=37; maxloop=30; ";
const std::string kJsonMethod =
    "{\"command\":\"dimer\",\"model\":\"santalucia1998-2004\",\"model_reference\":\"SantaLucia 1998 stacks with "
    "the SantaLucia & Hicks 2004 initiation and loops, ntthal-compatible\",\"salt\":\"santalucia1998\","
    "\"salt_reference\":\"0.368 (pairs - 1) ln[Na_eq] on dS, Na_eq = Na + K + Tris/2 + 120 sqrt(Mg - dNTP), von "
    "Ahsen 2001\","
    "\"na_mm\":50,\"k_mm\":0,\"tris_mm\":0,\"mg_mm\":0,\"dntp_mm\":0,\"dna_nm\":50,\"excess\":false,"
    "\"dmso_percent\":0,\"formamide_percent\":0,\"temperature_c\":37,\"maxloop\":30,";

// The figures agree with ntthal 2.6.1's for the same pair to the digits it
// prints (-n 0.8): CAGTCGTGTTTAGGGCCGCA with AGGCTTCGCGCGGCCCTACC, ANY
// dG -10694.6 t 34.9313, END1 dG -6042.63 t 13.5685, END2 dG -8115.78
// t 26.4115; ANY melts highest, so its structure is shown.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formats, DimerFormats,
    ::testing::Values(
        FormatCase{"Tsv", {}, "p\t" + kP1 + "\t" + kP2 + "\n" + kA + "\t" + kA + "\n",
                   "# dimer: " + kMethod + "pairs=lines\n"
                   "name\tsequence1\tsequence2\tany_tm\tany_dg\tend1_tm\tend1_dg\tend2_tm\tend2_dg\tstructure\terror\n"
                   "p\t" + kP1 + "\t" + kP2 + "\t34.93\t-10.69\t13.57\t-6.04\t26.41\t-8.12\t"
                   "..........(((((((((.&.........)))))))))..\t\n"
                   "2\t" + kA + "\t" + kA + "\t\t\t\t\t\t\t\t\n"},
        FormatCase{"CsvPanel", {"--all", "--format", "csv", "--decimals", "1"}, "a,1\t" + kP1 + "\nb\t" + kP2 + "\n",
                   "name,sequence1,sequence2,any_tm,any_dg,end1_tm,end1_dg,end2_tm,end2_dg,structure,error\r\n"
                   "\"a,1+b\"," + kP1 + "," + kP2 + ",34.9,-10.7,13.6,-6.0,26.4,-8.1,"
                   "..........(((((((((.&.........)))))))))..,\r\n"},
        FormatCase{"JsonRowsLeftOutLeaveNoSeparator", {"--all", "--min-tm", "0", "--format", "json"},
                   "a\t" + kA + "\nb\t" + kP1 + "\nc\t" + kA + "\nd\t" + kP2 + "\ne\tAXA\n",
                   "{\"conditions\":" + kJsonMethod + "\"pairs\":\"all\",\"min_tm_c\":0},\"rows\":[\n"
                   "{\"name\":\"e\",\"sequence1\":\"AXA\",\"sequence2\":\"\",\"any_tm\":null,"
                   "\"any_dg\":null,\"end1_tm\":null,\"end1_dg\":null,\"end2_tm\":null,\"end2_dg\":null,"
                   "\"structure\":null,\"error\":\"'X' at position 2 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V) (its pairs are left "
                   "out)\"},\n"
                   "{\"name\":\"b+d\",\"sequence1\":\"" + kP1 + "\",\"sequence2\":\"" + kP2 + "\","
                   "\"any_tm\":34.93127958111711,\"any_dg\":-10.694616982491686,\"end1_tm\":13.568530211780853,"
                   "\"end1_dg\":-6.042629980303143,\"end2_tm\":26.411466846134374,\"end2_dg\":-8.11577698030314,"
                   "\"structure\":\"..........(((((((((.&.........)))))))))..\",\"error\":\"\"}\n]}\n"},
        FormatCase{"JsonEveryRowLeftOut", {"--min-tm", "50", "--format", "json"}, kP1 + "\t" + kP2 + "\n",
                   "{\"conditions\":" + kJsonMethod + "\"pairs\":\"lines\",\"min_tm_c\":50},\"rows\":[\n]}\n"}),
    testkit::ByName());
// clang-format on

// Random strands of 1 to 40 nt, sometimes with a stretch complementary to
// part of the partner (at either 3' end or anywhere), an N, a stray letter,
// lower case, or too long.
std::string RandomBases(std::mt19937_64& random, std::size_t low, std::size_t high) {
  std::string s;
  for (std::size_t n = low + random() % (high - low + 1); n > 0; --n) s += "ACGT"[random() % 4];
  return s;
}

std::string Complement(const std::string& s) {
  std::string out(s.rbegin(), s.rend());
  for (char& c : out) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : 'A';
  return out;
}

std::pair<std::string, std::string> RandomPair(std::mt19937_64& random) {
  std::string s1 = RandomBases(random, 1, 40), s2 = RandomBases(random, 1, 40);
  const std::size_t stretch = 1 + random() % std::min<std::size_t>({s1.size(), s2.size(), 12});
  switch (random() % 8) {
    case 0:  // s1's 3' end pairs with s2
      s2.replace(random() % (s2.size() - stretch + 1), stretch, Complement(s1.substr(s1.size() - stretch)));
      break;
    case 1:  // s2's 3' end pairs with s1
      s1.replace(random() % (s1.size() - stretch + 1), stretch, Complement(s2.substr(s2.size() - stretch)));
      break;
    case 2:  // anywhere
      s2.replace(random() % (s2.size() - stretch + 1), stretch,
                 Complement(s1.substr(random() % (s1.size() - stretch + 1), stretch)));
      break;
    case 3:
      s2 = s1;
      break;
    case 4:
      s1[random() % s1.size()] = "NXU-"[random() % 4];
      break;
    case 5:
      for (char& c : s2) c = static_cast<char>(c | 0x20);
      break;
    case 6:  // a longer strand: a target, or two strands too long for a pair
      if (random() % 4 == 0) s2 += RandomBases(random, 21, 40) + RandomBases(random, 1, 20);
      if (random() % 8 == 0) s1 += RandomBases(random, 40, 60);
      break;
    default:
      break;
  }
  return {s1, s2};
}

// The engine's message for a pair it cannot take, else "".
// The error of a pair line: each strand the engine cannot take, sequence1's
// error on a line without a name followed by the hint that a NAME<TAB>SEQUENCE
// list wants --all.
std::string EngineError(const std::string& s1, const std::string& s2, bool unnamed) {
  std::string error = {};
  for (const auto& [column, sequence] : {std::pair{"sequence1", &s1}, std::pair{"sequence2", &s2}}) {
    const auto oligo = thermo::ParseVariants(*sequence, thermo::kMaxTargetLength);
    if (!oligo.ok()) {
      error += (error.empty() ? "" : "; ") + std::string(column) + ": " + oligo.error().message;
      if (sequence == &s1 && unnamed) error += kListHint;
    }
  }
  if (!error.empty()) return error;
  const thermo::StrandVariants o1 = thermo::ParseVariants(s1, thermo::kMaxTargetLength).value(),
                               o2 = thermo::ParseVariants(s2, thermo::kMaxTargetLength).value();
  if (const auto lengths = thermo::DimerLengthError(o1.first(), o2.first())) return lengths->message;
  thermo::StructureWorkspace workspace;
  const auto worst =
      thermo::WorstDimers(o1, o2, thermo::Prepare(thermo::Check(StructureConditions{}).value()), workspace);
  return worst.ok() ? "" : worst.error().message;
}

TEST(DimerCommand, EveryFigureOfRandomPairsIsTheEngines) {
  std::mt19937_64 random(45);
  constexpr int kPairsPerRun = 300;
  const int runs = std::max(2, static_cast<int>(testkit::kRandomCases / 50 / kPairsPerRun));
  for (int run = 0; run < runs; ++run) {
    const StructureConditions c = testkit::RandomStructureConditions(random);
    std::vector<DimerRow> pairs;
    std::string lines;
    for (int i = 0; i < kPairsPerRun; ++i) {
      auto [s1, s2] = RandomPair(random);
      const bool named = random() % 2 == 0;
      const std::string name = named ? "p" + std::to_string(i) : std::to_string(i + 1);
      lines += (named ? name + "\t" : "") + s1 + "\t" + s2 + "\n";
      pairs.push_back({name, s1, s2, EngineError(s1, s2, !named)});
    }
    const int decimals = static_cast<int>(random() % 8);
    std::vector<std::string> args = testkit::StructureArguments("dimer", c);
    args.insert(args.end(), {"--decimals", std::to_string(decimals)});
    const testkit::CommandRun tsv = testkit::RunInProcess(args, lines, {.workerThreads = 2, .batchRows = 29});
    const auto table = testkit::ParseTsv(tsv.out);
    ASSERT_EQ(table.size(), pairs.size() + 2) << tsv.err;

    args.insert(args.end(), {"--format", "json"});
    const testkit::CommandRun json = testkit::RunInProcess(args, lines);
    EXPECT_EQ(json.status, tsv.status);
    const testkit::JsonValue document = testkit::ParseJson(json.out);
    const auto& rows = document["rows"].items;
    ASSERT_EQ(rows.size(), pairs.size());

    bool anyFailed = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const DimerRow& p = pairs[i];
      anyFailed = anyFailed || !p.error.empty();
      ASSERT_EQ(table[i + 2], ExpectedFields(p, c, decimals)) << "run " << run << " row " << i;
      const testkit::JsonValue& row = rows[i];
      ASSERT_EQ(row.members.size(), kColumns.size());
      EXPECT_EQ(row["name"].text, p.name);
      EXPECT_EQ(row["error"].text, p.error);
      const EngineDimers d = p.error.empty() ? Engine(p.sequence1, p.sequence2, c) : EngineDimers{};
      const std::string where = "run " + std::to_string(run) + " row " + std::to_string(i) + " ";
      ExpectJsonFigure(row["any_tm"], d.any, &Structure::tmC, where + "any_tm");
      ExpectJsonFigure(row["any_dg"], d.any, &Structure::dG, where + "any_dg");
      ExpectJsonFigure(row["end1_tm"], d.end1, &Structure::tmC, where + "end1_tm");
      ExpectJsonFigure(row["end1_dg"], d.end1, &Structure::dG, where + "end1_dg");
      ExpectJsonFigure(row["end2_tm"], d.end2, &Structure::tmC, where + "end2_tm");
      ExpectJsonFigure(row["end2_dg"], d.end2, &Structure::dG, where + "end2_dg");
      const Structure* highest = Highest(d);
      if (highest != nullptr) {
        EXPECT_EQ(row["structure"].text, StructureColumn(d)) << where;
      } else {
        EXPECT_EQ(row["structure"].type, testkit::JsonValue::Type::Null) << where;
      }
    }
    EXPECT_EQ(tsv.status, anyFailed ? batch::kExitRowFailed : batch::kExitSuccess);
  }
}

// A panel under --all: every pair i < j in order, named NAME1+NAME2, each
// the engine's, whatever the batches and threads; under --min-tm exactly the
// pairs whose highest Tm reaches the limit.
TEST(DimerCommand, PanelGivesEveryPairInOrder) {
  std::mt19937_64 random(46);
  constexpr int kOligos = 40;  // 780 pairs
  std::vector<std::string> names, sequences;
  std::string list;
  for (int i = 0; i < kOligos; ++i) {
    names.push_back("o" + std::to_string(i));
    sequences.push_back(RandomBases(random, 18, 25));
    if (i % 5 == 4) sequences.back() = Complement(sequences[static_cast<std::size_t>(i) - 1]).substr(0, 18);
    list += names.back() + "\t" + sequences.back() + "\n";
  }
  const StructureConditions c;
  constexpr double kMinTm = 0.0;
  std::vector<DimerRow> all, hot;
  for (int i = 0; i < kOligos; ++i) {
    for (int j = i + 1; j < kOligos; ++j) {
      const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
      all.push_back({names[a] + "+" + names[b], sequences[a], sequences[b], ""});
      const EngineDimers dimers = Engine(sequences[a], sequences[b], c);
      const Structure* highest = Highest(dimers);
      if (highest != nullptr && highest->tmC && *highest->tmC >= kMinTm) hot.push_back(all.back());
    }
  }
  ASSERT_FALSE(hot.empty());
  ASSERT_LT(hot.size(), all.size());
  for (const batch::RunLimits limits :
       {batch::RunLimits{.workerThreads = 1}, batch::RunLimits{.workerThreads = 2, .batchRows = 7},
        batch::RunLimits{.workerThreads = 3, .batchRows = 1, .batchBytes = 1, .inFlightBytes = 1}}) {
    for (const bool filtered : {false, true}) {
      std::vector<std::string> args = {"dimer", "--all"};
      if (filtered) args.insert(args.end(), {"--min-tm", "0"});
      const testkit::CommandRun outcome = testkit::RunInProcess(args, list, limits);
      EXPECT_EQ(outcome.status, batch::kExitSuccess);
      const auto table = testkit::ParseTsv(outcome.out);
      const std::vector<DimerRow>& expected = filtered ? hot : all;
      ASSERT_EQ(table.size(), expected.size() + 2) << limits.workerThreads << " threads";
      for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(table[k + 2], ExpectedFields(expected[k], c, kDefaultDecimals)) << "row " << k;
      }
    }
  }
}

// Lines of a text, each without its line end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The shards' outputs merged as the help says: TSV and CSV keep the first
// shard's header lines and drop the others' (awk 'FNR > H || NR == FNR');
// JSON keeps the first shard's opening line and joins every shard's rows
// (the python one-liner).
std::string MergeShards(const std::vector<std::string>& shards, const std::string& format) {
  std::string merged;
  if (format != "json") {
    const std::size_t header = format == "csv" ? 1 : 2;
    for (std::size_t k = 0; k < shards.size(); ++k) {
      const std::vector<std::string> lines = Lines(shards[k]);
      for (std::size_t i = k == 0 ? 0 : header; i < lines.size(); ++i) merged += lines[i] + "\n";
    }
    return merged;
  }
  std::vector<std::string> rows;
  for (const std::string& shard : shards) {
    const std::vector<std::string> lines = Lines(shard);
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
      std::string row = lines[i];
      if (!row.empty() && row.back() == ',') row.pop_back();
      rows.push_back(row);
    }
  }
  merged = Lines(shards[0])[0];
  for (std::size_t i = 0; i < rows.size(); ++i) merged += (i == 0 ? "\n" : ",\n") + rows[i];
  return merged + "\n]}\n";
}

// A panel with what makes dimers hot or rows fail: complements of earlier
// oligos, palindromes, self-complementary strands, poly-G/C, degenerate
// codes (one with too many variants for a pair), an unreadable oligo, two
// strands longer than an oligo (their pair fails), a long target.
std::string ShortcutPanel(std::mt19937_64& random, int count) {
  std::string list;
  std::vector<std::string> sequences;
  for (int i = 0; i < count; ++i) {
    std::string s;
    switch (random() % 14) {
      case 0:
        s = sequences.empty() ? RandomBases(random, 18, 25) : Complement(sequences[random() % sequences.size()]);
        break;
      case 1: {
        const std::string half = RandomBases(random, 5, 12);
        s = half + Complement(half);
        break;
      }
      case 2:
        s = std::string(8 + random() % 20, random() % 2 == 0 ? 'G' : 'C');
        break;
      case 3:
        s = RandomBases(random, 15, 20) + "RY";
        break;
      case 4:
        s = i % 3 == 0 ? "ACGUACGU" : RandomBases(random, 14, 14) + "NNNNNNN";
        break;
      case 5:
        s = RandomBases(random, 61, 80);
        break;
      case 6:
        s = RandomBases(random, 600, 1200) + (sequences.empty() ? "" : Complement(sequences.back()));
        break;
      default:
        s = RandomBases(random, 18, 25);
    }
    sequences.push_back(s.find_first_not_of("ACGT") == std::string::npos && s.size() <= 40 ? s : "ACGT");
    list += "p" + std::to_string(i) + "\t" + s + "\n";
  }
  return list;
}

// --min-tm T writes exactly the rows of the full search whose highest Tm is
// at least T (and the rows with errors): the bound that spares most
// searches changes no byte, under random conditions and limits, from below
// absolute zero to above every Tm. The figures at 17 decimals decide
// exactly which rows reach T.
TEST(DimerCommand, MinTmKeepsExactlyTheFullSearchsHotRows) {
  std::mt19937_64 random(1215);
  for (int p = 0; p < 12; ++p) {
    const std::string list = ShortcutPanel(random, 10 + static_cast<int>(random() % 20));
    const StructureConditions c = p < 3 ? StructureConditions{} : testkit::RandomStructureConditions(random);
    std::vector<std::string> args = testkit::StructureArguments("dimer", c);
    if (p % 4 == 1) args.emplace_back("--excess");
    if (p % 3 == 2) args.insert(args.end(), {"--k", "20", "--tris", "10"});
    if (p % 6 == 5) args.insert(args.begin() + 1, {"--preset", "pcr"});
    args.insert(args.end(), {"--all", "--decimals", "17"});
    const testkit::CommandRun full = testkit::RunInProcess(args, list);
    ASSERT_NE(full.status, batch::kExitInputError) << full.err;
    const std::vector<std::string> rows = Lines(full.out);
    std::map<std::string, std::string> everyFormat;  // the full search's output in each format
    for (const std::string format : {"tsv", "csv", "json"}) {
      std::vector<std::string> formatted = args;
      formatted.insert(formatted.end(), {"--format", format});
      everyFormat[format] = testkit::RunInProcess(formatted, list).out;
    }
    for (const double limit : {-300.0, -50.0, 0.0, 20.0, 40.0, 60.0, 95.0}) {
      std::vector<std::size_t> hot;  // data rows that reach the limit
      for (std::size_t i = 2; i < rows.size(); ++i) {
        const auto fields = testkit::ParseTsv(rows[i] + "\n")[0];
        bool reaches = !fields[10].empty();
        for (const std::size_t column : {3u, 5u, 7u}) {
          if (!fields[column].empty() && std::strtod(fields[column].c_str(), nullptr) >= limit) reaches = true;
        }
        if (reaches) hot.push_back(i - 2);
      }
      for (const std::string format : {"tsv", "csv", "json"}) {
        std::vector<std::string> formatted = args;
        formatted.insert(formatted.end(), {"--format", format});
        std::vector<std::string> limited = formatted;
        limited.insert(limited.end(), {"--min-tm", std::to_string(limit)});
        const testkit::CommandRun run = testkit::RunInProcess(limited, list);
        EXPECT_EQ(run.status, full.status);
        // The data rows: after the header lines (and before JSON's closing
        // line, without the commas between rows).
        const auto dataRows = [&](const std::string& out) {
          std::vector<std::string> lines = Lines(out);
          const std::size_t header = format == "tsv" ? 2 : 1;
          std::vector<std::string> data(lines.begin() + static_cast<std::ptrdiff_t>(std::min(header, lines.size())),
                                        lines.end() - (format == "json" ? 1 : 0));
          if (format == "json") {
            for (std::string& row : data) {
              if (!row.empty() && row.back() == ',') row.pop_back();
            }
          }
          return data;
        };
        const std::vector<std::string> all = dataRows(everyFormat.at(format));
        ASSERT_EQ(all.size(), rows.size() - 2) << format;
        std::vector<std::string> expected;
        for (const std::size_t k : hot) expected.push_back(all[k]);
        EXPECT_EQ(dataRows(run.out), expected) << format << ", panel " << p << " at " << limit;
      }
    }
  }
}

// The shards of --shard K/N, merged, are the unsharded output byte for
// byte, in every format, with and without --min-tm, for N from 1 to more
// shards than pairs; each pair appears once; the method line is the same in
// every shard; the error rows of unreadable oligos are shard 1's.
TEST(DimerCommand, ShardsMergeIntoTheWholeOutput) {
  std::mt19937_64 random(12);
  for (int p = 0; p < 6; ++p) {
    const int count = p == 0 ? 1 : 3 + static_cast<int>(random() % 16);
    const std::string list = ShortcutPanel(random, count);
    for (const std::string format : {"tsv", "csv", "json"}) {
      for (const bool hot : {false, true}) {
        std::vector<std::string> args = {"dimer", "--all", "--format", format};
        if (hot) args.insert(args.end(), {"--min-tm", "10"});
        const testkit::CommandRun whole = testkit::RunInProcess(args, list);
        const std::uint64_t pairs = static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(count - 1) / 2;
        for (const std::uint64_t n :
             {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3}, std::uint64_t{7}, pairs + 2}) {
          std::vector<std::string> shards;
          int status = batch::kExitSuccess;
          for (std::uint64_t k = 1; k <= n; ++k) {
            std::vector<std::string> sharded = args;
            sharded.insert(sharded.end(), {"--shard", std::to_string(k) + "/" + std::to_string(n)});
            const testkit::CommandRun run =
                testkit::RunInProcess(sharded, list, batch::RunLimits{.workerThreads = 2, .batchRows = 5});
            ASSERT_NE(run.status, batch::kExitInputError) << run.err;
            status = std::max(status, run.status);
            ASSERT_EQ(Lines(run.out)[0], Lines(whole.out)[0]) << "shard " << k << "/" << n;
            shards.push_back(run.out);
          }
          EXPECT_EQ(MergeShards(shards, format), whole.out)
              << format << (hot ? " --min-tm" : "") << ", " << n << " shards of panel " << p;
          EXPECT_EQ(status, whole.status);
        }
      }
    }
  }
}

TEST(DimerCommand, ShardIsAUsageErrorWithoutAllOrOfABadForm) {
  const std::string program = "tarsevo-cli dimer";
  for (const std::string value : {"0/4", "5/4", "3", "a/b", "-1/2", "3/8/2", "1/", "/2", "1/0", " 1/2"}) {
    testkit::ExpectUsageError(testkit::RunInProcess({"dimer", "--all", "--shard", value}, "ACGT\n"), program,
                              "--shard must be K/N, whole numbers with 1 <= K <= N (it is '" + value + "')");
  }
  testkit::ExpectUsageError(testkit::RunInProcess({"dimer", "--shard", "1/2"}, "ACGT\tACGT\n"), program,
                            "--shard parts the pairs of --all: give --all too (without it each line is one pair)");
  EXPECT_EQ(ParseStructureOptions(StructureCommand::kDimer, {"--all", "--shard=2/5"}).shard, (ShardOption{2, 5}));
  testkit::ExpectUsageError(testkit::RunInProcess({"structure", "--shard", "1/2"}, "ACGT\n"), "tarsevo-cli structure",
                            "unknown option '--shard' for structure");
}

}  // namespace
}  // namespace tarsevo::cli
