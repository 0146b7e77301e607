/*
 * Exercises the update that carries changed default fees from the settings into client files on
 * disk. The fixture sets up settings from before and after a change, marks an update as pending
 * and writes a folder of files for a client list. A scripted dialog answer then picks the files,
 * and the tests read them back. The update is reached directly, through saving a client file and
 * through the connected hooks. A last test, without the fixture, checks how file lines map to the
 * record and back.
 */
#include "intake_fees/default_fees.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_file_save.h"
#include "frame/line_cipher.h"
#include "frame/settings_file.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Button;
using testing_support::Escape;
using testing_support::ScriptedScreen;
using testing_support::TempFolder;

// One row of the client list and the form its file takes on disk; a flag left out means a plain,
// writable, readable file.
struct Entry {
  std::string line, file;
  bool scrambled = false;
  bool readOnly = false;    // the file cannot be written
  bool unreadable = false;  // the name is a folder, which cannot be read as a file
};

// The list: a client on statements, a scrambled client on insurance billing, an insurer, a
// closed account, a client not designated to print, a group, a client whose file cannot be
// written and one whose file cannot be read.
const std::vector<Entry> kEntries = {
    {"Plain, Pat @S", "PLAIN"},     {"Coded, Cal @I", "CODED", true}, {"@BLUE SHIELD", "@BLUE"},
    {"Closed, Cy**", "CLOSED"},     {"Quiet, Quinn*", "QUIET"},       {"GROUP Fam, PLAIN, CODED", "GP:FAM"},
    {"Bad, Bea", "BADF", false, true},
    {"Unread, Una", "UNREAD", false, false, true},
};

// Fee lines of every file: (line, before, after the update from 80 to 90).
struct FeeLine {
  int line;
  std::string before, after;
};
const std::vector<FeeLine> kFeeLines = {
    {38, "80", "90"},
    {39, "80>60>>10:1", "90>60>>10:1"},
    {40, "80#", "90#"},
    {41, "85", "85"},
    {42, "80", "90*"},  // the new default marks the default procedure and is copied whole
    {43, "70#", "70#"},  // its default did not change
    {44, "", ""},        // no fee is not a fee of 0
    {45, "?", "?"},
    {111, "40", "45"},
    {112, "50", "50"},  // its user procedure did not change
};

class DefaultFees : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    st.security.SecurityLevel = 2;
    // UserDataCopy holds the defaults before the change and UserData those after it. An entry
    // equal in both, such as 32, must leave the fees that pair with it alone.
    auto& copy = st.settings.UserDataCopy;
    auto& now = st.settings.UserData;
    for (int n : {27, 28, 29, 30, 31}) copy[static_cast<size_t>(n)] = "80";
    for (int n : {27, 28, 29, 30}) now[static_cast<size_t>(n)] = "90";
    now[31] = "90*";
    copy[32] = now[32] = "70";
    // The old default of 0 pairs with an empty fee and a "?" in the files; neither may be taken
    // for a fee of 0 and become 5.
    copy[33] = copy[34] = "0";
    now[33] = now[34] = "5";
    copy[59] = "Group@40";
    now[59] = "Group@45";
    copy[60] = now[60] = "Couples@50";
    st.settings.ApplyDefaultFeesPending = 1;

    clients::ClientList& l = st.clients;
    l.ListCount = static_cast<int>(kEntries.size());
    for (size_t i = 0; i < kEntries.size(); ++i) {
      // ListEntries and ListFiles count from 1, kEntries from 0.
      l.ListEntries[i + 1] = kEntries[i].line;
      l.ListFiles.Set(i + 1, kEntries[i].file);
      // A group line has no file of its own, so none is written; the answer test checks that the
      // update does not create one.
      if (kEntries[i].file.rfind("GP:", 0) == 0) continue;
      WriteFile(kEntries[i]);
    }
    // Marker values: the update works on other files and must leave the record and the current
    // client's names as they are set here.
    st.record.ClientLines.assign(190, "current record line");
    l.CurrentClientFile = "CURRENT.pat";
    st.statement.EngineClientCode = "CURRENT";
  }
  void TearDown() override {
    // Undoes the 0444 that WriteFile set, so that no read-only file is left behind by the test.
    for (const Entry& e : kEntries)
      if (e.readOnly) ::chmod((temp.path() + e.file + ".pat").c_str(), 0644);
  }

  static std::vector<std::string> Lines(bool scrambled) {
    std::vector<std::string> lines(189);
    lines[0] = "Name line";
    for (const FeeLine& f : kFeeLines) lines[static_cast<size_t>(f.line - 1)] = f.before;
    lines[188] = " 1 2 3 5 38 39";
    if (scrambled)
      for (std::string& s : lines) frame::EncryptLine(2, s);
    return lines;
  }
  // A failed ASSERT returns from this function only, which has to be void for it; SetUp would go
  // on with the next entry.
  void WriteFile(const Entry& e) {
    const std::string path = temp.path() + e.file + ".pat";
    if (e.unreadable) {
      ASSERT_TRUE(std::filesystem::create_directory(path));
      return;
    }
    ASSERT_TRUE(platform::WriteTextLines(path, Lines(e.scrambled)));
    if (e.readOnly) {
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    }
  }
  std::vector<std::string> ReadBack(const std::string& file, bool* scrambled = nullptr) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(temp.path() + file + ".pat", lines));
    // The form is judged before the loop below decrypts the lines; afterwards a scrambled file
    // would look like a plain one.
    if (scrambled) *scrambled = !lines.empty() && frame::IsScrambledLine(lines[0]);
    for (std::string& s : lines) frame::DecryptLine(s);
    return lines;
  }
};

