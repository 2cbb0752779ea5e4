// Reading sequence files: tables of file bytes against what is read. Every
// row is read from memory in pieces of several sizes (so that lines, line
// ends and numbers straddle chunk boundaries) and from a real file.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/sequence_file.h"
#include "test_support.h"
#include "testkit/test_names.h"

namespace tarsevo {
namespace {

using testkit::RowName;

constexpr std::size_t kPieceSizes[] = {1, 2, 7, kReadChunkBytes};
constexpr char kInvalidNumericInput[] = "Invalid numeric input";

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// ---------------------------------------------------------------------------
// One integer: the bytes, the first ReadInteger (none: it fails), and the
// second ReadInteger after a successful first one.

struct IntegerCase {
  std::string input;
  std::optional<std::int32_t> first;
  std::int32_t second = 0;
};

IntegerCase Reads(std::string input, std::int32_t first, std::int32_t second = 0) {
  return {std::move(input), first, second};
}
IntegerCase Fails(std::string input) { return {std::move(input), std::nullopt, 0}; }

const std::vector<IntegerCase> kIntegerCases = {
    // Decimal, with an optional sign.
    Reads("1", 1),
    Reads("+1", 1),
    Reads("01", 1),
    Reads("0", 0),
    Reads("2", 2),
    Reads("-1", -1),
    Reads("-0", 0),
    Reads("+0", 0),
    Reads("2147483647", INT32_MAX),
    Reads("-2147483648", INT32_MIN),
    Reads("000000000000002147483647", INT32_MAX),
    Fails("2147483648"),
    Fails("-2147483649"),
    Fails("99999999999999999999"),
    // Hexadecimal after "$", either case, 32 bits of two's complement.
    Reads("$1", 1),
    Reads("$FFFFFFFF", -1),
    Reads("$ffffffff", -1),
    Reads("$7FFFFFFF", INT32_MAX),
    Reads("$80000000", INT32_MIN),
    Reads("$aBc", 0xABC),
    Reads("$0000000001", 1),
    Fails("$100000000"),
    Fails("$"),
    Fails("$G"),
    Fails("$-1"),
    Fails("+$1"),
    Fails("-$1"),
    Fails("0x1"),
    // Anything else.
    Fails("1.0"),
    Fails("yes"),
    Fails("TRUE"),
    Fails("1e0"),
    Fails("+"),
    Fails("-"),
    Fails("--1"),
    Fails("+-1"),
    Fails("1-"),
    Fails("1a"),
    Fails("\xB9"),
    Fails("1\x7F"),
    Fails("yes\r\n1"),
    // Blanks, control bytes and empty lines before the number are skipped.
    Reads("  \t1", 1),
    Reads(std::string("\x00\x01\x1F 3", 5), 3),
    Reads("\r\n\r\n\t 7\r\n8", 7, 8),
    Reads("\n\n7\n", 7),
    // The end of the data before any number: 0, and no failure.
    Reads("", 0),
    Reads("   \r\n ", 0),
    Reads("\x1A"
          "5",
          0),
    Reads("  \x1A"
          "yes",
          0),
    Reads("4\x1A"
          "5",
          4, 0),
    Reads("4\x1A"
          "yes",
          4, 0),
    // The rest of the number's line, its CR and one LF are passed over; an LF
    // alone does not end the line.
    Reads("1 0\r\n5", 1, 5),
    Reads("1 yes\r\n5", 1, 5),
    Reads("1\n0\r\n5", 1, 5),
    Reads("1\n\r\n5", 1, 5),
    Reads("1\r7", 1, 7),
    Reads("1\r\n\n7", 1, 7),
    Reads("1\r\n\r\n7", 1, 7),
    Reads("1\t\x1A\r\n7", 1, 0),
    Reads("5 " + Repeat('x', 3 * kReadChunkBytes) + "\r\n7", 5, 7),
    // Only the first 32 bytes of a run count; the rest of it is cut.
    Reads(Repeat('0', 31) + "1" + "yes", 1),
    Reads(Repeat('0', 32) + "1", 0),
    Fails("1" + Repeat('0', 32)),
    Reads("-" + Repeat('0', 30) + "12", -1),
    Reads("$" + Repeat('0', 30) + "1", 1),
    Reads("$" + Repeat('0', 31) + "1", 0),
    Reads(Repeat('0', 31) + "1" + "\r\n7", 1, 7),
    Reads(Repeat('0', 3 * kReadChunkBytes) + "\r\n7", 0, 7),
    Fails(Repeat('9', 3 * kReadChunkBytes)),
};

class ReadIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// Runs both ReadInteger calls of a row on a reader and checks them.
void CheckIntegers(SequenceFileReader& reader, const IntegerCase& row) {
  if (!row.first) {
    try {
      reader.ReadInteger();
      ADD_FAILURE() << "read a number where none is";
    } catch (const FileError& error) {
      EXPECT_EQ(error.kind(), FileErrorKind::kInvalidNumericInput);
      EXPECT_STREQ(error.what(), kInvalidNumericInput);
    }
    return;
  }
  EXPECT_EQ(reader.ReadInteger(), *row.first);
  EXPECT_EQ(reader.ReadInteger(), row.second);
}

TEST_P(ReadIntegerTest, FromMemoryInPiecesAndFromAFile) {
  const IntegerCase& row = GetParam();
  for (const std::size_t piece : kPieceSizes) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    SequenceFileReader reader = SequenceFileReader::FromBytes(row.input, piece);
    CheckIntegers(reader, row);
  }
  SCOPED_TRACE("from a file");
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "n.olg", row.input);
  SequenceFileReader reader(folder / "n.olg");
  CheckIntegers(reader, row);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ReadIntegerTest, ::testing::ValuesIn(kIntegerCases),
                         [](const auto& row) { return RowName(row.param.input); });
