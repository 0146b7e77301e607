// Month files read back as they were saved: records set aside, notes without text and the
// other month's duplicates keep their places through a load and a save.
#include <gtest/gtest.h>

#include <filesystem>

#include "calendar_data/month_file.h"
#include "calendar_data/month_load.h"
#include "calendar_data/month_save.h"
#include "base/text.h"
#include "calendar_test_support.h"

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;

namespace {

class MonthReadback : public calendar_test::CalendarTest {
 protected:
  void Load(int which, int month, int year) {
    LoadMonth(which, month, year);
  }
};

// A record at 4:00 cannot be shown and is set aside; the others are shown.
const std::string kSetAside = Rec(6, 400, "EARLYB", 3, 6, 2, "before dawn");
const std::string kShown = Rec(4, 800, "SMITHJ", 1, 6, 1, "");

TEST_F(MonthReadback, RecordsSetAsideSurviveACarryOverFileThatCannotBeWritten) {
  struct Case {
    const char* what;
    bool carryOverBlocked;  // a folder stands where the carry-over file would go
  } cases[] = {{"carry-over file written", false}, {"carry-over file blocked", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder + "MAR05.tmp");
    if (c.carryOverBlocked) std::filesystem::create_directory(folder + "MAR05.tmp");
    Write("MAR05.CAL", kHeader + kSetAside + kShown);
    screen.messagesShown.clear();
    screen.messageAnswers = {frame::kAnswerNo};  // the damaged-record question
    st.grid.LoadedHalves() = 0;
    ShowMonths(3, 2005);
    Load(1, 3, 2005);
    EXPECT_EQ(st.grid.SlotText(4, 2), "SMITHJ");
    // The damaged-record question, and the carry-over file's failure when it is blocked.
    EXPECT_EQ(screen.messagesShown.size(), c.carryOverBlocked ? 2u : 1u);
    st.ClearFileError();
    SaveCalendarFile(st, st.main, st.grid, 1);
    EXPECT_EQ(st.FileError, 0);
    EXPECT_EQ(Read("MAR05.CAL"), kHeader + kSetAside + kShown);
    EXPECT_EQ(st.grid.LoadedHalves(), 0);
  }
}

TEST_F(MonthReadback, SlotsHoldingOnlyANoteOrAProcedureAreWrittenBack) {
  struct Case {
    const char* what;
    std::string record;
  } cases[] = {
      {"note alone", Rec(3, 930, "", 0, 0, 0, "call back")},
      {"procedure alone", Rec(3, 930, "", 5, 0, 0, "")},
      {"visit number alone", Rec(3, 930, "", 0, 0, 7, "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int which : {1, 2}) {
      const char* name = which == 1 ? "MAR05.CAL" : "APR05.CAL";
      Write(name, kHeader + c.record);
      st.grid.LoadedHalves() = 0;
      ShowMonths(3, 2005);
      Load(1, 3, 2005);
      Load(2, 4, 2005);
      SaveCalendarFile(st, st.main, st.grid, static_cast<int16_t>(which));
      EXPECT_EQ(Read(name), kHeader + c.record) << name;
      std::filesystem::remove(folder + "MAR05.CAL");
      std::filesystem::remove(folder + "APR05.CAL");
    }
  }
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(MonthReadback, OtherMonthDuplicatesKeepTheirPlacesThroughSaves) {
  const std::string first = Rec(9, 900, "SMITHJ", 1, 6, 1, "");
  const std::string second = Rec(9, 900, "DOEA", 2, 7, 2, "");
  Write("JUN05.CAL", kHeader + first + second);
  ShowMonths(3, 2005);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    screen.messageAnswers = {frame::kAnswerNo};  // the time-slot question for the duplicate
    Load(3, 6, 2005);
    EXPECT_EQ(base::RTrim(st.grid.PrevSlotText(9, 4)), "SMITHJ");
    st.grid.OtherMonth = 6;
    SaveCalendarFile(st, st.main, st.grid, 3);
    st.grid.OtherMonth = 0;
    EXPECT_EQ(Read("JUN05.CAL"), kHeader + first + second);
  }
}

}  // namespace
