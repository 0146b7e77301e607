/*
 * Runs a small record-at-a-time database interface on top of SQLite, which is loaded when the
 * first database is opened. A Database owns the connection, builds tables and indexes, and turns
 * errors into IoStatus. Its OpenRecordset takes a list of row ids, and the Recordset then loads
 * one row at a time by its id. Edits go through a buffer: AddNew or Edit fills it, Set checks and
 * converts a value into it, and Update writes it back through Database::Exec. Values travel as
 * optional text, with nullopt for NULL, and dates have one fixed text form.
 */
#include "platform/jet.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "platform/files.h"

namespace platform::jet {

namespace {

// The calls this layer makes into SQLite, taken from the library when the first database is
// opened rather than bound when the program starts: most runs never open the handheld
// database, and a library loaded with the program costs every start the loader's work on its
// symbols. Every user of this layer in one process (the program and the conversion control)
// gets the same loaded library, so one copy of SQLite holds the file locks.
struct SqliteCalls {
  // The pointer types come from the declarations in sqlite3.h. decltype does not use the functions
  // themselves, so the program needs no link to the library for them.
  decltype(&::sqlite3_open_v2) open_v2;
  decltype(&::sqlite3_close) close;
  decltype(&::sqlite3_busy_timeout) busy_timeout;
  decltype(&::sqlite3_extended_errcode) extended_errcode;
  decltype(&::sqlite3_errmsg) errmsg;
  decltype(&::sqlite3_get_autocommit) get_autocommit;
  decltype(&::sqlite3_last_insert_rowid) last_insert_rowid;
  decltype(&::sqlite3_prepare_v2) prepare_v2;
  decltype(&::sqlite3_step) step;
  decltype(&::sqlite3_finalize) finalize;
  decltype(&::sqlite3_bind_null) bind_null;
  decltype(&::sqlite3_bind_text) bind_text;
  decltype(&::sqlite3_bind_int64) bind_int64;
  decltype(&::sqlite3_column_type) column_type;
  decltype(&::sqlite3_column_text) column_text;
  decltype(&::sqlite3_column_bytes) column_bytes;
  decltype(&::sqlite3_column_int64) column_int64;
};

// The library by its stable name (the one its development files link against).
constexpr const char* kSqliteLibrary = "libsqlite3.so.0";

// Loads SQLite once; nullptr when the library or one of its calls is missing.
const SqliteCalls* LoadSqlite() {
  // The static is set by one run of the lambda, even with several threads calling. A failed load
  // is remembered too: later calls return nullptr without trying again. The library is not closed
  // here, so the pointers stay good.
  static const SqliteCalls* const loaded = []() -> const SqliteCalls* {
    // RTLD_NOW resolves the library's symbols here, so a library that cannot be completed fails at
    // this point and not in the middle of a later call.
    void* lib = ::dlopen(kSqliteLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    // Static because its address is handed out and must outlive the lambda.
    static SqliteCalls calls;
    bool complete = true;
    const auto take = [lib, &complete](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(lib, name));
      complete = complete && call != nullptr;
    };
    take(calls.open_v2, "sqlite3_open_v2");
    take(calls.close, "sqlite3_close");
    take(calls.busy_timeout, "sqlite3_busy_timeout");
    take(calls.extended_errcode, "sqlite3_extended_errcode");
    take(calls.errmsg, "sqlite3_errmsg");
    take(calls.get_autocommit, "sqlite3_get_autocommit");
    take(calls.last_insert_rowid, "sqlite3_last_insert_rowid");
    take(calls.prepare_v2, "sqlite3_prepare_v2");
    take(calls.step, "sqlite3_step");
    take(calls.finalize, "sqlite3_finalize");
    take(calls.bind_null, "sqlite3_bind_null");
    take(calls.bind_text, "sqlite3_bind_text");
    take(calls.bind_int64, "sqlite3_bind_int64");
    take(calls.column_type, "sqlite3_column_type");
    take(calls.column_text, "sqlite3_column_text");
    take(calls.column_bytes, "sqlite3_column_bytes");
    take(calls.column_int64, "sqlite3_column_int64");
    return complete ? &calls : nullptr;
  }();
  return loaded;
}

// The loaded calls, wherever a database is already open (so the library is in).
const SqliteCalls& Sql() { return *LoadSqlite(); }

// Identifiers are always quoted; a name holding a quote is refused before it gets here, so
// quoting alone keeps names from changing what a statement does.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == ' ' || c == '.')) return false;
  return true;
}

std::string Quote(const std::string& name) { return "\"" + name + "\""; }

// The type name written into the schema is the one record of a field's type; FromDeclared reads it
// back, so the two must change together. A Text field without a size becomes TEXT(255).
std::string DeclaredType(const FieldDef& f) {
  switch (f.type) {
    case FieldType::Boolean: return "BIT";
    case FieldType::Byte: return "BYTE";
    case FieldType::Integer: return "SHORT";
    case FieldType::Long: return "LONG";
    case FieldType::DateTime: return "DATETIME";
    case FieldType::Text: return "TEXT(" + std::to_string(f.size > 0 ? f.size : 255) + ")";
    case FieldType::Memo: return "LONGTEXT";
  }
  return "LONGTEXT";
}

// Reverse of DeclaredType. For "TEXT(50)" the number is read from the sixth character on and stops
// at the bracket, giving 50. A declaration not known here is taken as Memo, which CheckValue
// accepts at any length.
FieldDef FromDeclared(const std::string& name, const std::string& decl, const char* dflt) {
  FieldDef f;
  f.name = name;
  if (decl == "BIT") f.type = FieldType::Boolean;
  else if (decl == "BYTE") f.type = FieldType::Byte;
  else if (decl == "SHORT") f.type = FieldType::Integer;
  else if (decl == "LONG") f.type = FieldType::Long;
  else if (decl == "DATETIME") f.type = FieldType::DateTime;
  else if (decl.rfind("TEXT(", 0) == 0) {
    f.type = FieldType::Text;
    f.size = std::atoi(decl.c_str() + 5);
  } else f.type = FieldType::Memo;
  if (dflt && *dflt) f.defaultValue = std::strtoll(dflt, nullptr, 10);
  return f;
}

bool IsTextType(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// Parameters count from 1, columns in ColumnValue from 0. Numbers are bound as text as well, and
// the column's affinity turns "12" into a number where the declared type is numeric.
// SQLITE_TRANSIENT has SQLite copy the bytes, so the value may go away before the statement runs.
void Bind(sqlite3_stmt* s, int i, const Value& v) {
  if (!v) Sql().bind_null(s, i);
  else Sql().bind_text(s, i, v->data(), static_cast<int>(v->size()), SQLITE_TRANSIENT);
}

Value ColumnValue(sqlite3_stmt* s, int i) {
  // The type is asked first because it is no longer defined once column_text has converted the
  // value.
  if (Sql().column_type(s, i) == SQLITE_NULL) return std::nullopt;
  const unsigned char* t = Sql().column_text(s, i);
  // Asked after column_text, so that it counts the bytes of the converted text. Taking the length
  // from here also keeps text that holds a zero byte whole.
  const int n = Sql().column_bytes(s, i);
  return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
}

// Finalizes the statement on every way out of a function. sqlite3_close refuses to close a
// connection that still has an unfinalized statement.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() {
    if (s) Sql().finalize(s);
  }
};

