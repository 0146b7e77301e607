/*
 * Drives the datebook, address and category forms against a newly created palmdate.mdb, and
 * compares what the forms show with what a second connection finds in the file. A row goes in by
 * AddNew, then its boxes, then a commit. Whether a datebook commit writes depends on
 * st.sync.SyncMode, and when its rows reach the file depends on whether a DatebookBatch is open.
 * The forms live in st.forms and are made on first use, so after an unload a test has to fetch its
 * form again instead of keeping the old reference.
 */
#include "handheld_link/pilot_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conversion_control/schema.h"
#include "support/app_fixture.h"

namespace {

using handheld_link::PilotData;

// Datebook boxes by their index.
constexpr size_t kUser = 1, kStatus = 3, kFrom = 7, kTo = 8, kText = 9, kNote = 11;

// Starts each test with the link on, because with SyncMode 0 the commit in AddRow would report
// success and store nothing.
class PilotDataTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(conversion_control::CreatePilotMDB(folder + "palmdate.mdb"), conversion_control::kCreateDone);
    st.sync.SyncMode = 1;
  }
  // A datebook row added through the form as the slot writers do.
  void AddRow(const std::string& user, const std::string& text, const std::string& from = " 9/05/24 9:30:00 AM") {
    // Fetched on each call, so AddRow also works right after an unload: the call then makes the
    // next form.
    PilotData& f = handheld_link::UsePilotData(st.forms, st.settings);
    ASSERT_TRUE(f.Data1.AddNew());
    f.field[kUser] = user;
    f.field[kStatus] = "1";
    f.field[kFrom] = from;
    f.field[kText] = text;
    // A failed ASSERT in a helper leaves the helper but not the test that called it, so the counts
    // that follow may fail as well.
    ASSERT_TRUE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
  }
  // The rows of the table as another connection sees them: (User, Text).
  std::vector<std::pair<std::string, std::string>> Stored() {
    // Opened anew for each call, so rows the form still holds back are not counted. The recordset
    // is declared after the database and is therefore destroyed before it.
    std::unique_ptr<platform::jet::Database> db;
    std::unique_ptr<platform::jet::Recordset> rs;
    EXPECT_TRUE(platform::jet::Database::Open(folder + "palmdate.mdb", false, db));
    EXPECT_TRUE(db->OpenRecordset("dDATEBOOK", rs));
    std::vector<std::pair<std::string, std::string>> out;
    for (int p = 0; p < rs->RecordCount(); ++p) {
      EXPECT_TRUE(rs->SetAbsolutePosition(p));
      out.emplace_back(rs->Text("User"), rs->Text("Text"));
    }
    return out;
  }
};

TEST_F(PilotDataTest, TheFirstTouchMakesTheFormAndFillsTheFieldNames) {
  EXPECT_FALSE(st.forms.pilotdata);
  handheld_link::UsePilotData(st.forms, st.settings).field[kText] = "ROEA";
  ASSERT_TRUE(st.forms.pilotdata);
  EXPECT_TRUE(st.forms.pilotdata->Ready());
  const auto& names = st.forms.DatebookFieldNames;
  // Place 0 carries the name of box 25, while places 1 and 9 agree with kUser and kText. The
  // places from 25 to 30 stay empty.
  EXPECT_EQ(names[0], "RepeatMonth");
  EXPECT_EQ(names[1], "User");
  EXPECT_EQ(names[2], "RecordId");
  EXPECT_EQ(names[9], "Text");
  EXPECT_EQ(names[24], "RepeatDateOfMonth");
  for (size_t k = 25; k <= 30; ++k) EXPECT_EQ(names[k], "") << k;
  // The address form fills the same table again.
  const auto before = names;
  // names refers to this same table and is emptied with it, which is why the comparison needs the
  // copy in before.
  st.forms.DatebookFieldNames = {};
  EXPECT_TRUE(handheld_link::UsePilotDataM(st.forms, st.settings).Ready());
  EXPECT_EQ(st.forms.DatebookFieldNames, before);
  // Box order is the schema's.
  EXPECT_EQ(handheld_link::DatebookColumn(7), "From");
  EXPECT_EQ(handheld_link::DatebookColumn(25), "RepeatMonth");
  EXPECT_EQ(handheld_link::AddressColumn(31), "DisplayPhone");
  EXPECT_EQ(handheld_link::CategoryColumn(3), "Name");
  // An index past the last datebook box, 25, gives an empty name.
  EXPECT_EQ(handheld_link::DatebookColumn(26), "");
}

