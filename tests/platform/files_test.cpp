#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <string_view>
#include <vector>

#include "platform/lock.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TempFolder;

std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i)
    if (i != 10 && i != 13) s.push_back(static_cast<char>(i));
  return s;
}

}  // namespace

TEST(Files, FindsANameWhateverItsCase) {
  TempFolder t;
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "Userdata.KVR", "x\r\n"));
  EXPECT_EQ(platform::FindFileNoCase(t.path(), "userdata.kvr"), t.path() + "Userdata.KVR");
  EXPECT_EQ(platform::ResolvePath(t.path() + "USERDATA.kvr"), t.path() + "Userdata.KVR");
  EXPECT_TRUE(platform::FileExists(t.path() + "uSeRdAtA.kVr"));
  EXPECT_EQ(platform::FindFileNoCase(t.path(), "userdata.org"), "");
  // A write to another spelling goes to the existing file.
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "USERDATA.KVR", "y\r\n"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(t.path() + "Userdata.KVR", bytes));
  EXPECT_EQ(bytes, "y\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(t.path()), fs::directory_iterator{}), 1);
}

TEST(Files, AFoundPathIsReadAsSpelled) {
  TempFolder t;
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "Ann.PAT", "one\r\ntwo\r\n"));
  const std::string found = platform::FindFileNoCase(t.path(), "ann.pat");
  std::vector<std::string> lines{"old", "old", "old"};
  std::string bytes;
  ASSERT_TRUE(platform::ReadTextLinesAt(found, lines, bytes));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
  // Another spelling is not looked up: it names no file, and nothing of the last read stays.
  EXPECT_FALSE(platform::ReadTextLinesAt(t.path() + "ann.pat", lines, bytes));
  EXPECT_TRUE(lines.empty());
}

// A regular file is read in any letter case, into a buffer that held a longer file and one
// that held a shorter one; a missing name, a folder and a pipe without a writer are not read
// (the pipe is not waited on) and leave the buffer empty.
TEST(Files, OnlyARegularFileIsReadAsOne) {
  TempFolder t;
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "MAR05.CAL", "short\r\n"));
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "long.txt", std::string(100000, 'x')));
  ASSERT_EQ(::mkdir((t.path() + "APR05.CAL").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo((t.path() + "MAY05.CAL").c_str(), 0644), 0);
  std::string bytes(200000, 'o');
  ASSERT_TRUE(platform::ReadRegularFileBytes(t.path() + "mar05.cal", bytes));
  EXPECT_EQ(bytes, "short\r\n");
  ASSERT_TRUE(platform::ReadRegularFileBytes(t.path() + "long.txt", bytes));
  EXPECT_EQ(bytes, std::string(100000, 'x'));
  for (const char* name : {"JUN05.CAL", "APR05.CAL", "MAY05.CAL"}) {
    bytes = "left over";
    EXPECT_FALSE(platform::ReadRegularFileBytes(t.path() + name, bytes)) << name;
    EXPECT_EQ(bytes, "") << name;
    EXPECT_FALSE(platform::FileExists(t.path() + name)) << name;
  }
}

TEST(Files, EveryByteSurvivesAWriteAndRead) {
  TempFolder t;
  std::vector<std::string> lines = {AllBytes(), "", "last"};
  ASSERT_TRUE(platform::WriteTextLines(t.path() + "bytes.txt", lines));
  std::string raw;
  ASSERT_TRUE(platform::ReadFileBytes(t.path() + "bytes.txt", raw));
  EXPECT_EQ(raw, AllBytes() + "\r\n\r\nlast\r\n");
  std::vector<std::string> back;
  ASSERT_TRUE(platform::ReadTextLines(t.path() + "bytes.txt", back));
  EXPECT_EQ(back, lines);
}

