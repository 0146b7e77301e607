/*
 * Puts the main state, the settings and the text tables into the condition the calendar starts
 * from, each function writing straight into the structures it is given. SetStartValues reads the
 * client term from the settings, so they must be loaded before it runs. The week date and the pass
 * count both live in the field links, so BeginSessionTables must come before any count that is to
 * be kept.
 */
#include "frame/start_values.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "frame/colour_scheme.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"

namespace frame {

void TakeToday(MainState& m, const base::DateTime& now) {
  // On 5 March 2024 the text is 03-05-2024 and the year 24. The dashes stand at 3 and 6, so the
  // backup day is the two characters from position 4, 05.
  m.TodayText = base::TwoDigits(now.month) + "-" + base::TwoDigits(now.day) + "-" + base::StrNumNoBlank(now.year);
  m.HandheldBaseYear2 = static_cast<int16_t>(base::Val(base::Right(m.TodayText, 2)));
  const int dash1 = base::InStr(m.TodayText, "-");
  const int dash2 = dash1 ? base::InStr(dash1 + 1, m.TodayText, "-") : 0;
  if (dash1 && dash2) m.BackupDayText = base::Mid(m.TodayText, dash1 + 1, dash2 - dash1 - 1);
}

void BeginSessionTables(base::TextTables& tables, std::string weekDate) {
  tables.FieldLinks.assign(134, std::string());
  SetWeekToShow(tables, std::move(weekDate));
}

void SetStartValues(FrameState& st, MainState& m) {
  Settings& s = st.settings;
  m.SlotsPerDay = 17;
  s.StartCalendarValues();
  // DaysShown is read only after StartCalendarValues has run. Seven days give nine elements, and
  // the last, element 8, receives 79 below.
  st.tables.PrintColumns.assign(static_cast<size_t>(s.DaysShown) + 2, 0);
  ApplyColorScheme(st);
  base::InitTextTables(st.tables);
  st.tables.PrintColumns[static_cast<size_t>(s.DaysShown) + 1] = 79;

  m.EntryNoteSeparator = " " + base::Chr(250) + " ";
  m.PartSeparator = base::Chr(240);
  m.NoteSepShown = " " + base::Chr(127) + " ";
  m.PartSepShown = base::Chr(127);
  m.PrintScale = {1.0, 1.0, 1.0};
  MarkChecksSaved(m);
  m.ResetColourChoice();
  m.BillingOpts = {"Bill neither", "Bill " + s.ClientTerm + " only", "Bill insurance only", "Bill Both"};
  m.WeekWork.fill(0);
  WithdrawReconcile(m);
}

void CountStartPass(base::TextTables& tables) {
  std::string& count = tables.StartPassCount();
  count = base::StrNum(base::Val(count) + 1);
}

void ForgetPassLeftovers(MainState& m) {
  m.NextMonthYear = 0;
  ForgetListPick(m);
}

void TakeHandheldWeekYear(MainState& m) { m.HandheldBaseYear = static_cast<int16_t>(m.WeekYear % 100); }

void BeginWeekMonthsLoad(MainState& m, int firstMonth) {
  m.ScheduleMonth = m.WeekStartDay;
  m.ReconcileMonth = static_cast<int16_t>(firstMonth);
}

void FillKeyTables(MainState& m) {
  for (int n = 1; n <= 10; ++n) {
    // Index 10 is written too, so each table needs at least 11 elements.
    m.FKeyCodes[static_cast<size_t>(n)] = static_cast<int16_t>(58 + n);
    m.CtrlFKeyCodes[static_cast<size_t>(n)] = static_cast<int16_t>(93 + n);
    m.AltFKeyCodes[static_cast<size_t>(n)] = static_cast<int16_t>(103 + n);
  }
  m.FKeyCodes[0] = 68;
  m.CtrlFKeyCodes[0] = 103;
  m.AltFKeyCodes[0] = 113;
}

}  // namespace frame
