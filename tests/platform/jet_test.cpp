/*
 * Exercises the tables, recordsets and transactions of platform::jet against real database files
 * in temporary folders. A test opens a Database at `path`, makes a table, opens a Recordset on it,
 * and changes rows by AddNew or Edit, then Set, then Update. Results are often read back through a
 * second recordset, a reopened file or another connection, which tells what was stored from what
 * the first recordset merely holds. The date test also swaps a date reader kept outside the
 * fixture, so its fixture has to put that back.
 */
#include "platform/jet.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/dates.h"
#include "support/temp_folder.h"

namespace {

using platform::jet::Database;
using platform::jet::FieldDef;
using platform::jet::FieldType;
using platform::jet::IndexDef;
using platform::jet::Recordset;
using platform::jet::TableDef;

class JetTest : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"kevra_jet"};
  // Declared after `temp` because members are initialised in the order of their declaration, and
  // this one reads temp.path().
  const std::string folder = temp.path();
  std::string path;
  // Sets the path but makes no file: until a test opens it with the create flag, nothing exists
  // there.
  void SetUp() override {
    path = folder + "palmdate.mdb";
  }

  // One table with a field of each of six types. The number after the type is the size, which
  // matters here for Text (8 characters), and the last value is the default, nullopt for none.
  TableDef Notes() {
    TableDef t;
    t.name = "dNOTES";
    t.fields = {{"User", FieldType::Text, 8, std::nullopt},
                {"Status", FieldType::Integer, 0, 1},
                {"RecordNumber", FieldType::Long, 0, 2147483647},
                {"Category", FieldType::Byte, 0, std::nullopt},
                {"Private", FieldType::Boolean, 0, std::nullopt},
                {"Text", FieldType::Memo, 0, std::nullopt}};
    return t;
  }
  // Uses EXPECT_ because the ASSERT_ macros return without a value and cannot stand in a function
  // that returns one. The caller owns the database.
  std::unique_ptr<Database> OpenNew() {
    std::unique_ptr<Database> db;
    EXPECT_TRUE(Database::Open(path, true, db));
    EXPECT_TRUE(db->CreateTable(Notes()));
    return db;
  }
};

TEST_F(JetTest, OpeningAMissingFileFailsUnlessCreating) {
  std::unique_ptr<Database> db;
  // The second argument is the create flag. Without it a missing file must be an error and must
  // not leave an empty file behind.
  const auto s = Database::Open(path, false, db);
  EXPECT_FALSE(s);
  EXPECT_EQ(s.error, platform::jet::kErrCouldNotFindFile);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(Database::Open(path, true, db));
  EXPECT_TRUE(std::filesystem::exists(path));
  ASSERT_TRUE(db->CreateTable(Notes()));
  // Close leaves the object in place, so later calls on it have to answer false. The table is in
  // the file all the same, as the reopening below shows.
  db->Close();
  EXPECT_FALSE(db->IsOpen());
  std::unique_ptr<Recordset> rs;
  EXPECT_FALSE(db->OpenRecordset("dNOTES", rs));
  EXPECT_FALSE(db->TableExists("dNOTES"));
  // Reopened, the table is there.
  ASSERT_TRUE(Database::Open(path, false, db));
  EXPECT_TRUE(db->TableExists("dNOTES"));
}

TEST_F(JetTest, AFileThatIsNotADatabaseIsRefused) {
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before Open reads it.
  std::ofstream(path) << "this is a text file, long enough to not look like an empty database at all\n";
  std::unique_ptr<Database> db;
  EXPECT_FALSE(Database::Open(path, false, db));
  EXPECT_EQ(db, nullptr);
}

