#include "calendar_data/month_file.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "frame/frame_state.h"
#include "base/text.h"
#include "platform/files.h"

namespace calendar_data {

using namespace base;

namespace {

// The high bit of each CR and LF of the eight bytes `w` (and of no other byte below the
// first of them; a byte above one may be set as well).
inline uint64_t LineEndBits(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  const auto zeros = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  return zeros(w ^ (kOnes * '\r')) | zeros(w ^ (kOnes * '\n'));
}

// The same for the eight bytes from p.
inline uint64_t LineEndBits(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return LineEndBits(w);
}

}  // namespace

std::string MonthFileStem(const frame::FrameState& fs, int month, int year) {
  if (month < 1 || month > 12) return {};
  int yy = year % 100;
  if (yy < 0) yy = -yy;
  return fs.tables.MonthAbbr[static_cast<size_t>(month)] + (yy < 10 ? "0" : "") + std::to_string(yy);
}

namespace {
std::string PathWithExtension(const frame::FrameState& fs, int month, int year, const char* ext) {
  std::string stem = MonthFileStem(fs, month, year);
  if (stem.empty() || !platform::IsSafeName(stem + ext)) return {};
  return platform::JoinPath(fs.settings.DataFolder, stem + ext);
}
}  // namespace

std::string MonthFilePath(const frame::FrameState& fs, int month, int year) {
  return PathWithExtension(fs, month, year, ".CAL");
}

std::string CarryOverFilePath(const frame::FrameState& fs, int month, int year) {
  return PathWithExtension(fs, month, year, ".tmp");
}

std::string NumberLine(int16_t n) { return base::StrNum(n) + " "; }

namespace {

// Where the slot's own note begins in a note that the handheld link built, as an offset
// into the note (0 = not built): after the eight line feeds and chr(233) that end every built
// header (with or without its procedure part, and the vacation form); after the same with
// blanks in place of the line feeds, as a month file line keeps them, behind a visit header;
// else after the first chr(233) of a note that begins with the procedure header. Every form
// holds a chr(233), so a note without one is passed over after a single look for it.
// Where chr(233) first stands in a note (npos: nowhere). A note of 16 to 64 bytes, as most
// notes that are not empty are, is looked at sixteen bytes at a time here, the last look
// ending at its end; any other by find.
inline size_t FindMark(std::string_view note) {
  constexpr char kMark = static_cast<char>(233);
#ifdef __SSE2__
  const size_t n = note.size();
  if (n >= 16 && n <= 64) {
    const char* s = note.data();
    const __m128i mark = _mm_set1_epi8(kMark);
    const auto marks = [&](size_t at) {
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)), mark)));
    };
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
      if (const unsigned bits = marks(i); bits != 0) return i + static_cast<size_t>(__builtin_ctz(bits));
    if (i < n)
      if (const unsigned bits = marks(n - 16) >> (16 - (n - i)); bits != 0)
        return i + static_cast<size_t>(__builtin_ctz(bits));
    return std::string_view::npos;
  }
#endif
  return note.find(kMark);
}

size_t SlotNoteStart(std::string_view note) {
  constexpr char kMark = static_cast<char>(233);
  static constexpr char kFeeds[] = {'\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', kMark};
  static constexpr char kBlanks[] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', kMark};
  constexpr size_t kHeader = sizeof kFeeds;
  // Every form is longer than its header's chr(233) part.
  if (note.size() < kHeader) return 0;
  const size_t mark = FindMark(note);
  if (mark == std::string_view::npos) return 0;
  if (size_t at = note.find(std::string_view(kFeeds, kHeader)); at != std::string_view::npos) return at + kHeader;
  const bool procedure = note.starts_with("Procedure: ");
  if (!procedure && !note.starts_with(" Visit #")) return 0;
  if (size_t at = note.find(std::string_view(kBlanks, kHeader)); at != std::string_view::npos) return at + kHeader;
  if (procedure) return mark + 1;
  return 0;
}

}  // namespace

bool HasHandheldPrefix(const std::string& note) { return SlotNoteStart(note) > 0; }

std::string StoredNote(const std::string& note) { return std::string(StoredNoteView(note)); }

size_t HandheldHeaderEnd(std::string_view note) { return SlotNoteStart(note); }

