// Writing sequence files: the exact bytes, the name rule, write -> read round
// trips, and what a save does to the file it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/sequence_file.h"
#include "test_support.h"
#include "testkit/test_names.h"
#include "testkit/random_cases.h"

namespace tarsevo {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// The bytes written: the sequence, then "1"/"0" for each flag, each line
// ended by CR LF.

struct BytesCase {
  std::string sequence;
  bool phosphate5;
  bool phosphate3;
  std::string hex;
};

const BytesCase kBytesCases[] = {
    {"ACGTTGCA", false, true, "41 43 47 54 54 47 43 41 0D 0A 30 0D 0A 31 0D 0A"},
    {"", false, true, "0D 0A 30 0D 0A 31 0D 0A"},
    {"", true, false, "0D 0A 31 0D 0A 30 0D 0A"},
    {"A", true, true, "41 0D 0A 31 0D 0A 31 0D 0A"},
    {"A", false, false, "41 0D 0A 30 0D 0A 30 0D 0A"},
    {std::string(" a\n\xFF\x00 ", 6), true, false, "20 61 0A FF 00 20 0D 0A 31 0D 0A 30 0D 0A"},
};

std::string BytesRowName(const BytesCase& row) {
  return testkit::RowName(row.sequence) + (row.phosphate5 ? "_5set" : "_5clear") +
         (row.phosphate3 ? "_3set" : "_3clear");
}

class SequenceFileBytesTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(SequenceFileBytesTest, InMemoryAndOnDisk) {
  const BytesCase& row = GetParam();
  EXPECT_EQ(testkit::Hex(SequenceFileBytes(row.sequence, row.phosphate5, row.phosphate3)), row.hex);
  testkit::TempFolder folder;
  WriteSequenceFile(folder / "s.olg", row.sequence, row.phosphate5, row.phosphate3);
  EXPECT_EQ(testkit::Hex(testkit::ReadBytes(folder / "s.olg")), row.hex);
  EXPECT_EQ(testkit::FolderEntries(folder.path()), std::vector<std::string>{"s.olg"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, SequenceFileBytesTest, ::testing::ValuesIn(kBytesCases),
                         [](const auto& row) { return BytesRowName(row.param); });
// clang-format on

// ---------------------------------------------------------------------------
// The name "Save" writes to.

struct NameCase {
  std::string chosen;
  std::string written;
};

const NameCase kNameCases[] = {
    {"x", "x.olg"},
    {"x.olg", "x.olg"},
    {"x.OLG", "x.OLG.olg"},
    {"x.Olg", "x.Olg.olg"},
    {"xolg", "xolg.olg"},
    {"x.olg.bak", "x.olg.bak.olg"},
    {"x.olg ", "x.olg .olg"},
    {"x.crd", "x.crd.olg"},
    {".olg", ".olg"},
    {"data/run 1.olg", "data/run 1.olg"},
    {"data/run.1", "data/run.1.olg"},
};

class SaveFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SaveFileNameTest, AppendsOlgUnlessPresentByteForByte) {
  EXPECT_EQ(SaveFileName(fs::path(GetParam().chosen)), fs::path(GetParam().written));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, SaveFileNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& row) { return testkit::RowName(row.param.chosen); });
// clang-format on

// ---------------------------------------------------------------------------
// Round trips over random sequences of any bytes but CR and 1A.

constexpr int kRandomCases = static_cast<int>(testkit::kRandomCases);
// Writing to disk costs a flush each time, so fewer cases go there.
constexpr int kDiskCasesDivisor = 5000;
constexpr int kMinDiskCases = 50;
constexpr unsigned kLongSequenceOneIn = 100;  // this share of sequences spans chunks

class RandomSequences {
 public:
  std::string Next() {
    std::uniform_int_distribution<std::size_t> shortLength(0, 40);
    std::uniform_int_distribution<std::size_t> longLength(0, 2 * kReadChunkBytes + 10);
    std::uniform_int_distribution<unsigned> share(0, kLongSequenceOneIn - 1);
    std::uniform_int_distribution<int> byte(0, UCHAR_MAX);
    const std::size_t length = share(random_) == 0 ? longLength(random_) : shortLength(random_);
    std::string sequence;
    sequence.reserve(length);
    while (sequence.size() < length) {
      const int code = byte(random_);
      if (code != '\r' && code != 0x1A) {
        sequence += static_cast<char>(code);
      }
    }
    return sequence;
  }
  bool Flag() { return std::bernoulli_distribution(0.5)(random_); }
  std::size_t Piece() {
    constexpr std::size_t kPieces[] = {1, 2, 3, 5, 8, 13, kReadChunkBytes};
    return kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random_)];
  }

 private:
  std::mt19937_64 random_{20261215};
};

