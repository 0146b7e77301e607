// kevra_desktop_bench [--rounds R]
//
// Generates a datebook of 5,000 records (and one of 500) and measures, against floors taken
// in the same run:
//   ReadPDB(2)   vs  the raw read of DATEBOOK.DAT plus the same rows inserted through the
//                    database layer in one bare transaction;
//   WritePDB(2)  vs  the same rows selected through the database layer plus the raw write
//                    (write, fsync and rename) of a file of the same bytes;
//   the time per record of each at 5,000 records  vs  at 500.
// Prints the ratios and fails when one passes its goal (3, 3 and 1.3).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "conversion_control/conversion_control.h"
#include "conversion_control/schema.h"
#include "platform/jet.h"
#include "bench_support.h"

namespace {

using bench::Best;
using bench::Clock;
using bench::Seconds;

// Builds a byte string piece by piece: each call appends and returns the object, so the calls
// chain in file order. Numbers go in with their low byte first. Int, Date, Text and Bool write a
// four-byte type number ahead of the value.
class Bytes {
 public:
  Bytes& Byte(int v) {
    b_ += static_cast<char>(v & 0xFF);
    return *this;
  }
  // A negative value comes out in two's complement: Short(-1) appends FF FF.
  Bytes& Short(int v) { return Byte(v).Byte(v >> 8); }
  // Keeps only the low 32 bits of `v`. The latest time Datebook makes is about 1,758,000,000,
  // which still fits a signed 32-bit number.
  Bytes& Long(int64_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<int>(v >> (8 * i)));
    return *this;
  }
  Bytes& Raw(const std::string& t) {
    b_ += t;
    return *this;
  }
  // The length takes one byte, so `t` must be shorter than 256 characters; an empty text is a
  // single zero byte.
  Bytes& CString(const std::string& t) { return Byte(static_cast<int>(t.size())).Raw(t); }
  Bytes& Int(int64_t v) { return Long(1).Long(v); }
  Bytes& Date(int64_t v) { return Long(3).Long(v); }
  Bytes& Text(const std::string& t) { return Long(5).Long(0).CString(t); }
  Bytes& Bool(int v) { return Long(6).Long(v); }
  std::string str() const { return b_; }

 private:
  std::string b_;
};

// A datebook of `records` appointments, every fourth a weekly repeat with one exception date.
std::string Datebook(int records) {
  Bytes b;
  b.Short(256).Raw("DB").CString("c:\\palm\\bench\\datebook\\datebook.dat").CString("").Long(128).Long(0);
  b.Long(54).Long(15).Long(0).Long(1).Long(2).Short(15);
  // The type numbers of a record's fifteen fields, in order. The loop below must append its fields
  // in this same order: Int is 1, Date 3, Text 5, Bool 6, and the closing 8 is the bare Long(8)
  // before the repeat data.
  for (int t : {1, 1, 1, 3, 1, 5, 1, 5, 6, 6, 1, 6, 1, 1, 8}) b.Short(t);
  // The count is of fields, not records: 5,000 records give 75,000.
  b.Long(records * 15);
  const int64_t start = 1704096000;  // 1 January 2024 08:00 universal time
  for (int k = 0; k < records; ++k) {
    // Eight appointments a day, an hour apart. Record 9 falls on day 1 at hour 1, which is 2
    // January 2024 at 09:00.
    const int64_t from = start + (k / 8) * 86400 + (k % 8) * 3600;
    // The end lies 3,000 seconds after the start, which agrees with the duration of 50 minutes
    // written last.
    b.Int(100000 + k).Int(0).Int(k).Date(from).Int(from + 3000).Text("ABC " + std::to_string(k % 9 + 1)).Int(50);
    b.Text(k % 3 == 0 ? "note " + std::to_string(k) : "").Bool(0).Bool(0).Int(0).Bool(k % 2).Int(10).Int(0).Long(8);
    if (k % 4 == 0) {
      // One exception, a week after the start, so it falls on the first repetition. The 7 is the
      // length of "CWeekly", written as two bytes, which is why CString does not serve here.
      b.Short(1).Long(from + 7 * 86400).Short(-1).Short(1).Short(7).Raw("CWeekly");
      // The last byte has one bit per weekday, Sunday being bit 0. Day 0 is a Monday and gives 1
      // << 1; day 6, a Sunday, gives 1 << 0.
      b.Long(2).Long(1).Long(1956520799).Long(0).Long(0).Byte(1 << ((k / 8 + 1) % 7));
    } else {
      b.Short(0).Short(0);
    }
  }
  return b.str();
}