std::string OneLine(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

void AppendRecordLines(std::vector<std::string>& lines, const MonthRecord& r) {
  lines.push_back(NumberLine(r.day));
  lines.push_back(NumberLine(r.time));
  lines.push_back(OneLine(r.text));
  lines.push_back(NumberLine(r.procedure));
  lines.push_back(NumberLine(r.status));
  lines.push_back(NumberLine(r.visit));
  lines.push_back(OneLine(r.note));
}

namespace {

// The longest number line: "-32768 " and CR LF.
constexpr size_t kNumberLineMax = 10;

// One number line at p, as the shared number writer has it: a blank before a number not
// below zero, a blank and the line end after it. Returns the end.
char* PutAnyNumberLine(char* p, int16_t n) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  unsigned v;
  if (n >= 0) {
    *p++ = ' ';
    v = static_cast<unsigned>(n);
  } else {
    *p++ = '-';
    v = static_cast<unsigned>(-static_cast<int>(n));
  }
  if (v >= 10000) {
    *p++ = static_cast<char>('0' + v / 10000);
    v %= 10000;
    std::memcpy(p, kPairs + 2 * (v / 100), 2);
    std::memcpy(p + 2, kPairs + 2 * (v % 100), 2);
    p += 4;
  } else if (v >= 1000) {
    std::memcpy(p, kPairs + 2 * (v / 100), 2);
    std::memcpy(p + 2, kPairs + 2 * (v % 100), 2);
    p += 4;
  } else if (v >= 100) {
    *p = static_cast<char>('0' + v / 100);
    std::memcpy(p + 1, kPairs + 2 * (v % 100), 2);
    p += 3;
  } else if (v >= 10) {
    std::memcpy(p, kPairs + 2 * v, 2);
    p += 2;
  } else {
    *p++ = static_cast<char>('0' + v);
  }
  std::memcpy(p, " \r\n", 3);
  return p + 3;
}

// The number lines of 0 to 9999, the numbers a month file holds nearly always, made when the
// program is built (so that no use asks whether they are made yet): eight bytes each (the
// longest, " 9999 " and CR LF, fills them) and their lengths.
struct SmallNumberLines {
  static constexpr int kCount = 10000;
  char text[kCount][8] = {};
  uint8_t size[kCount] = {};
  constexpr SmallNumberLines() {
    for (int v = 0; v < kCount; ++v) {
      char* p = text[v];
      int n = 0;
      p[n++] = ' ';
      const int digits = v >= 1000 ? 4 : v >= 100 ? 3 : v >= 10 ? 2 : 1;
      for (int k = digits - 1, x = v; k >= 0; --k, x /= 10) p[n + k] = static_cast<char>('0' + x % 10);
      n += digits;
      p[n++] = ' ';
      p[n++] = '\r';
      p[n++] = '\n';
      size[v] = static_cast<uint8_t>(n);
    }
  }
};
constexpr SmallNumberLines kSmallNumberLines;

// One number line at p, which has room for kNumberLineMax bytes. Returns its end.
inline char* PutNumberLine(char* p, int16_t n) {
  if (n >= 0 && n < SmallNumberLines::kCount) {
    std::memcpy(p, kSmallNumberLines.text[n], 8);
    return p + kSmallNumberLines.size[n];
  }
  return PutAnyNumberLine(p, n);
}

#ifdef __SSE2__
// The bytes of a sixteen-byte word that are CR or LF (all ones where they are).
inline __m128i LineEndBytes(__m128i v) {
  return _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
}
#endif

// Whether a text holds a CR or LF. The text itself is looked at (never the copy just
// written from it, which the processor could not read back at full speed), sixteen or eight
// bytes at a time, the last ones ending at its end; a text shorter than eight byte by byte.
inline bool HasLineEnd(std::string_view text) {
  const char* s = text.data();
  const size_t n = text.size();
  if (n < 8) {
    for (size_t k = 0; k < n; ++k)
      if (s[k] == '\r' || s[k] == '\n') return true;
    return false;
  }
#ifdef __SSE2__
  // Sixteen bytes at a time where the text has them, the last sixteen ending at its end.
  if (n >= 16) {
    const auto ends = [](const char* q) {
      return LineEndBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
    };
    __m128i found = ends(s + n - 16);
    for (size_t i = 0; i + 16 < n; i += 16) found = _mm_or_si128(found, ends(s + i));
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  uint64_t found = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) found |= LineEndBits(s + i);
  if (i < n) found |= LineEndBits(s + n - 8);
  return found != 0;
}

// The bytes of a text of 1 to 16 bytes copied to p, as two words that may overlap (the
// text's own bytes only are read), and whether it holds a CR or LF, from the same words.
inline bool CopyShortText(char* p, const char* s, size_t n) {
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(p, &a, 8);
    std::memcpy(p + n - 8, &b, 8);
    return (LineEndBits(a) | LineEndBits(b)) != 0;
  }
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(p, &a, 4);
    std::memcpy(p + n - 4, &b, 4);
    return LineEndBits(a | (uint64_t{b} << 32)) != 0;
  }
  // One to three bytes: the first, the middle and the last cover them (the zero bytes above
  // them are neither CR nor LF).
  const auto c0 = static_cast<unsigned char>(s[0]), c1 = static_cast<unsigned char>(s[n / 2]),
             c2 = static_cast<unsigned char>(s[n - 1]);
  p[0] = static_cast<char>(c0);
  p[n / 2] = static_cast<char>(c1);
  p[n - 1] = static_cast<char>(c2);
  return LineEndBits(uint64_t{c0} | uint64_t{c1} << 8 | uint64_t{c2} << 16) != 0;
}

