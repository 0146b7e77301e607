#include "deposits/deposit_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "base/text.h"
#include "frame/screen.h"
#include "platform/files.h"

namespace deposits {

namespace {

constexpr int kMonthStart[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int64_t kWindowBytes = 64 * 1024;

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

// Reads [offset, offset + length) of the data file (less at its end) through the window.
IoStatus ReadData(DepositStore& s, int64_t offset, int64_t length, std::string& out) {
  out.clear();
  const int64_t winEnd = s.windowStart + static_cast<int64_t>(s.window.size());
  if (offset >= s.windowStart && offset + length <= winEnd) {
    out = s.window.substr(static_cast<size_t>(offset - s.windowStart), static_cast<size_t>(length));
    return IoStatus::Ok();
  }
  const int fd = ::open(s.dataPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return IoStatus::FromErrno(errno, s.dataPath);
  struct stat st{};
  if (::fstat(fd, &st) == 0) s.dataSize = st.st_size;
  const int64_t want = std::max(length, kWindowBytes);
  std::string buf(static_cast<size_t>(want), '\0');
  int64_t got = 0;
  while (got < want) {
    const ssize_t n = ::pread(fd, buf.data() + got, static_cast<size_t>(want - got), offset + got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return IoStatus::FromErrno(err, s.dataPath);
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  buf.resize(static_cast<size_t>(got));
  s.windowStart = offset;
  s.window = std::move(buf);
  out = s.window.substr(0, static_cast<size_t>(std::min(length, got)));
  return IoStatus::Ok();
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
  if (cutOff) *cutOff = false;
  size_t pos = 0;
  const auto nextLine = [&](std::string& line) {
    if (pos >= bytes.size()) return false;
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    line.assign(bytes, pos, end - pos);
    pos = end;
    if (pos < bytes.size() && bytes[pos] == '\r') {
      ++pos;
      if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    } else if (pos < bytes.size()) {
      ++pos;
    }
    return true;
  };
  std::string amount, text;
  while (nextLine(amount)) {
    if (!nextLine(text)) {
      if (cutOff) *cutOff = true;
      break;
    }
    checks.push_back({base::Val(amount), text});
  }
  return checks;
}

IoStatus OpenDepositFiles(DepositStore& s, frame::Screen& screen, const std::string& dataFolder,
                          int16_t& year) {
  year = WidenDepositYear(year);
  if (year == s.DepositYearOpen && dataFolder == s.openFolder && !s.indexPath.empty())
    return IoStatus::Ok();
  s.DepositYearOpen = year;
  const std::string y4 = std::to_string(year);
  if (s.DepositYearRange[0].empty() || y4 < s.DepositYearRange[0]) s.DepositYearRange[0] = y4;
  if (s.DepositYearRange[1].empty() || y4 > s.DepositYearRange[1]) s.DepositYearRange[1] = y4;
  s.openFolder = dataFolder;
  s.index.clear();
  s.window.clear();
  s.windowStart = 0;
  s.dataSize = 0;
  s.indexDamageTold = false;
  const std::string tag = YearTag(year);
  s.indexPath = platform::ResolvePath(platform::JoinPath(dataFolder, "checks" + tag + ".dir"));
  s.dataPath = platform::ResolvePath(platform::JoinPath(dataFolder, "checks" + tag + ".dat"));

  IoStatus io;
  if (!platform::FileExists(s.dataPath)) io = platform::ReplaceFile(s.dataPath, "");
  if (io) {
    std::string bytes;
    if (platform::FileExists(s.indexPath)) io = platform::ReadFileBytes(s.indexPath, bytes);
    if (io && bytes.size() < 2) {
      bytes.assign(kIndexBytes, '\0');
      io = platform::ReplaceFile(s.indexPath, bytes);
    }
    if (io) s.index = std::move(bytes);
  }
  if (io) {
    struct stat st{};
    if (::stat(s.dataPath.c_str(), &st) == 0) s.dataSize = st.st_size;
  }
  if (!io) {
    s.indexPath.clear();
    s.dataPath.clear();
    Tell(screen, "The deposit files of " + y4 + " cannot be opened: " + io.message + ".");
  }
  return io;
}

DayIndexRecord ReadDayRecord(const DepositStore& s, int dayNumber) {
  if (dayNumber < 1 || dayNumber > kDaySlots) return {};
  const size_t at = static_cast<size_t>(dayNumber - 1) * kIndexRecordSize;
  if (at + kIndexRecordSize > s.index.size()) return {};
  return DecodeIndexRecord(s.index.data() + at);
}

DayRead ReadDayChecks(DepositStore& s, frame::Screen& screen, int16_t month, int16_t day) {
  DayRead r;
  const std::string date = DateText(month, day, s.DepositYearOpen);
  if (s.index.size() != static_cast<size_t>(kIndexBytes) && !s.indexDamageTold) {
    s.indexDamageTold = true;
    r.damaged = true;
    Tell(screen, "The deposit index " + s.indexPath + " is damaged (reading " + date + "): it is " +
                     WithCommas(static_cast<int64_t>(s.index.size())) +
                     " bytes long instead of 2,196. Days that it does not hold read as having no deposit.");
  }
  const DayIndexRecord rec = ReadDayRecord(s, DayNumber(month, day));
  if (rec.position == 0) return r;
  r.hasDeposit = true;
  const auto damage = [&](const std::string& why) {
    r.damaged = true;
    Tell(screen, "The deposit file " + s.dataPath + " is damaged at " + date + ": " + why +
                     " The checks that could be read were loaded.");
  };
  if (rec.length < 0 || rec.position < 0) {
    damage("the day's record gives a negative length or position.");
    return r;
  }
  if (rec.length == 0) return r;
  std::string block;
  r.io = ReadData(s, int64_t{rec.position} - 1, rec.length, block);
  if (!r.io) {
    Tell(screen, "The deposit of " + date + " cannot be read: " + r.io.message + ".");
    return r;
  }
  if (int64_t{rec.position} - 1 >= s.dataSize) {
    damage("the day's record points past the end of the file.");
    return r;
  }
  bool cutOff = false;
  r.checks = DecodeDayBlock(block, &cutOff);
  if (static_cast<int64_t>(block.size()) < rec.length)
    damage("the file ends before the end of the day's checks.");
  else if (cutOff)
    damage("the last check has no text line.");
  return r;
}

void BeginLoadingRun(DepositStore& s) { s.CheckLimitWarned = 0; }

LoadOutcome LoadDayChecks(DepositStore& s, frame::Screen& screen, const std::string& dataFolder,
                          int16_t& count, int16_t month, int16_t day, int16_t& year) {
  LoadOutcome out;
  out.io = OpenDepositFiles(s, screen, dataFolder, year);
  if (!out.io) return out;
  DayRead r = ReadDayChecks(s, screen, month, day);
  out.io = r.io;
  out.damaged = r.damaged;
  if (!r.hasDeposit) return out;
  const int last = std::min<int>(s.CheckLimit - 1, kCheckTableSize - 2);
  int i = std::max<int>(count, 0);
  for (const StoredCheck& c : r.checks) {
    if (i > last) {
      out.limitReached = true;
      break;
    }
    const auto k = static_cast<size_t>(i);
    s.CheckAmounts[k] = c.amount;
    s.CheckTexts[k] = c.text;
    s.CheckMonth[k] = month;
    s.CheckDay[k] = day;
    s.CheckYear[k] = year;
    ++i;
  }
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
    const std::string& t = s.CheckTexts[k];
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
  s.window.clear();
  s.windowStart = 0;
  out.written = true;
  return out;
}

}  // namespace deposits
