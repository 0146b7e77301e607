// Typed slot entry: the rules a typed text goes through, what happens to the appointment it
// replaces, the commit of a box that was left, and an entry the user takes back, which must
// leave the grid and every file of the data folder as they were.
#include "main_window/typed_slot_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "calendar_data/engine_fixture.h"
#include "main_window/fake_calendar_view.h"
#include "main_window/loop_test_support.h"
#include "main_window/week_display.h"
#include "platform/files.h"
#include "support/recording_combo.h"

namespace {

using calendar_test::kMon;
using calendar_test::kRow900;
using main_window::LoopEntry;
using testing_support::MonthFile;
using testing_support::Rec;

constexpr int kRow1200 = 5;

TEST(TypedText, IsNormalisedBeforeTheLookup) {
  const std::string twentyFive = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const struct {
    std::string typed, normalised;
    bool entry;
  } cases[] = {
      {"7:30 SMITH", "", false},
      {"smith jones", "smithjones", true},
      {".lunch with Ann", ".lunch with Ann", true},
      {".meet Smith and Jones", ".meet Smith & Jones", true},
      {".meet Smith AND Jones", ".meet Smith AND Jones", true},
      {"SMITH+JONES+LEE", "SMITH&JONES+LEE", true},
      {"", "", false},
      {"X " + twentyFive, "X" + twentyFive.substr(0, 20), true},
      {"  9 SMITH", "", false},
      {"0SMITH", "0SMITH", false},
      {"@BCBS", "@BCBS", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string n = main_window::NormaliseTypedText(c.typed);
    EXPECT_EQ(n, c.normalised);
    EXPECT_EQ(main_window::IsEntryText(n), c.entry);
  }
  EXPECT_FALSE(main_window::IsEntryText("\r"));
}

TEST(TypedText, DotEntrySplicesItsOverflowIntoTheNote) {
  const struct {
    std::string note, text, result;
  } cases[] = {
      {"A..B", ".STAFF MTG 2PM", "A 2PM..B"},  // 14 characters: the last 4 go in front of ".."
      {"A..B", ".STAFF MEET", "AT..B"},
      {"A..B", ".STAFF MTG", "A..B"},          // 10 characters: the note stays
      {"no dots", ".STAFF MTG 2PM", ""},
      {"", ".LUNCH", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.note);
    EXPECT_EQ(main_window::NoteForDotEntry(c.note, c.text), c.result);
  }
}

// The week of Monday 14 March 2022 over March and April, hourly rows from 7:00.
class TypedEntry : public calendar_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    st.clients.combo = &combo;
    st.settings.DefaultProcedure = 3;
    st.settings.UserData[53] = "Y";
  }
  LoopEntry Type(int column, int row, const std::string& text, int16_t key = 13) {
    At(column, row);
    st.main.SelectedSlot = static_cast<int16_t>(row * 7 + column - 1);
    combo.text = text;
    st.input.PostKeyCode(key);
    return main_window::TypedSlotEntry(st.Window(), st.editor, st.claimPrint, loop, host);
  }
  testing_support::RecordingCombo combo;
  main_window::LoopState loop;
  main_window_test::ScriptedHost host{st};
};

TEST_F(TypedEntry, StoresTheNormalisedTextOrKeepsTheOldOne) {
  const struct {
    std::string typed, old, stored;
  } cases[] = {
      {"7:30 SMITH", "JS", "JS"},
      {"", "JS", "JS"},
      {".lunch with Ann", "", ".LUNCH WITH ANN"},
      {".meet Smith and Jones", "", ".MEET SMITH & JONES"},
      {"mm", "", "MM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    calendar_data::EmptySlot(st.grid, kMon, kRow900);
    if (!c.old.empty()) Put(kMon, kRow900, c.old, 900, 4, 1, 3);
    EXPECT_EQ(Type(1, kRow900, c.typed), LoopEntry::kRepass);
    EXPECT_EQ(Text(kMon, kRow900), c.stored);
    EXPECT_EQ(st.input.PendingKey, 0);
  }
  EXPECT_EQ(Proc(kMon, kRow900), 3);  // MM placed with the default procedure
}

TEST_F(TypedEntry, OnlyATextTypedForTheSlotIsEntered) {
  // A dialog's answer or a key's character left behind is no entry, even one a text could
  // begin with.
  for (const std::string& left : {base::Chr(144), std::string("2"), std::string("MM")}) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(left[0])));
    st.main.TypedSlotText = left;
    st.input.ClearPendingKey();
    At(1, kRow900);
    main_window::TypedSlotEntry(st.Window(), st.editor, st.claimPrint, loop, host);
    EXPECT_EQ(Text(kMon, kRow900), "");
    EXPECT_EQ(Code(kMon, kRow900), 0);
  }
}

