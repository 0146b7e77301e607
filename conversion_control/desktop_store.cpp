/*
 * Moves one user's records between a desktop file and the handheld database. A table of four
 * Application entries pairs each file's field layout with the database columns, and both
 * directions walk that table. ReadDesktopDat parses the file fully, then replaces the user's rows
 * through Store inside one transaction. WriteDesktopDat goes the other way: FileFromDatabase
 * rebuilds the file from the rows, and the result is put in place by way of a NEW file and a BAK
 * copy. Writing needs the header row that an earlier read stored, since the tag and the field
 * layout come from it.
 */
#include "conversion_control/desktop_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "conversion_control/schema.h"
#include "platform/files.h"

namespace conversion_control {

using platform::IoStatus;
using platform::jet::Recordset;
using platform::jet::Value;

namespace {

using K = FieldKind;

// One row of the table that drives both directions. layout.fields and columns run in parallel:
// field k of a record belongs to columns[k].
struct Application {
  int number;
  const char* folder;
  const char* file;
  const char* data;
  const char* categories;  // nullptr: none (datebook)
  const char* header;
  FileLayout layout;
  std::vector<const char*> columns;  // per field; "" for the repeat event
};

Application Make(int number, const char* folder, const char* file, const char* data, const char* categories,
                 const char* header, int32_t resourceId, std::vector<std::pair<const char*, K>> fields) {
  Application a{number, folder, file, data, categories, header, {}, {}};
  a.layout.resourceId = resourceId;
  // A null category table also tells the file reader and writer that the category block has no
  // entries.
  a.layout.categories = categories != nullptr;
  for (const auto& [column, kind] : fields) {
    a.layout.fields.push_back(kind);
    a.columns.push_back(column);
  }
  return a;
}

// The order of the pairs is the order of the fields in the file, so moving one breaks reading and
// writing. App finds an entry by position, so the entries must also be pushed in the order of
// their application numbers.
std::vector<Application> MakeApplications() {
  std::vector<Application> apps;
  apps.push_back(Make(kAddressBook, "ADDRESS", "ADDRESS.DAT", "dADDRESS", "cADDRESS", "iADDRESS", 74,
                      {{"RecordID", K::Integer},     {"Status", K::Integer},      {"RecordNumber", K::Integer},
                       {"LastName", K::CString},     {"FirstName", K::CString},   {"Title", K::CString},
                       {"Company", K::CString},      {"Phone1Label", K::Integer}, {"Phone1", K::CString},
                       {"Phone2Label", K::Integer},  {"Phone2", K::CString},      {"Phone3Label", K::Integer},
                       {"Phone3", K::CString},       {"Phone4Label", K::Integer}, {"Phone4", K::CString},
                       {"Phone5Label", K::Integer},  {"Phone5", K::CString},      {"Address", K::CString},
                       {"City", K::CString},         {"State", K::CString},       {"ZIP", K::CString},
                       {"Country", K::CString},      {"Note", K::CString},        {"Private", K::Boolean},
                       {"Category", K::Integer},     {"Custom1", K::CString},     {"Custom2", K::CString},
                       {"Custom3", K::CString},      {"Custom4", K::CString},     {"DisplayPhone", K::Integer}}));
  // The datebook records keep a Category field although the file has no category block. The last
  // field has no column of its own: AddRepeat and RepeatFromRow spread it over several.
  apps.push_back(Make(kDatebook, "DATEBOOK", "DATEBOOK.DAT", "dDATEBOOK", nullptr, "iDATEBOOK", 54,
                      {{"RecordID", K::Integer}, {"Status", K::Integer},   {"RecordNumber", K::Integer},
                       {"From", K::Date},        {"To", K::Integer},       {"Text", K::CString},
                       {"Duration", K::Integer}, {"Note", K::CString},     {"Untimed", K::Boolean},
                       {"Private", K::Boolean},  {"Category", K::Integer}, {"AlarmOn", K::Boolean},
                       {"AlarmBefore", K::Integer}, {"AlarmUnit", K::Integer}, {"", K::Repeat}}));
  apps.push_back(Make(kMemoPad, "MEMOPAD", "MEMOPAD.DAT", "dMEMOPAD", "cMEMOPAD", "iMEMOPAD", 64,
                      {{"RecordID", K::Integer}, {"Status", K::Integer}, {"RecordNumber", K::Integer},
                       {"Text", K::CString}, {"Private", K::Boolean}, {"Category", K::Integer}}));
  apps.push_back(Make(kTodoList, "TODO", "TODO.DAT", "dTODO", "cTODO", "iTODO", 44,
                      {{"RecordID", K::Integer}, {"Status", K::Integer},   {"RecordNumber", K::Integer},
                       {"Text", K::CString},     {"DueDate", K::Date},     {"Complete", K::Boolean},
                       {"Priority", K::Integer}, {"Private", K::Boolean},  {"Category", K::Integer},
                       {"Note", K::CString}}));
  return apps;
}

const std::vector<Application>& Applications() {
  // Built on the first call and kept, so references that App returns stay valid for the rest of
  // the program.
  static const std::vector<Application> apps = MakeApplications();
  return apps;
}

// The number must be 1 to 4, as it is not checked here; ReadPDB and WritePDB keep to that range.
const Application& App(int number) { return Applications()[static_cast<size_t>(number - 1)]; }

// The datebook's end of an appointment is an integer field holding seconds.
bool SecondsInIntegerField(const Application& a, const char* column) {
  // Compared as a string because comparing the two pointers would not compare the letters.
  return a.number == kDatebook && std::string(column) == "To";
}

// Dates from 31 December 2031 on stand for "no end" in these columns.
bool OpenEndColumn(const std::string& column) { return column == "RepeatUntil" || column == "DueDate"; }

std::string DateText(const ConversionContext& cx, int32_t seconds) {
  return platform::jet::FormatDateText(DateValueParts(PalmSecondsToDate(cx.timeZone, seconds)));
}

// The address book keeps its four custom labels in front of the table string, each ended by
// a line feed.
bool SplitLabels(const std::string& tableString, std::string labels[4], std::string& rest) {
  // Four line feeds are required. "a\nb\nc\nd\nrest" gives the labels a to d and leaves "rest",
  // while a string with three line feeds is refused. FileFromDatabase joins the parts again in the
  // same order.
  size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    const size_t lf = tableString.find('\n', at);
    if (lf == std::string::npos) return false;
    labels[k] = tableString.substr(at, lf - at);
    at = lf + 1;
  }
  rest = tableString.substr(at);
  return true;
}

// A failure inside the transaction: a value that does not fit its column abandons the read;
// anything else the engine reports is passed on with its number.
int ReadFailure(const IoStatus& s, int application) {
  return s.error == platform::jet::kErrConversion || s.error == platform::jet::kErrDuplicateKey
             ? kReadAbandoned + application
             : s.error;
}

// Adds the rows of one parsed file for one user. It keeps references to the context and the
// application, so both must outlive it. Its methods stop at the first failing step and leave
// undoing to the caller, which is why they belong inside the transaction that ReadDesktopDat
// opens.
class Store {
 public:
  Store(ConversionContext& cx, const Application& a) : cx_(cx), a_(a) {}

