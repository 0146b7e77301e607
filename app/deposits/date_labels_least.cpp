// Stand-in: replaced when the deposit date picker lands.
#include "deposits/date_labels_least.h"

#include <string>

#include "app_state.h"
#include "base/dates.h"
#include "base/text.h"

namespace deposits {

using namespace base;

// Days 1 to 31 answer with their caption; 32, 33 and 34 build a month answer from CheckFieldText.
// Each early return leaves DepositDateText as it was.
void DateLabelClick(AppState& st, int index) {
  KevraForm& f = st.kevra;
  if (index < 1 || index >= kDateLabels) return;
  const KevraControl& label = f.DATELABEL[static_cast<size_t>(index)];
  if (!label.shown) return;
  if (index <= 31) {
    st.dialog.DepositDateText = label.caption;
    return;
  }
  std::string text = f.CheckFieldText;
  int16_t month = 0, day = 0, year = 0;
  ParseDateParts(text, month, day, year);
  // Needed for all three month buttons, the typed month included.
  if (month < 1 || month > 12) return;
  int m = month, y = year;
  // Going below January moves to the year before: from 1/2004 the answer is "12/0/2003".
  if (index == 32 && --m < 1) {
    m = 12;
    --y;
  }
  if (index == 34 && ++m > 12) {
    m = 1;
    ++y;
  }
  if (index == 33) {
    bool cancelled = false;
    const std::string answer = Trim(st.screen->InputBox(
        "Input the number or the month or the month and year (mm/yyyy) of the month for which you would like to "
        "view deposit dates.",
        "", "", -1, -1, &cancelled));
    if (cancelled || answer.empty()) return;
    const int slash = InStr(answer, "/");
    // "3/2005" gives month 3 and year 2005; "3" alone keeps the year of CheckFieldText.
    m = static_cast<int>(Val(slash > 0 ? Left(answer, slash - 1) : answer));
    if (slash > 0) y = static_cast<int>(Val(Mid(answer, slash + 1)));
    if (m < 1 || m > 12 || y < 1 || y > 9999) {
      st.screen->Beep();
      return;
    }
  }
  st.dialog.DepositDateText = std::to_string(m) + "/0/" + std::to_string(y);
}

}  // namespace deposits
