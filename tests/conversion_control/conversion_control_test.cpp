/*
 * Drives ConversionControl from its public methods down to the files, with a temporary desktop
 * folder and a new handheld database for each test. The fixture writes a user list and files that
 * hold a header but no records, so a run shows itself in its status, in the rows of the i tables
 * and in the BAK files a write leaves. Together the tests fix the order of the checks: the user
 * lookup, then the database, then the files of the requested applications. Failures of the lookup
 * come back as text, those of the later steps as numbers.
 */
#include "conversion_control/conversion_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "conversion_control/control_test_support.h"
#include "conversion_control/schema.h"
#include "support/temp_folder.h"

namespace {

using conversion_control::ConversionControl;
using conversion_control::Variant;
using platform::jet::Database;
using platform::jet::Recordset;

// One type code for each field of a record, as the file header lists them: 30 for the address
// book, 15 for the datebook and 10 for the to-do list. A header whose list differs would no longer
// describe the application's records.
const std::vector<int> kAddressFields = {1, 1, 1, 5, 5, 5, 5, 1, 5, 1, 5, 1, 5, 1, 5, 1, 5, 5,
                                         5, 5, 5, 5, 5, 6, 1, 5, 5, 5, 5, 1};
const std::vector<int> kDatebookFields = {1, 1, 1, 3, 1, 5, 1, 5, 6, 6, 1, 6, 1, 1, 8};
const std::vector<int> kTodoFields = {1, 1, 1, 5, 3, 6, 1, 6, 1, 5};

// A desktop folder whose user ABC keeps the folder ABCD, with a header-only file of each of
// the four applications, and a handheld database.
class Control : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so temp has to stay ahead of palm and
  // mdb, whose paths are built from it.
  testing_support::TempFolder temp{"kevra_control"};
  const std::string palm = temp.path() + "palm";
  const std::string mdb = temp.path() + "palmdate.mdb";
  std::vector<std::string> messages;
  ConversionControl control{[this](const std::string& text, const std::string&) { messages.push_back(text); },
                            [] { return control_test::CentralEurope(); }};

  void SetUp() override {
    control_test::WriteBytes(palm + "/USERS.DAT", control_test::UsersDat({{"ABC", "ABCD"}}));
    WriteFiles("ABCD");
    ASSERT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
  }
  void WriteFiles(const std::string& folder) {
    const std::string user = palm + "/" + folder + "/";
    control_test::WriteBytes(user + "ADDRESS/ADDRESS.DAT",
                             control_test::Bytes().Header("a\nb\nc\nd\n", {{1, "Business"}}, 74, kAddressFields, 0).str());
    control_test::WriteBytes(user + "DATEBOOK/DATEBOOK.DAT",
                             control_test::Bytes().Header("", {}, 54, kDatebookFields, 0, false).str());
    control_test::WriteBytes(user + "MEMOPAD/MEMOPAD.DAT",
                             control_test::Bytes().Header("", {}, 64, control_test::MemoFields(), 0).str());
    control_test::WriteBytes(user + "TODO/TODO.DAT", control_test::Bytes().Header("", {}, 44, kTodoFields, 0).str());
  }
  // Opens the database anew and counts the rows of a table, or only those whose User column equals
  // the given key. That key comes from the folder name (ABCD), not from the user name (ABC). A
  // failed open gives -1, which no expected count can match, so it is never mistaken for an empty
  // table.
  int Rows(const char* table, const std::string& user = "") {
    std::unique_ptr<Database> db;
    if (!Database::Open(mdb, false, db)) return -1;
    std::unique_ptr<Recordset> rs;
    if (!(user.empty() ? db->OpenRecordset(table, rs) : db->OpenRecordset(table, rs, "User", user))) return -1;
    return rs->RecordCount();
  }
  Variant Read(int app, const std::string& name = "ABC") { return control.ReadPDB(app, name, palm, mdb); }
};

// The numbers 1 to 4 pick one application and 0 runs all four; 5 and -1 lie just outside. Such a
// call gives the empty Variant rather than a number, and neither the database bytes nor the
// desktop files change.
TEST_F(Control, ApplicationNumbersOutsideTheRangeDoNothing) {
  const std::string before = testing_support::FileBytes(mdb);
  for (int app : {5, -1}) {
    EXPECT_EQ(Read(app), Variant{}) << app;
    EXPECT_EQ(control.WritePDB(app, "ABC", palm, mdb), Variant{}) << app;
  }
  EXPECT_EQ(testing_support::FileBytes(mdb), before);
  EXPECT_FALSE(std::filesystem::exists(palm + "/ABCD/ADDRESS/ADDRESS.BAK"));
}

