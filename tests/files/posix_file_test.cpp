// Sequence files against the POSIX file system: failures and their messages,
// files left intact by a failed save, permissions, owners and symbolic links.
//
// Permission checks do not apply to root, so the cases that need a refusal
// run in a child process that, when started as root, first becomes the user
// "nobody"; where that is impossible they are skipped. Limits (open files,
// file size) are set in a child process as well, so the test runner keeps its
// own.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/sysmacros.h>
#endif
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "files/sequence_file.h"
#include "test_support.h"

namespace tarsevo {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kFallbackNobody = 65534;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kEveryoneAll = 0777;
constexpr mode_t kReadOnly = 0444;
constexpr mode_t kNoRights = 0;
constexpr mode_t kFolderWithoutWrite = 0555;
constexpr rlim_t kOpenFileLimit = 32;
constexpr rlim_t kFileSizeLimit = 4096;
constexpr char kOld[] = "OLD\r\n1\r\n1\r\n";
constexpr char kOk[] = "ok";
constexpr char kSkipPrefix[] = "skip: ";

enum class Privileges { Keep, DropRoot };

// Descriptors a child process holds to use up its limit (UseUpOpenFiles).
std::vector<int> heldFiles;

// Closes the held descriptors, so that what follows (the sanitizers'
// runtime too) has descriptors to work with again.
void ReleaseHeldFiles() {
  for (const int fd : heldFiles) {
    ::close(fd);
  }
  heldFiles.clear();
}

// Makes this process the unprivileged user "nobody" when it runs as root:
// true when it is no longer root afterwards.
bool DropRoot() {
  if (::geteuid() != 0) {
    return true;
  }
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : kFallbackNobody;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : static_cast<gid_t>(kFallbackNobody);
  return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::geteuid() != 0;
}

// Runs `action` in a child process, after `prepare` (which sets limits) and,
// for DropRoot, after giving up root: "ok", the FileError's message, or
// "skip: <why>" when the child could not be set up.
std::string RunInChild(
    const std::function<void()>& action, Privileges privileges,
    const std::function<bool()>& prepare = [] { return true; }) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    return "pipe failed";
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string outcome;
    if (privileges == Privileges::DropRoot && !DropRoot()) {
      outcome = std::string(kSkipPrefix) + "cannot give up root";
    } else if (privileges == Privileges::DropRoot && ::access(fs::temp_directory_path().c_str(), X_OK) != 0) {
      outcome = std::string(kSkipPrefix) + "the temporary folder is closed to the unprivileged user";
    } else if (!prepare()) {
      outcome = std::string(kSkipPrefix) + "cannot set the limit";
    } else {
      try {
        action();
        ReleaseHeldFiles();
        outcome = kOk;
      } catch (const FileError& error) {
        ReleaseHeldFiles();
        outcome = error.what();
      } catch (const std::exception& error) {
        ReleaseHeldFiles();
        outcome = std::string("unexpected exception: ") + error.what();
      }
    }
    const ssize_t written = ::write(pipeEnds[1], outcome.data(), outcome.size());
    ::_exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string outcome;
  char buffer[256];
  ssize_t got = 0;
  while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    outcome.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) {
    return "child ended by signal " + std::to_string(WTERMSIG(status));
  }
  return outcome;
}

#define EXPECT_OUTCOME(outcome, expected)      \
  do {                                         \
    const std::string outcome_ = (outcome);    \
    if (outcome_.rfind(kSkipPrefix, 0) == 0) { \
      GTEST_SKIP() << outcome_;                \
    }                                          \
    EXPECT_EQ(outcome_, expected);             \
  } while (false)

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & kPermissionBits;
}

void SetMode(const fs::path& path, mode_t mode) { ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path; }

// Lets the file limit take effect: SIGXFSZ would otherwise end the process
// instead of the write failing with EFBIG.
bool LimitFileSize() {
  const rlimit limit{kFileSizeLimit, kFileSizeLimit};
  return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Uses up every file descriptor this process may have.
bool UseUpOpenFiles() {
  // The sanitizers' type checks need a descriptor the first time they meet
  // a type, so FileError is thrown and caught once while there are some.
  try {
    ReadSequenceFile("/nonexistent-folder/x.olg");
    return false;
  } catch (const FileError& error) {
    if (error.kind() != FileErrorKind::kInvalidFilename) {
      return false;
    }
  }
  heldFiles.reserve(kOpenFileLimit);
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
    return false;
  }
  limit.rlim_cur = kOpenFileLimit;
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
    return false;
  }
  for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY)) {
    heldFiles.push_back(fd);
  }
  return errno == EMFILE;
}

