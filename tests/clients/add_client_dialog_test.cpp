/*
 * Drives the Add Client menu command with scripted answers and checks the code it makes from the
 * typed text and the button used. The fixture gives each test a two-entry list and a temporary
 * folder for data and notes. Ask runs the command once and cancels whatever question follows the
 * first, so most tests stop before a client is added. The last test accepts that question and goes
 * on through the entry form to the new list entry and its file.
 */
#include "clients/add_client_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "clients/client_list_file.h"
#include "platform/files.h"
#include "support/client_parts.h"
#include "support/scripted_client_info.h"
#include "support/scripted_screen.h"
#include "support/typing_screen.h"
#include "support/temp_folder.h"

namespace {

using testing_support::DialogAnswer;

using testing_support::TypingScreen;

class AddClientDialogTest : public ::testing::Test {
 protected:
  AppState st;
  // The screen is built from st.dialog, so st must stay declared before it.
  TypingScreen screen{st.dialog};
  testing_support::TempFolder temp{"kevra_addclient"};

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.screen = &screen;
    st.settings.DataFolder = temp.path();
    st.settings.NotesFolder = temp.path();
    // The lines come in pairs, an entry and then its code, so the list starts with two clients.
    clients::LoadClientListLines(st, st.clients, {"Smith, John\\SMITJ", "SMITJ", "@BLUE CROSS\\@BLUEC", "@BLUEC"});
  }
  // Answers the Add Client question and cancels the unlisted-name question after it.
  void Ask(const std::string& typedText, const DialogAnswer& answer) {
    // Cleared so that a test can call Ask repeatedly and count only the questions of the latest
    // call.
    screen.dialogsAsked.clear();
    screen.typed = {typedText};
    screen.dialogAnswers = {answer, testing_support::Escape()};
    clients::AddClientFromMenu(testing_support::NameEntryPartsOf(st));
  }
};

// A button's answer is its number, so the code must come from the text typed in the box; Enter
// (13) answers with the text itself. Button 2 adds an "@" only where none was typed: "@doe" and
// "doe" both give @DOE.
TEST_F(AddClientDialogTest, TheButtonsMakeTheCode) {
  struct Case {
    std::string typed;
    DialogAnswer answer;
    std::string code;
  };
  for (const Case& c : std::vector<Case>{{"@doe", {"2", 0, 2}, "@DOE"},
                                         {"doe", {"2", 0, 2}, "@DOE"},
                                         {"doe", {"1", 0, 1}, "DOE"},
                                         {" doe", {"doe", 13, 13}, "DOE"},
                                         {"d", {"d", 13, 13}, "D"}}) {
    SCOPED_TRACE(c.typed + " " + c.answer.answer);
    // Emptied so that the code left by the row before cannot satisfy this one.
    st.clients.SlotEntryText.clear();
    Ask(c.typed, c.answer);
    EXPECT_EQ(st.clients.SlotEntryText, c.code);
    ASSERT_GE(screen.dialogsAsked.size(), 1u);
    const frame::DialogArgs& first = screen.dialogsAsked[0];
    EXPECT_EQ(first.line3, "Input the Client's last name or the Client code you would like to use for this Client.");
    EXPECT_EQ(first.line2, "If you are adding an Insurance Co., enter the name or code you would like to use.");
    EXPECT_EQ(first.layout, 30);
    EXPECT_EQ(st.clients.ListCount, 2);  // the unlisted-name question was cancelled
    EXPECT_EQ(st.clients.CurrentCode, "");
  }
}

// Button 3 must act like Escape: one question is asked, the Escape scripted for a second one stays
// unused, and the earlier slot text survives.
TEST_F(AddClientDialogTest, EscapeAndCancelChangeNothing) {
  for (const DialogAnswer& a : {testing_support::Escape(), DialogAnswer{"3", 1, 3}}) {
    st.clients.SlotEntryText = "before";
    Ask("doe", a);
    EXPECT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(st.clients.SlotEntryText, "before");
    EXPECT_EQ(st.clients.ListCount, 2);
    EXPECT_EQ(st.dialog.DialogCaptions[1], "OK (Client)");
    EXPECT_EQ(st.dialog.DialogCaptions[2], "Insurance Co.");
    EXPECT_EQ(st.dialog.DialogCaptions[3], "CANC");
  }
}

// Both codes get a second dialog with the reason, which Ask answers with Escape, and the list
// keeps its two entries. The listed code is matched in upper case, so "smitj" finds SMITJ.
TEST_F(AddClientDialogTest, AListedCodeIsToldAndABadOneRefused) {
  Ask("smitj", {"smitj", 13, 13});
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(screen.dialogsAsked[1].line1, "SMITJ is already in your Clientlist.");
  EXPECT_EQ(st.clients.ListCount, 2);

  Ask("../etc", {"../etc", 13, 13});
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_NE(screen.DialogText(1).find("cannot be a file name"), std::string::npos);
  EXPECT_EQ(st.clients.ListCount, 2);
}

TEST_F(AddClientDialogTest, ANewCodeAddsItsEntryAndItsFile) {
  using namespace testing_support;
  ScriptedClientInfo form;
  // The form is a local object that st only points to, so the command has to run while this test's
  // scope is alive.
  st.intake.form = &form;
  form.turns = {TypeInto(0, "Jane"), TypeInto(1, "Doe"), TypeInto(2, "555-1234"), TypeInto(4, "1 Elm St"),
                TypeInto(5, "Salem, MA 01970"), TypeInto(6, "01/02/2010"), TypeInsurer("@BLUEC"), PressEnter()};
  // One typed text for each of the two dialogs.
  screen.typed = {"doej", "doej"};
  screen.dialogAnswers = {{"doej", 13, 13},  // the code
                          Typed("DOEJ")};    // OK as is
  clients::AddClientFromMenu(testing_support::NameEntryPartsOf(st));
  EXPECT_EQ(form.runs, 1);
  EXPECT_EQ(st.clients.ListCount, 3);
  std::string file;
  // The entry is found by its start, not by an assumed position. It begins with the last name from
  // form field 1, then the first name from field 0.
  for (int i = 1; i <= st.clients.ListCount; ++i)
    if (st.clients.ListEntries[static_cast<size_t>(i)].rfind("Doe, Jane", 0) == 0) file = st.clients.ListFiles[static_cast<size_t>(i)];
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(platform::FileExists(temp.path() + file + ".pat")) << file;
  EXPECT_EQ(st.input.PendingCommand, 0);
  EXPECT_EQ(st.input.PendingKey, 13);  // the entry form's Done leaves Enter for the loop
}

}  // namespace
