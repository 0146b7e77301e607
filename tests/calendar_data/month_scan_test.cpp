// The month scan that Find uses reads a file's records straight from its bytes; it must
// give exactly the records the month loader's reader gives over the file's lines, and a
// search over it exactly the lines that a search over every loaded record gives.
#include "calendar_data/month_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_search.h"
#include "calendar_test_support.h"
#include "platform/files.h"

using namespace calendar_data;
using calendar_test::kHeader;
using calendar_test::Rec;

namespace {

// Records with every kind of line end, a CR LF cut by each 64-byte block edge in turn, and
// texts of every length up to a block.
std::string MixedEndings(int records) {
  const char* const ends[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
  std::string out = " 100 \r\n";
  uint32_t seed = 7;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (int i = 0; i < records; ++i) {
    const std::string end = ends[next() % 5];
    const std::string text = std::string(next() % 70, static_cast<char>('a' + i % 26)) + (i % 3 ? "smithj " : "");
    out += " " + std::to_string(1 + i % 31) + " " + end + " " + std::to_string(700 + (i % 16) * 100) + end + text +
           end + " 1 " + end + "-1" + end + " " + std::to_string(i) + end + (i % 4 ? "note of Smith" : "") + end;
  }
  return out;
}

struct Fixture {
  const char* name;
  std::string bytes;
};

std::vector<Fixture> Fixtures() {
  return {
      {"empty", ""},
      {"header only", kHeader},
      {"header without its end", " 100 "},
      {"one record", kHeader + Rec(15, 930, "SMITHJ", 1, 6, 3, "pays cash")},
      {"LF only", " 100 \n 3 \n 900 \nDOEA \n 1 \n 6 \n 2 \nnote\n"},
      {"CR only", " 100 \r 3 \r 900 \rDOEA\r 1 \r 6 \r 2 \rnote\r"},
      {"LF CR is two ends", " 3 \n\r 900 \r\n"},
      {"cut after the time", kHeader + Rec(2, 800, "A") + " 4 \r\n 1000 \r\n"},
      {"cut after the text, no end", kHeader + " 4 \r\n 1000 \r\nLAST   "},
      {"a lone CR at the end", kHeader + Rec(2, 800, "A") + "\r"},
      {"headers between records", kHeader + Rec(2, 800, "A") + " 100 \r\n 100 \r\n" + Rec(3, 900, "B")},
      {"header as the last line", kHeader + Rec(2, 800, "A") + " 100 \r\n"},
      {"numbers the short path passes on",
       kHeader + "1e2\r\n 3 \r\n 900 \r\nX\r\n1\r\n2\r\n3\r\n\r\n&H64\r\n 99.5\r\n 4 \r\n 12345 \r\n+5\r\n - 7\r\n" +
           " 1 0 0 \r\n\t8\r\n 1000 \r\nY\r\n\r\n\r\n\r\n"},
      {"texts of blanks, a note that looks like a number",
       kHeader + Rec(5, 1100, "   ", 1, 6, 1, " 100 ") + Rec(6, 1200, "DOEA  \t ", 1, 6, 1, "DOEA")},
      {"times outside the day", kHeader + Rec(7, 400, "SMITHJ") + Rec(7, 2330, "SMITHJ") + Rec(7, 2300, "SMITHJ") +
                                    Rec(7, 500, "smithj")},
      {"bytes above 127", kHeader + Rec(8, 1300, "M\xc9LANIE \xe9t\xe9", 1, 6, 1, "caf\xe9 \xfa")},
      {"mixed endings over many blocks", MixedEndings(300)},
      // Day lines of the short form whose bytes are not all digits, and a header that
      // follows a record of that form.
      {"short day lines of other bytes",
       kHeader + " ? \r\n 900 \r\nSMITHJ\r\n 1 \r\n 6 \r\n 2 \r\n\r\n 9; \r\n 1000 \r\nSMITHJ\r\n 1 \r\n 6 \r\n 2 \r\n\r\n" +
           " 100 \r\n 100 \r\n" + Rec(31, 1100, "SMITHJ") + " 99 \r\n 1100 \r\nSMITHJ\r\n 1 \r\n 6 \r\n 2 \r\nlast"},
      // Number lines next to the written form: other ends, five digits, two blanks, no
      // blank, a sign after a blank, and a short form within the last eight bytes.
      {"number lines next to the written form",
       kHeader + " 2 \r 800 \n ABC\r\n 12345 \r\n-32768 \r\n 9999 \r\nnote\r\n  3 \r\n 900  \r\nX\r\n 5\r\n -1 \r\n" +
           "-0 \r\n\r\n 4 \r\n 1000 \r\nABCDEFGH\r\n 1 \r\n 2 \r\n 3 \r\nABCDEFG\r\n 4 \r\n 1000 \r\n\r\n 1 \r\n 2 \r\n 3 \r\n"},
      {"a text with a line end within its first eight bytes", kHeader + " 4 \r\n 1000 \r\nAB\rCD\r\n 1 \r\n 2 \r\n 3 \r\nN\n"},
      // Long lines whose end lies past their first eight bytes: in a later block, then in the
      // file's last bytes (a lone CR last), where eight bytes at a time no longer reach.
      {"long lines ending in later blocks and in the last bytes",
       kHeader + " 4 \r\n 1000 \r\nABCDEFGHIJKLMNOPQ\r\n 1 \r\n 2 \r\n 3 \r\nnote of the sixteenth\n" +
           " 5 \r\n 1100 \r\nABCDEFGHIJKLMNOPQRSTU  \r\n 1 \r\n 2 \r\n 3 \r\na note of twenty one b\r"},
  };
}

std::vector<MonthRecord> ByTheLoader(const std::string& bytes) {
  std::vector<std::string> lines = platform::SplitLines(bytes);
  MonthFileReader reader(lines);
  std::vector<MonthRecord> out;
  for (MonthRecord r; reader.Next(r);) out.push_back(r);
  return out;
}

TEST(MonthScan, GivesTheRecordsOfTheLoadersReader) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const std::vector<MonthRecord> expected = ByTheLoader(f.bytes);
    LineIndex index;
    // An index of another file first: the buffer kept from it must not show through.
    index.Build(MixedEndings(40));
    index.Build(f.bytes);
    EXPECT_EQ(index.Count(), platform::SplitLines(f.bytes).size());
    MonthRecordScanner scanner(index);
    size_t k = 0;
    for (MonthRecordView r; scanner.Next(r); ++k) {
      ASSERT_LT(k, expected.size());
      EXPECT_EQ(r.Day(), expected[k].day) << "record " << k;
      EXPECT_EQ(r.Time(), expected[k].time) << "record " << k;
      EXPECT_EQ(r.text, expected[k].text) << "record " << k;
      EXPECT_EQ(r.note, expected[k].note) << "record " << k;
    }
    EXPECT_EQ(k, expected.size());

    // The walker that counts line ends passes over the same records: each starts at the
    // scanner's day line and ends with its note (or with the bytes).
    MonthRecordScanner again(index);
    RecordWalker walker(f.bytes);
    size_t dayStart = 0, recordEnd = 0, walked = 0;
    for (MonthRecordView r; again.Next(r); ++walked) {
      ASSERT_TRUE(walker.NextEndingAfter(0, dayStart, recordEnd)) << "record " << walked;
      EXPECT_EQ(dayStart, static_cast<size_t>(r.dayLine.data() - f.bytes.data())) << "record " << walked;
      const size_t noteEnd = r.note.empty() && recordEnd == f.bytes.size()
                                 ? recordEnd
                                 : static_cast<size_t>(r.note.data() - f.bytes.data()) + r.note.size();
      EXPECT_EQ(recordEnd, noteEnd) << "record " << walked;
    }
    EXPECT_FALSE(walker.NextEndingAfter(0, dayStart, recordEnd));
  }
}

