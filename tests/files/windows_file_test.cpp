// Sequence files against the Windows file system: failures and their
// messages, files left intact by a failed save (read-only, held open by
// another program), and what a replaced file keeps.
//
// "Another program" is a second handle this process opens with the sharing
// flags such a program would use; Windows checks sharing per handle, so the
// save meets it exactly as it would meet a text editor or a spreadsheet.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/sequence_file.h"
#include "test_support.h"

namespace tarsevo {
namespace {

namespace fs = std::filesystem;

constexpr char kOld[] = "OLD\r\n1\r\n1\r\n";
constexpr char kNew[] = "ACGT\r\n0\r\n1\r\n";
constexpr DWORD kShareNothing = 0;
constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string IoError(DWORD code) { return "I/O error " + std::to_string(code); }

// The FileError message of `action`, or "ok" when it succeeds.
std::string Outcome(const std::function<void()>& action) {
  try {
    action();
    return "ok";
  } catch (const FileError& error) {
    return error.what();
  }
}

DWORD AttributesOf(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

void SetAttributes(const fs::path& path, DWORD attributes) {
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), attributes)) << path << ": error " << ::GetLastError();
}

// A handle another program holds on a file while the test runs; closed when
// the object goes.
class HeldFile {
 public:
  HeldFile(const fs::path& path, DWORD access, DWORD sharing)
      : handle_(::CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path << ": error " << ::GetLastError();
  }
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
  HANDLE handle_;
};

// ---------------------------------------------------------------------------
// Opening a file for reading that cannot be read.

struct ReadFault {
  std::string name;
  std::function<void(const testkit::TempFolder&)> setup;
  std::string path;  // in the folder
  std::string message;
};

const std::vector<ReadFault> kReadFaults = {
    {"missing_file", [](const testkit::TempFolder&) {}, "none.olg", "File not found"},
    {"missing_folder", [](const testkit::TempFolder&) {}, "nofolder/x.olg", "Invalid filename"},
    {"a_folder", [](const testkit::TempFolder& f) { fs::create_directory(f / "d.olg"); }, "d.olg",
     "File access denied"},
};

class ReadFaultTest : public ::testing::TestWithParam<ReadFault> {};

