/*
 * Converts appointment times between text and hhmm numbers, cuts slot notes, and finds the row
 * holding a time. Hours past midnight run from 24 upward, so a late row compares greater than an
 * evening one and the row search can use plain number order. The two time conversions share that
 * convention: 2530 prints as 1:30am, which reads back as 2530.
 */
#include "base/slot_times.h"

#include <algorithm>

#include "base/text.h"

namespace base {

std::string EntryNoteSeparator() { return " " + Chr(250) + " "; }

int16_t TimeTextToHhmm(const std::string& text) {
  double hours = base::Val(text);
  double minutes = 0;
  int colon = InStr(text, ":");
  if (colon > 0) minutes = base::Val(Mid(text, colon + 1));
  int b = static_cast<int>(base::RoundHalfEven(hours * 100 + minutes));
  // Only PM is looked for: "12:30am" is 1230 at this point and becomes 2430 below.
  bool pm = base::UCase(base::Right(text, 2)) == "PM";
  int result;
  if (pm) {
    result = hours < 12 ? b + 1200 : b;
  } else if (hours == 12) {
    result = b + 1200;
  } else if (hours >= 3) {
    result = b;
  } else {
    result = b + 2400;
  }
  return base::ToInt16(result);
}

std::string HhmmToTimeText(int16_t& t) {
  std::string suffix;
  std::string mm = "00";
  int hour;
  if (t > 24) {
    int minutes = t - 100 * (t / 100);
    if (minutes > 59) {
      // Carries sixty minutes into the hour: 1270 becomes 1310.
      t = static_cast<int16_t>(t + 40);
      minutes = t - 100 * (t / 100);
    }
    mm = std::to_string(minutes);
    if (minutes < 10) mm.insert(mm.begin(), '0');
    if (t >= 2401) {
      hour = t / 100 - 24;
      suffix = "am";
    } else if (t >= 1300) {
      hour = (t - 1200) / 100;
      // Only 2400 is left for "am" here, and it prints as 12:00am.
      suffix = t < 2360 ? "pm" : "am";
    } else {
      hour = t / 100;
      suffix = t >= 1200 ? "pm" : "";
    }
  } else {
    if (t == 12) {
      suffix = "pm";
    } else if (t > 12) {
      t = static_cast<int16_t>(t - 12);
      suffix = "pm";
    }
    hour = t;
  }
  return std::to_string(hour) + ":" + mm + suffix;
}

void SplitEntryNote(const std::string& text, std::string& head, std::string& tail) {
  head.clear();
  tail.clear();
  if (text.empty()) return;
  int p = InStr(text, EntryNoteSeparator());
  if (p == 0) {
    head = text;
    return;
  }
  head = base::Left(text, p - 1);
  // Skips the separator's three characters.
  tail = Mid(text, p + 3);
}

int16_t FindTimeSlot(const std::vector<int>& times, int perDay, const int16_t& time, int16_t& slot) {
  if (times.empty()) {
    slot = -1;
    return 0;
  }
  if (time < times[0]) {
    slot = -1;
    return static_cast<int16_t>(times[0]);
  }
  const int last = std::min(perDay + 1, static_cast<int>(times.size()) - 1);
  // Needs ascending starts: with 900, 930, 1000 and perDay 1, time 945 stops at 1000 and gets slot
  // 1, start 930.
  for (int i = 1; i <= last; ++i) {
    if (times[static_cast<size_t>(i)] > time) {
      slot = static_cast<int16_t>(i - 1);
      return static_cast<int16_t>(times[static_cast<size_t>(i - 1)]);
    }
  }
  slot = static_cast<int16_t>(perDay + 1);
  // The row after the last one has no start of its own: the time belongs to the last row.
  const int row = std::max(0, std::min(perDay, static_cast<int>(times.size()) - 1));
  return static_cast<int16_t>(times[static_cast<size_t>(row)]);
}

}  // namespace base
