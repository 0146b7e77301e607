/*
 * Feeds hand-built desktop files to ReadDesktopDat and checks the rows that land in the database,
 * then lets WriteDesktopDat turn rows back into a file and checks its bytes. The fixture shares
 * one temporary folder, one database and one conversion context between these steps. A read has to
 * come before a write, because the export fails without the header row that a read stores. A
 * successful write puts the new file in place of the .DAT and keeps the old content as .BAK. The
 * failing cases check that stored rows or the old file stay as they were.
 */
#include "conversion_control/desktop_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "conversion_control/control_test_support.h"
#include "conversion_control/schema.h"
#include "platform/lock.h"
#include "support/temp_folder.h"

namespace {

using control_test::Bytes;
using conversion_control::kMemoPad;
using conversion_control::kTodoList;
using platform::jet::Database;
using platform::jet::Recordset;

// Type codes of the ten to-do fields in record order. They match the record built in
// AnEmptyDateIsNotWritten: 1 is an integer, 5 a text, 3 a date and 6 a boolean.
const std::vector<int> kTodoFields = {1, 1, 1, 5, 3, 6, 1, 6, 1, 5};

// Appends one memo record of six fields and returns the longer buffer. The buffer is taken by
// value, so calls can be nested to add several records while the caller's header stays unchanged.
Bytes Memo(Bytes b, int id, const std::string& text, int privateFlag = 0, int category = 0) {
  return b.Int(id).Int(0).Int(id + 100).Text(text).Bool(privateFlag).Int(category);
}

// Members are destroyed in reverse order, so the database closes before its folder goes. `temp`
// must stay first because the paths below are initialised from it.
class DesktopStore : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"kevra_desktop"};
  const std::string mdb = temp.path() + "palmdate.mdb";
  const std::string dat = temp.path() + "MEMOPAD/MEMOPAD.DAT";
  const std::string fresh = temp.path() + "MEMOPAD/MEMOPAD.NEW";
  const std::string bak = temp.path() + "MEMOPAD/MEMOPAD.BAK";
  std::unique_ptr<Database> db;
  std::vector<std::pair<std::string, std::string>> boxes;
  conversion_control::ConversionContext cx;

  void SetUp() override {
    ASSERT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
    ASSERT_TRUE(Database::Open(mdb, false, db));
    // The context holds a plain pointer; `db` keeps ownership and has to outlive the calls that
    // use `cx`.
    cx.db = db.get();
    cx.userKey = "ABCD";
    cx.timeZone = control_test::CentralEurope();
    // Messages are collected instead of shown, so a test can count them and read their text and
    // title.
    cx.messageBox = [this](const std::string& text, const std::string& title) { boxes.emplace_back(text, title); };
  }
  // The last header argument counts field entries, not records: two memo records give 2 * 6 = 12.
  Bytes MemoHeader(int records, const std::vector<std::pair<int, std::string>>& categories = {}) {
    return Bytes().Header("memo table", categories, 64, control_test::MemoFields(), records * 6);
  }
  // Replaces the file at the path with these bytes, imports it for the current `cx.userKey` and
  // returns the status, 0 on success.
  int Read(const std::string& bytes, int app = kMemoPad, const std::string& path = "") {
    const std::string p = path.empty() ? dat : path;
    control_test::WriteBytes(p, bytes);
    return conversion_control::ReadDesktopDat(cx, app, p);
  }
  // Returns one column of one user's rows in recordset order. Null becomes "<Null>", which keeps
  // it apart from an empty text. The user defaults to "ABCD" whatever `cx.userKey` holds.
  std::vector<std::string> Column(const char* table, const char* column, const std::string& user = "ABCD") {
    std::vector<std::string> out;
    std::unique_ptr<Recordset> rs;
    EXPECT_TRUE(db->OpenRecordset(table, rs, "User", user));
    for (int p = 0; p < rs->RecordCount(); ++p) {
      EXPECT_TRUE(rs->SetAbsolutePosition(p));
      platform::jet::Value v;
      EXPECT_TRUE(rs->Get(column, v));
      out.push_back(v.value_or("<Null>"));
    }
    return out;
  }
  // Adds a row behind the importer's back, which is how a null or oversized text gets in. Fields
  // other than User and Text are left to the table's defaults.
  void AddMemoRow(const platform::jet::Value& text) {
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(db->OpenRecordset("dMEMOPAD", rs));
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Set("User", "ABCD"));
    ASSERT_TRUE(rs->Set("Text", text));
    ASSERT_TRUE(rs->Update());
  }
  // Passes the path of the new file, not of the .DAT; after a success the result has to be looked
  // for in `dat`.
  int Write(int app = kMemoPad, const std::string& path = "") {
    return conversion_control::WriteDesktopDat(cx, app, path.empty() ? fresh : path);
  }
};

