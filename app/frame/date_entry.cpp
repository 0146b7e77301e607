// Typed dates: shaping a date the user typed (asking again while it cannot be read) and the
// day before and after one. These ask through the screen, so they live above the base helpers.
#include "frame/date_entry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "frame/frame_state.h"
#include "base/dates.h"
#include "base/recent_results.h"
#include "base/text.h"

namespace frame {

using namespace base;

namespace {

const char kRetypeTitle[] = "Date Input Error";
const char kRetypePrompt[] =
    "Retype this date using the form mm/dd/yyyy with slashes separating month, day, and year.";
constexpr int kRetypeX = 2000;  // twips from the screen's top-left corner
constexpr int kRetypeY = 2000;

// Values of the date last shaped. The two dates of a range share them: a date that is not
// taken apart (empty, dashed, too short) leaves the previous values standing.
struct DateValues {
  int year = 0;  // widened
  int day = 0;
  int month = 0;
};

enum class Shape { Done, Retype, EmptyAtOnce };

// One pass of shaping a single date in place.
Shape ShapeOnce(std::string& d, char form, bool comparison, DateValues& v) {
  if (d.empty()) return Shape::Done;
  d = LTrim(d);
  int sep1 = InStr(d, "/");
  if (sep1 == 0) {
    d = Replace(d, "-", "/");
    sep1 = InStr(d, " ");
    if (sep1 == 0) {
      if (Len(d) == 5) d = "0" + d;
      if (InStr(d, "/") == 0 && Len(d) > 5) return comparison ? Shape::EmptyAtOnce : Shape::Retype;
      return Shape::Done;  // up to 4 characters, or a dashed date, as typed
    }
  }
  if (sep1 == 2) {
    d = "0" + d;
    sep1 = 3;
  }
  if (sep1 != 3) return Shape::Done;
  if (Len(d) == 3) {
    d.clear();
    return Shape::Done;
  }
  int sep2 = InStr(4, d, "/");
  if (sep2 == 0) sep2 = InStr(4, d, " ");
  if (sep2 == 0) {
    sep2 = InStr(4, d, "-");
    if (sep2 != 0) d[static_cast<size_t>(sep2 - 1)] = '/';
  }
  if (sep2 != 0 && sep2 == Len(d)) {
    d.clear();
    return Shape::Done;
  }
  if (sep2 == 5 || (sep2 == 6 && Mid(d, 4, 1) == " ")) {
    d = Left(d, 3) + "0" + LTrim(Mid(d, 4));
    sep2 = 6;
  } else if (sep2 == 7) {
    d = Left(d, 3) + LTrim(Mid(d, 5));
    sep2 = 6;
  }
  if (sep2 != 6) return Shape::Retype;

  std::string last = Right(d, 1);
  if (Val(last) == 0 && last != "0") d = Left(d, Len(d) - 1);
  const int len = Len(d);
  if (len > 7) d = Left(d, 6) + Right(d, len == 10 ? 4 : 2);
  else if (len == 7) d = Left(d, 6) + "0" + Right(d, 1);
  if (InStr(7, d, "/") != 0 || Len(d) < 8 || Len(d) > 10) {
    d.clear();
    return Shape::Done;
  }

  int year = ToInt16(Val(Mid(d, 7)));
  int blank = InStr(5, d, " ");
  v.day = ToInt16(Val(blank ? Mid(d, 4, blank - 4) : Mid(d, 4)));
  int firstBlank = InStr(d, " ");
  v.month = ToInt16(Val(firstBlank ? Left(d, firstBlank - 1) : d));
  const int typedYear = year;
  if (year < 100) year += 1900;
  if (Len(d) < 10 && year < 1950) year += 100;
  v.year = year;

  const std::string fullYear = StrNumNoBlank(year);
  if (form == '~') {
    d = Mid(d, 1, 2) + Mid(d, 4, 2) + fullYear;
  } else if (form == '#' || form == '_') {
    d = Left(d, 6) + fullYear;
  } else if (form == '^') {
    d = Left(d, 6) + base::TwoDigits(((year % 100) + 100) % 100);
  } else if (comparison) {
    d = Left(d, 6) + fullYear;
  } else {
    d = Left(d, 6) + base::TwoDigits(typedYear);
  }
  if (form == '|' || form == '_') {
    int p1 = InStr(d, "/");
    if (p1 != 0) {
      int p2 = InStr(p1 + 1, d, "/");
      if (p2 == 0) {
        d.clear();
      } else {
        d[static_cast<size_t>(p1 - 1)] = ' ';
        d[static_cast<size_t>(p2 - 1)] = ' ';
      }
    }
  }
  return Shape::Done;
}

enum class Outcome { Shaped, Restart, EmptyAtOnce };

// Shapes one date, asking for it again while it cannot be brought into shape (`asked` then
// becomes true). An answer holding "," or ":" restarts the whole entry with that answer (in
// `restart`).
Outcome ShapeDate(FrameState& app, std::string& d, char form, bool comparison, DateValues& v,
                  std::string& restart, bool& asked) {
  while (true) {
    Shape s = ShapeOnce(d, form, comparison, v);
    if (s == Shape::Done) return Outcome::Shaped;
    if (s == Shape::EmptyAtOnce) return Outcome::EmptyAtOnce;
    asked = true;
    bool cancelled = false;
    std::string answer;
    if (app.screen != nullptr)
      answer = app.screen->InputBox(kRetypePrompt, kRetypeTitle, d, kRetypeX, kRetypeY, &cancelled);
    if (cancelled || answer.empty()) {
      d.clear();
      return Outcome::Shaped;
    }
    if (InStr(answer, ",") != 0 || InStr(answer, ":") != 0) {
      restart = answer;
      return Outcome::Restart;
    }
    d = answer;
  }
}

int LastFourDigits(int year) { return year % 10000; }

// Shapings already made, by the text they were made of. A run of statements shapes the same
// few dozen dates over and over (the period's ends, its visit and payment days), and a
// shaping that asked nothing and cannot beep depends on the text alone, so it is kept and
// given again. Texts typed at length are not kept.
constexpr size_t kLongestKept = 64;

// Shapes `text`; `keep` tells whether the result depends on the text alone.
void ShapeEntry(FrameState& app, std::string& text, bool& keep) {
  keep = false;
  std::string note;
  const int run = InStr(text, "  ");
  if (run >= 6) {
    note = Mid(text, run);
    text = Left(text, run - 1);
  }
  char form = 0;
  if (!text.empty() && std::strchr("/_#|^~", text[0]) != nullptr) {
    form = text[0];
    text.erase(0, 1);
  }

  DateValues v;
  std::string work = text;
  bool asked = false;  // a date was asked for again: the result depends on the answer
  while (true) {
    int tailAt = InStr(work, ":");
    if (tailAt == 0) tailAt = InStr(work, ",");
    std::string head = tailAt ? Left(work, tailAt - 1) : work;
    const std::string tail = tailAt ? Mid(work, tailAt) : std::string();
    if (UCase(head) == "CURSOR") {
      text = work + note;
      keep = !asked;
      return;
    }
    head = Trim(head);
    bool range = false, comparison = false;
    std::string first = head, second;
    const int slash = InStr(head, "\\");
    if (slash != 0) {
      range = true;
      first = RTrim(Left(head, slash - 1));
      if (Mid(head, slash + 1, 1) == "\\") {
        comparison = true;
        second = LTrim(Mid(head, slash + 2));
      } else {
        second = LTrim(Mid(head, slash + 1));
      }
    }
    if (comparison && second.empty()) {
      text = note;
      keep = !asked;
      return;
    }

    std::string result, restart;
    bool beepCheck = true;
    Outcome o = ShapeDate(app, first, form, comparison, v, restart, asked);
    if (o == Outcome::Restart) {
      work = restart;
      continue;
    }
    if (o == Outcome::Shaped && !range) {
      result = first;
    } else if (o == Outcome::Shaped) {
      const DateValues firstValues = v;
      o = ShapeDate(app, second, form, comparison, v, restart, asked);
      if (o == Outcome::Restart) {
        work = restart;
        continue;
      }
      if (o == Outcome::Shaped) {
        int y1 = LastFourDigits(firstValues.year), y2 = LastFourDigits(v.year);
        if (y1 < 10) y1 += 100;
        if (y2 < 10) y2 += 100;
        if ((comparison && second.empty()) || y1 - y2 > 86) {
          result = second;
          beepCheck = false;
        } else {
          result = first + "\\" + second;
          if (comparison) {
            int score;
            if (firstValues.year == 0) {
              score = -1;
            } else if (v.year == 0) {
              score = 1;
            } else {
              int years = std::clamp(LastFourDigits(firstValues.year) - LastFourDigits(v.year), -10, 10);
              score = (firstValues.day - v.day) + 376 * years + 31 * (firstValues.month - v.month);
            }
            if (score < 0) result = "-" + result;
            else if (score == 0) result = "=" + result;
          }
        }
      }
    }
    keep = !asked && !(beepCheck && result.empty());
    if (beepCheck && result.empty() && app.links.session->ClaimFormInfoMode() == 1 && app.screen != nullptr)
      app.screen->Beep();
    text = result + tail + note;
    return;
  }
}

// The day before a text the date entry has shaped.
void PreviousDayOfShaped(const std::array<int, 14>& days, std::string& text) {
  int16_t m = 0, d = 0, y = 0;
  ParseDateParts(text, m, d, y);
  // A text that does not name a month is left as the normalising made it.
  if (m < 1 || m > 12) return;
  const int previousLength = (m == 3) ? base::DaysInMonth(2, y) : days[static_cast<size_t>(m - 1)];
  int day = d - 1, month = m, year = y;
  if (day == 0) {
    day = previousLength;
    month -= 1;
    if (month == 0) {
      month = 12;
      year -= 1;
    }
  }
  text = Right(" " + StrNumNoBlank(month), 2) + "/" + StrNumNoBlank(day) + "/" + Right(StrNum(year), 4);
}

}  // namespace

void FixDateEntry(FrameState& app, std::string& text) {
  // Slots for the thousand-odd texts of a month's run (each payment day against each visit
  // day it is ordered by), so that they do not push one another out.
  // Made at the first use: held in the thread's static storage itself, its hundreds of
  // kilobytes would be cleared for every thread at its start, the program's first included.
  thread_local std::unique_ptr<base::RecentResults<std::string, 4096>> kept;
  if (!kept) kept = std::make_unique<base::RecentResults<std::string, 4096>>();
  base::RecentResults<std::string, 4096>& shaped = *kept;
  if (const std::string* known = shaped.Find(text)) {
    text = *known;
    return;
  }
  const std::string typed = text;
  bool keep = false;
  ShapeEntry(app, text, keep);
  if (keep && typed.size() <= kLongestKept && text.size() <= kLongestKept) shaped.Keep(typed, text);
}
void PreviousDayText(FrameState& app, std::string& text) {
  if (InStr(text, "/") == 0 || Len(text) < 6) return;
  FixDateEntry(app, text);
  // A run asks for the day before the same period start for every client: the answer for
  // the last shaped text is kept, with the month lengths it was worked out by.
  const auto& days = app.tables.MonthDays;
  thread_local struct {
    bool made = false;
    std::string shaped, before;
    std::array<int, 14> days{};
  } last;
  if (last.made && last.shaped == text && last.days == days) {
    text = last.before;
    return;
  }
  last.made = false;
  last.shaped = text;
  last.days = days;
  PreviousDayOfShaped(days, text);
  last.before = text;
  last.made = true;
}

void NextDayText(FrameState& app, std::string& text) {
  int16_t m = 0, d = 0, y = 0;
  ParseDateParts(text, m, d, y);
  if (m < 0 || m > 13) return;  // no month length to go by: the text stays
  const int length = (m == 2) ? base::DaysInMonth(2, y) : app.tables.MonthDays[static_cast<size_t>(m)];
  int day = d + 1, month = m, year = y;
  if (day > length) {
    day = 1;
    month += 1;
    if (month == 13) {
      month = 1;
      year += 1;
    }
  }
  text = StrNumNoBlank(month) + "/" + StrNumNoBlank(day) + "/" + StrNumNoBlank(year);
  FixDateEntry(app, text);
}

}  // namespace frame
