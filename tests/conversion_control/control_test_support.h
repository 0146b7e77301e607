#pragma once

// What the conversion control's tests share: desktop files assembled byte by byte (by these
// helpers, never by the code under test), a desktop folder with its user list, and the rule
// record of central Europe.

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "conversion_control/time_conversion.h"
#include "platform/control_interface.h"

namespace control_test {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline conversion_control::TimeZoneRules CentralEurope() {
  conversion_control::TimeZoneRules tz;
  tz.Bias = -60;
  tz.DaylightBias = -60;
  tz.DaylightDate = {3, 0, 5, 2};
  tz.StandardDate = {10, 0, 5, 3};
  return tz;
}

// Little-endian bytes of a desktop file.
class Bytes {
 public:
  Bytes& Raw(const std::string& t) {
    b_ += t;
    return *this;
  }
  Bytes& Byte(int v) {
    b_ += static_cast<char>(v & 0xFF);
    return *this;
  }
  Bytes& Short(int v) { return Byte(v).Byte(v >> 8); }
  Bytes& Long(int64_t v) { return Byte(static_cast<int>(v)).Byte(static_cast<int>(v >> 8)).Byte(static_cast<int>(v >> 16)).Byte(static_cast<int>(v >> 24)); }
  Bytes& CString(const std::string& t) {
    if (t.size() < 255) Byte(static_cast<int>(t.size()));
    else Byte(255).Short(static_cast<int>(t.size()));
    return Raw(t);
  }
  Bytes& Int(int64_t v) { return Long(1).Long(v); }
  Bytes& Date(int64_t seconds) { return Long(3).Long(seconds); }
  Bytes& Text(const std::string& t) { return Long(5).Long(0).CString(t); }
  Bytes& Bool(int64_t v) { return Long(6).Long(v); }
  // A file header: version, tag, file name, table string, categories (index, name), the
  // resource id, n fields of the given type codes and the entry count.
  Bytes& Header(const std::string& tableString, const std::vector<std::pair<int, std::string>>& categories,
                int resourceId, const std::vector<int>& fieldTypes, int entryCount, bool categoryBlock = true) {
    Short(256).Raw("AB").CString("c:\\palm\\abcd\\x\\x.dat").CString(tableString);
    if (categoryBlock) {
      Long(static_cast<int64_t>(categories.size()) + 128).Long(static_cast<int64_t>(categories.size()));
      for (const auto& [index, name] : categories)
        Long(index).Long(index + 127).Long(1).CString(name).CString(name.substr(0, 8));
    } else {
      Long(128).Long(0);
    }
    Long(resourceId).Long(static_cast<int64_t>(fieldTypes.size())).Long(0).Long(1).Long(2);
    Short(static_cast<int>(fieldTypes.size()));
    for (int t : fieldTypes) Short(t);
    return Long(entryCount);
  }
  const std::string& str() const { return b_; }

 private:
  std::string b_;
};

// USERS.DAT of the given (user name, folder name) pairs, each after some bytes the lookup
// does not read.
inline std::string UsersDat(const std::vector<std::pair<std::string, std::string>>& users) {
  Bytes b;
  b.Short(3).Long(0x01020304);
  for (const auto& [name, folder] : users) {
    b.Byte(static_cast<int>(name.size())).Raw(name).Byte(static_cast<int>(folder.size())).Raw(folder);
    b.Long(7).Short(0);
  }
  return b.str();
}

// The memo pad's record field types.
inline const std::vector<int>& MemoFields() {
  static const std::vector<int> f = {1, 1, 1, 5, 6, 1};
  return f;
}

}  // namespace control_test

namespace platform {
// Readable results in test messages.
inline void PrintTo(const Variant& v, std::ostream* os) {
  switch (v.kind) {
    case Variant::Kind::Empty: *os << "(empty)"; break;
    case Variant::Kind::Number: *os << v.number; break;
    case Variant::Kind::Text: *os << '"' << v.text << '"'; break;
  }
}
}  // namespace platform
