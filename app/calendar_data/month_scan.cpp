#include "calendar_data/month_scan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "base/text.h"
#include "calendar_data/month_file.h"
#include "platform/files.h"

namespace calendar_data {

namespace {

// The line ends of the 64 bytes from `p` as a bit mask (bit q for byte q); `avail` bytes are
// real, the rest of a short last block counts as bytes that end no line. `carriedCr` says the
// byte before `p` was a CR; on return it says whether the block's last byte is one.
uint64_t LineEndMask(const char* p, size_t avail, uint64_t& carriedCr) {
  char tail[64];
  if (avail < 64) {
    __builtin_memset(tail, 0, sizeof tail);
    __builtin_memcpy(tail, p, avail);
    p = tail;
  }
  uint64_t cr = 0, lf = 0;
#if defined(__SSE2__)
  const __m128i crs = _mm_set1_epi8('\r'), lfs = _mm_set1_epi8('\n');
  for (int q = 0; q < 4; ++q) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * q));
    cr |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, crs)))) << (16 * q);
    lf |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lfs)))) << (16 * q);
  }
#else
  for (int q = 0; q < 64; ++q) {
    cr |= static_cast<uint64_t>(p[q] == '\r') << q;
    lf |= static_cast<uint64_t>(p[q] == '\n') << q;
  }
#endif
  // A LF right after a CR belongs to the CR's line end.
  const uint64_t ends = cr | (lf & ~((cr << 1) | carriedCr));
  carriedCr = cr >> 63;
  return ends;
}

}  // namespace

void LineIndex::Build(std::string_view bytes, size_t through) {
  data_ = bytes.data();
  size_ = bytes.size();
  count_ = 0;
  // At most one line end per byte, and one more for a last line without its end.
  if (ends_.size() < size_ + 1) ends_.resize(size_ + 1);
  uint32_t* out = ends_.data();
  size_t k = 0;
  uint64_t carriedCr = 0;  // the last byte of the block before was a CR
  size_t base = 0;
  for (; base < size_; base += 64) {
    if (base > through && k >= 8 && out[k - 8] > through) break;
    uint64_t ends = LineEndMask(data_ + base, size_ - base, carriedCr);
    while (ends != 0) {
      out[k++] = static_cast<uint32_t>(base + static_cast<size_t>(__builtin_ctzll(ends)));
      ends &= ends - 1;
    }
  }
  // A last line without its end.
  if (base >= size_ && size_ > 0 && (k == 0 || NextStart(out[k - 1]) < size_)) out[k++] = static_cast<uint32_t>(size_);
  count_ = k;
}

void LineWalker::LoadBlock() {
  mask_ = LineEndMask(data_ + loaded_, size_ - loaded_, carriedCr_);
  base_ = loaded_;
  loaded_ += 64;
}

int16_t MonthNumber(std::string_view line) {
  size_t i = 0;
  const size_t n = line.size();
  while (i < n && line[i] == ' ') ++i;
  const bool negative = i < n && line[i] == '-';
  if (negative) ++i;
  int v = 0, digits = 0;
  for (; i < n && digits <= 4 && line[i] >= '0' && line[i] <= '9'; ++i, ++digits) v = v * 10 + (line[i] - '0');
  while (i < n && line[i] == ' ') ++i;
  if (i == n && digits >= 1 && digits <= 4) return static_cast<int16_t>(negative ? -v : v);
  return base::ToInt16(base::Val(line));
}

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Fold(char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? 0x20 : 0); }

}  // namespace

