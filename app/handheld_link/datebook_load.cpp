#include "handheld_link/datebook_load.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/dates.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "frame/password.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "frame/main_state.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/hotsync_init.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "handheld_link/upper_links.h"
#include "frame/frame_state.h"
#include "frame/settings.h"

namespace handheld_link {

const char* const kFirstUseMessage =
    "In order to begin using the Kevra/PALM hotsync you must first have entered at least one appointment into "
    "your handheld and hotsynced it to your palm desktop datebook. Close your palm desktop datebook before "
    "running KEVRA.";
const char* const kDatebookReadError = "Error reading records in palm datebook";
const char* const kSwitchOffQuestion =
    "Do you want to turn off KEVRA's PALM hotsync feature for now and continue to run KEVRA (rather than abort "
    "now, modify the PALM calendar and then rerun KEVRA)?";

namespace {

using base::InStr;
using base::Len;
using base::Mid;
using base::Val;
using platform::IoStatus;

// Datebook boxes of pilotdata.
constexpr size_t kUserBox = 1, kStatusBox = 3, kFromBox = 7, kTextBox = 9, kNoteBox = 11, kRepeatTypeBox = 16,
                 kRepeatUntilBox = 21;
// The largest capacity whose margin still has 16-bit entry numbers.
constexpr int kLargestCapacity = kLargestEntry + 1 - kImageMargin;

// Comma k (1..8) of line 67 as the load finds them: each after the one before, from the
// start of the line again when the one before is missing; 0 = not found.
std::array<int, 9> FindCommas(const std::string& line) {
  std::array<int, 9> c{};
  c[1] = InStr(line, ",");
  for (size_t k = 2; k <= 8; ++k) c[k] = c[k - 1] != 0 ? InStr(c[k - 1] + 1, line, ",") : InStr(line, ",");
  return c;
}

// The text from after comma a to before comma b, or to the end when b is missing.
std::string FieldAfter(const std::string& line, int a, int b) {
  return b != 0 ? Mid(line, a + 1, b - a - 1) : Mid(line, a + 1);
}

void ReadHandheldSettings(frame::FrameState& st) {
  frame::Settings& s = st.settings;
  const std::string& line = s.UserData[67];
  const auto c = FindCommas(line);
  s.ForgetHandheldUser();
  if (s.MonthsBack == 0 && c[1] != 0) s.TakeHotsyncField(2, Mid(line, c[1] + 1));
  if (s.MonthsAhead == 0 && c[2] != 0) s.TakeHotsyncField(3, Mid(line, c[2] + 1));
  if (c[3] != 0 && c[4] > c[3]) s.TakeHotsyncField(4, Mid(line, c[3] + 1, c[4] - c[3] - 1));
  if (c[4] != 0) s.TakeHotsyncField(5, FieldAfter(line, c[4], c[5]));
  if (s.SyncTransferChoice.empty() && c[4] != 0 && c[5] != 0) s.TakeHotsyncField(6, FieldAfter(line, c[5], c[6]));
  if (s.SyncSetting7.empty() && c[5] != 0 && c[6] != 0) s.TakeHotsyncField(7, FieldAfter(line, c[6], c[7]));
  if (c[7] != 0 && c[8] != 0) frame::ReadSecurityFieldAt(line, c[7], st.security.SecurityLevel, st.security.PasswordDigest);
}

// One row taken into the image.
struct LoadedRow {
  ImageNums nums{};
  int32_t position = 0;
  std::string text, note;
};

// Carriage returns become blanks, and so does a line feed right after one.
std::string WithoutReturns(std::string t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\r') continue;
    t[i] = ' ';
    if (i + 1 < t.size() && t[i + 1] == '\n') t[++i] = ' ';
  }
  return t;
}

std::string DateText(const ImageNums& n) {
  return base::StrNumNoBlank(n[kImageMonth]) + "/" + base::StrNumNoBlank(n[kImageDay]) + "/" +
         base::StrNumNoBlank(2000 + n[kImageYear]);
}

std::string TimeText(int time) {
  const int hour = time / 100, minute = time % 100;
  return std::to_string((hour + 11) % 12 + 1) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) +
         (time < 1200 ? " AM" : " PM");
}