// clang-format on

// ---------------------------------------------------------------------------
// Whole files: the bytes against the contents read (none: it fails with
// "Invalid numeric input").

struct FileCase {
  std::string input;
  std::optional<SequenceFileContents> read;
  std::string name;  // the row's name where spelling out the input is too long
};

FileCase Gives(std::string input, std::string sequence, bool phosphate5, bool phosphate3, std::string name = "") {
  return {std::move(input), SequenceFileContents{std::move(sequence), phosphate5, phosphate3}, std::move(name)};
}
FileCase Invalid(std::string input) { return {std::move(input), std::nullopt, ""}; }

// Every byte but CR and 1A, once each.
std::string AllLineBytes() {
  std::string bytes;
  for (int code = 0; code <= UCHAR_MAX; ++code) {
    if (code != '\r' && code != 0x1A) {
      bytes += static_cast<char>(code);
    }
  }
  return bytes;
}

std::vector<FileCase> FileCases() {
  std::vector<FileCase> rows = {
      // As written.
      Gives("ACGTTGCA\r\n0\r\n1\r\n", "ACGTTGCA", false, true),
      Gives("\r\n0\r\n1\r\n", "", false, true),
      Gives("ACGT\r\n1\r\n0\r\n", "ACGT", true, false),
      // Flags: only the integer 1 is true.
      Gives("acgt\r\n$1\r\n+1\r\n", "acgt", true, true),
      Gives("A\r\n01\r\n1\r\n", "A", true, true),
      Gives("A\r\n2\r\n-1\r\n", "A", false, false),
      Gives("A\r\n$FFFFFFFF\r\n$00000001\r\n", "A", false, true),
      Invalid("A\r\nyes\r\n1\r\n"),
      Invalid("A\r\n1.0\r\n1\r\n"),
      Invalid("A\r\n1\r\nTRUE\r\n"),
      Invalid("A\r\n2147483648\r\n1\r\n"),
      Invalid("A\r\n$100000000\r\n1\r\n"),
      // A "1 0" line sets its flag; the next flag comes from the next line.
      Gives("A\r\n1 0\r\n1\r\n", "A", true, true),
      Gives("A\r\n1 0\r\n", "A", true, false),
      // Empty lines and blanks before a flag are passed over.
      Gives("A\r\n\r\n1\r\n0\r\n", "A", true, false),
      Gives("A\r\n  1\r\n\t0\r\n", "A", true, false),
      // Short files.
      Gives("", "", false, false),
      Gives("ACGT", "ACGT", false, false),
      Gives("ACGT\r\n", "ACGT", false, false),
      Gives("ACGT\r\n1", "ACGT", true, false),
      Gives("ACGT\r\n1\r\n1", "ACGT", true, true),
      // Lines end at CR; an LF alone is part of line 1.
      Gives("ACGT\r1\r1\r", "ACGT", true, true),
      Gives("ACGT\n1\n1\n", "ACGT\n1\n1\n", false, false),
      Gives("AC\nGT\r\n1\r\n0\r\n", "AC\nGT", true, false),
      Gives("ACGT\r\r\n1\r\n0\r\n", "ACGT", true, false),
      Gives("ACGT\r\n\n1\r\n1\r\n", "ACGT", true, true),
      // Blanks around line 1 stay.
      Gives("  AC GT  \r\n1\r\n0\r\n", "  AC GT  ", true, false),
      Gives("\t\r\n0\r\n0\r\n", "\t", false, false),
      // The data end at the first 1A byte.
      Gives("AC\x1AGT\r\n1\r\n1\r\n", "AC", false, false),
      Gives("\x1A"
            "ACGT\r\n1\r\n1\r\n",
            "", false, false),
      Gives("ACGT\r\n1\r\n\x1A"
            "1\r\n",
            "ACGT", true, false),
      Gives("ACGT\r\n\x1A"
            "yes\r\n",
            "ACGT", false, false),
      Gives("ACGT\r\x1A\n1", "ACGT", false, false),
      // Lines after the third are never read.
      Gives("ACGT\r\n1\r\n1\r\nyes\r\n", "ACGT", true, true),
      Gives(AllLineBytes() + "\r\n1\r\n0\r\n", AllLineBytes(), true, false,
            "every_byte_but_CR_and_EOF_CR_LF_1_CR_LF_0_CR_LF"),
  };
  // Line 1 ending just before, at and just after a chunk's end, so that its
  // CR and LF fall into different chunks.
  for (const std::size_t length :
       {kReadChunkBytes - 2, kReadChunkBytes - 1, kReadChunkBytes, kReadChunkBytes + 1, 3 * kReadChunkBytes + 5}) {
    rows.push_back(Gives(Repeat('A', length) + "\r\n1\r\n1\r\n", Repeat('A', length), true, true));
  }
  return rows;
}