TEST(Files, ReadsCrLfLfAndCrLineEnds) {
  EXPECT_EQ(platform::SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(platform::SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(platform::SplitLines("").empty());
  EXPECT_EQ(platform::SplitLines("a\nb\r\nc\rd", false), (std::vector<std::string>{"a\nb", "c", "d"}));
}

// The splitter looks at eight bytes at a time: line ends at every offset within and across
// those words, next to bytes with the high bit set, give the lines a byte-by-byte reading
// gives.
TEST(Files, LineEndsAtEveryOffsetSplitAsReadByteByByte) {
  const auto byteByByte = [](const std::string& bytes, bool lfEndsLine) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\r' || (c == '\n' && lfEndsLine)) {
        lines.push_back(line);
        line.clear();
        open = false;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      } else {
        line += c;
        open = true;
      }
    }
    if (open) lines.push_back(line);
    return lines;
  };
  const char alphabet[] = {'a', '\r', '\n', '\x8d', '\x8a', '\xff', '\0', ' '};
  std::mt19937 random(8);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 40, 'x');
    // Mostly plain bytes, so that many words hold no line end at all.
    for (char& c : bytes)
      if (random() % 4 == 0) c = alphabet[random() % sizeof alphabet];
    for (bool lfEndsLine : {true, false}) {
      const std::vector<std::string> want = byteByByte(bytes, lfEndsLine);
      ASSERT_EQ(platform::SplitLines(bytes, lfEndsLine), want) << testing::PrintToString(bytes);
      std::vector<std::string> viewed;
      std::string_view line;
      for (size_t pos = 0; platform::NextLine(bytes, pos, line, lfEndsLine);) viewed.emplace_back(line);
      ASSERT_EQ(viewed, want) << testing::PrintToString(bytes);
    }
  }
}

// Splitting into a vector that already holds lines (of a longer file) gives the same lines
// as a fresh split: nothing of the earlier content stays behind.
TEST(Files, SplittingIntoUsedLinesLeavesNothingOfThem) {
  struct Case {
    std::string bytes;
    bool lfEndsLine;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", true, {}},
      {"\r\n", true, {""}},
      {"one", true, {"one"}},
      {"a\r\nb\nc\rd\r\n", true, {"a", "b", "c", "d"}},
      {"\r\r\n\n\n\r", true, {"", "", "", "", ""}},
      {"x\r\n\ry", true, {"x", "", "y"}},
      {"a\nb\r\nc\n", false, {"a\nb", "c\n"}},
      {std::string("\0a\r\n\xe9\xfa\0", 7), true, {std::string("\0a", 2), std::string("\xe9\xfa\0", 3)}},
  };
  std::vector<std::string> reused = {std::string(300, 'q'), "left over", "", "more", "and more", "6", "7", "8", "9"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(platform::SplitLines(c.bytes, c.lfEndsLine), c.lines);
    platform::SplitLinesInto(c.bytes, reused, c.lfEndsLine);
    EXPECT_EQ(reused, c.lines);
  }
  // A file read into used buffers.
  TempFolder t;
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "two.txt", "first\r\nsecond"));
  std::string bytes(100000, 'z');
  std::vector<std::string> lines(50, "old");
  ASSERT_TRUE(platform::ReadTextLines(t.path() + "TWO.TXT", lines, bytes));
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(bytes, "first\r\nsecond");
  EXPECT_FALSE(platform::ReadTextLines(t.path() + "three.txt", lines, bytes));
  EXPECT_TRUE(lines.empty());
}

// Tries to replace a file in a folder that refuses new files. Run as root, the attempt is
// made by a child process that has given up root, since root ignores folder permissions.
TEST(Files, AFailedReplaceLeavesTheOldFileWhole) {
  TempFolder t;
  std::string folder = t.path() + "ro/";
  ASSERT_TRUE(platform::MakeFolders(folder));
  ASSERT_TRUE(platform::ReplaceFile(folder + "keep.txt", "old contents\r\n"));
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(t.path().c_str(), 0755), 0);
  auto attempt = [&]() {
    platform::IoStatus s = platform::ReplaceFile(folder + "keep.txt", "new");
    return !s.ok && s.error == platform::kErrPermissionDenied && !s.message.empty();
  };
  if (geteuid() == 0) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      _exit(attempt() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  } else {
    EXPECT_TRUE(attempt());
  }
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(folder + "keep.txt", bytes));
  EXPECT_EQ(bytes, "old contents\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST(Files, AReadOnlyFileIsNotReplaced) {
  TempFolder t;
  std::string path = t.path() + "MAR22.CAL";
  ASSERT_TRUE(platform::ReplaceFile(path, "old"));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  platform::IoStatus s = platform::ReplaceFile(path, "new");
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.error, platform::kErrPermissionDenied);
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_TRUE(platform::ReplaceFile(path, "new"));
}

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Sets the process's umask for one scope.
class UmaskFor {
 public:
  explicit UmaskFor(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskFor() { ::umask(old_); }
  UmaskFor(const UmaskFor&) = delete;
  UmaskFor& operator=(const UmaskFor&) = delete;

 private:
  mode_t old_;
};

}  // namespace