// Marks the row at `position` deleted in dDATEBOOK.
IoStatus MarkRowDeleted(HandheldForms& forms, const frame::Settings& settings, const SyncState& sync, int position) {
  PilotData& f = UsePilotData(forms, settings);
  if (IoStatus s = f.Data1.SetAbsolutePosition(position); !s) return s;
  f.field[kStatusBox] = "4";
  return CommitDatebookRecord(forms, settings, sync);
}

// The user said No to switching the link off: at start-up the program ends at once; on a
// later load what the user changed is saved first, as on every other way out.
void EndAfterNo(SyncState& sync, const base::TextTables& tables, frame::InputMailbox& input,
                const frame::MainState& main) {
  sync.SyncMode = 0;
  if (Val(tables.StartPassCount()) == 0) {
    input.RequestEnd();
    return;
  }
  if (main.SaveAndExit)
    main.SaveAndExit();
  else
    input.RequestEnd();
}

// The same-time rule between live entries a (met first) and b of one day and time: the entry
// that dies, -1 for none. `byNote` tells that it was chosen by a note, not by a mark.
int SameTimeLoser(const HandheldImage& im, int a, int b, bool& byNote) {
  const auto& ta = im.HandheldText[static_cast<size_t>(a)];
  const auto& tb = im.HandheldText[static_cast<size_t>(b)];
  byNote = false;
  if (base::Left(tb[0], 1) == ">") return b;
  if (base::Left(ta[0], 1) == ">") return a;
  if (base::Left(tb[0], 1) == ".") return b;
  if (base::Left(ta[0], 1) == ".") return a;
  byNote = true;
  if (!ta[1].empty()) return b;
  if (!tb[1].empty()) return a;
  return -1;
}

// Orders the loaded entries by date key and time (load order among equals) into
// HandheldEntryLink and applies the same-time rule to every pair of live entries of one day
// and time. A dead entry keeps its key and place. The dropped rows are marked deleted.
IoStatus SortAndReduce(HandheldImage& im, HandheldForms& forms, const frame::Settings& settings, const SyncState& sync,
                       frame::Screen& screen) {
  const int last = im.HandheldLastEntry;
  auto num = [&im](int e, int column) { return im.HandheldNums[static_cast<size_t>(e)][static_cast<size_t>(column)]; };
  std::vector<int16_t> order(static_cast<size_t>(last + 1));
  for (int e = 0; e <= last; ++e) order[static_cast<size_t>(e)] = static_cast<int16_t>(e);
  std::stable_sort(order.begin(), order.end(), [&](int16_t a, int16_t b) {
    if (num(a, kImageDateKey) != num(b, kImageDateKey)) return num(a, kImageDateKey) < num(b, kImageDateKey);
    return num(a, kImageTime) < num(b, kImageTime);
  });
  std::copy(order.begin(), order.end(), im.HandheldEntryLink.begin());

  for (size_t i = 0; i < order.size();) {
    size_t end = i + 1;
    while (end < order.size() && num(order[end], kImageDateKey) == num(order[i], kImageDateKey) &&
           num(order[end], kImageTime) == num(order[i], kImageTime))
      ++end;
    if (num(order[i], kImageDateKey) >= 0) {
      for (size_t x = i; x < end; ++x) {
        for (size_t y = x + 1; y < end && !IsDead(im, order[x]); ++y) {
          const int a = order[x], b = order[y];
          if (IsDead(im, b)) continue;
          bool byNote = false;
          const int loser = SameTimeLoser(im, a, b, byNote);
          if (loser < 0) continue;
          if (byNote) {
            // Two real appointments: the one that goes is named, so that it can be typed again.
            const int keeper = loser == a ? b : a;
            const auto& n = im.HandheldNums[static_cast<size_t>(loser)];
            screen.MessageBox("Two appointments stand at the same time in the palm datebook: " +
                                  im.HandheldText[static_cast<size_t>(keeper)][0] + " and " +
                                  im.HandheldText[static_cast<size_t>(loser)][0] + " on " + DateText(n) + " at " +
                                  TimeText(n[kImageTime]) + ".  " + im.HandheldText[static_cast<size_t>(loser)][0] +
                                  " is deleted from the palm datebook.",
                              frame::kProgramTitle, frame::kMbOk);
          }
          im.HandheldNums[static_cast<size_t>(loser)][kImageState] = kDeadState;
          if (IoStatus s = MarkRowDeleted(forms, settings, sync, im.HandheldRecordPos[static_cast<size_t>(loser)]); !s)
            return s;
        }
      }
    }
    i = end;
  }
  return IoStatus::Ok();
}