TEST_F(JetTest, TablesKeepFieldOrderTypesAndDefaults) {
  auto db = OpenNew();
  const auto fields = db->Fields("dNOTES");
  ASSERT_EQ(fields.size(), 6u);
  const char* names[] = {"User", "Status", "RecordNumber", "Category", "Private", "Text"};
  const FieldType types[] = {FieldType::Text, FieldType::Integer, FieldType::Long,
                             FieldType::Byte, FieldType::Boolean, FieldType::Memo};
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].name, names[i]);
    EXPECT_EQ(fields[i].type, types[i]) << names[i];
  }
  EXPECT_EQ(fields[0].size, 8);
  // An empty optional never equals a number, so these comparisons check both that a default exists
  // and what it is.
  EXPECT_EQ(fields[1].defaultValue, 1);
  EXPECT_EQ(fields[2].defaultValue, 2147483647);
  EXPECT_FALSE(fields[3].defaultValue.has_value());
  // Completing a table adds only the missing fields and keeps the others.
  TableDef more = Notes();
  // `more` repeats the six fields of Notes() and adds one. A count of 7 afterwards shows that the
  // six were recognised as present and not added again.
  more.fields.push_back({"Note", FieldType::Memo, 0, std::nullopt});
  EXPECT_TRUE(db->CreateTable(more));
  EXPECT_EQ(db->Fields("dNOTES").size(), 7u);
  EXPECT_TRUE(db->FieldExists("dNOTES", "Note"));
  EXPECT_FALSE(db->FieldExists("dNOTES", "note"));  // names compare exactly
  EXPECT_FALSE(db->TableExists("dnotes"));
}

TEST_F(JetTest, AddNewTakesDefaultsAndUpdateAppendsTheRow) {
  auto db = OpenNew();
  std::unique_ptr<Recordset> rs;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", rs));
  EXPECT_EQ(rs->RecordCount(), 0);
  EXPECT_FALSE(rs->HasCurrent());
  ASSERT_TRUE(rs->AddNew());
  // Read before Update: the defaults are already in the pending row, not filled in when it is
  // stored.
  EXPECT_EQ(rs->Text("Status"), "1");
  EXPECT_EQ(rs->Text("RecordNumber"), "2147483647");
  platform::jet::Value cat;
  ASSERT_TRUE(rs->Get("Category", cat));
  // Get succeeds for a field without a default and hands back an empty value, so its success alone
  // does not mean that there is a value.
  EXPECT_FALSE(cat.has_value());
  ASSERT_TRUE(rs->Set("User", "ann"));
  // Text that starts with digits must stay text; passing through a number would turn 0042 into 42.
  ASSERT_TRUE(rs->Set("Text", "0042 keeps its zeros"));
  ASSERT_TRUE(rs->Update());
  EXPECT_EQ(rs->RecordCount(), 1);
  // Positions count from zero, so the first row stored is at 0. The test moves there explicitly
  // before reading and does not rely on where Update leaves the recordset.
  EXPECT_EQ(rs->LastModified(), 0);
  ASSERT_TRUE(rs->SetAbsolutePosition(rs->LastModified()));
  EXPECT_EQ(rs->Text("Text"), "0042 keeps its zeros");
  EXPECT_EQ(rs->Text("Status"), "1");
  // A fresh recordset sees the stored row.
  std::unique_ptr<Recordset> again;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", again));
  ASSERT_EQ(again->RecordCount(), 1);
  // No move comes first: a newly opened recordset that has rows stands on its first one.
  EXPECT_EQ(again->Text("User"), "ann");
}

