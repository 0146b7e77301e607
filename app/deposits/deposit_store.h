// The year's pair of deposit files in the data folder: the day index checks<yy>.dir (366
// records of a little-endian 16-bit length and 32-bit 1-based position) and the data file
// checks<yy>.dat (for each check an amount line and a text line, CR LF, Windows-1252),
// together with the shared check tables that a day is loaded into and saved from.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_table.h"
#include "platform/errors.h"

namespace frame {
struct Screen;
}

namespace deposits {

constexpr int kDaySlots = 366;
constexpr int kIndexRecordSize = 6;
constexpr int kIndexBytes = kDaySlots * kIndexRecordSize;  // 2,196
constexpr int kCheckTableSize = 3002;                        // indices 0..3001
constexpr int kMaxBlockLength = 32767;

struct DayIndexRecord {
  int16_t length = 0;
  int32_t position = 0;  // 1-based; 0 = no deposit that day
  bool operator==(const DayIndexRecord&) const = default;
};

// Six bytes, little-endian, field by field.
DayIndexRecord DecodeIndexRecord(const char* bytes);
void EncodeIndexRecord(const DayIndexRecord& r, char* bytes);

// Day slot 1..366 of month 1..12 and day: February always counts 29 days.
int DayNumber(int month, int day);
// A two- or four-digit year as a four-digit year between 1980 and 2079.
int16_t WidenDepositYear(int year);
// The last two digits of a four-digit year, two characters ("04").
std::string YearTag(int year);
// The amount line of a check without its line end: sign position, shortest number, blank.
std::string AmountLine(double amount);

// One check as it stands in a day block.
struct StoredCheck {
  double amount = 0;
  std::string text;
  bool operator==(const StoredCheck&) const = default;
};

// The bytes of a day block for these checks (checks of amount 0 are left out).
std::string EncodeDayBlock(const std::vector<StoredCheck>& checks);
// The checks of a block's bytes. A block whose last amount line has no text line after it
// drops that check and reports `cutOff`.
std::vector<StoredCheck> DecodeDayBlock(const std::string& bytes, bool* cutOff = nullptr);

// A check's text in the tables. A load leaves it a view into the data file's bytes that the
// store keeps, so that a year's checks are not copied one by one; setting it gives it a text
// of its own, and so does a copy. The store gives every view a text of its own before those
// bytes change.
class CheckText {
 public:
  CheckText() = default;
  CheckText(const CheckText& o) : own_(o.view()) {}
  CheckText& operator=(const CheckText& o) {
    if (this != &o) Set(o.view());
    return *this;
  }
  CheckText& operator=(std::string_view s) { return Set(s); }
  CheckText& operator=(const std::string& s) { return Set(s); }
  CheckText& operator=(const char* s) { return Set(s); }
  CheckText& operator=(std::string&& s) {
    own_ = std::move(s);
    viewing_ = false;
    return *this;
  }
  std::string_view view() const { return viewing_ ? std::string_view(data_, size_) : std::string_view(own_); }
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  bool empty() const { return view().empty(); }
  size_t size() const { return view().size(); }
  char operator[](size_t i) const { return view()[i]; }
  void clear() {
    own_.clear();
    viewing_ = false;
  }
  friend bool operator==(const CheckText& a, std::string_view b) { return a.view() == b; }

  // For the store: a view of bytes it keeps, and the text of its own that replaces it.
  void ViewOf(std::string_view bytes) {
    data_ = bytes.data();
    size_ = bytes.size();
    viewing_ = true;
  }
  void OwnText() {
    if (viewing_) Set(std::string_view(data_, size_));
  }

 private:
  CheckText& Set(std::string_view s) {
    own_.assign(s.data(), s.size());
    viewing_ = false;
    return *this;
  }
  std::string own_;
  const char* data_ = nullptr;
  size_t size_ = 0;
  bool viewing_ = false;
};

struct DepositStore {
  // The shared check tables: one check is one index across them. Each is made when it is
  // first used.
  base::FixedTable<double> CheckAmounts = base::FixedTable<double>(kCheckTableSize);
  base::FixedTable<CheckText> CheckTexts = base::FixedTable<CheckText>(kCheckTableSize);
  base::FixedTable<int16_t> CheckMonth = base::FixedTable<int16_t>(kCheckTableSize);
  base::FixedTable<int16_t> CheckDay = base::FixedTable<int16_t>(kCheckTableSize);
  base::FixedTable<int16_t> CheckYear = base::FixedTable<int16_t>(kCheckTableSize);
  int16_t CheckLimit = 3000;       // loading fills indices up to CheckLimit - 1
  int16_t EditEntryCount = 0;      // the index at which the next check is loaded
  int16_t CheckLimitWarned = 0;    // 1 once this loading run said that checks did not fit
  double DepositTotal = 0;

  int16_t DepositYearOpen = 0;     // four-digit year of the open pair; -2 or less: none open
  std::array<std::string, 2> DepositYearRange;  // earliest and latest year opened