class ReadSequenceFileTest : public ::testing::TestWithParam<FileCase> {};

// Reads a row's contents with `read` and checks them against the row.
template <typename ReadFunction>
void CheckContents(const FileCase& row, ReadFunction read) {
  if (!row.read) {
    try {
      read();
      ADD_FAILURE() << "read a file with an invalid flag";
    } catch (const FileError& error) {
      EXPECT_EQ(error.kind(), FileErrorKind::kInvalidNumericInput);
      EXPECT_STREQ(error.what(), kInvalidNumericInput);
    }
    return;
  }
  const SequenceFileContents contents = read();
  EXPECT_EQ(testkit::Hex(contents.sequence), testkit::Hex(row.read->sequence));
  EXPECT_EQ(contents.phosphate5, row.read->phosphate5);
  EXPECT_EQ(contents.phosphate3, row.read->phosphate3);
}

TEST_P(ReadSequenceFileTest, FromMemoryInPiecesAndFromAFile) {
  const FileCase& row = GetParam();
  for (const std::size_t piece : kPieceSizes) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    CheckContents(row, [&] {
      SequenceFileReader reader = SequenceFileReader::FromBytes(row.input, piece);
      SequenceFileContents contents;
      contents.sequence = reader.ReadLine();
      contents.phosphate5 = reader.ReadFlag();
      contents.phosphate3 = reader.ReadFlag();
      return contents;
    });
  }
  SCOPED_TRACE("ParseSequenceFile");
  CheckContents(row, [&] { return ParseSequenceFile(row.input); });
  SCOPED_TRACE("ReadSequenceFile");
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "s.olg", row.input);
  CheckContents(row, [&] { return ReadSequenceFile(folder / "s.olg"); });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ReadSequenceFileTest, ::testing::ValuesIn(FileCases()), [](const auto& row) {
  return row.param.name.empty() ? RowName(row.param.input) : row.param.name;
});
// clang-format on

