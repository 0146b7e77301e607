/*
 * Drives clients::SaveClientFile on a temporary data folder and checks three results together: the
 * lines on disk, the record left in memory and what the user was asked or told. A test fills the
 * record (modes 4 and 5) or the edit array (other modes), calls Save, then reads the file back
 * through Stored. Element n of the array is file line n, so it is found at stored[n - 1], while
 * the file's last line carries element 0. The table tests share one fixture across their cases, so
 * state that a case compares has to be reset before its save.
 */
#include "clients/client_file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "clients/client_file.h"
#include "frame/line_cipher.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using clients::kClientFileLines;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::Typed;

// Separates the stems in BackupList. A list without stems is a single mark, and adding SMITJ
// appends the stem and one more mark.
const std::string kMark = base::Chr(200);

class SaveClientFileTest : public testing_support::AppFixture {
 protected:
  const std::string data = temp.path() + "data/";  // the data folder, inside the test's folder
  // The save reads these and may also write a new period end into them. They start at 0 in each
  // test but carry over from one Save to the next inside a test.
  int16_t month = 0, day = 0, year = 0;

  // The folder has to exist before the first save. DataFolder ends in a slash, and Stored likewise
  // appends the file name directly to the path.
  void SetUp() override {
    std::filesystem::create_directory(data);
    st.settings.DataFolder = data;
    base::InitTextTables(st.tables);
    st.clients.CurrentClientFile = "SMITJ.pat";
  }
  // The mode goes in as the editor's own field, not as a copy, so a test can check afterwards that
  // the save left FileEditMode alone. The two strings are dropped.
  void Save(int16_t mode) {
    std::string a, b;
    st.editor.FileEditMode = mode;
    clients::SaveClientFile(st, st.clients, st.record, st.editor, st.statement, st.editor.FileEditMode, month, day,
                            year, a, b);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
  // read the result may therefore be short, and a caller that indexes it should assert the size
  // first.
  std::vector<std::string> Stored(const std::string& name = "SMITJ.pat") {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(data + name, lines)) << name;
    return lines;
  }
  // The array a mode writes from.
  std::vector<std::string>& Source(int16_t mode) {
    return mode == 4 || mode == 5 ? st.record.ClientLines : st.editor.EditLines;
  }
  // Counts only the billing-start question, by its text in line3, so other dialogs do not disturb
  // the number. Each comparison adds 0 or 1.
  size_t Asked() const {
    size_t n = 0;
    for (const auto& d : screen.dialogsAsked) n += d.line3 == clients::kBillingStartQuestion;
    return n;
  }
};

// One save: line11 and line16 go into the array the mode writes from, and want11 and want16 are
// expected both in the file and in the record. asked counts each repeat of the question as well.
struct BillingCase {
  const char* what;
  int16_t mode;
  std::string file;
  std::string line11, line16;
  int16_t m, d, y;  // the caller's end of the last period
  std::vector<DialogAnswer> answers;
  size_t asked;
  std::string want11, want16;
  int16_t wantM, wantD, wantY;
};