void LinkEntries(HandheldImage& im) {
  const int last = im.HandheldLastEntry;
  if (last < 0) return;
  auto nums = [&im](int e) -> ImageNums& { return im.HandheldNums[static_cast<size_t>(e)]; };
  auto headFor = [&im, &nums](int e) -> int16_t* {
    const int slot = YearSlot(im, nums(e)[kImageYear]);
    const int month = nums(e)[kImageMonth];
    if (slot < 0 || slot > 2 || month < 1 || month > 12) return nullptr;
    return &im.HandheldChainHead[static_cast<size_t>(month)][static_cast<size_t>(slot)];
  };
  const int first = im.HandheldEntryLink[0];
  nums(first)[kImagePrev] = kNoEntry;
  if (int16_t* h = headFor(first); h != nullptr && !IsDead(im, first)) *h = static_cast<int16_t>(first);
  int linked = first;
  for (int k = 1; k <= last; ++k) {
    const int e = im.HandheldEntryLink[static_cast<size_t>(k)];
    if (IsDead(im, e)) continue;
    nums(e)[kImagePrev] = static_cast<int16_t>(linked);
    nums(linked)[kImageNext] = static_cast<int16_t>(e);
    if (int16_t* h = headFor(e); h != nullptr && *h < 0) *h = static_cast<int16_t>(e);
    linked = e;
  }
  nums(linked)[kImageNext] = kEndOfList;
}

// A failure while the rows were read: no image is left half-built, and the link stays off
// for the rest of the run.
void ScanFailed(HandheldImage& image, SyncState& sync, int& fileError, frame::Screen& screen, const IoStatus& s) {
  ClearHandheldImage(image);
  sync.SyncMode = 0;
  fileError = s.error != 0 ? s.error : 1;
  screen.MessageBox(std::string(kDatebookReadError) + ": error # " + std::to_string(s.error) + " (" + s.message +
                        ").  KEVRA runs with the handheld link turned off.",
                    frame::kProgramTitle, frame::kMbOk);
}

// A repeating row is too old only when its series has ended more than `back` months before
// today's month; one without an end (no date, or the datebook's "no end" from 31 December
// 2031 on) never is.
bool SeriesEndedBefore(const PilotData& f, int back, const base::DateTime& today) {
  const std::string& until = f.field[kRepeatUntilBox];
  std::string datePart = base::Left(until, InStr(until, " ") > 0 ? InStr(until, " ") - 1 : Len(until));
  if (base::Trim(datePart).empty()) return false;
  int16_t month = 0, day = 0, year = 0;
  base::ParseDateParts(datePart, month, day, year);
  if (year < 2000 || year > 2031 || (year == 2031 && month == 12 && day == 31)) return false;
  return (year - today.year) * 12 + month - today.month < -back;
}

