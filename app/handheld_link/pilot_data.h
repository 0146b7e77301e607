// The hidden data forms of the handheld link: `pilotdata` over the datebook (dDATEBOOK) and
// `pilotdatam` over the address book (dADDRESS) and its categories (cADDRESS) of the data
// folder's palmdate.mdb. They are record buffers and nothing else: a recordset over the whole
// table (every user's rows), addressed by 0-based position, and one text box per column that
// follows the current row. Callers position the recordset (or start a new row with AddNew, or
// Edit), assign boxes and commit; what is written is decided by the callers.
//
// A form is made the first time it is used and closed when it is unloaded; the next use opens
// the database again and sees what the conversion control has written meanwhile. The columns
// are those of the control's schema, in its order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/jet.h"

namespace frame {
struct Settings;
}  // namespace frame

namespace handheld_link {

struct SyncState;

// The handheld database in the data folder.
constexpr const char* kHandheldDatabaseName = "palmdate.mdb";

// The column of box k (1-based) of each bound box array, from the control's schema.
const std::string& DatebookColumn(int k);  // field(1..25) of pilotdata
const std::string& AddressColumn(int k);   // field(1..31) of pilotdatam
const std::string& CategoryColumn(int k);  // catfield(1..3) of pilotdatam

// One data control with its bound boxes (boxes[1..n], element 0 unbound).
class BoundData {
 public:
  BoundData(std::string table, std::string* boxes, int count);
  platform::IoStatus Open(platform::jet::Database& db);
  bool Ready() const { return rs_ != nullptr; }

  int RecordCount() const { return rs_ ? rs_->RecordCount() : 0; }
  // 0-based position of the current row; -1 none.
  int AbsolutePosition() const { return rs_ ? rs_->AbsolutePosition() : -1; }
  // Moves to row p and fills the boxes from it; a pending new row or edit is dropped.
  platform::IoStatus SetAbsolutePosition(int p);
  platform::IoStatus MoveFirst();
  platform::IoStatus MoveLast();
  // Starts a new row: the boxes show its defaults until the commit adds it at the end.
  platform::IoStatus AddNew();
  // Starts editing the current row (a commit without AddNew or Edit also edits it).
  platform::IoStatus Edit();
  // Writes every bound box into the row being added or edited, moves to the first row and
  // back to the row just written, which is then current with the boxes showing it. On a
  // failure nothing is written: the current row, the boxes and a pending new row stay.
  platform::IoStatus Commit();
  // The control's caption: "<position> of <count>".
  std::string Caption() const;

  platform::jet::Recordset* Recordset() { return rs_.get(); }

 private:
  void FillBoxes();
  enum class Pending { None, Adding, Editing };
  std::string table_;
  std::string* boxes_;
  int count_;
  std::unique_ptr<platform::jet::Recordset> rs_;
  Pending pending_ = Pending::None;
};

// The datebook form `pilotdata`.
class PilotData {
  // Declared first, so that it is closed after the recordsets bound to it.
  std::unique_ptr<platform::jet::Database> db_;

 public:
  explicit PilotData(const std::string& databasePath);
  PilotData(const PilotData&) = delete;
  PilotData& operator=(const PilotData&) = delete;

  bool Ready() const { return Data1.Ready(); }
  const platform::IoStatus& OpenStatus() const { return openStatus_; }

  // CommitDatebookRecord: the commit of Data1, only while the handheld link is on (syncMode
  // 1); otherwise nothing is written and the current row stays.
  platform::IoStatus CommitDatebookRecord(int16_t syncMode);

  // Rows committed from now on reach the file together, when the writes are released (or the
  // form is unloaded): a month load writes its rows in one go instead of one file write each.
  void HoldWrites();
  platform::IoStatus ReleaseWrites();
  ~PilotData();

  // field(1..25): 1 User, 2 RecordID, 3 Status, 4 RecordNumber, 7 From, 8 To, 9 Text,
  // 11 Note, 14 AlarmBefore, ... in the schema's order.
  std::array<std::string, 26> field;
  BoundData Data1{"dDATEBOOK", field.data(), 25};
  // The current record's text and note, with its status ("1" added, "2" changed).
  void SetEntryTexts(const std::string& text, const std::string& note, const char* status);
  // The current record's status marks it deleted.
  void MarkDeleted();
  // The current record rewritten for a changed appointment: its text and note, status "2"
  // (changed), and the organiser user's folder.
  void SetChangedEntry(const std::string& text, const std::string& note, const std::string& user);
  // A row just started with AddNew: boxes 5 to 17 "0", status "1" (added), RecordID "0".
  void BlankNewRow();
  // An existing row being rewritten: status "1" when it was added or keepAdded, else "2"
  // (changed).
  void MarkRowRewritten(bool keepAdded);
  // The boxes an appointment's row is written with: its text and note, the organiser user's
  // folder, no alarm, and recordNumber (when not 0) where the row has no RecordNumber yet.
  void FillAppointmentRow(const std::string& text, const std::string& note, const std::string& user,
                          int32_t recordNumber);

