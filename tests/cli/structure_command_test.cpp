// tarsevo-cli structure in process: the input forms, every option, failed
// rows, the conditions line, the exact bytes of each format, the usage errors
// of both structure commands, and every figure of random rows under random
// conditions against the engine's own calls (TSV as printf rounds them, JSON
// bit for bit).
#include <gtest/gtest.h>

#include <bit>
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
#include "testkit/test_names.h"
#include "thermo/structure/dimer.h"
#include "thermo/structure/hairpin.h"
#include "thermo/structure/variants.h"

namespace tarsevo::cli {
namespace {

using thermo::DimerMode;
using thermo::Structure;
using thermo::StructureConditions;

// The order is that of the header row, and ExpectedFields has to return its 12 fields in the same
// order. The list is also used for the number of members in a JSON row and for the columns that
// the help text must mention.
const std::vector<std::string> kColumns = {"name",        "sequence",    "hairpin_tm",        "hairpin_dg",
                                           "hairpin_dh",  "hairpin_ds",  "hairpin_structure", "self_any_tm",
                                           "self_any_dg", "self_end_tm", "self_end_dg",       "error"};

// The engine's structures of a strand, each by its own call: the hairpin,
// the self-dimer anywhere, the self-dimer with the 3' end paired.
struct EngineStructures {
  Structure hairpin;
  Structure any;
  Structure end;
  // The default lets the plain branch of Engine give three structures and leave this out. An empty
  // text is what tells HairpinText that there is no variant to show.
  std::string hairpinVariant = {};  // a degenerate oligo's
};

// A plain oligo: each by its own call. A degenerate one: each the worst over
// its variants (thermo/structure/variants.h), and the hairpin's variant.
EngineStructures Engine(const std::string& sequence, const StructureConditions& c) {
  // One workspace serves all calls, so it goes from strand to strand with whatever the last search
  // left in it. It is shared static state: call Engine from one thread only.
  static thermo::StructureWorkspace workspace;
  // The value() calls here and below take success for granted. The conditions must pass Check and
  // the sequence must parse and stay within the variant caps, so callers handle a row with an
  // error before they come here.
  const thermo::StructureSetting setting = thermo::Prepare(thermo::Check(c).value());
  const thermo::StrandVariants oligo = thermo::ParseVariants(sequence).value();
  // A plain oligo stands for a single strand, so nothing has to be compared over variants. The
  // strand is given twice to FindDimer because a self-dimer is two copies of the same strand.
  if (oligo.plain()) {
    const thermo::Strand& strand = oligo.first();
    return {thermo::FindHairpin(strand, setting, workspace),
            thermo::FindDimer(strand, strand, DimerMode::kAny, setting, workspace),
            thermo::FindDimer(strand, strand, DimerMode::kEnd1, setting, workspace)};
  }
  const thermo::VariantHairpin hairpin = thermo::WorstHairpin(oligo, setting, workspace).value();
  // The hairpin and the dimers are searched separately, so the variant named in the result belongs
  // to the hairpin alone and says nothing about the two dimers.
  const thermo::VariantDimers self = thermo::WorstSelfDimers(oligo, setting, workspace).value();
  return {hairpin.hairpin, self.dimers.any, self.dimers.end1, thermo::VariantText(oligo, hairpin.variant)};
}

// The hairpin's structure as the row shows it: a degenerate oligo's variant
// after it, in brackets.
std::string HairpinText(const EngineStructures& e) {
  // The text is empty where no hairpin forms, and then the variant is left out too, so the field
  // stays blank instead of holding brackets alone. For a degenerate oligo with a hairpin the field
  // reads like "((((...)))) (GCGCAAAGCGC)".
  const std::string text = thermo::StructureText(e.hairpin);
  return e.hairpinVariant.empty() || text.empty() ? text : text + " (" + e.hairpinVariant + ")";
}

// The TSV fields the command must write for an oligo: the engine's figures,
// or none and the error given.
std::vector<std::string> ExpectedFields(const std::string& name, const std::string& sequence,
                                        const StructureConditions& c, int decimals, const std::string& error) {
  // Name, sequence, nine blanks and the error make up the 12 columns. This returns before Engine
  // is called, which could not give a result for such a sequence.
  if (!error.empty()) return {name, sequence, "", "", "", "", "", "", "", "", "", error};
  const EngineStructures e = Engine(sequence, c);
  return {name,
          sequence,
          testkit::StructureFigure(e.hairpin, &Structure::tmC, decimals),
          testkit::StructureFigure(e.hairpin, &Structure::dG, decimals),
          testkit::StructureFigure(e.hairpin, &Structure::dH, decimals),
          testkit::StructureFigure(e.hairpin, &Structure::dS, decimals),
          HairpinText(e),
          testkit::StructureFigure(e.any, &Structure::tmC, decimals),
          testkit::StructureFigure(e.any, &Structure::dG, decimals),
          testkit::StructureFigure(e.end, &Structure::tmC, decimals),
          testkit::StructureFigure(e.end, &Structure::dG, decimals),
          ""};
}

// A row of the output: name, the sequence as the row shows it, and the error
// it must carry ("" for a computed row).
struct StructureRow {
  std::string name;
  std::string sequence;
  // Empty by default, so a case lists a row that is to be computed with its name and sequence
  // alone.
  std::string error = {};
};

// What a case sets beside its rows: the conditions the options give and the
// decimals.
struct StructureSetting {
  // These must repeat what the case's arguments say. The expected figures are computed from this
  // struct and not from the arguments, so an option that is parsed wrongly or ignored shows up as
  // different figures.
  StructureConditions conditions;
  int decimals;
};
using StructureCase = testkit::CommandCase<testkit::TableOutcome<StructureSetting, StructureRow>>;

class StructureCommand : public ::testing::TestWithParam<StructureCase> {};

TEST_P(StructureCommand, WritesTheEnginesFiguresAndItsStatus) {
  // The braces give the command to run, the start of its conditions line and the header. The
  // lambda turns each expected row into its fields, so a case names only its oligos and the
  // figures come from the engine at run time.
  testkit::ExpectTable(GetParam(), {{"structure"}, "# structure: model=", kColumns},
                       [](const StructureSetting& s, const StructureRow& r) {
                         return ExpectedFields(r.name, r.sequence, s.conditions, s.decimals, r.error);
                       });
}

// A six-base stem, a loop of five T and the stem's complement: 6 + 5 + 6 = 17 nt, shown as
// ((((((.....)))))). GCGCGC is its own reverse complement, so the strand also pairs with a second
// copy of itself.
const std::string kHairpin = "GCGCGCTTTTTGCGCGC";
const std::string kPrimer = "CAGTCGTGTTTAGGGCCGCA";
// Exactly 60 nt, the longest strand the command takes. With one more A it is 61 nt and its row
// must fail while the row before it is still computed.
const std::string kSixty = "ACGTTGCAGGCATTCAGGTCACTTGAACGTTGCAGGCATTCAGGTCACTTGAACGTTGCA";
const std::string kOlg = "GGCATTCAGGTCAC\r\n1\r\n0\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, StructureCommand,
    ::testing::Values(
        StructureCase{"HairpinPrimerAndNothing", {}, "h\t" + kHairpin + "\np\t" + kPrimer + "\nAAAAAAAAAAAAAAAAAA\n", {{ {}, 2}, 0, {{"h", kHairpin}, {"p", kPrimer}, {"3", "AAAAAAAAAAAAAAAAAA"}}, ""}},
        StructureCase{"NamesPositionsAndFasta", {}, "AC\nx\tGGCCA\n>f a\r\nGCGCGC\r\nTTTTTGCGCGC\r\n", {{ {}, 2}, 0,
                      {{"1", "AC"}, {"x", "GGCCA"}, {"f a", kHairpin}}, ""}},
        StructureCase{"CaseKeptBlanksAroundDropped", {}, "a\t  gcgcgcTTTTTgcgcgc \t\n", {{ {}, 2}, 0,
                      {{"a", "gcgcgcTTTTTgcgcgc"}}, ""}},
        StructureCase{"NIsAnyBase", {}, "n\tGCGCNCTTTTTGNGCGC\nNNN\n", {{ {}, 2}, 0,
                      {{"n", "GCGCNCTTTTTGNGCGC"}, {"2", "NNN"}}, ""}},
        StructureCase{"DegeneratePrimersAndTheCapsOfVariants", {},
                      "515f\tGTGYCAGCMGCCGCGGTAA\n806r\tGGACTACNVGGGTWTCTAAT\nself\tNNNNNN\nhairpin\tNNNNNNN\n"
                      "ninety\tNNNBBBB\n", {{ {}, 2}, 1,
                      {{"515f", "GTGYCAGCMGCCGCGGTAA"}, {"806r", "GGACTACNVGGGTWTCTAAT"},
                       {"self", "NNNNNN",
                        "the oligo stands for 4096 variants, 8390656 pairs of them: more than the 4096 checked one by "
                        "one"},
                       {"hairpin", "NNNNNNN", "the oligo stands for 16384 variants: more than the 4096 checked one by one"},
                       {"ninety", "NNNBBBB",
                        "the oligo stands for 5184 variants: more than the 4096 checked one by one"}},
                      ""}},
        StructureCase{"SixtyNucleotidesAndNoMore", {}, kSixty + "\n" + kSixty + "A\n", {{ {}, 2}, 1,
                      {{"1", kSixty}, {"2", kSixty + "A", "sequence of 61 nt is longer than the 60 nt supported"}},
                      ""}},
        StructureCase{"LetterErrorsNameTheLetterAndItsPlace", {},
                      "u\tACGU\nsp\tAC GT\nhi\tAC\xE9T\nok\tGGCCAATT\n>e\n", {{ {}, 2}, 1,
                      {{"u", "ACGU", "'U' at position 4 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"},
                       {"sp", "AC GT", "' ' at position 3 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"},
                       {"hi", "AC\xE9T", "'\\xE9' at position 3 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"},
                       {"ok", "GGCCAATT"},
                       {"e", "", "empty sequence"}},
                      ""}},
        StructureCase{"EveryCondition",
                      {"--na", "20", "--mg=3", "--dntp", "0.5", "--dna", "250", "--temp", "60", "--maxloop", "5"},
                      "h\t" + kHairpin + "\np\t" + kPrimer + "\nl\tGGGGGGAAAAAAAAAAAACCCCCCAAAATTGGGGGG\n", {{
                      {.solution = {.sodiumMm = 20, .magnesiumMm = 3, .dntpMm = 0.5, .strandNm = 250, .temperatureC = 60},
                       .maxLoop = 5},
                      2}, 0, {{"h", kHairpin}, {"p", kPrimer}, {"l", "GGGGGGAAAAAAAAAAAACCCCCCAAAATTGGGGGG"}}, ""}},
        StructureCase{"HotEnoughNoHairpin", {"--temp", "90"}, kHairpin + "\n", {{ {.solution = {.temperatureC = 90}}, 2}, 0,
                      {{"1", kHairpin}}, ""}},
        StructureCase{"MagnesiumBelowTheDntpsCountsNot", {"--mg", "0.5", "--dntp", "0.8"}, kPrimer + "\n", {{
                      {.solution = {.magnesiumMm = 0.5, .dntpMm = 0.8}}, 2}, 0, {{"1", kPrimer}}, ""}},
        StructureCase{"MoreDecimals", {"--decimals", "6"}, kHairpin + "\n", {{ {}, 6}, 0, {{"1", kHairpin}}, ""}},
        StructureCase{"NoDecimals", {"--decimals=0"}, kHairpin + "\n", {{ {}, 0}, 0, {{"1", kHairpin}}, ""}},
        StructureCase{"SequenceAndKestranFiles", {"@s.olg", "@k.crd", "-"}, kHairpin + "\n", {{ {}, 2}, 0,
                      {{"s.olg", "GGCATTCAGGTCAC"}, {"k.crd", "GGCATTCAGGTCAC"}, {"1", kHairpin}}, ""},
                      {{"s.olg", kOlg}, {"k.crd", kOlg}}},
        StructureCase{"TypeReadsASequenceFileAsAList", {"--type", "list", "@s.olg"}, "", {{ {}, 2},
                      1,
                      {{"1", "GGCATTCAGGTCAC"}, {"2", "1", "'1' at position 1 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"},
                       {"3", "0", "'0' at position 1 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"}},
                      ""}, {{"s.olg", kOlg}}},
        StructureCase{"MissingFileOthersGoOn", {"@a.txt", "@missing.txt", "@b.txt"}, "", {{ {}, 2}, 2,
                      {{"1", "AAGG"}, {"x", kHairpin}}, "tarsevo-cli: @missing.txt: File not found\n"},
                      {{"a.txt", "AAGG\n"}, {"b.txt", "x\t" + kHairpin + "\n"}}},
        StructureCase{"EmptyInput", {}, "", {{ {}, 2}, 0, {}, "tarsevo-cli: no oligo in the input\n"}}),
    testkit::ByName());
// clang-format on

// The method and conditions line names the model and every condition.
// The first line of standard output, with no input.
using LineCase = testkit::CommandCase<std::string>;

class StructureConditionsLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StructureConditionsLine, LeadsTheTable) {
  // The input is empty, so the conditions line has to be written even when there is no row to
  // follow it.
  const testkit::CommandRun outcome = testkit::RunInProcess(GetParam().args, "");
  // Only the text before the first line feed is compared. If the output had no line feed, find
  // would return npos and substr would give the whole output, so the comparison still holds.
  EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')), GetParam().expected);
}