TEST_F(TypedEntry, TheReplacedAppointmentIsCarriedAndRenumbered) {
  // JS at Monday 9:00 (the slot typed over) and a later visit on Wednesday at 12:00.
  const int kWed = kMon + 2;
  const struct {
    const char* what;
    std::string old;
    int code, visit;
    std::string typed;
    int carriedTo;        // day index of the carried copy in the 9:00 row, 0 none (the week
                          // between an every-other-week copy and its slot is marked ">>")
    int laterVisit;       // Wednesday's visit number afterwards
  } cases[] = {
      {"the same code in any case", "JS", 6, 3, "js", 0, 4},
      {"visit 3, weekly", "JS", 6, 3, "mm", kMon + 7, 3},
      {"visit 3, every other week", "JS", 5, 3, "mm", kMon + 14, 3},
      {"visit 1", "JS", 6, 1, "mm", 0, 1},
      {"the same code over visit 1", "JS", 6, 1, "JS", 0, 2},
      {"a vacated slot", ">JS", 6, 3, "mm", 0, 4},
      {"a non-clinical entry", ".LUNCH", 4, 0, "mm", 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int d = kMon; d <= kMon + 21; ++d) calendar_data::EmptySlot(st.grid, d, kRow900);
    Put(kMon, kRow900, c.old, 900, c.code, c.visit, 3);
    Put(kWed, kRow1200, "JS", 1200, 4, 4, 3);
    Type(1, kRow900, c.typed);
    EXPECT_EQ(Text(kMon, kRow900), base::UCase(c.typed));
    for (int d : {kMon + 7, kMon + 14})
      EXPECT_EQ(Text(d, kRow900), d == c.carriedTo ? "JS" : d < c.carriedTo ? ">>" : "") << "day " << d;
    EXPECT_EQ(Visit(kWed, kRow1200), c.laterVisit);
    if (c.typed == "js" || c.typed == "JS") {
      EXPECT_EQ(Visit(kMon, kRow900), c.visit);
    }
  }
}

TEST_F(TypedEntry, LeavingABoxCommitsItsText) {
  main_window_test::FakeCalendarView view;
  st.main.View = &view;
  const int box = kRow900 * 7;
  At(1, kRow900);
  st.main.PreviousSlotBox = static_cast<int16_t>(box);
  // A vacation box reads "Vacation": nothing to commit.
  Code(kMon, kRow900) = 1000;
  view.boxes[box].text = "Vacation";
  loop.BoxEditCommitted = 1;
  main_window::CommitSlotBox(st.Appointments(), st.window, loop);
  EXPECT_EQ(loop.BoxEditCommitted, 0);
  // A text that differs from the slot's is entered by the tail of the same pass.
  Code(kMon, kRow900) = 0;
  view.boxes[box].text = "mm";
  main_window::CommitSlotBox(st.Appointments(), st.window, loop);
  EXPECT_EQ(loop.BoxEditCommitted, 1);
  EXPECT_EQ(st.main.TypedSlotText, "mm");
  st.input.PostKeyCode(253);
  main_window::TypedSlotEntry(st.Window(), st.editor, st.claimPrint, loop, host);
  EXPECT_EQ(Text(kMon, kRow900), "MM");
  EXPECT_EQ(loop.BoxEditCommitted, 0);
  // The box of another slot than the cursor's is not looked at.
  st.main.PreviousSlotBox = static_cast<int16_t>(box + 1);
  view.boxes[box].text = "js";
  main_window::CommitSlotBox(st.Appointments(), st.window, loop);
  EXPECT_EQ(loop.BoxEditCommitted, 0);
  st.main.View = nullptr;
}

