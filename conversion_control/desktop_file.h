// The layout shared by the four desktop files (address book, datebook, memo pad, to-do list):
// a header with a category block, then records of typed fields. Reading gives the whole file
// or nothing; writing builds the bytes of a file from the same form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace conversion_control {

// Type codes of the typed fields.
enum class FieldKind : int32_t {
  Integer = 1,  // a long
  Date = 3,     // a long of seconds since 1970, universal time
  CString = 5,  // a padding long, then a CString
  Boolean = 6,  // a long, 0 false, anything else true
  Repeat = 8,   // the datebook's repeat rule with its exception dates
};

// Largest text a CString carries.
constexpr int32_t kMaxCStringLength = 32767;

struct CategoryEntry {
  int32_t index = 0;
  int32_t uniqueId = 0;
  int32_t flag = 0;
  std::string longName;
  std::string shortName;
  bool operator==(const CategoryEntry&) const = default;
};

// The datebook's repeat event. classFlag 0: the record does not repeat and nothing after the
// exception dates belongs to it; -1: a class record (schema, name) follows; other values refer
// to a class named earlier in the file.
struct RepeatEvent {
  std::vector<int32_t> exceptions;  // seconds
  int16_t classFlag = 0;
  int16_t classSchema = 0;
  std::string className;
  int32_t type = 0;  // 1..5
  int32_t interval = 0;
  int32_t endDate = 0;  // seconds
  int32_t unused = 0;
  int32_t first = 0;    // the type's first long (day index, day of month)
  int32_t second = 0;   // the second long of types 3 and 5 (week index, month index)
  uint8_t dayMask = 0;  // type 2
  bool operator==(const RepeatEvent&) const = default;
};

struct FieldValue {
  FieldKind kind = FieldKind::Integer;
  int32_t number = 0;   // integer, date seconds, boolean as read
  int32_t padding = 0;  // CString
  std::string text;     // CString
  RepeatEvent repeat;   // Repeat
  bool operator==(const FieldValue&) const = default;
};

// What one application's files look like.
struct FileLayout {
  int32_t resourceId = 0;
  std::vector<FieldKind> fields;  // the record's fields in order
  bool categories = true;         // false: the block is two longs and no entries (datebook)
};

struct DesktopFile {
  int16_t version = 256;
  std::string tag;  // 2 bytes
  std::string fileName;
  std::string tableString;
  int32_t nextFreeId = 0;
  int32_t categoryCount = 0;
  std::vector<CategoryEntry> categories;
  int32_t resourceId = 0;
  int32_t fieldsPerRow = 0;
  int32_t positions[3] = {0, 0, 0};
  std::string fieldLayout;  // the short count and n shorts, byte for byte
  int32_t entryCount = 0;
  std::vector<std::vector<FieldValue>> records;
  bool operator==(const DesktopFile&) const = default;
};

// Where and why a read stopped.
struct ReadOutcome {
  enum class Result { Read, BadVersion, Abandoned } result = Result::Read;
  bool mismatch = false;  // a field of another type code
  bool cut = false;       // the file ends inside the header or a record
  int record = 0;         // 1-based; 0 = the header
  int field = 0;          // 1-based field of the record
  std::string what;       // a sentence on what could not be used
};

// Reads a whole file. A clean end lies where a record would begin; a file that ends anywhere
// else is cut and abandoned, as is a field of another type code, a repeat type outside 1..5,
// a length or a count that cannot be used, a fields-per-row count other than the layout's and
// a datebook category block with entries. Only a Read result fills `out` completely.
ReadOutcome ReadDesktopFile(const std::string& bytes, const FileLayout& layout, DesktopFile& out);

// The file as a writer writes it: version 256, the tag blank-padded or cut to 2, the layout's
// resource id and fields per row, positions 0, 1, 2, the category block rebuilt from the index
// and long name of each entry, entry count = records × fields, padding 0, booleans 1 or 0 and
// every repeat event with a full class record (or, for one that does not repeat, no exception
// dates). False when a text is longer than 32,767 bytes.
bool WriteDesktopFile(const DesktopFile& file, const FileLayout& layout, std::string& bytes);

// The file as WriteDesktopFile gives it back to a reader.
DesktopFile NormalizedDesktopFile(const DesktopFile& file, const FileLayout& layout);

// The class name of a repeat type 1..5 ("" for any other).
std::string RepeatClassName(int32_t type);

}  // namespace conversion_control