IoStatus NoCurrent() { return IoStatus::Fail(kErrNoCurrentRecord, "No current record."); }

// Digits only, at most `maxDigits` of them.
bool ReadNumber(const std::string& t, int maxDigits, int& out) {
  // The callers' limits of two and four digits also keep the sum far from overflowing an int. On a
  // false return `out` may hold part of the number.
  if (t.empty() || static_cast<int>(t.size()) > maxDigits) return false;
  out = 0;
  for (unsigned char c : t) {
    if (!std::isdigit(c)) return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Without the program's reader: month/day/year with a four-digit year.
bool FourDigitYearDate(const std::string& text, int& month, int& day, int& year) {
  // The second separator must be the same character as the first: "3/5/2024" gives 3, 5 and 2024,
  // while "3/5-2024" is refused. Ranges are left to ReadDateText.
  const size_t a = text.find_first_of("/-");
  if (a == std::string::npos) return false;
  const size_t b = text.find(text[a], a + 1);
  if (b == std::string::npos) return false;
  return ReadNumber(text.substr(0, a), 2, month) && ReadNumber(text.substr(a + 1, b - a - 1), 2, day) &&
         text.size() - b - 1 == 4 && ReadNumber(text.substr(b + 1), 4, year);
}

// One reader for the whole process, returned by reference so that SetDatePartReader can assign to
// it. As a local static it is ready even when called while other globals are still being set up.
DatePartReader& CurrentDateReader() {
  static DatePartReader reader = &FourDigitYearDate;
  return reader;
}

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table; ReadDateText checks the month first.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::string UpperAscii(std::string t) {
  // The cast matters for bytes above 127: passing a negative char to toupper is undefined.
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// "h:mm", "h:mm:ss", each with an optional " AM"/" PM" (blank optional).
bool ReadTimeText(std::string t, DateParts& d) {
  t = UpperAscii(t);
  int half = 0;  // 1 AM, 2 PM
  // The half of the day is cut off first, with the blanks before it, so that what remains is
  // digits and colons: "5:30 PM" becomes "5:30" and half 2.
  if (t.size() >= 2 && (t.compare(t.size() - 2, 2, "AM") == 0 || t.compare(t.size() - 2, 2, "PM") == 0)) {
    half = t[t.size() - 2] == 'A' ? 1 : 2;
    t.resize(t.size() - 2);
    while (!t.empty() && t.back() == ' ') t.pop_back();
  }
  const size_t a = t.find(':');
  if (a == std::string::npos) return false;
  const size_t b = t.find(':', a + 1);
  int h = 0, mi = 0, se = 0;
  if (!ReadNumber(t.substr(0, a), 2, h)) return false;
  if (b == std::string::npos) {
    if (!ReadNumber(t.substr(a + 1), 2, mi)) return false;
  } else if (!ReadNumber(t.substr(a + 1, b - a - 1), 2, mi) || !ReadNumber(t.substr(b + 1), 2, se)) {
    return false;
  }
  if (half != 0) {
    if (h < 1 || h > 12) return false;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and 5
    // PM is 17.
    h = h % 12 + (half == 2 ? 12 : 0);
  }
  if (h > 23 || mi > 59 || se > 59) return false;
  // The parts are stored after the last check, so a refused text leaves `d` as it was.
  d.hour = h;
  d.minute = mi;
  d.second = se;
  return true;
}

}  // namespace

// Midnight is written as the bare date, so a date without a time and the same date at 0:00:00 have
// one form. Other times use the twelve-hour clock: 0:05 gives "12:05:00 AM" and 13:05 gives
// "1:05:00 PM".
std::string FormatDateText(const DateParts& d) {
  std::string t = std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
  if (d.hour == 0 && d.minute == 0 && d.second == 0) return t;
  const int h12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
  auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return t + " " + std::to_string(h12) + ":" + two(d.minute) + ":" + two(d.second) + (d.hour < 12 ? " AM" : " PM");
}

// A null reader brings back the built-in month/day/year one.
void SetDatePartReader(DatePartReader reader) { CurrentDateReader() = reader ? reader : &FourDigitYearDate; }

// Splits the trimmed text at its first blank: "3/5/2024 1:05 PM" gives "3/5/2024" for the current
// reader and "1:05 PM" for ReadTimeText. `out` is written on success alone.
bool ReadDateText(const std::string& text, DateParts& out) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  const std::string t = text.substr(first, last - first + 1);
  const size_t blank = t.find(' ');
  const std::string datePart = t.substr(0, blank);
  DateParts d;
  if (!CurrentDateReader()(datePart, d.month, d.day, d.year)) return false;
  // The order counts: the month is known to be 1 to 12 before DaysInMonth uses it. A replaced
  // reader must deliver the full year, since one below 100 is refused.
  if (d.year < 100 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.year, d.month))
    return false;
  if (blank != std::string::npos) {
    // Trailing blanks are already gone, so there is a character to find after the blank.
    const size_t timeAt = t.find_first_not_of(' ', blank);
    if (!ReadTimeText(t.substr(timeAt), d)) return false;
  }
  out = d;
  return true;
}