std::string IoError(int code) { return "I/O error " + std::to_string(code); }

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
    {"file_in_place_of_a_folder", [](const testkit::TempFolder& f) { testkit::WriteBytes(f / "plain", kOld); },
     "plain/x.olg", "Invalid filename"},
    {"link_to_a_missing_file", [](const testkit::TempFolder& f) { fs::create_symlink("nowhere.olg", f / "gone.olg"); },
     "gone.olg", "File not found"},
    {"unreadable_file",
     [](const testkit::TempFolder& f) {
       testkit::WriteBytes(f / "s.olg", kOld);
       SetMode(f / "s.olg", kNoRights);
     },
     "s.olg", "File access denied"},
    {"folder_without_rights",
     [](const testkit::TempFolder& f) {
       fs::create_directory(f / "locked");
       testkit::WriteBytes(f / "locked" / "s.olg", kOld);
       SetMode(f / "locked", kNoRights);
     },
     "locked/s.olg", "File access denied"},
    {"a_folder", [](const testkit::TempFolder& f) { fs::create_directory(f / "d.olg"); }, "d.olg", IoError(EISDIR)},
    {"link_loop",
     [](const testkit::TempFolder& f) {
       fs::create_symlink("b", f / "a");
       fs::create_symlink("a", f / "b");
     },
     "a", IoError(ELOOP)},
};

class ReadFaultTest : public ::testing::TestWithParam<ReadFault> {};

TEST_P(ReadFaultTest, SequenceAndKestranReadingFailWithTheMessage) {
  testkit::TempFolder folder;
  SetMode(folder.path(), kEveryoneAll);
  GetParam().setup(folder);
  const fs::path path = folder / GetParam().path;
  EXPECT_OUTCOME(RunInChild([&] { ReadSequenceFile(path); }, Privileges::DropRoot), GetParam().message);
  EXPECT_OUTCOME(RunInChild([&] { ReadKestranFile(path); }, Privileges::DropRoot), GetParam().message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ReadFaultTest, ::testing::ValuesIn(kReadFaults),
                         [](const auto& row) { return row.param.name; });
// clang-format on

TEST(ReadFaultTest, TooManyOpenFiles) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "s.olg", kOld);
  EXPECT_OUTCOME(RunInChild([&] { ReadSequenceFile(folder / "s.olg"); }, Privileges::Keep, UseUpOpenFiles),
                 "Too many open files");
}

// ---------------------------------------------------------------------------
// A save that fails reports why and leaves the old file as it was, with no
// temporary file behind.

class WriteFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMode(folder_.path(), kEveryoneAll);
    testkit::WriteBytes(folder_ / "s.olg", kOld);
    oldMode_ = ModeOf(folder_ / "s.olg");
  }
  // Expects s.olg to be the only file in the folder, as it was.
  void ExpectOldFileIntact() {
    EXPECT_EQ(testkit::ReadBytes(folder_ / "s.olg"), kOld);
    EXPECT_EQ(ModeOf(folder_ / "s.olg"), oldMode_);
    EXPECT_EQ(testkit::FolderEntries(folder_.path()), std::vector<std::string>{"s.olg"});
  }

  testkit::TempFolder folder_;
  mode_t oldMode_ = 0;
};

TEST_F(WriteFaultTest, MissingFolder) {
  EXPECT_OUTCOME(
      RunInChild([&] { WriteSequenceFile(folder_ / "nofolder" / "x.olg", "A", true, true); }, Privileges::Keep),
      "Invalid filename");
  ExpectOldFileIntact();
}

TEST_F(WriteFaultTest, FileInPlaceOfAFolder) {
  EXPECT_OUTCOME(RunInChild([&] { WriteSequenceFile(folder_ / "s.olg" / "x.olg", "A", true, true); }, Privileges::Keep),
                 "Invalid filename");
  ExpectOldFileIntact();
}

TEST_F(WriteFaultTest, ReadOnlyFile) {
  SetMode(folder_ / "s.olg", kReadOnly);
  oldMode_ = kReadOnly;
  EXPECT_OUTCOME(RunInChild([&] { WriteSequenceFile(folder_ / "s.olg", "A", true, true); }, Privileges::DropRoot),
                 "File access denied");
  ExpectOldFileIntact();
}

TEST_F(WriteFaultTest, ReadOnlyFileThroughALink) {
  SetMode(folder_ / "s.olg", kReadOnly);
  fs::create_directory(folder_ / "links");
  SetMode(folder_ / "links", kEveryoneAll);
  fs::create_symlink("../s.olg", folder_ / "links" / "l.olg");
  EXPECT_OUTCOME(
      RunInChild([&] { WriteSequenceFile(folder_ / "links" / "l.olg", "A", true, true); }, Privileges::DropRoot),
      "File access denied");
  EXPECT_EQ(testkit::ReadBytes(folder_ / "s.olg"), kOld);
  EXPECT_TRUE(fs::is_symlink(folder_ / "links" / "l.olg"));
  EXPECT_EQ(testkit::FolderEntries(folder_ / "links"), std::vector<std::string>{"l.olg"});
}

