// The steps frame's parts offer the subsystems above it: settings lines stored through the
// bounds-checked accessor, the handheld values taken from line 67, the users' backup lists,
// the dialog box's requests, the month picker's record and the filler mark held for a while.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "base/text_tables.h"
#include "frame/dialog_state.h"
#include "frame/frame_state.h"
#include "frame/month_pick_result.h"
#include "frame/settings.h"
#include "frame/viewer_state.h"

namespace {

// Stands after each file name in a backup list, and also before the first name while the list is
// being built.
const std::string kMark = base::Chr(200);

TEST(SettingsSteps, LinesGrowToHoldTheLineAndANegativeNumberTouchesNone) {
  frame::Settings s;
  s.UserData.assign(3, "old");
  s.Line(5) = "five";
  ASSERT_EQ(s.UserData.size(), 6u);
  EXPECT_EQ(s.UserData[5], "five");
  EXPECT_EQ(s.UserData[4], "");
  s.Line(-1) = "nowhere";
  EXPECT_EQ(s.UserData.size(), 6u);
  for (const std::string& line : s.UserData) EXPECT_NE(line, "nowhere");
  EXPECT_EQ(s.Line(-1), "") << "the scratch line is handed out empty each time";

  EXPECT_EQ(s.UserDataChanged, 0) << "Line and PutLine leave the settings unchanged";
  s.PutLine(1, "put");
  EXPECT_EQ(s.UserDataChanged, 0);
  // StoreLine is the one of the three that also marks the settings as changed.
  s.StoreLine(7, "stored");
  EXPECT_EQ(s.UserData[7], "stored");
  EXPECT_EQ(s.UserDataChanged, 1);
}

// Each case starts from new settings and checks all six values, so a field that also wrote into a
// neighbour's place would show. Fields 2 and 3 are read as numbers, the others kept as text.
TEST(SettingsSteps, Line67FieldsTakeTheirValues) {
  struct Case { int field; const char* text; int16_t back, ahead; const char* user, *folder, *choice, *seven; };
  const Case kCases[] = {
      {2, "3,12,Ann,", 3, 0, "", "", "", ""},      // the leading number of the rest of the line
      {3, " 1 2", 0, 12, "", "", "", ""},          // blanks skipped as Val skips them
      {4, "Ann Smith", 0, 0, "Ann Smith", "", "", ""},
      {5, "c:\\palm", 0, 0, "", "c:\\palm", "", ""},
      {6, "7", 0, 0, "", "", "7", ""},
      {7, "x", 0, 0, "", "", "", "x"},
      {8, "9", 0, 0, "", "", "", ""},              // field 8 is the security field: not taken here
  };
  for (const Case& c : kCases) {
    frame::Settings s;
    s.TakeHotsyncField(c.field, c.text);
    EXPECT_EQ(s.MonthsBack, c.back) << c.field;
    EXPECT_EQ(s.MonthsAhead, c.ahead) << c.field;
    EXPECT_EQ(s.HandheldUser, c.user) << c.field;
    EXPECT_EQ(s.PalmFolder, c.folder) << c.field;
    EXPECT_EQ(s.SyncTransferChoice, c.choice) << c.field;
    EXPECT_EQ(s.SyncSetting7, c.seven) << c.field;
  }
}

// Filling replaces only a 0, raising replaces anything below the given count. So -3 and 1 stay as
// they are when filled with 1, but both become 2 when raised to 2.
TEST(SettingsSteps, MonthCountsFillOnlyWhatIsUnsetAndRiseOnlyWhatIsBelow) {
  struct Case { int16_t back, ahead; int16_t filledBack, filledAhead; int16_t raisedBack, raisedAhead; };
  const Case kCases[] = {
      {0, 0, 1, 1, 2, 2},
      {0, 5, 1, 5, 2, 5},
      {-3, 1, -3, 1, 2, 2},  // a negative count is set, not unset
      {4, 9, 4, 9, 4, 9},
  };
  for (const Case& c : kCases) {
    frame::Settings s;
    s.SetHandheldMonths(c.back, c.ahead);
    s.FillUnsetHandheldMonths(1);
    EXPECT_EQ(s.MonthsBack, c.filledBack);
    EXPECT_EQ(s.MonthsAhead, c.filledAhead);
    // Filling has changed the counts, so they are set again to let raising start from the case's
    // own values.
    s.SetHandheldMonths(c.back, c.ahead);
    s.RaiseHandheldMonths(2);
    EXPECT_EQ(s.MonthsBack, c.raisedBack);
    EXPECT_EQ(s.MonthsAhead, c.raisedAhead);
  }
}

// A text whose number is 0 counts as missing: "0" becomes "7:00" and "x" becomes 60 minutes.
// "8:30" has the number 8, so its text is kept whole.
TEST(SettingsSteps, SlotTimesTakeTheirDefaultsOnlyWhereNoNumberStands) {
  struct Case { const char* first, *minutes; const char* firstAfter; int16_t slot; };
  const Case kCases[] = {
      {"", "", "7:00", 60},
      {"8:30", "45", "8:30", 45},
      {"0", "x", "7:00", 60},
      {"9", "30.5", "9", 30},  // halves go to the even number
  };
  for (const Case& c : kCases) {
    frame::Settings s;
    s.UserData[70] = c.first;
    s.UserData[71] = c.minutes;
    s.TakeSlotTimes();
    EXPECT_EQ(s.FirstApptTime, c.firstAfter) << c.first;
    EXPECT_EQ(s.UserData[70], c.firstAfter) << c.first;
    EXPECT_EQ(s.SlotMinutes, c.slot) << c.minutes;
  }
}

TEST(SettingsSteps, ADataFolderNamesLines12And0And56AndTheFoldersFollow) {
  frame::Settings s;
  s.ProgramFolder = "/srv/practice/";
  s.UseDataFolder("/srv/practice/infoab/", "/srv/practice/infoab/NOTES/");
  EXPECT_EQ(s.UserData[12], "/srv/practice/infoab/");
  EXPECT_EQ(s.UserData[0], "/srv/practice/infoab/");
  EXPECT_EQ(s.UserData[56], "/srv/practice/infoab/NOTES/");
  EXPECT_EQ(s.DataFolder, "/srv/practice/infoab/");
  EXPECT_EQ(s.NotesFolder, "/srv/practice/infoab/NOTES/");
  s.UserData[0] = "elsewhere";
  s.ReturnToDataFolder();
  EXPECT_EQ(s.UserData[0], "/srv/practice/infoab/");
}

// The fallback list is built from the client term, "Patient" giving "Patients.lst" and a mark. It
// is used for a user with no list, with a list of nothing but a mark, or with a number past the
// end.
TEST(SettingsSteps, AUserTakesUpTheBackupListHeKeptOrHisClientListAlone) {
  frame::Settings s;
  s.ClientTerm = "Patient";
  s.UserBackupLists.assign(1, "");
  s.KeepBackupList(2, "ABC" + kMark);
  ASSERT_GE(s.UserBackupLists.size(), 3u);
  EXPECT_EQ(s.UserBackupLists[2], "ABC" + kMark);
  s.KeepBackupList(-1, "MAIN" + kMark);
  EXPECT_EQ(s.UserBackupLists[0], "MAIN" + kMark) << "a number below 0 is the main user";

  EXPECT_EQ(s.BackupListToTakeUp(2), "ABC" + kMark);
  EXPECT_EQ(s.BackupListToTakeUp(1), "Patients.lst" + kMark) << "kept none";
  s.KeepBackupList(1, kMark);
  EXPECT_EQ(s.BackupListToTakeUp(1), "Patients.lst" + kMark) << "kept a list naming no file";
  EXPECT_EQ(s.BackupListToTakeUp(9), "Patients.lst" + kMark) << "beyond the lists";
  // Keeping turns a number below 0 into entry 0, but taking up does not: "MAIN" stands there, yet
  // the client list is the answer.
  EXPECT_EQ(s.BackupListToTakeUp(-1), "Patients.lst" + kMark);
}

// Names are compared whole and without regard to case: "abc.pat" is already listed, while "AB" is
// added although "ABC.PAT" begins with the same letters. A search for the bare text, without its
// marks, would wrongly leave it out.
TEST(ViewerSteps, TheBackupListNamesEachFileOnceWhateverItsCase) {
  frame::ViewerState v;
  v.StartBackupList();
  EXPECT_EQ(v.BackupList, kMark);
  v.AddToBackupList("ABC.PAT");
  v.AddToBackupList("abc.pat");
  v.AddToBackupList("AB");
  EXPECT_EQ(v.BackupList, kMark + "ABC.PAT" + kMark + "AB" + kMark);
  v.StartBackupList();
  EXPECT_EQ(v.BackupList, kMark + "ABC.PAT" + kMark + "AB" + kMark) << "a started list stays";
  v.DropLeadingBackupMark();
  EXPECT_EQ(v.BackupList, "ABC.PAT" + kMark + "AB" + kMark);
  v.DropLeadingBackupMark();
  EXPECT_EQ(v.BackupList, "ABC.PAT" + kMark + "AB" + kMark) << "only a leading mark goes";
  // An empty list has no first character to look at, and dropping the mark must leave it empty.
  v.UseBackupList("");
  v.DropLeadingBackupMark();
  EXPECT_EQ(v.BackupList, "");
}

// KevraMode holds two separate values, the form's mode at 0 and the low place at 1, so setting
// either must not disturb the other.
TEST(DialogSteps, TheLowPlaceIsAskedForAndTakenBackAndTheScriptEndsTheReplay) {
  frame::DialogState d;
  EXPECT_FALSE(d.NextBoxLow());
  d.PlaceNextBoxLow();
  EXPECT_TRUE(d.NextBoxLow());
  EXPECT_EQ(d.KevraMode[1], 1);
  d.PlaceNextBoxLow(false);
  EXPECT_EQ(d.KevraMode[1], 0);
  d.SetKevraFormMode(7);
  EXPECT_EQ(d.KevraMode[0], 7);
  EXPECT_EQ(d.KevraMode[1], 0) << "the mode word leaves the placing alone";

  d.DemoMode = 1;
  std::string line = "kept";
  EXPECT_FALSE(d.NextDemoLine(line)) << "no script is open";
  EXPECT_EQ(d.DemoMode, 0) << "the replay stops and the user takes over";
}

// StartFor clears the picked and marked days of the last pick but keeps the month, so the picker
// opens where it was last unless MarkDate names another date.
TEST(MonthPickSteps, APickStartsUnmarkedAndAMarkedDateOpensItsMonth) {
  frame::MonthPickResult pick;
  pick.day = 9;
  pick.markDay = 3;
  pick.month = 4;
  pick.StartFor(91);
  EXPECT_EQ(pick.field, 91);
  EXPECT_EQ(pick.day, 0);
  EXPECT_EQ(pick.markDay, 0);
  EXPECT_EQ(pick.month, 4) << "the month to show stays until a date is marked";
  pick.MarkDate(2, 29, 2004);
  EXPECT_EQ(pick.month, 2);
  EXPECT_EQ(pick.markDay, 29);
  EXPECT_EQ(pick.year, 2004);
  pick.day = 5;
  // Forgetting the day doesn't end the pick: done stays 0 until EndWait sets it, which is what a
  // waiting caller can look for.
  pick.ForgetPickedDay();
  EXPECT_EQ(pick.day, 0);
  EXPECT_EQ(pick.done, 0);
  pick.EndWait();
  EXPECT_EQ(pick.done, 1);
}

TEST(TableSteps, TheFillerMarkComesBackOnEveryWayOutAndFebruaryFollowsTheYear) {
  base::TextTables t;
  base::InitTextTables(t);
  // A copy, because the scopes below change the mark in t itself. It must not be empty, or the
  // outer scope's "" would look the same as the restored mark.
  const std::string filler = t.FillerMark;
  ASSERT_FALSE(filler.empty());
  {
    const frame::FillerMarkScope off(t, "");
    EXPECT_EQ(t.FillerMark, "");
    {
      // Scopes nest and must end in reverse order, as each puts back what it found: the inner one
      // restores "", not the first filler.
      const frame::FillerMarkScope blank(t, " ");
      EXPECT_EQ(t.FillerMark, " ");
    }
    EXPECT_EQ(t.FillerMark, "") << "the inner scope gives back the mark it found";
  }
  EXPECT_EQ(t.FillerMark, filler);

  // MonthDays is indexed by month number, so February is 2. The year 2003 after 2004 shows that
  // the leap day is taken away again as well as added.
  frame::SetFebruaryFor(t, 2004);
  EXPECT_EQ(t.MonthDays[2], 29);
  frame::SetFebruaryFor(t, 2003);
  EXPECT_EQ(t.MonthDays[2], 28);
  frame::SetWeekToShow(t, "03/01/2004");
  EXPECT_EQ(t.StartWeekDate(), "03/01/2004");
}

}  // namespace
