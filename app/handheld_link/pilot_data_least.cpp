// Stand-in: replaced when the handheld link set-up lands.
#include "handheld_link/pilot_data_least.h"

namespace handheld_link {

using platform::IoStatus;
using platform::jet::FieldDef;
using platform::jet::FieldType;
using platform::jet::IndexDef;
using platform::jet::TableDef;

// The array's order fixes the column order of the created table and the number of each box, so a
// name inserted in the middle shifts every later box. Element 0 is an empty placeholder, which is
// why the loops over the array start at 1.
const std::array<const char*, 32> kAddressColumns = {
    "",          "User",        "RecordID", "Status",      "RecordNumber", "Private",     "Category", "LastName",
    "FirstName", "Title",       "Company",  "Phone1Label", "Phone1",       "Phone2Label", "Phone2",   "Phone3Label",
    "Phone3",    "Phone4Label", "Phone4",   "Phone5Label", "Phone5",       "Address",     "City",     "State",
    "ZIP",       "Country",     "Custom1",  "Custom2",     "Custom3",      "Custom4",     "Note",     "DisplayPhone"};

namespace {
FieldDef Text(const char* n, int size) { return {n, FieldType::Text, size, std::nullopt}; }
FieldDef Typed(const char* n, FieldType t) { return {n, t, 0, std::nullopt}; }
FieldDef WithDefault(const char* n, FieldType t, int64_t d) { return {n, t, 0, d}; }
}  // namespace

TableDef AddressTableDef() {
  TableDef t;
  t.name = "dADDRESS";
  for (int k = 1; k <= 31; ++k) {
    // Held as a std::string so that the comparisons below test the characters; two const char*
    // operands would compare addresses.
    const std::string c = kAddressColumns[static_cast<size_t>(k)];
    // The name alone picks the type, and the first match wins. "Phone1Label" contains "Label" and
    // becomes a Byte, while "Phone1" matches nothing and falls through to a 255-character text
    // column.
    if (c == "User") t.fields.push_back(Text("User", 8));
    else if (c == "RecordID") t.fields.push_back(WithDefault("RecordID", FieldType::Long, 0));
    else if (c == "Status") t.fields.push_back(WithDefault("Status", FieldType::Integer, 1));
    else if (c == "RecordNumber") t.fields.push_back(WithDefault("RecordNumber", FieldType::Long, 2147483647));
    else if (c == "Private") t.fields.push_back(Typed("Private", FieldType::Boolean));
    else if (c == "Category" || c == "DisplayPhone" || c.find("Label") != std::string::npos)
      t.fields.push_back(Typed(kAddressColumns[static_cast<size_t>(k)], FieldType::Byte));
    else if (c == "Note") t.fields.push_back(Typed("Note", FieldType::Memo));
    else t.fields.push_back(Text(kAddressColumns[static_cast<size_t>(k)], 255));
  }
  return t;
}

TableDef CategoryTableDef() {
  TableDef t;
  t.name = "cADDRESS";
  t.fields = {Text("User", 8), Typed("ID", FieldType::Byte), Text("Name", 15)};
  // The key pairs User with ID, because category numbers are kept per user: two users may each
  // have an ID 3.
  t.indexes = {IndexDef{"PrimaryKey", {"User", "ID"}, true, true, true}};
  return t;
}

TableDef AddressHeaderTableDef() {
  TableDef t;
  t.name = "iADDRESS";
  t.fields = {Text("User", 8),          WithDefault("RecordCount", FieldType::Long, 0), Typed("RecordLayout", FieldType::Memo),
              Text("AppID", 2),         Typed("AppString", FieldType::Memo),            Text("Custom1", 15),
              Text("Custom2", 15),      Text("Custom3", 15),                            Text("Custom4", 15)};
  t.indexes = {IndexDef{"PrimaryKey", {"User"}, true, true, true}};
  return t;
}

IoStatus EnsureAddressBookTables(platform::jet::Database& db) {
  for (const TableDef& t : {AddressTableDef(), CategoryTableDef(), AddressHeaderTableDef()}) {
    // A table counts as present once it has a User column, so an existing table is left as it is,
    // whatever its other columns are. A failed creation stops the loop; tables made before it
    // stay, and a later call skips them.
    if (db.FieldExists(t.name, "User")) continue;
    if (IoStatus s = db.CreateTable(t); !s) return s;
  }
  return IoStatus::Ok();
}

PilotDataM::PilotDataM(const std::string& databasePath) {
  openStatus_ = platform::jet::Database::Open(databasePath, false, db_);
  if (!openStatus_) return;
  // Both recordsets are opened into locals and handed over together at the end. Ready() looks at
  // data1_ alone, so data1_ must stay null when only the second recordset fails to open.
  std::unique_ptr<platform::jet::Recordset> r1, r2;
  openStatus_ = db_->OpenRecordset("dADDRESS", r1);
  if (!openStatus_) return;
  openStatus_ = db_->OpenRecordset("cADDRESS", r2);
  if (!openStatus_) return;
  data1_ = std::move(r1);
  data2_ = std::move(r2);
  FillBoxes();
}

int PilotDataM::RecordCount() const { return data1_ ? data1_->RecordCount() : 0; }
int PilotDataM::Position() const { return data1_ ? data1_->AbsolutePosition() : -1; }

void PilotDataM::FillBoxes() {
  for (size_t k = 1; k < field.size(); ++k) field[k] = data1_ ? data1_->Text(kAddressColumns[k]) : std::string();
}

std::string* PilotDataM::Box(const std::string& column) {
  for (size_t k = 1; k < kAddressColumns.size(); ++k)
    if (column == kAddressColumns[k]) return &field[k];
  return nullptr;
}

IoStatus PilotDataM::SetPosition(int k) {
  if (!data1_) return openStatus_;
  // Drops the pending new row, so the next commit edits the row moved to here.
  adding_ = false;
  IoStatus s = data1_->SetAbsolutePosition(k);
  FillBoxes();
  return s;
}

IoStatus PilotDataM::AddNew() {
  if (!data1_) return openStatus_;
  IoStatus s = data1_->AddNew();
  adding_ = true;
  // Replaces the previous row's values in the boxes, which would otherwise be written into the new
  // row.
  FillBoxes();
  return s;
}

IoStatus PilotDataM::CommitAddressRecord() {
  if (!data1_) return openStatus_;
  // A new row is already open for writing after AddNew; a current row has to be put into edit mode
  // before its columns can be set.
  if (!adding_) {
    if (IoStatus s = data1_->Edit(); !s) return s;
  }
  adding_ = false;
  for (size_t k = 1; k < field.size(); ++k) {
    // Every box is written, changed or not, so the boxes must hold the whole row before a commit.
    // The first column that refuses its value cancels the update, and none of the row is stored.
    if (IoStatus s = data1_->Set(kAddressColumns[k], field[k]); !s) {
      data1_->CancelUpdate();
      return s;
    }
  }
  if (IoStatus s = data1_->Update(); !s) {
    data1_->CancelUpdate();
    return s;
  }
  // Read before the moves below, since it is the only record of where the row went. With last = 4
  // the recordset goes to row 0 and then to row 4.
  const int last = data1_->LastModified();
  static_cast<void>(data1_->MoveFirst());  // the position set next is the one checked
  IoStatus s = data1_->SetAbsolutePosition(last);
  // Reloads the boxes from the row now current, so that they show what the recordset holds and not
  // what was typed.
  FillBoxes();
  return s;
}

}  // namespace handheld_link