struct AnswerCase {
  // GoogleTest finds this by name and prints the case with it; without it a failure would show the
  // raw bytes of the struct.
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  testing_support::DialogAnswer answer;
  std::set<std::string> updated;
  bool badFileNamed;
};

// Adds the parameter to the fixture in a class of its own, so that DefaultFees can still serve the
// plain TEST_F tests.
class DefaultFeesByAnswer : public DefaultFees, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DefaultFeesByAnswer, UpdatesTheChosenFilesOnly) {
  const AnswerCase& c = GetParam();
  screen.dialogAnswers = {c.answer};
  intake_fees::ApplyDefaultFees(st, st.clients);

  // ASSERT rather than EXPECT, since the next lines read element 0 and would run past an empty
  // list.
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.dialogsAsked[0].line2, "Which clients or insurance companies would you like included?");
  EXPECT_EQ(screen.dialogsAsked[0].layout, 80);
  EXPECT_EQ(st.dialog.DialogCaptions[1], "All Clients designated to print on list");
  EXPECT_EQ(st.dialog.DialogCaptions[5], "All on Client list");
  EXPECT_EQ(st.dialog.DialogCaptions[8], "CANC");

  for (const Entry& e : kEntries) {
    // A group has no file and UNREAD is a folder. BADF stays in the loop: it can be read, no case
    // lists it as updated, and so its old fees must still be there.
    if (e.file.rfind("GP:", 0) == 0 || e.unreadable) continue;
    bool scrambled = false;
    const std::vector<std::string> lines = ReadBack(e.file, &scrambled);
    ASSERT_EQ(lines.size(), 189u) << e.file;
    const bool updated = c.updated.count(e.file) > 0;
    for (const FeeLine& f : kFeeLines)
      EXPECT_EQ(lines[static_cast<size_t>(f.line - 1)], updated ? f.after : f.before) << e.file << " line " << f.line;
    EXPECT_EQ(lines[0], "Name line") << e.file;
    EXPECT_EQ(lines[188], " 1 2 3 5 38 39") << e.file;
    // Written files are scrambled at the current level; the others keep their form.
    EXPECT_EQ(scrambled, e.scrambled || updated) << e.file;
  }
  EXPECT_FALSE(platform::FileExists(temp.path() + "GP:FAM.pat"));

  // The current record and the names of the current client are untouched.
  EXPECT_EQ(st.record.ClientLines, std::vector<std::string>(190, "current record line"));
  EXPECT_EQ(st.clients.CurrentClientFile, "CURRENT.pat");
  EXPECT_EQ(st.statement.EngineClientCode, "CURRENT");

  // Only Escape keeps the update pending for a later save. A button settles it, even when some of
  // the chosen files could not be updated.
  const bool escaped = c.answer.answer == std::string(1, '\x1b');
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, escaped ? 1 : 0);
  if (c.badFileNamed) {
    // Both failures are gathered in one message, and a file that went through is not named in it.
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_NE(screen.messagesShown[0].text.find("BADF.pat"), std::string::npos);
    EXPECT_NE(screen.messagesShown[0].text.find("UNREAD.pat"), std::string::npos);
    EXPECT_EQ(screen.messagesShown[0].text.find("PLAIN"), std::string::npos);
  } else {
    EXPECT_TRUE(screen.messagesShown.empty());
  }
}

