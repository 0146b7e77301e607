// A calendar over a fixture palmdate.mdb with the handheld link on: today 15 March 2024, two
// months back and ahead, hour rows from 7:00, March 2024 shown. Rows go into dDATEBOOK, the
// image is loaded from them by the program's own loader, and months are loaded and merged.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "calendar_data/calendar_test_support.h"
#include "calendar_data/month_load.h"
#include "conversion_control/schema.h"
#include "handheld_link/datebook_load.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "platform/jet.h"
#include "support/datebook_rows.h"

namespace testing_support {

class HandheldMonthTest : public calendar_test::CalendarTest {
 protected:
  void SetUp() override { Start(60); }

  void Start(int slotMinutes) {
    Prepare(slotMinutes);
    std::remove((folder + "palmdate.mdb").c_str());
    ASSERT_EQ(conversion_control::CreatePilotMDB(folder + "palmdate.mdb"), conversion_control::kCreateDone);
    st.clock.SetFixed(base::DateTime{2024, 3, 15, 10, 0, 0, 6});
    st.main.TodayText = "03-15-2024";
    st.main.HandheldBaseYear2 = 24;
    st.settings.SyncModeAtStart = 1;
    UsePreparedDatebook(st);
    st.sync.HandheldUserFolder = "AnnP";
    st.settings.UserData[67] = "x, 2, 2,Ann P,/palm/, 1,,0123,";
    st.settings.UserData[70] = "7:00";
    st.tables.StartPassCount() = "1";
    st.main.EntryNoteSeparator = " " + base::Chr(250) + " ";
    st.main.PartSeparator = base::Chr(240);
    ShowMonths(3, 2024);
    for (int d = 0; d < calendar_data::kGridDays; ++d)
      for (int r = 0; r < calendar_data::kGridRows; ++r) calendar_data::EmptySlot(st.grid, d, r);
  }

  void AddRows(const std::vector<DatebookRow>& rows) {
    handheld_link::UnloadPilotData(st.forms);
    AddDatebookRows(folder + "palmdate.mdb", rows);
  }

  // The image from the rows, the link on.
  void LoadImage(const std::vector<DatebookRow>& rows) {
    AddRows(rows);
    handheld_link::LoadHandheldDatebook(st.MonthLoad());
    ASSERT_EQ(st.sync.SyncMode, 1);
    ASSERT_EQ(handheld_link::CheckHandheldImage(st.image, true), "");
    screen.dialogsAsked.clear();
    screen.messagesShown.clear();
  }

  // Loads March 2024 (mode 1) or April 2024 (mode 2) with the merge.
  void LoadMarch() {
    ShowMonths(3, 2024);
    LoadMonth(1, 3, 2024);
  }

  // The datebook rows as another connection reads them: Text and Status per row.
  struct StoredRow {
    std::string from, text, note, status;
  };
  std::vector<StoredRow> Rows() {
    std::unique_ptr<platform::jet::Database> db;
    std::unique_ptr<platform::jet::Recordset> rs;
    EXPECT_TRUE(platform::jet::Database::Open(folder + "palmdate.mdb", false, db));
    EXPECT_TRUE(db->OpenRecordset("dDATEBOOK", rs));
    std::vector<StoredRow> out;
    for (int p = 0; p < rs->RecordCount(); ++p) {
      EXPECT_TRUE(rs->SetAbsolutePosition(p));
      out.push_back({rs->Text("From"), rs->Text("Text"), rs->Text("Note"), rs->Text("Status")});
    }
    return out;
  }

  int EntryOf(const std::string& text) const {
    for (int e = 0; e <= st.image.HandheldLastEntry; ++e)
      if (st.image.HandheldText[static_cast<size_t>(e)][0] == text) return e;
    return -1;
  }
  const std::string& Text(int day, int row) { return st.grid.SlotText(day, row); }
  const std::string& Note(int day, int row) { return st.grid.SlotNote(day, row); }
  int16_t Field(int day, int row, int field) { return st.grid.SlotNums(day, row, field); }
  const std::string& List() const { return st.merge.MissingOnHandheldList; }
};

}  // namespace testing_support