// A text as one line at p (a carriage return or line feed becomes a blank) and CR LF. The
// room at p is the text's and two bytes more.
inline char* PutOneLine(char* p, std::string_view text) {
  const size_t n = text.size();
  bool mend;
  if (n == 0) {
    mend = false;
  } else if (n <= 16) {
    mend = CopyShortText(p, text.data(), n);
#ifdef __SSE2__
  } else if (n <= 64) {
    // A note's length: copied and looked at in the same sixteen-byte words, the last one
    // ending at the text's end (one pass over its bytes, no call).
    const char* s = text.data();
    const auto copy = [&](size_t at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + at), v);
      return LineEndBytes(v);
    };
    __m128i found = copy(n - 16);
    for (size_t i = 0; i + 16 < n; i += 16) found = _mm_or_si128(found, copy(i));
    mend = _mm_movemask_epi8(found) != 0;
#endif
  } else {
    std::memcpy(p, text.data(), n);
    mend = HasLineEnd(text);
  }
  // CR and LF are rare in a text: the copy is mended only when the text holds one.
  if (mend)
    for (size_t k = 0; k < n; ++k)
      if (p[k] == '\r' || p[k] == '\n') p[k] = ' ';
  p[n] = '\r';
  p[n + 1] = '\n';
  return p + n + 2;
}

}  // namespace

void AppendNumberLine(std::string& out, int16_t n) {
  char buf[kNumberLineMax];
  out.append(buf, static_cast<size_t>(PutNumberLine(buf, n) - buf));
}

namespace {
void AppendOneLine(std::string& out, const std::string& text) {
  const size_t from = out.size();
  out.resize(from + text.size() + 2);
  out.resize(static_cast<size_t>(PutOneLine(out.data() + from, text) - out.data()));
}
}  // namespace

void AppendRecordBytes(std::string& out, const MonthRecord& r) {
  AppendNumberLine(out, r.day);
  AppendNumberLine(out, r.time);
  AppendOneLine(out, r.text);
  AppendNumberLine(out, r.procedure);
  AppendNumberLine(out, r.status);
  AppendNumberLine(out, r.visit);
  AppendOneLine(out, r.note);
}

void MonthBytesWriter::Grow(size_t n) { out_.resize(std::max(pos_ + n, 2 * out_.size())); }

void MonthBytesWriter::Number(int16_t n) {
  char* p = Room(kNumberLineMax);
  pos_ = static_cast<size_t>(PutNumberLine(p, n) - out_.data());
}

void MonthBytesWriter::Lines(const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    char* p = Room(line.size() + 2);
    std::memcpy(p, line.data(), line.size());
    p[line.size()] = '\r';
    p[line.size() + 1] = '\n';
    pos_ += line.size() + 2;
  }
}