  IoStatus AddCategories(const DesktopFile& f) {
    std::unique_ptr<Recordset> rs;
    if (IoStatus s = cx_.db->OpenRecordset(a_.categories, rs, "User", cx_.userKey); !s) return s;
    // The first entry with an index wins. "Unfiled" goes in first, so an entry with index 0 in the
    // file is skipped, as is a second entry with an index already used.
    std::set<int32_t> seen;
    auto add = [&](int32_t index, const std::string& name) -> IoStatus {
      if (!seen.insert(index).second) return IoStatus::Ok();
      if (IoStatus s = rs->AddNew(); !s) return s;
      if (IoStatus s = rs->Set("User", cx_.userKey); !s) return s;
      if (IoStatus s = rs->Set("ID", std::to_string(index)); !s) return s;
      if (IoStatus s = rs->Set("Name", name); !s) return s;
      return rs->Update();
    };
    if (IoStatus s = add(0, "Unfiled"); !s) return s;
    for (const CategoryEntry& c : f.categories)
      if (IoStatus s = add(c.index, c.longName); !s) return s;
    return IoStatus::Ok();
  }

  IoStatus AddHeader(const DesktopFile& f, const std::string labels[4], const std::string& appString) {
    std::unique_ptr<Recordset> rs;
    if (IoStatus s = cx_.db->OpenRecordset(a_.header, rs, "User", cx_.userKey); !s) return s;
    if (IoStatus s = rs->AddNew(); !s) return s;
    // The record count comes from the header's entry count: 60 entries at 6 fields give 10
    // records. A fields-per-row of 0 gives 0 instead of a division by zero.
    std::vector<std::pair<std::string, Value>> values = {
        {"User", cx_.userKey},
        {"RecordCount", std::to_string(f.fieldsPerRow ? f.entryCount / f.fieldsPerRow : 0)},
        {"RecordLayout", f.fieldLayout},
        {"AppID", f.tag},
        {"AppString", appString}};
    if (a_.number == kAddressBook)
      for (int k = 0; k < 4; ++k) values.emplace_back("Custom" + std::to_string(k + 1), labels[k]);
    for (const auto& [column, v] : values)
      if (IoStatus s = rs->Set(column, v); !s) return s;
    return rs->Update();
  }