// With only the memo file gone, a run over all applications gives 13 and leaves even the address
// and datebook tables empty, although their files are there. Reading application 2 alone then
// succeeds, because only the files a run needs are looked for.
TEST_F(Control, EveryFileIsLookedForBeforeAnythingIsRead) {
  std::filesystem::remove(palm + "/ABCD/MEMOPAD/MEMOPAD.DAT");
  EXPECT_EQ(Read(0), Variant::Of(13));
  for (const char* table : {"iADDRESS", "cADDRESS", "iDATEBOOK", "iTODO"}) EXPECT_EQ(Rows(table), 0) << table;
  EXPECT_EQ(Read(2), Variant::Of(0));
  EXPECT_EQ(Rows("iDATEBOOK", "ABCD"), 1);
  EXPECT_EQ(Rows("iADDRESS"), 0);
}

// Several things are missing at once, so each status tells which check ran first. Without database
// and user folder the result is 4, so the database is checked before the files. With the database
// still missing, an unknown desktop folder, an unknown name or a lost user list is reported
// instead, so the lookup comes before both.
TEST_F(Control, TheFolderComesFirstThenTheDatabaseThenTheFiles) {
  std::filesystem::remove_all(palm + "/ABCD");
  std::filesystem::remove(mdb);
  EXPECT_EQ(Read(1), Variant::Of(4));
  EXPECT_EQ(control.WritePDB(1, "ABC", palm, mdb), Variant::Of(4));
  EXPECT_EQ(control.ReadPDB(1, "ABC", temp.path() + "nowhere", mdb), Variant::Of("35"));
  EXPECT_EQ(Read(1, "XYZ"), Variant::Of("10"));
  std::filesystem::remove(palm + "/USERS.DAT");
  EXPECT_EQ(Read(1), Variant::Of("35"));
}

// The last two cases pin the search to the first 32,767 bytes of the list. In the final one 32,759
// filler bytes are followed by a length byte, ABC, another length byte and ABCD: 32,759 + 1 + 3 +
// 1 leaves room for three more bytes, so the folder comes back as ABC.
TEST_F(Control, TheUserListIsSearchedForTheNameInAnyLetterCase) {
  struct Case {
    const char* what;
    std::string usersDat;
    std::string name;
    std::string status;
    std::string folder;
  } cases[] = {
      {"another letter case", control_test::UsersDat({{"ABC", "ABCD"}}), "abc", "0", "ABCD"},
      {"a folder of 8 characters", control_test::UsersDat({{"Dr Smith", "SmithJoh"}}), "dr smith", "0", "SmithJoh"},
      {"a folder of 9 characters", control_test::UsersDat({{"Dr Smith", "SmithJohn"}}), "DR SMITH", "0", "SmithJohn"},
      {"a folder that leaves the desktop folder is passed over",
       control_test::UsersDat({{"ABC", "..\\x"}, {"ABC", "../x"}, {"ABC", "ABCD"}}), "ABC", "0", "ABCD"},
      {"a name that is not there", control_test::UsersDat({{"ABC", "ABCD"}}), "ABD", "10", ""},
      {"a name after byte 32,767", std::string(32767, 'x') + control_test::UsersDat({{"ABC", "ABCD"}}), "ABC", "10", ""},
      {"a name that ends at byte 32,767",
       std::string(32767 - 8, 'x') + control_test::UsersDat({{"ABC", "ABCD"}}).substr(6), "ABC", "0", "ABC"},
  };
  for (const Case& c : cases) {
    control_test::WriteBytes(palm + "/USERS.DAT", c.usersDat);
    // Starts with a value of its own so that a failed lookup has to clear it: the cases with
    // status 10 expect an empty folder.
    std::string folder = "left over";
    EXPECT_EQ(control.GetUserPDB(c.name, palm, folder), c.status) << c.what;
    EXPECT_EQ(folder, c.folder) << c.what;
  }
}