// A replaced file keeps its permissions, whether or not the umask would give a new file
// all of them, the first time in a folder and every time after; a file only its owner may
// read becomes so; a new file gets what the umask leaves of 0644.
TEST(Files, AReplacedFileKeepsItsPermissions) {
  TempFolder t;
  const UmaskFor mask(022);
  const mode_t kept[] = {0600, 0640, 0644, 0664, 0660, 0666, 0604, 0755, 0620};
  for (mode_t mode : kept) {
    const std::string path = t.path() + "M" + std::to_string(mode) + ".CAL";
    ASSERT_TRUE(platform::ReplaceFile(path, "first"));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(testing::Message() << std::oct << mode << " round " << round);
      const std::string bytes = "round " + std::to_string(round);
      ASSERT_TRUE(platform::ReplaceFile(path, bytes));
      EXPECT_EQ(ModeOf(path), mode);
      std::string read;
      ASSERT_TRUE(platform::ReadFileBytes(path, read));
      EXPECT_EQ(read, bytes);
    }
  }
  const std::string ids = t.path() + "ids.dat";
  ASSERT_TRUE(platform::ReplaceFile(ids, "open"));
  EXPECT_EQ(ModeOf(ids), 0644u);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(platform::ReplaceFileOwnerOnly(ids, "closed"));
    EXPECT_EQ(ModeOf(ids), 0600u);
  }
  {
    const UmaskFor tight(077);
    ASSERT_TRUE(platform::ReplaceFile(t.path() + "new.txt", "x"));
  }
  EXPECT_EQ(ModeOf(t.path() + "new.txt"), 0600u);
  // Nothing but the files is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(t.path()), fs::directory_iterator{}),
            static_cast<long>(std::size(kept)) + 2);
}

// What a folder gives the files made in it can change with the folder's attributes (a
// default ACL set on it; here a chmod of it, with the umask standing for what the ACL takes
// away): the permissions are looked at again then, and kept.
TEST(Files, PermissionsAreKeptAfterTheFoldersAttributesChange) {
  TempFolder t;
  const std::string path = t.path() + "JAN24.CAL";
  {
    const UmaskFor open(002);
    ASSERT_TRUE(platform::ReplaceFile(path, "a"));
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    for (const char* bytes : {"b", "c"}) {
      ASSERT_TRUE(platform::ReplaceFile(path, bytes));
      EXPECT_EQ(ModeOf(path), 0664u);
    }
  }
  const UmaskFor narrower(022);
  struct stat seen{};
  ASSERT_EQ(::stat(t.path().c_str(), &seen), 0);
  // Until the folder's change time moves on (a file system with coarse times keeps it for
  // one tick of its clock).
  const auto sameTime = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  for (struct stat now = seen; sameTime(now.st_ctim, seen.st_ctim);) {
    ASSERT_EQ(::chmod(t.path().c_str(), 0750), 0);
    ASSERT_EQ(::stat(t.path().c_str(), &now), 0);
  }
  for (const char* bytes : {"d", "e"}) {
    ASSERT_TRUE(platform::ReplaceFile(path, bytes));
    EXPECT_EQ(ModeOf(path), 0664u);
  }
  std::string read;
  ASSERT_TRUE(platform::ReadFileBytes(path, read));
  EXPECT_EQ(read, "e");
}

// A replace works in the folder that its path names at the time: a folder moved away since
// the last replace keeps what it had, one made in its place gets the file, and a folder
// removed is written nowhere. No temporary file is left in any of them.
TEST(Files, AReplaceGoesIntoTheFolderItsPathNamesNow) {
  TempFolder t;
  const std::string folder = t.path() + "data/", moved = t.path() + "moved/";
  ASSERT_TRUE(platform::MakeFolders(folder));
  ASSERT_TRUE(platform::ReplaceFile(folder + "JAN24.CAL", "first"));
  ASSERT_EQ(::rename((t.path() + "data").c_str(), (t.path() + "moved").c_str()), 0);
  ASSERT_EQ(::mkdir((t.path() + "data").c_str(), 0755), 0);
  ASSERT_TRUE(platform::ReplaceFile(folder + "JAN24.CAL", "second"));
  ASSERT_TRUE(platform::ReplaceFile(folder + "JAN24.CAL", "third"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(folder + "JAN24.CAL", bytes));
  EXPECT_EQ(bytes, "third");
  ASSERT_TRUE(platform::ReadFileBytes(moved + "JAN24.CAL", bytes));
  EXPECT_EQ(bytes, "first");
  fs::remove_all(folder);
  EXPECT_FALSE(platform::ReplaceFile(folder + "JAN24.CAL", "fourth"));
  EXPECT_FALSE(fs::exists(folder));
  ASSERT_TRUE(platform::ReadFileBytes(moved + "JAN24.CAL", bytes));
  EXPECT_EQ(bytes, "first");
  EXPECT_EQ(std::distance(fs::directory_iterator(moved), fs::directory_iterator{}), 1);
}

TEST(Files, RenameRefusesAnExistingTarget) {
  TempFolder t;
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "a.pat", "a"));
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "B.PAT", "b"));
  auto s = platform::RenameNoReplace(t.path() + "a.pat", t.path() + "b.pat");
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.error, platform::kErrFileExists);
  EXPECT_TRUE(platform::FileExists(t.path() + "a.pat"));
  EXPECT_TRUE(platform::RenameNoReplace(t.path() + "a.pat", t.path() + "c.pat"));
  EXPECT_FALSE(platform::FileExists(t.path() + "a.pat"));
  EXPECT_TRUE(platform::FileExists(t.path() + "c.pat"));
}

