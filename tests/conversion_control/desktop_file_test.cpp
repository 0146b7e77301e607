/*
 * Feeds desktop file bytes built in memory to ReadDesktopFile and checks the parsed records and
 * the outcome. A header and one appointment are joined to different repeat events, the part of a
 * datebook record whose length depends on its content. A file that can't be read to its end is
 * abandoned, and the outcome then tells whether the bytes ran out or held something unknown, and
 * where. The seed files of the fuzz target go through the same reader.
 */
#include "conversion_control/desktop_file.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion_control/control_test_support.h"
#include "conversion_control/desktop_store.h"
#include "support/temp_folder.h"

namespace {

using control_test::Bytes;
using conversion_control::ReadOutcome;

const std::vector<int> kDatebookFields = {1, 1, 1, 3, 1, 5, 1, 5, 6, 6, 1, 6, 1, 1, 8};

// A datebook record up to its repeat event.
Bytes Appointment(Bytes b, int id) {
  // Writes the first 14 fields in the order of kDatebookFields, then the type code 8 of the
  // fifteenth; the caller appends that field's content. The Bytes come in by value, so one header
  // can serve every case.
  return b.Int(id).Int(0).Int(1).Date(954000000).Int(954003600).Text("ABC").Int(60).Text("").Bool(0).Bool(0).Int(0)
      .Bool(0).Int(0).Int(0).Long(8);
}

ReadOutcome ReadDatebook(const std::string& bytes, conversion_control::DesktopFile& f) {
  return conversion_control::ReadDesktopFile(bytes, conversion_control::ApplicationLayout(conversion_control::kDatebook),
                                             f);
}

TEST(DesktopFile, RepeatEventsOfEveryKindAreRead) {
  // The entry count is in fields, not records: 15 stands for one appointment.
  const Bytes head = Bytes().Header("", {}, 54, kDatebookFields, 15, false);
  // A repeat event starts with the count of exception dates, the dates and a short. If that short
  // is 0, nothing follows; if it is -1, a class record with its name comes before the repeat type;
  // the other values shown lead straight to the type. The type decides what ends the event: types
  // 1 and 4 have one long, 3 and 5 have two, and 2 has a long and a mask byte.
  struct Case {
    const char* what;
    std::string repeat;
    ReadOutcome::Result result;
    bool mismatch;
    conversion_control::RepeatEvent expected;
  } cases[] = {
      {"no repeat", Bytes().Short(0).Short(0).str(), ReadOutcome::Result::Read, false, {}},
      {"daily by weekday with a class record",
       Bytes().Short(1).Long(955000000).Short(-1).Short(1).Short(8).Raw("CDayName").Long(1).Long(2).Long(1000).Long(9).Long(3).str(),
       ReadOutcome::Result::Read, false, {{955000000}, -1, 1, "CDayName", 1, 2, 1000, 9, 3, 0, 0}},
      {"weekly with its day mask",
       Bytes().Short(0).Short(-1).Short(1).Short(7).Raw("CWeekly").Long(2).Long(1).Long(1000).Long(0).Long(3).Byte(0x2A).str(),
       ReadOutcome::Result::Read, false, {{}, -1, 1, "CWeekly", 2, 1, 1000, 0, 3, 0, 0x2A}},
      {"a class named earlier", Bytes().Short(0).Short(-32767).Long(3).Long(1).Long(1000).Long(0).Long(5).Long(4).str(),
       ReadOutcome::Result::Read, false, {{}, -32767, 0, "", 3, 1, 1000, 0, 5, 4, 0}},
      {"date of the month", Bytes().Short(0).Short(2).Long(4).Long(1).Long(1000).Long(0).Long(29).str(),
       ReadOutcome::Result::Read, false, {{}, 2, 0, "", 4, 1, 1000, 0, 29, 0, 0}},
      {"date of the year", Bytes().Short(0).Short(2).Long(5).Long(1).Long(1000).Long(0).Long(29).Long(1).str(),
       ReadOutcome::Result::Read, false, {{}, 2, 0, "", 5, 1, 1000, 0, 29, 1, 0}},
      {"repeat type 7", Bytes().Short(0).Short(2).Long(7).Long(1).Long(1000).Long(0).Long(29).str(),
       ReadOutcome::Result::Abandoned, true, {}},
      {"cut inside the repeat event", Bytes().Short(0).Short(2).Long(5).Long(1).str(), ReadOutcome::Result::Abandoned,
       false, {}},
      {"cut inside its exception dates", Bytes().Short(3).Long(955000000).str(), ReadOutcome::Result::Abandoned, false,
       {}},
  };
  for (const Case& c : cases) {
    conversion_control::DesktopFile f;
    const ReadOutcome o = ReadDatebook(Appointment(head, 1).Raw(c.repeat).str(), f);
    EXPECT_EQ(o.result, c.result) << c.what;
    EXPECT_EQ(o.mismatch, c.mismatch) << c.what;
    if (c.result == ReadOutcome::Result::Read) {
      ASSERT_EQ(f.records.size(), 1u) << c.what;
      EXPECT_EQ(f.records[0][14].repeat, c.expected) << c.what;
    } else {
      // The first 14 fields were complete, yet the unfinished record is not kept. Too few bytes
      // set cut, while the unknown type 7 sets mismatch. Record and field are counted from 1, so
      // field 15 is the element at index 14.
      EXPECT_TRUE(f.records.empty()) << c.what;
      EXPECT_EQ(o.cut, !c.mismatch) << c.what;
      EXPECT_EQ(o.record, 1) << c.what;
      EXPECT_EQ(o.field, 15) << c.what;
    }
  }
}

TEST(DesktopFile, ADatebookWithCategoriesIsRefused) {
  Bytes b;
  // The count of one category appears as 129 (1 + 128) and then as 1. With no entries in the file,
  // the categories alone cause the refusal.
  b.Short(256).Raw("DB").CString("x").CString("").Long(129).Long(1).Long(1).Long(128).Long(1).CString("Work").CString("Work");
  b.Long(54).Long(15).Long(0).Long(1).Long(2).Short(15);
  for (int t : kDatebookFields) b.Short(t);
  b.Long(0);
  conversion_control::DesktopFile f;
  EXPECT_EQ(ReadDatebook(b.str(), f).result, ReadOutcome::Result::Abandoned);
}

TEST(DesktopFile, TheSeedFilesOfTheFuzzTargetAreReadWhole) {
  const std::string folder = std::string(KEVRA_FIXTURES) + "/../../fuzz/corpus/desktop_file/";
  for (const char* name : {"address", "datebook", "memopad", "todo"}) {
    const std::string bytes = testing_support::FileBytes(folder + name);
    ASSERT_FALSE(bytes.empty()) << name;
    conversion_control::DesktopFile f;
    // The first byte of a seed picks the application and the rest is the file. The unsigned cast
    // keeps the remainder at 0 to 3, so the number stays within 1 to 4; a negative char could give
    // 0 or less.
    const auto& layout = conversion_control::ApplicationLayout(static_cast<unsigned char>(bytes[0]) % 4 + 1);
    EXPECT_EQ(conversion_control::ReadDesktopFile(bytes.substr(1), layout, f).result, ReadOutcome::Result::Read) << name;
    EXPECT_FALSE(f.records.empty()) << name;
  }
}

}  // namespace