Database::~Database() {
  if (db_) Sql().close(db_);
}

// Clearing the pointer makes a second Close harmless and lets later calls answer with a "closed"
// error.
void Database::Close() {
  if (db_) Sql().close(db_);
  db_ = nullptr;
}

// Reads the error of the connection's latest call, so it must come right after the failure, before
// other calls on the connection. The extended code is needed to tell a duplicate key from other
// broken constraints, which share one basic code.
IoStatus Database::Fail(const std::string& what) const {
  const int ext = db_ ? Sql().extended_errcode(db_) : SQLITE_ERROR;
  const std::string msg = what + ": " + (db_ ? Sql().errmsg(db_) : "no database");
  if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) return IoStatus::Fail(kErrDuplicateKey, msg);
  return IoStatus::Fail(kErrEngine, msg);
}

IoStatus Database::Open(const std::string& path, bool create, std::unique_ptr<Database>& out) {
  // A database that `out` still holds is closed before the new one is opened, and `out` stays
  // empty on failure.
  out.reset();
  const std::string real = ResolvePath(path);
  const bool exists = FileExists(real);
  if (!exists && !create) return IoStatus::Fail(kErrCouldNotFindFile, "Could not find file '" + path + "'.");
  if (!LoadSqlite())
    return IoStatus::Fail(kErrEngine, std::string("The database engine ") + kSqliteLibrary + " could not be loaded.");
  std::unique_ptr<Database> d(new Database());
  d->path_ = real;
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  // SQLite can hand back a handle even when opening fails; `d` owns it by then and closes it on
  // return.
  if (Sql().open_v2(real.c_str(), &d->db_, flags, nullptr) != SQLITE_OK) {
    return IoStatus::Fail(exists ? kErrEngine : kErrCouldNotFindFile, "Could not open '" + path + "'.");
  }
  // Waits up to 2000 milliseconds for another connection's lock before a call fails as busy.
  Sql().busy_timeout(d->db_, 2000);
  // Reading the schema tells a database from any other file.
  if (IoStatus s = d->Exec("SELECT count(*) FROM sqlite_master"); !s) return s;
  out = std::move(d);
  return IoStatus::Ok();
}