// The records of the split lines read with the shared number reader, field by field.
std::vector<MonthRecord> ByTheSharedReader(const std::string& bytes) {
  const std::vector<std::string> lines = platform::SplitLines(bytes);
  size_t k = 0;
  const auto number = [&]() -> int16_t { return k < lines.size() ? base::ToInt16(base::Val(lines[k++])) : 0; };
  const auto text = [&]() -> std::string { return k < lines.size() ? lines[k++] : std::string(); };
  std::vector<MonthRecord> out;
  while (k < lines.size()) {
    MonthRecord r;
    r.day = number();
    bool ended = false;
    while (r.day == kMonthFileHeader) {
      if (k >= lines.size()) {
        ended = true;
        break;
      }
      r.day = number();
    }
    if (ended) break;
    r.time = number();
    r.text = text();
    while (!r.text.empty() && r.text.back() == ' ') r.text.pop_back();
    r.procedure = number();
    r.status = number();
    r.visit = number();
    r.note = text();
    out.push_back(r);
  }
  return out;
}

TEST(MonthScan, TheLoadersReaderGivesTheSameRecordsOverTheLinesTheIndexAndTheBytes) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const std::vector<MonthRecord> expected = ByTheSharedReader(f.bytes);
    const std::vector<std::string> lines = platform::SplitLines(f.bytes);
    LineIndex index;
    index.Build(MixedEndings(40));
    index.Build(f.bytes);
    MonthFileReader overLines(lines), overIndex(index);
    MonthBytesReader overBytes(f.bytes);
    for (size_t k = 0; k <= expected.size(); ++k) {
      MonthRecord a, b, c;
      MonthRecordText t;
      const bool gotA = overLines.Next(a), gotB = overIndex.Next(b), gotC = overBytes.Next(t);
      ASSERT_EQ(gotA, k < expected.size()) << "record " << k;
      ASSERT_EQ(gotB, gotA) << "record " << k;
      ASSERT_EQ(gotC, gotA) << "record " << k;
      if (!gotA) break;
      t.CopyTo(c);
      const MonthRecord& e = expected[k];
      for (const MonthRecord* r : {&a, &b, &c}) {
        EXPECT_EQ(r->day, e.day) << "record " << k;
        EXPECT_EQ(r->time, e.time) << "record " << k;
        EXPECT_EQ(r->text, e.text) << "record " << k;
        EXPECT_EQ(r->procedure, e.procedure) << "record " << k;
        EXPECT_EQ(r->status, e.status) << "record " << k;
        EXPECT_EQ(r->visit, e.visit) << "record " << k;
        EXPECT_EQ(r->note, e.note) << "record " << k;
      }
    }
  }
}

