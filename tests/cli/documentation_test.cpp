// The manual page and the bash completion against the help text: every
// option --help names is documented as an item of the manual and offered by
// the completion, and neither knows an option --help does not name. The
// completion runs in bash as it would at a prompt.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli_test_support.h"
#include "testkit/test_names.h"

#ifndef TARSEVO_MANUAL_PAGE
#error "TARSEVO_MANUAL_PAGE must name docs/man/tarsevo-cli.1"
#endif
#ifndef TARSEVO_BASH_COMPLETION
#error "TARSEVO_BASH_COMPLETION must name packaging/tarsevo-cli.bash"
#endif

namespace tarsevo::cli {
namespace {

// A command of tarsevo-cli: the words that select it and the arguments that
// print its help. The rows are the command without a word.
struct CommandHelp {
  // Also ends up in failure output through PrintTo.
  const char* name;
  // Placed in front of the options when a completion is asked for. It is empty for the rows, and
  // ManualListsEveryOptionOfTheHelpAndNoOther uses that emptiness to pick the one case that also
  // checks the manual for unknown options.
  std::vector<std::string> words;
  std::vector<std::string> helpArgs;
};
// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name. Without it the parameter would be shown as raw bytes.
void PrintTo(const CommandHelp& c, std::ostream* os) { *os << c.name; }

// A command needs its row here for both directions of the check: its own options are looked up in
// the manual, and the union over this table is what the manual may name. Options that only a
// command absent from the table has would be reported as "is no option".
const CommandHelp kCommands[] = {
    {"Rows", {}, {"--help"}},
    {"Thermo", {"thermo"}, {"thermo", "--help"}},
    {"Structure", {"structure"}, {"structure", "--help"}},
    {"Dimer", {"dimer"}, {"dimer", "--help"}},
};

// The long options a text names: "--na", "--no-5p", ... (not a lone "--").
std::set<std::string> OptionsIn(std::string_view text) {
  // The hyphen belongs to a name, so "--no-5p" stays whole. Capitals, "=", ".", "," and
  // backslashes end it, so "--mg=1.5" yields "--mg".
  const auto isNameChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
  std::set<std::string> options;
  // Each round starts at the next "--" and resumes at `end`, which is at least two characters
  // further on, so the loop always advances. A "--" at the end of the text or before a space adds
  // nothing, and "---x" adds nothing either, because the third character is a hyphen.
  for (std::size_t at = text.find("--"); at != std::string_view::npos; at = text.find("--", at)) {
    std::size_t end = at + 2;
    if (end < text.size() && text[end] != '-' && isNameChar(text[end])) {
      while (end < text.size() && isNameChar(text[end])) ++end;
      options.emplace(text.substr(at, end - at));
    }
    at = end;
  }
  return options;
}

// EXPECT is used because ASSERT needs a function returning void. After a failed run the caller
// still gets whatever was printed, so callers check that the option set is not empty.
std::string HelpOf(const CommandHelp& command) {
  const testkit::CommandRun help = testkit::RunInProcess(command.helpArgs, "");
  EXPECT_EQ(help.status, 0) << help.err;
  return help.out;
}

// The options the manual page lists as items: the tag lines after ".TP",
// with roff's "\-" read as "-".
std::set<std::string> ManualItems() {
  const std::string page = testkit::ReadBytes(TARSEVO_MANUAL_PAGE);
  std::string tags;
  std::size_t at = 0;
  // The match starts with the newline that ends the previous line. `at` is left at the start of
  // the tag line, so that line's own newline can open the next match.
  while ((at = page.find("\n.TP\n", at)) != std::string::npos) {
    at += 5;
    // The appended newline keeps two tags from running together into one name. If the tag is the
    // last line and has no newline, find returns npos and substr stops at the end of the page.
    tags += page.substr(at, page.find('\n', at) - at) + "\n";
  }
  std::string plain;  // roff writes "-" as "\-"
  for (std::size_t i = 0; i < tags.size(); ++i) {
    // Only a backslash directly before "-" is dropped. "\fB\-\-na\fR" becomes "\fB--na\fR", from
    // which OptionsIn takes "--na", ending at the next backslash. This has to happen first, since
    // "\-\-" contains no "--" to find.
    if (tags[i] == '\\' && i + 1 < tags.size() && tags[i + 1] == '-') continue;
    plain += tags[i];
  }
  return OptionsIn(plain);
}

// The words the completion offers for the command line `words`, the last
// being the word under the cursor.
std::set<std::string> Completions(const std::vector<std::string>& words) {
  // Writes a small script that sources the completion, sets the variables bash would set, calls
  // the function and prints COMPREPLY one entry per line. The result is a set, so the order of the
  // offers and any duplicates are not compared.
  testkit::TempFolder folder;
  std::string script = "source '" TARSEVO_BASH_COMPLETION "'\nCOMP_WORDS=(tarsevo-cli";
  // Single quotes keep bash from expanding a word and let an empty word through as ''. A word must
  // not contain a single quote itself.
  for (const std::string& word : words) script += " '" + word + "'";
  // COMP_WORDS[0] is the program name, so the number of words is also the index of the last one.
  // For {"thermo", "--self", ""} the array has four entries and COMP_CWORD is 3, the empty word.
  script += ")\nCOMP_CWORD=" + std::to_string(words.size()) + "\n_tarsevo_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
  testkit::WriteBytes(folder / "complete.sh", script);
  // The two options keep the user's own startup files from changing the result.
  const std::string command = "bash --norc --noprofile '" + (folder / "complete.sh").string() + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run bash";
    return {};
  }
  std::string out;
  // A line longer than the buffer arrives in several pieces. They are joined in `out` before
  // anything is split into lines.
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  EXPECT_EQ(::pclose(pipe), 0) << command;
  std::set<std::string> offered;
  for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    // With an empty COMPREPLY, printf still prints one empty line. Skipping empty lines turns that
    // into an empty set.
    if (end > start) offered.insert(out.substr(start, end - start));
  }
  return offered;
}