// Runs one statement to its end, with params[0] bound to the first "?". Rows it yields are
// dropped. The error is read by Fail before `st` is finalized.
IoStatus Database::Exec(const std::string& sql, const std::vector<Value>& params) {
  if (!db_) return Fail("closed");
  Stmt st;
  if (Sql().prepare_v2(db_, sql.c_str(), -1, &st.s, nullptr) != SQLITE_OK) return Fail("prepare");
  for (size_t i = 0; i < params.size(); ++i) Bind(st.s, static_cast<int>(i + 1), params[i]);
  int rc;
  while ((rc = Sql().step(st.s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return Fail("step");
  return IoStatus::Ok();
}

// IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
// through the changes.
IoStatus Database::Begin() { return Exec("BEGIN IMMEDIATE"); }

IoStatus Database::Commit() { return Exec("COMMIT"); }

// Some errors make SQLite roll back by itself, and a ROLLBACK without a transaction is an error,
// hence the test.
void Database::Rollback() {
  if (InTransaction()) static_cast<void>(Exec("ROLLBACK"));
}

bool Database::InTransaction() const { return db_ && Sql().get_autocommit(db_) == 0; }

bool Database::TableExists(const std::string& table) const {
  if (!db_) return false;
  Stmt st;
  if (Sql().prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", -1, &st.s, nullptr) !=
      SQLITE_OK)
    return false;
  Bind(st.s, 1, table);
  return Sql().step(st.s) == SQLITE_ROW;
}

std::vector<FieldDef> Database::Fields(const std::string& table) const {
  std::vector<FieldDef> out;
  if (!IsPlainName(table) || !TableExists(table)) return out;
  Stmt st;
  const std::string sql = "SELECT name, type, dflt_value FROM pragma_table_info(?)";
  if (Sql().prepare_v2(db_, sql.c_str(), -1, &st.s, nullptr) != SQLITE_OK) return out;
  Bind(st.s, 1, table);
  while (Sql().step(st.s) == SQLITE_ROW) {
    const Value n = ColumnValue(st.s, 0), t = ColumnValue(st.s, 1), d = ColumnValue(st.s, 2);
    out.push_back(FromDeclared(n.value_or(""), t.value_or(""), d ? d->c_str() : nullptr));
  }
  return out;
}

bool Database::FieldExists(const std::string& table, const std::string& field) const {
  for (const FieldDef& f : Fields(table))
    if (f.name == field) return true;
  return false;
}

IoStatus Database::AddField(const std::string& table, const FieldDef& field) {
  if (!IsPlainName(table) || !IsPlainName(field.name))
    return IoStatus::Fail(kErrNoSuchField, "Bad table or field name.");
  // A field that is already there is left as it stands; its type and default are not compared.
  if (FieldExists(table, field.name)) return IoStatus::Ok();
  std::string col = Quote(field.name) + " " + DeclaredType(field);
  // The default goes into the schema for these two types. On an existing table, ADD COLUMN gives
  // the rows already stored that value as well.
  if ((field.type == FieldType::Integer || field.type == FieldType::Long) && field.defaultValue)
    col += " DEFAULT " + std::to_string(*field.defaultValue);
  // SQLite needs a column to make a table, so the first field creates it and later ones are added.
  if (!TableExists(table)) return Exec("CREATE TABLE " + Quote(table) + " (" + col + ")");
  return Exec("ALTER TABLE " + Quote(table) + " ADD COLUMN " + col);
}

IoStatus Database::AddIndex(const std::string& table, const IndexDef& index) {
  if (!IsPlainName(table) || !IsPlainName(index.name) || index.fields.empty())
    return IoStatus::Fail(kErrNoSuchField, "Bad index.");
  std::string cols;
  for (const std::string& f : index.fields) {
    // Checked beforehand because SQLite may read a quoted name that matches no column as a string
    // instead of failing.
    if (!FieldExists(table, f)) return IoStatus::Fail(kErrNoSuchField, "Item not found in this collection.");
    cols += (cols.empty() ? "" : ", ") + Quote(f);
  }
  // Index names are per table in the engine the callers know, per database here.
  const std::string name = table + "." + index.name;
  const bool unique = index.unique || index.primary;
  return Exec(std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + Quote(name) + " ON " + Quote(table) +
              " (" + cols + ")");
}

// Also brings an older table up to date by adding the fields it lacks. Its indexes are made for a
// new table alone, so `existed` must be read before AddField creates the table. No transaction is
// opened here; callers who want all or nothing use Begin and Commit.
IoStatus Database::CreateTable(const TableDef& def) {
  const bool existed = TableExists(def.name);
  for (const FieldDef& f : def.fields)
    if (IoStatus s = AddField(def.name, f); !s) return s;
  if (!existed)
    for (const IndexDef& ix : def.indexes)
      if (IoStatus s = AddIndex(def.name, ix); !s) return s;
  return IoStatus::Ok();
}

IoStatus Database::DeleteRows(const std::string& table, const std::string& column, const Value& value) {
  if (!IsPlainName(table) || !TableExists(table)) return IoStatus::Fail(kErrNoSuchTable, "No table " + table + ".");
  // An empty column name means every row of the table.
  if (column.empty()) return Exec("DELETE FROM " + Quote(table));
  if (!FieldExists(table, column)) return IoStatus::Fail(kErrNoSuchField, "No field " + column + ".");
  // IS, unlike =, also matches NULL, so a null value deletes the rows whose column is null.
  return Exec("DELETE FROM " + Quote(table) + " WHERE " + Quote(column) + " IS ?", {value});
}

// Keeps row ids and field definitions as they are now; rows or fields added later by other means
// do not appear. An empty result is Ok, and otherwise the first row is loaded.
IoStatus Database::OpenRecordset(const std::string& table, std::unique_ptr<Recordset>& out, const std::string& column,
                                 const Value& value) {
  out.reset();
  if (!db_) return Fail("closed");
  if (!IsPlainName(table) || !TableExists(table)) return IoStatus::Fail(kErrNoSuchTable, "No table " + table + ".");
  std::unique_ptr<Recordset> r(new Recordset(*this));
  r->table_ = table;
  r->fields_ = Fields(table);
  std::string sql = "SELECT rowid FROM " + Quote(table);
  std::vector<Value> params;
  if (!column.empty()) {
    if (!FieldExists(table, column)) return IoStatus::Fail(kErrNoSuchField, "No field " + column + ".");
    sql += " WHERE " + Quote(column) + " IS ?";
    params.push_back(value);
  }
  sql += " ORDER BY rowid";
  Stmt st;
  if (Sql().prepare_v2(db_, sql.c_str(), -1, &st.s, nullptr) != SQLITE_OK) return Fail("prepare");
  for (size_t i = 0; i < params.size(); ++i) Bind(st.s, static_cast<int>(i + 1), params[i]);
  int rc;
  while ((rc = Sql().step(st.s)) == SQLITE_ROW) r->rows_.push_back(Sql().column_int64(st.s, 0));
  if (rc != SQLITE_DONE) return Fail("step");
  out = std::move(r);
  if (out->RecordCount() > 0) return out->MoveFirst();
  return IoStatus::Ok();
}

// --- Recordset ---------------------------------------------------------------------------

int Recordset::FieldIndex(const std::string& field) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name == field) return static_cast<int>(i);
  return -1;
}

// Columns are selected in the order of fields_, so column i belongs to fields_[i]. `values` is
// emptied first and stays empty on failure. A row deleted since the ids were read gives NoCurrent.
IoStatus Recordset::Load(int64_t rowid, std::map<std::string, Value>& values) const {
  values.clear();
  if (!db_.db_) return db_.Fail("closed");
  std::string cols;
  for (const FieldDef& f : fields_) cols += (cols.empty() ? "" : ", ") + Quote(f.name);
  Stmt st;
  const std::string sql = "SELECT " + cols + " FROM " + Quote(table_) + " WHERE rowid = ?";
  if (Sql().prepare_v2(db_.db_, sql.c_str(), -1, &st.s, nullptr) != SQLITE_OK) return db_.Fail("prepare");
  Sql().bind_int64(st.s, 1, rowid);
  if (Sql().step(st.s) != SQLITE_ROW) return NoCurrent();
  for (size_t i = 0; i < fields_.size(); ++i) values[fields_[i].name] = ColumnValue(st.s, static_cast<int>(i));
  return IoStatus::Ok();
}

IoStatus Recordset::SetAbsolutePosition(int p) {
  // A move drops a pending AddNew or Edit. Update relies on this: while editing, pos_ still names
  // the row that Edit copied.
  editing_ = Editing::None;
  if (p < 0 || p >= RecordCount()) {
    pos_ = RecordCount();
    current_.clear();
    return NoCurrent();
  }
  pos_ = p;
  return Load(rows_[static_cast<size_t>(p)], current_);
}

IoStatus Recordset::MoveFirst() { return RecordCount() ? SetAbsolutePosition(0) : NoCurrent(); }
IoStatus Recordset::MoveLast() { return RecordCount() ? SetAbsolutePosition(RecordCount() - 1) : NoCurrent(); }

// Stepping off the last row is Ok and leaves pos_ at RecordCount(): with three rows, 2 becomes 3.
// A further call gives NoCurrent.
IoStatus Recordset::MoveNext() {
  if (Eof()) return NoCurrent();
  if (pos_ + 1 >= RecordCount()) {
    pos_ = RecordCount();
    current_.clear();
    editing_ = Editing::None;
    return IoStatus::Ok();
  }
  return SetAbsolutePosition(pos_ + 1);
}

IoStatus Recordset::MovePrevious() {
  if (Bof()) return NoCurrent();
  if (pos_ - 1 < 0) {
    // Before the first row the position is -1, the mirror of MoveNext's end.
    pos_ = -1;
    current_.clear();
    editing_ = Editing::None;
    return IoStatus::Ok();
  }
  return SetAbsolutePosition(pos_ - 1);
}

IoStatus Recordset::Get(const std::string& field, Value& out) const {
  if (FieldIndex(field) < 0) return IoStatus::Fail(kErrNoSuchField, "Item not found in this collection: " + field);
  // While editing, the buffer is read, so values just Set are seen and a new record can be read
  // without a current row.
  const auto& src = editing_ != Editing::None ? buffer_ : current_;
  if (editing_ == Editing::None && !HasCurrent()) return NoCurrent();
  const auto it = src.find(field);
  out = it == src.end() ? Value{} : it->second;
  return IoStatus::Ok();
}

// NULL, an unknown field and no current row all give "". Callers who must tell them apart use Get.
std::string Recordset::Text(const std::string& field) const {
  Value v;
  if (!Get(field, v)) return {};
  return v.value_or("");
}

// Fills the buffer with the defaults, or null where there is none. Position and current row stay
// as they are.
IoStatus Recordset::AddNew() {
  buffer_.clear();
  for (const FieldDef& f : fields_)
    buffer_[f.name] = f.defaultValue ? Value(std::to_string(*f.defaultValue)) : Value{};
  editing_ = Editing::Adding;
  return IoStatus::Ok();
}

IoStatus Recordset::Edit() {
  if (!HasCurrent()) return NoCurrent();
  // Works on a copy, so current_ keeps the stored values until Update succeeds.
  buffer_ = current_;
  editing_ = Editing::Editing;
  return IoStatus::Ok();
}

// Gives the form in which a value is stored. Text is kept unchanged, blanks included, with its
// size counted in bytes. Other types are trimmed, and a blank text becomes null.
IoStatus Recordset::CheckValue(const FieldDef& f, const Value& in, Value& stored) const {
  stored = in;
  if (!in) return IoStatus::Ok();
  if (IsTextType(f.type)) {
    if (f.type == FieldType::Text && f.size > 0 && static_cast<int>(in->size()) > f.size)
      return IoStatus::Fail(kErrConversion, "The text is too long for the field " + f.name + ".");
    return IoStatus::Ok();
  }
  std::string t = *in;
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) {
    stored.reset();
    return IoStatus::Ok();
  }
  if (f.type == FieldType::DateTime) {
    DateParts d;
    if (!ReadDateText(t, d))
      return IoStatus::Fail(kErrConversion, "Data type conversion error in field " + f.name + ".");
    // Stored in the one form of FormatDateText: "03/05/2024 13:05" becomes "3/5/2024 1:05:00 PM"
    // with the built-in reader.
    stored = FormatDateText(d);
    return IoStatus::Ok();
  }
  if (f.type == FieldType::Boolean) {
    std::string u;
    for (char c : t) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == "TRUE" || u == "YES" || u == "ON") t = "-1";
    else if (u == "FALSE" || u == "NO" || u == "OFF") t = "0";
  }
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole text must be a number, and a finite one, since strtod also accepts "inf" and "nan".
  if (end == t.c_str() || *end != '\0' || !std::isfinite(v))
    return IoStatus::Fail(kErrConversion, "Data type conversion error in field " + f.name + ".");
  // Rounded before the range is checked. In the default rounding mode halves go to the even
  // number: "2.5" gives 2, "3.5" gives 4, and "32767.5" gives 32768, which an Integer field
  // refuses.
  double r = std::nearbyint(v);
  double lo = 0, hi = 0;
  switch (f.type) {
    // True is stored as -1, so any number that does not round to 0 becomes -1: "7" gives -1, "0.4"
    // gives 0.
    case FieldType::Boolean: r = r != 0 ? -1 : 0; lo = -1; hi = 0; break;
    case FieldType::Byte: lo = 0; hi = 255; break;
    case FieldType::Integer: lo = -32768; hi = 32767; break;
    default: lo = std::numeric_limits<int32_t>::min(); hi = std::numeric_limits<int32_t>::max(); break;
  }
  if (r < lo || r > hi) return IoStatus::Fail(kErrConversion, "The value is out of range for the field " + f.name + ".");
  stored = std::to_string(static_cast<int64_t>(r));
  return IoStatus::Ok();
}