TEST_F(SaveClientFileTest, BillingStartAndLastDepositDate) {
  const std::vector<BillingCase> cases = {
      {"mode 5 takes line 16 from line 11", 5, "SMITJ.pat", "04/30/2010 ", "", 0, 0, 0, {}, 0, "04/30/2010 ",
       "04/30/2010", 0, 0, 0},
      {"mode 4 asks for the start", 4, "SMITJ.pat", "", "", 0, 0, 0, {Typed("5/1/2010")}, 1, "04/30/10", " 4/30/2010",
       4, 30, 2010},
      {"short, dayless and cancelled answers are asked again", 4, "SMITJ.pat", "", "", 0, 0, 0,
       {Typed("5/1"), Typed("abcdefg"), Escape(), Typed(""), Typed("5/1/2010")}, 5, "04/30/10", " 4/30/2010", 4, 30,
       2010},
      {"a dated line 16 is kept", 4, "SMITJ.pat", "", "03/15/2010", 0, 0, 0, {Typed("5/1/2010")}, 1, "04/30/10",
       "03/15/2010", 4, 30, 2010},
      {"mode 4 with the caller's date asks nothing", 4, "SMITJ.pat", "", "", 3, 31, 2010, {}, 0, "", "", 3, 31, 2010},
      {"mode 0 asks about the working copy", 0, "SMITJ.pat", "", "", 3, 31, 2010, {Typed("1/1/2011")}, 1,
       "12/31/10", "12/31/2010", 12, 31, 2010},
      {"another mode asks nothing", 7, "SMITJ.pat", "", "", 0, 0, 0, {}, 0, "", "", 0, 0, 0},
      {"an insurer asks nothing but fills line 16", 4, "@BLUEC.PAT", "", "x", 0, 0, 0, {}, 0, "", "", 0, 0, 0},
      {"an insurer's undated line 16 takes line 11", 5, "@BLUEC.PAT", "01/31/09  ", "none", 0, 0, 0, {}, 0,
       "01/31/09  ", "01/31/09", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the dialogs of the previous case, which Asked would otherwise count again.
    screen = {};
    st.statement = {};
    // One element more than the file has lines, because element 0 is used besides the numbered
    // ones.
    st.record.ClientLines.assign(kClientFileLines + 1, "");
    st.editor.EditLines.assign(3002, "");
    st.clients.CurrentClientFile = c.file;
    Source(c.mode)[11] = c.line11;
    Source(c.mode)[16] = c.line16;
    month = c.m, day = c.d, year = c.y;
    screen.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    Save(c.mode);
    EXPECT_EQ(Asked(), c.asked);
    EXPECT_EQ(screen.unexpected, 0);
    EXPECT_EQ(st.editor.FileEditMode, c.mode);
    const std::vector<std::string> stored = Stored(c.file);
    ASSERT_EQ(stored.size(), static_cast<size_t>(kClientFileLines));
    EXPECT_EQ(stored[10], c.want11);
    EXPECT_EQ(stored[15], c.want16);
    EXPECT_EQ(st.record.ClientLines[11], c.want11);  // mode 0 hands the working copy over
    EXPECT_EQ(st.record.ClientLines[16], c.want16);
    EXPECT_EQ(month, c.wantM);
    EXPECT_EQ(day, c.wantD);
    EXPECT_EQ(year, c.wantY);
    // The statement's date follows only an answered question. With the caller's 3/31/2010 in mode
    // 4 nothing is asked, so the caller keeps its date and the statement stays at 0.
    const bool asked = c.asked > 0;
    EXPECT_EQ(st.statement.Month, asked ? c.wantM : 0);
    EXPECT_EQ(st.statement.Day, asked ? c.wantD : 0);
    EXPECT_EQ(st.statement.Year, asked ? c.wantY : 0);
    if (asked) {
      const frame::DialogArgs& q = screen.dialogsAsked[0];
      EXPECT_EQ(q.line1 + q.line2 + q.line4, "");
      EXPECT_EQ(q.kind, 1022);
    }
  }
}

// line38 is the client's fee line before the save. The want fields are named after the file lines
// they are compared with, both on disk and in the record.
struct FeeCase {
  const char* what;
  int16_t mode;
  int16_t answer;  // UpdateBillingAnswer
  std::string line38;
  std::string want38, want39, want47, want111, want112;
};

TEST_F(SaveClientFileTest, StandardFeesFollowTheNewDefaults) {
  st.settings.UserData[27] = "90";
  st.settings.UserData[28] = "65>60";
  st.settings.UserData[59] = "Group therapy@55";
  st.settings.UserData[60] = "Testing";  // no "@": that fee stays
  const std::vector<FeeCase> cases = {
      {"adjusted fee and copay survive", 5, 1, "80>70>>10", "90>70>>10", "65:5", "CODE>1", "55>45", "48"},
      {"the working copy is refreshed", 0, 1, "80>70>>10", "90>70>>10", "65:5", "CODE>1", "55>45", "48"},
      {"another standard fee keeps all fees", 5, 1, "85", "85", "60:5", "CODE>1", "50>45", "48"},
      {"no update asked for", 5, 0, "80>70>>10", "80>70>>10", "60:5", "CODE>1", "50>45", "48"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    st.record.ClientLines.assign(kClientFileLines + 1, "");
    st.editor.EditLines.assign(3002, "");
    std::vector<std::string>& rec = Source(c.mode);
    rec[11] = "04/30/10";
    rec[38] = c.line38;
    rec[39] = "60:5";
    rec[47] = "CODE>1";
    rec[111] = "50>45";
    rec[112] = "48";
    st.statement.UpdateBillingAnswer = c.answer;
    st.statement.PreviousStandardFee = " 80";
    Save(c.mode);
    const std::vector<std::string> stored = Stored();
    ASSERT_EQ(stored.size(), static_cast<size_t>(kClientFileLines));
    const std::vector<std::string> want = {c.want38, c.want39, c.want47, c.want111, c.want112};
    EXPECT_EQ((std::vector<std::string>{stored[37], stored[38], stored[46], stored[110], stored[111]}), want);
    const auto& cl = st.record.ClientLines;
    EXPECT_EQ((std::vector<std::string>{cl[38], cl[39], cl[47], cl[111], cl[112]}), want);
  }
}

// The position counts from 1 and is that of the first > or :, whichever comes sooner, or 0 when
// there is neither. In 60:5>2 the colon wins at 3; in 7>: the > wins at 2.
TEST_F(SaveClientFileTest, FeeCutPositions) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"80>70>>10", 3}, {"60:5", 3}, {"60:5>2", 3}, {"60>5:2", 3}, {"7>:", 2}, {"75", 0}, {"", 0}};
  for (const auto& [fee, want] : cases) EXPECT_EQ(clients::FeeCutPosition(fee), want) << fee;
}

