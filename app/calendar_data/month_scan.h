// Reading a month file's records straight from its bytes, for the searches that look at
// every record of many months and keep none of them: no line is copied and no grid is
// filled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace calendar_data {

// The day value of the line that starts a month file.
inline constexpr int16_t kMonthFileHeader = 100;

// A number line's value as the shared number reader reads it (ToInt16 of Val), with the
// lines the program writes (blanks, an optional "-", up to four digits, blanks) read
// directly.
int16_t MonthNumber(std::string_view line);
// MonthNumber with the lines the program writes (" 123 ", "-1 ") read inline.
inline int16_t MonthNumberInline(std::string_view line) {
  const char* s = line.data();
  const size_t n = line.size();
  if (n >= 3 && n <= 6 && s[n - 1] == ' ' && (s[0] == ' ' || s[0] == '-')) {
    int v = 0;
    size_t i = 1;
    for (; i + 1 < n; ++i) {
      const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(s[i])) - '0';
      if (d > 9) break;
      v = v * 10 + static_cast<int>(d);
    }
    if (i + 1 == n) return static_cast<int16_t>(s[0] == '-' ? -v : v);
  }
  return MonthNumber(line);
}

// Whether a record's day line is the header value that the readers pass over. The day lines
// the program writes (" 3 ", " 15 ") are told apart at once; any other line is read as
// MonthNumber reads it.
inline bool IsHeaderDayLine(std::string_view line) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if ((line.size() == 3 || line.size() == 4) && line[0] == ' ' && line.back() == ' ' && digit(line[1]) &&
      (line.size() == 3 || digit(line[2])))
    return false;
  return MonthNumber(line) == kMonthFileHeader;
}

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

// The lines of some bytes one after another, by the rule of platform::NextLine, found from
// bit masks of the line ends of 64 bytes at a time: a line costs a few bit operations and
// nothing is stored per line, so a reader that passes over most lines pays little more
// than reading the bytes.
class LineWalker {
 public:
  // `bytes` must outlive the walker.
  explicit LineWalker(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {}
  // The next line as [start, end) (end at its CR or LF, or at the end of the bytes for a
  // last line without its end); false when no line is left.
  bool Next(size_t& start, size_t& end) {
    while (mask_ == 0) {
      if (loaded_ >= size_) {
        if (start_ >= size_) return false;
        start = start_;
        end = size_;
        start_ = size_;
        return true;
      }
      LoadBlock();
    }
    start = start_;
    end = base_ + static_cast<size_t>(__builtin_ctzll(mask_));
    mask_ &= mask_ - 1;
    start_ = StartAfter(end);
    return true;
  }
  // Passes over the next `k` lines (k >= 1) without cutting them, giving where the last of
  // them ends. False when fewer lines are left: those are passed over and `end` is the end
  // of the bytes.
  bool Skip(int k, size_t& end) {
    for (; k > 1; --k) {
      while (mask_ == 0) {
        if (loaded_ >= size_) return SkipToEnd(end);
        LoadBlock();
      }
      // The line ends before this one are not looked at again, but the next line's start
      // must follow the last of them.
      if ((mask_ & (mask_ - 1)) == 0) start_ = StartAfter(base_ + static_cast<size_t>(__builtin_ctzll(mask_)));
      mask_ &= mask_ - 1;
    }
    size_t start = 0;
    if (Next(start, end)) return true;
    end = size_;
    return false;
  }

 private:
  void LoadBlock();
  size_t StartAfter(size_t end) const {
    return end + 1 + (data_[end] == '\r' && end + 1 < size_ && data_[end + 1] == '\n' ? 1 : 0);
  }
  bool SkipToEnd(size_t& end) {
    start_ = size_;
    end = size_;
    return false;
  }
  const char* data_;
  size_t size_;
  size_t start_ = 0;    // the start of the next line
  size_t base_ = 0;     // the offset of the block whose line ends mask_ holds
  size_t loaded_ = 0;   // the offset of the next block to load
  uint64_t mask_ = 0;   // the line ends of that block not given yet
  uint64_t carriedCr_ = 0;
  friend struct RecordWalkerAccess;
};

// The records of a month or carry-over file's bytes, as MonthRecordScanner reads them,
// passed over many at a time: a record whose day line is one the program writes (" 3 ",
// " 15 " after a CR LF) costs a look at a few bytes and a count of line ends.
class RecordWalker {
 public:
  // Where the line ends of a file are, by blocks of 64 bytes: for the walker, which keeps
  // their memory from one file to the next when they are handed to it.
  struct Counts {
    std::vector<uint64_t> masks;     // each block's line ends as bits, then a zero block
    std::vector<uint32_t> before;    // how many line ends come before each block
    std::vector<uint32_t> blockOf;   // the block of each line end
  };
  explicit RecordWalker(std::string_view bytes) : RecordWalker(bytes, own_) {}
  RecordWalker(std::string_view bytes, Counts& counts) : bytes_(bytes), lines_(bytes), counts_(counts) {}
  RecordWalker(const RecordWalker&) = delete;
  RecordWalker& operator=(const RecordWalker&) = delete;
  // Passes over the records that end at or before `place` and gives the next record: the
  // start of its day line and where its last line (the note, or the last line of the
  // bytes) ends. False when no record is left.
  bool NextEndingAfter(size_t place, size_t& dayStart, size_t& recordEnd);
  // Every place at which the bytes, their ASCII letters upper-cased, hold `upper` (not
  // empty), in order, overlapping ones too: what FindUpperCased finds from each place on.
  void FindAll(std::string_view upper, std::vector<size_t>& places);

 private:
  bool Next(size_t& dayStart, size_t& recordEnd);
  std::string_view bytes_;
  LineWalker lines_;
  Counts own_;
  Counts& counts_;
  bool counted_ = false;  // counts_ holds this file's line ends
  size_t ends_ = 0;       // how many line ends the bytes hold
  size_t day_ = 0;        // the index of the line read next as a day line
  friend struct RecordWalkerAccess;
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