// The bytes reader over `bytes` gives the shared reader's records, one by one, and no more.
void ExpectTheBytesReaderReadsAsTheSharedReader(const std::string& bytes) {
  const std::vector<MonthRecord> expected = ByTheSharedReader(bytes);
  MonthBytesReader reader(bytes);
  MonthRecordText t;
  for (const MonthRecord& e : expected) {
    ASSERT_TRUE(reader.Next(t));
    MonthRecord c;
    t.CopyTo(c);
    EXPECT_EQ(c.day, e.day);
    EXPECT_EQ(c.time, e.time);
    EXPECT_EQ(c.text, e.text);
    EXPECT_EQ(c.procedure, e.procedure);
    EXPECT_EQ(c.status, e.status);
    EXPECT_EQ(c.visit, e.visit);
    EXPECT_EQ(c.note, e.note);
  }
  EXPECT_FALSE(reader.Next(t));
}

// A CR, a LF or a CR LF at any place of an entry or a note of any length up to 40 bytes,
// the rest of the file in the written form: the bytes reader cuts the lines where the
// shared reader does, whichever of its steps meets the line end.
TEST(MonthScan, TheBytesReaderCutsTextLinesAtAnyLineEndAsTheSharedReader) {
  for (size_t length = 0; length <= 40; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      for (const char* end : {"\r", "\n", "\r\n"}) {
        for (const bool inNote : {false, true}) {
          std::string line(length, 'n');
          if (at < length) line.replace(at, 1, end);
          const std::string bytes = kHeader + (inNote ? Rec(3, 900, "TEXT", 1, 6, 2, line) : Rec(3, 900, line)) +
                                    Rec(4, 1000, "NEXT", 1, 6, 3, "a note of some length") + Rec(5, 1100, "LAST");
          SCOPED_TRACE(testing::Message() << "length " << length << " at " << at << " end " << int{end[0]}
                                          << (end[1] ? " LF" : "") << (inNote ? " in the note" : " in the entry"));
          ExpectTheBytesReaderReadsAsTheSharedReader(bytes);
        }
      }
    }
  }
}

