// The list reader: the input forms, line ends, skipped lines and long lines,
// read in pieces of every size so that no piece boundary matters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/list_reader.h"
#include "files/file_error.h"
#include "testkit/test_names.h"

namespace tarsevo::batch {
namespace {

// "name|sequence|position|line" per oligo.
std::vector<std::string> ReadAllOligos(const std::string& bytes, std::size_t pieceBytes) {
  StringByteSource source(bytes, pieceBytes);
  ListReader reader(source, pieceBytes);
  std::vector<std::string> out;
  ListOligo oligo;
  while (reader.Next(oligo)) {
    out.push_back(std::string(oligo.name) + "|" + std::string(oligo.sequence) + "|" + std::to_string(oligo.position) +
                  "|" + std::string(oligo.line));
  }
  return out;
}

struct ListCase {
  std::string text;
  std::vector<std::string> oligos;
};

class ListForms : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListForms, GivesTheOligosWhateverThePieceSize) {
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, kListPieceBytes}) {
    EXPECT_EQ(ReadAllOligos(GetParam().text, piece), GetParam().oligos) << "piece size " << piece;
  }
}

using V = std::vector<std::string>;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lists, ListForms,
    ::testing::Values(
        ListCase{"", V{}},
        ListCase{"ACGT", V{"|ACGT|1|ACGT"}},
        ListCase{"ACGT\nGGCC\n", V{"|ACGT|1|ACGT", "|GGCC|2|GGCC"}},
        ListCase{"ACGT\r\nGGCC\r\n", V{"|ACGT|1|ACGT", "|GGCC|2|GGCC"}},
        ListCase{"ACGT\r\nGGCC\r", V{"|ACGT|1|ACGT", "|GGCC|2|GGCC"}},
        ListCase{"x\tACGT\n\tGG\ny z\tC\tT\n", V{"x|ACGT|1|x\tACGT", "|GG|2|\tGG", "y z|C\tT|3|y z\tC\tT"}},
        ListCase{"# head\n\n  \n\t \nAC\n#x\tGG\nGT\n", V{"|AC|1|AC", "|GT|2|GT"}},
        ListCase{" AC \n", V{"| AC |1| AC "}},
        ListCase{"AC\r\r\n", V{"|AC\r|1|AC\r"}},
        ListCase{"A\rC\n", V{"|A\rC|1|A\rC"}},
        ListCase{">a\nAC\nGT\n>b c\n\nTT\n# note\nAA\n", V{"a|ACGT|1|", "b c|TTAA|2|"}},
        ListCase{">a\r\nAC\r\nGT\r\n", V{"a|ACGT|1|"}},
        ListCase{">a\n>b\nAC", V{"a||1|", "b|AC|2|"}},
        ListCase{">\nAC\n>\nGT\n", V{"|AC|1|", "|GT|2|"}},
        ListCase{">a", V{"a||1|"}},
        ListCase{">a\nA C\nG\tT\n", V{"a|A CG\tT|1|"}},
        ListCase{"AC\nx\tGG\n>f\nTT\nCC\n", V{"|AC|1|AC", "x|GG|2|x\tGG", "f|TTCC|3|"}},
        ListCase{"#only a comment", V{}},
        ListCase{"\xE9\tac\n", V{"\xE9|ac|1|\xE9\tac"}},
        ListCase{"\xEF\xBB\xBFx\tAC\n", V{"x|AC|1|x\tAC"}},
        // Tables, read by their header.
        ListCase{"\xEF\xBB\xBFName,Seq,Well\r\n\"p,1\",ACGT,A1\r\n,GG,A2\r\n\r\n", V{"p,1|ACGT|1|", "|GG|2|"}},
        ListCase{"# plate 3\nwell\tID\tSEQUENCE\nA1\tx\tAC\nA2\t\t\n\nA3\ty\tGT\n", V{"x|AC|1|", "||2|", "y|GT|3|"}},
        ListCase{"seq\n\"AC\"\"GT\"\n\"multi\nline\"\n#x\n", V{"|AC\"GT|1|", "|multi\nline|2|", "|#x|3|"}},
        ListCase{"id,sequence\nonly a name\n", V{"only a name||1|"}},
        ListCase{"name,notes\nx,ACGT\n", V{"|name,notes|1|name,notes", "|x,ACGT|2|x,ACGT"}}),
    testkit::ByIndex());
// clang-format on

TEST(ListReader, ReadsALineOfTenMegabytes) {
  const std::string sequence(10'000'000, 'G');
  StringByteSource source(">big\n" + sequence + "\nAC\n" + sequence + "\n", 1 << 16);
  ListReader reader(source);
  ListOligo oligo;
  ASSERT_TRUE(reader.Next(oligo));
  EXPECT_EQ(oligo.name, "big");
  EXPECT_EQ(oligo.sequence.size(), 2 * sequence.size() + 2);
  EXPECT_FALSE(reader.Next(oligo));

  StringByteSource lines(sequence + "\nx\t" + sequence);
  ListReader lineReader(lines);
  ASSERT_TRUE(lineReader.Next(oligo));
  EXPECT_EQ(oligo.sequence, sequence);
  ASSERT_TRUE(lineReader.Next(oligo));
  EXPECT_EQ(oligo.name, "x");
  EXPECT_EQ(oligo.sequence, sequence);
}

// A source that fails after giving some bytes.
class FailingSource : public ByteSource {
 public:
  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (given_) throw FileError(FileErrorKind::kIo, 5);
    given_ = true;
    const std::string_view first = "AC\nGG";
    const std::size_t n = std::min(capacity, first.size());
    first.copy(buffer, n);
    return n;
  }

 private:
  bool given_ = false;
};

TEST(ListReader, PassesOnAReadFailure) {
  FailingSource source;
  ListReader reader(source);
  ListOligo oligo;
  ASSERT_TRUE(reader.Next(oligo));
  EXPECT_EQ(oligo.sequence, "AC");
  try {
    reader.Next(oligo);
    FAIL() << "no failure";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "I/O error 5");
  }
}

}  // namespace
}  // namespace tarsevo::batch