TEST_F(JetTest, ValuesAreCheckedAgainstTheFieldType) {
  auto db = OpenNew();
  std::unique_ptr<Recordset> rs;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", rs));
  ASSERT_TRUE(rs->AddNew());
  // Values at and just past the limits: Byte takes 0 to 255, Integer starts at -32768 and ends
  // before 32768, Long ends before 2147483648, and User holds 8 characters. An empty string is
  // accepted for a Byte and reads back empty, and a true Boolean reads back as -1. `stored` is not
  // looked at for refused values.
  struct Case {
    const char* field;
    const char* value;
    bool ok;
    const char* stored;
  } cases[] = {
      {"Category", "255", true, "255"},   {"Category", "256", false, ""},     {"Category", "-1", false, ""},
      {"Category", "", true, ""},         {"Status", "-32768", true, "-32768"}, {"Status", "32768", false, ""},
      {"Status", "abc", false, ""},       {"Private", "True", true, "-1"},    {"Private", "0", true, "0"},
      {"User", "12345678", true, "12345678"}, {"User", "123456789", false, ""},
      {"RecordNumber", "2147483648", false, ""}, {"Text", "'); DROP TABLE dNOTES; --", true, "'); DROP TABLE dNOTES; --"},
  };
  // Every Set goes to the same pending row, so a refusal must leave that row usable: the following
  // cases and the final Update depend on it.
  for (const Case& c : cases) {
    const auto s = rs->Set(c.field, std::string(c.value));
    EXPECT_EQ(static_cast<bool>(s), c.ok) << c.field << "=" << c.value;
    if (c.ok) {
      EXPECT_EQ(rs->Text(c.field), c.stored) << c.field << "=" << c.value;
    } else {
      EXPECT_EQ(s.error, platform::jet::kErrConversion) << c.field;
    }
  }
  ASSERT_TRUE(rs->Update());
  EXPECT_TRUE(db->TableExists("dNOTES"));
  std::unique_ptr<Recordset> again;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", again));
  // The quote and the SQL words come back character for character, which shows they were handled
  // as data and not run as a statement.
  EXPECT_EQ(again->Text("Text"), "'); DROP TABLE dNOTES; --");
}

TEST_F(JetTest, MoveEditDeleteFindAndFilteredRecordsets) {
  auto db = OpenNew();
  std::unique_ptr<Recordset> rs;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", rs));
  // The two rows of "ann", at positions 0 and 2, give the two-field Seek and the filter something
  // to tell apart.
  const char* users[] = {"ann", "bob", "ann", "cy"};
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Set("User", std::string(users[k])));
    ASSERT_TRUE(rs->Set("Text", "row " + std::to_string(k)));
    ASSERT_TRUE(rs->Update());
  }
  ASSERT_EQ(rs->RecordCount(), 4);
  ASSERT_TRUE(rs->MoveLast());
  EXPECT_EQ(rs->Text("Text"), "row 3");
  ASSERT_TRUE(rs->MovePrevious());
  EXPECT_EQ(rs->AbsolutePosition(), 2);
  // From position 2 the first step reaches the last row, 3, and the second goes past it. That
  // second step still succeeds and sets Eof; a further one fails.
  ASSERT_TRUE(rs->MoveNext());
  ASSERT_TRUE(rs->MoveNext());
  EXPECT_TRUE(rs->Eof());
  EXPECT_FALSE(rs->MoveNext());
  EXPECT_EQ(rs->SetAbsolutePosition(9).error, platform::jet::kErrNoCurrentRecord);
  // Edit needs a current row, and there is none after running past the end.
  EXPECT_FALSE(rs->Edit());

  // Found although the recordset stood past its last row, so the search does not go forward from
  // the current position.
  ASSERT_TRUE(rs->FindFirst("User", "bob"));
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  ASSERT_TRUE(rs->Edit());
  ASSERT_TRUE(rs->Set("Status", "4"));
  ASSERT_TRUE(rs->Update());
  EXPECT_EQ(rs->LastModified(), 1);
  EXPECT_FALSE(rs->FindFirst("User", "dan"));
  EXPECT_EQ(rs->AbsolutePosition(), 1);  // not found: the position stays
  // Both fields have to match: "ann" alone would stop at position 0, while "row 2" leads to
  // position 2.
  ASSERT_TRUE(rs->Seek({"User", "Text"}, {"ann", "row 2"}));
  EXPECT_EQ(rs->AbsolutePosition(), 2);
  ASSERT_TRUE(rs->Delete());
  // Delete leaves no current row and does not slide to the next one, so a move or a search must
  // come before the next read.
  EXPECT_FALSE(rs->HasCurrent());
  EXPECT_EQ(rs->RecordCount(), 3);

  std::unique_ptr<Recordset> anns;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", anns, "User", std::string("ann")));
  // Two rows were added for "ann", but the one at position 2 has just been deleted through `rs`,
  // which leaves "row 0".
  ASSERT_EQ(anns->RecordCount(), 1);
  EXPECT_EQ(anns->Text("Text"), "row 0");
  std::unique_ptr<Recordset> bob;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", bob, "User", std::string("bob")));
  EXPECT_EQ(bob->Text("Status"), "4");
  ASSERT_TRUE(db->DeleteRows("dNOTES", "User", std::string("ann")));
  std::unique_ptr<Recordset> all;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", all));
  // Three rows were left after the Delete; removing the remaining "ann" leaves bob and cy.
  EXPECT_EQ(all->RecordCount(), 2);
}