// A text of up to 254 bytes has a one-byte length. From 255 on, the byte FF comes first and the
// length follows in two bytes, low byte first: 300 is 0x012C, hence FF 2C 01. The lengths 254 and
// 255 sit on either side of the switch.
TEST_F(DesktopStore, TextsTakeTheShortOrTheEscapeForm) {
  struct Case {
    std::string text;
    std::string encoded;  // after type 5 and padding 0
  } cases[] = {
      {"", std::string(1, '\0')},
      {std::string(254, 'a'), "\xFE" + std::string(254, 'a')},
      {std::string(255, 'b'), std::string("\xFF\xFF\x00", 3) + std::string(255, 'b')},
      {std::string(300, 'c'), std::string("\xFF\x2C\x01", 3) + std::string(300, 'c')},
  };
  Bytes file = MemoHeader(4);
  for (int k = 0; k < 4; ++k) file = Memo(file, k + 1, cases[k].text);
  ASSERT_EQ(Read(file.str()), 0);
  EXPECT_EQ(Column("dMEMOPAD", "Text"),
            (std::vector<std::string>{"", cases[1].text, cases[2].text, cases[3].text}));
  AddMemoRow(std::nullopt);
  ASSERT_EQ(Write(), 0);
  const std::string out = testing_support::FileBytes(dat);
  for (const Case& c : cases) {
    const std::string field = Bytes().Long(5).Long(0).str() + c.encoded;
    EXPECT_NE(out.find(field), std::string::npos) << c.text.size();
  }
  // The row without a text ends the file: its text is the single byte 0.
  const std::string last = Bytes().Int(0).Int(1).Int(2147483647).str() + Bytes().Long(5).Long(0).Byte(0).str() +
                           Bytes().Bool(0).Int(0).str();
  // Without this check the subtraction below could wrap around and make substr throw.
  ASSERT_GE(out.size(), last.size());
  EXPECT_EQ(out.substr(out.size() - last.size()), last);
  EXPECT_EQ(testing_support::FileBytes(bak), file.str());
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

// An import replaces a user's data as a whole or not at all. Two good records are stored first,
// and after each bad file those rows and the header text must still be there.
TEST_F(DesktopStore, AFileThatCannotBeReadWholeChangesNothing) {
  ASSERT_EQ(Read(Memo(Memo(MemoHeader(2), 1, "first"), 2, "second").str()), 0);
  const std::string good = Memo(MemoHeader(1), 1, "other").str();
  struct Case {
    const char* what;
    std::string bytes;
    // Status 2 means the start of the file was not accepted; 33 means the read failed later. A
    // message box goes with cut or mistyped data, but not with values the database cannot take or
    // with a wrong field count.
    int status;
    bool box;
  } cases[] = {
      {"version 00 02", std::string("\x00\x02", 2) + good.substr(2), 2, false},
      {"an empty file", "", 2, false},
      {"a file cut inside a record", good.substr(0, good.size() - 3), 33, true},
      {"a file cut inside the record id", good + Bytes().Long(1).Short(0).str(), 33, true},
      {"a file cut inside the header", good.substr(0, 20), 33, true},
      {"a boolean where a text belongs", Bytes(MemoHeader(1)).Int(1).Int(0).Int(1).Bool(1).Bool(0).Int(0).str(), 33, true},
      {"a category name too long for its column", Memo(MemoHeader(1, {{1, "A name of twenty chars"}}), 1, "x").str(), 33,
       false},
      {"a category index beyond a byte", Memo(MemoHeader(1, {{300, "Big"}}), 1, "x").str(), 33, false},
      {"another number of fields", Bytes().Header("", {}, 64, {1, 1, 1, 5, 6}, 0).str(), 33, false},
  };
  for (const Case& c : cases) {
    // The list grows over successive reads, so it is emptied to count this case's messages alone.
    boxes.clear();
    EXPECT_EQ(Read(c.bytes), c.status) << c.what;
    EXPECT_EQ(Column("dMEMOPAD", "Text"), (std::vector<std::string>{"first", "second"})) << c.what;
    EXPECT_EQ(Column("iMEMOPAD", "AppString"), (std::vector<std::string>{"memo table"})) << c.what;
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u) << c.what;
    if (c.box) {
      EXPECT_EQ(boxes[0].second, "Sorvanta");
      // rfind with position 0 tests whether the text starts with this prefix.
      EXPECT_EQ(boxes[0].first.rfind("Data type mismatch", 0), 0u) << boxes[0].first;
      EXPECT_NE(boxes[0].first.find(dat), std::string::npos) << boxes[0].first;
    }
  }
  // The message says where the read stopped.
  boxes.clear();
  // The header announces one record, yet the reader goes on into the bytes after it. The second
  // record has an integer where its text belongs, so the message names record 2, field 4, both
  // counted from 1.
  ASSERT_EQ(Read(Memo(MemoHeader(1), 1, "x").str() + Bytes().Int(2).Int(0).Int(3).Int(9).str()), 33);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].first.find("record 2, field 4"), std::string::npos) << boxes[0].first;
}

