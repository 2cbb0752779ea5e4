// File names from the command line: a name in any script reaches its file on
// every platform (on Windows through UTF-8), names the oligo of a sequence or
// KESTRAN file byte for byte, and stands unchanged in error messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/file_names.h"
#include "cli_test_support.h"
#include "testkit/test_names.h"

namespace tarsevo::cli {
namespace {

struct NameCase {
  const char* name;
  std::string fileName;  // UTF-8
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

const NameCase kNameCases[] = {
    {"Ascii", "plain.olg"},
    {"Spaces", "run 1 (copy).crd"},
    {"Latin", "M\xC3\xBCller.olg"},
    {"Greek", "\xCE\xB1\xCE\xB2.olg"},
    {"Cjk", "\xE5\xBC\x95\xE7\x89\xA9.crd"},
};

class FileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNames, ReachTheFileAndNameTheOligo) {
  testkit::TempFolder folder;
  const std::string name = batch::FileNameOfPath(folder.path()) + "/" + GetParam().fileName;
  EXPECT_EQ(batch::FileNameOfPath(batch::PathOfFileName(name)), name);
  testkit::WriteBytes(batch::PathOfFileName(name), "ACGT\r\n1\r\n1\r\n");

  const testkit::CommandRun read = testkit::RunInProcess({name}, "");
  EXPECT_EQ(read.status, 0) << read.err;
  const std::vector<std::vector<std::string>> table = testkit::ParseTsv(read.out);
  ASSERT_EQ(table.size(), 2u) << read.out;
  EXPECT_EQ(table[1][0], GetParam().fileName);
  EXPECT_EQ(table[1][1], "ACGT");

  const testkit::CommandRun missing = testkit::RunInProcess({name + ".txt"}, "");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "tarsevo-cli: " + name + ".txt: File not found\n");
}

INSTANTIATE_TEST_SUITE_P(Names, FileNames, ::testing::ValuesIn(kNameCases), testkit::ByName());

}  // namespace
}  // namespace tarsevo::cli