// Levels 0 and 1 store plain text, and from level 2 on each line that is not empty is scrambled.
// Empty lines stay empty at every level tried.
TEST_F(SaveClientFileTest, ScramblingByLevelKeepsTheArrayPlain) {
  for (int16_t level : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    st.security.SecurityLevel = level;
    st.record.ClientLines.assign(kClientFileLines + 1, "");
    st.record.ClientLines[1] = " John Smith";
    st.record.ClientLines[5] = "20%";
    st.record.ClientLines[11] = "04/30/10";
    st.record.ClientLines[16] = "04/30/10";
    st.record.ClientLines[0] = " 1 2 3";
    // Copied before the save, so that scrambling done in the array itself, instead of on the way
    // to the file, would show as a difference.
    const std::vector<std::string> plain = st.record.ClientLines;
    Save(5);
    EXPECT_EQ(st.record.ClientLines, plain);
    std::vector<std::string> stored = Stored();
    ASSERT_EQ(stored.size(), static_cast<size_t>(kClientFileLines));
    for (int n = 1; n <= kClientFileLines; ++n) {
      // The last file line holds element 0, here " 1 2 3", and not the array's last element.
      const std::string& want = n < kClientFileLines ? plain[n] : plain[0];
      const std::string& got = stored[n - 1];
      if (level >= 2 && !want.empty()) {
        EXPECT_NE(got, want) << "line " << n;
        EXPECT_TRUE(frame::IsScrambledLine(got)) << "line " << n;
      } else {
        EXPECT_EQ(got, want) << "line " << n;
      }
      std::string back = got;
      // Runs on plain lines too, and has to return those unchanged.
      frame::DecryptLine(back);
      EXPECT_EQ(back, want) << "line " << n;
    }
  }
}

TEST_F(SaveClientFileTest, StemIsAddedToTheBackupListOnce) {
  st.viewer.BackupList = kMark;
  st.record.ClientLines[11] = "04/30/10";
  Save(5);
  Save(5);
  st.clients.CurrentClientFile = "smitj.PAT";  // the same file in another case
  Save(5);
  EXPECT_EQ(st.viewer.BackupList, kMark + "SMITJ" + kMark);
}

TEST_F(SaveClientFileTest, FullRecordReadsBackUnchanged) {
  // The last element stays empty because no file line holds it: the loop ends one short, and
  // element 0 takes the last line. Some elements are left empty and others carry separators and a
  // high byte, to show that the trip through the file alters neither.
  std::vector<std::string> record(kClientFileLines + 1);
  for (int n = 0; n < kClientFileLines; ++n)
    record[n] = n % 7 == 3 ? std::string() : " line " + std::to_string(n) + (n % 5 == 0 ? ":a>b" + base::Chr(250) : "");
  record[16] = "03/31/10";  // a dated line 16 stays as it is
  for (int16_t level : {0, 2}) {
    SCOPED_TRACE(level);
    st.security.SecurityLevel = level;
    st.record.ClientLines = record;
    Save(5);
    // Filled with a text the record does not contain, so an element the read fails to set is
    // noticed.
    st.record.ClientLines.assign(kClientFileLines + 1, "stale");
    // Save left mode 5 here, and how far a read goes can depend on the mode.
    st.editor.FileEditMode = 0;
    int16_t result = 0, spare = 0, status = 0, count = 0;
    std::string t1, t2;
    clients::ReadClientFile(st, st.clients, st.record, st.editor, result, spare, status, count, t1, t2);
    EXPECT_EQ(st.FileError, 0);
    ASSERT_EQ(st.record.ClientLines.size(), record.size());
    for (size_t n = 0; n < record.size(); ++n) EXPECT_EQ(st.record.ClientLines[n], record[n]) << "element " << n;
  }
}

TEST_F(SaveClientFileTest, WithNobodyToAskTheRecordIsSavedWithoutABillingStart) {
  st.screen = &frame::SilentScreen::Instance();
  st.record.ClientLines[1] = " John Smith";
  Save(4);
  const std::vector<std::string> stored = Stored();
  ASSERT_EQ(stored.size(), static_cast<size_t>(kClientFileLines));
  EXPECT_EQ(stored[0], " John Smith");
  EXPECT_EQ(stored[10], "");
  EXPECT_EQ(month, 0);
}