  IoStatus AddRepeat(Recordset& rs, const RepeatEvent& e, Recordset& exceptions) {
    auto set = [&](const char* c, int64_t v) { return rs.Set(c, std::to_string(v)); };
    // Starts at 0, the value for an event that does not repeat; the real type replaces it only
    // after the class flag has been checked.
    if (IoStatus s = set("RepeatType", 0); !s) return s;
    if (IoStatus s = set("RepeatExceptCount", static_cast<int64_t>(e.exceptions.size())); !s) return s;
    if (!e.exceptions.empty()) {
      // All exception dates of one event share one id, which links the event's row to its rows in
      // dDBEXCEPT.
      int32_t id = 0;
      if (IoStatus s = NextExceptionId(*cx_.db, cx_.userKey, id); !s) return s;
      if (IoStatus s = set("RepeatExceptID", id); !s) return s;
      for (int32_t seconds : e.exceptions) {
        const std::string date = DateText(cx_, seconds);
        // Set again for each date, so the column ends up with the last one. RepeatFromRow takes a
        // filled column as the sign that there are exception rows to look up.
        if (IoStatus s = rs.Set("RepeatExceptDate", date); !s) return s;
        if (IoStatus s = exceptions.AddNew(); !s) return s;
        if (IoStatus s = exceptions.Set("User", cx_.userKey); !s) return s;
        if (IoStatus s = exceptions.Set("ID", std::to_string(id)); !s) return s;
        if (IoStatus s = exceptions.Set("ExceptDate", date); !s) return s;
        if (IoStatus s = exceptions.Update(); !s) return s;
      }
    }
    // The exception dates of an event that does not repeat have been stored by now; only the rule
    // itself is left out.
    if (e.classFlag == 0) return IoStatus::Ok();
    if (IoStatus s = set("RepeatType", e.type); !s) return s;
    if (IoStatus s = set("RepeatEvery", e.interval); !s) return s;
    if (IoStatus s = rs.Set("RepeatUntil", DateText(cx_, e.endDate)); !s) return s;
    // For type 3 the week index is stored and the weekday is not, because RepeatFromRow works the
    // weekday out again from the start date. The default branch is type 5, since ReadRepeat lets
    // no type outside 1 to 5 through.
    switch (e.type) {
      case 1: return set("RepeatDayNumber", e.first);
      case 2: return set("RepeatDayBitmap", e.dayMask);
      case 3: return set("RepeatDayNumber", e.second);
      case 4: return set("RepeatDateOfMonth", e.first);
      default:
        if (IoStatus s = set("RepeatDateOfMonth", e.first); !s) return s;
        // The file counts months from 0, the column from 1: index 0 is stored as 1. Widening first
        // keeps the addition from overflowing.
        return set("RepeatMonth", int64_t{e.second} + 1);
    }
  }

