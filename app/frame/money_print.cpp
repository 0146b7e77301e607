// Money printed into report columns and the calendar's time-slot lookup: routines of the
// money helpers that reach the print state and the prompts, so they sit above the base helpers.
#include "frame/money_print.h"

#include <algorithm>
#include <cmath>

#include "app_state.h"
#include "base/money.h"
#include "base/text.h"
#include "calendar_data/calendar_prompts.h"
#include "printing/print_sink.h"

namespace frame {

using namespace base;

namespace {
int FloorDiv3(int a) { return static_cast<int>(std::floor(a / 3.0)); }
}  // namespace

void PrintMoneyColumn(AppState& app, double& amount, int16_t& width, const int16_t& column) {
  if (app.print.BillingReportMode == 1) return;
  const TextTables& t = app.tables;
  const bool printerOff = t.FieldLinks.size() > 1 && t.FieldLinks[1] == "N";
  bool lineEnd = false;
  if (!printerOff && width > 20) {
    width = static_cast<int16_t>(width - 20);
    if (width > 10) {
      width = static_cast<int16_t>(width - 10);
      lineEnd = true;
    }
    if (column > 0) {
      std::string tab = "[Tab(" + StrNum(column + 1) + ");";
      printing::PrintCodedText(app, tab);
    }
    amount = RoundCents(amount);
    std::string field;
    if (width == 5 || width == 7) {
      int16_t w = 5;
      field = MoneyField(t, amount, w);
    } else if (width == 3) {
      if (amount < 1000) {
        int16_t w = 3;
        field = MoneyField(t, amount, w);
      } else {
        field = FormatMask(amount, "####.##");
      }
    } else {
      field = "$" + FormatStandard(amount);
    }
    printing::PrintCodedText(app, field);
    if (lineEnd) {
      std::string cr = t.CrText;
      printing::PrintCodedText(app, cr);
    }
    return;
  }
  if (width > 10) {
    width = static_cast<int16_t>(width - 10);
    lineEnd = true;
  }
  printing::PreviewBox& box = app.print.Preview();
  if (column > 0) box.TabTo(column);
  amount = RoundCents(amount);
  const int w = width;
  // One character narrower than MoneyField's: an amount of w integer digits covers the "$".
  box.Print(DollarField(1 + FloorDiv3(w - 1) + w + 2, FormatStandard(amount)));
  if (lineEnd) box.EndLine();
}


int16_t FindTimeSlot(AppState& app, const int16_t& time, int16_t& slot) {
  const auto& times = app.main.SlotStartTimes;
  const int perDay = app.main.SlotsPerDay;
  if (times.empty()) {
    slot = -1;
    return 0;
  }
  if (time < times[0]) {
    slot = -1;
    return static_cast<int16_t>(times[0]);
  }
  const int last = std::min(perDay + 1, static_cast<int>(times.size()) - 1);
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


void ClearPromptAndBeep(AppState& app, const int16_t& silent) {
  for (int16_t which : {int16_t{4}, int16_t{3}, int16_t{2}}) calendar_data::ClearCalendarPrompts(app, which);
  if (silent == 0 && app.screen != nullptr) app.screen->Beep();
}

}  // namespace frame