void MonthBytesWriter::Record(int16_t day, int16_t time, std::string_view text, int16_t procedure, int16_t status,
                              int16_t visit, std::string_view note) {
  char* p = Room(5 * kNumberLineMax + text.size() + note.size() + 4);
  p = PutNumberLine(p, day);
  p = PutNumberLine(p, time);
  p = PutOneLine(p, text);
  p = PutNumberLine(p, procedure);
  p = PutNumberLine(p, status);
  p = PutNumberLine(p, visit);
  p = PutOneLine(p, note);
  pos_ = static_cast<size_t>(p - out_.data());
}

namespace {
thread_local MonthBuffers sharedBuffers;
}  // namespace

MonthBuffersLease::MonthBuffersLease() : held_(sharedBuffers.busy ? &own_ : &sharedBuffers) { held_->busy = true; }

MonthBuffersLease::~MonthBuffersLease() { held_->busy = false; }

int16_t MonthFileReader::ReadNumber() {
  if (pos_ >= Count()) return 0;
  // The plain lines the program writes are read digit by digit, any other by the shared reader.
  return MonthNumberInline(LineAt(pos_++));
}

std::string_view MonthFileReader::ReadText() { return pos_ >= Count() ? std::string_view() : LineAt(pos_++); }

void MonthRecordText::CopyTo(MonthRecord& r) const {
  r.day = day;
  r.time = time;
  r.text.assign(text);
  r.procedure = procedure;
  r.status = status;
  r.visit = visit;
  r.note.assign(note);
}

// The day past any header lines; a record that has begun reads its missing lines as empty.
template <class Reader>
bool ReadMonthRecord(Reader& in, MonthRecordText& r) {
  if (in.AtEnd()) return false;
  r.day = in.ReadNumber();
  while (r.day == kMonthFileHeader) {
    if (in.AtEnd()) return false;
    r.day = in.ReadNumber();
  }
  r.time = in.ReadNumber();
  r.text = in.ReadText();
  // The entry loses its trailing blanks.
  size_t keep = r.text.size();
  while (keep > 0 && r.text[keep - 1] == ' ') --keep;
  r.text = r.text.substr(0, keep);
  r.procedure = in.ReadNumber();
  r.status = in.ReadNumber();
  r.visit = in.ReadNumber();
  r.note = in.ReadText();
  return true;
}

bool MonthFileReader::Next(MonthRecordText& r) { return ReadMonthRecord(*this, r); }

namespace {

// A line as platform::NextLine cuts it, for the lines the short paths below pass on.
[[gnu::noinline]] std::string_view CutLine(std::string_view bytes, size_t& pos) {
  std::string_view line;
  return platform::NextLine(bytes, pos, line) ? line : std::string_view();
}

[[gnu::noinline]] int16_t NumberOfLine(std::string_view line) { return MonthNumberInline(line); }

}  // namespace

namespace {

// A number line as the program writes it (a blank or "-", one to four digits, a blank, CR
// LF) at p, which has eight bytes or more: its length, and its value in `value`; 0 for any
// other line. The digits are read one by one: the records of a month come in day and row
// order, so how many digits each field has seldom changes from one record to the next and
// the branches are foreseen.
inline size_t WrittenNumberLine(const char* p, int& value) {
  const auto digit = [p](int i) { return static_cast<unsigned>(static_cast<unsigned char>(p[i])) - '0'; };
  if (p[0] != ' ' && p[0] != '-') return 0;
  unsigned d = digit(1);
  if (d > 9) return 0;
  int v = static_cast<int>(d);
  int i = 2;
  for (; i < 5 && (d = digit(i)) <= 9; ++i) v = v * 10 + static_cast<int>(d);
  // The blank and CR LF after the digits, from the line's first eight bytes.
  uint64_t w;
  std::memcpy(&w, p, 8);
  if (((w >> (8 * i)) & 0xFFFFFF) != 0x0A0D20) return 0;
  value = p[0] == '-' ? -v : v;
  return static_cast<size_t>(i) + 3;
}

}  // namespace

[[gnu::always_inline]] inline int16_t MonthBytesReader::ReadNumber() {
  // A line the program writes is read where it stands; any other line is cut by the line
  // rule and read by MonthNumber.
  if (bytes_.size() - pos_ >= 8) {
    int v;
    if (const size_t n = WrittenNumberLine(bytes_.data() + pos_, v); n != 0) {
      pos_ += n;
      return static_cast<int16_t>(v);
    }
  }
  return NumberOfLine(ReadText());
}