// The inactive-account question: Cancel there; every other question is answered No.
class CancellingScreen : public testing_support::ScriptedScreen {
 public:
  int MessageBox(const std::string& text, const std::string& title, int buttons) override {
    messagesShown.push_back({text, title, buttons});
    return text.find("currently inactive") != std::string::npos ? frame::kAnswerCancel : frame::kAnswerNo;
  }
};

// March to May 2022 on disk, March and April in the grid, and MM's account inactive.
class TypedEntryTakenBack : public TypedEntry {
 protected:
  void SetUp() override {
    TypedEntry::SetUp();
    st.screen = &cancelling;
    Write("MAR22.CAL", MonthFile(Rec(14, 900, "JS", 3, 6, 1) + Rec(16, 1200, "JS", 3, 4, 2)));
    Write("APR22.CAL", MonthFile(Rec(25, 900, "JS", 3, 6, 3) + Rec(27, 1200, "JS", 3, 4, 4)));
    Write("MAY22.CAL", MonthFile(Rec(2, 1200, "JS", 3, 4, 5)));
    std::string pat;
    ASSERT_TRUE(platform::ReadFileBytes(std::string(KEVRA_SHARE_DIR) + "/sample/INFO/ANDM.pat", pat));
    Write("MM.pat", pat);
    st.grid.LoadedHalves() = 0;
    LoadMonth(1, 3, 2022);
    LoadMonth(2, 4, 2022);
    const size_t mm = 2;  // sorted by name: BA, MM, JS
    ASSERT_EQ(st.clients.ListFiles[mm], "MM");
    st.clients.ListEntries[mm] = "Moore, Mary*";
    st.settings.DefaultProcedure = 1;
  }
  std::string Grid() const {
    std::string out;
    const auto& g = st.grid;
    for (int d = 0; d < calendar_data::kGridDays; ++d)
      for (int r = 0; r < calendar_data::kGridRows; ++r) {
        out += g.SlotText(d, r) + "|" + g.SlotNote(d, r);
        for (int f = 0; f < calendar_data::kSlotFields; ++f) out += "," + std::to_string(g.SlotNums(d, r, f));
        out += "\n";
      }
    return out + std::to_string(st.main.ShownMonth) + "/" + std::to_string(st.main.NextMonth);
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      std::string bytes;
      if (platform::ReadFileBytes(e.path().string(), bytes)) files[e.path().filename().string()] = bytes;
    }
    return files;
  }
  CancellingScreen cancelling;
};

TEST_F(TypedEntryTakenBack, CancelAtTheInactiveQuestionPutsEverythingBack) {
  const struct {
    const char* what;
    int monday, weekMonth, column;
  } cases[] = {
      {"over visit 1 (renumbers into May)", 14, 3, 1},
      {"over visit 3 of another client (carried into May)", 25, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(3, 2022, c.monday, c.weekMonth);
    main_window::SetWeekOffsets(st.tables, st.main, st.grid);
    const std::string grid = Grid();
    const auto files = Files();
    cancelling.messagesShown.clear();
    Type(c.column, kRow900, "mm");
    bool asked = false;
    for (const auto& m : cancelling.messagesShown) asked = asked || m.text.find("currently inactive") != std::string::npos;
    ASSERT_TRUE(asked);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(st.clients.CurrentCode, "JS");
  }
}

TEST_F(TypedEntryTakenBack, ACancelledPlacingLeavesTheSlotAsBeforeAndIsNotTriedAgain) {
  // A slot that a series keeps for someone: the double-booking question, answered Reschedule.
  calendar_data::EmptySlot(st.grid, kMon + 1, kRow900);
  Code(kMon + 1, kRow900) = 26;
  const std::string grid = Grid();
  const auto files = Files();
  cancelling.dialogAnswers.push_back(testing_support::Button(2));
  EXPECT_EQ(Type(2, kRow900, "js"), LoopEntry::kRepass);
  EXPECT_EQ(cancelling.dialogsAsked.size(), 1u);
  EXPECT_EQ(cancelling.unexpected, 0);
  EXPECT_EQ(Grid(), grid);
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(st.main.TypedSlotText, "");
}

}  // namespace