// The same with the record that holds the line last in the file, its note the file's last
// line with or without its CR LF: the line end then falls where fewer than sixteen or eight
// bytes are left, and the reader's steps over several bytes at a time hand over to the
// byte-by-byte rule at every distance from the end.
TEST(MonthScan, TheBytesReaderCutsTextLinesNearTheEndOfTheFileAsTheSharedReader) {
  for (size_t length = 0; length <= 40; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      for (const char* end : {"\r", "\n", "\r\n"}) {
        for (const bool inNote : {false, true}) {
          for (const bool lastLineEnded : {false, true}) {
            std::string line(length, 'n');
            if (at < length) line.replace(at, 1, end);
            std::string bytes = kHeader + Rec(2, 800, "FIRST", 1, 6, 1, "a note of some length") +
                                (inNote ? Rec(3, 900, "TEXT", 1, 6, 2, line) : Rec(3, 900, line, 1, 6, 2));
            if (!lastLineEnded) bytes.resize(bytes.size() - 2);
            SCOPED_TRACE(testing::Message() << "length " << length << " at " << at << " end " << int{end[0]}
                                            << (end[1] ? " LF" : "") << (inNote ? " in the note" : " in the entry")
                                            << (lastLineEnded ? "" : ", the last line without CR LF"));
            ExpectTheBytesReaderReadsAsTheSharedReader(bytes);
          }
        }
      }
    }
  }
}

// Every number the writer writes reads back as itself from the bytes, in each number line
// of a record.
TEST(MonthScan, TheBytesReaderReadsBackEveryWrittenNumber) {
  std::string buffer;
  MonthBytesWriter out(buffer);
  out.Number(kMonthFileHeader);
  for (int n = -32768; n <= 32767; ++n) {
    const auto v = static_cast<int16_t>(n);
    out.Record(1, v, "A", v, v, v, "");
  }
  const std::string bytes(out.Finish());
  MonthBytesReader reader(bytes);
  MonthRecordText r;
  for (int n = -32768; n <= 32767; ++n) {
    ASSERT_TRUE(reader.Next(r)) << n;
    ASSERT_EQ(r.day, 1) << n;
    ASSERT_EQ(r.time, n);
    ASSERT_EQ(r.text, "A") << n;
    ASSERT_EQ(r.procedure, n);
    ASSERT_EQ(r.status, n);
    ASSERT_EQ(r.visit, n);
    ASSERT_EQ(r.note, "") << n;
  }
  EXPECT_FALSE(reader.Next(r));
}