TEST(SequenceFileRoundTripTest, WriteThenReadInMemory) {
  RandomSequences random;
  for (int i = 0; i < kRandomCases; ++i) {
    const SequenceFileContents written{random.Next(), random.Flag(), random.Flag()};
    SequenceFileReader reader = SequenceFileReader::FromBytes(
        SequenceFileBytes(written.sequence, written.phosphate5, written.phosphate3), random.Piece());
    SequenceFileContents read;
    read.sequence = reader.ReadLine();
    read.phosphate5 = reader.ReadFlag();
    read.phosphate3 = reader.ReadFlag();
    ASSERT_EQ(read, written) << "case " << i << ": " << testkit::Hex(written.sequence);
  }
}

TEST(SequenceFileRoundTripTest, WriteThenReadOnDisk) {
  RandomSequences random;
  testkit::TempFolder folder;
  const int cases = std::max(kMinDiskCases, kRandomCases / kDiskCasesDivisor);
  for (int i = 0; i < cases; ++i) {
    const SequenceFileContents written{random.Next(), random.Flag(), random.Flag()};
    WriteSequenceFile(folder / "r.olg", written.sequence, written.phosphate5, written.phosphate3);
    ASSERT_EQ(ReadSequenceFile(folder / "r.olg"), written) << "case " << i << ": " << testkit::Hex(written.sequence);
  }
  EXPECT_EQ(testkit::FolderEntries(folder.path()), std::vector<std::string>{"r.olg"});
}

// ---------------------------------------------------------------------------
// What a save does to the file system.

TEST(WriteSequenceFileTest, ReplacesALongerFileWhole) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "s.olg", std::string(100000, 'G'));
  WriteSequenceFile(folder / "s.olg", "AC", true, true);
  EXPECT_EQ(testkit::ReadBytes(folder / "s.olg"), "AC\r\n1\r\n1\r\n");
  EXPECT_EQ(testkit::FolderEntries(folder.path()), std::vector<std::string>{"s.olg"});
}

TEST(WriteSequenceFileTest, WritesExactlyThePathGiven) {
  testkit::TempFolder folder;
  WriteSequenceFile(folder / "x.OLG", "A", false, false);
  EXPECT_EQ(testkit::FolderEntries(folder.path()), std::vector<std::string>{"x.OLG"});
}

TEST(WriteSequenceFileTest, ARelativeNameIsInTheCurrentFolder) {
  // Puts the test runner back into its folder however the test ends.
  struct CurrentFolderGuard {
    fs::path previous = fs::current_path();
    ~CurrentFolderGuard() { fs::current_path(previous); }
  };
  testkit::TempFolder folder;
  const CurrentFolderGuard guard;
  fs::current_path(folder.path());
  WriteSequenceFile("rel.olg", "AC", true, false);
  EXPECT_EQ(ReadSequenceFile("rel.olg"), (SequenceFileContents{"AC", true, false}));
  EXPECT_EQ(testkit::FolderEntries(folder.path()), std::vector<std::string>{"rel.olg"});
}

}  // namespace
}  // namespace tarsevo
