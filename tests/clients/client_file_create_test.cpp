/*
 * Creates a client file from the new-client fields and checks the lines on disk, the same lines as
 * the program reads them back, and the record already in memory, which must stay as it was. SetUp
 * lists one client and two insurers, gives one insurer a file, and fills the record with marker
 * lines for that last comparison. The tests then set the fields, make the call and compare.
 */
#include "clients/client_file_create.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "clients/client_file.h"
#include "clients/client_list_file.h"
#include "frame/line_cipher.h"
#include "platform/files.h"
#include "support/client_parts.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using clients::kClientFileLines;
using testing_support::Escape;

class CreateClientFileTest : public testing_support::AppFixture {
 protected:
  // The data folder is one level down so that the code ../JONEB would land in the test's own
  // folder, where a stray file can be looked for.
  const std::string data = temp.path() + "data/";  // the data folder, inside the test's folder
  std::vector<std::string> previous;

  void SetUp() override {
    std::filesystem::create_directory(data);
    st.settings.DataFolder = data;
    base::InitTextTables(st.tables);
    st.settings.UserData[27] = "90";
    st.settings.UserData[69] = "NY practice";
    clients::LoadClientListLines(st, st.clients, {"Jones, Bob 555-2222, 555-3333", "JONEB", "@BLUE CROSS, 800-555-0100",
                                      "@BLUEC", "@BLUE SHIELD", "@BLU~"});
    ASSERT_TRUE(platform::WriteTextLines(data + "@BLUEC.pat", {"Blue Cross", "PO Box 9", "Albany, NY 12201"}));
    previous.assign(kClientFileLines + 1, "");
    for (int n = 0; n <= kClientFileLines; ++n) previous[n] = "previous " + std::to_string(n);
    st.record.ClientLines = previous;
    st.clients.CurrentClientFile = "@BLUEC.pat";  // an insurer was shown last
    Fields("JONEB", "bluec");
  }
  // Starts from 34 empty fields each time, so nothing from an earlier round is carried over. The
  // date goes in as 4/30/10 and has to come back with a two-digit month.
  void Fields(const std::string& code, const std::string& carrier) {
    auto& f = st.intake.NewClientFields;
    f.assign(34, "");
    f[0] = code;
    f[2] = "1 Oak";
    f[3] = "Salem, MA 01970";
    f[11] = "4/30/10";
    f[29] = carrier;
  }
  bool Exists(const std::string& name) { return platform::FileExists(data + name); }
  std::vector<std::string> Stored(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(data + name, lines));
    return lines;
  }
  // The new file as the program reads it.
  std::vector<std::string> ReadBack(const std::string& name) {
    // Reading goes through the shared record, so its lines are put aside and restored; otherwise
    // the comparison with previous would fail. CurrentClientFile stays at the name just read.
    const std::vector<std::string> kept = st.record.ClientLines;
    st.clients.CurrentClientFile = name;
    int16_t result = 0, spare = 0, status = 0, count = 0;
    std::string t1, t2;
    clients::ReadClientFile(st, st.clients, st.record, st.editor, result, spare, status, count, t1, t2);
    std::vector<std::string> read = st.record.ClientLines;
    st.record.ClientLines = kept;
    return read;
  }
};

TEST_F(CreateClientFileTest, FullRecordAtEachLevel) {
  for (int16_t level : {0, 1, 2, 4}) {
    SCOPED_TRACE(level);
    st.security.SecurityLevel = level;
    Fields("JONEB", "bluec");
    clients::CreateClientFileFromRecord(testing_support::NameEntryPartsOf(st));
    EXPECT_EQ(st.record.ClientLines, previous);
    EXPECT_EQ(st.clients.CurrentCode, "JONEB");
    const std::vector<std::string> stored = Stored("JONEB.pat");
    ASSERT_EQ(stored.size(), static_cast<size_t>(kClientFileLines));
    EXPECT_EQ(stored[188], "");
    if (level == 1 || level == 0) {
      EXPECT_EQ(stored[0], "Bob Jones");
      EXPECT_EQ(stored[1], "1 Oak");
    } else {
      EXPECT_TRUE(frame::IsScrambledLine(stored[1]));
    }
    const std::vector<std::string> rec = ReadBack("JONEB.pat");
    EXPECT_TRUE(clients::IsNewRecordMark(rec[19])) << static_cast<int>(static_cast<unsigned char>(rec[19][0]));
    EXPECT_EQ(rec[1], "Bob Jones");
    EXPECT_EQ(rec[2], "1 Oak");
    EXPECT_EQ(rec[5], "1");
    EXPECT_EQ(rec[11], "04/30/10");
    EXPECT_EQ(rec[14], "Jones, Bob ");
    EXPECT_EQ(rec[22], "555-2222");
    EXPECT_EQ(rec[23], "555-3333");
    EXPECT_EQ(rec[29], "@BLUEC");
    EXPECT_EQ(rec[30], "PO Box 9");  // the carrier's address, through the preparation
    EXPECT_EQ(rec[38], "90");        // the practice's default fee
    EXPECT_EQ(rec[189], "");
  }
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_TRUE(screen.messagesShown.empty());
}

