// The handheld link from start to end on the sample practice set up for the fixture desktop
// user Bob: the calendar started as its window starts it (the conversion control made first),
// an appointment placed through the engine's placing call and written to the handheld as
// typed entry writes it, File > Save & Exit through the command loop; then the datebook file
// read back by the conversion control. The same with the datebook's folder read-only, and
// without the control registered.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_state.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/placing.h"
#include "handheld_link/conversion_link.h"
#include "handheld_merge/entry_write_back.h"
#include "main_window/calendar_start.h"
#include "main_window/exit_and_save.h"
#include "main_window/loop_test_support.h"
#include "main_window/run_calendar.h"
#include "platform/jet.h"
#include "support/handheld_practice.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "support/start_parts_of.h"

namespace {

namespace fs = std::filesystem;
using calendar_data::kGridRows;
using main_window::LoopEntry;

struct StoredRow {
  std::string from, to, text, status;
};

// Bob's datebook rows of a database, as another connection reads them.
std::vector<StoredRow> BobsRows(const std::string& mdb) {
  std::unique_ptr<platform::jet::Database> db;
  std::unique_ptr<platform::jet::Recordset> rs;
  std::vector<StoredRow> out;
  if (!platform::jet::Database::Open(mdb, false, db) || !db->OpenRecordset("dDATEBOOK", rs)) return out;
  for (int p = 0; p < rs->RecordCount(); ++p) {
    if (!rs->SetAbsolutePosition(p)) break;
    if (rs->Text("User") != "Bob") continue;
    out.push_back({rs->Text("From"), rs->Text("To"), rs->Text("Text"), rs->Text("Status")});
  }
  return out;
}

const StoredRow* RowOf(const std::vector<StoredRow>& rows, const std::string& text) {
  for (const StoredRow& r : rows)
    if (r.text == text) return &r;
  return nullptr;
}


class HandheldRun : public ::testing::Test {
 protected:
  bool Prepare(bool registered) {
    return testing_support::PrepareHandheldPractice(temp.path(), KEVRA_CONTROL_LIBRARY, registered, practice);
  }
  // As the calendar window starts: the form's control instance, then the week of 3 June.
  bool Start() {
    st.screen = &screen;
    st.main.View = &view;
    st.clients.combo = &view.combo;
    testing_support::StartOnJune3(st, practice.folder);
    handheld_link::CreateConversionControl(st, st.sync, st.main);
    return main_window::StartCalendar(testing_support::StartPartsOf(st), "06/03/2024");
  }
  // Grid day indexes of the shown week's Monday (3 June) and Tuesday: May is the grid's first
  // month.
  int June(int day) const { return st.main.WeekStartDay + st.grid.GridDayOffset + day - 3; }
  bool ShowsFromHandheld(const std::string& text) const {
    for (int r = 0; r < kGridRows; ++r)
      if (st.grid.SlotText(June(3), r) == text) return true;
    return false;
  }
  // ANDM on Tuesday at 10:00 (row 2 of the sample's hourly rows from 8:00), then the write to
  // the handheld that typed entry makes after placing.
  bool PlaceAndm() {
    st.clients.CurrentCode = "ANDM";
    const int tuesday = June(4);
    int16_t day = static_cast<int16_t>(tuesday), row = 2, column = 2, mode = 0, box = 0;
    std::string oldText;
    calendar_data::PlaceAppointments(st.Appointments(), day, row, column, mode, box, oldText);
    if (st.grid.SlotText(tuesday, 2) != "ANDM") return false;
    std::string text = st.grid.SlotText(tuesday, 2);
    int16_t entry = st.grid.SlotNums(tuesday, 2, calendar_data::kEntry), selector = 1, result = 0;
    handheld_merge::WriteHandheldEntry(st.WriteBack(), text, day, row, entry, selector, result);
    return true;
  }
  LoopEntry SaveAndExit() {
    screen.dialogAnswers = {{"3", 0, 3}};  // EXIT program
    st.input.PostCommand(frame::Command::kSaveAndExit);
    return main_window::RunLoopEntry(st, loop, host, LoopEntry::kExitOrJump);
  }
  int TimesTold(const std::string& text) const {
    int n = 0;
    for (const auto& m : screen.messagesShown) n += m.text == text;
    return n;
  }

