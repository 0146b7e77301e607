// The index behind every lookup of a name in any letter case: what another process does to
// a folder shows on the next lookup once the folder's time has changed, names that differ
// only in case, empty and large folders, and the program's own changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

using testing_support::TempFolder;

void Touch(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  ::close(fd);
}

// Moves the folder's modification time an hour back, as a folder last changed long ago:
// its index is then trusted until the time changes again.
void AgeFolder(const std::string& folder) {
  struct stat st{};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  timespec times[2] = {st.st_atim, st.st_mtim};
  times[1].tv_sec -= 3600;
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

// Runs `change` in a child process, which changes the folder behind this program's back.
void InAnotherProcess(const std::function<int()>& change) {
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(change() == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

// What FindFileNoCase answers, as the bare name ("" when none).
std::string Found(const std::string& folder, const std::string& name) {
  std::string f = platform::FindFileNoCase(folder, name);
  return f.empty() ? f : platform::NameOf(f);
}

using Lookups = std::vector<std::pair<std::string, std::string>>;  // asked, expected answer

struct ExternalCase {
  const char* what;
  std::vector<std::string> files;
  Lookups before;
  std::function<int(const std::string& folder)> change;
  Lookups after;
};

TEST(FolderIndex, AnotherProcessChangeIsSeenOnceTheFolderTimeChanges) {
  const std::vector<ExternalCase> cases = {
      {"created",
       {"Clients.lst"},
       {{"mar05.cal", ""}, {"clients.LST", "Clients.lst"}},
       [](const std::string& f) {
         int fd = ::open((f + "MAR05.CAL").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
         return fd < 0 ? 1 : ::close(fd);
       },
       {{"mar05.cal", "MAR05.CAL"}, {"Mar05.Cal", "MAR05.CAL"}, {"clients.lst", "Clients.lst"}}},
      {"renamed",
       {"old.pat", "keep.pat"},
       {{"OLD.PAT", "old.pat"}, {"moved.pat", ""}},
       [](const std::string& f) { return ::rename((f + "old.pat").c_str(), (f + "Moved.PAT").c_str()); },
       {{"OLD.PAT", ""}, {"moved.pat", "Moved.PAT"}, {"KEEP.pat", "keep.pat"}}},
      {"renamed in case only",
       {"mar05.cal"},
       {{"MAR05.CAL", "mar05.cal"}},
       [](const std::string& f) { return ::rename((f + "mar05.cal").c_str(), (f + "MAR05.CAL").c_str()); },
       {{"mar05.cal", "MAR05.CAL"}, {"MAR05.CAL", "MAR05.CAL"}}},
      {"deleted",
       {"MAR05.tmp", "MAR05.CAL"},
       {{"mar05.TMP", "MAR05.tmp"}},
       [](const std::string& f) { return ::unlink((f + "MAR05.tmp").c_str()); },
       {{"mar05.TMP", ""}, {"MAR05.tmp", ""}, {"mar05.cal", "MAR05.CAL"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    for (const auto& f : c.files) Touch(t.path() + f);
    AgeFolder(t.path());
    for (const auto& [asked, expected] : c.before) EXPECT_EQ(Found(t.path(), asked), expected) << asked;
    // The folder is not read again while its time stays as it was.
    const uint64_t scans = platform::FolderScanCount();
    for (int i = 0; i < 100; ++i)
      for (const auto& [asked, expected] : c.before) ASSERT_EQ(Found(t.path(), asked), expected) << asked;
    EXPECT_EQ(platform::FolderScanCount(), scans);
    InAnotherProcess([&] { return c.change(t.path()); });
    // Several names asked together, the folder stamped once for them, see the change too.
    std::vector<std::string> names;
    for (const auto& lookup : c.after) names.push_back(lookup.first);
    const std::vector<std::string> together = platform::FindFilesNoCase(t.path(), names);
    ASSERT_EQ(together.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(together[i].empty() ? "" : platform::NameOf(together[i]), c.after[i].second) << names[i];
    for (const auto& [asked, expected] : c.after) EXPECT_EQ(Found(t.path(), asked), expected) << asked;
    EXPECT_EQ(platform::FileExists(t.path() + c.after.front().first), !c.after.front().second.empty());
  }
}

TEST(FolderIndex, NamesThatDifferOnlyInCase) {
  struct Case {
    const char* asked;
    std::vector<std::string> acceptable;  // any of these; none = not found
  };
  TempFolder t;
  for (const char* f : {"Userdata.KVR", "userdata.kvr", "HOLIDAYS", "caf\xe9.txt"}) Touch(t.path() + f);
  const std::vector<Case> cases = {
      {"userdata.kvr", {"userdata.kvr"}},  // the exact spelling wins over the other
      {"Userdata.KVR", {"Userdata.KVR"}},
      {"USERDATA.kvr", {"Userdata.KVR", "userdata.kvr"}},
      {"holidays", {"HOLIDAYS"}},
      {"Holidays", {"HOLIDAYS"}},
      {"HOLIDAYS.", {}},
      {"CAF\xe9.TXT", {"caf\xe9.txt"}},  // ASCII letters fold, bytes above 127 stay
      {"CAF\xc9.TXT", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::string got = Found(t.path(), c.asked);
    if (c.acceptable.empty()) {
      EXPECT_EQ(got, "") << c.asked;
    } else {
      EXPECT_NE(std::find(c.acceptable.begin(), c.acceptable.end(), got), c.acceptable.end())
          << c.asked << " found " << got;
    }
  }
}

TEST(FolderIndex, EmptyOneAndThirtyThousandEntries) {
  for (int count : {0, 1, 30000}) {
    SCOPED_TRACE(count);
    TempFolder t;
    char name[32];
    for (int i = 0; i < count; ++i) {
      std::snprintf(name, sizeof name, "Clt%05d.PAT", i);
      Touch(t.path() + name);
    }
    AgeFolder(t.path());
    EXPECT_EQ(Found(t.path(), "MAR05.tmp"), "");
    const uint64_t scans = platform::FolderScanCount();
    for (int i = 0; i < count; i += count / 7 + 1) {
      std::snprintf(name, sizeof name, "CLT%05d.pat", i);
      std::string expected = name;
      std::snprintf(name, sizeof name, "Clt%05d.PAT", i);
      EXPECT_EQ(Found(t.path(), expected), name);
    }
    std::snprintf(name, sizeof name, "clt%05d.pat", count);
    EXPECT_EQ(Found(t.path(), name), "");
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(platform::FileExists(t.path() + "MAR05.tmp"));
    EXPECT_EQ(platform::FolderScanCount(), scans) << "one read of the folder serves every lookup";
  }
}

// What the program does itself through the file layer is in the index at once, without
// reading the folder again.
TEST(FolderIndex, TheProgramsOwnChangesNeedNoNewRead) {
  TempFolder t;
  ASSERT_TRUE(platform::MakeFolders(t.path() + "Info"));
  ASSERT_TRUE(platform::ReplaceFile(t.path() + "Info/seed.txt", "x"));
  AgeFolder(t.path());
  AgeFolder(t.path() + "Info");
  EXPECT_TRUE(platform::FolderExists(t.path() + "INFO"));
  const std::string info = t.path() + "Info/";
  EXPECT_EQ(Found(info, "SEED.TXT"), "seed.txt");
  const uint64_t scans = platform::FolderScanCount();

  struct Step {
    const char* what;
    std::function<bool()> act;
    Lookups then;
  };
  const std::vector<Step> steps = {
      {"write", [&] { return bool(platform::ReplaceFile(info + "MAR05.CAL", "100 \r\n")); },
       {{"mar05.cal", "MAR05.CAL"}}},
      {"write to another spelling", [&] { return bool(platform::ReplaceFile(info + "mar05.cal", "100 \r\n")); },
       {{"mar05.cal", "MAR05.CAL"}, {"MAR05.CAL", "MAR05.CAL"}}},
      {"rename", [&] { return bool(platform::RenameNoReplace(info + "mar05.cal", info + "Apr05.CAL")); },
       {{"MAR05.CAL", ""}, {"apr05.cal", "Apr05.CAL"}}},
      {"remove", [&] { return bool(platform::RemoveFile(info + "APR05.cal")); }, {{"apr05.cal", ""}}},
      {"make a folder", [&] { return bool(platform::MakeFolders(info + "Backup/")); }, {{"BACKUP", "Backup"}}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(s.act());
    for (const auto& [asked, expected] : s.then) EXPECT_EQ(Found(info, asked), expected) << asked;
  }
  EXPECT_EQ(platform::FolderScanCount(), scans);
  // Nothing but the files themselves is left behind by the writes.
  EXPECT_EQ(Found(info, "seed.txt"), "seed.txt");
  std::vector<std::string> lines;
  EXPECT_FALSE(platform::ReadTextLines(info + "apr05.cal", lines));
}

// A long run of the program's own writes and removals in one folder (each write also makes
// and drops its temporary file) keeps every answer right and reads the folder no more.
TEST(FolderIndex, ManyOwnWritesAndRemovalsKeepTheAnswers) {
  TempFolder t;
  Touch(t.path() + "keep.pat");
  AgeFolder(t.path());
  const std::string& f = t.path();
  EXPECT_EQ(Found(f, "KEEP.PAT"), "keep.pat");
  const uint64_t scans = platform::FolderScanCount();
  char name[32];
  for (int i = 0; i < 300; ++i) {
    std::snprintf(name, sizeof name, "Clt%03d.PAT", i);
    ASSERT_TRUE(platform::ReplaceFile(f + name, "x"));
    if (i % 3 != 0) {
      ASSERT_TRUE(platform::RemoveFile(f + name));
    }
  }
  // Gone in one letter case, made again in another.
  ASSERT_TRUE(platform::ReplaceFile(f + "Later.TXT", "x"));
  ASSERT_TRUE(platform::RemoveFile(f + "later.txt"));
  ASSERT_TRUE(platform::ReplaceFile(f + "later.txt", "y"));
  for (int i = 0; i < 300; ++i) {
    std::snprintf(name, sizeof name, "clt%03d.pat", i);
    const std::string asked = name;
    std::snprintf(name, sizeof name, "Clt%03d.PAT", i);
    EXPECT_EQ(Found(f, asked), i % 3 == 0 ? std::string(name) : std::string()) << asked;
  }
  EXPECT_EQ(Found(f, "LATER.txt"), "later.txt");
  EXPECT_EQ(Found(f, "Later.TXT"), "later.txt");
  EXPECT_EQ(Found(f, "KEEP.PAT"), "keep.pat");
  EXPECT_EQ(platform::FolderScanCount(), scans);
  // What the index holds is what the folder holds.
  AgeFolder(f);
  EXPECT_EQ(Found(f, "clt000.pat"), "Clt000.PAT");
  EXPECT_EQ(Found(f, "clt001.pat"), "");
  EXPECT_EQ(platform::RemoveStaleTempFiles(f, 0), 0) << "no temporary file is left behind";
}

TEST(FolderIndex, AMissingFolderHasNoNames) {
  TempFolder t;
  EXPECT_EQ(platform::FindFileNoCase(t.path() + "absent/", "x"), "");
  EXPECT_FALSE(platform::FileExists(t.path() + "absent/x"));
  EXPECT_EQ(platform::ResolvePath(t.path() + "absent/x"), t.path() + "absent/x");
}

}  // namespace
