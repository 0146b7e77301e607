// The bytes of month file lines as the buffer writer puts them, against the line forms they
// stand for, and the notes whose handheld header is dropped, over every length and place the
// writer and the note scan treat apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "calendar_data/month_file.h"

using namespace calendar_data;

namespace {

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

TEST(MonthBytes, EveryNumberLineIsTheSharedNumberFormAndABlank) {
  for (int v = -32768; v <= 32767; ++v) {
    const auto n = static_cast<int16_t>(v);
    std::string out = "x";
    AppendNumberLine(out, n);
    ASSERT_EQ(out, "x" + base::StrNum(n) + " \r\n") << v;
  }
}

TEST(MonthBytes, RecordsAreTheirSevenLinesWithLineEndsInTextsMadeBlanks) {
  std::string buffer;
  MonthBytesWriter out(buffer);
  std::string expected;
  // Texts and notes of every length up to past the longest looked at in one go, with no line
  // end, a CR or an LF at each place, and numbers from every width.
  const int16_t numbers[] = {0, 7, 42, 900, 1730, 9999, 10000, -1, -32768, 32767};
  int k = 0;
  for (size_t len = 0; len <= 80; ++len) {
    for (size_t at = 0; at <= len; ++at) {
      for (const char end : {'\0', '\r', '\n'}) {
        if (end == '\0' && at != 0) continue;
        std::string text(len, 'a');
        for (size_t i = 0; i < len; ++i) text[i] = static_cast<char>('a' + (i + k) % 26);
        if (end != '\0' && at < len) text[at] = end;
        MonthRecord r;
        r.day = numbers[k % 10];
        r.time = numbers[(k + 3) % 10];
        r.text = text.substr(0, len / 3);
        r.procedure = numbers[(k + 5) % 10];
        r.status = numbers[(k + 7) % 10];
        r.visit = numbers[(k + 9) % 10];
        r.note = text;
        out.Record(r.day, r.time, r.text, r.procedure, r.status, r.visit, r.note);
        std::vector<std::string> lines;
        AppendRecordLines(lines, r);
        expected += JoinedLines(lines);
        ++k;
      }
    }
  }
  ASSERT_EQ(std::string(out.Finish()), expected);
}

TEST(MonthBytes, AnOlderHeaderIsDroppedUpToItsFirstMarkWhereverItStands) {
  const char mark = static_cast<char>(233);
  for (size_t len = 12; len <= 80; ++len) {
    // No mark: the note stays whole.
    std::string plain = "Procedure: " + std::string(len - 11, 'n');
    EXPECT_EQ(StoredNote(plain), plain) << len;
    for (size_t at = 11; at < len; ++at) {
      std::string note = plain;
      note[at] = mark;
      // A second mark further on is kept with the slot's note.
      if (at + 2 < len) note[at + 2] = mark;
      EXPECT_EQ(StoredNote(note), note.substr(at + 1)) << len << " " << at;
    }
  }
}

}  // namespace
