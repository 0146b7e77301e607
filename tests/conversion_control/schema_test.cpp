/*
 * Runs CreatePilotMDB on missing, partly filled and unusable files and checks the resulting
 * tables, defaults, keys and status. SchemaDump turns a database into text by combining the fields
 * reported by Database with the indexes listed by SQLite, so whole schemas can be compared with a
 * stored text or with an earlier dump. Tests that need a half-built file make it themselves and
 * close it before the call. The last test uses the header rows to draw exception numbers.
 */
#include "conversion_control/schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "conversion_control/control_test_support.h"

namespace {

using platform::jet::Database;
using platform::jet::FieldType;
using platform::jet::Recordset;

// These names appear in the dump and must match the stored schema text. An enumerator without a
// case would print as "?".
const char* TypeName(FieldType t) {
  switch (t) {
    case FieldType::Boolean: return "Boolean";
    case FieldType::Byte: return "Byte";
    case FieldType::Integer: return "Integer";
    case FieldType::Long: return "Long";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Text: return "Text";
    case FieldType::Memo: return "Memo";
  }
  return "?";
}

// Runs a query and collects one result column, counted from 0. An empty `param` means nothing is
// bound, and a statement that does not prepare gives an empty list.
std::vector<std::string> Column(sqlite3* db, const std::string& sql, int column, const std::string& param = "") {
  std::vector<std::string> out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
  if (!param.empty()) sqlite3_bind_text(st, 1, param.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(st) == SQLITE_ROW)
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
  sqlite3_finalize(st);
  return out;
}

// Every table in its order of creation with its fields and its indexes, one line each.
std::string SchemaDump(const std::string& mdb) {
  // Database opens the file first, and a failure there ends the dump with a fixed text. The
  // second, read-only SQLite connection supplies what the dump needs beyond the fields: table
  // order and indexes.
  std::unique_ptr<Database> jet;
  if (!Database::Open(mdb, false, jet)) return "no database";
  sqlite3* db = nullptr;
  sqlite3_open_v2(mdb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string out;
  for (const std::string& table : Column(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", 0)) {
    for (const auto& f : jet->Fields(table)) {
      out += table + " " + f.name + " " + TypeName(f.type);
      // The size is printed for Text fields alone; a User field of size 8 in dMEMOPAD gives
      // "dMEMOPAD User Text 8".
      if (f.type == FieldType::Text) out += " " + std::to_string(f.size);
      if (f.defaultValue) out += " default " + std::to_string(*f.defaultValue);
      out += "\n";
    }
    for (const std::string& index :
         Column(db, "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY rowid", 0, table)) {
      std::string fields;
      for (const std::string& c : Column(db, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", 0, index))
        fields += (fields.empty() ? "" : ", ") + c;
      // The one bound parameter is taken by the index name, so the table name is put into the SQL
      // itself. It comes from sqlite_master, not from outside.
      const auto unique = Column(db, "SELECT \"unique\" FROM pragma_index_list('" + table + "') WHERE name=?", 0, index);
      // The stored index name begins with the table name and one joining character, which are cut
      // off: the index added to cTODO further down prints as "cTODO index PrimaryKey (ID) unique".
      out += table + " index " + index.substr(table.size() + 1) + " (" + fields + ")" +
             (!unique.empty() && unique[0] == "1" ? " unique" : "") + "\n";
    }
  }
  sqlite3_close(db);
  return out;
}

// The database file does not exist when a test starts; each test creates it, and Open then expects
// to find it.
class Schema : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"kevra_schema"};
  const std::string mdb = temp.path() + "palmdate.mdb";

  std::unique_ptr<Database> Open() {
    std::unique_ptr<Database> db;
    EXPECT_TRUE(Database::Open(mdb, false, db));
    return db;
  }
};

// The added row shows that a second call keeps data as well as structure: a table that was dropped
// and made again would pass the schema comparison but lose the row.
TEST_F(Schema, ANewFileHoldsTheTwelveTablesAndASecondCallChangesNothing) {
  ASSERT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
  const std::string golden = testing_support::FileBytes(std::string(KEVRA_FIXTURES) + "/conversion_control/schema.txt");
  EXPECT_EQ(SchemaDump(mdb), golden);
  {
    auto db = Open();
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(db->OpenRecordset("dMEMOPAD", rs));
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Set("User", "ABCD"));
    ASSERT_TRUE(rs->Update());
  }
  EXPECT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
  EXPECT_EQ(SchemaDump(mdb), golden);
  auto db = Open();
  std::unique_ptr<Recordset> rs;
  ASSERT_TRUE(db->OpenRecordset("dMEMOPAD", rs));
  EXPECT_EQ(rs->RecordCount(), 1);
}

// The User field decides whether a table counts as finished. dMEMOPAD has it and stays at one
// field, though its Text is missing. dTODO lacks it and is filled up to eleven fields.
TEST_F(Schema, ATableWithAUserFieldIsLeftAloneOneWithoutIsCompleted) {
  {
    std::unique_ptr<Database> db;
    ASSERT_TRUE(Database::Open(mdb, true, db));
    // dMEMOPAD with its User but no Text; dTODO with a Text but no User.
    ASSERT_TRUE(db->AddField("dMEMOPAD", {"User", FieldType::Text, 8, std::nullopt}));
    ASSERT_TRUE(db->AddField("dTODO", {"Text", FieldType::Memo, 0, std::nullopt}));
  }
  ASSERT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
  auto db = Open();
  ASSERT_EQ(db->Fields("dMEMOPAD").size(), 1u);
  const auto todo = db->Fields("dTODO");
  ASSERT_EQ(todo.size(), 11u);
  // The field that was there keeps its place and the others are appended, so User comes second and
  // DueDate last.
  EXPECT_EQ(todo[0].name, "Text");
  EXPECT_EQ(todo[1].name, "User");
  EXPECT_EQ(todo[10].name, "DueDate");
}

// Rows are added without setting a field, so what is read back is the default. nullopt means the
// field stays null, as RecordNumber does in dTODO, while dADDRESS gives it 2147483647, the largest
// 32-bit signed value.
TEST_F(Schema, NewRowsTakeTheDefaults) {
  ASSERT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
  auto db = Open();
  struct Case {
    const char* table;
    const char* field;
    platform::jet::Value expected;
  } cases[] = {
      {"dADDRESS", "Status", "1"},          {"dADDRESS", "RecordID", "0"},
      {"dADDRESS", "RecordNumber", "2147483647"}, {"dADDRESS", "Category", std::nullopt},
      {"dADDRESS", "DisplayPhone", std::nullopt}, {"dTODO", "RecordNumber", std::nullopt},
      {"dTODO", "Status", "1"},             {"dTODO", "DueDate", std::nullopt},
  };
  for (const char* table : {"dADDRESS", "dTODO"}) {
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(db->OpenRecordset(table, rs));
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Update());
  }
  for (const Case& c : cases) {
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(db->OpenRecordset(c.table, rs));
    // With exactly one row, the value read below must come from the row added above.
    ASSERT_EQ(rs->RecordCount(), 1);
    platform::jet::Value v;
    ASSERT_TRUE(rs->Get(c.field, v));
    EXPECT_EQ(v, c.expected) << c.table << "." << c.field;
  }
}

// Category rows are keyed by User and ID together, so ID 1 may occur once for each user. The
// header table is keyed by User alone.
TEST_F(Schema, ThePrimaryKeysRefuseASecondRow) {
  ASSERT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
  auto db = Open();
  auto add = [&](const char* table, std::vector<std::pair<const char*, const char*>> values) {
    std::unique_ptr<Recordset> rs;
    EXPECT_TRUE(db->OpenRecordset(table, rs));
    EXPECT_TRUE(rs->AddNew());
    for (const auto& [f, v] : values) EXPECT_TRUE(rs->Set(f, v));
    // A duplicate shows up here, when the row is stored, so the result of Update is handed back
    // with its error code.
    return rs->Update();
  };
  EXPECT_TRUE(add("cADDRESS", {{"User", "ABCD"}, {"ID", "1"}, {"Name", "Business"}}));
  EXPECT_TRUE(add("cADDRESS", {{"User", "ABCD"}, {"ID", "2"}, {"Name", "Personal"}}));
  EXPECT_TRUE(add("cADDRESS", {{"User", "EFGH"}, {"ID", "1"}, {"Name", "Business"}}));
  const auto second = add("cADDRESS", {{"User", "ABCD"}, {"ID", "1"}, {"Name", "Other"}});
  EXPECT_FALSE(second);
  EXPECT_EQ(second.error, platform::jet::kErrDuplicateKey);
  EXPECT_TRUE(add("iDATEBOOK", {{"User", "ABCD"}}));
  const auto header = add("iDATEBOOK", {{"User", "ABCD"}});
  EXPECT_FALSE(header);
  EXPECT_EQ(header.error, platform::jet::kErrDuplicateKey);
}

// Creation is all or nothing: tables or fields added before the failing step must be gone
// afterwards.
TEST_F(Schema, AFailedCreationLeavesTheFileAsItWas) {
  // A table without its User field that already has an index of the key's name.
  {
    std::unique_ptr<Database> db;
    ASSERT_TRUE(Database::Open(mdb, true, db));
    ASSERT_TRUE(db->AddField("cTODO", {"ID", FieldType::Byte, 0, std::nullopt}));
    // cTODO has no User field, so creation tries to complete it and then meets an index that
    // already has the key's name.
    ASSERT_TRUE(db->AddIndex("cTODO", {"PrimaryKey", {"ID"}, true, true, true}));
  }
  const std::string before = SchemaDump(mdb);
  EXPECT_EQ(conversion_control::CreatePilotMDB(mdb), 3);
  EXPECT_EQ(SchemaDump(mdb), before);

  // Not a database.
  const std::string other = temp.path() + "notes.mdb";
  control_test::WriteBytes(other, "just some text\r\n");
  EXPECT_EQ(conversion_control::CreatePilotMDB(other), 3);
  EXPECT_EQ(testing_support::FileBytes(other), "just some text\r\n");
  EXPECT_EQ(conversion_control::CreatePilotMDB(temp.path() + "no such folder/palmdate.mdb"), 3);
}

// Write permission does not bind the superuser, so the call runs as an ordinary user.
TEST_F(Schema, AReadOnlyFolderGives3AndNoFile) {
  const std::string folder = temp.path() + "ro/";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // That user must be able to pass through the temporary folder; otherwise the call would fail for
  // the wrong reason.
  ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
  EXPECT_TRUE(testing_support::AsOrdinaryUser([&] {
    return conversion_control::CreatePilotMDB(folder + "palmdate.mdb") == 3 &&
           !std::filesystem::exists(folder + "palmdate.mdb");
  }));
  EXPECT_FALSE(std::filesystem::exists(folder + "palmdate.mdb"));
}

// Numbers are drawn per user and start at 1. Without the user's iDATEBOOK row the call fails. Two
// draws for "ABCD" give 1 and 2, and "EFGH" still starts at 1.
TEST_F(Schema, ExceptionIdsCountUpFromTheHeaderRow) {
  ASSERT_EQ(conversion_control::CreatePilotMDB(mdb), 0);
  auto db = Open();
  int32_t id = 0;
  EXPECT_FALSE(conversion_control::NextExceptionId(*db, "ABCD", id));
  for (const char* user : {"ABCD", "EFGH"}) {
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(db->OpenRecordset("iDATEBOOK", rs));
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Set("User", user));
    ASSERT_TRUE(rs->Update());
  }
  ASSERT_TRUE(conversion_control::NextExceptionId(*db, "ABCD", id));
  EXPECT_EQ(id, 1);
  ASSERT_TRUE(conversion_control::NextExceptionId(*db, "ABCD", id));
  EXPECT_EQ(id, 2);
  ASSERT_TRUE(conversion_control::NextExceptionId(*db, "EFGH", id));
  EXPECT_EQ(id, 1);
}

}  // namespace