TEST_F(PilotDataTest, ACommittedNewRowIsCurrentAndPositionsStayAcrossUsers) {
  AddRow("AnnP", "ROEA");
  AddRow("Bob", "SMITJ");
  PilotData& f = handheld_link::UsePilotData(st.forms, st.settings);
  // Positions count from 0: ROEA is at 0 and SMITJ at 1. The caption uses the same count, so the
  // second of two rows reads "1 of 2".
  EXPECT_EQ(f.Data1.AbsolutePosition(), 1) << "the new row, not the first";
  EXPECT_EQ(f.field[kText], "SMITJ");
  EXPECT_EQ(f.Data1.Caption(), "1 of 2");
  AddRow("AnnP", "ADAMA");
  AddRow("AnnP", "YOUNY");
  // Rows of every user, each still at its position.
  ASSERT_TRUE(f.Data1.SetAbsolutePosition(1));
  EXPECT_EQ(f.field[kUser], "Bob");
  EXPECT_EQ(f.field[kText], "SMITJ");
  EXPECT_EQ(f.Data1.RecordCount(), 4);
  // Editing the current row writes it in place.
  ASSERT_TRUE(f.Data1.Edit());
  f.field[kStatus] = "2";
  f.field[kNote] = "changed";
  // The same commit serves AddNew and Edit; after Edit it replaces the row, so the table still has
  // four rows and Bob's stays at position 1.
  ASSERT_TRUE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
  EXPECT_EQ(f.Data1.AbsolutePosition(), 1);
  EXPECT_EQ(f.field[kStatus], "2");
  const auto rows = Stored();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], std::make_pair(std::string("Bob"), std::string("SMITJ")));
  EXPECT_EQ(rows[3].second, "YOUNY");
}

TEST_F(PilotDataTest, WithTheLinkOffTheDatebookCommitWritesNothing) {
  AddRow("AnnP", "ROEA");
  AddRow("AnnP", "SMITJ");
  PilotData& f = handheld_link::UsePilotData(st.forms, st.settings);
  ASSERT_TRUE(f.Data1.SetAbsolutePosition(0));
  // Switched off after two rows are stored, so a third one would show in the counts below.
  st.sync.SyncMode = 0;
  ASSERT_TRUE(f.Data1.AddNew());
  f.field[kText] = "LOST";
  // The result is true although nothing is stored, so a caller can't learn from it whether the row
  // was written.
  EXPECT_TRUE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(f.Data1.RecordCount(), 2);
  // The address book does not follow the link.
  handheld_link::PilotDataM& m = handheld_link::UsePilotDataM(st.forms, st.settings);
  ASSERT_TRUE(m.AddNew());
  *m.Box("LastName") = "Roe";
  // This commit isn't handed st.sync, unlike the datebook's, and the row is stored with SyncMode
  // still 0.
  EXPECT_TRUE(handheld_link::CommitAddressRecord(st.forms, st.settings));
  EXPECT_EQ(m.RecordCount(), 1);
  EXPECT_EQ(m.Position(), 0);
  // Categories have their own recordset, boxes and commit within the address form, so their count
  // starts apart from the address just added.
  ASSERT_TRUE(m.Data2.AddNew());
  m.catfield[1] = "AnnP";
  m.catfield[2] = "3";
  m.catfield[3] = "KEVRA";
  EXPECT_TRUE(handheld_link::CommitCategoryRecord(st.forms, st.settings));
  EXPECT_EQ(m.Data2.RecordCount(), 1);
  EXPECT_EQ(m.catfield[3], "KEVRA");
}

TEST_F(PilotDataTest, AFailedCommitLeavesRowBoxesAndThePendingRow) {
  AddRow("AnnP", "ROEA");
  PilotData& f = handheld_link::UsePilotData(st.forms, st.settings);
  ASSERT_TRUE(f.Data1.AddNew());
  f.field[kUser] = "AnnP";
  f.field[kText] = "SMITJ";
  f.field[kStatus] = "x";  // not a number
  EXPECT_FALSE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
  EXPECT_EQ(f.field[kText], "SMITJ");
  EXPECT_EQ(f.field[kStatus], "x");
  // The pending row is not counted until a commit succeeds.
  EXPECT_EQ(f.Data1.RecordCount(), 1);
  EXPECT_EQ(Stored().size(), 1u);
  // Mended, the same commit adds the new row; the first row was never touched.
  f.field[kStatus] = "1";
  // No second AddNew is needed: the pending row outlives the failed commit, and mending the one
  // bad box is enough.
  ASSERT_TRUE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
  const auto rows = Stored();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].second, "ROEA");
  EXPECT_EQ(rows[1].second, "SMITJ");
  // A commit with no current row at all fails and writes nothing.
  ASSERT_FALSE(f.Data1.SetAbsolutePosition(9));
  EXPECT_FALSE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
  EXPECT_EQ(Stored().size(), 2u);
}