// A locked file and a missing file both give status 1. The lock is held by this same process and
// must still be noticed; once released, the same file reads normally.
TEST_F(DesktopStore, AFileHeldByAnotherProgramIsNotRead) {
  control_test::WriteBytes(dat, MemoHeader(0).str());
  platform::FileLock other;
  ASSERT_TRUE(other.Acquire(dat));
  EXPECT_EQ(conversion_control::ReadDesktopDat(cx, kMemoPad, dat), 1);
  other.Release();
  EXPECT_EQ(conversion_control::ReadDesktopDat(cx, kMemoPad, dat), 0);
  EXPECT_EQ(conversion_control::ReadDesktopDat(cx, kMemoPad, temp.path() + "MEMOPAD/NONE.DAT"), 1);
}

// For a repeated index the first name wins, so "Twice" is dropped. Rows keep the file's order
// after the added "Unfiled", while the export sorts by index: 1, 2, 5.
TEST_F(DesktopStore, CategoriesAreWrittenFromTheirIndexes) {
  ASSERT_EQ(Read(Memo(MemoHeader(1, {{2, "Personal"}, {1, "Business"}, {5, "Household"}, {2, "Twice"}}), 1, "x").str()),
            0);
  EXPECT_EQ(Column("cMEMOPAD", "Name"), (std::vector<std::string>{"Unfiled", "Personal", "Business", "Household"}));
  ASSERT_EQ(Write(), 0);
  const std::string out = testing_support::FileBytes(dat);
  Bytes block;
  // Three categories give 131 and 3, and none gives 128 and 0. "Unfiled" is not counted.
  block.Long(131).Long(3);
  // The second number is 127 plus the index: 128, 129 and, for index 5, 132. The short name is cut
  // to eight characters, so "Household" ends as "Househol".
  block.Long(1).Long(128).Long(1).CString("Business").CString("Business");
  block.Long(2).Long(129).Long(1).CString("Personal").CString("Personal");
  block.Long(5).Long(132).Long(1).CString("Household").CString("Househol");
  EXPECT_NE(out.find(block.str() + Bytes().Long(64).Long(6).Long(0).Long(1).Long(2).str()), std::string::npos);

  // Only "Unfiled": the block is 128, 0.
  ASSERT_EQ(Read(Memo(MemoHeader(1), 1, "x").str()), 0);
  ASSERT_EQ(Write(), 0);
  EXPECT_NE(testing_support::FileBytes(dat).find(Bytes().CString("memo table").Long(128).Long(0).Long(64).str()),
            std::string::npos);
}

// A nonzero byte such as 255 is stored as -1 and written back as 1. Searching for the text
// together with the flag ties each flag to its own record.
TEST_F(DesktopStore, BooleansAreWrittenAsOneOrZero) {
  ASSERT_EQ(Read(Memo(Memo(MemoHeader(2), 1, "x", 255), 2, "y", 0).str()), 0);
  EXPECT_EQ(Column("dMEMOPAD", "Private"), (std::vector<std::string>{"-1", "0"}));
  ASSERT_EQ(Write(), 0);
  const std::string out = testing_support::FileBytes(dat);
  EXPECT_NE(out.find(Bytes().Text("x").Bool(1).str()), std::string::npos);
  EXPECT_NE(out.find(Bytes().Text("y").Bool(0).str()), std::string::npos);
}

// Rows belong to a user key. The second import for "ABCD" must remove that user's earlier row and
// leave both "EFGH" rows and their header alone.
TEST_F(DesktopStore, AReadReplacesOnlyItsUsersRows) {
  ASSERT_EQ(Read(Memo(MemoHeader(1), 1, "mine").str()), 0);
  cx.userKey = "EFGH";
  ASSERT_EQ(Read(Memo(Memo(MemoHeader(2), 1, "theirs"), 2, "too").str()), 0);
  cx.userKey = "ABCD";
  ASSERT_EQ(Read(Memo(MemoHeader(1), 1, "mine again").str()), 0);
  EXPECT_EQ(Column("dMEMOPAD", "Text"), (std::vector<std::string>{"mine again"}));
  EXPECT_EQ(Column("dMEMOPAD", "Text", "EFGH"), (std::vector<std::string>{"theirs", "too"}));
  EXPECT_EQ(Column("iMEMOPAD", "RecordCount", "EFGH"), (std::vector<std::string>{"2"}));
}