// The rows of the datebook, examined by position. False when the database failed.
bool ScanRows(HandheldForms& forms, const frame::Settings& s, const SyncState& sync, const base::Clock& clock,
              std::vector<LoadedRow>& rows, IoStatus& failure) {
  PilotData& f = UsePilotData(forms, s);
  const base::DateTime today = clock.Now();
  const int todayMonth = today.month, yy = today.year % 100;
  const std::string user = base::UCase(sync.HandheldUserFolder);
  const int count = f.Data1.RecordCount();
  for (int p = 0; p < count; ++p) {
    if (IoStatus r = f.Data1.SetAbsolutePosition(p); !r) {
      failure = r;
      return false;
    }
    if (base::UCase(f.field[kUserBox]) != user) continue;
    const int16_t status = base::ToInt16(Val(f.field[kStatusBox]));
    if (status == 4) continue;
    const std::string& from = f.field[kFromBox];
    const int blank = InStr(from, " ");
    if (blank == 0) continue;
    const int16_t time = DatebookStartTime(Mid(from, blank + 1));
    std::string datePart = base::Left(from, blank - 1);
    int16_t month = 0, day = 0, year = 0;
    base::ParseDateParts(datePart, month, day, year);
    const int d = (year % 100 - yy) * 12 + month - todayMonth;
    const bool inWindow = d >= -(s.MonthsBack + 1);
    const std::string& text = f.field[kTextBox];
    if (year < 2000) continue;
    // A weekly series or a birthday begun long ago still repeats: its row is neither loaded
    // nor deleted until its last occurrence lies before the months kept.
    const bool repeating = Val(f.field[kRepeatTypeBox]) != 0;
    if (repeating && !inWindow && !text.empty() && !SeriesEndedBefore(f, s.MonthsBack + 1, today))
      continue;
    if (inWindow && !text.empty()) {
      LoadedRow row;
      row.nums[kImageMonth] = month;
      row.nums[kImageDay] = day;
      row.nums[kImageYear] = static_cast<int16_t>(year % 100);
      row.nums[kImageTime] = time;
      row.nums[kImageState] = status;
      row.nums[kImageDateKey] = status < kDeadState ? ImageDateKey(month, day, year) : int16_t{-1};
      row.position = p;
      row.text = WithoutReturns(text);
      row.note = WithoutReturns(f.field[kNoteBox]);
      rows.push_back(std::move(row));
    } else if (status < 4) {
      f.field[kStatusBox] = "4";
      if (IoStatus r = CommitDatebookRecord(forms, s, sync); !r) {
        failure = r;
        return false;
      }
    }
  }
  return true;
}

// The rows of the handheld user taken into a new image of at least `least` entries (and at
// least what the months back ask for), ordered, reduced and linked.
void LoadRows(frame::FrameState& fs, HandheldImage& im, SyncState& sync, HandheldForms& forms, int least) {
  const frame::Settings& s = fs.settings;
  std::vector<LoadedRow> rows;
  IoStatus failure;
  if (!ScanRows(forms, s, sync, fs.clock, rows, failure)) {
    ScanFailed(im, sync, fs.FileError, *fs.screen, failure);
    return;
  }
  // Room for every row of the user, however many months back the settings reach.
  if (static_cast<int>(rows.size()) > kLargestCapacity) {
    ClearHandheldImage(im);
    sync.SyncMode = 0;
    fs.screen->MessageBox("The palm datebook holds " + std::to_string(rows.size()) +
                              " appointments, more than KEVRA can hold.  KEVRA runs with the handheld link "
                              "turned off.",
                          frame::kProgramTitle, frame::kMbOk);
    return;
  }
  const int capacity = std::max(std::clamp(std::max(s.MonthsBack * 1000 + 1000, least), 0, kLargestCapacity),
                                static_cast<int>(rows.size()));
  static_cast<void>(CreateHandheldImage(im, capacity));
  for (LoadedRow& r : rows) {
    const int16_t e = AddImageEntry(im, r.nums, r.text, r.note, r.position);
    static_cast<void>(e);
  }
  im.HandheldEntryCount = im.HandheldLastEntry;
  if (IoStatus sorted = SortAndReduce(im, forms, s, sync, *fs.screen); !sorted) {
    ScanFailed(im, sync, fs.FileError, *fs.screen, sorted);
    return;
  }
  LinkEntries(im);
  im.HandheldCurrentEntry = im.HandheldEntryLink[0];
}

}  // namespace

int16_t DatebookStartTime(const std::string& timePart) {
  std::string t = timePart;
  if (const int colon = InStr(t, ":"); colon != 0) t[static_cast<size_t>(colon - 1)] = ' ';
  int value = 0;
  for (char ch : t) {
    if (ch == ' ') continue;
    if (ch < '0' || ch > '9') break;
    value = std::min(value * 10 + (ch - '0'), 32767);
  }
  const int hour = value / 100;
  if (hour != 12 && InStr(t, "PM") != 0) value += 1200;
  // 12 AM is the first hour of the day, as the datebook writer writes it.
  if (hour == 12 && InStr(t, "AM") != 0) value -= 1200;
  return static_cast<int16_t>(std::min(value, 32767));
}