// Two-digit years turn between 79 and 80: 79 reads back as 2079 and 80 as 1980. The third case has
// one date on each side of that line.
TEST_F(PilotDataTest, DatebookDatesReadBackInTheProgramsYearWindow) {
  struct Case {
    const char* from;
    const char* to;
    const char* fromBack;
    const char* toBack;
  } cases[] = {
      {" 9/05/24 9:30:00 AM", " 9/05/24 10:30:00 AM", "9/5/2024 9:30:00 AM", "9/5/2024 10:30:00 AM"},
      {" 1/02/30 12:30:00 AM", " 1/02/30 1:30:00 AM", "1/2/2030 12:30:00 AM", "1/2/2030 1:30:00 AM"},
      {"12/31/79 11:30:00 PM", " 1/01/80 12:30:00 AM", "12/31/2079 11:30:00 PM", "1/1/1980 12:30:00 AM"},
  };
  PilotData& f = handheld_link::UsePilotData(st.forms, st.settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ASSERT_TRUE(f.Data1.AddNew());
    f.field[kFrom] = c.from;
    f.field[kTo] = c.to;
    ASSERT_TRUE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
    // A successful commit refills the boxes from the stored row, so the text loses its padding and
    // gains a four-digit year: " 9/05/24" becomes "9/5/2024".
    EXPECT_EQ(f.field[kFrom], c.fromBack);
    EXPECT_EQ(f.field[kTo], c.toBack);
  }
}

TEST_F(PilotDataTest, AnUnloadedFormSeesTheTableAnewAndAMissingDatabaseFails) {
  AddRow("AnnP", "ROEA");
  handheld_link::UnloadPilotData(st.forms);
  EXPECT_FALSE(st.forms.pilotdata);
  {
    // The conversion control rewrites the table while the form is unloaded.
    std::unique_ptr<platform::jet::Database> db;
    ASSERT_TRUE(platform::jet::Database::Open(folder + "palmdate.mdb", false, db));
    ASSERT_TRUE(db->DeleteRows("dDATEBOOK"));
  }
  EXPECT_EQ(handheld_link::UsePilotData(st.forms, st.settings).Data1.RecordCount(), 0);
  handheld_link::UnloadPilotData(st.forms);
  handheld_link::UnloadPilotDataM(st.forms);

  // Changed after both forms are unloaded, since a form that is already open would still be tied
  // to the old database.
  st.settings.DataFolder = folder + "nowhere/";
  PilotData& f = handheld_link::UsePilotData(st.forms, st.settings);
  // UsePilotData hands back a form even when the database can't be opened, so callers have to ask
  // Ready or look at the results of AddNew and the commit.
  EXPECT_FALSE(f.Ready());
  EXPECT_FALSE(f.OpenStatus());
  EXPECT_FALSE(f.Data1.AddNew());
  EXPECT_FALSE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
  EXPECT_FALSE(handheld_link::UsePilotDataM(st.forms, st.settings).Ready());
  EXPECT_FALSE(handheld_link::CommitAddressRecord(st.forms, st.settings));
  // A copy of the program state starts with its forms unloaded.
  AppState copy(st);
  // st still has its form here; the copy takes over the field names but not the form.
  EXPECT_FALSE(copy.forms.pilotdata);
  EXPECT_EQ(copy.forms.DatebookFieldNames, st.forms.DatebookFieldNames);
}

TEST_F(PilotDataTest, RowsOfABatchReachTheFileTogetherAndUnloadingTheFormWritesThemToo) {
  {
    handheld_link::DatebookBatch batch(st.forms, st.FileError);
    AddRow("AnnP", "ONE");
    AddRow("AnnP", "TWO");
    // The commits inside AddRow succeed, yet the other connection sees nothing, while the form
    // already counts two rows.
    EXPECT_TRUE(Stored().empty()) << "held until the batch ends";
    EXPECT_EQ(handheld_link::UsePilotData(st.forms, st.settings).Data1.RecordCount(), 2) << "the form sees its own rows";
    batch.End();
    EXPECT_EQ(Stored().size(), 2u);
  }
  {
    handheld_link::DatebookBatch batch(st.forms, st.FileError);
    AddRow("AnnP", "THREE");
    // Unloading writes THREE to the file but doesn't end the batch, so FOUR, added through a new
    // form, is held again.
    handheld_link::UnloadPilotData(st.forms);
    EXPECT_EQ(Stored().size(), 3u) << "written, not dropped, with the form";
    AddRow("AnnP", "FOUR");  // the next form's rows are held again
    EXPECT_EQ(Stored().size(), 3u);
  }
  // End was not called on the second batch; FOUR is written when batch goes out of scope.
  EXPECT_EQ(Stored().size(), 4u);
  // Outside a batch every commit is written at once.
  AddRow("AnnP", "FIVE");
  EXPECT_EQ(Stored().size(), 5u);
}

}  // namespace
