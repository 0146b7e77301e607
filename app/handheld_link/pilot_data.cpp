/*
 * Presents rows of the handheld database as numbered text boxes, where box k holds column k of the
 * table's schema. BoundData copies the current row into the boxes when it opens or moves, and
 * Commit writes the boxes back. PilotData and PilotDataM each open the database and bind their
 * tables; HandheldForms keeps them, made on first use. During a DatebookBatch, datebook commits
 * gather in one transaction that the outermost End writes. An open failure is kept in the form as
 * its status.
 */
#include "handheld_link/pilot_data.h"

#include "handheld_link/sync_state.h"
#include "conversion_control/schema.h"
#include "frame/protocol.h"
#include "frame/settings.h"
#include "base/text.h"

namespace handheld_link {

using platform::IoStatus;

namespace {

// The datebook boxes of an entry's status, text and note.
constexpr size_t kStatusBox = 3, kTextBox = 9, kNoteBox = 11;
constexpr size_t kUserBox = 1, kRecordIdBox = 2, kRecordNumberBox = 4, kAlarmBeforeBox = 14;
// Boxes a new row starts with "0": Private, Category, From, To, Text, Duration, Note, Untimed,
// AlarmOn, AlarmBefore, AlarmUnit, RepeatType, RepeatExceptCount.
constexpr size_t kFirstZeroBox = 5, kLastZeroBox = 17;

// The column names of one table of the control's schema, element k for box k.
std::vector<std::string> SchemaColumns(const std::string& table) {
  // Starts with one blank element so that column k sits at index k, counted from 1.
  std::vector<std::string> names(1);
  for (const platform::jet::TableDef& t : conversion_control::HandheldTables())
    if (t.name == table)
      for (const platform::jet::FieldDef& f : t.fields) names.push_back(f.name);
  return names;
}

// A number outside the table gives a shared blank string, so the returned reference stays valid.
const std::string& Column(const std::vector<std::string>& names, int k) {
  static const std::string none;
  return k >= 1 && k < static_cast<int>(names.size()) ? names[static_cast<size_t>(k)] : none;
}

// The lists are built once, on first use, and live until the program ends. Any name other than the
// first two gets the cADDRESS columns.
const std::vector<std::string>& ColumnsOf(const std::string& table) {
  static const std::vector<std::string> datebook = SchemaColumns("dDATEBOOK");
  static const std::vector<std::string> address = SchemaColumns("dADDRESS");
  static const std::vector<std::string> category = SchemaColumns("cADDRESS");
  if (table == "dDATEBOOK") return datebook;
  if (table == "dADDRESS") return address;
  return category;
}

IoStatus OpenDatabase(const std::string& path, std::unique_ptr<platform::jet::Database>& db) {
  return platform::jet::Database::Open(path, false, db);
}

// No separator is put between folder and name, so the two must already join into a valid path.
std::string DatabasePath(const frame::Settings& settings) { return settings.DataFolder + kHandheldDatabaseName; }

}  // namespace

const std::string& DatebookColumn(int k) { return Column(ColumnsOf("dDATEBOOK"), k); }
const std::string& AddressColumn(int k) { return Column(ColumnsOf("dADDRESS"), k); }
const std::string& CategoryColumn(int k) { return Column(ColumnsOf("cADDRESS"), k); }

// The boxes belong to the caller, must outlive this object and need count + 1 elements, since box
// 0 is never touched here.
BoundData::BoundData(std::string table, std::string* boxes, int count)
    : table_(std::move(table)), boxes_(boxes), count_(count) {}

// The recordset is kept only after every column was found, so a failed open leaves the earlier
// recordset and boxes as they were.
IoStatus BoundData::Open(platform::jet::Database& db) {
  std::unique_ptr<platform::jet::Recordset> rs;
  if (IoStatus s = db.OpenRecordset(table_, rs); !s) return s;
  // A table whose fields are not the schema's cannot be bound.
  for (int k = 1; k <= count_; ++k)
    if (!db.FieldExists(table_, Column(ColumnsOf(table_), k)))
      return IoStatus::Fail(platform::jet::kErrNoSuchField, "Item not found in this collection: " +
                                                                 Column(ColumnsOf(table_), k));
  rs_ = std::move(rs);
  static_cast<void>(rs_->MoveFirst());  // an empty table has no current row
  FillBoxes();
  return IoStatus::Ok();
}

void BoundData::FillBoxes() {
  for (int k = 1; k <= count_; ++k) boxes_[k] = rs_ ? rs_->Text(Column(ColumnsOf(table_), k)) : std::string();
}

// Moving drops a pending add or edit. The boxes are refilled even when the move fails, so they
// follow the recordset and unsaved text in them is lost.
IoStatus BoundData::SetAbsolutePosition(int p) {
  if (!rs_) return IoStatus::Fail(platform::jet::kErrNoCurrentRecord, "No current record.");
  pending_ = Pending::None;
  IoStatus s = rs_->SetAbsolutePosition(p);
  FillBoxes();
  return s;
}

IoStatus BoundData::MoveFirst() { return SetAbsolutePosition(0); }
// Positions count from 0: the last of 5 rows is position 4. An empty table passes -1 on and
// returns whatever status the recordset gives.
IoStatus BoundData::MoveLast() { return SetAbsolutePosition(RecordCount() - 1); }

IoStatus BoundData::AddNew() {
  if (!rs_) return IoStatus::Fail(platform::jet::kErrNoCurrentRecord, "No current record.");
  if (IoStatus s = rs_->AddNew(); !s) return s;
  pending_ = Pending::Adding;
  FillBoxes();
  return IoStatus::Ok();
}

// The boxes are not refilled here, unlike in AddNew, so text placed in them before the call is
// kept.
IoStatus BoundData::Edit() {
  if (!rs_) return IoStatus::Fail(platform::jet::kErrNoCurrentRecord, "No current record.");
  if (IoStatus s = rs_->Edit(); !s) return s;
  pending_ = Pending::Editing;
  return IoStatus::Ok();
}

IoStatus BoundData::Commit() {
  if (!rs_) return IoStatus::Fail(platform::jet::kErrNoCurrentRecord, "No current record.");
  // The row buffer is started afresh from the boxes, so that a commit that failed before can
  // be tried again with the same pending row.
  rs_->CancelUpdate();
  // With nothing pending this edits the current row, so boxes changed without a call to Edit are
  // written too.
  if (IoStatus s = pending_ == Pending::Adding ? rs_->AddNew() : rs_->Edit(); !s) return s;
  for (int k = 1; k <= count_; ++k) {
    // A failure from here to Update leaves pending_ and the boxes alone, which is what lets the
    // caller try the same row again.
    if (IoStatus s = rs_->Set(Column(ColumnsOf(table_), k), boxes_[k]); !s) {
      rs_->CancelUpdate();
      return s;
    }
  }
  if (IoStatus s = rs_->Update(); !s) {
    rs_->CancelUpdate();
    return s;
  }
  pending_ = Pending::None;
  // Read before the move below, while it still names the row just written; the boxes are then
  // refilled from what was stored. The status returned is that of the move, after the row has
  // already been written.
  const int written = rs_->LastModified();
  static_cast<void>(rs_->MoveFirst());  // the position set next is the one that counts
  IoStatus s = rs_->SetAbsolutePosition(written);
  FillBoxes();
  return s;
}

std::string BoundData::Caption() const {
  return std::to_string(AbsolutePosition()) + " of " + std::to_string(RecordCount());
}

PilotData::PilotData(const std::string& databasePath) {
  openStatus_ = OpenDatabase(databasePath, db_);
  if (openStatus_) openStatus_ = Data1.Open(*db_);
}

// In any sync mode but 1 nothing is written and the call still reports success. In mode 1 a form
// that did not open returns its open error.
IoStatus PilotData::CommitDatebookRecord(int16_t syncMode) {
  if (syncMode != 1) return IoStatus::Ok();
  return Ready() ? Data1.Commit() : openStatus_;
}

void PilotData::SetEntryTexts(const std::string& text, const std::string& note, const char* status) {
  field[kStatusBox] = status;
  field[kTextBox] = text;
  field[kNoteBox] = note;
}

// Changes only the box; the row itself changes at the next commit.
void PilotData::MarkDeleted() { field[kStatusBox] = "4"; }

void PilotData::SetChangedEntry(const std::string& text, const std::string& note, const std::string& user) {
  SetEntryTexts(text, note, "2");
  field[kUserBox] = user;
}

// Expects a row just begun with AddNew. The user and record number boxes are left for
// FillAppointmentRow.
void PilotData::BlankNewRow() {
  for (size_t k = kFirstZeroBox; k <= kLastZeroBox; ++k) field[k] = "0";
  field[kStatusBox] = "1";
  field[kRecordIdBox] = "0";
}

// A row still marked "1" keeps that mark, so a later rewrite does not hide that it is new: "1"
// stays "1", "0" becomes "2", and with keepAdded either gives "1".
void PilotData::MarkRowRewritten(bool keepAdded) {
  field[kStatusBox] = field[kStatusBox] == "1" || keepAdded ? "1" : "2";
}

void PilotData::FillAppointmentRow(const std::string& text, const std::string& note, const std::string& user,
                                   int32_t recordNumber) {
  // A number already in the row is kept: a box of "12" stays "12" whatever is passed, while a box
  // that reads as zero takes a nonzero recordNumber.
  if (base::Val(field[kRecordNumberBox]) == 0 && recordNumber != 0)
    field[kRecordNumberBox] = base::StrNum(recordNumber);
  field[kTextBox] = text;
  field[kNoteBox] = note;
  field[kUserBox] = user;
  field[kAlarmBeforeBox] = "-1";
}

void PilotData::HoldWrites() {
  // A database that cannot start the transaction is written row by row as before.
  if (Ready() && db_ && !db_->InTransaction()) static_cast<void>(db_->Begin());
}

// With no transaction open there is nothing to release, and that counts as success.
IoStatus PilotData::ReleaseWrites() {
  if (!db_ || !db_->InTransaction()) return IoStatus::Ok();
  return db_->Commit();
}

PilotData::~PilotData() {
  // Rows held for a batch are written, not dropped, when the form goes first.
  static_cast<void>(ReleaseWrites());
}

PilotDataM::PilotDataM(const std::string& databasePath) {
  openStatus_ = OpenDatabase(databasePath, db_);
  if (openStatus_) openStatus_ = Data1.Open(*db_);
  // Each step runs only if the one before succeeded, so openStatus_ holds the first failure.
  if (openStatus_) openStatus_ = Data2.Open(*db_);
}

// The pointer leads into field itself, so writing through it changes the box. An unknown column
// gives null, which the caller must test for.
std::string* PilotDataM::Box(const std::string& column) {
  for (int k = 1; k <= 31; ++k)
    if (column == AddressColumn(k)) return &field[static_cast<size_t>(k)];
  return nullptr;
}

void PilotDataM::ClearBoxes(int first, int last) {
  for (int k = first; k <= last; ++k) field[static_cast<size_t>(k)].clear();
}

void FillDatebookFieldNames(FieldNameTable& names) {
  names.fill(std::string());
  for (int k = 1; k <= 24; ++k) names[static_cast<size_t>(k)] = DatebookColumn(k);
  names[2] = "RecordId";  // the label's own spelling
  // Element 0 carries the name of column 25, while elements 1 to 24 match their columns, so the
  // table needs at least 25 elements.
  names[0] = DatebookColumn(25);
}

// Only the field names are copied. Open forms and the batch depth belong to one object, so the
// target drops its own; unloading its datebook form writes any rows still held.
HandheldForms& HandheldForms::operator=(const HandheldForms& other) {
  if (this == &other) return *this;
  DatebookFieldNames = other.DatebookFieldNames;
  DatebookBatchDepth = 0;
  pilotdata.reset();
  pilotdatam.reset();
  return *this;
}

// A form whose database failed to open is kept too, so later calls return the same failed form
// until it is unloaded.
PilotData& UsePilotData(HandheldForms& forms, const frame::Settings& settings) {
  if (!forms.pilotdata) {
    FillDatebookFieldNames(forms.DatebookFieldNames);
    forms.pilotdata = std::make_unique<PilotData>(DatabasePath(settings));
  }
  return *forms.pilotdata;
}

PilotDataM& UsePilotDataM(HandheldForms& forms, const frame::Settings& settings) {
  if (!forms.pilotdatam) {
    FillDatebookFieldNames(forms.DatebookFieldNames);
    forms.pilotdatam = std::make_unique<PilotDataM>(DatabasePath(settings));
  }
  return *forms.pilotdatam;
}

void UnloadPilotData(HandheldForms& forms) { forms.pilotdata.reset(); }
void UnloadPilotDataM(HandheldForms& forms) { forms.pilotdatam.reset(); }

IoStatus CommitDatebookRecord(HandheldForms& forms, const frame::Settings& settings, const SyncState& sync) {
  PilotData& f = UsePilotData(forms, settings);
  // The transaction starts with the first row committed in a batch, so a batch that writes nothing
  // never opens one. Later rows find it already open.
  if (forms.DatebookBatchDepth > 0 && sync.SyncMode == 1) f.HoldWrites();
  return f.CommitDatebookRecord(sync.SyncMode);
}

DatebookBatch::DatebookBatch(HandheldForms& forms, int& fileError) : forms_(forms), fileError_(fileError) {
  ++forms_.DatebookBatchDepth;
}

// Works once per batch, through open_. With two nested batches the depth is 2: the inner End
// lowers it to 1 and returns, the outer one reaches 0 and releases the rows. fileError_ is set
// only on failure, so an earlier error is not cleared. If the form was unloaded meanwhile, its
// destructor has already released them.
void DatebookBatch::End() {
  if (!open_) return;
  open_ = false;
  if (--forms_.DatebookBatchDepth > 0 || !forms_.pilotdata) return;
  if (!forms_.pilotdata->ReleaseWrites()) fileError_ = frame::Code(frame::FileErrorCode::kFailed);
}
IoStatus CommitAddressRecord(HandheldForms& forms, const frame::Settings& settings) {
  return UsePilotDataM(forms, settings).CommitAddressRecord();
}
IoStatus CommitCategoryRecord(HandheldForms& forms, const frame::Settings& settings) {
  return UsePilotDataM(forms, settings).CommitCategoryRecord();
}

}  // namespace handheld_link