IoStatus Recordset::Set(const std::string& field, const Value& value) {
  if (editing_ == Editing::None) return IoStatus::Fail(kErrUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  if (FieldIndex(field) < 0) return IoStatus::Fail(kErrNoSuchField, "Item not found in this collection: " + field);
  Value stored;
  // A refused value leaves the buffer as it was, with the edit still open.
  if (IoStatus s = CheckValue(fields_[static_cast<size_t>(FieldIndex(field))], value, stored); !s) return s;
  buffer_[field] = stored;
  return IoStatus::Ok();
}

// Writes all fields, changed or not, with the parameters in the order of their "?" marks. If the
// statement fails, the buffer and the editing state remain, so the caller can correct a value and
// call again.
IoStatus Recordset::Update() {
  if (editing_ == Editing::None) return IoStatus::Fail(kErrUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  std::vector<Value> params;
  std::string sql;
  if (editing_ == Editing::Adding) {
    std::string cols, marks;
    for (const FieldDef& f : fields_) {
      cols += (cols.empty() ? "" : ", ") + Quote(f.name);
      marks += marks.empty() ? "?" : ", ?";
      params.push_back(buffer_[f.name]);
    }
    sql = "INSERT INTO " + Quote(table_) + " (" + cols + ") VALUES (" + marks + ")";
  } else {
    std::string sets;
    for (const FieldDef& f : fields_) {
      sets += (sets.empty() ? "" : ", ") + Quote(f.name) + " = ?";
      params.push_back(buffer_[f.name]);
    }
    sql = "UPDATE " + Quote(table_) + " SET " + sets + " WHERE rowid = ?";
    // Bound as text like the rest; SQLite converts it to a number when comparing it with rowid.
    params.push_back(std::to_string(rows_[static_cast<size_t>(pos_)]));
  }
  if (IoStatus s = db_.Exec(sql, params); !s) return s;
  if (editing_ == Editing::Adding) {
    // Must follow the INSERT directly, as another insert on this connection would change the
    // answer. The new row goes to the end of the list without becoming current: after three rows,
    // lastModified_ is 3.
    rows_.push_back(Sql().last_insert_rowid(db_.db_));
    lastModified_ = RecordCount() - 1;
  } else {
    lastModified_ = pos_;
    current_ = buffer_;
  }
  editing_ = Editing::None;
  return IoStatus::Ok();
}

IoStatus Recordset::Delete() {
  if (!HasCurrent()) return NoCurrent();
  if (IoStatus s = db_.Exec("DELETE FROM " + Quote(table_) + " WHERE rowid = ?",
                            {std::to_string(rows_[static_cast<size_t>(pos_)])});
      !s)
    return s;
  rows_.erase(rows_.begin() + pos_);
  // Keeps lastModified_ on the same row after the list closes up: deleting position 1 moves it
  // from 3 to 2, and deleting its own row sets it to -1.
  if (lastModified_ == pos_) lastModified_ = -1;
  else if (lastModified_ > pos_) --lastModified_;
  current_.clear();
  editing_ = Editing::None;
  pos_ = RecordCount();  // no current row
  return IoStatus::Ok();
}

// Reads the rows one by one from the start, a query for each, and stops at the first match. Values
// compare as exact text, with null equal to "", so "05" does not find a stored 5. Without a match
// the position, current row and pending edit stay untouched, which is why a local `row` is used.
bool Recordset::Seek(const std::vector<std::string>& fields, const std::vector<std::string>& values) {
  if (fields.size() != values.size() || fields.empty()) return false;
  for (const std::string& f : fields)
    if (FieldIndex(f) < 0) return false;
  std::map<std::string, Value> row;
  for (int p = 0; p < RecordCount(); ++p) {
    if (!Load(rows_[static_cast<size_t>(p)], row)) continue;
    bool all = true;
    for (size_t k = 0; k < fields.size() && all; ++k) all = row[fields[k]].value_or("") == values[k];
    if (all) {
      editing_ = Editing::None;
      pos_ = p;
      current_ = row;
      return true;
    }
  }
  return false;
}

bool Recordset::FindFirst(const std::string& field, const std::string& value) { return Seek({field}, {value}); }

}  // namespace platform::jet
