#include "handheld_link/palm_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text_tables.h"
#include "base/text.h"
#include "handheld_link/conversion_link.h"
#include "handheld_link/hotsync_init.h"
#include "main_window/menu_commands.h"
#include "main_window/loop_state.h"
#include "platform/registration.h"
#include "support/app_fixture.h"

namespace {

namespace fs = std::filesystem;
using handheld_link::PalmSetup;

const std::string kDesktop = std::string(KEVRA_FIXTURES) + "/conversion_control/desktop";
const int kYes = frame::kAnswerYes, kNo = frame::kAnswerNo, kCancel = frame::kAnswerCancel, kOk = frame::kAnswerOk;

class PalmSetupForm : public testing_support::AppFixture {
 protected:
  std::string program;
  std::vector<std::string> months;  // "month/year" of every month the transfer loaded

  // No control is registered here, because most of the form works without one. The fixed date
  // keeps the transferred months independent of the day the test runs.
  void SetUp() override {
    program = folder + "prog/";
    fs::create_directories(program + "data");
    st.settings.ProgramFolder = program;
    st.settings.DataFolder = program + "data/";
    st.main.TodayText = "11-20-2024";
    st.sync.SyncMode = 1;
    st.sync.HandheldMdbSize = 5000;  // a database that holds appointments: no warning
  }

  // Call this once per test and after SetUp, whose folders it uses. The copy does not overwrite,
  // so a second call would fail on files already there. The desktop folder lands where c:\palm is
  // looked for.
  void Control() {
    ASSERT_TRUE(platform::RegisterControlLibrary(program, KEVRA_CONTROL_LIBRARY));
    ASSERT_TRUE(handheld_link::CreateConversionControl(st, st.sync, st.main));
    fs::copy(kDesktop, program + "palm", fs::copy_options::recursive);
    ASSERT_EQ(handheld_link::CreatePilotMDB(st.sync, st.settings.DataFolder + "palmdate.mdb"), 0);
  }

  // Replaces the form's month loading with a note of the month asked for, such as "11/2024". It
  // acts on one form only, so each new form needs it before Transfer.
  void Record(PalmSetup& f) {
    f.LoadMonth = [this](const handheld_link::MonthLoadParts& s) {
      EXPECT_EQ(s.grid.LoadMode, 4);
      months.push_back(std::to_string(s.grid.LoadMonth) + "/" + std::to_string(s.grid.LoadYear));
    };
  }