TEST_F(DesktopStore, AFailedWriteKeepsTheOldFile) {
  const std::string original = Memo(MemoHeader(1), 1, "kept").str();
  ASSERT_EQ(Read(original), 0);
  struct Case {
    const char* what;
    // A folder with something inside cannot be removed by a plain delete, whatever rights the test
    // runs with. The later undo steps import the file again, which restores the header row and
    // drops the oversized text.
    std::function<void()> arrange, undo;
  } cases[] = {
      {"a backup that cannot be deleted", [&] { std::filesystem::create_directories(bak + "/inside"); },
       [&] { std::filesystem::remove_all(bak); }},
      {"a stale new file that cannot be deleted", [&] { std::filesystem::create_directories(fresh + "/inside"); },
       [&] { std::filesystem::remove_all(fresh); }},
      {"no header row", [&] { ASSERT_TRUE(db->DeleteRows("iMEMOPAD", "User", std::string("ABCD"))); },
       [&] { ASSERT_EQ(Read(original), 0); }},
      {"a text over 32,767 bytes", [&] { AddMemoRow(std::string(32768, 'x')); }, [&] { ASSERT_EQ(Read(original), 0); }},
  };
  for (const Case& c : cases) {
    c.arrange();
    EXPECT_EQ(Write(), 43) << c.what;
    EXPECT_EQ(testing_support::FileBytes(dat), original) << c.what;
    // Not a plain exists(), because in the second case `fresh` is the folder that the test put
    // there.
    EXPECT_FALSE(std::filesystem::is_regular_file(fresh)) << c.what;
    c.undo();
  }
}

// Five texts of 30,000 bytes are each short enough to export but together far exceed 65,536 bytes,
// so the write breaks off midway.
TEST_F(DesktopStore, AFullDiskKeepsTheOldFile) {
  std::string big;
  for (int k = 0; k < 40; ++k) big += std::string(1000, static_cast<char>('a' + k % 26));
  const std::string original = Memo(MemoHeader(1), 1, "kept").str();
  ASSERT_EQ(Read(original), 0);
  for (int k = 0; k < 5; ++k) AddMemoRow(big.substr(0, 30000));
  // The file system takes no file beyond 64 KB here.
  struct sigaction ignore {}, old {};
  // By default SIGXFSZ ends the process; when ignored, the oversized write returns an error
  // instead.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old), 0);
  struct rlimit was {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  struct rlimit limit = was;
  // The soft limit alone is lowered, so it can be raised again without special rights.
  limit.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int status = Write();
  // The limit goes back before the signal handler, and both before the checks, so nothing later
  // runs under the small limit.
  setrlimit(RLIMIT_FSIZE, &was);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(status, 43);
  EXPECT_EQ(testing_support::FileBytes(dat), original);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  // No backup exists, so the old file is not moved aside until the new one is complete.
  EXPECT_FALSE(std::filesystem::exists(bak));
}

// 946681200 is 23:00 UTC on 31 December 1999, which is midnight of 1/1/2000 in the context's
// Central European time. Once that date is nulled, the export must fail and leave the file as it
// was.
TEST_F(DesktopStore, AnEmptyDateIsNotWritten) {
  const std::string todo = temp.path() + "TODO/TODO.DAT";
  const std::string original =
      Bytes(Bytes().Header("", {}, 44, kTodoFields, 10)).Int(1).Int(0).Int(1).Text("call").Date(946681200).Bool(0).Int(1).Bool(0).Int(0).Text("").str();
  ASSERT_EQ(Read(original, kTodoList, todo), 0);
  EXPECT_EQ(Column("dTODO", "DueDate"), (std::vector<std::string>{"1/1/2000"}));
  std::unique_ptr<Recordset> rs;
  ASSERT_TRUE(db->OpenRecordset("dTODO", rs, "User", std::string("ABCD")));
  ASSERT_TRUE(rs->Edit());
  ASSERT_TRUE(rs->Set("DueDate", std::nullopt));
  ASSERT_TRUE(rs->Update());
  EXPECT_EQ(Write(kTodoList, temp.path() + "TODO/TODO.NEW"), 44);
  EXPECT_EQ(testing_support::FileBytes(todo), original);
}

}  // namespace