void WriteLinkOffChoice(frame::Settings& settings) {
  const std::string& line = settings.UserData[67];
  const auto c = FindCommas(line);
  if (c[4] == 0 || c[5] == 0 || (c[6] == 0 && c[5] == Len(line))) return;
  if (c[6] == 0) {
    settings.PutLine(67, line + "7,");
    return;
  }
  for (int i = c[5] + 1; i <= Len(line); ++i) {
    const char ch = line[static_cast<size_t>(i - 1)];
    if (ch == ' ') continue;
    if (ch == ',') return;  // field 6 is empty and stays so
    std::string changed = line;
    changed[static_cast<size_t>(i - 1)] = '7';
    settings.StoreLine(67, std::move(changed));
    return;
  }
}

void LoadHandheldDatebook(const MonthLoadParts& parts) {
  frame::Settings& s = parts.frame.settings;
  HandheldImage& im = parts.image;
  parts.sync.SyncMode = s.SyncModeAtStart;
  if (parts.sync.SyncMode == 0) return;

  if (Val(parts.frame.tables.StartPassCount()) == 0) {
    int16_t mode = 22;
    if (!frame::LoadUserData(parts.frame, mode)) return;
    s.MarkUsersMenuBuilt();
  }
  if (!s.UserData[12].empty()) s.ReturnToDataFolder();
  base::InitTextTables(parts.frame.tables);
  // The image search is off while the image is being built; the mark comes back at the end,
  // so that a load after start-up does not leave the entry chain switched off.
  const frame::FillerMarkScope imageSearchOff(parts.frame.tables, "");
  BuildTimeSlots(parts.frame, parts.main);

  const std::string& today = parts.main.TodayText;
  im.HandheldBaseYear = static_cast<int16_t>(static_cast<int>(Val(base::Right(today, 2))) % 100);
  frame::SetHandheldWeekYear(parts.main, im.HandheldBaseYear);
  im.HandheldBaseYear2 = parts.main.HandheldBaseYear2;
  if (parts.frame.tables.StartWeekDate().empty()) frame::SetWeekToShow(parts.frame.tables, today);
  im.HandheldLastEntry = -1;

  ReadHandheldSettings(parts.frame);
  if (base::Trim(s.SyncTransferChoice) == "7") {
    parts.sync.SyncMode = 0;
    return;
  }
  if (parts.sync.SyncMode == 1) {
    int16_t status = 0;
    if (parts.sync.LinkSetUp)
      parts.sync.LinkSetUp(parts, status);
    else
      InitHotsync(parts, status);
  }
  if (s.HandheldUser.empty() || parts.sync.SyncMode == 0) return;

  // The datebook: a table without any row is a user who never synchronised.
  parts.frame.ClearFileError();
  PilotData& f = UsePilotData(parts.forms, parts.frame.settings);
  const IoStatus opened = f.Ready() ? f.Data1.MoveLast() : f.OpenStatus();
  if (!opened) {
    parts.frame.screen->MessageBox(
        opened.error == platform::jet::kErrNoCurrentRecord ? kFirstUseMessage : kDatebookReadError,
        frame::kProgramTitle, frame::kMbOk);
    if (parts.frame.screen->MessageBox(kSwitchOffQuestion, frame::kProgramTitle, frame::kMbYesNo) !=
        frame::kAnswerYes) {
      EndAfterNo(parts.sync, parts.frame.tables, parts.frame.input, parts.main);
      return;
    }
    const int capacity = std::clamp(s.MonthsBack * 1000 + 1000, 0, kLargestCapacity);
    static_cast<void>(CreateHandheldImage(im, capacity));
    parts.frame.ClearFileError();
    s.SetSyncTransferChoice("7");
    parts.sync.SyncMode = 0;
    WriteLinkOffChoice(parts.frame.settings);
    return;
  }

  LoadRows(parts.frame, parts.image, parts.sync, parts.forms, 0);
}

void RebuildImageFromDatebook(frame::FrameState& fs, HandheldImage& image, SyncState& sync, HandheldForms& forms,
                              int capacity) {
  fs.ClearFileError();
  if (!UsePilotData(forms, fs.settings).Ready()) {
    static_cast<void>(CreateHandheldImage(image, std::clamp(capacity, 0, kLargestCapacity)));
    return;
  }
  LoadRows(fs, image, sync, forms, capacity);
}

}  // namespace handheld_link