  bool Told(const std::string& part) const {
    for (const auto& m : screen.messagesShown)
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(PalmSetupForm, DoneFromABlankStateStoresTheDefaults) {
  PalmSetup f(st.MonthLoad());
  f.Open();
  EXPECT_EQ(f.MonthsBackText(), "2");
  EXPECT_EQ(f.MonthsAheadText(), "2");
  // Nothing is picked in the list when no choice is stored, yet Done below stores "5". List
  // positions count from 0 and stored choices from 1, so "5" is position 4 and "Disable Palm
  // interface" at 6 is stored as "7".
  EXPECT_EQ(f.TransferIndex(), -1);
  EXPECT_EQ(f.EncryptionIndex(), 0);
  EXPECT_EQ(f.EncryptionItems()[0], "No encryption (Maximum speed)");
  EXPECT_EQ(f.TransferItems()[0], "All active Clients");
  EXPECT_EQ(f.TransferItems()[6], "Disable Palm interface");
  screen.messageAnswers = {kYes};  // no name: go on
  f.Done();
  EXPECT_TRUE(f.Finished());
  EXPECT_EQ(st.settings.UserData[67], ", 2, 2,,,5,,00,");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  EXPECT_EQ(screen.messagesShown.at(0).text, handheld_link::kFurnishNameGreenBox);
  EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNoCancel + static_cast<int>(frame::kMbIconStop));
}

TEST_F(PalmSetupForm, TheMonthBoxes) {
  // The first pair is stored before opening, the typed pair goes into the boxes, the shown pair is
  // what they hold after Open, and the stored pair is the state after Done.
  struct Case {
    int16_t back, ahead;
    std::string typedBack, typedAhead;
    std::string shownBack, shownAhead;
    int16_t storedBack, storedAhead;
    bool refused;
  };
  // In the second case a stored 0 is shown as 2 and Done stores that 2. In the third, typed 0 and
  // -3 both end as 1. The upper limit is inclusive: 12 passes and 13 keeps the form open.
  const std::vector<Case> cases = {
      {3, 5, "", "", "3", "5", 3, 5, false},      // stored counts are shown
      {0, 5, "", "", "2", "5", 2, 5, false},      // an unset count shows 2
      {2, 2, "0", "-3", "2", "2", 1, 1, false},   // below 1 becomes 1
      {2, 2, "13", "", "2", "2", 2, 2, true},     // more than a year is refused
      {2, 2, "12", "12", "2", "2", 12, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typedBack + "/" + c.typedAhead);
    st = AppState();
    Connect();
    SetUp();
    st.settings.HandheldUser = "Bob";
    st.settings.MonthsBack = c.back;
    st.settings.MonthsAhead = c.ahead;
    PalmSetup f(st.MonthLoad());
    f.Open();
    EXPECT_EQ(f.MonthsBackText(), c.shownBack);
    EXPECT_EQ(f.MonthsAheadText(), c.shownAhead);
    // An empty entry in the table leaves the box as Open filled it; it does not clear the box.
    if (!c.typedBack.empty()) f.SetMonthsBackText(c.typedBack);
    if (!c.typedAhead.empty()) f.SetMonthsAheadText(c.typedAhead);
    screen.messagesShown.clear();
    f.Done();
    EXPECT_EQ(f.Finished(), !c.refused);
    EXPECT_EQ(Told(handheld_link::kMonthsTooMany), c.refused);
    if (!c.refused) {
      EXPECT_EQ(st.settings.MonthsBack, c.storedBack);
      EXPECT_EQ(st.settings.MonthsAhead, c.storedAhead);
    } else {
      EXPECT_LE(st.settings.MonthsBack, 12);
    }
  }
}

TEST_F(PalmSetupForm, DisablingTheLinkSwitchesItOffWithoutAWarning) {
  // A size of 0 would bring the warning about untransferred data for another choice, so the empty
  // message list below shows that disabling skips it.
  st.sync.HandheldMdbSize = 0;
  st.settings.HandheldUser = "Bob";
  PalmSetup f(st.MonthLoad());
  f.Open();
  f.ChooseTransfer(6);
  f.Done();
  EXPECT_TRUE(f.Finished());
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_EQ(st.sync.SyncMode, 0);
  EXPECT_EQ(st.settings.SyncTransferChoice, "7");

  // Any other choice on a small database warns first; No keeps the form open.
  st.sync.SyncMode = 1;
  PalmSetup g(st.MonthLoad());
  g.Open();
  g.ChooseTransfer(3);
  screen.messageAnswers = {kNo};
  g.Done();
  EXPECT_FALSE(g.Finished());
  EXPECT_EQ(screen.messagesShown.at(0).text, handheld_link::kUntransferredWarning);
}

TEST_F(PalmSetupForm, AnEmptyNameAnsweredNoStaysAndCancelGoesOn) {
  PalmSetup f(st.MonthLoad());
  f.Open();
  screen.messageAnswers = {kNo};
  f.Done();
  EXPECT_FALSE(f.Finished());
  // A refused Done leaves the same form usable. Cancel counts as going on here, just like Yes;
  // only No keeps the form open.
  screen.messageAnswers = {kCancel};
  f.Done();
  EXPECT_TRUE(f.Finished());
  EXPECT_EQ(st.settings.UserData[67], ", 2, 2,,,5,,00,");
}

// The Special menu opens the form with the link off, to set a password or the level: DONE
// asks for no handheld and the link stays off, so that no start asks about the handheld again.
TEST_F(PalmSetupForm, WithTheLinkOffDoneNeedsNoHandheldAndKeepsTheLinkOff) {
  struct Case {
    const char* what;
    int chosen;  // the item the user picks, -1 for none
  } cases[] = {{"the list left as it opened", -1}, {"Disable Palm interface picked", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.messagesShown.clear();
    st.sync.SyncMode = 0;
    st.sync.HandheldMdbSize = 0;
    st.settings.SyncTransferChoice = "7";
    st.settings.HandheldUser.clear();
    st.settings.UserData[67] = ", 0, 0,,,7,,0-1,";
    int opened = 0;
    // The menu command reaches the form through this hook, so the checks inside run while the form
    // is open and the counter proves that it opened once.
    st.sync.RunPalmSetupForm = [&](PalmSetup& f) {
      ++opened;
      EXPECT_EQ(f.TransferIndex(), 6) << "the list shows the link off";
      if (c.chosen >= 0) f.ChooseTransfer(c.chosen);
      f.Done();
      EXPECT_TRUE(f.Finished()) << "DONE refused";
    };
    main_window::LoopState loop;
    main_window::SecuritySettings(st.MonthLoad(), loop);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(Told(handheld_link::kFurnishNameGreenBox));
    EXPECT_FALSE(Told(handheld_link::kUntransferredWarning));
    EXPECT_EQ(st.settings.SyncTransferChoice, "7");
    EXPECT_EQ(st.sync.SyncMode, 0);
    // Compares the first ten characters only, up to and including the choice. The month counts
    // went from 0 to 1 while the "7" stayed.
    EXPECT_EQ(base::Mid(st.settings.UserData[67], 1, 10), ", 1, 1,,,7");
  }
}

TEST_F(PalmSetupForm, TheNameIsTrimmedAndTheFolderLosesOneTrailingSeparator) {
  struct Case {
    std::string typed, stored;
  };
  // One separator is removed, whether backslash or slash: with two at the end, one remains.
  const std::vector<Case> cases = {
      {"c:\\palm\\", "c:\\palm"}, {"c:\\palm\\\\", "c:\\palm\\"}, {"/home/me/palm/", "/home/me/palm"}, {"x", "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PalmSetup f(st.MonthLoad());
    f.Open();
    f.SetFolderText(c.typed);
    f.SetUserText("  Bob ");
    EXPECT_EQ(st.settings.PalmFolder, c.stored);
    EXPECT_EQ(st.settings.HandheldUser, "Bob");
    // Unset counts were raised to 1 by the opening.
    EXPECT_EQ(st.settings.UserData[67], ", 1, 1,Bob," + c.stored + ",,,00,");
  }
}

TEST_F(PalmSetupForm, TheStoredChoiceAndLevelAreShownAndNoChosenLevelKeepsTheLevelInForce) {
  st.settings.SyncTransferChoice = "3";
  st.security.SecurityLevel = 4;
  st.settings.HandheldUser = "Bob";
  PalmSetup f(st.MonthLoad());
  f.Open();
  EXPECT_EQ(f.TransferIndex(), 2);
  EXPECT_EQ(f.EncryptionIndex(), 4);
  // With -1 nothing is selected in either list. The two fall back differently: the level in force
  // stays at 4, but the stored choice "3" is replaced by the default "5".
  f.ChooseEncryption(-1);
  f.ChooseTransfer(-1);
  f.Done();
  EXPECT_EQ(st.security.SecurityLevel, 4);
  EXPECT_EQ(st.settings.SyncTransferChoice, "5");
  // "7" and "0" show no chosen item.
  for (const char* choice : {"7", "0"}) {
    // SetUp turned the link on for this test. In the menu test above, where it is off, the same
    // "7" is shown as item 6.
    st.settings.SyncTransferChoice = choice;
    PalmSetup g(st.MonthLoad());
    g.Open();
    EXPECT_EQ(g.TransferIndex(), -1) << choice;
  }
}

TEST_F(PalmSetupForm, TheCloseBoxRunsTheClosingStepAndEndsTheWait) {
  int ran = 0;
  st.sync.RunPalmSetupForm = [&ran](PalmSetup& f) {
    ++ran;
    f.SetMonthsBackText("4");
    f.Close();
  };
  // Starts at 7 so that the 0 checked below must have been set by the call; no transfer ran.
  int16_t pushed = 7;
  handheld_link::RunPalmSetup(st.MonthLoad(), pushed);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(pushed, 0);
  EXPECT_EQ(st.settings.MonthsBack, 4);
  // The typed 4 and the shown 2 are both stored by closing. Unlike Done, Close leaves an unpicked
  // transfer choice empty.
  EXPECT_EQ(st.settings.UserData[67], ", 4, 2,,,,,00,");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
}

TEST_F(PalmSetupForm, TheTransferWalksTheMonthsAroundTodayInOrder) {
  struct Case {
    std::string today, back, ahead;
    std::vector<std::string> months;
  };
  // The window includes the current month, so it has back + ahead + 1 entries: 2 and 2 give 5, 12
  // and 1 give 14. It runs across the turn of the year in both directions, as from 11/2024 to
  // 1/2025.
  const std::vector<Case> cases = {
      {"11-20-2024", "2", "2", {"9/2024", "10/2024", "11/2024", "12/2024", "1/2025"}},
      {"01-05-2025", "1", "1", {"12/2024", "1/2025", "2/2025"}},
      {"06-01-2025", "12", "1", {"6/2024", "7/2024", "8/2024", "9/2024", "10/2024", "11/2024", "12/2024", "1/2025",
                                 "2/2025", "3/2025", "4/2025", "5/2025", "6/2025", "7/2025"}},
  };
  Control();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today);
    months.clear();
    st.main.TodayText = c.today;
    // The week shown does not move the window.
    st.tables.StartWeekDate() = "03/03/2031";
    st.settings.HandheldUser = "Bob";
    st.settings.PalmFolder = "c:\\palm";
    PalmSetup f(st.MonthLoad());
    Record(f);
    f.Open();
    f.SetMonthsBackText(c.back);
    f.SetMonthsAheadText(c.ahead);
    f.Transfer();
    EXPECT_EQ(months, c.months);
    EXPECT_EQ(st.sync.CalendarPushedToHandheld, 1);
    EXPECT_EQ(st.settings.HandheldUser, "Bob");
    EXPECT_EQ(st.sync.HandheldUserFolder, "Bob");
    // A lower bound that grows with the window: 2 and 2 months need at least 4 * 500 + 1000 =
    // 3000, and 12 and 1 need 7500.
    EXPECT_GE(st.image.HandheldCapacity, (base::Val(c.back) + base::Val(c.ahead)) * 500 + 1000);
    EXPECT_TRUE(st.sync.DatebookHold);
  }
}

TEST_F(PalmSetupForm, TheTransferRefusesAnUnknownOrMismatchedName) {
  Control();
  struct Case {
    std::string user, message;
  };
  // An empty name, a name without a folder and a name in the wrong case each get their own
  // message. The user folder is "Bob", so "bob" is refused and is shown in capitals.
  const std::vector<Case> cases = {
      {"", handheld_link::kFurnishNameGreenBox},
      {"Nobody", handheld_link::kFurnishNameIncorrect},
      {"bob", "The name assigned to your handheld, BOB, is too long for KEVRA."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    months.clear();
    screen.messagesShown.clear();
    st.settings.HandheldUser = c.user;
    st.settings.PalmFolder = "c:\\palm";
    PalmSetup f(st.MonthLoad());
    Record(f);
    f.Open();
    screen.messageAnswers = {kOk};
    f.Transfer();
    ASSERT_EQ(screen.messagesShown.size(), 1u);
    EXPECT_EQ(screen.messagesShown[0].text.rfind(c.message, 0), 0u);
    // The refusal comes before the first month is loaded, and the form stays open for another try.
    EXPECT_TRUE(months.empty());
    EXPECT_FALSE(f.Finished());
  }
  EXPECT_TRUE(st.settings.HandheldUser.empty());  // the mismatch empties the name
}

TEST_F(PalmSetupForm, AfterStartUpTheTransferAsksFirstAndSavesTheShownMonths) {
  Control();
  // Filling the text tables is what makes the form treat the program as started. The other
  // transfer tests leave them unfilled and get no question; the assert below guards this
  // precondition.
  base::InitTextTables(st.tables);
  ASSERT_FALSE(st.tables.FillerMark.empty());
  st.settings.HandheldUser = "Bob";
  st.settings.PalmFolder = "c:\\palm";
  PalmSetup f(st.MonthLoad());
  Record(f);
  f.Open();
  // No stops the transfer before a month is loaded, and the same form can then be asked again.
  screen.messageAnswers = {kNo};
  f.Transfer();
  EXPECT_TRUE(months.empty());
  EXPECT_EQ(screen.messagesShown.at(0).text, handheld_link::kRestartQuestion);
  screen.messageAnswers = {kYes};
  f.Transfer();
  // The boxes still hold their default of 2 and 2, which with the current month makes 5.
  EXPECT_EQ(months.size(), 5u);
  EXPECT_EQ(screen.prompts[1], "Saving calendar data.          ");
}

}  // namespace