TEST(Files, SafeNames) {
  for (const char* bad : {"", "..", "a/b", "a\\b", "c:x", "a..b", "tab\there"})
    EXPECT_FALSE(platform::IsSafeName(bad)) << bad;
  for (const char* good : {"SMITHJ", "@AETNA", "smith.pat", "O'NEIL"}) EXPECT_TRUE(platform::IsSafeName(good)) << good;
}

TEST(Paths, SettingsFolderTextsMapIntoTheProgramFolder) {
  struct Case { const char* text; const char* pf; const char* out; } cases[] = {
      {"C:\\KEVRA\\INFO\\", "/srv/KEVRA/", "/srv/KEVRA/INFO/"},
      {"c:\\kevra\\notes\\", "/srv/KEVRA", "/srv/KEVRA/notes/"},
      {"C:\\DATA\\", "/srv/KEVRA/", "/srv/KEVRA/DATA/"},
      {"/home/x/data/", "/srv/KEVRA/", "/home/x/data/"},
      {"/home/x/data", "/srv/KEVRA/", "/home/x/data/"},
      {"INFO\\..\\..\\etc", "/srv/KEVRA/", "/srv/KEVRA/INFO/etc/"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::MapFolderText(c.text, c.pf), c.out) << c.text;
}

// A practice copied from its old computer into a folder of another name: its folder texts
// still name the old folder first.
TEST(Paths, TheFirstComponentStandsForAMovedProgramFolder) {
  TempFolder t;
  const std::string pf = t.path() + "practice-moved/";
  ASSERT_TRUE(platform::MakeFolders(pf + "INFO/"));
  ASSERT_TRUE(platform::MakeFolders(pf + "notes/"));
  ASSERT_TRUE(platform::MakeFolders(pf + "INFO/BOK/"));
  ASSERT_TRUE(platform::ReplaceFile(pf + "Clients.lst", "x\r\n"));
  struct Case { const char* text; std::string out; } cases[] = {
      {"C:\\KEVRA\\INFO\\", pf + "INFO/"},
      {"C:\\KEVRA\\info\\", pf + "INFO/"},          // the spelling found in the folder
      {"c:\\kevra\\NOTES\\", pf + "notes/"},
      {"C:\\OLDNAME\\INFO\\BOK\\", pf + "INFO/BOK/"},
      {"C:\\KEVRA\\NEW\\", pf + "KEVRA/NEW/"},      // nothing of that name: inside, as typed
      {"C:\\KEVRA\\INFO\\NEW\\", pf + "KEVRA/INFO/NEW/"},
      {"C:\\KEVRA\\Clients.lst\\", pf + "KEVRA/Clients.lst/"},  // a file is no folder
      {"C:\\INFO\\", pf + "INFO/"},                   // one component: inside the folder
      {"C:\\practice-moved\\INFO\\", pf + "INFO/"},
      {"D:\\KEVRA\\..\\INFO\\", pf + "INFO/"},    // never above the program folder
  };
  for (const auto& c : cases) EXPECT_EQ(platform::MapFolderText(c.text, pf), c.out) << c.text;
}

// A program folder is seeded with what a practice needs; the sample practice stays out.
TEST(Paths, SeedingLeavesTheSamplePracticeOut) {
  TempFolder shipped, program;
  ASSERT_TRUE(platform::ReplaceFile(shipped.path() + "Userdata.org", "settings\r\n"));
  ASSERT_TRUE(platform::MakeFolders(shipped.path() + "forms/"));
  ASSERT_TRUE(platform::ReplaceFile(shipped.path() + "forms/claim.txt", "form\r\n"));
  ASSERT_TRUE(platform::MakeFolders(shipped.path() + "sample/INFO/"));
  ASSERT_TRUE(platform::ReplaceFile(shipped.path() + "sample/INFO/Clients.lst", "list\r\n"));
  ASSERT_TRUE(platform::ReplaceFile(program.path() + "Userdata.org", "the practice's own\r\n"));
  ASSERT_TRUE(platform::SeedProgramFolder(program.path(), shipped.path()));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(program.path() + "Userdata.org", bytes));
  EXPECT_EQ(bytes, "the practice's own\r\n");  // never overwritten
  EXPECT_TRUE(platform::FileExists(program.path() + "forms/claim.txt"));
  EXPECT_FALSE(platform::FolderExists(program.path() + "sample"));
}