struct RecordWalkerAccess {
  // One record, its day line cut and read like any other line.
  static bool Next(RecordWalker& w, size_t& dayStart, size_t& recordEnd) {
    LineWalker& lines = w.lines_;
    size_t end = 0;
    do {
      if (!lines.Next(dayStart, end)) return false;
    } while (IsHeaderDayLine(w.bytes_.substr(dayStart, end - dayStart)));
    lines.Skip(6, recordEnd);
    return true;
  }

#if defined(__x86_64__) && defined(__GNUC__)
#define KEVRA_COUNTING_WALK __attribute__((target("avx2,bmi2,popcnt")))
  // The line ends of every block of the bytes, as LineWalker finds them, how many come
  // before each block, and the block of each.
  KEVRA_COUNTING_WALK static void CountBlocks(RecordWalker& w) {
    const char* data = w.bytes_.data();
    const size_t size = w.bytes_.size();
    const size_t blocks = (size + 63) / 64;
    RecordWalker::Counts& c = w.counts_;
    c.masks.resize(blocks + 1);
    c.before.resize(blocks + 2);
    // Sixteen entries are written at a time; a block rarely has more line ends.
    if (c.blockOf.size() < size + 16) c.blockOf.resize(size + 16);
    uint64_t* masks = c.masks.data();
    uint32_t* before = c.before.data();
    uint32_t* blockOf = c.blockOf.data();
    const __m256i crs = _mm256_set1_epi8('\r'), lfs = _mm256_set1_epi8('\n');
    uint64_t carriedCr = 0;
    uint32_t ends = 0;
    for (size_t k = 0; k < blocks; ++k) {
      const char* p = data + 64 * k;
      char tail[64];
      if (size - 64 * k < 64) {
        __builtin_memset(tail, 0, sizeof tail);
        __builtin_memcpy(tail, p, size - 64 * k);
        p = tail;
      }
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
      const uint64_t cr = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, crs))) |
                          uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, crs)))} << 32;
      const uint64_t lf = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lfs))) |
                          uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lfs)))} << 32;
      const uint64_t m = cr | (lf & ~((cr << 1) | carriedCr));
      carriedCr = cr >> 63;
      masks[k] = m;
      before[k] = ends;
      const auto n = static_cast<uint32_t>(__builtin_popcountll(m));
      const __m256i mark = _mm256_set1_epi32(static_cast<int>(k));
      for (uint32_t q = 0; q < n; q += 16) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(blockOf + ends + q), mark);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(blockOf + ends + q + 8), mark);
      }
      ends += n;
    }
    masks[blocks] = 0;
    before[blocks] = ends;
    before[blocks + 1] = ends;
    w.ends_ = ends;
    w.counted_ = true;
  }

  // Where line end `i` (i < ends_) lies.
  KEVRA_COUNTING_WALK __attribute__((always_inline)) static inline size_t EndOf(const RecordWalker::Counts& c,
                                                                               size_t i) {
    const uint32_t b = c.blockOf[i];
    const uint64_t bit = _pdep_u64(uint64_t{1} << (i - c.before[b]), c.masks[b]);
    return 64 * size_t{b} + static_cast<size_t>(__builtin_ctzll(bit));
  }

  // The records are found by the index of their day lines: seven lines after the last one
  // unless a header came between, and each line's end is looked up without walking to it.
  KEVRA_COUNTING_WALK static bool NextEndingAfterCounting(RecordWalker& w, size_t place, size_t& dayStart,
                                                         size_t& recordEnd) {
    if (!w.counted_) CountBlocks(w);
    const RecordWalker::Counts& c = w.counts_;
    const char* data = w.bytes_.data();
    const size_t size = w.bytes_.size();
    const size_t ends = w.ends_;
    // A last line without its end counts as a line.
    const size_t afterLastEnd = ends == 0 ? 0 : w.lines_.StartAfter(EndOf(c, ends - 1));
    const size_t lines = ends + (afterLastEnd < size ? 1 : 0);
    size_t d = w.day_;
    bool found = false;
    while (d < lines) {
      // After a CR LF, a day line " d " or " dd " ended by a CR: one or two bytes of
      // 0x30..0x3F read as less than 100 whatever they are, so the line is no header.
      bool plainDay = false;
      size_t e = 0;
      if (d > 0) {
        e = EndOf(c, d - 1);
        if (e + 8 <= size) {
          uint64_t v = 0;
          __builtin_memcpy(&v, data + e, 8);
          plainDay =
              (v & 0xFFFFF0FFFFFFull) == 0x0D2030200A0Dull || (v & 0xFFFFF0F0FFFFFFull) == 0x0D203030200A0Dull;
        }
      }
      if (plainDay) {
        dayStart = e + 2;
      } else {
        dayStart = d == 0 ? 0 : w.lines_.StartAfter(e);
        const size_t dayEnd = d < ends ? EndOf(c, d) : size;
        if (IsHeaderDayLine(w.bytes_.substr(dayStart, dayEnd - dayStart))) {
          ++d;
          continue;
        }
      }
      // The note is line d + 6; lines missing at the end leave the record to the end.
      recordEnd = d + 6 < ends ? EndOf(c, d + 6) : size;
      d += 7;
      if (recordEnd > place) {
        found = true;
        break;
      }
    }
    w.day_ = d;
    return found;
  }
#endif
};

namespace {
#if defined(__x86_64__) && defined(__GNUC__)
const bool kCountingWalk =
    __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#endif
}  // namespace

void RecordWalker::FindAll(std::string_view upper, std::vector<size_t>& places) {
  places.clear();
  if (upper.empty()) return;
  for (size_t from = 0; from + upper.size() <= bytes_.size();) {
    const size_t at = FindUpperCased(bytes_.substr(from), upper);
    if (at == std::string_view::npos) break;
    places.push_back(from + at);
    from += at + 1;
  }
}