// BADF and UNREAD carry no mark in the list, so they are named for the answers that take in
// ordinary open clients and not for statements, insurance billing or closed accounts. QUIET, with
// its single "*", is missing from the first answer but present in the second.
INSTANTIATE_TEST_SUITE_P(
    Answers, DefaultFeesByAnswer,
    ::testing::Values(AnswerCase{"DesignatedClients", Button(1), {"PLAIN", "CODED"}, true},
                      AnswerCase{"OpenAccounts", Button(2), {"PLAIN", "CODED", "QUIET"}, true},
                      AnswerCase{"Statements", Button(3), {"PLAIN"}, false},
                      AnswerCase{"InsuranceBilling", Button(4), {"CODED"}, false},
                      AnswerCase{"WholeList", Button(5), {"PLAIN", "CODED", "CLOSED", "QUIET"}, true},
                      AnswerCase{"WithInsurers", Button(6), {"PLAIN", "CODED", "@BLUE"}, true},
                      AnswerCase{"ClosedOnly", Button(7), {"CLOSED"}, false},
                      AnswerCase{"Escape", Escape(), {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DefaultFees, SavingAClientFileRunsAPendingUpdate) {
  st.clients.CurrentClientFile = "NEWC.pat";
  // Button 7 picks closed accounts only, so CLOSED is the file that shows whether the save ran the
  // update.
  screen.dialogAnswers = {Button(7)};
  int16_t mode = 5, month = 0, day = 0, year = 0;
  std::string a, b;
  clients::SaveClientFile(st, st.clients, st.record, st.editor, st.statement, mode, month, day, year, a, b);
  EXPECT_TRUE(platform::FileExists(temp.path() + "NEWC.pat"));
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(ReadBack("CLOSED")[37], "90");
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, 0);
  // Nothing pending: the next save asks nothing.
  clients::SaveClientFile(st, st.clients, st.record, st.editor, st.statement, mode, month, day, year, a, b);
  // The list of dialogs is not cleared between the saves, so a count still at 1 means that the
  // second save asked nothing.
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
}

TEST_F(DefaultFees, ConnectedHooksServeTheSettingsSave) {
  intake_fees::ConnectFeeHooks(st, st.clients);
  ASSERT_TRUE(st.settings.Hooks.findDefaultProcedure);
  ASSERT_TRUE(st.settings.Hooks.applyDefaultFees);
  int16_t procedure = 0;
  st.settings.Hooks.findDefaultProcedure(st.settings.UserData, procedure);
  // Entry 31 holds "90*", and 31 is the fifth entry counted from 27.
  EXPECT_EQ(procedure, 5);
  screen.dialogAnswers = {Button(3)};
  st.settings.Hooks.applyDefaultFees();
  EXPECT_EQ(ReadBack("PLAIN")[37], "90");
  EXPECT_EQ(st.settings.ApplyDefaultFeesPending, 0);
}

}  // namespace

namespace {

TEST_F(DefaultFees, AFileThatWouldNotReadBackIsLeftAloneAndNamed) {
  // A line beginning with chr(240) cannot be scrambled so that it reads back: the file is
  // not written rather than damaged.
  std::vector<std::string> lines = Lines(false);
  // The literal is split because a hex escape takes in the hex digits that follow it: "\xF090834"
  // would be read as one escape.
  lines[1] = "\xF0" "90834@75";
  ASSERT_TRUE(platform::WriteTextLines(temp.path() + "PLAIN.pat", lines));
  const std::string before = platform::JoinLinesCrLf(lines);
  screen.dialogAnswers = {Button(3)};
  intake_fees::ApplyDefaultFees(st, st.clients);
  std::string bytes;
  // The raw bytes are compared, not the lines from ReadBack, which would pass them through
  // DecryptLine first.
  ASSERT_TRUE(platform::ReadFileBytes(temp.path() + "PLAIN.pat", bytes));
  EXPECT_EQ(bytes, before);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("PLAIN.pat"), std::string::npos);
}

TEST(FeeRecord, LayoutsOfTheFileLines) {
  struct Case {
    size_t count;  // lines in the file, numbered from 1
    std::string element0, element111, element188;
  };
  const std::vector<Case> cases = {
      {189, "189", "111", "188"},
      {195, "189", "111", "188"},
      {111, "111", "", ""},
      {150, "", "111", ""},
      {18, "", "", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // A line's text is its own number, so an element's value tells which line it came from.
    for (size_t n = 1; n <= c.count; ++n) lines.push_back(std::to_string(n));
    const std::vector<std::string> rec = intake_fees::RecordFromFileLines(lines);
    ASSERT_EQ(rec.size(), 190u);
    EXPECT_EQ(rec[0], c.element0) << c.count;
    EXPECT_EQ(rec[111], c.element111) << c.count;
    EXPECT_EQ(rec[188], c.element188) << c.count;
    EXPECT_EQ(rec[1], "1") << c.count;
    // Written back at levels 0 and 2 the record reads the same.
    for (int16_t level : {0, 2}) {
      std::vector<std::string> out;
      ASSERT_TRUE(intake_fees::FileLinesFromRecord(rec, level, out)) << c.count;
      ASSERT_EQ(out.size(), 189u);
      // At level 2 the line is scrambled, so its text can be compared only at level 0; the reading
      // back below covers both levels.
      if (level == 0) {
        EXPECT_EQ(out[188], c.element0);
      }
      EXPECT_EQ(intake_fees::RecordFromFileLines(out), rec) << c.count << " at " << level;
    }
  }
}

}  // namespace