TEST_F(WriteFaultTest, FolderWithoutWriteRights) {
  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  testkit::WriteBytes(locked / "s.olg", kOld);
  SetMode(locked / "s.olg", kEveryoneAll);
  SetMode(locked, kFolderWithoutWrite);
  EXPECT_OUTCOME(RunInChild([&] { WriteSequenceFile(locked / "s.olg", "A", true, true); }, Privileges::DropRoot),
                 "File access denied");
  EXPECT_OUTCOME(RunInChild([&] { WriteSequenceFile(locked / "new.olg", "A", true, true); }, Privileges::DropRoot),
                 "File access denied");
  EXPECT_EQ(testkit::ReadBytes(locked / "s.olg"), kOld);
  EXPECT_EQ(testkit::FolderEntries(locked), std::vector<std::string>{"s.olg"});
}

TEST_F(WriteFaultTest, FileSizeLimitReachedPartWay) {
  const std::string sequence(2 * kFileSizeLimit, 'A');
  EXPECT_OUTCOME(
      RunInChild([&] { WriteSequenceFile(folder_ / "s.olg", sequence, true, true); }, Privileges::Keep, LimitFileSize),
      IoError(EFBIG));
  ExpectOldFileIntact();
  EXPECT_OUTCOME(RunInChild([&] { WriteSequenceFile(folder_ / "new.olg", sequence, true, true); }, Privileges::Keep,
                            LimitFileSize),
                 IoError(EFBIG));
  EXPECT_EQ(testkit::FolderEntries(folder_.path()), std::vector<std::string>{"s.olg"});
}

TEST_F(WriteFaultTest, TooManyOpenFiles) {
  EXPECT_OUTCOME(
      RunInChild([&] { WriteSequenceFile(folder_ / "s.olg", "A", true, true); }, Privileges::Keep, UseUpOpenFiles),
      "Too many open files");
  ExpectOldFileIntact();
}

TEST_F(WriteFaultTest, AFolderInPlaceOfTheFile) {
  fs::create_directory(folder_ / "d.olg");
  EXPECT_OUTCOME(RunInChild([&] { WriteSequenceFile(folder_ / "d.olg", "A", true, true); }, Privileges::Keep),
                 IoError(EISDIR));
  EXPECT_TRUE(fs::is_directory(folder_ / "d.olg"));
  EXPECT_EQ(testkit::FolderEntries(folder_.path()), (std::vector<std::string>{"d.olg", "s.olg"}));
}

TEST_F(WriteFaultTest, LinkLoop) {
  fs::create_symlink("b.olg", folder_ / "a.olg");
  fs::create_symlink("a.olg", folder_ / "b.olg");
  EXPECT_OUTCOME(RunInChild([&] { WriteSequenceFile(folder_ / "a.olg", "A", true, true); }, Privileges::Keep),
                 IoError(ELOOP));
  EXPECT_EQ(testkit::FolderEntries(folder_.path()), (std::vector<std::string>{"a.olg", "b.olg", "s.olg"}));
}

// A device is written in place, never replaced: a full one reports ENOSPC.
// The test uses a node of its own for the "full" device where it may make
// one (as root), so that a fault could never replace the system's /dev/full;
// an unprivileged process could not replace that one anyway.
TEST(WriteDeviceTest, FullDeviceReportsTheErrorAndStaysADevice) {
  constexpr unsigned kMemoryDevicesMajor = 1;
  constexpr unsigned kFullDeviceMinor = 7;
  constexpr mode_t kDeviceMode = 0666;
  testkit::TempFolder folder;
  fs::path full = folder / "full";
#ifdef __linux__
  const bool ownNode =
      ::mknod(full.c_str(), S_IFCHR | kDeviceMode, makedev(kMemoryDevicesMajor, kFullDeviceMinor)) == 0;
#else
  const bool ownNode = false;
#endif
  if (!ownNode) {
    full = "/dev/full";
    if (::geteuid() == 0 || !fs::is_character_file(full)) {
      GTEST_SKIP() << "no device node of our own and no safe /dev/full";
    }
  }
  EXPECT_OUTCOME(RunInChild([&] { WriteSequenceFile(full, "ACGT", true, true); }, Privileges::Keep), IoError(ENOSPC));
  EXPECT_TRUE(fs::is_character_file(full));
}

// ---------------------------------------------------------------------------
// A replaced file keeps its permissions and owner; a new one gets the usual
// permissions of a new file.

class KeepsPermissionsTest : public ::testing::TestWithParam<mode_t> {};