  IoStatus AddRecords(const DesktopFile& f) {
    std::unique_ptr<Recordset> rs, exceptions;
    if (IoStatus s = cx_.db->OpenRecordset(a_.data, rs, "User", cx_.userKey); !s) return s;
    // The datebook is the one layout with a repeat field, so exceptions is open whenever the
    // Repeat case below uses it.
    if (a_.number == kDatebook)
      if (IoStatus s = cx_.db->OpenRecordset("dDBEXCEPT", exceptions, "User", cx_.userKey); !s) return s;
    for (const std::vector<FieldValue>& rec : f.records) {
      if (IoStatus s = rs->AddNew(); !s) return s;
      if (IoStatus s = rs->Set("User", cx_.userKey); !s) return s;
      for (size_t k = 0; k < rec.size(); ++k) {
        const FieldValue& v = rec[k];
        const char* column = a_.columns[k];
        IoStatus s = IoStatus::Ok();
        switch (v.kind) {
          case K::Integer:
            s = rs->Set(column, SecondsInIntegerField(a_, column) ? DateText(cx_, v.number) : std::to_string(v.number));
            break;
          case K::Date: s = rs->Set(column, DateText(cx_, v.number)); break;
          case K::CString: s = rs->Set(column, v.text); break;
          // Jet keeps a true value as -1.
          case K::Boolean: s = rs->Set(column, v.number != 0 ? "-1" : "0"); break;
          case K::Repeat: s = AddRepeat(*rs, v.repeat, *exceptions); break;
        }
        if (!s) return s;
      }
      // The row is handed over only after all its columns are set, repeat columns included.
      if (IoStatus s = rs->Update(); !s) return s;
    }
    return IoStatus::Ok();
  }

 private:
  ConversionContext& cx_;
  const Application& a_;
};

// Holds a file open with an exclusive lock until it goes out of scope.
class LockedFile {
 public:
  ~LockedFile() {
    // Closing the descriptor also gives up the lock, and it covers the case where Open got the
    // file but not the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  bool Open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    // Does not wait: if another process holds a lock on the file, the call fails at once and
    // ReadDesktopDat reports the file as not opened.
    return ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  bool ReadAll(std::string& bytes) {
    struct stat st {};
    // A folder can be opened for reading too, so anything but a regular file is turned away here.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    bytes.clear();
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0) return false;
      if (n == 0) return true;
      bytes.append(buf, static_cast<size_t>(n));
    }
  }

 private:
  int fd_ = -1;
};

std::string MismatchMessage(const std::string& path, const ReadOutcome& o) {
  // Record 0 stands for the header. A wrong code in the fifth field of the third record reads
  // "record 3, field 5".
  std::string where = o.record == 0 ? "in the file header" : "record " + std::to_string(o.record);
  if (o.record != 0 && o.field != 0) where += ", field " + std::to_string(o.field);
  return std::string(kMismatchText) + "\n\n" + path + ", " + where + ": " + o.what + ".";
}

