/*
 * Turns the bytes of a desktop file into a DesktopFile and back. ReadDesktopFile pulls header and
 * records through a ByteReader, checks each typed field against the caller's FileLayout, and hands
 * the result out only after the last record is complete. WriteDesktopFile walks the same layout
 * with a ByteWriter, so both must keep the same order and widths of values. NormalizedDesktopFile
 * makes the changes that writing makes, so that a DesktopFile can be compared with what a later
 * read returns.
 */
#include "conversion_control/desktop_file.h"

#include <cstring>

namespace conversion_control {

namespace {

// Reads little-endian values; every read past the end marks the reader as cut.
class ByteReader {
 public:
  // Only a reference is kept, so the string must outlive the reader.
  explicit ByteReader(const std::string& bytes) : b_(bytes) {}
  bool AtEnd() const { return pos_ >= b_.size(); }
  bool Cut() const { return cut_; }
  size_t Left() const { return b_.size() - pos_; }

  bool Take(size_t n, std::string& out) {
    if (!Has(n)) return false;
    out.assign(b_, pos_, n);
    pos_ += n;
    return true;
  }
  bool Short(int16_t& v) {
    if (!Has(2)) return false;
    // At gives each byte as an unsigned value, so a byte of 0x80 or more does not spread its sign
    // into the higher bits. The bytes 00 01 give 256, the version ReadDesktopFile expects.
    v = static_cast<int16_t>(static_cast<uint16_t>(At(0) | (At(1) << 8)));
    pos_ += 2;
    return true;
  }
  bool Long(int32_t& v) {
    if (!Has(4)) return false;
    v = static_cast<int32_t>(At(0) | (At(1) << 8) | (At(2) << 16) | (At(3) << 24));
    pos_ += 4;
    return true;
  }
  bool Byte(uint8_t& v) {
    if (!Has(1)) return false;
    v = static_cast<uint8_t>(At(0));
    pos_ += 1;
    return true;
  }
  // A CString; false for a cut file or an escape length outside 0..32767.
  bool CString(std::string& out, bool& badLength) {
    badLength = false;
    uint8_t len = 0;
    if (!Byte(len)) return false;
    int32_t n = len;
    // A length byte of 255 is an escape: the true length follows as a short. A text of 300 bytes
    // therefore starts with FF 2C 01.
    if (len == 255) {
      int16_t n16 = 0;
      if (!Short(n16)) return false;
      if (n16 < 0) {
        badLength = true;
        return false;
      }
      n = n16;
    }
    return Take(static_cast<size_t>(n), out);
  }

 private:
  // Whether n more bytes are there; a read past the end marks the file as cut.
  bool Has(size_t n) {
    if (Left() >= n) return true;
    cut_ = true;
    // Moving to the end leaves nothing to read, so after one cut read each later read of a byte or
    // more fails too, and AtEnd becomes true.
    pos_ = b_.size();
    return false;
  }
  uint32_t At(size_t k) const { return static_cast<unsigned char>(b_[pos_ + k]); }