struct Desk {
  std::string folder, palm, mdb, dat;
};

Desk MakeDesk(const std::string& root, int records) {
  Desk d;
  d.folder = root + "n" + std::to_string(records) + "/";
  d.palm = d.folder + "palm";
  d.mdb = d.folder + "palmdate.mdb";
  d.dat = d.palm + "/BENCH/DATEBOOK/DATEBOOK.DAT";
  std::filesystem::create_directories(d.palm + "/BENCH/DATEBOOK");
  // The literals are split because "b", "e" and "B", "E" are hex digits and would otherwise be
  // taken into the \x05 escape. The 12 counts two length bytes and two five-letter names.
  std::ofstream(d.palm + "/USERS.DAT", std::ios::binary) << std::string("\x05" "bench" "\x05" "BENCH", 12);
  std::ofstream(d.dat, std::ios::binary) << Datebook(records);
  if (conversion_control::CreatePilotMDB(d.mdb) != 0) std::exit(2);
  return d;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Rows fills each row in this order and the read floor pairs row[k] with Columns()[k], so both
// must use this list. "User" is left out because the floor sets its own.
const std::vector<std::string>& Columns() {
  static const std::vector<std::string> c = {"RecordID", "Status", "RecordNumber", "From", "To", "Text", "Duration",
                                             "Note", "Untimed", "Private", "Category", "AlarmOn", "AlarmBefore",
                                             "AlarmUnit", "RepeatType", "RepeatEvery", "RepeatUntil", "RepeatDayBitmap",
                                             "RepeatExceptCount", "RepeatExceptID", "RepeatExceptDate"};
  return c;
}

// The rows the read left, as texts, to insert again in the floor.
std::vector<std::vector<platform::jet::Value>> Rows(platform::jet::Database& db) {
  std::vector<std::vector<platform::jet::Value>> out;
  std::unique_ptr<platform::jet::Recordset> rs;
  if (!db.OpenRecordset("dDATEBOOK", rs, "User", std::string("BENCH"))) std::exit(2);
  for (int p = 0; p < rs->RecordCount(); ++p) {
    if (!rs->SetAbsolutePosition(p)) std::exit(2);
    std::vector<platform::jet::Value> row;
    for (const std::string& c : Columns()) {
      platform::jet::Value v;
      if (!rs->Get(c, v)) std::exit(2);
      row.push_back(v);
    }
    out.push_back(row);
  }
  return out;
}

struct Times {
  double read = 0, readFloor = 0, write = 0, writeFloor = 0;
};

// The order of the steps matters: ReadPDB fills the tables that Rows copies and WritePDB exports,
// and the write floor needs the file WritePDB leaves. Exit code 3 means the measured call failed,
// 2 that the setup or a floor did.
Times Measure(const Desk& d, int rounds) {
  Times t;
  conversion_control::ConversionControl control({}, [] { return conversion_control::TimeZoneRules{}; });
  t.read = Best(rounds, [&] {
    if (control.ReadPDB(2, "bench", d.palm, d.mdb) != platform::Variant::Of(0)) std::exit(3);
  });
  std::unique_ptr<platform::jet::Database> db;
  if (!platform::jet::Database::Open(d.mdb, false, db)) std::exit(2);
  const auto rows = Rows(*db);
  t.readFloor = Best(rounds, [&] {
    const std::string bytes = ReadWhole(d.dat);
    if (bytes.empty()) std::exit(2);
    if (!db->Begin() || !db->DeleteRows("dDBEXCEPT", "User", std::string("FLOOR"))) std::exit(2);
    std::unique_ptr<platform::jet::Recordset> rs;
    if (!db->OpenRecordset("dDATEBOOK", rs, "User", std::string("FLOOR"))) std::exit(2);
    for (const auto& row : rows) {
      // The copies go in under a user of their own, apart from the BENCH rows.
      if (!rs->AddNew() || !rs->Set("User", std::string("FLOOR"))) std::exit(2);
      for (size_t k = 0; k < row.size(); ++k)
        if (!rs->Set(Columns()[k], row[k])) std::exit(2);
      if (!rs->Update()) std::exit(2);
    }
    // The floor's rows go again, so that every round inserts into the same table.
    db->Rollback();
  });
  t.write = Best(rounds, [&] {
    if (control.WritePDB(2, "bench", d.palm, d.mdb) != platform::Variant::Of(0)) std::exit(3);
  });
  const std::string bytes = ReadWhole(d.dat);
  const std::string tmp = d.dat + ".floor";
  t.writeFloor = Best(rounds, [&] {
    std::unique_ptr<platform::jet::Recordset> rs;
    if (!db->OpenRecordset("dDATEBOOK", rs, "User", std::string("BENCH"))) std::exit(2);
    // Adding up the sizes gives the reads a result that is used; a total of zero means nothing was
    // selected, and the run ends rather than report an empty floor.
    size_t seen = 0;
    for (int p = 0; p < rs->RecordCount(); ++p) {
      if (!rs->SetAbsolutePosition(p)) std::exit(2);
      for (const std::string& c : Columns()) {
        platform::jet::Value v;
        if (!rs->Get(c, v)) std::exit(2);
        seen += v ? v->size() : 0;
      }
    }
    if (seen == 0) std::exit(2);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The fsync is part of the timed work, so the floor includes the wait for the disk.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
      std::exit(2);
    ::close(fd);
    // The target is a separate ".copy", so DATEBOOK.DAT itself stays untouched.
    if (::rename(tmp.c_str(), (d.dat + ".copy").c_str()) != 0) std::exit(2);
  });
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 5);
  const std::string root = bench::TempFolder("kevra_desktop_bench");
  const Desk big = MakeDesk(root, 5000), small = MakeDesk(root, 500);
  const Times b = Measure(big, rounds), s = Measure(small, rounds);
  std::filesystem::remove_all(root);

  const double readRatio = b.read / b.readFloor, writeRatio = b.write / b.writeFloor;
  // Time per record at the large size over that at the small one; the divisors must match the
  // sizes given to MakeDesk. For example, 0.50 s and 0.04 s give 0.0001 / 0.00008 = 1.25, within
  // the goal.
  const double readGrowth = (b.read / 5000) / (s.read / 500), writeGrowth = (b.write / 5000) / (s.write / 500);
  std::printf("ReadPDB(2), 5,000 records:  %.4f s, floor %.4f s, ratio %.2f (goal 3)\n", b.read, b.readFloor, readRatio);
  std::printf("WritePDB(2), 5,000 records: %.4f s, floor %.4f s, ratio %.2f (goal 3)\n", b.write, b.writeFloor,
              writeRatio);
  std::printf("per record at 5,000 vs 500: read %.2f, write %.2f (goal 1.3)\n", readGrowth, writeGrowth);
  const bool ok = readRatio <= 3 && writeRatio <= 3 && readGrowth <= 1.3 && writeGrowth <= 1.3;
  std::printf("%s\n", ok ? "within the goals" : "a goal was missed");
  return ok ? 0 : 1;
}
