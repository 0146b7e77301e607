// A small database / table / recordset layer over SQLite, shaped like the desktop database
// engine that the handheld link and the conversion control were written against: typed
// fields with defaults and zero-length texts, unique primary indexes, and recordsets that are
// walked by 0-based position, edited through a row buffer and written back with Update.
//
// The database file keeps its historical name (palmdate.mdb); its content is SQLite. Every
// value reaches the engine through bound parameters; table and field names are checked
// against the schema before they are put into a statement.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"

struct sqlite3;

namespace platform::jet {

// The engine's type numbers.
enum class FieldType : int { Boolean = 1, Byte = 2, Integer = 3, Long = 4, DateTime = 8, Text = 10, Memo = 12 };

// Error numbers of the engine that callers test.
constexpr int kErrCouldNotFindFile = 3024;
constexpr int kErrNoCurrentRecord = 3021;
constexpr int kErrConversion = 3421;     // a value the field's type cannot hold
constexpr int kErrDuplicateKey = 3022;   // a unique index refused the row
constexpr int kErrNoSuchTable = 3078;
constexpr int kErrNoSuchField = 3265;
constexpr int kErrUpdateWithoutEdit = 3020;
constexpr int kErrEngine = 3049;         // anything else the engine reports

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  int size = 0;                        // maximum length of a Text field
  std::optional<int64_t> defaultValue;  // Integer and Long fields only
};

struct IndexDef {
  std::string name;
  std::vector<std::string> fields;
  bool primary = false;
  bool unique = false;
  bool required = false;
};

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;
};

// A value as the bound text boxes see it: text, or Null.
using Value = std::optional<std::string>;

// A moment held by a Date/Time field.
struct DateParts {
  int year = 0, month = 0, day = 0;  // full year 100..9999, 1..12, 1..31
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateParts&) const = default;
};
// The text a Date/Time field reads back as: "3/15/2024 2:30:00 PM", and a date at midnight
// alone, "3/15/2024".
std::string FormatDateText(const DateParts& d);
// Reads the date part of a text ("m/d/y", "m-d-y") into its numbers, year windowed as the
// program's date routines do. The program sets it once at its start; until then only
// four-digit years are read.
using DatePartReader = bool (*)(const std::string& text, int& month, int& day, int& year);
void SetDatePartReader(DatePartReader reader);
// Reads a Date/Time text: the date part, then optionally a time "h:mm" or "h:mm:ss" with an
// optional "AM" or "PM". False for any other text and for a date or time that does not exist.
bool ReadDateText(const std::string& text, DateParts& out);

class Recordset;

class Database {
 public:
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens the database file (found whatever its letter case). A missing file is created
  // when `create` is true, else the result is kErrCouldNotFindFile. A file that is not a
  // database fails with kErrEngine.
  static IoStatus Open(const std::string& path, bool create, std::unique_ptr<Database>& out);

  bool TableExists(const std::string& table) const;
  bool FieldExists(const std::string& table, const std::string& field) const;
  // Fields of a table in their order (empty for a missing table).
  std::vector<FieldDef> Fields(const std::string& table) const;

  // Adds one field; creates the table when it is missing. A field that exists is left alone.
  IoStatus AddField(const std::string& table, const FieldDef& field);
  // Adds every missing field of `def` in order, then its indexes (only to a table that was
  // created here, as a completed table keeps the indexes it has).
  IoStatus CreateTable(const TableDef& def);
  IoStatus AddIndex(const std::string& table, const IndexDef& index);

  // One transaction: what is done between Begin and Commit reaches the file together or, after
  // Rollback (or a Close without Commit), not at all. Begin takes the database's write lock
  // at once, so no other connection changes it meanwhile.
  IoStatus Begin();
  IoStatus Commit();
  void Rollback();
  bool InTransaction() const;

  // Deletes the rows whose `column` equals `value` (every row when column is empty).
  IoStatus DeleteRows(const std::string& table, const std::string& column = "", const Value& value = {});

  // A recordset over the table in its stored order, limited to the rows whose `column`
  // equals `value` when a column is given.
  IoStatus OpenRecordset(const std::string& table, std::unique_ptr<Recordset>& out, const std::string& column = "",
                         const Value& value = {});

  const std::string& Path() const { return path_; }
  // Closes the file; recordsets of this database must be closed first. Every other call then
  // fails as on a database that could not be opened.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

 private:
  friend class Recordset;
  Database() = default;
  IoStatus Exec(const std::string& sql, const std::vector<Value>& params = {});
  IoStatus Fail(const std::string& what) const;

  sqlite3* db_ = nullptr;
  std::string path_;
};

class Recordset {
 public:
  ~Recordset() = default;

  int RecordCount() const { return static_cast<int>(rows_.size()); }
  bool Bof() const { return pos_ < 0; }
  bool Eof() const { return pos_ >= RecordCount(); }
  bool HasCurrent() const { return !Bof() && !Eof(); }
  // 0-based position of the current row, -1 when there is none.
  int AbsolutePosition() const { return HasCurrent() ? pos_ : -1; }
  // Moves to row `p`; out of range fails with kErrNoCurrentRecord and leaves no current row.
  IoStatus SetAbsolutePosition(int p);
  IoStatus MoveFirst();
  IoStatus MoveLast();
  IoStatus MoveNext();
  IoStatus MovePrevious();

  // Values of the current row, or of the row being added or edited. Reading with no current
  // row fails with kErrNoCurrentRecord.
  IoStatus Get(const std::string& field, Value& out) const;
  // Text form of a value; Null reads as "".
  std::string Text(const std::string& field) const;

  // Starts a new row, filled with the fields' defaults.
  IoStatus AddNew();
  // Starts editing the current row.
  IoStatus Edit();
  // Sets a field of the row being added or edited. A text set into a field of another type
  // is converted on Update; "" stores Null there.
  IoStatus Set(const std::string& field, const Value& value);
  // Writes the row being added or edited. After an AddNew the new row joins the recordset
  // at its end (the current row does not move); LastModified() then names it.
  IoStatus Update();
  void CancelUpdate() { editing_ = Editing::None; }
  // Deletes the current row; the recordset then has no current row until it is moved.
  IoStatus Delete();
  // Position of the row last written by Update, -1 when none.
  int LastModified() const { return lastModified_; }

  // First row from the start whose field equals value (as text); true when found (it then is
  // current), else the position is left as it was.
  bool FindFirst(const std::string& field, const std::string& value);
  // First row whose fields of `index` (a name list of the fields) equal `values`.
  bool Seek(const std::vector<std::string>& fields, const std::vector<std::string>& values);

  void Close() { rows_.clear(); pos_ = -1; editing_ = Editing::None; }

 private:
  friend class Database;
  explicit Recordset(Database& db) : db_(db) {}
  IoStatus Load(int64_t rowid, std::map<std::string, Value>& values) const;
  int FieldIndex(const std::string& field) const;
  IoStatus CheckValue(const FieldDef& f, const Value& in, Value& stored) const;

  enum class Editing { None, Adding, Editing };
  Database& db_;
  std::string table_;
  std::vector<FieldDef> fields_;
  std::vector<int64_t> rows_;
  int pos_ = -1;
  Editing editing_ = Editing::None;
  std::map<std::string, Value> buffer_;
  std::map<std::string, Value> current_;
  int lastModified_ = -1;
};

}  // namespace platform::jet