TEST_P(KeepsPermissionsTest, ReplacedFileKeepsModeAndOwner) {
  testkit::TempFolder folder;
  testkit::WriteBytes(folder / "s.olg", kOld);
  SetMode(folder / "s.olg", GetParam());
  struct stat before {};
  ASSERT_EQ(::stat((folder / "s.olg").c_str(), &before), 0);
  WriteSequenceFile(folder / "s.olg", "ACGT", false, true);
  struct stat after {};
  ASSERT_EQ(::stat((folder / "s.olg").c_str(), &after), 0);
  EXPECT_EQ(testkit::ReadBytes(folder / "s.olg"), "ACGT\r\n0\r\n1\r\n");
  EXPECT_EQ(after.st_mode & kPermissionBits, GetParam());
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_NE(after.st_ino, before.st_ino) << "the file was rewritten in place, not replaced";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, KeepsPermissionsTest, ::testing::Values(0600, 0640, 0604, 0664, 0660, 0755),
                         [](const auto& row) {
                           char text[16];
                           std::snprintf(text, sizeof text, "mode_%04o", static_cast<unsigned>(row.param));
                           return std::string(text);
                         });
// clang-format on

TEST(NewFileTest, GetsTheModeTheUmaskAllows) {
  constexpr mode_t kUmask = 027;
  constexpr mode_t kExpected = 0640;
  testkit::TempFolder folder;
  const mode_t previous = ::umask(kUmask);
  WriteSequenceFile(folder / "n.olg", "A", true, true);
  ::umask(previous);
  EXPECT_EQ(ModeOf(folder / "n.olg"), kExpected);
}

// ---------------------------------------------------------------------------
// A symbolic link is followed to the file it names and stays a link.

struct LinkCase {
  std::string name;
  std::string link;                // the path saved to, in the folder
  std::vector<std::string> chain;  // each link's target, as stored
  bool absolute;                   // whether the last link names its file by an absolute path
};

const LinkCase kLinkCases[] = {
    {"same_folder", "l.olg", {"real.olg"}, false},
    {"absolute", "l.olg", {"real.olg"}, true},
    {"other_folder", "links/l.olg", {"../data/real.olg"}, false},
    {"chain_of_two", "l2.olg", {"l1.olg", "real.olg"}, false},
};

class FollowsLinkTest : public ::testing::TestWithParam<LinkCase> {
 protected:
  // Builds the links of the row, the last naming data/real.olg or real.olg.
  void MakeLinks(const testkit::TempFolder& folder) {
    const LinkCase& row = GetParam();
    fs::create_directories(folder / "links");
    fs::create_directories(folder / "data");
    fs::path link = folder / row.link;
    for (std::size_t i = 0; i < row.chain.size(); ++i) {
      const bool last = i + 1 == row.chain.size();
      const fs::path target = last && row.absolute ? link.parent_path() / row.chain[i] : fs::path(row.chain[i]);
      fs::create_symlink(target, link);
      link = link.parent_path() / row.chain[i];
    }
    real_ = link.lexically_normal();
  }
  fs::path real_;
};

TEST_P(FollowsLinkTest, ExistingFileIsReplacedAndKeepsItsMode) {
  testkit::TempFolder folder;
  MakeLinks(folder);
  testkit::WriteBytes(real_, kOld);
  SetMode(real_, 0640);
  const fs::path link = folder / GetParam().link;
  const fs::path linkTarget = fs::read_symlink(link);
  const std::vector<std::string> entries = testkit::FolderEntries(real_.parent_path());
  WriteSequenceFile(link, "ACGT", true, false);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), linkTarget);
  EXPECT_EQ(testkit::ReadBytes(real_), "ACGT\r\n1\r\n0\r\n");
  EXPECT_EQ(ModeOf(real_), 0640u);
  EXPECT_EQ(ReadSequenceFile(link), (SequenceFileContents{"ACGT", true, false}));
  EXPECT_EQ(testkit::FolderEntries(real_.parent_path()), entries) << "a file was added or removed";
}

TEST_P(FollowsLinkTest, MissingFileIsCreatedWhereTheLinkPoints) {
  testkit::TempFolder folder;
  MakeLinks(folder);
  const fs::path link = folder / GetParam().link;
  std::vector<std::string> entries = testkit::FolderEntries(real_.parent_path());
  entries.push_back(real_.filename().string());
  std::sort(entries.begin(), entries.end());
  WriteSequenceFile(link, "AC", false, false);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(testkit::ReadBytes(real_), "AC\r\n0\r\n0\r\n");
  EXPECT_EQ(testkit::FolderEntries(real_.parent_path()), entries) << "a file was added or removed";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, FollowsLinkTest, ::testing::ValuesIn(kLinkCases),
                         [](const auto& row) { return row.param.name; });
// clang-format on

}  // namespace
}  // namespace tarsevo