  // The open pair.
  std::string openFolder;          // the data folder the pair was opened in
  std::string indexPath, dataPath;
  std::string index;               // the index's bytes as read (any length)
  bool indexDamageTold = false;    // the wrong index length was reported for this open
  int64_t dataSize = 0;
  // The data file's bytes kept from the last read: the whole file when it is of ordinary
  // size, else a window of it, so that a run over many days reads the file once.
  int64_t windowStart = 0;         // 0-based offset of window's first byte
  std::string window;
  bool textsViewWindow = false;    // some of CheckTexts are views into window

  // Income report working tables.
  std::vector<std::array<int16_t, 3>> ReportWork;  // category, month, day
  std::vector<int16_t> ReportOrder;

  // Questions of the crediting that the user silenced for the rest of the run: 1 = the
  // street and city questions are not asked; the last answer of the secondary-insurance
  // reminder (1 OK, 2 Cancel = no more reminders).
  int16_t AddressAskOff = 0;
  int16_t SecondaryReminderAnswer = 0;

  // Shows the income report in the text viewer; the program sets it at start-up.
  std::function<void()> ShowReportViewer;
};

// DepositYearOpen when no pair is open (a caller that closed the pair itself sets it too).
constexpr int16_t kNoDepositYear = -3;
// No pair counts as open any more: the caller closed the files itself, or put others in
// their place.
inline void ForgetOpenYear(DepositStore& store) { store.DepositYearOpen = kNoDepositYear; }
// `year` counts as the open year while a caller works on its files itself (the backup copies
// them); ForgetOpenYear ends it.
inline void NoteYearInUse(DepositStore& store, int16_t year) { store.DepositYearOpen = year; }

// Makes `year` (widened in place) the open year of deposit files in dataFolder, creating an
// empty data file and an all-zero index when they are missing; an index shorter than 2
// bytes is filled with zeros; a longer one is never replaced. An index of another length
// than 2,196 bytes is reported once. The year counts as open, and joins DepositYearRange, only
// once both files opened; a failure is reported and leaves no year open.
[[nodiscard]] platform::IoStatus OpenDepositFiles(DepositStore& store, frame::Screen& screen,
                                                  const std::string& dataFolder, int16_t& year);

// The index record of day slot 1..366 of the open year (zeros past a short index).
DayIndexRecord ReadDayRecord(const DepositStore& store, int dayNumber);

// Reads the checks of one day of the open year. A damaged record or block is reported to the
// user with the file and the date; what could be read is returned.
struct DayRead {
  platform::IoStatus io;
  bool damaged = false;
  bool hasDeposit = false;
  std::vector<StoredCheck> checks;
};
DayRead ReadDayChecks(DepositStore& store, frame::Screen& screen, int16_t month, int16_t day);
// The same handing each check to `take` as it is read instead of collecting them: the text
// is a view into the file's bytes, valid during the call. The result holds no checks.
DayRead VisitDayChecks(DepositStore& store, frame::Screen& screen, int16_t month, int16_t day,
                       const std::function<void(double amount, std::string_view text)>& take);

struct LoadOutcome {
  platform::IoStatus io;
  bool damaged = false;       // a message named the damaged file
  bool limitReached = false;  // some checks of this day did not fit the tables
};

// Starts a run of loads (one range of days): the check-limit message may be shown again.
void BeginLoadingRun(DepositStore& store);

// Loads one day's checks into the tables from index `count` on; count becomes the index after
// the last loaded check, and that slot is cleared. Checks that do not fit stop the load at
// the tables' capacity; the user is told once per loading run.
LoadOutcome LoadDayChecks(DepositStore& store, frame::Screen& screen, const std::string& dataFolder,
                          int16_t& count, int16_t month, int16_t day, int16_t& year);

// Writes table entries first..first + count as the day's deposit: the block is appended to
// the data file and flushed, then the index is replaced as a whole. Nothing the index
// pointed at is overwritten, so a failure leaves the old deposit readable. `written` is
// set when a block was stored (false when no entry had an amount). exportTotal sums the
// written amounts except "+" entries and, unless cashIncluded, "$" entries.
struct SaveOutcome {
  platform::IoStatus io;
  bool written = false;
  double exportTotal = 0;
};
SaveOutcome SaveDayBlock(DepositStore& store, frame::Screen& screen, const std::string& dataFolder,
                         int16_t first, int16_t month, int16_t day, int16_t& year, int16_t count,
                         bool cashIncluded);

// Voids the deposit of month/day of the open year: its index record is written back with both
// fields 0 (the index replaced as a whole); the checks stay in the data file, which is not
// touched. A failure is reported to the user and leaves the index as it was.
[[nodiscard]] platform::IoStatus VoidDayRecord(DepositStore& store, frame::Screen& screen, int16_t month, int16_t day);

// "m/d/yyyy".
std::string DateText(int month, int day, int year);

}  // namespace deposits
