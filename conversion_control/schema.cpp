/*
 * Holds the layout of the handheld database as a list of table definitions and applies that list
 * to a database file. Small helpers build fields and indexes, MakeTables joins them into tables,
 * and HandheldTables keeps the one finished list. CreatePilotMDB walks the list inside a
 * transaction and adds what the file lacks. NextExceptionId works on a file that already has these
 * tables: it counts up ExceptPointer, which is declared here as an extra field of iDATEBOOK.
 */
#include "conversion_control/schema.h"

#include <memory>

#include "platform/files.h"

namespace conversion_control {

using platform::IoStatus;
using platform::jet::FieldDef;
using platform::jet::FieldType;
using platform::jet::IndexDef;
using platform::jet::TableDef;

namespace {

// Text takes a length, while the other kinds carry size 0. Long and Integer require a default; a
// field of those types without one goes through Plain, as RepeatExceptCount does.
FieldDef Text(const char* name, int size) { return {name, FieldType::Text, size, std::nullopt}; }
FieldDef Memo(const char* name) { return {name, FieldType::Memo, 0, std::nullopt}; }
FieldDef Plain(const char* name, FieldType type) { return {name, type, 0, std::nullopt}; }
FieldDef Long(const char* name, int64_t dflt) { return {name, FieldType::Long, 0, dflt}; }
FieldDef Integer(const char* name, int64_t dflt) { return {name, FieldType::Integer, 0, dflt}; }

IndexDef PrimaryKey(std::vector<std::string> fields) { return {"PrimaryKey", std::move(fields), true, true, true}; }

// The first four fields of every data table.
std::vector<FieldDef> RecordHead() {
  // The order matters: MakeTables replaces element 3, RecordNumber, by its position for dTODO. The
  // default 2147483647 is the largest 32-bit signed value.
  return {Text("User", 8), Long("RecordID", 0), Integer("Status", 1), Long("RecordNumber", 2147483647)};
}

// The key joins User and ID, so two users can each have a category with the same number.
TableDef Categories(const char* name) {
  return {name, {Text("User", 8), Plain("ID", FieldType::Byte), Text("Name", 15)}, {PrimaryKey({"User", "ID"})}};
}

// These tables are keyed by User alone, which gives one header row per user. MakeTables appends
// further fields for the address book and the datebook.
std::vector<FieldDef> HeaderFields() {
  return {Text("User", 8), Long("RecordCount", 0), Memo("RecordLayout"), Text("AppID", 2), Memo("AppString")};
}

// The order of the pushes is the order in which CreatePilotMDB creates the tables, and the order
// of the fields is the order in which it adds them. The data tables and dDBEXCEPT have an empty
// index list.
std::vector<TableDef> MakeTables() {
  std::vector<TableDef> t;

  TableDef address{"dADDRESS", RecordHead(), {}};
  address.fields.push_back(Plain("Private", FieldType::Boolean));
  address.fields.push_back(Plain("Category", FieldType::Byte));
  for (const char* n : {"LastName", "FirstName", "Title", "Company"}) address.fields.push_back(Text(n, 255));
  for (const char* n : {"1", "2", "3", "4", "5"}) {
    // Each round adds the label before its number: Phone1Label, Phone1, Phone2Label and so on up
    // to Phone5.
    address.fields.push_back(Plain(("Phone" + std::string(n) + "Label").c_str(), FieldType::Byte));
    address.fields.push_back(Text(("Phone" + std::string(n)).c_str(), 255));
  }
  for (const char* n : {"Address", "City", "State", "ZIP", "Country", "Custom1", "Custom2", "Custom3", "Custom4"})
    address.fields.push_back(Text(n, 255));
  address.fields.push_back(Memo("Note"));
  address.fields.push_back(Plain("DisplayPhone", FieldType::Byte));
  t.push_back(address);
  t.push_back(Categories("cADDRESS"));
  TableDef addressHeader{"iADDRESS", HeaderFields(), {PrimaryKey({"User"})}};
  for (const char* n : {"Custom1", "Custom2", "Custom3", "Custom4"}) addressHeader.fields.push_back(Text(n, 15));
  t.push_back(addressHeader);

  TableDef datebook{"dDATEBOOK", RecordHead(), {}};
  // Category is a Long with default 0 here, unlike the Byte of the other data tables, and the
  // datebook gets no category table.
  for (const FieldDef& f : {Plain("Private", FieldType::Boolean), Long("Category", 0), Plain("From", FieldType::DateTime),
                            Plain("To", FieldType::DateTime), Memo("Text"), Long("Duration", 0), Memo("Note"),
                            Plain("Untimed", FieldType::Boolean), Plain("AlarmOn", FieldType::Boolean),
                            Integer("AlarmBefore", 0), Plain("AlarmUnit", FieldType::Byte), Integer("RepeatType", 0),
                            Plain("RepeatExceptCount", FieldType::Integer), Plain("RepeatExceptDate", FieldType::DateTime),
                            Long("RepeatExceptID", 0), Integer("RepeatEvery", 0), Plain("RepeatUntil", FieldType::DateTime),
                            Integer("RepeatDayNumber", 0), Plain("RepeatDayBitmap", FieldType::Byte),
                            Plain("RepeatDateOfMonth", FieldType::Byte), Plain("RepeatMonth", FieldType::Byte)})
    datebook.fields.push_back(f);
  t.push_back(datebook);
  TableDef datebookHeader{"iDATEBOOK", HeaderFields(), {PrimaryKey({"User"})}};
  // Starting from 0, the first id that NextExceptionId hands out is 1.
  datebookHeader.fields.push_back(Long("ExceptPointer", 0));
  t.push_back(datebookHeader);
  t.push_back({"dDBEXCEPT", {Text("User", 8), Long("ID", 0), Plain("ExceptDate", FieldType::DateTime)}, {}});

  TableDef memo{"dMEMOPAD", RecordHead(), {}};
  memo.fields.push_back(Plain("Private", FieldType::Boolean));
  memo.fields.push_back(Plain("Category", FieldType::Byte));
  memo.fields.push_back(Memo("Text"));
  t.push_back(memo);
  t.push_back(Categories("cMEMOPAD"));
  t.push_back({"iMEMOPAD", HeaderFields(), {PrimaryKey({"User"})}});

  TableDef todo{"dTODO", RecordHead(), {}};
  // Index 3 is RecordNumber in the order of RecordHead; a field inserted before it there would
  // make this line overwrite the wrong one.
  todo.fields[3] = Plain("RecordNumber", FieldType::Long);  // the one record number without a default
  for (const FieldDef& f : {Plain("Private", FieldType::Boolean), Plain("Category", FieldType::Byte), Memo("Text"),
                            Memo("Note"), Plain("Priority", FieldType::Byte), Plain("Complete", FieldType::Boolean),
                            Plain("DueDate", FieldType::DateTime)})
    todo.fields.push_back(f);
  t.push_back(todo);
  t.push_back(Categories("cTODO"));
  t.push_back({"iTODO", HeaderFields(), {PrimaryKey({"User"})}});
  return t;
}

}  // namespace

const std::vector<TableDef>& HandheldTables() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<TableDef> tables = MakeTables();
  return tables;
}