// The part that structure and dimer have in common. It ends in "; " so that the first condition
// can follow directly. The same wording stands in kDefaultJson, split there into the model, the
// salt and a reference for each, so a change to one has to be made in the other.
const std::string kMethod =
    "model=santalucia1998-2004 (SantaLucia 1998 stacks with the SantaLucia & Hicks 2004 initiation and loops, "
    "ntthal-compatible); salt=santalucia1998 (0.368 (pairs - 1) ln[Na_eq] on dS, Na_eq = Na + K + Tris/2 + "
    "120 sqrt(Mg - dNTP), von Ahsen 2001); ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, StructureConditionsLine,
    ::testing::Values(
        LineCase{"StructureDefaults", {"structure"}, "",
                 "# structure: " + kMethod + "na_mm=50; k_mm=0; tris_mm=0; mg_mm=0; dntp_mm=0; dna_nm=50; excess=no; dmso_percent=0; "
    "formamide_percent=0; temperature_c=37; maxloop=30"},
        LineCase{"StructureEveryOption",
                 {"structure", "--na", "1.5", "--mg", "2", "--dntp", "0.25", "--dna", "1e3", "--temp", "-5.5",
                  "--maxloop", "0", "--decimals", "3"}, "",
                 "# structure: " + kMethod + "na_mm=1.5; k_mm=0; tris_mm=0; mg_mm=2; dntp_mm=0.25; dna_nm=1000; excess=no; dmso_percent=0; "
                 "formamide_percent=0; temperature_c=-5.5; "
                 "maxloop=0"},
        LineCase{"DimerDefaults", {"dimer"}, "",
                 "# dimer: " + kMethod +
                 "na_mm=50; k_mm=0; tris_mm=0; mg_mm=0; dntp_mm=0; dna_nm=50; excess=no; dmso_percent=0; "
    "formamide_percent=0; temperature_c=37; maxloop=30; pairs=lines"},
        LineCase{"DimerPanelAboveATm", {"dimer", "--all", "--min-tm", "-12.5", "--dna", "3e-6"}, "",
                 "# dimer: " + kMethod +
                 "na_mm=50; k_mm=0; tris_mm=0; mg_mm=0; dntp_mm=0; dna_nm=3e-06; excess=no; dmso_percent=0; "
                 "formamide_percent=0; temperature_c=37; maxloop=30; pairs=all; "
                 "min_tm_c=-12.5"}),
    testkit::ByName());
