#include "clients/find_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "support/scripted_screen.h"

namespace {

// The parts of the program's state these tests use: frame's own, the client list, the client
// record, the statement's state, the handheld link's state, the handheld data forms and the File
// Edit Screen.
struct TestState : frame::FrameState {
  clients::ClientList clients;
  clients::ClientRecordState record;
  statements::StatementState statement;
  handheld_link::SyncState sync;
  handheld_link::HandheldForms forms;
  record_editor::EditorState editor;
};

const std::string kTenClients = std::string(KEVRA_FIXTURES) + "/client_files/ten_clients.lst";

class FindClientTest : public ::testing::Test {
 protected:
  TestState st;
  testing_support::ScriptedScreen screen;

  void SetUp() override {
    st.screen = &screen;
    clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, kTenClients);
    ASSERT_EQ(st.clients.ListCount, 10);
  }
  std::string FileOf(int16_t index) const {
    return index >= 1 && index <= st.clients.ListCount ? st.clients.ListFiles[index] : std::string();
  }
};

struct FindCase {
  std::string code;
  int16_t fileNamesOnly;
  std::vector<int> answers;  // answers to the insurer question, in order
  std::string codeAfter;
  std::string file;          // "" = nothing found (index -1)
  std::string asked;        // the name in the insurer question, "" = none asked
};

TEST_F(FindClientTest, FindsByLastNameThenByFileName) {
  const int yes = frame::kAnswerYes, no = frame::kAnswerNo;
  const std::vector<FindCase> cases = {
      // Several entries share the last name: the first in list order.
      {"SMITH", 0, {}, "SMITH", "BS", ""},
      {"smith", 0, {}, "SMITH", "BS", ""},
      // A period abbreviates: the first last name that begins with the text.
      {"SMI.", 0, {}, "SMI.", "BS", ""},
      {"SMITHE.", 0, {}, "SMITHE.", "AS", ""},
      {"SMITHERS", 0, {}, "SMITHERS", "AS", ""},
      // Without a period the whole last name must match.
      {"SMIT", 0, {}, "SMIT", "", ""},
      {"BROWN", 0, {}, "BROWN", "AB", ""},
      // Codes are found when no last name fits.
      {"mj", 0, {}, "MJ", "MJ", ""},
      {"TM", 0, {}, "TM", "TM", ""},
      {"ZZZ", 0, {}, "ZZZ", "", ""},
      {"", 0, {}, "", "", ""},
      // A lone period is no prefix of anything.
      {".", 0, {}, ".", "", ""},
      // An insurer typed without its "@": asked once; Yes takes it and puts the "@" in front.
      {"ACME", 0, {yes}, "@ACME", "@ACME", "ACME"},
      {"acme", 0, {no}, "ACME", "", "ACME"},
      // By prefix the insurer's last name is asked about first; No goes on to the file names.
      {"ACME.", 0, {no}, "ACME.", "", "ACME."},
      {"ACME.", 0, {yes}, "@ACME.", "@ACME", "ACME."},
      // File names only: last names never match and are never asked about.
      {"SMITH", 1, {}, "SMITH", "", ""},
      {"js", 1, {}, "JS", "JS", ""},
      {"@acme", 1, {}, "@ACME", "@ACME", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code '" + c.code + "' fileNamesOnly " + std::to_string(c.fileNamesOnly));
    screen.messagesShown.clear();
    screen.messageAnswers.assign(c.answers.begin(), c.answers.end());
    std::string code = c.code;
    int16_t index = 99;
    clients::FindClient(st.clients, *st.screen, code, index, c.fileNamesOnly);
    EXPECT_EQ(code, c.codeAfter);
    if (c.file.empty()) {
      EXPECT_EQ(index, -1);
    } else {
      EXPECT_EQ(FileOf(index), c.file);
    }
    if (c.asked.empty()) {
      EXPECT_TRUE(screen.messagesShown.empty());
    } else {
      ASSERT_EQ(screen.messagesShown.size(), 1u);
      EXPECT_EQ(screen.messagesShown[0].text, "Is " + c.asked + " an insurance company?");
      EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNo);
    }
  }
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(FindClientTest, EmptyListFindsNothing) {
  TestState empty;
  testing_support::ScriptedScreen quiet;
  empty.screen = &quiet;
  std::string code = "JS";
  int16_t index = 0;
  clients::FindClient(empty.clients, *empty.screen, code, index, 0);
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(quiet.messagesShown.empty());
}

}  // namespace