// The mark must be the whole line: one of two single characters, with not even a blank after it.
TEST_F(CreateClientFileTest, TheMarkIsRecognisedInEitherForm) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {base::Chr(252), true}, {base::Chr(156), true}, {"", false}, {"0", false}, {base::Chr(252) + " ", false}};
  for (const auto& [line, want] : cases) EXPECT_EQ(clients::IsNewRecordMark(line), want) << line.size();
}

TEST_F(CreateClientFileTest, NothingIsWrittenWithoutAListedClient) {
  struct Case {
    const char* what;
    std::string code;
    // The number of messages expected. The unlisted client gets as far as setting the current code
    // before the work stops, so only that case changes it.
    size_t told;
    std::string wantCode;  // CurrentCode afterwards
  };
  const std::vector<Case> cases = {
      {"an empty code", "", 0, "kept"},
      {"a new insurer", "@NEWINS", 0, "kept"},
      {"a client the list does not have", "NOPE", 0, "NOPE"},
      {"a code that cannot be a file name", "../JONEB", 1, "kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen = {};
    st.clients.CurrentCode = "kept";
    Fields(c.code, "bluec");
    clients::CreateClientFileFromRecord(testing_support::NameEntryPartsOf(st));
    EXPECT_EQ(st.record.ClientLines, previous);
    EXPECT_EQ(st.clients.CurrentCode, c.wantCode);
    if (c.wantCode != "kept") {
      EXPECT_EQ(st.statement.EngineClientCode, c.wantCode);
    }
    EXPECT_EQ(screen.messagesShown.size(), c.told);
    EXPECT_TRUE(screen.dialogsAsked.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1);  // only the insurer's file
    EXPECT_FALSE(platform::FileExists(temp.path() + "JONEB.pat"));
  }
}

TEST_F(CreateClientFileTest, FailedWriteLeavesTheOldFileAndTheRecord) {
  ASSERT_TRUE(platform::WriteTextLines(data + "JONEB.pat", {"old"}));
  // A read-only file makes the write fail for an ordinary user; a superuser is not held back by
  // the mode.
  ASSERT_EQ(chmod((data + "JONEB.pat").c_str(), 0444), 0);
  clients::CreateClientFileFromRecord(testing_support::NameEntryPartsOf(st));
  EXPECT_EQ(st.FileError, 1);
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(Stored("JONEB.pat"), std::vector<std::string>{"old"});
  EXPECT_EQ(st.record.ClientLines, previous);
  // A file that was not written must not be put on the backup list.
  EXPECT_EQ(st.viewer.BackupList.find("JONEB"), std::string::npos);
}

TEST_F(CreateClientFileTest, CarrierResolution) {
  struct Case {
    const char* what;
    std::string carrier;
    int16_t demo;
    std::string want29;
  };
  const std::vector<Case> cases = {
      {"typed without @", "bluec", 0, "@BLUEC"},
      {"typed with @ and blanks", "  @BLUEC", 0, "@BLUEC"},
      {"unlisted and the choice cancelled", "aetna", 0, "@aetna"},
      {"the demonstration's carrier", "bluec", 1, "@BLU~"},
      {"no carrier", "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen = {};
    // A carrier missing from the list brings up a choice, which these answers cancel; the typed
    // code is then kept with @ in front and its case unchanged. The screen is reset first so that
    // unused answers do not reach the next case.
    for (int i = 0; i < 4; ++i) screen.dialogAnswers.push_back(Escape());
    st.dialog.DemoMode = c.demo;
    st.clients.CurrentCode = "STALE";
    Fields("JONEB", c.carrier);
    clients::CreateClientFileFromRecord(testing_support::NameEntryPartsOf(st));
    EXPECT_EQ(st.intake.NewClientInsurer, c.want29);
    EXPECT_EQ(ReadBack("JONEB.pat")[29], c.want29);
    EXPECT_EQ(st.record.ClientLines, previous);
  }
}

}  // namespace