// SmithJohn has nine characters: the files are found and backed up under the full name, while the
// rows are stored under SmithJoh.
TEST_F(Control, PathsUseTheWholeFolderNameTheKeyItsFirstEightCharacters) {
  control_test::WriteBytes(palm + "/USERS.DAT", control_test::UsersDat({{"Dr Smith", "SmithJohn"}}));
  WriteFiles("SmithJohn");
  EXPECT_EQ(control.ReadPDB(2, "Dr Smith", palm, mdb), Variant::Of(0));
  EXPECT_EQ(control.UserDir(), "SmithJohn");
  EXPECT_EQ(Rows("iDATEBOOK", "SmithJoh"), 1);
  EXPECT_EQ(control.WritePDB(2, "Dr Smith", palm, mdb), Variant::Of(0));
  EXPECT_TRUE(std::filesystem::exists(palm + "/SmithJohn/DATEBOOK/DATEBOOK.BAK"));
}

// The address book is written before the datebook fails with 42, and its new file stays in place;
// the memo pad after it is not touched.
TEST_F(Control, AWriterFailureStopsTheRunAtItsApplication) {
  ASSERT_EQ(Read(0), Variant::Of(0));
  const std::string memo = testing_support::FileBytes(palm + "/ABCD/MEMOPAD/MEMOPAD.DAT");
  // The datebook folder cannot take the new file.
  std::filesystem::remove_all(palm + "/ABCD/DATEBOOK");
  EXPECT_EQ(control.WritePDB(0, "ABC", palm, mdb), Variant::Of(42));
  EXPECT_TRUE(std::filesystem::exists(palm + "/ABCD/ADDRESS/ADDRESS.BAK"));
  EXPECT_FALSE(std::filesystem::exists(palm + "/ABCD/MEMOPAD/MEMOPAD.BAK"));
  EXPECT_EQ(testing_support::FileBytes(palm + "/ABCD/MEMOPAD/MEMOPAD.DAT"), memo);
}

// The file exists, so the run gets past the check that gives 4 and fails only when the engine
// opens it.
TEST_F(Control, AnEngineErrorIsReportedWithItsNumber) {
  control_test::WriteBytes(mdb, "this is not a database at all, but some other file.\r\n");
  const Variant r = Read(1);
  EXPECT_EQ(r.kind, Variant::Kind::Number);
  EXPECT_EQ(r.number, platform::jet::kErrEngine);
}

// Arguments are passed by reference: GetUserPDB puts the folder it found into the third one.
TEST_F(Control, TheDispatchEntryCallsTheMethodsByTheirIds) {
  std::vector<Variant> args = {Variant::Of("abc"), Variant::Of(palm), Variant::Of("")};
  Variant result;
  ASSERT_EQ(control.Invoke(conversion_control::kDispGetUserPDB, args, result),
            conversion_control::DispatchResult::Done);
  EXPECT_EQ(result, Variant::Of("0"));
  EXPECT_EQ(args[2], Variant::Of("ABCD"));

  const std::string other = temp.path() + "other.mdb";
  args = {Variant::Of(other)};
  ASSERT_EQ(control.Invoke(conversion_control::kDispCreatePilotMDB, args, result),
            conversion_control::DispatchResult::Done);
  EXPECT_EQ(result, Variant::Of(0));
  EXPECT_TRUE(std::filesystem::exists(other));

  // The application number is given as text here, and "3" is converted to 3. Text that is no
  // number, such as "x" below, gives BadArguments instead.
  for (int32_t id : {conversion_control::kDispReadPDB, conversion_control::kDispWritePDB}) {
    args = {Variant::Of("3"), Variant::Of("ABC"), Variant::Of(palm), Variant::Of(mdb)};
    ASSERT_EQ(control.Invoke(id, args, result), conversion_control::DispatchResult::Done);
    EXPECT_EQ(result, Variant::Of(0));
  }
  EXPECT_TRUE(std::filesystem::exists(palm + "/ABCD/MEMOPAD/MEMOPAD.BAK"));
  // An application number out of range is still a call that was Done; only its result is empty.
  args = {Variant::Of(9), Variant::Of("ABC"), Variant::Of(palm), Variant::Of(mdb)};
  ASSERT_EQ(control.Invoke(conversion_control::kDispReadPDB, args, result), conversion_control::DispatchResult::Done);
  EXPECT_EQ(result, Variant{});
  args = {Variant::Of("x"), Variant::Of("ABC"), Variant::Of(palm), Variant::Of(mdb)};
  EXPECT_EQ(control.Invoke(conversion_control::kDispReadPDB, args, result),
            conversion_control::DispatchResult::BadArguments);
  args = {};
  EXPECT_EQ(control.Invoke(0x60030007, args, result), conversion_control::DispatchResult::UnknownMember);
}

}  // namespace
