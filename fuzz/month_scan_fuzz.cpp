// The month scan that Find reads month files with: over any bytes it gives the lines that the
// shared line splitter gives and the records that the month loader's reader gives (over the
// lines, the index and the bytes), also when
// its index stops early, the record walker starts each record where it does, and its search finds what upper-casing the bytes finds. The first
// input byte picks the search text's length and place.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_scan.h"
#include "fuzz_support.h"
#include "platform/files.h"

using namespace calendar_data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes = fuzz::Bytes(data + 1, size - 1);
  const std::vector<std::string> lines = platform::SplitLines(bytes);

  LineIndex index;
  index.Build(bytes);
  KEVRA_REQUIRE(index.Count() == lines.size(), "as many lines as the line splitter finds");
  for (size_t k = 0; k < lines.size(); ++k) KEVRA_REQUIRE(index.Line(k) == lines[k], "each line as the splitter cuts it");

  std::vector<MonthRecord> expected;
  MonthFileReader reader(lines);
  for (MonthRecord r; reader.Next(r);) expected.push_back(r);
  MonthRecordScanner scanner(index);
  size_t k = 0;
  for (MonthRecordView r; scanner.Next(r); ++k) {
    KEVRA_REQUIRE(k < expected.size(), "no more records than the loader's reader");
    KEVRA_REQUIRE(r.Day() == expected[k].day && r.Time() == expected[k].time, "day and time as the loader reads them");
    KEVRA_REQUIRE(r.text == expected[k].text && r.note == expected[k].note, "text and note as the loader reads them");
  }
  KEVRA_REQUIRE(k == expected.size(), "every record of the loader's reader");

  // The loader's reader over the line index gives the records it gives over the split lines.
  MonthFileReader fromIndex(index);
  size_t n = 0;
  for (MonthRecord r; fromIndex.Next(r); ++n) {
    KEVRA_REQUIRE(n < expected.size(), "no more records over the index than over the lines");
    const MonthRecord& e = expected[n];
    KEVRA_REQUIRE(r.day == e.day && r.time == e.time && r.procedure == e.procedure && r.status == e.status &&
                      r.visit == e.visit && r.text == e.text && r.note == e.note,
                  "each record over the index as over the lines");
  }
  KEVRA_REQUIRE(n == expected.size(), "every record over the index");

  // The loader's reader straight over the bytes gives them too.
  MonthBytesReader fromBytes(bytes);
  n = 0;
  for (MonthRecordText r; fromBytes.Next(r); ++n) {
    KEVRA_REQUIRE(n < expected.size(), "no more records over the bytes than over the lines");
    const MonthRecord& e = expected[n];
    KEVRA_REQUIRE(r.day == e.day && r.time == e.time && r.procedure == e.procedure && r.status == e.status &&
                      r.visit == e.visit && r.text == e.text && r.note == e.note,
                  "each record over the bytes as over the lines");
  }
  KEVRA_REQUIRE(n == expected.size(), "every record over the bytes");

  // The walker that counts line ends starts each record where the scanner's day line starts.
  MonthRecordScanner again(index);
  RecordWalker walker(bytes);
  size_t dayStart = 0, recordEnd = 0;
  for (MonthRecordView r; again.Next(r);) {
    KEVRA_REQUIRE(walker.NextEndingAfter(0, dayStart, recordEnd), "the walker passes over as many records");
    KEVRA_REQUIRE(dayStart == static_cast<size_t>(r.dayLine.data() - bytes.data()), "each record where the scanner has it");
    KEVRA_REQUIRE(recordEnd > dayStart || recordEnd == bytes.size(), "a record ends after its start");
  }
  KEVRA_REQUIRE(!walker.NextEndingAfter(0, dayStart, recordEnd), "no record past the scanner's last");

  // An index that may stop after a place holds every line up to eight past it.
  const size_t through = bytes.empty() ? 0 : (data[0] * 131u) % bytes.size();
  LineIndex part;
  part.Build(bytes, through);
  KEVRA_REQUIRE(part.Count() <= lines.size(), "a stopped index holds no extra lines");
  for (size_t j = 0; j < part.Count(); ++j) KEVRA_REQUIRE(part.Line(j) == lines[j], "a stopped index cuts the same lines");
  // Lines that end at or before the place, and eight more, or every line.
  size_t ended = 0;
  std::string_view line;
  for (size_t pos = 0, start = 0; platform::NextLine(bytes, pos, line); start = pos)
    if (start + line.size() <= through) ++ended;
  KEVRA_REQUIRE(part.Count() >= std::min(lines.size(), ended + 8), "a stopped index holds eight lines past its place");

  // A search text taken from the bytes themselves, upper-cased, so that it is often found.
  const size_t length = 1 + data[0] % 8;
  const size_t from = bytes.size() > length ? (data[0] * 7u) % (bytes.size() - length + 1) : 0;
  const std::string needle = base::UCase(std::string_view(bytes).substr(from, length));
  if (!needle.empty())
    KEVRA_REQUIRE(FindUpperCased(bytes, needle) == base::UCase(bytes).find(needle),
                  "the search finds the first place that upper-casing finds");
  return 0;
}