// clang-format on

// The exact bytes of standard output.
using FormatCase = testkit::CommandCase<std::string>;

class StructureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StructureFormats, WriteTheExactBytes) {
  EXPECT_EQ(testkit::RunInProcess(GetParam().args, GetParam().input).out, GetParam().expected);
}

// The line carries no line feed of its own; the TSV case adds it before the header.
const std::string kDefaultLine =
    "# structure: " + kMethod +
    "na_mm=50; k_mm=0; tris_mm=0; mg_mm=0; dntp_mm=0; dna_nm=50; excess=no; dmso_percent=0; "
    "formamide_percent=0; temperature_c=37; maxloop=30";
// The same conditions as in kDefaultLine, as JSON types: numbers stand without quotes, and excess
// is false where the text line says no. It is the value of "conditions" and does not include the
// outer braces of the document.
const std::string kDefaultJson =
    "{\"command\":\"structure\",\"model\":\"santalucia1998-2004\",\"model_reference\":\"SantaLucia 1998 stacks with "
    "the SantaLucia & Hicks 2004 initiation and loops, ntthal-compatible\",\"salt\":\"santalucia1998\","
    "\"salt_reference\":\"0.368 (pairs - 1) ln[Na_eq] on dS, Na_eq = Na + K + Tris/2 + 120 sqrt(Mg - dNTP), von "
    "Ahsen 2001\","
    "\"na_mm\":50,\"k_mm\":0,\"tris_mm\":0,\"mg_mm\":0,\"dntp_mm\":0,\"dna_nm\":50,\"excess\":false,"
    "\"dmso_percent\":0,\"formamide_percent\":0,\"temperature_c\":37,\"maxloop\":30}";

