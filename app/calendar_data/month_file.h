// The month file <MON><yy>.CAL and its carry-over file <MON><yy>.tmp in the data folder:
// names, the seven-line record and its reader.
//
// A month file is the header value 100, then the carry-over file's lines as they stand,
// then one record per occupied slot in day and row order. A record is seven lines: day,
// time (hhmm), entry text, procedure, status code, visit number, note. Numbers are written
// in the numeric print form with a trailing blank (" 3 ", "-1 "); lines end with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_data/month_scan.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace calendar_data {

// "MAR05" for March 2005 (the month's abbreviation from frame's tables); empty for a month
// outside 1..12.
std::string MonthFileStem(const frame::FrameState& fs, int month, int year);
// Data folder (from the settings) + stem + ".CAL" / ".tmp"; empty for a month outside 1..12.
std::string MonthFilePath(const frame::FrameState& fs, int month, int year);
std::string CarryOverFilePath(const frame::FrameState& fs, int month, int year);

// One number line: the numeric print form and one trailing blank.
std::string NumberLine(int16_t n);

// What a note keeps when it is stored or loaded: the header that the handheld link puts in
// front of a note (up to its eight line feeds and chr(233), or an older "Procedure: " ...
// chr(233)) is dropped, so headers never pile up in month files; every other note stays
// whole, chr(233) included.
bool HasHandheldPrefix(const std::string& note);
std::string StoredNote(const std::string& note);
// Where the note's own text begins after such a header (0: the note has none).
size_t HandheldHeaderEnd(std::string_view note);
// StoredNote as a part of `note` itself. A note shorter than every header is passed on
// without a look (most notes are empty or short).
inline std::string_view StoredNoteView(std::string_view note) {
  constexpr size_t kShortestHeader = 9;  // eight line ends or blanks and chr(233)
  return note.size() < kShortestHeader ? note : note.substr(HandheldHeaderEnd(note));
}

// A text as one line of the file: a carriage return or line feed becomes a blank, so a text
// never splits its record.
std::string OneLine(const std::string& text);

struct MonthRecord {
  int16_t day = 0;
  int16_t time = 0;
  std::string text;
  int16_t procedure = 0;
  int16_t status = 0;
  int16_t visit = 0;
  std::string note;
};

// Appends the record's seven lines, texts as given (one line each).
void AppendRecordLines(std::vector<std::string>& lines, const MonthRecord& r);
// The same seven lines as bytes, each ended by CR LF, for a writer that builds the whole
// file in one buffer.
void AppendRecordBytes(std::string& out, const MonthRecord& r);
// One number line as bytes (NumberLine and CR LF).
void AppendNumberLine(std::string& out, int16_t n);

// Writes the bytes of a month file into a buffer kept from one file to the next: the records
// as AppendRecordBytes writes them, without a copy of their texts on the way. The buffer is
// written over from its start and only grows (what lies past the bytes is left as it was, so
// that no file clears it for the next); Finish says which bytes are the file's.
class MonthBytesWriter {
 public:
  explicit MonthBytesWriter(std::string& buffer) : out_(buffer) {}
  void Number(int16_t n);
  // Each line followed by CR LF, as they stand.
  void Lines(const std::vector<std::string>& lines);
  void Record(int16_t day, int16_t time, std::string_view text, int16_t procedure, int16_t status, int16_t visit,
              std::string_view note);
  // The bytes written, the first part of the buffer.
  std::string_view Finish() const { return std::string_view(out_.data(), pos_); }

 private:
  // Room for n more bytes at the end of what is written (the buffer grown when it has not).
  char* Room(size_t n) {
    if (out_.size() - pos_ < n) Grow(n);
    return out_.data() + pos_;
  }
  void Grow(size_t n);
  std::string& out_;
  size_t pos_ = 0;
};

// Buffers that the month loader and writer keep from one month to the next, so a run over
// every month of a practice neither allocates per line nor hands memory back after each
// month. A loader or writer that runs while another holds them (a save from inside a
// question of the loader) takes buffers of its own.
struct MonthBuffers {
  std::string bytes;               // a file as read
  std::vector<std::string> lines;  // its lines
  std::string out;                 // a file as it will be written (its first part)
  std::vector<size_t> places;      // where a searched file holds the search text
  LineIndex lineIndex;             // where its lines end
  RecordWalker::Counts lineEnds;   // the same, counted by blocks
  bool busy = false;
};
class MonthBuffersLease {
 public:
  MonthBuffersLease();
  ~MonthBuffersLease();
  MonthBuffersLease(const MonthBuffersLease&) = delete;
  MonthBuffersLease& operator=(const MonthBuffersLease&) = delete;
  MonthBuffers& operator*() { return *held_; }
  MonthBuffers* operator->() { return held_; }

 private:
  MonthBuffers* held_;
  MonthBuffers own_;
};

// A record as MonthFileReader reads it, its texts left in the lines they were read from.
struct MonthRecordText {
  int16_t day = 0;
  int16_t time = 0;
  std::string_view text;  // without its trailing blanks
  int16_t procedure = 0;
  int16_t status = 0;
  int16_t visit = 0;
  std::string_view note;
  void CopyTo(MonthRecord& r) const;
};

// Reads the records of a month or carry-over file's lines in order. Number lines are read
// with the shared number reader (blanks ignored); a day value of 100 is skipped and the next
// value read as a day again; the entry text loses its trailing blanks; lines missing at the
// end of the file read as empty. The lines are those of a split file, or those a line index
// finds in the file's bytes (the same records, without a string per line).
// One record as both readers read it, at whatever the reader stands on.
template <class Reader>
bool ReadMonthRecord(Reader& in, MonthRecordText& r);

class MonthFileReader {
 public:
  explicit MonthFileReader(const std::vector<std::string>& lines) : lines_(&lines) {}
  explicit MonthFileReader(const LineIndex& index) : index_(&index) {}
  // False at the end of the file (no record started).
  bool Next(MonthRecord& r);
  // The same record with its texts as parts of the lines, which outlive it.
  bool Next(MonthRecordText& r);

 private:
  template <class Reader>
  friend bool ReadMonthRecord(Reader& in, MonthRecordText& r);
  bool AtEnd() const { return pos_ >= Count(); }
  size_t Count() const { return lines_ ? lines_->size() : index_->Count(); }
  std::string_view LineAt(size_t k) const { return lines_ ? std::string_view((*lines_)[k]) : index_->Line(k); }
  int16_t ReadNumber();
  std::string_view ReadText();
  const std::vector<std::string>* lines_ = nullptr;
  const LineIndex* index_ = nullptr;
  size_t pos_ = 0;
};

// MonthFileReader over a file's bytes as they were read, each line found as it is reached
// (by the rule of platform::NextLine): the same records, without an index of the lines.
class MonthBytesReader {
 public:
  // `bytes` must outlive the reader and the records it gives.
  explicit MonthBytesReader(std::string_view bytes) : bytes_(bytes) {}
  bool Next(MonthRecordText& r);

 private:
  template <class Reader>
  friend bool ReadMonthRecord(Reader& in, MonthRecordText& r);
  int16_t ReadNumber();
  std::string_view ReadText();
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace calendar_data