// `words` is taken by value, so the words of the test parameter stay unchanged.
std::vector<std::string> With(std::vector<std::string> words, const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

class Documentation : public ::testing::TestWithParam<CommandHelp> {};

TEST_P(Documentation, ManualListsEveryOptionOfTheHelpAndNoOther) {
  const std::set<std::string> help = OptionsIn(HelpOf(GetParam()));
  // With an empty set the loop below would check nothing and pass.
  ASSERT_FALSE(help.empty());
  const std::set<std::string> manual = ManualItems();
  for (const std::string& option : help) EXPECT_TRUE(manual.contains(option)) << option << " is not in the manual";
  // One page covers all commands, so an item in it may belong to any of them, and it is compared
  // with the union of all helps. Once is enough, hence only for the case without words.
  if (GetParam().words.empty()) {
    std::set<std::string> known;
    for (const CommandHelp& command : kCommands) known.merge(OptionsIn(HelpOf(command)));
    for (const std::string& option : manual) EXPECT_TRUE(known.contains(option)) << option << " is no option";
  }
}

TEST_P(Documentation, CompletionOffersEveryOptionOfTheHelpAndNoOther) {
  const std::set<std::string> help = OptionsIn(HelpOf(GetParam()));
  // Here "--" is the word under the cursor, a prefix that every long option matches, so the two
  // sets must be equal.
  EXPECT_EQ(Completions(With(GetParam().words, {"--"})), help);
  for (const std::string& option : help) {
    // The last character is cut off, so "--na" is asked for as "--n". Other options may share that
    // prefix, such as "--no-5p", so only the presence of this one is checked.
    const std::set<std::string> offered = Completions(With(GetParam().words, {option.substr(0, option.size() - 1)}));
    EXPECT_TRUE(offered.contains(option)) << option;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, Documentation, ::testing::ValuesIn(kCommands), testkit::ByName());

// What the completion offers after the words typed; the last is the word
// under the cursor. bash splits "--format=c" into "--format", "=", "c".
struct CompletionCase {
  const char* name;
  // A final "" is a cursor after a space, with nothing typed yet.
  std::vector<std::string> words;
  // Compared as a whole: one offer too many fails like a missing one, and {} demands that nothing
  // is offered.
  std::set<std::string> offered;
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, OffersTheValuesOfTheOption) { EXPECT_EQ(Completions(GetParam().words), GetParam().offered); }

// The cases cover values after a space and after "=", with and without a typed prefix, for the
// rows and for the commands. An option taking a number offers nothing, and after a lone "--" even
// "--f" is no longer completed as an option. ThermoSalt shows that a complete value is still
// offered along with a longer one that begins with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Completion,
    ::testing::Values(CompletionCase{"Formats", {"--format", ""}, {"tsv", "csv", "json"}},
                      CompletionCase{"FormatAfterEquals", {"--format", "=", ""}, {"tsv", "csv", "json"}},
                      CompletionCase{"FormatStarted", {"--no-3p", "--format", "=", "c"}, {"csv"}},
                      CompletionCase{"Types", {"a.txt", "--type", ""}, {"list", "olg", "crd"}},
                      CompletionCase{"NumberOffersNothing", {"--na", ""}, {}},
                      CompletionCase{"OptionsAmongFiles", {"a.txt", "--no-"}, {"--no-5p", "--no-3p"}},
                      CompletionCase{"OnlyFilesAfterDoubleDash", {"--", "--f"}, {}},
                      CompletionCase{"Command", {"th"}, {"thermo"}},
                      CompletionCase{"ThermoTables",
                                     {"thermo", "--table", "s"},
                                     {"santalucia1998", "santalucia2004", "sugimoto1996", "sugimoto1995"}},
                      CompletionCase{"ThermoSalt",
                                     {"thermo", "--salt", "=", "santalucia1998"},
                                     {"santalucia1998", "santalucia1998-tm"}},
                      CompletionCase{"ThermoSelf", {"thermo", "--self", ""}, {"auto", "yes", "no"}},
                      CompletionCase{"ThermoNumberOffersNothing", {"thermo", "--dmso-factor", ""}, {}},
                      CompletionCase{"ThermoFormats", {"thermo", "--format", ""}, {"tsv", "csv", "json"}},
                      CompletionCase{"RowsKnowNoTable", {"--ta"}, {}},
                      CompletionCase{"Commands", {""}, {"thermo", "structure", "dimer", "help"}},
                      CompletionCase{"HelpOfACommand", {"help", ""}, {"thermo", "structure", "dimer"}},
                      CompletionCase{"StructureCommand", {"st"}, {"structure"}},
                      CompletionCase{"StructureNumbersOfferNothing", {"structure", "--temp", ""}, {}},
                      CompletionCase{"StructureLoopOffersNothing", {"structure", "--maxloop", "=", ""}, {}},
                      CompletionCase{"StructureKnowsNoPanel", {"structure", "--al"}, {}},
                      CompletionCase{"StructureFormats", {"structure", "--format", "t"}, {"tsv"}},
                      CompletionCase{"DimerOptions", {"dimer", "--m"}, {"--mg", "--maxloop", "--min-tm"}},
                      CompletionCase{"DimerMinTmOffersNothing", {"dimer", "--min-tm", ""}, {}},
                      CompletionCase{"DimerTypes", {"dimer", "--all", "--type", ""}, {"list", "olg", "crd"}}),
    testkit::ByName());

}  // namespace
}  // namespace tarsevo::cli
