// Reading a month file's records straight from its bytes, for the searches that look at
// every record of many months and keep none of them: no line is copied and no grid is
// filled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace calendar_data {

// A number line's value as the shared number reader reads it (ToInt16 of Val), with the
// lines the program writes (blanks, an optional "-", up to four digits, blanks) read
// directly.
int16_t MonthNumber(std::string_view line);

// One record as views into the file's bytes. The entry text has lost its trailing blanks;
// the procedure, status and visit lines are passed over, and the day and time are read
// only when asked for.
struct MonthRecordView {
  std::string_view dayLine;
  std::string_view timeLine;  // empty when the file ends before it
  std::string_view text;
  std::string_view note;
  int16_t Day() const { return MonthNumber(dayLine); }
  int16_t Time() const { return MonthNumber(timeLine); }
};

// Where the lines of some bytes end, by the rule of platform::NextLine (CR LF, LF or CR end
// a line; a last line without its end counts, ending at the end of the bytes). The bytes are
// read 64 at a time into bit masks of their line ends, so the short lines of a month file
// cost about as much as reading them.
class LineIndex {
 public:
  // Indexes `bytes`, which must outlive the index's use; the index keeps its memory from one
  // call to the next. With `through` set, indexing may stop once eight lines end after
  // that offset: a reader that looks no further sees the lines after them as missing.
  void Build(std::string_view bytes, size_t through = static_cast<size_t>(-1));
  size_t Count() const { return count_; }
  // Line k (k < Count()), without its end.
  std::string_view Line(size_t k) const {
    const size_t from = k == 0 ? 0 : NextStart(ends_[k - 1]);
    return std::string_view(data_ + from, ends_[k] - from);
  }

 private:
  size_t NextStart(size_t end) const {
    return end + 1 + (data_[end] == '\r' && end + 1 < size_ && data_[end + 1] == '\n' ? 1 : 0);
  }
  const char* data_ = nullptr;
  size_t size_ = 0;
  size_t count_ = 0;
  std::vector<uint32_t> ends_;
};

// The records of a month or carry-over file's bytes in order, read by the rules of
// MonthFileReader over the file's lines (lines end at CR LF, LF or CR; a day value of 100
// is skipped; lines missing at the end read as empty): both give the same records.
class MonthRecordScanner {
 public:
  // `lines` indexes the bytes already.
  explicit MonthRecordScanner(const LineIndex& lines) : lines_(lines) {}
  // False at the end of the bytes (no record started).
  bool Next(MonthRecordView& r);

 private:
  bool AtEnd() const { return k_ >= lines_.Count(); }
  std::string_view Line() { return AtEnd() ? std::string_view() : lines_.Line(k_++); }
  const LineIndex& lines_;
  size_t k_ = 0;
};

// The first position at which `bytes`, its ASCII letters upper-cased, holds `upper`
// (npos when nowhere; 0 for an empty `upper`). Sixteen positions are tested at a time
// against the first and last byte of `upper`, so a text that holds it nowhere is passed
// over at close to the speed of reading it.
size_t FindUpperCased(std::string_view bytes, std::string_view upper);

}  // namespace calendar_data