TEST_F(JetTest, UniqueIndexRefusesASecondKeyAndBadNamesAreRefused) {
  std::unique_ptr<Database> db;
  ASSERT_TRUE(Database::Open(path, true, db));
  TableDef cat;
  cat.name = "cADDRESS";
  cat.fields = {{"User", FieldType::Text, 8, std::nullopt}, {"ID", FieldType::Byte, 0, std::nullopt},
                {"Name", FieldType::Text, 15, std::nullopt}};
  // The key is the pair of User and ID, so ann/1 and bob/1 can stand together, and a second ann/1
  // cannot.
  cat.indexes = {IndexDef{"PrimaryKey", {"User", "ID"}, true, true, true}};
  ASSERT_TRUE(db->CreateTable(cat));
  TableDef other = cat;
  other.name = "cMEMOPAD";  // the same index name on another table
  ASSERT_TRUE(db->CreateTable(other));
  std::unique_ptr<Recordset> rs;
  ASSERT_TRUE(db->OpenRecordset("cADDRESS", rs));
  struct Case {
    const char* user;
    const char* id;
    bool ok;
  } cases[] = {{"ann", "0", true}, {"ann", "1", true}, {"bob", "1", true}, {"ann", "1", false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Set("User", std::string(c.user)));
    ASSERT_TRUE(rs->Set("ID", std::string(c.id)));
    // The duplicate is reported by Update, not by Set, since the key is complete only when the row
    // is stored.
    const auto s = rs->Update();
    EXPECT_EQ(static_cast<bool>(s), c.ok) << c.user << "," << c.id;
    if (!c.ok) {
      EXPECT_EQ(s.error, platform::jet::kErrDuplicateKey);
      // Drops the refused row before the recordset is used again; the count below stays at 3.
      rs->CancelUpdate();
    }
  }
  EXPECT_EQ(rs->RecordCount(), 3);
  std::unique_ptr<Recordset> bad;
  EXPECT_FALSE(db->OpenRecordset("cADDRESS\"; DROP TABLE cADDRESS; --", bad));
  // Filtering on a field that does not exist is an error, not a recordset without rows.
  EXPECT_FALSE(db->OpenRecordset("cADDRESS", bad, "Nope", std::string("x")));
  EXPECT_TRUE(db->TableExists("cADDRESS"));
}

}  // namespace

