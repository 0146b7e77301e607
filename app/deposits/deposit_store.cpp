#include "deposits/deposit_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "base/plain_number.h"
#include "base/text.h"
#include "frame/screen.h"
#include "platform/files.h"

namespace deposits {

namespace {

constexpr int kMonthStart[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int64_t kWindowBytes = 64 * 1024;
constexpr int64_t kWholeFileBytes = 16 * 1024 * 1024;
const size_t kInnerCapacity = std::string().capacity();

using platform::IoStatus;

std::string WithCommas(int64_t n) {
  std::string s = std::to_string(n);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}

bool IsReadOnly(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// Gives every check text that views the window a text of its own: the window is about to
// change.
void OwnViewedTexts(DepositStore& s) {
  if (!s.textsViewWindow) return;
  for (CheckText& t : s.CheckTexts) t.OwnText();
  s.textsViewWindow = false;
}

// Up to [offset, offset + length) of the data file (less at its end), as a view into the
// window of the file kept in memory. A data file of ordinary size is read whole the first
// time, so that one run over the days of a year reads it once.
IoStatus ReadData(DepositStore& s, int64_t offset, int64_t length, std::string_view& out) {
  out = {};
  const auto fromWindow = [&] {
    const int64_t winEnd = s.windowStart + static_cast<int64_t>(s.window.size());
    if (offset < s.windowStart || offset >= winEnd) return;
    out = std::string_view(s.window).substr(static_cast<size_t>(offset - s.windowStart),
                                            static_cast<size_t>(std::min(length, winEnd - offset)));
  };
  if (offset >= s.windowStart && offset + length <= s.windowStart + static_cast<int64_t>(s.window.size())) {
    fromWindow();
    return IoStatus::Ok();
  }
  OwnViewedTexts(s);
  const int fd = ::open(s.dataPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return IoStatus::FromErrno(errno, s.dataPath);
  struct stat st{};
  if (::fstat(fd, &st) == 0) s.dataSize = st.st_size;
  const bool whole = s.dataSize <= kWholeFileBytes;
  const int64_t start = whole ? 0 : offset;
  const int64_t want = whole ? s.dataSize : std::max(length, kWindowBytes);
  s.window.resize(static_cast<size_t>(want));
  int64_t got = 0;
  while (got < want) {
    const ssize_t n = ::pread(fd, s.window.data() + got, static_cast<size_t>(want - got), start + got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      s.window.clear();
      s.windowStart = 0;
      return IoStatus::FromErrno(err, s.dataPath);
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  s.window.resize(static_cast<size_t>(got));
  s.windowStart = start;
  fromWindow();
  return IoStatus::Ok();
}

// Reads the amount line at `pos` when it is one as this program writes them: an optional
// blank and minus, one to fifteen digits with at most one point, trailing blanks, then a line
// end or the end of the bytes. Such a line holds an exact integer below 2^53 over an exact
// power of ten, so the one correctly rounded division gives what base::Val gives, and no
// CR or LF comes before its end, so it ends where platform::NextLine ends it. The line is
// found and read in one pass; `pos` moves past its line end as NextLine moves it. False,
// with `pos` unchanged, for any other line.
bool ReadPlainAmountLine(std::string_view bytes, size_t& pos, double& value) {
  const char* p = bytes.data() + pos;
  const char* const end = bytes.data() + bytes.size();
  if (p < end && *p == ' ') ++p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  base::PlainDigits d;
  p = base::ReadPlainDigits(p, end, [](char) { return false; }, d);
  while (p < end && *p == ' ') ++p;
  if (!base::PlainDigitsFit(d) || (p < end && *p != '\r' && *p != '\n')) return false;
  value = base::PlainDigitsValue(d, negative);
  if (p < end) p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
  pos = static_cast<size_t>(p - bytes.data());
  return true;
}

// Hands each check of a block's bytes to take(amount, text); true when the last amount line
// has no text line after it (that check is dropped).
template <typename Take>
bool DecodeChecks(std::string_view bytes, Take&& take) {
  size_t pos = 0;
  std::string_view amount, text;
  double value = 0;
  while (pos < bytes.size()) {
    if (!ReadPlainAmountLine(bytes, pos, value)) {
      platform::NextLine(bytes, pos, amount);
      value = base::Val(amount);
    }
    if (!platform::NextLine(bytes, pos, text)) return true;
    take(value, text);
  }
  return false;
}

void Tell(frame::Screen& screen, const std::string& text) { screen.MessageBox(text, "", frame::kMbOk); }

}  // namespace

DayIndexRecord DecodeIndexRecord(const char* b) {
  const auto u = [b](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[i])); };
  DayIndexRecord r;
  r.length = static_cast<int16_t>(static_cast<uint16_t>(u(0) | (u(1) << 8)));
  r.position = static_cast<int32_t>(u(2) | (u(3) << 8) | (u(4) << 16) | (u(5) << 24));
  return r;
}

void EncodeIndexRecord(const DayIndexRecord& r, char* b) {
  const auto len = static_cast<uint16_t>(r.length);
  const auto pos = static_cast<uint32_t>(r.position);
  b[0] = static_cast<char>(len & 0xFF);
  b[1] = static_cast<char>(len >> 8);
  for (int i = 0; i < 4; ++i) b[2 + i] = static_cast<char>((pos >> (8 * i)) & 0xFF);
}

int DayNumber(int month, int day) {
  if (month < 1 || month > 12) return 0;
  return kMonthStart[month] + day + (month > 2 ? 1 : 0);
}

int16_t WidenDepositYear(int year) {
  int y = year % 100;
  if (y < 0) y += 100;
  y += 1900;
  if (y < 1980) y += 100;
  return static_cast<int16_t>(y);
}

std::string YearTag(int year) {
  const int yy = ((year % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + yy / 10)) + static_cast<char>('0' + yy % 10);
}

std::string AmountLine(double amount) { return base::StrNum(amount) + " "; }

std::string DateText(int month, int day, int year) {
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

std::string EncodeDayBlock(const std::vector<StoredCheck>& checks) {
  std::string out;
  for (const StoredCheck& c : checks) {
    if (c.amount == 0) continue;
    out += AmountLine(c.amount);
    out += "\r\n";
    out += c.text;
    out += "\r\n";
  }
  return out;
}

std::vector<StoredCheck> DecodeDayBlock(const std::string& bytes, bool* cutOff) {
  // Lines end with CR LF, LF alone or CR alone; a last line without its end counts.
  std::vector<StoredCheck> checks;
  const bool cut = DecodeChecks(bytes, [&](double amount, std::string_view text) {
    checks.push_back({amount, std::string(text)});
  });
  if (cutOff) *cutOff = cut;
  return checks;
}

namespace {

// The bytes of the file at `path`, a name already found; none, and no failure, when no
// regular file has it.
IoStatus ReadFoundFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? IoStatus::Ok() : IoStatus::FromErrno(errno, path);
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return IoStatus::Ok();
  }
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(got + 4096);  // the file may have grown meanwhile
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      bytes.clear();
      return IoStatus::FromErrno(err, path);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return IoStatus::Ok();
}

}  // namespace

IoStatus OpenDepositFiles(DepositStore& s, frame::Screen& screen, const std::string& dataFolder,
                          int16_t& year) {
  year = WidenDepositYear(year);
  if (year == s.DepositYearOpen && dataFolder == s.openFolder && !s.indexPath.empty())
    return IoStatus::Ok();
  // No year is open until both of the new year's files are: a failure leaves none open, and
  // the next call tries again.
  s.DepositYearOpen = kNoDepositYear;
  const std::string y4 = std::to_string(year);
  s.openFolder = dataFolder;
  s.index.clear();
  OwnViewedTexts(s);
  s.window.clear();
  s.windowStart = 0;
  s.dataSize = 0;
  s.indexDamageTold = false;
  const std::string tag = YearTag(year);
  // Each name is looked up once, in any letter case, as the folder is at this call; the
  // files are then used by the names found, without looking them up again.
  s.indexPath = platform::ResolvePath(platform::JoinPath(dataFolder, "checks" + tag + ".dir"));
  s.dataPath = platform::ResolvePath(platform::JoinPath(dataFolder, "checks" + tag + ".dat"));

  IoStatus io;
  struct stat data{};
  const bool dataFound = ::stat(s.dataPath.c_str(), &data) == 0 && S_ISREG(data.st_mode);
  if (!dataFound) io = platform::ReplaceFile(s.dataPath, "");
  if (io) {
    std::string bytes;
    io = ReadFoundFile(s.indexPath, bytes);
    if (io && bytes.size() < 2) {
      bytes.assign(kIndexBytes, '\0');
      io = platform::ReplaceFile(s.indexPath, bytes);
    }
    if (io) s.index = std::move(bytes);
  }
  if (io && dataFound) s.dataSize = data.st_size;
  if (!io) {
    s.indexPath.clear();
    s.dataPath.clear();
    s.index.clear();
    Tell(screen, "The deposit files of " + y4 + " cannot be opened: " + io.message + ".");
    return io;
  }
  s.DepositYearOpen = year;
  if (s.DepositYearRange[0].empty() || y4 < s.DepositYearRange[0]) s.DepositYearRange[0] = y4;
  if (s.DepositYearRange[1].empty() || y4 > s.DepositYearRange[1]) s.DepositYearRange[1] = y4;
  return io;
}

DayIndexRecord ReadDayRecord(const DepositStore& s, int dayNumber) {
  if (dayNumber < 1 || dayNumber > kDaySlots) return {};
  const size_t at = static_cast<size_t>(dayNumber - 1) * kIndexRecordSize;
  if (at + kIndexRecordSize > s.index.size()) return {};
  return DecodeIndexRecord(s.index.data() + at);
}

namespace {

// Reads one day's block and hands its checks to take(amount, text); the returned DayRead
// holds no checks. The date of the messages is made only when one is shown.
template <typename Take>
DayRead ReadDay(DepositStore& s, frame::Screen& screen, int16_t month, int16_t day, Take&& take) {
  DayRead r;
  const auto date = [&] { return DateText(month, day, s.DepositYearOpen); };
  if (s.index.size() != static_cast<size_t>(kIndexBytes) && !s.indexDamageTold) {
    s.indexDamageTold = true;
    r.damaged = true;
    Tell(screen, "The deposit index " + s.indexPath + " is damaged (reading " + date() + "): it is " +
                     WithCommas(static_cast<int64_t>(s.index.size())) +
                     " bytes long instead of 2,196. Days that it does not hold read as having no deposit.");
  }
  const DayIndexRecord rec = ReadDayRecord(s, DayNumber(month, day));
  if (rec.position == 0) return r;
  r.hasDeposit = true;
  const auto damage = [&](const char* why) {
    r.damaged = true;
    Tell(screen, "The deposit file " + s.dataPath + " is damaged at " + date() + ": " + why +
                     " The checks that could be read were loaded.");
  };
  if (rec.length < 0 || rec.position < 0) {
    damage("the day's record gives a negative length or position.");
    return r;
  }
  if (rec.length == 0) return r;
  std::string_view block;
  r.io = ReadData(s, int64_t{rec.position} - 1, rec.length, block);
  if (!r.io) {
    Tell(screen, "The deposit of " + date() + " cannot be read: " + r.io.message + ".");
    return r;
  }
  if (int64_t{rec.position} - 1 >= s.dataSize) {
    damage("the day's record points past the end of the file.");
    return r;
  }
  const bool cutOff = DecodeChecks(block, take);
  if (static_cast<int64_t>(block.size()) < rec.length)
    damage("the file ends before the end of the day's checks.");
  else if (cutOff)
    damage("the last check has no text line.");
  return r;
}

}  // namespace

DayRead ReadDayChecks(DepositStore& s, frame::Screen& screen, int16_t month, int16_t day) {
  std::vector<StoredCheck> checks;
  DayRead r = ReadDay(s, screen, month, day, [&](double amount, std::string_view text) {
    checks.push_back({amount, std::string(text)});
  });
  r.checks = std::move(checks);
  return r;
}

DayRead VisitDayChecks(DepositStore& s, frame::Screen& screen, int16_t month, int16_t day,
                       const std::function<void(double amount, std::string_view text)>& take) {
  return ReadDay(s, screen, month, day, take);
}

void BeginLoadingRun(DepositStore& s) { s.CheckLimitWarned = 0; }

LoadOutcome LoadDayChecks(DepositStore& s, frame::Screen& screen, const std::string& dataFolder,
                          int16_t& count, int16_t month, int16_t day, int16_t& year) {
  LoadOutcome out;
  out.io = OpenDepositFiles(s, screen, dataFolder, year);
  if (!out.io) return out;
  const int last = std::min<int>(s.CheckLimit - 1, kCheckTableSize - 2);
  int i = std::max<int>(count, 0);
  // The checks go straight from the file's bytes into the tables: their texts as views of
  // the window that holds the file.
  const DayRead r = ReadDay(s, screen, month, day, [&](double amount, std::string_view text) {
    if (i > last) {
      out.limitReached = true;
      return;
    }
    const auto k = static_cast<size_t>(i);
    s.CheckAmounts[k] = amount;
    // A view only of a window in memory of its own (not a string's inner buffer), which
    // stays where it is when the store is moved.
    if (s.window.capacity() > kInnerCapacity) {
      s.CheckTexts[k].ViewOf(text);
      s.textsViewWindow = true;
    } else {
      s.CheckTexts[k] = text;
    }
    s.CheckMonth[k] = month;
    s.CheckDay[k] = day;
    s.CheckYear[k] = year;
    ++i;
  });
  out.io = r.io;
  out.damaged = r.damaged;
  if (!r.hasDeposit) return out;
  if (i > count) count = static_cast<int16_t>(i);
  if (count >= 0 && count <= last) {
    s.CheckTexts[static_cast<size_t>(count)].clear();
    s.CheckAmounts[static_cast<size_t>(count)] = 0;
  }
  if (out.limitReached && s.CheckLimitWarned == 0) {
    s.CheckLimitWarned = 1;
    screen.Beep();
    Tell(screen, "Check limit exceeded. Checks NOT LOADED OR CONSIDERED after " + base::StrNum(month) + "/" +
                     base::StrNum(day) + "/" + base::StrNum(year) + "!");
  }
  return out;
}

SaveOutcome SaveDayBlock(DepositStore& s, frame::Screen& screen, const std::string& dataFolder,
                         int16_t first, int16_t month, int16_t day, int16_t& year, int16_t count,
                         bool cashIncluded) {
  SaveOutcome out;
  out.io = OpenDepositFiles(s, screen, dataFolder, year);
  if (!out.io) return out;
  const std::string date = DateText(month, day, year);
  const auto fail = [&](IoStatus io) {
    out.io = std::move(io);
    Tell(screen, "The deposit of " + date + " was not saved: " + out.io.message + ".");
    return out;
  };
  const int dayNumber = DayNumber(month, day);
  if (dayNumber < 1 || day < 1 || day > 31)
    return fail(IoStatus::Fail(platform::kErrBadFileName, date + " is not a day of the year"));

  std::vector<StoredCheck> checks;
  for (int i = std::max<int>(first, 0); i <= first + count && i < kCheckTableSize; ++i) {
    const auto k = static_cast<size_t>(i);
    if (s.CheckAmounts[k] == 0) continue;
    checks.push_back({s.CheckAmounts[k], s.CheckTexts[k]});
    const std::string_view t = s.CheckTexts[k];
    if (!t.empty() && t[0] == '+') continue;
    if (!cashIncluded && !t.empty() && t[0] == '$') continue;
    out.exportTotal += s.CheckAmounts[k];
  }
  const std::string block = EncodeDayBlock(checks);
  if (block.empty()) {
    out.exportTotal = 0;
    return out;
  }
  if (block.size() > static_cast<size_t>(kMaxBlockLength))
    return fail(IoStatus::Fail(platform::kErrDiskFull, "its checks take " + WithCommas(static_cast<int64_t>(block.size())) +
                                                            " bytes, more than the 32,767 a day can hold"));
  if (IsReadOnly(s.dataPath)) return fail(IoStatus::Fail(platform::kErrPermissionDenied, s.dataPath + " is read-only"));
  if (IsReadOnly(s.indexPath)) return fail(IoStatus::Fail(platform::kErrPermissionDenied, s.indexPath + " is read-only"));

  // Append the block and flush it before the index may point at it.
  const int fd = ::open(s.dataPath.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return fail(IoStatus::FromErrno(errno, s.dataPath));
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(IoStatus::FromErrno(err, s.dataPath));
  }
  const int64_t oldSize = st.st_size;
  if (oldSize + 1 > INT32_MAX) {
    ::close(fd);
    return fail(IoStatus::Fail(platform::kErrDiskFull, s.dataPath + " is full"));
  }
  int64_t done = 0;
  int err = 0;
  while (done < static_cast<int64_t>(block.size())) {
    const ssize_t n = ::pwrite(fd, block.data() + done, block.size() - static_cast<size_t>(done), oldSize + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += n;
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  const auto undoAppend = [&] {
    if (::ftruncate(fd, oldSize) == 0) (void)::fsync(fd);
  };
  if (err != 0) {
    undoAppend();
    ::close(fd);
    return fail(IoStatus::FromErrno(err, s.dataPath));
  }

  std::string index = s.index;
  if (index.size() < static_cast<size_t>(kIndexBytes)) index.resize(kIndexBytes, '\0');
  const DayIndexRecord rec{static_cast<int16_t>(block.size()), static_cast<int32_t>(oldSize + 1)};
  EncodeIndexRecord(rec, index.data() + static_cast<size_t>(dayNumber - 1) * kIndexRecordSize);
  IoStatus io = platform::ReplaceFile(s.indexPath, index);
  if (!io) {
    undoAppend();
    ::close(fd);
    return fail(std::move(io));
  }
  ::close(fd);
  s.index = std::move(index);
  s.dataSize = oldSize + static_cast<int64_t>(block.size());
  OwnViewedTexts(s);
  s.window.clear();
  s.windowStart = 0;
  out.written = true;
  return out;
}

IoStatus VoidDayRecord(DepositStore& s, frame::Screen& screen, int16_t month, int16_t day) {
  const std::string date = DateText(month, day, s.DepositYearOpen);
  const auto fail = [&](IoStatus io) {
    Tell(screen, "The deposit of " + date + " was not voided: " + io.message + ".");
    return io;
  };
  const int dayNumber = DayNumber(month, day);
  if (dayNumber < 1 || dayNumber > kDaySlots || day < 1 || s.indexPath.empty())
    return fail(IoStatus::Fail(platform::kErrBadFileName, date + " is not a day of the year"));
  if (IsReadOnly(s.indexPath)) return fail(IoStatus::Fail(platform::kErrPermissionDenied, s.indexPath + " is read-only"));
  std::string index = s.index;
  if (index.size() < static_cast<size_t>(kIndexBytes)) index.resize(kIndexBytes, '\0');
  EncodeIndexRecord(DayIndexRecord{}, index.data() + static_cast<size_t>(dayNumber - 1) * kIndexRecordSize);
  IoStatus io = platform::ReplaceFile(s.indexPath, index);
  if (!io) return fail(std::move(io));
  s.index = std::move(index);
  return io;
}

}  // namespace deposits