// A number line one byte away from the written form (any byte of it, its line end included,
// replaced by a near miss: another digit or sign, a line end, a byte that is a digit but for
// its high bit) is read from the bytes as the shared number reader reads it, and the records
// after it are read as well.
TEST(MonthScan, TheBytesReaderReadsNumberLinesNextToTheWrittenFormAsTheSharedReader) {
  const std::string written[] = {" 0 \r\n", " 7 \r\n", " 42 \r\n", " 999 \r\n", " 2300 \r\n", "-1 \r\n", "-9999 \r\n"};
  const char misses[] = {' ', '-', '+', '.', '/', ':', '0', '9', '\r', '\n', '\t', 'a', '\0',
                         static_cast<char>(0x80), static_cast<char>(0xb0), static_cast<char>(0xb9)};
  for (const std::string& line : written) {
    for (size_t at = 0; at < line.size(); ++at) {
      for (const char miss : misses) {
        std::string changed = line;
        changed[at] = miss;
        // The line as the time of one record and as the visit of the next.
        const std::string bytes = kHeader + " 3 \r\n" + changed + "TEXT\r\n 1 \r\n 2 \r\n 3 \r\nnote\r\n" +
                                  " 4 \r\n 900 \r\nNEXT\r\n 1 \r\n 2 \r\n" + changed + "last note\r\n" +
                                  Rec(5, 1000, "LAST", 1, 6, 2, "end");
        SCOPED_TRACE(testing::Message() << "line \"" << line.substr(0, line.size() - 2) << "\" byte " << at
                                        << " as " << static_cast<int>(static_cast<unsigned char>(miss)));
        ExpectTheBytesReaderReadsAsTheSharedReader(bytes);
      }
    }
  }
}

// Every number a month file holds is written as the shared number writer writes it.
TEST(MonthScan, NumberLinesAreWrittenAsTheSharedWriterWritesThem) {
  for (int n = -32768; n <= 32767; ++n) {
    std::string written, expected;
    AppendNumberLine(written, static_cast<int16_t>(n));
    base::AppendStrNum(expected, n);
    expected += " \r\n";
    ASSERT_EQ(written, expected) << n;
    ASSERT_EQ(NumberLine(static_cast<int16_t>(n)) + "\r\n", expected) << n;
  }
}

// The writer of whole files gives each record's seven lines as NumberLine and OneLine give
// them, whatever the texts' lengths and wherever a CR or LF stands in them, and keeps what a
// longer file left in its buffer out of a shorter one.
TEST(MonthScan, RecordsAreWrittenAsTheirLinesAre) {
  std::string buffer;
  {
    MonthBytesWriter longer(buffer);
    for (int i = 0; i < 200; ++i) longer.Record(1, 700, std::string(40, 'x'), 1, 2, 3, std::string(60, 'y'));
    ASSERT_EQ(longer.Finish().size(), 200u * (4 * 5 + 7 + 40 + 2 + 60 + 2));
  }
  // Up to 70 bytes, so that a note (the text twice and one byte) reaches well past the
  // writer's short copies of a word or two.
  for (size_t length = 0; length <= 70; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      for (const char end : {'\r', '\n', 'e'}) {
        std::string text(length, 'a');
        if (at < length) text[at] = end;
        const std::string note = text + "\xe9" + text;
        MonthBytesWriter out(buffer);
        out.Number(kMonthFileHeader);
        out.Record(31, 2300, text, -1, 32767, -32768, note);
        out.Record(1, 0, note, 0, 9, 10, text);
        const std::string_view written = out.Finish();
        MonthRecord a{31, 2300, text, -1, 32767, -32768, note}, b{1, 0, note, 0, 9, 10, text};
        std::vector<std::string> lines{NumberLine(kMonthFileHeader)};
        AppendRecordLines(lines, a);
        AppendRecordLines(lines, b);
        ASSERT_EQ(written, platform::JoinLinesCrLf(lines)) << "length " << length << " at " << at << " " << int{end};
      }
    }
  }
}

TEST(MonthScan, NumberLinesReadAsTheSharedReaderReadsThem) {
  const char* const lines[] = {"",     " ",     " 0 ",  "-0",    " 15 ",   "15",    "-40 ", " 9999 ", " 10000 ",
                               "32767", "40000", "-5 ", "- 5",  "+5",     " 1 0 ", "99.5", "100.5",  "&H64",
                               "1e2",   "\t7",   "7\t", "12ab", "  -  ", " 2300 ", "0042", "--3"};
  for (const char* line : lines) EXPECT_EQ(MonthNumber(line), base::ToInt16(base::Val(line))) << '"' << line << '"';
}