namespace {

class JetDates : public JetTest {
 protected:
  // The reader is set through a free function and outlives the fixture, and the cases below end
  // with it null. TearDown also runs after a failed ASSERT_, so later tests get the usual reader
  // back.
  void TearDown() override { platform::jet::SetDatePartReader(&base::ReadDateNumbers); }
};

TEST_F(JetDates, DateFieldsHoldDatesAndReadBackInOneForm) {
  std::unique_ptr<Database> db;
  ASSERT_TRUE(Database::Open(path, true, db));
  // No table of this name was created before: AddField makes it along with its first field.
  ASSERT_TRUE(db->AddField("dWHEN", {"When", FieldType::DateTime, 0, std::nullopt}));
  std::unique_ptr<Recordset> rs;
  ASSERT_TRUE(db->OpenRecordset("dWHEN", rs));
  ASSERT_TRUE(rs->AddNew());
  // Accepted text reads back as month/day/year without leading zeros, with a 12-hour time that
  // shows seconds, and midnight is dropped. With the program's reader two-digit years are
  // completed: 85 gives 1985, 79 gives 2079. With a null reader the padded short form is refused,
  // while the form with a four-digit year is still read.
  struct Case {
    bool programReader;
    const char* text;
    platform::jet::Value stored;  // nullopt: refused
  } cases[] = {
      {true, "3/15/2024 2:30:00 PM", "3/15/2024 2:30:00 PM"},
      {true, "3/15/2024", "3/15/2024"},
      {true, "3/15/2024 0:00:00", "3/15/2024"},
      {true, "3/15/2024 12:00:00 AM", "3/15/2024"},
      {true, "3/15/2024 12:30 PM", "3/15/2024 12:30:00 PM"},
      {true, " 9/05/24 9:30:00 AM", "9/5/2024 9:30:00 AM"},
      {true, "9-5-85 14:05", "9/5/1985 2:05:00 PM"},
      {true, "1/1/79", "1/1/2079"},
      {true, "12/13/1901 8:45:52 PM", "12/13/1901 8:45:52 PM"},
      {true, "2/29/2023", std::nullopt},
      {true, "13/1/2024", std::nullopt},
      {true, "3/15/2024 25:00", std::nullopt},
      {true, "3/15/2024 1:60 PM", std::nullopt},
      {true, "3/15", std::nullopt},
      {true, "9:30:00 AM", std::nullopt},
      {true, "next Tuesday", std::nullopt},
      {true, "3x/15/2024", std::nullopt},
      {false, " 9/05/24 9:30:00 AM", std::nullopt},
      {false, "9/05/2024 9:30:00 AM", "9/5/2024 9:30:00 AM"},
  };
  for (const Case& c : cases) {
    platform::jet::SetDatePartReader(c.programReader ? &base::ReadDateNumbers : nullptr);
    const auto s = rs->Set("When", std::string(c.text));
    ASSERT_EQ(static_cast<bool>(s), c.stored.has_value()) << c.text;
    if (c.stored) {
      EXPECT_EQ(rs->Text("When"), *c.stored) << c.text;
    } else {
      EXPECT_EQ(s.error, platform::jet::kErrConversion) << c.text;
    }
  }
  // The last case left the reader null, so this value is stored and read back without the
  // program's reader.
  ASSERT_TRUE(rs->Set("When", std::string("7/4/2026 6:15:09 PM")));
  ASSERT_TRUE(rs->Update());
  std::unique_ptr<Recordset> again;
  ASSERT_TRUE(db->OpenRecordset("dWHEN", again));
  EXPECT_EQ(again->Text("When"), "7/4/2026 6:15:09 PM");
}

TEST_F(JetTest, ATransactionReachesTheFileWholeOrNotAtAll) {
  auto db = OpenNew();
  // The recordset is local and gone when the lambda returns, so none of these is open at Rollback
  // or Commit. A failed ASSERT_ in here leaves the lambda, not the test.
  auto add = [&](const char* user) {
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(db->OpenRecordset("dNOTES", rs));
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Set("User", std::string(user)));
    ASSERT_TRUE(rs->Update());
  };
  ASSERT_TRUE(db->Begin());
  EXPECT_TRUE(db->InTransaction());
  add("ann");
  add("bob");
  db->Rollback();
  EXPECT_FALSE(db->InTransaction());
  std::unique_ptr<Recordset> rs;
  ASSERT_TRUE(db->OpenRecordset("dNOTES", rs));
  EXPECT_EQ(rs->RecordCount(), 0);
  ASSERT_TRUE(db->Begin());
  add("cid");
  // Another connection cannot change the file meanwhile.
  std::unique_ptr<Database> other;
  ASSERT_TRUE(Database::Open(path, false, other));
  // `db` holds an uncommitted row at this point, so a change through the second connection must
  // fail and not mix with it.
  EXPECT_FALSE(other->DeleteRows("dNOTES"));
  ASSERT_TRUE(db->Commit());
  ASSERT_TRUE(other->OpenRecordset("dNOTES", rs));
  // Read through the other connection after Commit: "cid" is there, and the rolled back "ann" and
  // "bob" are not.
  EXPECT_EQ(rs->RecordCount(), 1);
}

}  // namespace