  const std::string& b_;
  size_t pos_ = 0;
  bool cut_ = false;
};

class ByteWriter {
 public:
  void Short(int16_t v) {
    // Shifting is done on the unsigned value; -1 comes out as FF FF.
    const uint16_t u = static_cast<uint16_t>(v);
    out_ += static_cast<char>(u & 0xFF);
    out_ += static_cast<char>(u >> 8);
  }
  void Long(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_ += static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  void Byte(uint8_t v) { out_ += static_cast<char>(v); }
  void Raw(const std::string& t) { out_ += t; }
  bool CString(const std::string& t) {
    // The escaped length is a signed short, and the reader refuses a negative one, so nothing
    // above 32,767 can be represented.
    if (t.size() > static_cast<size_t>(kMaxCStringLength)) return false;
    // 254 is the longest text with a one-byte length. A text of 255 bytes already needs the
    // escape, because the byte 255 itself announces it.
    if (t.size() < 255) {
      Byte(static_cast<uint8_t>(t.size()));
    } else {
      Byte(255);
      Short(static_cast<int16_t>(t.size()));
    }
    out_ += t;
    return true;
  }
  std::string& Bytes() { return out_; }

 private:
  std::string out_;
};

const char* KindName(FieldKind k) {
  switch (k) {
    case FieldKind::Integer: return "an integer";
    case FieldKind::Date: return "a date";
    case FieldKind::CString: return "a text";
    case FieldKind::Boolean: return "a yes/no value";
    case FieldKind::Repeat: return "a repeat event";
  }
  return "a field";
}

// A cut file takes precedence over the caller's reason: when the bytes ran out, the given text is
// replaced. Callers whose read can fail only by running out pass no reason of their own. Record
// and field stay as the caller last set them.
ReadOutcome Abandon(ReadOutcome o, const ByteReader& r, const std::string& what) {
  o.result = ReadOutcome::Result::Abandoned;
  o.cut = r.Cut();
  o.what = o.cut ? "the file ends inside it" : what;
  return o;
}

bool ReadRepeat(ByteReader& r, RepeatEvent& e, std::string& what, bool& badType) {
  badType = false;
  int16_t count = 0;
  if (!r.Short(count)) return false;
  if (count < 0) {
    what = "its exception count cannot be used";
    return false;
  }
  // The count is at most 32,767 here, so a damaged file can ask for no more than that many longs
  // before the reads run out.
  e.exceptions.resize(static_cast<size_t>(count));
  for (int32_t& s : e.exceptions)
    if (!r.Long(s)) return false;
  if (!r.Short(e.classFlag)) return false;
  // A record that does not repeat ends right after its flag; the caller goes on with the next
  // field from there.
  if (e.classFlag == 0) return true;
  // Only -1 brings a schema and a name. With another non-zero flag the class was named earlier,
  // and the longs follow at once.
  if (e.classFlag == -1) {
    int16_t len = 0;
    if (!r.Short(e.classSchema) || !r.Short(len)) return false;
    if (len < 0) {
      what = "its class name length cannot be used";
      return false;
    }
    if (!r.Take(static_cast<size_t>(len), e.className)) return false;
  }
  if (!r.Long(e.type) || !r.Long(e.interval) || !r.Long(e.endDate) || !r.Long(e.unused)) return false;
  // The type decides how many bytes remain, so an unknown type leaves no way to find the next
  // field and the read has to stop. Type 2 ends with a single byte, types 3 and 5 with a second
  // long.
  switch (e.type) {
    case 1:
    case 4: return r.Long(e.first);
    case 2: return r.Long(e.first) && r.Byte(e.dayMask);
    case 3:
    case 5: return r.Long(e.first) && r.Long(e.second);
    default:
      badType = true;
      what = "its repeat type " + std::to_string(e.type) + " is not one of 1 to 5";
      return false;
  }
}

}  // namespace

std::string RepeatClassName(int32_t type) {
  switch (type) {
    case 1: return "CDayName";
    case 2: return "CWeekly";
    case 3: return "CDayOfMonth";
    case 4: return "CDateOfMonth";
    case 5: return "CDateOfYear";
    default: return "";
  }
}

ReadOutcome ReadDesktopFile(const std::string& bytes, const FileLayout& layout, DesktopFile& out) {
  out = DesktopFile{};
  ReadOutcome o;
  ByteReader r(bytes);
  // Filled apart from out, which stays at its defaults if the read is abandoned halfway.
  DesktopFile f;
  // A file too short for its version word reads as version 0.
  if (!r.Short(f.version) || f.version != 256) {
    o.result = ReadOutcome::Result::BadVersion;
    return o;
  }
  bool badLength = false;
  uint8_t tag[2] = {0, 0};
  if (!r.Byte(tag[0]) || !r.Byte(tag[1])) return Abandon(o, r, "");
  f.tag.assign(reinterpret_cast<const char*>(tag), 2);
  if (!r.CString(f.fileName, badLength) || !r.CString(f.tableString, badLength))
    return Abandon(o, r, "a text length cannot be used");
  if (!r.Long(f.nextFreeId) || !r.Long(f.categoryCount)) return Abandon(o, r, "");
  if (layout.categories) {
    // Each entry takes at least 14 bytes.
    if (f.categoryCount < 0 || static_cast<size_t>(f.categoryCount) > r.Left() / 14)
      return Abandon(o, r, "its number of categories cannot be used");
    f.categories.resize(static_cast<size_t>(f.categoryCount));
    for (CategoryEntry& c : f.categories) {
      if (!r.Long(c.index) || !r.Long(c.uniqueId) || !r.Long(c.flag) || !r.CString(c.longName, badLength) ||
          !r.CString(c.shortName, badLength))
        return Abandon(o, r, "a category name length cannot be used");
    }
  } else if (f.categoryCount != 0) {
    // This file has no categories; entries would be read as the header's other values.
    return Abandon(o, r, "it holds categories where none belong");
  }
  if (!r.Long(f.resourceId) || !r.Long(f.fieldsPerRow)) return Abandon(o, r, "");
  if (f.fieldsPerRow != static_cast<int32_t>(layout.fields.size()))
    return Abandon(o, r, "it has " + std::to_string(f.fieldsPerRow) + " fields per record, not " +
                             std::to_string(layout.fields.size()));
  for (int32_t& p : f.positions)
    if (!r.Long(p)) return Abandon(o, r, "");
  // The block is a short and one short per field: 14 bytes for 6 fields. The size can be trusted
  // to be small because fieldsPerRow has just been matched with the layout.
  if (!r.Take(2 + 2 * static_cast<size_t>(f.fieldsPerRow), f.fieldLayout) || !r.Long(f.entryCount))
    return Abandon(o, r, "");

  // Records run to the end of the bytes; the header's entry count is kept but does not steer the
  // loop.
  while (!r.AtEnd()) {
    // Record and field are noted before each read, so that an abandoned outcome already names the
    // place, counted from 1.
    o.record = static_cast<int>(f.records.size()) + 1;
    std::vector<FieldValue> rec(layout.fields.size());
    for (size_t k = 0; k < layout.fields.size(); ++k) {
      o.field = static_cast<int>(k) + 1;
      FieldValue& v = rec[k];
      const FieldKind want = layout.fields[k];
      int32_t code = 0;
      if (!r.Long(code)) return Abandon(o, r, "");
      if (code != static_cast<int32_t>(want)) {
        o.mismatch = true;
        return Abandon(o, r, "field " + std::to_string(k + 1) + " has the type code " + std::to_string(code) +
                                 " where " + KindName(want) + " belongs");
      }
      v.kind = want;
      bool ok = true;
      std::string what;
      switch (want) {
        case FieldKind::Integer:
        case FieldKind::Date:
        case FieldKind::Boolean: ok = r.Long(v.number); break;
        case FieldKind::CString:
          ok = r.Long(v.padding) && r.CString(v.text, badLength);
          if (!ok && badLength) what = "a text length cannot be used";
          break;
        case FieldKind::Repeat: {
          bool badType = false;
          ok = ReadRepeat(r, v.repeat, what, badType);
          // An unknown repeat type is reported like a wrong type code, which lets ReadDesktopDat
          // show its message for it.
          if (badType) o.mismatch = true;
          break;
        }
      }
      if (!ok) return Abandon(o, r, what);
    }
    f.records.push_back(std::move(rec));
  }
  // Back to 0 because a complete read has no place to report.
  o.record = 0;
  o.field = 0;
  out = std::move(f);
  return o;
}

bool WriteDesktopFile(const DesktopFile& file, const FileLayout& layout, std::string& bytes) {
  ByteWriter w;
  w.Short(256);
  std::string tag = file.tag.substr(0, 2);
  tag.resize(2, ' ');
  w.Raw(tag);
  if (!w.CString(file.fileName) || !w.CString(file.tableString)) return false;
  if (layout.categories) {
    // The next free id follows the unique ids written below: three entries with indexes 1 to 3 get
    // the ids 128 to 130, and the next free one is 131.
    w.Long(static_cast<int32_t>(file.categories.size()) + 128);
    w.Long(static_cast<int32_t>(file.categories.size()));
    for (const CategoryEntry& c : file.categories) {
      w.Long(c.index);
      w.Long(c.index + 127);
      w.Long(1);
      if (!w.CString(c.longName) || !w.CString(c.longName.substr(0, 8))) return false;
    }
  } else {
    w.Long(128);
    w.Long(0);
  }
  const int32_t n = static_cast<int32_t>(layout.fields.size());
  w.Long(layout.resourceId);
  w.Long(n);
  w.Long(0);
  w.Long(1);
  w.Long(2);
  // Written as it stands, so it must hold 2 + 2 × n bytes or a reader would take the next values
  // from the wrong place. FileFromDatabase checks this size before it comes here.
  w.Raw(file.fieldLayout);
  w.Long(static_cast<int32_t>(file.records.size()) * n);
  for (const std::vector<FieldValue>& rec : file.records) {
    for (size_t k = 0; k < layout.fields.size() && k < rec.size(); ++k) {
      const FieldValue& v = rec[k];
      // The code comes from the layout, not from the value's own kind, so the values must be in
      // the layout's order.
      w.Long(static_cast<int32_t>(layout.fields[k]));
      switch (layout.fields[k]) {
        case FieldKind::Integer:
        case FieldKind::Date: w.Long(v.number); break;
        case FieldKind::Boolean: w.Long(v.number != 0 ? 1 : 0); break;
        case FieldKind::CString:
          w.Long(0);
          if (!w.CString(v.text)) return false;
          break;
        case FieldKind::Repeat: {
          const RepeatEvent& e = v.repeat;
          if (e.classFlag == 0) {
            // One long of four zero bytes serves as the two shorts, count and flag. Exception
            // dates the event may hold are dropped here.
            w.Long(0);  // no exception dates, class flag 0
            break;
          }
          w.Short(static_cast<int16_t>(e.exceptions.size()));
          for (int32_t s : e.exceptions) w.Long(s);
          const std::string name = RepeatClassName(e.type);
          // Each repeating event names its class in full, so no event depends on one earlier in
          // the file.
          w.Short(-1);
          w.Short(1);
          w.Short(static_cast<int16_t>(name.size()));
          w.Raw(name);
          w.Long(e.type);
          w.Long(e.interval);
          w.Long(e.endDate);
          w.Long(0);
          w.Long(e.first);
          // The tail has to match ReadRepeat's: a byte for type 2, a second long for types 3 and
          // 5, nothing more for types 1 and 4.
          if (e.type == 2) w.Byte(e.dayMask);
          if (e.type == 3 || e.type == 5) w.Long(e.second);
          break;
        }
      }
    }
  }
  bytes = std::move(w.Bytes());
  return true;
}

// Has to change along with WriteDesktopFile, since it repeats that function's fixed values without
// building bytes. The field layout, file name and table string pass through unchanged, and texts
// too long to write are not detected here.
DesktopFile NormalizedDesktopFile(const DesktopFile& file, const FileLayout& layout) {
  DesktopFile f = file;
  f.version = 256;
  f.tag = f.tag.substr(0, 2);
  f.tag.resize(2, ' ');
  f.categoryCount = layout.categories ? static_cast<int32_t>(f.categories.size()) : 0;
  f.nextFreeId = layout.categories ? f.categoryCount + 128 : 128;
  for (CategoryEntry& c : f.categories) {
    c.uniqueId = c.index + 127;
    c.flag = 1;
    c.shortName = c.longName.substr(0, 8);
  }
  f.resourceId = layout.resourceId;
  f.fieldsPerRow = static_cast<int32_t>(layout.fields.size());
  f.positions[0] = 0;
  f.positions[1] = 1;
  f.positions[2] = 2;
  f.entryCount = static_cast<int32_t>(f.records.size()) * f.fieldsPerRow;
  for (std::vector<FieldValue>& rec : f.records) {
    for (FieldValue& v : rec) {
      if (v.kind == FieldKind::Boolean) v.number = v.number != 0 ? 1 : 0;
      if (v.kind == FieldKind::CString) v.padding = 0;
      if (v.kind == FieldKind::Repeat) {
        RepeatEvent& e = v.repeat;
        if (e.classFlag == 0) {
          // The whole event is reset because its exception dates are not written either.
          e = RepeatEvent{};
          continue;
        }
        e.classFlag = -1;
        e.classSchema = 1;
        e.className = RepeatClassName(e.type);
        e.unused = 0;
        // Values that the type does not write would come back as 0, so they are cleared to compare
        // equal.
        if (e.type != 2) e.dayMask = 0;
        if (e.type != 3 && e.type != 5) e.second = 0;
      }
    }
  }
  return f;
}

}  // namespace conversion_control