// The program finds its shipped files beside itself, not in the tree it was built from.
TEST(Paths, ShippedFilesLieBesideTheProgram) {
  struct Case { const char* exe; const char* folder; } cases[] = {
      {"/usr/local/bin/kevrac", "/usr/local/bin/../share/kevrac/"},
      {"/opt/k/bin/kevrac", "/opt/k/bin/../share/kevrac/"},
      {"kevrac", "./../share/kevrac/"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ShippedFolderFor(c.exe), c.folder) << c.exe;
  // The tests themselves run from the build tree, laid out like an installed program.
  EXPECT_TRUE(platform::FileExists(platform::ShippedFolder() + "Userdata.org")) << platform::ShippedFolder();
}

TEST(Lock, ASecondHolderIsRefused) {
  TempFolder t;
  std::string path = t.path() + "inuse.t~t";
  platform::FileLock first;
  ASSERT_TRUE(first.Acquire(path));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    platform::FileLock second;
    bool busy = false;
    bool got = second.Acquire(path, &busy);
    _exit(!got && busy ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  first.Release();
  platform::FileLock again;
  EXPECT_TRUE(again.Acquire(path));
}

TEST(Files, OwnTemporaryFileNamesAreToldApart) {
  struct Case {
    const char* name;
    bool own;
  } cases[] = {
      {".Clients.lst.0a1b2c3d.tmp~", true}, {".MAR05.CAL.ffffffff.tmp~", true}, {".x.00000000.tmp~", true},
      {"MAR05.tmp", false},                 {".MAR05.CAL.0a1b2c3.tmp~", false}, {".MAR05.CAL.0A1B2C3D.tmp~", false},
      {"..0a1b2c3d.tmp~", false},           {".MAR05.CAL.0a1b2c3d.tmp", false}, {"Clients.lst", false},
      {".MAR05.CAL-0a1b2c3d.tmp~", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::IsOwnTempFileName(c.name), c.own) << c.name;
}

TEST(Files, StaleTemporaryFilesGoAndEverythingElseStays) {
  TempFolder t;
  const std::string dir = t.path();
  const time_t now = ::time(nullptr);
  struct Case {
    const char* name;
    int ageSeconds;
    bool stays;
  } cases[] = {
      {".Clients.lst.0a1b2c3d.tmp~", 120, false},
      {".MAR05.CAL.12345678.tmp~", 3600, false},
      {".APR05.CAL.87654321.tmp~", 0, true},   // may belong to a save running now
      {"MAR05.tmp", 3600, true},               // the carry-over file is data
      {"notes.tmp~", 3600, true},
  };
  // One left by another program, made before the program's first look at the folder.
  const std::string foreign = dir + ".DEC04.CAL.0badcafe.tmp~";
  const int fd = ::open(foreign.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  struct timespec old[2];
  old[0].tv_sec = old[1].tv_sec = now - 3600;
  old[0].tv_nsec = old[1].tv_nsec = 0;
  ASSERT_EQ(::utimensat(AT_FDCWD, foreign.c_str(), old, 0), 0);
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::ReplaceFile(dir + c.name, "x"));
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = now - c.ageSeconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir + c.name).c_str(), times, 0), 0);
  }
  EXPECT_EQ(platform::RemoveStaleTempFiles(dir, 60), 3);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir + c.name), c.stays) << c.name;
  EXPECT_FALSE(fs::exists(foreign));
  EXPECT_EQ(platform::RemoveStaleTempFiles(dir, 60), 0);
  EXPECT_EQ(platform::RemoveStaleTempFiles(dir + "missing/", 60), 0);
}