bool RecordWalker::Next(size_t& dayStart, size_t& recordEnd) {
  return RecordWalkerAccess::Next(*this, dayStart, recordEnd);
}

bool RecordWalker::NextEndingAfter(size_t place, size_t& dayStart, size_t& recordEnd) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (kCountingWalk) return RecordWalkerAccess::NextEndingAfterCounting(*this, place, dayStart, recordEnd);
#endif
  do {
    if (!Next(dayStart, recordEnd)) return false;
  } while (recordEnd <= place);
  return true;
}

bool MonthRecordScanner::Next(MonthRecordView& r) {
  if (AtEnd()) return false;
  r.dayLine = Line();
  while (MonthNumber(r.dayLine) == kMonthFileHeader) {
    if (AtEnd()) return false;
    r.dayLine = Line();
  }
  r.timeLine = Line();
  std::string_view text = Line();
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  r.text = text;
  for (int i = 0; i < 3; ++i) Line();  // procedure, status, visit
  r.note = Line();
  return true;
}

namespace {

bool HoldsAt(const char* at, std::string_view upper) {
  for (size_t k = 0; k < upper.size(); ++k)
    if (Upper(at[k]) != upper[k]) return false;
  return true;
}

}  // namespace

namespace {

// The positions from `i` on that a whole vector of positions fits, tested 16 (SSE2) or 32
// (AVX2) at a time. A byte b can stand for an upper-case letter L when (b | 0x20) ==
// (L | 0x20), which lets through L and its lower case only, and for any other byte c when
// b == c; positions whose first and last bytes both pass are checked in full. Returns the
// match or npos, and leaves `i` at the first position not tested.
#if defined(__SSE2__)
size_t FindBySse2(const char* data, size_t last, std::string_view upper, size_t& i) {
  const size_t n = upper.size();
  const char firstFold = Fold(upper[0]), lastFold = Fold(upper[n - 1]);
  const __m128i first = _mm_set1_epi8(static_cast<char>(upper[0] | firstFold));
  const __m128i firstMask = _mm_set1_epi8(firstFold);
  const __m128i lastByte = _mm_set1_epi8(static_cast<char>(upper[n - 1] | lastFold));
  const __m128i lastMask = _mm_set1_epi8(lastFold);
  for (; i + 15 <= last; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + n - 1));
    const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstMask), first),
                                       _mm_cmpeq_epi8(_mm_or_si128(b, lastMask), lastByte));
    for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
      if (HoldsAt(data + at, upper)) return at;
    }
  }
  return std::string_view::npos;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define KEVRA_FIND_AVX2 1
__attribute__((target("avx2"))) size_t FindByAvx2(const char* data, size_t last, std::string_view upper,
                                                  size_t& i) {
  const size_t n = upper.size();
  const char firstFold = Fold(upper[0]), lastFold = Fold(upper[n - 1]);
  const __m256i first = _mm256_set1_epi8(static_cast<char>(upper[0] | firstFold));
  const __m256i firstMask = _mm256_set1_epi8(firstFold);
  const __m256i lastByte = _mm256_set1_epi8(static_cast<char>(upper[n - 1] | lastFold));
  const __m256i lastMask = _mm256_set1_epi8(lastFold);
  for (; i + 31 <= last; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + n - 1));
    const __m256i hits = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, firstMask), first),
                                          _mm256_cmpeq_epi8(_mm256_or_si256(b, lastMask), lastByte));
    for (auto mask = static_cast<unsigned>(_mm256_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
      if (HoldsAt(data + at, upper)) return at;
    }
  }
  return std::string_view::npos;
}
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

size_t FindUpperCased(std::string_view bytes, std::string_view upper) {
  const size_t n = upper.size();
  if (n == 0) return 0;
  if (n > bytes.size()) return std::string_view::npos;
  const size_t last = bytes.size() - n;  // the last position a match can start at
  const char* data = bytes.data();
  size_t i = 0;
#if defined(KEVRA_FIND_AVX2)
  if (kHasAvx2)
    if (const size_t at = FindByAvx2(data, last, upper, i); at != std::string_view::npos) return at;
#endif
#if defined(__SSE2__)
  if (const size_t at = FindBySse2(data, last, upper, i); at != std::string_view::npos) return at;
#endif
  for (; i <= last; ++i)
    if (HoldsAt(data + i, upper)) return i;
  return std::string_view::npos;
}

}  // namespace calendar_data
