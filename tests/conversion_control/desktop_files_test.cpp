/*
 * Takes sample desktop files through the whole round trip: ReadPDB fills the tables, the test
 * looks at or changes rows as the host would, and WritePDB builds the files again. Results are
 * compared byte for byte with the fixtures, or with a golden file where the output is known to
 * differ. Each test works on its own copy of the desktop folder and its own database. The tests of
 * failing runs check that rows and files keep their earlier content.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "conversion_control/control_test_support.h"
#include "conversion_control/conversion_control.h"
#include "conversion_control/desktop_store.h"
#include "conversion_control/schema.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

using conversion_control::ConversionControl;
using conversion_control::Variant;
using platform::jet::Database;
using platform::jet::Recordset;
namespace fs = std::filesystem;

const std::string kFixtures = std::string(KEVRA_FIXTURES) + "/conversion_control/";
const char* const kApps[] = {"ADDRESS", "DATEBOOK", "MEMOPAD", "TODO"};

// A file as the writer gives it back for `datPath`: its file name is the path it replaces,
// in lower case.
std::string WithFileName(const std::string& bytes, const std::string& datPath) {
  // The name's length byte is at offset 4, after the two-byte version and the two-byte tag. With
  // an old name of 20 characters the rest of the file starts at 5 + 20 = 25. The new name gets its
  // own length prefix from CString, so it may be longer or shorter than the old one.
  std::string name;
  for (char c : datPath) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t old = static_cast<unsigned char>(bytes.at(4));
  return bytes.substr(0, 4) + control_test::Bytes().CString(name).str() + bytes.substr(5 + old);
}

// The bytes of a commented hex listing.
std::string FromListing(const std::string& listing) {
  // Everything from # to the end of a line is comment. In the rest, two hex digits side by side
  // make one byte and other characters are skipped, so "0A ff # x" gives the bytes 10 and 255. The
  // comment has to be cut off first, since a word such as "add" also holds hex digits.
  std::string out;
  for (const std::string& line : [&] {
         std::vector<std::string> lines;
         size_t at = 0;
         while (at < listing.size()) {
           const size_t nl = listing.find('\n', at);
           lines.push_back(listing.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
           at = nl == std::string::npos ? listing.size() : nl + 1;
         }
         return lines;
       }()) {
    const std::string data = line.substr(0, line.find('#'));
    // Testing k + 1 against the size, rather than k against size - 1, keeps the unsigned
    // arithmetic right for an empty line.
    for (size_t k = 0; k + 1 < data.size(); ++k) {
      if (std::isxdigit(static_cast<unsigned char>(data[k])) && std::isxdigit(static_cast<unsigned char>(data[k + 1]))) {
        out += static_cast<char>(std::stoi(data.substr(k, 2), nullptr, 16));
        ++k;
      }
    }
  }
  return out;
}

// The control gets fixed time zone rules, so the expected local times don't depend on the machine
// the tests run on. Message boxes are collected in boxes instead of being shown.
class DesktopFiles : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"kevra_desktop_files"};
  const std::string palm = temp.path() + "palm";
  const std::string mdb = temp.path() + "palmdate.mdb";
  std::vector<std::string> boxes;
  ConversionControl control{[this](const std::string& text, const std::string&) { boxes.push_back(text); },
                            [] { return control_test::CentralEurope(); }};

  // The hex listings lie beside the binary fixtures; they are removed so that the copy holds just
  // what a desktop folder would.
  void SetUp() override {
    fs::copy(kFixtures + "desktop", palm, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(palm))
      if (e.path().extension() == ".hex") fs::remove(e.path());
    ASSERT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
  }
  std::string Dat(const std::string& folder, const char* app) {
    return palm + "/" + folder + "/" + app + "/" + app + ".DAT";
  }
  // Reads from the fixture folder, not from the copy in palm, so it still gives the original bytes
  // after a write has replaced the copy.
  std::string Fixture(const std::string& folder, const char* app) {
    return testing_support::FileBytes(kFixtures + "desktop/" + folder + "/" + app + "/" + app + ".DAT");
  }
  std::unique_ptr<Database> Db() {
    std::unique_ptr<Database> db;
    EXPECT_TRUE(Database::Open(mdb, false, db));
    return db;
  }
  // Gives one column of a user's rows in the order of the recordset. A null becomes "-", which
  // keeps it apart from an empty text. The user is the key stored in the tables, such as SmithA
  // for Dr Ann Smith.
  std::vector<std::string> Column(const char* table, const char* column, const std::string& user) {
    std::vector<std::string> out;
    auto db = Db();
    std::unique_ptr<Recordset> rs;
    EXPECT_TRUE(db->OpenRecordset(table, rs, "User", user));
    for (int p = 0; rs && p < rs->RecordCount(); ++p) {
      EXPECT_TRUE(rs->SetAbsolutePosition(p));
      platform::jet::Value v;
      EXPECT_TRUE(rs->Get(column, v));
      out.push_back(v.value_or("-"));
    }
    return out;
  }
  // Adds a row as the host does, with the given values.
  void AddRow(const char* table, const std::map<std::string, std::string>& values) {
    // Columns that are not named keep the defaults of the table, which the test of added rows
    // relies on. The values count only once Update has stored them.
    auto db = Db();
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(db->OpenRecordset(table, rs));
    ASSERT_TRUE(rs->AddNew());
    for (const auto& [c, v] : values) ASSERT_TRUE(rs->Set(c, v)) << c;
    ASSERT_TRUE(rs->Update());
  }
  // The row is counted from 0 among this user's rows only. An empty Value stores a null. Edit has
  // to come before Set, and Update after it.
  void SetColumn(const char* table, const std::string& user, int row, const char* column, const platform::jet::Value& v) {
    auto db = Db();
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(db->OpenRecordset(table, rs, "User", user));
    ASSERT_TRUE(rs->SetAbsolutePosition(row));
    ASSERT_TRUE(rs->Edit());
    ASSERT_TRUE(rs->Set(column, v));
    ASSERT_TRUE(rs->Update());
  }
  Variant Read(int app, const std::string& user) { return control.ReadPDB(app, user, palm, mdb); }
  Variant Write(int app, const std::string& user) { return control.WritePDB(app, user, palm, mdb); }
};

using Columns = std::vector<std::pair<const char*, std::vector<std::string>>>;

// Keeps the readable listings and the binaries in step. The name of the binary is the listing's
// without its last four characters, ".hex". The fixed count makes the test fail if the folder is
// empty or a listing is lost, where the loop alone would pass.
TEST(DesktopFixtures, EachFileIsItsHexListing) {
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kFixtures)) {
    if (e.path().extension() != ".hex") continue;
    std::string binary = e.path().string();
    binary.resize(binary.size() - 4);
    EXPECT_EQ(FromListing(testing_support::FileBytes(e.path().string())), testing_support::FileBytes(binary)) << binary;
    ++files;
  }
  EXPECT_EQ(files, 23);
}

// Both users are read before either is written, so rows of one that reached the other's file would
// show up as different bytes. Bob is found as "bob" as well, while his rows are under the folder's
// spelling.
TEST_F(DesktopFiles, EachFixtureGivesItsRowsAndComesBackByteForByte) {
  ASSERT_EQ(Read(0, "Dr Ann Smith"), Variant::Of(0));
  ASSERT_EQ(Read(0, "bob"), Variant::Of(0));
  EXPECT_TRUE(boxes.empty());
  // Expected columns of SmithA, one value for each row. Yes is stored as -1 and no as 0. The
  // second appointment shows how the tables are linked: its RepeatExceptCount 2 and RepeatExceptID
  // 1 lead to the two dDBEXCEPT rows with ID 1, and its own RepeatExceptDate is the later of their
  // dates. Columns that a repeat type doesn't use stay null: the yearly birthday of 7/4/2024 has
  // date 4 and month 7 but no day mask.
  const std::map<std::string, Columns> expected = {
      {"iADDRESS",
       {{"AppID", {"AD"}}, {"RecordCount", {"2"}}, {"AppString", {""}}, {"Custom1", {"Birthday"}},
        {"Custom2", {"Pager"}}, {"Custom3", {"Custom 3"}}, {"Custom4", {"Custom 4"}}}},
      {"cADDRESS", {{"ID", {"0", "1", "2", "5"}}, {"Name", {"Unfiled", "Business", "Personal", "Household"}}}},
      {"dADDRESS",
       {{"RecordID", {"7340033", "7340034"}}, {"Status", {"0", "2"}}, {"RecordNumber", {"0", "1"}},
        {"LastName", {"Miller", "O'Neil"}}, {"FirstName", {"Jane", "Ren\xE9"}}, {"Title", {"Dr.", ""}},
        {"Company", {"Riverside Clinic", ""}}, {"Phone1Label", {"0", "0"}}, {"Phone1", {"555-0100", ""}},
        {"Phone2Label", {"1", "1"}}, {"Phone2", {"", "555-0199"}}, {"Phone3", {"555-0102", ""}},
        {"Phone5Label", {"4", "4"}}, {"Address", {"1 Main St", ""}}, {"City", {"Springfield", ""}},
        {"State", {"IL", ""}}, {"ZIP", {"62701", ""}}, {"Country", {"USA", ""}},
        {"Note", {"Referred 2023", std::string(300, 'x')}}, {"Private", {"0", "-1"}}, {"Category", {"1", "5"}},
        {"Custom1", {"5/1", ""}}, {"Custom2", {"", ""}}, {"DisplayPhone", {"0", "1"}}}},
      {"iDATEBOOK", {{"AppID", {"DB"}}, {"RecordCount", {"6"}}, {"ExceptPointer", {"1"}}}},
      {"dDATEBOOK",
       {{"RecordID", {"8388609", "8388610", "8388611", "8388612", "8388613", "8388614"}},
        {"Status", {"0", "0", "0", "0", "4", "1"}},
        {"From", {"3/15/2024 2:30:00 PM", "3/18/2024 9:00:00 AM", "3/29/2024 4:00:00 PM", "7/4/2024 12:00:00 PM",
                  "5/15/2024 8:30:00 AM", "2/5/2024 6:00:00 PM"}},
        {"To", {"3/15/2024 3:20:00 PM", "3/18/2024 9:50:00 AM", "3/29/2024 5:00:00 PM", "7/4/2024 1:00:00 PM",
                "5/15/2024 9:00:00 AM", "2/5/2024 7:00:00 PM"}},
        {"Text", {"ABC 1", "DEF 4", "GHI 2", "Birthday", "staff meeting", "group"}},
        {"Duration", {"50", "0", "0", "0", "0", "0"}},
        {"Note", {"first visit", "", "", "", "", ""}},
        {"Untimed", {"0", "0", "0", "-1", "0", "0"}},
        {"Private", {"0", "0", "-1", "0", "0", "0"}},
        {"AlarmOn", {"-1", "0", "0", "0", "0", "0"}},
        {"AlarmBefore", {"10", "0", "0", "0", "0", "0"}},
        {"RepeatType", {"0", "2", "3", "5", "4", "1"}},
        {"RepeatEvery", {"0", "1", "1", "1", "1", "2"}},
        {"RepeatUntil", {"-", "12/31/2031 10:59:59 PM", "12/31/2024", "12/31/2031 10:59:59 PM", "5/15/2025", "7/1/2024"}},
        {"RepeatDayNumber", {"0", "0", "4", "0", "0", "1"}},
        {"RepeatDayBitmap", {"-", "2", "-", "-", "-", "-"}},
        {"RepeatDateOfMonth", {"-", "-", "-", "4", "15", "-"}},
        {"RepeatMonth", {"-", "-", "-", "7", "-", "-"}},
        {"RepeatExceptCount", {"0", "2", "0", "0", "0", "0"}},
        {"RepeatExceptID", {"0", "1", "0", "0", "0", "0"}},
        {"RepeatExceptDate", {"-", "4/1/2024 9:00:00 AM", "-", "-", "-", "-"}}}},
      {"dDBEXCEPT", {{"ID", {"1", "1"}}, {"ExceptDate", {"3/25/2024 9:00:00 AM", "4/1/2024 9:00:00 AM"}}}},
      {"iMEMOPAD", {{"AppID", {"MP"}}, {"AppString", {"memo settings"}}, {"RecordCount", {"3"}}}},
      {"cMEMOPAD", {{"Name", {"Unfiled", "Business", "Personal"}}}},
      {"dMEMOPAD",
       {{"Text", {"Call the insurer about ABC", std::string(300, 'y'), ""}}, {"Private", {"0", "-1", "0"}},
        {"Category", {"1", "2", "0"}}, {"RecordNumber", {"0", "1", "2"}}}},
      {"cTODO", {{"ID", {"0", "1"}}, {"Name", {"Unfiled", "Billing"}}}},
      {"dTODO",
       {{"Text", {"Send statements", "Renew licence"}}, {"DueDate", {"4/1/2024", "12/31/2031 10:59:59 PM"}},
        {"Complete", {"0", "-1"}}, {"Priority", {"1", "3"}}, {"Category", {"1", "0"}}, {"Note", {"", "no date yet"}}}},
  };
  for (const auto& [table, columns] : expected)
    for (const auto& [column, values] : columns)
      EXPECT_EQ(Column(table.c_str(), column, "SmithA"), values) << table << "." << column;
  // Bob's exception date has ID 1 too, so an ID identifies a group of dates only together with the
  // user.
  EXPECT_EQ(Column("dDBEXCEPT", "ExceptDate", "Bob"), (std::vector<std::string>{"6/10/2024 2:00:00 PM"}));
  EXPECT_EQ(Column("dDBEXCEPT", "ID", "Bob"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Column("dMEMOPAD", "Text", "Bob"), (std::vector<std::string>{"Bob's memo"}));
  // Bob's address book has no records, which makes it the case of a file that must come back from
  // its header and categories alone.
  EXPECT_EQ(Column("dADDRESS", "LastName", "Bob"), (std::vector<std::string>{}));

  ASSERT_EQ(Write(0, "Dr Ann Smith"), Variant::Of(0));
  ASSERT_EQ(Write(0, "Bob"), Variant::Of(0));
  for (const char* user : {"SmithA", "Bob"}) {
    for (const char* app : kApps) {
      EXPECT_EQ(testing_support::FileBytes(Dat(user, app)), WithFileName(Fixture(user, app), Dat(user, app)))
          << user << " " << app;
      // The backup is the replaced file itself, so it is compared with the fixture as it stands,
      // without the new file name.
      std::string bak = Dat(user, app);
      bak.replace(bak.size() - 3, 3, "BAK");
      EXPECT_EQ(testing_support::FileBytes(bak), Fixture(user, app)) << user << " " << app;
    }
  }
}

TEST_F(DesktopFiles, DocumentedDifferencesAreWrittenAsTheirGoldenFiles) {
  control_test::WriteBytes(palm + "/USERS.DAT", control_test::UsersDat({{"X", "X"}}));
  const std::string dat = palm + "/X/DATEBOOK/DATEBOOK.DAT";
  // All seven files are read for the same user X, one after another. Each read has to replace the
  // rows of the one before, or the next written file would hold appointments of both.
  for (const char* name : {"class_reference", "weekly_day_index", "day_of_month", "flag0_exceptions", "booleans",
                           "times_to_minute", "open_end"}) {
    const std::string before = testing_support::FileBytes(kFixtures + "differences/" + name + ".DAT");
    control_test::WriteBytes(dat, before);
    ASSERT_EQ(Read(2, "X"), Variant::Of(0)) << name;
    ASSERT_EQ(Write(2, "X"), Variant::Of(0)) << name;
    const std::string after = testing_support::FileBytes(kFixtures + "differences/" + name + ".after");
    EXPECT_EQ(testing_support::FileBytes(dat), WithFileName(after, dat)) << name;
    if (std::string(name) == "flag0_exceptions") {
      // The record is written as one that does not repeat; the tables keep what it said.
      EXPECT_EQ(Column("dDATEBOOK", "RepeatExceptCount", "X"), (std::vector<std::string>{"2"}));
      EXPECT_EQ(Column("dDATEBOOK", "RepeatExceptID", "X"), (std::vector<std::string>{"1"}));
      EXPECT_EQ(Column("dDBEXCEPT", "ExceptDate", "X"),
                (std::vector<std::string>{"3/14/2024 9:00:00 AM", "3/21/2024 9:00:00 AM"}));
    }
  }
}

// The first read gives the user rows that a refused file could damage. Status 31 then has to leave
// the records, labels and categories of that read in place.
TEST_F(DesktopFiles, TheAddressBookLabelsMustFitBeforeAnyRowChanges) {
  ASSERT_EQ(Read(1, "Dr Ann Smith"), Variant::Of(0));
  const std::string fixture = Fixture("SmithA", "ADDRESS");
  // Points at the length byte just before the label text. The text is 9 + 6 + 9 + 9 = 33
  // characters with its line feeds, so withTable leaves out 1 + 33 bytes and puts the new text
  // with its own length there.
  const size_t at = fixture.find("Birthday\nPager\nCustom 3\nCustom 4\n") - 1;
  auto withTable = [&](const std::string& table) {
    return fixture.substr(0, at) + control_test::Bytes().CString(table).str() + fixture.substr(at + 1 + 33);
  };
  // The first table has only three labels; in the second, the first label has 16 characters, which
  // is too long.
  for (const std::string& table : {std::string("Birthday\nPager\nCustom 3\n"), std::string("Sixteen letters!\nb\nc\nd\n")}) {
    control_test::WriteBytes(Dat("SmithA", "ADDRESS"), withTable(table));
    EXPECT_EQ(Read(1, "Dr Ann Smith"), Variant::Of(31));
    EXPECT_EQ(Column("dADDRESS", "LastName", "SmithA"), (std::vector<std::string>{"Miller", "O'Neil"}));
    EXPECT_EQ(Column("iADDRESS", "Custom1", "SmithA"), (std::vector<std::string>{"Birthday"}));
    EXPECT_EQ(Column("cADDRESS", "Name", "SmithA").size(), 4u);
  }
  // Labels and the rest after the fourth line feed come back as they were.
  control_test::WriteBytes(Dat("SmithA", "ADDRESS"), withTable("a\nb\nc\nd\nrest\nmore"));
  ASSERT_EQ(Read(1, "Dr Ann Smith"), Variant::Of(0));
  // The four labels go to their own columns, and only what follows the fourth line feed is kept in
  // AppString. The writer has to join them again to get the same bytes.
  EXPECT_EQ(Column("iADDRESS", "AppString", "SmithA"), (std::vector<std::string>{"rest\nmore"}));
  ASSERT_EQ(Write(1, "Dr Ann Smith"), Variant::Of(0));
  EXPECT_EQ(testing_support::FileBytes(Dat("SmithA", "ADDRESS")),
            WithFileName(withTable("a\nb\nc\nd\nrest\nmore"), Dat("SmithA", "ADDRESS")));
}

TEST_F(DesktopFiles, RowsTheHostAddsAreWrittenWithWhatTheyHold) {
  ASSERT_EQ(Read(0, "Bob"), Variant::Of(0));
  AddRow("dADDRESS", {{"User", "Bob"}, {"LastName", "New"}});
  AddRow("dDATEBOOK", {{"User", "Bob"}, {"RecordID", "0"}, {"Status", "1"}, {"From", "3/20/2024 10:00:00 AM"},
                       {"To", "3/20/2024 10:50:00 AM"}, {"Text", "MNO 1"}});
  ASSERT_EQ(Write(0, "Bob"), Variant::Of(0));
  const std::string address = testing_support::FileBytes(Dat("Bob", "ADDRESS"));
  // The entry count and the new record's id, status and number: the columns' defaults.
  EXPECT_NE(address.find(control_test::Bytes().Long(30).Int(0).Int(1).Int(2147483647).Text("New").str()),
            std::string::npos);
  const std::string datebook = testing_support::FileBytes(Dat("Bob", "DATEBOOK"));
  // The appointment the new row must become. 10:00 on 3/20/2024 is still winter time, one hour
  // ahead of UTC, so it is written as 09:00 UTC, 1710925200; the end is 50 minutes or 3000 seconds
  // later. The start has the type code of a date, the end that of a number. The final Long(0) is
  // four zero bytes: no exception dates and no repeat.
  const std::string added = control_test::Bytes()
                                .Int(0).Int(1).Int(2147483647)
                                .Date(1710925200).Int(1710928200).Text("MNO 1").Int(0).Text("")
                                .Bool(0).Bool(0).Int(0).Bool(0).Int(0).Int(0)
                                .Long(8).Long(0)
                                .str();
  // Checked first because the subtraction below would wrap around for a file shorter than the
  // expected record.
  ASSERT_GE(datebook.size(), added.size());
  EXPECT_EQ(datebook.substr(datebook.size() - added.size()), added);
  EXPECT_NE(datebook.find(control_test::Bytes().Long(30).str(), 0), std::string::npos);  // 2 records x 15
}

TEST_F(DesktopFiles, ExceptionIdsAreTheSameOnEveryRead) {
  // The second pass reads over the rows of the first. The IDs have to start at 1 again for each
  // user rather than go on from what is stored.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(Read(2, "Dr Ann Smith"), Variant::Of(0));
    ASSERT_EQ(Read(2, "Bob"), Variant::Of(0));
    EXPECT_EQ(Column("iDATEBOOK", "ExceptPointer", "SmithA"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Column("iDATEBOOK", "ExceptPointer", "Bob"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Column("dDBEXCEPT", "ID", "SmithA"), (std::vector<std::string>{"1", "1"}));
  }
  // Each user's file takes only that user's exception dates.
  ASSERT_EQ(Write(2, "Bob"), Variant::Of(0));
  EXPECT_EQ(testing_support::FileBytes(Dat("Bob", "DATEBOOK")),
            WithFileName(Fixture("Bob", "DATEBOOK"), Dat("Bob", "DATEBOOK")));
}

TEST_F(DesktopFiles, ADatebookThatCannotBeReadWholeChangesNothing) {
  ASSERT_EQ(Read(2, "Dr Ann Smith"), Variant::Of(0));
  const std::string fixture = Fixture("SmithA", "DATEBOOK");
  // The last record is a type 1 repeat; its last long is its day index.
  std::string type7 = fixture;
  // Repeat type 1 and interval 2, as in the last appointment. Searching from the end finds that
  // record's own repeat event, and replacing the first four bytes changes its type to 7 while the
  // length stays the same.
  const std::string tail = control_test::Bytes().Long(1).Long(2).str();
  const size_t at = type7.rfind(tail);
  ASSERT_NE(at, std::string::npos);
  type7.replace(at, 4, control_test::Bytes().Long(7).str());
  // One file ends too early, the other has an unknown repeat type. Cutting six bytes removes the
  // last long and half of the one before it, so the first five appointments are still complete.
  // They must not be stored either: the six old rows and their exception dates stay.
  for (const std::string& bytes : {fixture.substr(0, fixture.size() - 6), type7}) {
    // Emptied for each file, so that the count below means one message for each failed read.
    boxes.clear();
    control_test::WriteBytes(Dat("SmithA", "DATEBOOK"), bytes);
    EXPECT_EQ(Read(2, "Dr Ann Smith"), Variant::Of(32));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Column("dDATEBOOK", "Text", "SmithA").size(), 6u);
    EXPECT_EQ(Column("dDBEXCEPT", "ID", "SmithA"), (std::vector<std::string>{"1", "1"}));
  }
}

TEST_F(DesktopFiles, ToDoDueDatesFrom2032OnAreTheOpenEnd) {
  ASSERT_EQ(Read(4, "Dr Ann Smith"), Variant::Of(0));
  // Row 0 is "Send statements", whose date in the file was 4/1/2024, so the open end found below
  // can only come from this change.
  SetColumn("dTODO", "SmithA", 0, "DueDate", std::string("3/1/2035"));
  ASSERT_EQ(Write(4, "Dr Ann Smith"), Variant::Of(0));
  EXPECT_NE(testing_support::FileBytes(Dat("SmithA", "TODO"))
                .find(control_test::Bytes().Text("Send statements").Date(conversion_control::kOpenEndSeconds).str()),
            std::string::npos);
  // An empty start of an appointment is refused, the file kept.
  ASSERT_EQ(Read(2, "Dr Ann Smith"), Variant::Of(0));
  // The third appointment loses its start, so the write fails after two that are in order. The
  // file still equals the fixture, even in its file name, which a finished write would have
  // replaced.
  SetColumn("dDATEBOOK", "SmithA", 2, "From", std::nullopt);
  EXPECT_EQ(Write(2, "Dr Ann Smith"), Variant::Of(42));
  EXPECT_EQ(testing_support::FileBytes(Dat("SmithA", "DATEBOOK")), Fixture("SmithA", "DATEBOOK"));
}

// Status 42 doesn't undo what came before: the address book is already the new file, while the
// datebook and the two applications after it keep their old bytes.
TEST_F(DesktopFiles, AReadOnlyDatebookFolderStopsTheWriteAtTheDatebook) {
  ASSERT_EQ(Read(0, "Dr Ann Smith"), Variant::Of(0));
  // The write runs as an ordinary user, who needs access to files that another account may have
  // created. Everything is opened up first and the datebook folder closed afterwards; the other
  // order would give the write permission back.
  for (const auto& e : fs::recursive_directory_iterator(temp.path()))
    fs::permissions(e.path(), fs::perms::all, fs::perm_options::add);
  fs::permissions(temp.path(), fs::perms::all, fs::perm_options::add);
  fs::permissions(palm + "/SmithA/DATEBOOK", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Permission bits don't stop a privileged account, so the write has to run without those rights
  // to fail at the folder.
  EXPECT_TRUE(testing_support::AsOrdinaryUser([&] { return Write(0, "Dr Ann Smith") == Variant::Of(42); }));
  EXPECT_EQ(testing_support::FileBytes(Dat("SmithA", "ADDRESS")),
            WithFileName(Fixture("SmithA", "ADDRESS"), Dat("SmithA", "ADDRESS")));
  for (const char* app : {"DATEBOOK", "MEMOPAD", "TODO"})
    EXPECT_EQ(testing_support::FileBytes(Dat("SmithA", app)), Fixture("SmithA", app)) << app;
  EXPECT_FALSE(fs::exists(palm + "/SmithA/MEMOPAD/MEMOPAD.BAK"));
}

}  // namespace