// ---------------------------------------------------------------------------
// KESTRAN files: only line 1 is read, so whatever follows cannot fail.

struct KestranCase {
  std::string input;
  std::string line;
};

const KestranCase kKestranCases[] = {
    {"ACGT\r\nyes\r\n", "ACGT"},
    {"ACGT\r\n0\r\n1\r\n", "ACGT"},
    {"AC\x1AGT\r\n", "AC"},
    {"ACGT\nTTTT\n", "ACGT\nTTTT\n"},
    {"", ""},
};

class ReadKestranFileTest : public ::testing::TestWithParam<KestranCase> {};

TEST_P(ReadKestranFileTest, ReadsOnlyLineOne) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "k.crd", GetParam().input);
  EXPECT_EQ(ReadKestranFile(folder / "k.crd"), GetParam().line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ReadKestranFileTest, ::testing::ValuesIn(kKestranCases),
                         [](const auto& row) { return RowName(row.param.input); });
// clang-format on

// ---------------------------------------------------------------------------
// Step-wise reading: what was read before a failing flag stays read.

TEST(SequenceFileReaderTest, AFailingLine3ComesAfterLine2WasRead) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "s.olg", "ACGT\r\n1\r\nyes\r\n");
  SequenceFileReader reader(folder / "s.olg");
  EXPECT_EQ(reader.ReadLine(), "ACGT");
  EXPECT_TRUE(reader.ReadFlag());
  EXPECT_THROW(reader.ReadFlag(), FileError);
}

TEST(SequenceFileReaderTest, EachLineEndIsACrWithOneOptionalLf) {
  SequenceFileReader reader = SequenceFileReader::FromBytes("A\r\nB\rC\r\n\nD\n\r\n\r\rE");
  EXPECT_EQ(reader.ReadLine(), "A");
  EXPECT_EQ(reader.ReadLine(), "B");
  EXPECT_EQ(reader.ReadLine(), "C");
  EXPECT_EQ(reader.ReadLine(), "\nD\n");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "E");
  EXPECT_EQ(reader.ReadLine(), "");
}

TEST(SequenceFileReaderTest, AnIntegersLineEndTakesOneLfAfterItsCr) {
  SequenceFileReader reader = SequenceFileReader::FromBytes("1 x\r\n\nA\r\n");
  EXPECT_EQ(reader.ReadInteger(), 1);
  EXPECT_EQ(reader.ReadLine(), "\nA");
}

TEST(SequenceFileReaderTest, ReadingOnAtTheEndGivesEmptyLinesAndZeros) {
  SequenceFileReader reader = SequenceFileReader::FromBytes(
      "A\x1A"
      "B\r\n1\r\n");
  EXPECT_EQ(reader.ReadLine(), "A");
  EXPECT_EQ(reader.ReadInteger(), 0);
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_FALSE(reader.ReadFlag());
}

}  // namespace
}  // namespace tarsevo