[[gnu::always_inline]] inline std::string_view MonthBytesReader::ReadText() {
  const char* s = bytes_.data() + pos_;
  const size_t left = bytes_.size() - pos_;
  // A line that ends where eight bytes at a time can look (all but the last few bytes of the
  // file) is cut where it stands; the rest by the line rule.
  for (size_t at = 0; at + 8 <= left; at += 8) {
    if (const uint64_t bits = LineEndBits(s + at); bits != 0) {
      const size_t end = at + static_cast<size_t>(__builtin_ctzll(bits)) / 8;
      pos_ += end + 1 + (s[end] == '\r' && end + 1 < left && s[end + 1] == '\n' ? 1 : 0);
      return std::string_view(s, end);
    }
  }
  return CutLine(bytes_, pos_);
}

namespace {

// The length of a text line of the written form at p: its CR LF found where eight bytes at a
// time can look, all before `end`. npos for a line that ends otherwise or too near `end`.
inline size_t WrittenTextLine(const char* p, const char* end) {
  const char* q = p;
#ifdef __SSE2__
  // Sixteen bytes at a time first (a note takes two or three looks instead of five), then the
  // rest eight at a time: the same bytes are looked at either way.
  for (; end - q >= 16; q += 16) {
    const unsigned bits = static_cast<unsigned>(
        _mm_movemask_epi8(LineEndBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)))));
    if (bits != 0) {
      const char* at = q + __builtin_ctz(bits);
      return at[0] == '\r' && end - at >= 2 && at[1] == '\n' ? static_cast<size_t>(at - p) : std::string_view::npos;
    }
  }
#endif
  for (; end - q >= 8; q += 8) {
    if (const uint64_t bits = LineEndBits(q); bits != 0) {
      const char* at = q + __builtin_ctzll(bits) / 8;
      return at[0] == '\r' && end - at >= 2 && at[1] == '\n' ? static_cast<size_t>(at - p) : std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

// A record in the form the writer gives it at `pos` (five number lines and two text lines
// as they are written, the day not the header value), read in one go with the place in
// local variables; `pos` moves past it. False, and nothing read, for any other record: the
// line-by-line reader then reads it, with the same result where both can.
inline bool ReadWrittenRecord(const char*& pos, const char* end, MonthRecordText& r) {
  const char* p = pos;
  // A written number line is at most eight bytes long and is read from its first eight, so
  // one look at the room left covers a run of them.
  const auto number = [&p](int& v) {
    const size_t n = WrittenNumberLine(p, v);
    p += n;
    return n != 0;
  };
  int day, time, procedure, status, visit;
  if (end - p < 2 * 8 || !number(day) || day == kMonthFileHeader || !number(time)) return false;
  const char* text = p;
  const size_t textSize = WrittenTextLine(p, end);
  if (textSize == std::string_view::npos) return false;
  p += textSize + 2;
  if (end - p < 3 * 8 || !number(procedure) || !number(status) || !number(visit)) return false;
  const char* note = p;
  const size_t noteSize = WrittenTextLine(p, end);
  if (noteSize == std::string_view::npos) return false;
  p += noteSize + 2;
  // The entry loses its trailing blanks.
  size_t keep = textSize;
  while (keep > 0 && text[keep - 1] == ' ') --keep;
  r.day = static_cast<int16_t>(day);
  r.time = static_cast<int16_t>(time);
  r.text = std::string_view(text, keep);
  r.procedure = static_cast<int16_t>(procedure);
  r.status = static_cast<int16_t>(status);
  r.visit = static_cast<int16_t>(visit);
  r.note = std::string_view(note, noteSize);
  pos = p;
  return true;
}

}  // namespace

bool MonthBytesReader::Next(MonthRecordText& r) {
  const char* p = bytes_.data() + pos_;
  if (ReadWrittenRecord(p, bytes_.data() + bytes_.size(), r)) {
    pos_ = static_cast<size_t>(p - bytes_.data());
    return true;
  }
  return ReadMonthRecord(*this, r);
}

bool MonthFileReader::Next(MonthRecord& r) {
  MonthRecordText t;
  if (!Next(t)) return false;
  t.CopyTo(r);
  return true;
}

}  // namespace calendar_data