int CreatePilotMDB(const std::string& mdb) {
  // Must be asked before Open, which can create the file; afterwards the answer would be true
  // either way and a failed call would leave its new file behind.
  const bool existed = platform::FileExists(mdb);
  std::unique_ptr<platform::jet::Database> db;
  if (!platform::jet::Database::Open(mdb, true, db)) return kCreateFailed;
  // Common exit for errors once the database is open. The path is fetched before Close and the
  // file removed after it, so that it is no longer held open. Returning the status lets callers
  // write "return fail()".
  auto fail = [&] {
    db->Rollback();
    const std::string path = db->Path();
    db->Close();
    // A file made by this call holds nothing after the rollback: it goes too.
    if (!existed) static_cast<void>(platform::RemoveFile(path));
    return kCreateFailed;
  };
  if (!db->Begin()) return fail();
  for (const TableDef& t : HandheldTables()) {
    // User comes first in every field list, so its presence marks a table as done. That mark holds
    // for tables made here because the transaction keeps a half-built one from remaining. A new
    // field added to the list therefore does not reach tables that already have User.
    if (db->FieldExists(t.name, "User")) continue;
    for (const FieldDef& f : t.fields)
      if (!db->AddField(t.name, f)) return fail();
    // Indexes come after the fields because they refer to them by name.
    for (const IndexDef& ix : t.indexes)
      if (!db->AddIndex(t.name, ix)) return fail();
  }
  // Until this succeeds nothing is final, so a failed commit takes the same way out as a failed
  // field.
  if (!db->Commit()) return fail();
  return kCreateDone;
}

// Reads, raises and stores the counter in one edit of the user's row. A null counter counts as 0
// and gives 1; a stored 7 gives 8. The id is set only after Update has succeeded, so on failure
// the caller's variable keeps its old value.
IoStatus NextExceptionId(platform::jet::Database& db, const std::string& userKey, int32_t& id) {
  std::unique_ptr<platform::jet::Recordset> rs;
  if (IoStatus s = db.OpenRecordset("iDATEBOOK", rs, "User", userKey); !s) return s;
  if (IoStatus s = rs->Edit(); !s) return s;
  platform::jet::Value v;
  if (IoStatus s = rs->Get("ExceptPointer", v); !s) return s;
  const int64_t next = (v ? std::stoll(*v) : 0) + 1;
  if (IoStatus s = rs->Set("ExceptPointer", std::to_string(next)); !s) return s;
  if (IoStatus s = rs->Update(); !s) return s;
  id = static_cast<int32_t>(next);
  return IoStatus::Ok();
}

}  // namespace conversion_control