// The owed default-fee update still runs: it asks which clients to include, and Escape there
// leaves it owed.
TEST_F(SaveClientFileTest, NameWithoutPatWritesNothingButRunsTheFeeUpdate) {
  st.clients.CurrentClientFile = "SMITJ";
  st.settings.ApplyDefaultFeesPending = 1;
  st.editor.EditLines[11] = "04/30/10";
  st.editor.EditLines[1] = "edited";
  st.record.ClientLines[1] = "current";
  Save(0);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line2, "Which clients or insurance companies would you like included?");
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "list error!!");
  EXPECT_EQ(screen.messagesShown[0].title, "Practice KEVRA");
  EXPECT_TRUE(std::filesystem::is_empty(data));
  // A mode 0 save that succeeds hands the working copy to the record. Nothing was written here, so
  // "edited" must not arrive.
  EXPECT_EQ(st.record.ClientLines[1], "current");
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, 1);
}

// Whatever the reason for the refusal, the save must give one message, set FileError, and leave
// the record, the backup list and the files on disk as they were.
TEST_F(SaveClientFileTest, RefusedWritesLeaveEveryFileWhole) {
  const std::vector<std::string> old = {"old", "file"};
  ASSERT_TRUE(platform::WriteTextLines(data + "SMITJ.pat", old));
  // This is where ../X.PAT leads from the data folder, so a write that followed the name would
  // change these lines.
  ASSERT_TRUE(platform::WriteTextLines(temp.path() + "X.PAT", old));
  ASSERT_EQ(chmod((data + "SMITJ.pat").c_str(), 0444), 0);
  struct Case {
    const char* what;
    std::string name;
  };
  for (const Case& c : {Case{"read-only file", "SMITJ.pat"}, Case{"name outside the data", "../X.PAT"},
                        Case{"control character", "SMI\tJ.PAT"}}) {
    SCOPED_TRACE(c.what);
    screen = {};
    // The case before left FileError at 1, and the check below would pass on that old value.
    st.ClearFileError();
    st.viewer.BackupList = kMark;
    st.clients.CurrentClientFile = c.name;
    st.editor.EditLines[11] = "04/30/10";
    st.editor.EditLines[1] = "edited";
    st.record.ClientLines[1] = "current";
    Save(0);
    EXPECT_EQ(screen.messagesShown.size(), 1u);  // told, once
    EXPECT_EQ(st.FileError, 1);
    EXPECT_EQ(st.record.ClientLines[1], "current");
    EXPECT_EQ(st.viewer.BackupList, kMark);
    EXPECT_EQ(Stored("SMITJ.pat"), old);
    std::vector<std::string> outside;
    ASSERT_TRUE(platform::ReadTextLines(temp.path() + "X.PAT", outside));
    EXPECT_EQ(outside, old);
  }
  EXPECT_EQ(std::filesystem::directory_iterator(data)->path().filename(), "SMITJ.pat");
}

}  // namespace

namespace {

// Counts the changes of the folder's files while it lives.
struct Changes : platform::ChangeWatch {
  int count = 0;
  void BeforeChange(const std::string&) override { ++count; }
};

}  // namespace

// A save that would write the bytes the file already holds from the last save writes
// nothing; any other save writes.
TEST_F(SaveClientFileTest, TheSameBytesSavedAgainAreNotWrittenAgain) {
  auto& lines = st.record.ClientLines;
  lines[1] = "Smith";
  lines[11] = "04/30/2010";
  lines[16] = "04/30/2010";
  Changes changes;
  Save(5);
  EXPECT_EQ(changes.count, 1);
  const std::vector<std::string> first = Stored();
  Save(5);
  EXPECT_EQ(changes.count, 1) << "the same bytes again";
  EXPECT_EQ(Stored(), first);
  lines[1] = "Smyth";
  Save(5);
  EXPECT_EQ(changes.count, 2) << "a changed line";
  EXPECT_EQ(Stored()[0], "Smyth");
  // Changed by someone else since: the save puts its bytes back.
  ASSERT_TRUE(platform::ReplaceFile(data + "SMITJ.pat", "other\r\n"));
  // Taken after the outside change, so that only what the next save does is counted.
  const int before = changes.count;
  Save(5);
  EXPECT_EQ(changes.count, before + 1) << "a file changed since the last save";
  EXPECT_EQ(Stored()[0], "Smyth");
  // Another client's file with the same bytes is written.
  st.clients.CurrentClientFile = "JONEA.pat";
  Save(5);
  EXPECT_EQ(changes.count, before + 2) << "another file";
  EXPECT_EQ(Stored("JONEA.pat"), Stored());
}