 private:
  platform::IoStatus openStatus_;
};

// The address-book form `pilotdatam`.
class PilotDataM {
  // Declared first, so that it is closed after the recordsets bound to it.
  std::unique_ptr<platform::jet::Database> db_;

 public:
  explicit PilotDataM(const std::string& databasePath);
  PilotDataM(const PilotDataM&) = delete;
  PilotDataM& operator=(const PilotDataM&) = delete;

  bool Ready() const { return Data1.Ready() && Data2.Ready(); }
  const platform::IoStatus& OpenStatus() const { return openStatus_; }

  // Data1 (dADDRESS) through its boxes field(1..31).
  int RecordCount() const { return Data1.RecordCount(); }
  int Position() const { return Data1.AbsolutePosition(); }
  platform::IoStatus SetPosition(int k) { return Ready() ? Data1.SetAbsolutePosition(k) : openStatus_; }
  platform::IoStatus AddNew() { return Ready() ? Data1.AddNew() : openStatus_; }
  // The commit of Data1, whatever the sync mode.
  platform::IoStatus CommitAddressRecord() { return Ready() ? Data1.Commit() : openStatus_; }
  // The commit of Data2 (cADDRESS) through catfield(1..3).
  platform::IoStatus CommitCategoryRecord() { return Ready() ? Data2.Commit() : openStatus_; }
  // The box of a dADDRESS column by name (nullptr for an unknown name).
  std::string* Box(const std::string& column);
  // Empties boxes first..last of field (1-based, as the schema numbers them).
  void ClearBoxes(int first, int last);

  std::array<std::string, 32> field;    // element 0 unbound
  std::array<std::string, 4> catfield;  // catfield(0) is an unbound box of the same array
  BoundData Data1{"dADDRESS", field.data(), 31};
  BoundData Data2{"cADDRESS", catfield.data(), 3};

 private:
  platform::IoStatus openStatus_;
};

// The label captions that the forms' creation fills: 1 "User", 2 "RecordId", ... 24
// "RepeatDateOfMonth", 0 "RepeatMonth" (the label below field(25)), 25 to 30 empty.
using FieldNameTable = std::array<std::string, 31>;
void FillDatebookFieldNames(FieldNameTable& names);

// The two forms as the program holds them, with the table their creation fills. A copy of
// the program state starts with both forms unloaded.
struct HandheldForms {
  FieldNameTable DatebookFieldNames{};
  int16_t DatebookBatchDepth = 0;  // above 0 while a DatebookBatch is open
  std::unique_ptr<PilotData> pilotdata;
  std::unique_ptr<PilotDataM> pilotdatam;

  HandheldForms() = default;
  HandheldForms(const HandheldForms& other) : DatebookFieldNames(other.DatebookFieldNames) {}
  HandheldForms& operator=(const HandheldForms& other);
};

// The form, made on the data folder's palmdate.mdb (which the settings name) when it is not
// loaded.
PilotData& UsePilotData(HandheldForms& forms, const frame::Settings& settings);
PilotDataM& UsePilotDataM(HandheldForms& forms, const frame::Settings& settings);
// Unloading: the form's database is closed; nothing else happens.
void UnloadPilotData(HandheldForms& forms);
void UnloadPilotDataM(HandheldForms& forms);

// The commits as the program's callers use them, on the loaded (or newly made) form; the
// datebook's writes nothing while the link's SyncMode is not 1.
platform::IoStatus CommitDatebookRecord(HandheldForms& forms, const frame::Settings& settings, const SyncState& sync);
platform::IoStatus CommitAddressRecord(HandheldForms& forms, const frame::Settings& settings);
platform::IoStatus CommitCategoryRecord(HandheldForms& forms, const frame::Settings& settings);

// While one lives, the datebook rows committed through CommitDatebookRecord are held and
// written to the file together at End (or when the form is unloaded, whichever is first).
// End before anything else reads the database from outside (the conversion control). A
// write that fails at End sets fileError (frame's error flag) to the failure code.
class DatebookBatch {
 public:
  DatebookBatch(HandheldForms& forms, int& fileError);
  DatebookBatch(const DatebookBatch&) = delete;
  DatebookBatch& operator=(const DatebookBatch&) = delete;
  ~DatebookBatch() { End(); }
  void End();

 private:
  HandheldForms& forms_;
  int& fileError_;
  bool open_ = true;
};

}  // namespace handheld_link