std::string Lower(std::string t) {
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// --- writing ---------------------------------------------------------------------------

std::optional<int64_t> Number(const Recordset& rs, const std::string& column) {
  Value v;
  if (!rs.Get(column, v)) return std::nullopt;
  // A null or empty column counts as 0, whereas a column that cannot be fetched, or text such as
  // "12a", gives no value and makes the write fail.
  if (!v || v->empty()) return 0;
  char* end = nullptr;
  const long long n = std::strtoll(v->c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return n;
}

// Unlike Number, this has no default: a null date gives no value, and callers then give up on the
// file.
std::optional<platform::jet::DateParts> Date(const Recordset& rs, const std::string& column) {
  Value v;
  platform::jet::DateParts p;
  if (!rs.Get(column, v) || !v || !platform::jet::ReadDateText(*v, p)) return std::nullopt;
  return p;
}

std::optional<int32_t> Seconds(const ConversionContext& cx, const Recordset& rs, const std::string& column) {
  const auto p = Date(rs, column);
  if (!p) return std::nullopt;
  const double d = PartsDateValue(*p);
  // The two end columns go through their own conversion, so that a date standing for "no end" is
  // handled apart from ordinary dates.
  return OpenEndColumn(column) ? OpenEndDateToPalmSeconds(cx.timeZone, d) : DateToPalmSeconds(cx.timeZone, d);
}

std::optional<int32_t> Int32(const Recordset& rs, const std::string& column) {
  const auto n = Number(rs, column);
  if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*n);
}

int WeekdayOf(const platform::jet::DateParts& p) {
  // Days since 1970 of the date at noon, from its date value (1 January 1970 was a Thursday).
  const int64_t days = static_cast<int64_t>(PartsDateValue({p.year, p.month, p.day, 12, 0, 0}) - kUnixEpochDate);
  // The result counts from Sunday as 0, so day 0, a Thursday, needs the 4. For 5 January 1970 days
  // is 4 and (4 + 4) % 7 gives 1, Monday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

bool RepeatFromRow(const ConversionContext& cx, const Recordset& rs,
                   const std::map<int64_t, std::vector<std::string>>& exceptions, RepeatEvent& e) {
  e = RepeatEvent{};
  const auto type = Number(rs, "RepeatType");
  if (!type || *type < 0 || *type > 5) return false;
  // The event stays at its defaults with class flag 0, which WriteDesktopFile writes as four zero
  // bytes.
  if (*type == 0) return true;
  const auto from = Date(rs, "From");
  const auto every = Int32(rs, "RepeatEvery");
  const auto until = Seconds(cx, rs, "RepeatUntil");
  if (!from || !every || !until) return false;
  Value last;
  if (rs.Get("RepeatExceptDate", last) && last && !last->empty()) {
    const auto id = Number(rs, "RepeatExceptID");
    if (!id) return false;
    const auto it = exceptions.find(*id);
    // An id without rows in dDBEXCEPT is accepted and gives an event without exceptions.
    if (it != exceptions.end()) {
      for (const std::string& text : it->second) {
        platform::jet::DateParts p;
        if (!platform::jet::ReadDateText(text, p)) return false;
        const auto s = DateToPalmSeconds(cx.timeZone, PartsDateValue(p));
        if (!s) return false;
        e.exceptions.push_back(*s);
      }
    }
    // The file stores the count as a signed short, so a longer list could not be written.
    if (e.exceptions.size() > 32767) return false;
  }
  e.classFlag = -1;
  e.classSchema = 1;
  e.type = static_cast<int32_t>(*type);
  e.className = RepeatClassName(e.type);
  e.interval = *every;
  e.endDate = *until;
  switch (e.type) {
    // The weekday comes from the appointment's start date, not from the stored RepeatDayNumber, so
    // moving the start moves the weekday with it.
    case 1: e.first = WeekdayOf(*from); break;
    case 2: {
      const auto mask = Number(rs, "RepeatDayBitmap");
      if (!mask) return false;
      e.first = 0;
      e.dayMask = static_cast<uint8_t>(*mask);
      break;
    }
    case 3: {
      e.first = WeekdayOf(*from);
      // Days 1 to 7 give week 0 and days 29 to 31 give week 4; day 15 gives (15 - 1) / 7 = 2.
      e.second = (from->day - 1) / 7;
      // "The last such weekday" keeps its index where the start allows it.
      const auto stored = Number(rs, "RepeatDayNumber");
      // Day 24 alone would give index 3, the fourth such weekday. A stored 4 raises it to 4, but
      // only from day 22 on, where the date can be the last of its weekday in the month.
      if (stored && *stored == 4 && from->day >= 22) e.second = 4;
      break;
    }
    case 4: e.first = from->day; break;
    default:
      e.first = from->day;
      // Undoes the 1 that AddRepeat adds to the month index.
      e.second = from->month - 1;
      break;
  }
  return true;
}

// Fills the fields in the layout's order. One column that cannot be converted makes the whole file
// fail, so a record is neither skipped nor written in part.
bool RecordFromRow(const ConversionContext& cx, const Application& a, const Recordset& rs,
                   const std::map<int64_t, std::vector<std::string>>& exceptions, std::vector<FieldValue>& rec) {
  rec.assign(a.layout.fields.size(), FieldValue{});
  for (size_t k = 0; k < rec.size(); ++k) {
    FieldValue& v = rec[k];
    v.kind = a.layout.fields[k];
    const std::string column = a.columns[k];
    switch (v.kind) {
      case K::Integer: {
        const auto n = SecondsInIntegerField(a, column.c_str()) ? Seconds(cx, rs, column) : Int32(rs, column);
        if (!n) return false;
        v.number = *n;
        break;
      }
      case K::Date: {
        const auto s = Seconds(cx, rs, column);
        if (!s) return false;
        v.number = *s;
        break;
      }
      case K::Boolean: {
        const auto n = Number(rs, column);
        if (!n) return false;
        v.number = *n != 0 ? 1 : 0;
        break;
      }
      case K::CString: {
        Value t;
        if (!rs.Get(column, t)) return false;
        // A null text is written as an empty one.
        v.text = t.value_or("");
        // Checked here as well as in ByteWriter, so an overlong text stops the work before bytes
        // are built.
        if (v.text.size() > static_cast<size_t>(kMaxCStringLength)) return false;
        break;
      }
      case K::Repeat:
        if (!RepeatFromRow(cx, rs, exceptions, v.repeat)) return false;
        break;
    }
  }
  return true;
}

// The user's file as the database holds it; false when it cannot be written.
bool FileFromDatabase(ConversionContext& cx, const Application& a, const std::string& datPath, DesktopFile& f) {
  std::unique_ptr<Recordset> header, rows;
  // Without a header row there is no tag or field layout to write, so a user whose file was never
  // read into the database cannot be written.
  if (!cx.db->OpenRecordset(a.header, header, "User", cx.userKey) || header->RecordCount() == 0) return false;
  f.tag = header->Text("AppID");
  f.fieldLayout = header->Text("RecordLayout");
  // The stored layout must describe the records written after it.
  if (f.fieldLayout.size() != 2 + 2 * a.layout.fields.size()) return false;
  f.tableString = header->Text("AppString");
  if (a.number == kAddressBook) {
    std::string labels;
    // Each label gets its line feed back, empty ones too, because SplitLabels counts on four of
    // them.
    for (int k = 1; k <= 4; ++k) labels += header->Text("Custom" + std::to_string(k)) + "\n";
    f.tableString = labels + f.tableString;
  }
  // The name inside the file is the lower-case path of the DAT file, not that of the NEW file it
  // is first written to.
  f.fileName = Lower(datPath);
  if (a.categories) {
    std::unique_ptr<Recordset> cats;
    if (!cx.db->OpenRecordset(a.categories, cats, "User", cx.userKey)) return false;
    for (int p = 0; p < cats->RecordCount(); ++p) {
      if (!cats->SetAbsolutePosition(p)) return false;
      const auto id = Number(*cats, "ID");
      if (!id) return false;
      // AddCategories adds "Unfiled" with id 0 by itself, so the file does not list it.
      if (*id == 0) continue;
      CategoryEntry c;
      c.index = static_cast<int32_t>(*id);
      c.longName = cats->Text("Name");
      f.categories.push_back(c);
    }
    // Puts the entries in index order, whatever order the rows come in.
    std::sort(f.categories.begin(), f.categories.end(),
              [](const CategoryEntry& x, const CategoryEntry& y) { return x.index < y.index; });
  }
  // Gathers all exception dates by id in one pass, so that each event can find its own list
  // without another query.
  std::map<int64_t, std::vector<std::string>> exceptions;
  if (a.number == kDatebook) {
    std::unique_ptr<Recordset> ex;
    if (!cx.db->OpenRecordset("dDBEXCEPT", ex, "User", cx.userKey)) return false;
    for (int p = 0; p < ex->RecordCount(); ++p) {
      if (!ex->SetAbsolutePosition(p)) return false;
      const auto id = Number(*ex, "ID");
      Value date;
      if (!id || !ex->Get("ExceptDate", date) || !date) return false;
      exceptions[*id].push_back(*date);
    }
  }
  if (!cx.db->OpenRecordset(a.data, rows, "User", cx.userKey)) return false;
  // Sized beforehand so that each row fills the record at its own position, keeping the order of
  // the rows.
  f.records.resize(static_cast<size_t>(rows->RecordCount()));
  for (int p = 0; p < rows->RecordCount(); ++p) {
    if (!rows->SetAbsolutePosition(p)) return false;
    if (!RecordFromRow(cx, a, *rows, exceptions, f.records[static_cast<size_t>(p)])) return false;
  }
  return true;
}

std::string WithExtension(const std::string& path, const char* ext) {
  return path.size() < 3 ? path : path.substr(0, path.size() - 3) + ext;
}

}  // namespace

const char* ApplicationFolder(int application) { return App(application).folder; }
const char* ApplicationFileName(int application) { return App(application).file; }
const FileLayout& ApplicationLayout(int application) { return App(application).layout; }

int ReadDesktopDat(ConversionContext& cx, int application, const std::string& datPath) {
  const Application& a = App(application);
  const int abandoned = kReadAbandoned + application;
  // Lives until the function returns, so the desktop file stays locked while its contents go into
  // the database.
  LockedFile file;
  std::string bytes;
  if (!file.Open(platform::ResolvePath(datPath)) || !file.ReadAll(bytes)) return kFileNotOpened;
  DesktopFile f;
  const ReadOutcome o = ReadDesktopFile(bytes, a.layout, f);
  if (o.result == ReadOutcome::Result::BadVersion) return kFileBadVersion;
  if (o.result == ReadOutcome::Result::Abandoned) {
    // The user sees a message for a wrong type or a cut file; a bad length or count gives the
    // status alone. A host without a message box gets only the status as well.
    if ((o.mismatch || o.cut) && cx.messageBox) cx.messageBox(MismatchMessage(datPath, o), kMismatchTitle);
    return abandoned;
  }
  std::string labels[4], appString = f.tableString;
  // Checked before the transaction begins, so a table string without its four labels leaves the
  // database as it was.
  if (a.number == kAddressBook && !SplitLabels(f.tableString, labels, appString)) return abandoned;

  // The whole file reaches the database together or not at all.
  if (IoStatus s = cx.db->Begin(); !s) return s.error;
  Store store(cx, a);
  IoStatus s = IoStatus::Ok();
  // The user's old rows go first, which makes the file replace them instead of adding to them.
  // Null entries stand for tables the application does not have, and after a failure the remaining
  // tables are passed over.
  for (const char* table : {a.header, a.data, a.categories, a.number == kDatebook ? "dDBEXCEPT" : nullptr}) {
    if (table && s) s = cx.db->DeleteRows(table, "User", cx.userKey);
  }
  if (s && a.categories) s = store.AddCategories(f);
  if (s) s = store.AddHeader(f, labels, appString);
  if (s) s = store.AddRecords(f);
  if (s) s = cx.db->Commit();
  if (!s) {
    // Also reached when Commit itself fails. The status is worked out from s, which still holds
    // the first failure and not the outcome of the rollback.
    cx.db->Rollback();
    return ReadFailure(s, application);
  }
  return kFileDone;
}

int WriteDesktopDat(ConversionContext& cx, int application, const std::string& newPath) {
  const Application& a = App(application);
  const int failed = kWriteFailed + application;
  const std::string datPath = platform::ResolvePath(WithExtension(newPath, "DAT"));
  const std::string bakPath = platform::ResolvePath(WithExtension(newPath, "BAK"));
  const std::string newFile = platform::ResolvePath(newPath);
  // A NEW file left by an earlier run is removed first, so that a failure further on cannot leave
  // it looking like this run's result.
  if (platform::FileExists(newFile) && !platform::RemoveFile(newFile)) return failed;
  if (!platform::FolderExists(platform::FolderOf(newFile))) return failed;

  DesktopFile f;
  std::string bytes;
  // The file is built completely in memory before the disk is written, so a row that cannot be
  // converted leaves DAT and BAK untouched.
  if (!FileFromDatabase(cx, a, datPath, f) || !WriteDesktopFile(f, a.layout, bytes)) return failed;

  if (!platform::ReplaceFile(newFile, bytes)) return failed;
  // Takes the NEW file away again and returns the failure status. The result of the removal is
  // ignored because the call has already failed.
  auto dropNew = [&] {
    static_cast<void>(platform::RemoveFile(newFile));
    return failed;
  };
  // The old file stays whole until the new one takes its name in one step: the backup is a
  // second name for it, not a rename of it.
  if (platform::FileExists(bakPath) && !platform::RemoveFile(bakPath)) return dropNew();
  // The old backup has to be gone by now, since this step does not replace an existing file. Where
  // there is no DAT file yet, there is nothing to back up and the step is skipped.
  if (platform::FileExists(datPath) && !platform::LinkOrCopyNoReplace(datPath, bakPath)) return dropNew();
  // If this fails, the DAT file still has its old contents under its own name, and only the NEW
  // file is dropped.
  if (!platform::RenameReplacing(newFile, datPath)) return dropNew();
  return kFileDone;
}

}  // namespace conversion_control