// The figures agree with ntthal 2.6.1's for the same strands to the digits it
// prints (-a HAIRPIN, ANY and END1 with -n 0.8): GCGCGCTTTTTGCGCGC hairpin
// dS -159.55 dH -56700 dG -7215.65 t 82.2251, self-dimer dS -322.617
// dH -113200 dG -13140.4 t 42.3647 in both modes; A18 forms nothing.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formats, StructureFormats,
    ::testing::Values(
        FormatCase{"Tsv", {"structure"}, "h\tGCGCGCTTTTTGCGCGC\nAAAAAAAAAAAAAAAAAA\nx\tACXT\n",
                   kDefaultLine + "\n" + "name\tsequence\thairpin_tm\thairpin_dg\thairpin_dh\thairpin_ds\t"
                   "hairpin_structure\tself_any_tm\tself_any_dg\tself_end_tm\tself_end_dg\terror\n"
                   "h\tGCGCGCTTTTTGCGCGC\t82.23\t-7.22\t-56.70\t-159.55\t((((((.....))))))\t42.36\t-13.14\t42.36\t"
                   "-13.14\t\n"
                   "2\tAAAAAAAAAAAAAAAAAA\t\t\t\t\t\t\t\t\t\t\n"
                   "x\tACXT\t\t\t\t\t\t\t\t\t\t'X' at position 3 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)\n"},
        FormatCase{"CsvQuotes", {"structure", "--format", "csv", "--decimals", "1"}, "\"h\",1\tGCGCGCTTTTTGCGCGC\n",
                   "name,sequence,hairpin_tm,hairpin_dg,hairpin_dh,hairpin_ds,"
                   "hairpin_structure,self_any_tm,self_any_dg,self_end_tm,self_end_dg,error\r\n"
                   "\"\"\"h\"\",1\",GCGCGCTTTTTGCGCGC,82.2,-7.2,-56.7,-159.5,((((((.....)))))),42.4,-13.1,42.4,-13.1,"
                   "\r\n"},
        FormatCase{"JsonNullWhereNothingForms", {"structure", "--format", "json"},
                   "h\tGCGCGCTTTTTGCGCGC\nAAAAAAAAAAAAAAAAAA\n\xE9\tACGU\n",
                   "{\"conditions\":" + kDefaultJson + ",\"rows\":[\n"
                   "{\"name\":\"h\",\"sequence\":\"GCGCGCTTTTTGCGCGC\",\"hairpin_tm\":82.22511907834678,"
                   "\"hairpin_dg\":-7.215654991245858,\"hairpin_dh\":-56.7,\"hairpin_ds\":-159.54971790667145,"
                   "\"hairpin_structure\":\"((((((.....))))))\",\"self_any_tm\":42.3646788657482,"
                   "\"self_any_dg\":-13.140422975926093,\"self_end_tm\":42.3646788657482,"
                   "\"self_end_dg\":-13.140422975926093,\"error\":\"\"},\n"
                   "{\"name\":\"2\",\"sequence\":\"AAAAAAAAAAAAAAAAAA\",\"hairpin_tm\":null,\"hairpin_dg\":null,"
                   "\"hairpin_dh\":null,\"hairpin_ds\":null,\"hairpin_structure\":null,\"self_any_tm\":null,"
                   "\"self_any_dg\":null,\"self_end_tm\":null,\"self_end_dg\":null,\"error\":\"\"},\n"
                   "{\"name\":\"\xC3\xA9\",\"sequence\":\"ACGU\",\"hairpin_tm\":null,\"hairpin_dg\":null,"
                   "\"hairpin_dh\":null,\"hairpin_ds\":null,\"hairpin_structure\":null,\"self_any_tm\":null,"
                   "\"self_any_dg\":null,\"self_end_tm\":null,\"self_end_dg\":null,"
                   "\"error\":\"'U' at position 4 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V)\"}\n]}\n"}),
    testkit::ByName());
