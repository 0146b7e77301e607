#include "deposits/date_labels.h"

#include <cctype>
#include <cmath>
#include <string>

#include "base/dates.h"
#include "base/text.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/screen.h"

namespace deposits {

using namespace base;

namespace {

constexpr const char* kAskMonth =
    "Input the number or the month or the month and year (mm/yyyy) of the month for which you would like to view "
    "deposit dates.";

// The leading number of a text rounded to the nearest whole number, halves to the even one.
double Leading(const std::string& text) { return std::nearbyint(Val(text)); }

// The month (and year) typed for "Show Different Month"; false when the user cancelled.
bool AskMonth(frame::Screen& screen, int& month, int& year) {
  for (;;) {
    bool cancelled = false;
    const std::string answer = LTrim(screen.InputBox(kAskMonth, "", "", -1, -1, &cancelled));
    if (cancelled) return false;
    const auto refuse = [&] { screen.Beep(); };
    if (answer.empty() || !std::isdigit(static_cast<unsigned char>(answer[0]))) {
      refuse();
      continue;
    }
    double m = Leading(answer);
    if (!(std::fabs(m) < 2147483648.0)) {
      refuse();
      continue;
    }
    m = std::fmod(m, 10000.0);
    double y = year;
    if (Len(answer) >= 3) {
      int sep = InStr(answer, "/");
      if (sep == 0) sep = InStr(answer, "-");
      if (sep == 0) sep = InStr(answer, " ");
      if (sep == 0) {
        refuse();
        continue;
      }
      y = Leading(Mid(answer, sep + 1, 5));
      if (m > 12) m = Leading(Left(answer, sep - 1));
      if (m == 0) m = 1;
    }
    if (m == 13) {
      m = 1;
      ++y;
    }
    // Only a month of the year, and a year that fits, name a month to show.
    if (m < 1 || m > 12 || std::fabs(y) > 32767) {
      refuse();
      continue;
    }
    month = static_cast<int>(m);
    year = static_cast<int>(y);
    return true;
  }
}

}  // namespace

void DateLabelClick(frame::FrameState& st, const KevraForm& f, int index) {
  if (index < 0 || index >= kDateLabels) return;
  if (index <= 31) {
    st.dialog.PostDepositDate(f.DATELABEL[static_cast<size_t>(index)].caption);
    return;
  }
  std::string text = f.CheckFieldText;
  int16_t m16 = 0, d16 = 0, y16 = 0;
  ParseDateParts(text, m16, d16, y16);
  int month = m16, year = y16;
  if (index == 32 && --month == 0) {
    month = 12;
    --year;
  }
  if (index == 34 && ++month == 13) {
    month = 1;
    ++year;
  }
  if (index == 33 && !AskMonth(*st.screen, month, year)) return;
  st.dialog.PostDepositDate(std::to_string(month) + "/0/" + std::to_string(year));
}

}  // namespace deposits