TEST_P(ReadFaultTest, SequenceAndKestranReadingFailWithTheMessage) {
  testkit::TempFolder folder;
  GetParam().setup(folder);
  const fs::path path = folder / GetParam().path;
  EXPECT_EQ(Outcome([&] { ReadSequenceFile(path); }), GetParam().message);
  EXPECT_EQ(Outcome([&] { ReadKestranFile(path); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadFaultTest, ::testing::ValuesIn(kReadFaults),
                         [](const auto& row) { return row.param.name; });

// A reader shares the file for reading only: another program may read it
// meanwhile, but one that is writing it keeps the reader out.
struct HeldReadCase {
  std::string name;
  DWORD access;
  DWORD sharing;
  std::string message;
};

const HeldReadCase kHeldReadCases[] = {
    {"read_by_another_program", GENERIC_READ, kShareAll, "ok"},
    {"written_by_another_program", GENERIC_WRITE, kShareAll, IoError(ERROR_SHARING_VIOLATION)},
    {"locked_by_another_program", GENERIC_READ, kShareNothing, IoError(ERROR_SHARING_VIOLATION)},
};

class HeldReadTest : public ::testing::TestWithParam<HeldReadCase> {};

TEST_P(HeldReadTest, ReadsOrReportsTheSharingViolation) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "s.olg", kOld);
  const HeldFile held(folder / "s.olg", GetParam().access, GetParam().sharing);
  EXPECT_EQ(Outcome([&] { ReadSequenceFile(folder / "s.olg"); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeldReadTest, ::testing::ValuesIn(kHeldReadCases),
                         [](const auto& row) { return row.param.name; });

// ---------------------------------------------------------------------------
// A save that fails reports why and leaves the old file as it was, with no
// temporary file behind.

class WriteFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { testkit::WriteBytes(folder_ / "s.olg", kOld); }
  // Expects s.olg to be the only file in the folder, as it was.
  void ExpectOldFileIntact() {
    EXPECT_EQ(testkit::ReadBytes(folder_ / "s.olg"), kOld);
    EXPECT_EQ(testkit::FolderEntries(folder_.path()), std::vector<std::string>{"s.olg"});
  }
  std::string Save(const fs::path& path) {
    return Outcome([&] { WriteSequenceFile(path, "ACGT", false, true); });
  }

  testkit::TempFolder folder_;
};

TEST_F(WriteFaultTest, MissingFolder) {
  EXPECT_EQ(Save(folder_ / "nofolder" / "x.olg"), "Invalid filename");
  ExpectOldFileIntact();
}

TEST_F(WriteFaultTest, ReadOnlyFile) {
  SetAttributes(folder_ / "s.olg", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Save(folder_ / "s.olg"), "File access denied");
  EXPECT_NE(AttributesOf(folder_ / "s.olg") & FILE_ATTRIBUTE_READONLY, 0u);
  SetAttributes(folder_ / "s.olg", FILE_ATTRIBUTE_NORMAL);  // lets the folder go
  ExpectOldFileIntact();
}

TEST_F(WriteFaultTest, AFolderInPlaceOfTheFile) {
  fs::create_directory(folder_ / "d.olg");
  EXPECT_EQ(Save(folder_ / "d.olg"), "File access denied");
  EXPECT_TRUE(fs::is_directory(folder_ / "d.olg"));
  EXPECT_EQ(testkit::FolderEntries(folder_.path()), (std::vector<std::string>{"d.olg", "s.olg"}));
}

// Another program holds the file open without sharing its deletion, as
// editors and spreadsheets do: the save cannot take its place, says so
// before it writes anything, and the old content stays.
struct HeldWriteCase {
  std::string name;
  DWORD access;
  DWORD sharing;
};

const HeldWriteCase kHeldWriteCases[] = {
    {"locked", GENERIC_READ, kShareNothing},
    {"read_only_sharing", GENERIC_READ, FILE_SHARE_READ},
    {"open_for_editing", GENERIC_READ | GENERIC_WRITE, kShareReadWrite},
};

class HeldWriteTest : public WriteFaultTest, public ::testing::WithParamInterface<HeldWriteCase> {};

TEST_P(HeldWriteTest, FailedSaveLeavesTheOldFile) {
  {
    const HeldFile held(folder_ / "s.olg", GetParam().access, GetParam().sharing);
    EXPECT_EQ(Save(folder_ / "s.olg"), IoError(ERROR_SHARING_VIOLATION));
  }
  ExpectOldFileIntact();
}

INSTANTIATE_TEST_SUITE_P(Rows, HeldWriteTest, ::testing::ValuesIn(kHeldWriteCases),
                         [](const auto& row) { return row.param.name; });

// ---------------------------------------------------------------------------
// A successful save: the new bytes in place of the old file, its attributes
// kept.

TEST(ReplaceTest, ReplacedFileKeepsItsAttributes) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "s.olg", kOld);
  SetAttributes(folder / "s.olg", FILE_ATTRIBUTE_HIDDEN);
  WriteSequenceFile(folder / "s.olg", "ACGT", false, true);
  EXPECT_EQ(testkit::ReadBytes(folder / "s.olg"), kNew);
  EXPECT_NE(AttributesOf(folder / "s.olg") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(testkit::FolderEntries(folder.path()), std::vector<std::string>{"s.olg"});
}

TEST(ReplaceTest, NewFileInAFolderWithBackslashes) {
  testkit::TempFolder folder;
  fs::create_directory(folder / "sub");
  const fs::path path = fs::path(folder.path().wstring() + L"\\sub\\n.olg");
  WriteSequenceFile(path, "ACGT", false, true);
  EXPECT_EQ(testkit::ReadBytes(folder / "sub" / "n.olg"), kNew);
  EXPECT_EQ(ReadSequenceFile(path), (SequenceFileContents{"ACGT", false, true}));
}

}  // namespace
}  // namespace tarsevo