// The plain reading of "contains, ASCII letters upper-cased".
size_t Naive(std::string_view bytes, std::string_view upper) {
  return base::UCase(bytes).find(upper);
}

TEST(MonthScan, FindUpperCasedFindsWhatUpperCasingFinds) {
  std::string hay;
  for (int i = 0; i < 150; ++i) hay += static_cast<char>("aBc\r\n 9\xe9\xc9zZ-"[i % 13]);
  const char* const needles[] = {"A",   "Z",   "9",  "\xc9",    "\xe9", "ABC",   "BC\r\n", "ZZ-A",
                                 "zz",  "Q",   "C",  "-ABC\r\n", " 9",   "Z-ABC", "\xe9\xc9Z"};
  for (size_t len = 0; len <= hay.size(); len += len < 40 ? 1 : 13) {
    // Every start, so that the vector steps meet the text's end at every offset.
    for (size_t from : {size_t{0}, size_t{1}, size_t{7}}) {
      if (from > len) continue;
      const std::string_view h = std::string_view(hay).substr(from, len - from);
      for (const char* n : needles) EXPECT_EQ(FindUpperCased(h, n), Naive(h, n)) << len << " " << from << " " << n;
    }
  }
  // The match at the very end of a long text, and one in the last vector's overlap.
  const std::string tail = std::string(200, 'x') + "smithJ";
  EXPECT_EQ(FindUpperCased(tail, "SMITHJ"), 200u);
  EXPECT_EQ(FindUpperCased(tail, "XSMITH"), 199u);
  EXPECT_EQ(FindUpperCased(tail, ""), 0u);
  EXPECT_EQ(FindUpperCased("", "A"), std::string_view::npos);
}

// The lines a search of every record gives: what the loader's reader reads, matched by
// upper-casing each text and note.
std::string SearchEveryRecord(const AppState& st, const std::string& bytes, int month, int year,
                              const std::string& text) {
  const std::string upper = base::UCase(text);
  std::string found;
  for (const MonthRecord& r : ByTheLoader(bytes)) {
    if (r.time < 500 || r.time > 2300) continue;
    if (base::UCase(r.text).find(upper) == std::string::npos && base::UCase(r.note).find(upper) == std::string::npos)
      continue;
    int16_t slot = 0;
    const int16_t row = FindTimeSlot(st.main.SlotStartTimes, st.main.SlotsPerDay, r.time, slot);
    found = base::StrNum(static_cast<int16_t>(month)) + "/" + base::StrNumNoBlank(r.day) + "/" +
            base::StrNumNoBlank(static_cast<int16_t>(year)) + ":" + base::StrNumNoBlank(row) + " - " + r.text +
            "\r\n" + found;
  }
  return found;
}

class MonthScanSearch : public calendar_test::CalendarTest {};

TEST_F(MonthScanSearch, FindsExactlyWhatASearchOfEveryRecordFinds) {
  const char* const texts[] = {"",   "smithj", "SMITH", "a",     "note", "doea", " ", "smithj ", "\xc9LAN",
                               "\xe9", "1",    "100",   "\r\n", "ZZZZ", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
  for (const Fixture& f : Fixtures()) {
    Write("MAR05.CAL", f.bytes);
    for (const char* t : texts) {
      SCOPED_TRACE(std::string(f.name) + ", searching \"" + t + "\"");
      std::string found = "before\r\n", text = t;
      int16_t m = 3, y = 5;
      SearchCalendarFile(st, st.main, m, y, found, text);
      EXPECT_EQ(st.FileError, 0);
      EXPECT_EQ(text, base::UCase(t));
      EXPECT_EQ(found, SearchEveryRecord(st, f.bytes, 3, 5, t) + "before\r\n");
    }
  }
}

}  // namespace