// clang-format on

// The usage error's message, after "tarsevo-cli COMMAND: ".
using UsageCase = testkit::CommandCase<std::string>;

class StructureUsage : public ::testing::TestWithParam<UsageCase> {};

// The message is expected to begin with the command, which is read from the first argument, so
// each case has to put structure or dimer there. To structure, the input used by the cases is a
// good row, a name and a sequence of ACGT, so there the options are the only cause of an error.
TEST_P(StructureUsage, IsAnErrorNamingTheOption) {
  testkit::ExpectUsageError(testkit::RunInProcess(GetParam().args, GetParam().input),
                            "tarsevo-cli " + GetParam().args.front(), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CommandLines, StructureUsage,
    ::testing::Values(
        UsageCase{"NotANumber", {"structure", "--na", "fifty"}, "ACGT\tACGT\n",
                  "--na: 'fifty' is not a number (write it with '.', as 1.5)"},
        UsageCase{"DecimalComma", {"dimer", "--temp", "37,5"}, "ACGT\tACGT\n",
                  "--temp: '37,5' is not a number (write it with '.', as 1.5)"},
        UsageCase{"Infinite", {"dimer", "--dna", "inf"}, "ACGT\tACGT\n", "--dna: 'inf' is not a number (write it with '.', as 1.5)"},
        UsageCase{"NegativeSodium", {"structure", "--na=-5"}, "ACGT\tACGT\n", "--na must not be negative (it is -5)"},
        UsageCase{"NegativeMagnesium", {"dimer", "--mg", "-1"}, "ACGT\tACGT\n", "--mg must not be negative (it is -1)"},
        UsageCase{"NegativeDntp", {"structure", "--dntp", "-0.2"}, "ACGT\tACGT\n", "--dntp must not be negative (it is -0.2)"},
        UsageCase{"TooMuchSodium", {"structure", "--na", "2e6"}, "ACGT\tACGT\n",
                  "--na must be at most 5000 mM (it is 2e+06)"},
        UsageCase{"NoCations", {"structure", "--na", "0"}, "ACGT\tACGT\n",
                  "--na, --k and --tris are 0 and --mg does not exceed --dntp: the salt correction needs Na+ or free "
                  "Mg2+"},
        UsageCase{"MagnesiumAllBound", {"dimer", "--na", "0", "--mg", "0.8", "--dntp", "0.8"}, "ACGT\tACGT\n",
                  "--na, --k and --tris are 0 and --mg does not exceed --dntp: the salt correction needs Na+ or free "
                  "Mg2+"},
        UsageCase{"ZeroStrands", {"dimer", "--dna", "0"}, "ACGT\tACGT\n", "--dna must be more than 0 (it is 0)"},
        UsageCase{"NegativeStrands", {"dimer", "--dna", "-50"}, "ACGT\tACGT\n", "--dna must not be negative (it is -50)"},
        UsageCase{"StrandsAboveOneMillimolar", {"structure", "--dna", "2e6"}, "ACGT\tACGT\n",
                  "--dna must be at most 1e+06 nM (it is 2e+06)"},
        UsageCase{"BelowAbsoluteZero", {"structure", "--temp", "-273.15"}, "ACGT\tACGT\n",
                  "--temp must be above -273.15 degC (it is -273.15)"},
        UsageCase{"TooHot", {"dimer", "--temp", "1000.5"}, "ACGT\tACGT\n", "--temp must be at most 1000 degC (it is 1000.5)"},
        UsageCase{"LoopTooLong", {"structure", "--maxloop", "31"}, "ACGT\tACGT\n",
                  "--maxloop: '31' is not a whole number from 0 to 30"},
        UsageCase{"LoopNegative", {"dimer", "--maxloop=-1"}, "ACGT\tACGT\n", "--maxloop: '-1' is not a whole number from 0 to 30"},
        UsageCase{"LoopFraction", {"structure", "--maxloop", "2.5"}, "ACGT\tACGT\n",
                  "--maxloop: '2.5' is not a whole number from 0 to 30"},
        UsageCase{"DecimalsTooMany", {"dimer", "--decimals", "18"}, "ACGT\tACGT\n",
                  "--decimals: '18' is not a whole number from 0 to 17"},
        UsageCase{"MinTmNotANumber", {"dimer", "--min-tm", "warm"}, "ACGT\tACGT\n",
                  "--min-tm: 'warm' is not a number (write it with '.', as 1.5)"},
        UsageCase{"AllTakesNoValue", {"dimer", "--all=yes"}, "ACGT\tACGT\n", "option '--all' takes no value"},
        UsageCase{"AllIsDimers", {"structure", "--all"}, "ACGT\tACGT\n", "unknown option '--all' for structure"},
        UsageCase{"MinTmIsDimers", {"structure", "--min-tm", "40"}, "ACGT\tACGT\n", "unknown option '--min-tm' for structure"},
        UsageCase{"ThermoOption", {"dimer", "--table", "santalucia1998"}, "ACGT\tACGT\n",
                  "--table cannot be used here: the structure model has its own parameters (SantaLucia 1998 stacks, "
                  "SantaLucia & Hicks 2004 loops)"},
        UsageCase{"MissingValue", {"structure", "--temp"}, "ACGT\tACGT\n", "option '--temp' needs a value"},
        UsageCase{"UnknownFormat", {"dimer", "--format", "xml"}, "ACGT\tACGT\n",
                  "invalid value 'xml' for --format (tsv, csv or json)"},
        UsageCase{"UnknownType", {"structure", "--type", "fasta"}, "ACGT\tACGT\n",
                  "invalid value 'fasta' for --type (list, olg or crd)"}),
    testkit::ByName());
// clang-format on

struct HelpCase {
  const char* name;
  // Both cases put --dna 0 before --help. A strand concentration of 0 is a usage error by itself,
  // so these lines show that help is answered before the conditions are checked.
  std::vector<std::string> args;
  // The whole text the command must print. The two lists below are looked for in the output
  // separately, so an option or column dropped from the help text fails even though the output
  // still equals this text.
  std::string text;
  std::vector<std::string> options;
  std::vector<std::string> columns;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class StructureHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(StructureHelp, WinsOverConditionsAndDocumentsEveryOptionColumnAndLimit) {
  const testkit::CommandRun outcome = testkit::RunInProcess(GetParam().args, "");
  EXPECT_EQ(outcome.status, batch::kExitSuccess);
  // This only shows that the command prints its help text unchanged. What the text has to contain
  // is checked by the searches that follow.
  EXPECT_EQ(outcome.out, GetParam().text);
  for (const std::string& option : GetParam().options) {
    // The two blanks in front and the blank or comma behind mark an option's own entry. A mention
    // inside a sentence after a single blank does not count, and neither does a longer option that
    // begins with the same letters.
    EXPECT_TRUE(outcome.out.find("  " + option + " ") != std::string::npos ||
                outcome.out.find("  " + option + ", ") != std::string::npos)
        << option;
  }
  // Columns are looked for as plain substrings, because some entries hold two names, such as
  // "any_tm, any_dg", and one is a phrase from the description.
  for (const std::string& column : GetParam().columns) EXPECT_NE(outcome.out.find(column), std::string::npos) << column;
  // These limits and defaults apply to both commands, so each help text has to state all of them.
  for (const std::string limit : {"1 to 60 nt of A, C, G, T and the IUPAC codes", "up to 4096 variants", "0 to 30 nt",
                                  "(default 50)", "(default 37)", "degC, kcal/mol, cal/(K mol)"}) {
    EXPECT_NE(outcome.out.find(limit), std::string::npos) << limit;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, StructureHelp,
    ::testing::Values(
        HelpCase{"Structure", {"structure", "--dna", "0", "--help"}, StructureHelpText(),
                 {"--preset", "--na", "--k", "--tris", "--mg", "--dntp", "--dna", "--excess", "--temp", "--maxloop",
                  "--seq", "--format", "--decimals", "--no-method-line", "--quiet", "--type", "--help", "--version"},
                 kColumns},
        HelpCase{"Dimer", {"dimer", "--dna", "0", "--help"}, DimerHelpText(),
                 {"--all", "--min-tm", "--preset", "--na", "--k", "--tris", "--mg", "--dntp", "--dna", "--excess",
                  "--temp", "--maxloop", "--seq", "--format", "--decimals", "--no-method-line", "--quiet", "--type",
                  "--help", "--version"},
                 {"name", "sequence1, sequence2", "any_tm, any_dg", "end1_tm, end1_dg", "end2_tm, end2_dg",
                  "structure", "error", "mode with the highest Tm"}}),
    testkit::ByName());
// clang-format on

// Random strands: random bases with a planted stem or a palindrome, any
// letter case, sometimes N, a stray byte, blanks around, empty or too long.
std::string RandomSequence(std::mt19937_64& random) {
  // Both ends are included. high must not be below low: with high = low - 1 the divisor would be
  // 0, so each caller has to make sure that its range is not empty.
  const auto between = [&](std::size_t low, std::size_t high) { return low + random() % (high - low + 1); };
  std::string s;
  // The strand has 1 to 40 letters, so it is never empty here and the later random() % s.size()
  // has a divisor of at least 1.
  for (std::size_t n = between(1, 40); n > 0; --n) s += "ACGT"[random() % 4];
  // Two of the eight outcomes plant a stem, four make one change each, and the remaining two, 6
  // and 7, leave the random bases as they are.
  switch (random() % 8) {
    case 0:
    case 1: {  // a stem and its complement further 3'
      // The shortest stem is 4 and the loop at least 3, so 4 + 3 + 4 = 11 letters are needed. At
      // 10 letters the upper bound below would be (10 - 3) / 2 = 3, under the lower bound of 4.
      if (s.size() < 11) break;
      // Both arms and a loop of 3 have to fit, which limits the stem to (size - 3) / 2. The cap of
      // 10 is reached from 23 letters on.
      const std::size_t stem = between(4, std::min<std::size_t>(10, (s.size() - 3) / 2));
      // from leaves room for both arms and the loop, and to starts at least 3 letters after the
      // first arm ends. For 11 letters and a stem of 4 there is one choice: from = 0 and to = 7.
      // to is computed from from, so the order of the two matters.
      const std::size_t from = between(0, s.size() - 2 * stem - 3), to = between(from + stem + 3, s.size() - stem);
      for (std::size_t k = 0; k < stem; ++k) {
        // The first arm is read from its 3' end backwards, so that the second arm becomes its
        // reverse complement: ACGG at from gives CCGT at to. The arms do not overlap, so no base
        // is overwritten before it is read.
        const char b = s[from + stem - 1 - k];
        s[to + k] = b == 'A' ? 'T' : b == 'C' ? 'G' : b == 'G' ? 'C' : 'A';
      }
      break;
    }
    case 2: {  // self-complementary
      // The half is rounded up and kept as a separate copy, since s grows while the half is read
      // backwards. Three letters ACG give the half AC and the strand ACGT; the result has an even
      // length of at most 40.
      const std::string half = s.substr(0, (s.size() + 1) / 2);
      s = half;
      for (auto it = half.rbegin(); it != half.rend(); ++it)
        s += *it == 'A' ? 'T' : *it == 'C' ? 'G' : *it == 'G' ? 'C' : 'A';
      break;
    }
    case 3:
      // Setting bit 0x20 turns an ASCII capital into its small letter, A (0x41) into a (0x61).
      // This comes before the N is placed, so the N stays a capital among small letters and the
      // row must show both as they came.
      for (char& c : s) c = static_cast<char>(c | 0x20);  // lower case
      // One N replaces one base and makes the oligo degenerate with four variants. This is how
      // random rows reach the branch of Engine that searches for the worst variant, at little
      // cost.
      s[random() % s.size()] = 'N';
      break;
    case 4:  // a stray byte, no line break, blank or tab
      // The literal holds seven characters, the last two written as hex escapes. A tab or line
      // break is kept out because it would split the row, and the number of rows would no longer
      // match the list of oligos.
      s[random() % s.size()] = "XU-1*\xE9\x01"[random() % 7];
      break;
    case 5:
      // The run of G has 61 to 65 letters and is over the limit each time. The tripled strand has
      // 3 to 120 letters and is over it when s has more than 20, so both sides of the limit occur.
      s = random() % 2 ? std::string(61 + random() % 5, 'G') : s + s + s;  // too long, or up to 120 nt
      break;
    default:
      break;
  }
  return s;
}

// The engine's message for a strand it cannot take, else "".
std::string EngineError(const std::string& sequence) {
  // This finds a wrong letter, an empty sequence and one that is too long. The message is taken
  // from the engine, so the test checks that the command passes it on unchanged and not how it is
  // worded.
  const auto oligo = thermo::ParseVariants(sequence);
  if (!oligo.ok()) return oligo.error().message;
  // A plain strand that parses has no variants to count, so no search is needed to know that its
  // row will be computed.
  if (oligo.value().plain()) return "";
  thermo::StructureWorkspace workspace;
  // The default conditions are enough, because the limits on variants depend on the sequence and
  // not on salt or temperature. The message is therefore the one to expect under any conditions of
  // a run.
  const thermo::StructureSetting setting = thermo::Prepare(thermo::Check(StructureConditions{}).value());
  const auto hairpin = thermo::WorstHairpin(oligo.value(), setting, workspace);
  if (!hairpin.ok()) return hairpin.error().message;
  // The dimers need a check of their own, because pairs of variants are counted as well. NNNNNN
  // has 4096 variants, which the hairpin search accepts, but 4096 * 4097 / 2 = 8390656 pairs,
  // which is too many.
  const auto self = thermo::WorstSelfDimers(oligo.value(), setting, workspace);
  return self.ok() ? "" : self.error().message;
}

TEST(StructureCommand, EveryFigureOfRandomRowsIsTheEngines) {
  std::mt19937_64 random(44);
  constexpr int kOligosPerRun = 400;
  // The divisions are whole-number ones and at least two runs are made. With TARSEVO_RANDOM_CASES
  // at 100000 there are 100000 / 25 / 400 = 10 runs; below 30000 there are two.
  const int runs = std::max(2, TARSEVO_RANDOM_CASES / 25 / kOligosPerRun);
  for (int run = 0; run < runs; ++run) {
    // All oligos of a run share one set of conditions, since the command takes them once for its
    // whole input.
    const StructureConditions c = testkit::RandomStructureConditions(random);
    std::vector<std::pair<std::string, std::string>> oligos;
    std::string list;
    for (int i = 0; i < kOligosPerRun; ++i) {
      std::string name = "o" + std::to_string(i);
      std::string sequence = RandomSequence(random);
      // About one sequence in five gets a blank and a tab on both sides. They go into the input
      // only; oligos keeps the bare sequence, so the row must show it without them.
      const std::string blanks = random() % 5 == 0 ? " \t" : "";
      list += name + "\t" + blanks + sequence + blanks + "\n";
      // The strings are moved away here, so the input line has to be built from them before this.
      oligos.emplace_back(std::move(name), std::move(sequence));
    }
    const int decimals = static_cast<int>(random() % 8);
    std::vector<std::string> args = testkit::StructureArguments("structure", c);
    // The decimals apply to the TSV figures. The option stays in args for the JSON run below,
    // whose figures are compared without rounding.
    args.insert(args.end(), {"--decimals", std::to_string(decimals)});
    // Two workers and batches of 37 rows make the command put its output together from parts: 400
    // rows are ten full batches and a last one of 30. Rows written in the wrong order or lost at
    // the end of a batch fail the comparison below.
    const testkit::CommandRun tsv = testkit::RunInProcess(args, list, {.workerThreads = 2, .batchRows = 37});
    const auto table = testkit::ParseTsv(tsv.out);
    // The two extra lines are the conditions line and the header, which is why the rows start at
    // table[i + 2]. ASSERT is needed because the loop indexes by the number of oligos. A failure
    // prints the command's error stream.
    ASSERT_EQ(table.size(), oligos.size() + 2) << tsv.err;

    args.insert(args.end(), {"--format", "json"});
    // The same input now runs with the default threads and batch size, so the equal status below
    // also shows that neither of them changes the result.
    const testkit::CommandRun json = testkit::RunInProcess(args, list);
    EXPECT_EQ(json.status, tsv.status);
    const testkit::JsonValue document = testkit::ParseJson(json.out);
    // A reference into document, which has to stay alive as long as rows is used.
    const auto& rows = document["rows"].items;
    ASSERT_EQ(rows.size(), oligos.size());

    bool anyFailed = false;
    for (std::size_t i = 0; i < oligos.size(); ++i) {
      const auto& [name, sequence] = oligos[i];
      const std::string error = EngineError(sequence);
      // Collected over all the rows, because a single failed row decides the exit status of the
      // whole run.
      anyFailed = anyFailed || !error.empty();
      // ASSERT ends the test at the first wrong row. The run and row in the message are enough to
      // find the oligo again, since the seed is fixed.
      ASSERT_EQ(table[i + 2], ExpectedFields(name, sequence, c, decimals, error)) << "run " << run << " row " << i;
      const testkit::JsonValue& row = rows[i];
      // The number of members is checked as well as the values, so an extra field in the JSON row
      // fails too.
      ASSERT_EQ(row.members.size(), kColumns.size());
      EXPECT_EQ(row["name"].text, name);
      // The input is bytes and JSON is UTF-8, so the stray byte E9 of a random strand has to come
      // back as C3 A9. The comparison converts the expected text in the same way.
      EXPECT_EQ(row["sequence"].text, testkit::Latin1ToUtf8(sequence));
      EXPECT_EQ(row["error"].text, testkit::Latin1ToUtf8(error));
      // A failed row has no engine result to ask for, so empty structures take its place, and the
      // checks below expect its JSON figures as for a strand where nothing forms.
      const EngineStructures e = error.empty() ? Engine(sequence, c) : EngineStructures{};
      const std::string where = "run " + std::to_string(run) + " row " + std::to_string(i) + " ";
      // The member pointer picks the figure to compare, and the last argument names the run, row
      // and column in a failure message.
      ExpectJsonFigure(row["hairpin_tm"], e.hairpin, &Structure::tmC, where + "hairpin_tm");
      ExpectJsonFigure(row["hairpin_dg"], e.hairpin, &Structure::dG, where + "hairpin_dg");
      ExpectJsonFigure(row["hairpin_dh"], e.hairpin, &Structure::dH, where + "hairpin_dh");
      ExpectJsonFigure(row["hairpin_ds"], e.hairpin, &Structure::dS, where + "hairpin_ds");
      ExpectJsonFigure(row["self_any_tm"], e.any, &Structure::tmC, where + "self_any_tm");
      ExpectJsonFigure(row["self_any_dg"], e.any, &Structure::dG, where + "self_any_dg");
      ExpectJsonFigure(row["self_end_tm"], e.end, &Structure::tmC, where + "self_end_tm");
      ExpectJsonFigure(row["self_end_dg"], e.end, &Structure::dG, where + "self_end_dg");
      // A strand without a hairpin must give null and not an empty string, so the type is checked
      // in that case. Failed rows take the same branch through their empty structures.
      if (e.hairpin.found) {
        EXPECT_EQ(row["hairpin_structure"].text, HairpinText(e)) << where;
      } else {
        EXPECT_EQ(row["hairpin_structure"].type, testkit::JsonValue::Type::Null) << where;
      }
    }
    // Bad rows do not stop the run: the table is complete, as checked above, and the failure shows
    // only in the row's error and in this status.
    EXPECT_EQ(tsv.status, anyFailed ? batch::kExitRowFailed : batch::kExitSuccess);
  }
}

}  // namespace
}  // namespace tarsevo::cli