  testing_support::TempFolder temp{"kevra_hhrun"};
  testing_support::HandheldPractice practice;
  AppState st;
  testing_support::ScriptedScreen screen;
  main_window_test::FakeCalendarView view;
  main_window_test::ScriptedHost host{st};
  main_window::LoopState loop;
};

TEST_F(HandheldRun, AHandheldAppointmentShowsAPlacedOneReachesTheDatebookAndSaveAndExitWritesItBack) {
  ASSERT_TRUE(Prepare(true));
  const std::string before = testing_support::FileBytes(practice.datebook);
  ASSERT_TRUE(Start());
  ASSERT_EQ(st.sync.SyncMode, 1);
  EXPECT_TRUE(ShowsFromHandheld("JKL 7")) << "Bob's appointment of 3 June";
  ASSERT_TRUE(PlaceAndm());
  const auto placed = BobsRows(practice.mdb());
  const StoredRow* added = RowOf(placed, "ANDM");
  ASSERT_NE(added, nullptr) << "the placed slot went into dDATEBOOK at once";
  EXPECT_EQ(added->status, "1");
  EXPECT_EQ(added->from, "6/4/2024 10:00:00 AM");

  EXPECT_EQ(SaveAndExit(), LoopEntry::kEnd);
  EXPECT_TRUE(st.input.EndRequested);
  EXPECT_EQ(TimesTold(main_window::kPalmWriteError), 0);
  // The desktop file was rewritten, and the control's reader gives the record back.
  EXPECT_NE(testing_support::FileBytes(practice.datebook), before);
  AppState reader;
  testing_support::ScriptedScreen readerScreen;
  reader.screen = &readerScreen;
  reader.settings.ProgramFolder = practice.folder;
  ASSERT_TRUE(handheld_link::CreateConversionControl(reader, reader.sync, reader.main));
  const std::string again = temp.path() + "again.mdb";
  ASSERT_EQ(handheld_link::CreatePilotMDB(reader.sync, again), 0);
  ASSERT_EQ(handheld_link::ReadPDB(reader.settings, reader.sync, 2, "Bob", "c:\\palm", again), 0);
  const auto back = BobsRows(again);
  const StoredRow* read = RowOf(back, "ANDM");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->status, "1");
  EXPECT_EQ(read->from, added->from);
  EXPECT_EQ(read->to, added->to);
  EXPECT_NE(RowOf(back, "JKL 7"), nullptr);
}

TEST_F(HandheldRun, AReadOnlyDatebookFolderIsToldAndLeavesTheDatebookFileAsItWas) {
  ASSERT_TRUE(Prepare(true));
  const std::string before = testing_support::FileBytes(practice.datebook);
  // Root writes into read-only folders: the run is an ordinary user's, for whom everything is
  // open but the datebook's folder, which can only be read.
  fs::permissions(temp.path(), fs::perms::all, fs::perm_options::add);
  for (const auto& e : fs::recursive_directory_iterator(temp.path()))
    fs::permissions(e.path(), e.is_directory() ? fs::perms::all
                                               : fs::perms::owner_all | fs::perms::group_all |
                                                     fs::perms::others_read | fs::perms::others_write,
                    fs::perm_options::replace);
  const std::string folder = fs::path(practice.datebook).parent_path().string();
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  const bool ok = testing_support::AsOrdinaryUser([&] {
    if (!Start() || st.sync.SyncMode != 1 || !ShowsFromHandheld("JKL 7") || !PlaceAndm()) {
      std::fprintf(stderr, "the link did not come up: mode %d\n", st.sync.SyncMode);
      for (const auto& m : screen.messagesShown) std::fprintf(stderr, "  told: %s\n", m.text.c_str());
      return false;
    }
    screen.messagesShown.clear();
    const LoopEntry end = SaveAndExit();
    const int told = TimesTold(main_window::kPalmWriteError);
    const bool same = testing_support::FileBytes(practice.datebook) == before;
    if (told != 1 || !same || end != LoopEntry::kEnd)
      std::fprintf(stderr, "told %d times, file %s\n", told, same ? "unchanged" : "changed");
    return told == 1 && same && end == LoopEntry::kEnd;
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(testing_support::FileBytes(practice.datebook), before);
  EXPECT_FALSE(fs::exists(folder + "/DATEBOOK.NEW"));
}

TEST_F(HandheldRun, WithoutTheControlTheLinkIsOffTheUserIsToldOnceAndNoHandheldFileIsTouched) {
  ASSERT_TRUE(Prepare(false));
  const auto desktopBefore = testing_support::FilesBelow(practice.desktop);
  const std::string mdbBefore = testing_support::FileBytes(practice.mdb());
  ASSERT_TRUE(Start());
  EXPECT_EQ(st.sync.SyncMode, 0);
  EXPECT_FALSE(ShowsFromHandheld("JKL 7"));
  EXPECT_EQ(SaveAndExit(), LoopEntry::kEnd);
  int told = 0;
  for (const auto& m : screen.messagesShown)
    told += m.text.rfind("The handheld conversion control (Sorvan10) could not be loaded.", 0) == 0;
  EXPECT_EQ(told, 1);
  EXPECT_EQ(testing_support::FilesBelow(practice.desktop), desktopBefore);
  EXPECT_EQ(testing_support::FileBytes(practice.mdb()), mdbBefore);
}

}  // namespace
