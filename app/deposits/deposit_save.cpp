#include "deposits/deposit_save.h"

#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "base/dates.h"
#include "base/text.h"
#include "deposits/deposit_days.h"
#include "deposits/deposit_menu.h"
#include "deposits/deposit_recall.h"
#include "frame/dialog_box.h"

namespace deposits {

using namespace base;

namespace {

bool IsEscape(const std::string& answer) { return answer == std::string(1, '\x1b'); }

// The deposit's date cannot be saved: a recalled range, or a deposit loaded only in part.
bool SaveRefused(frame::FrameState& st, const KevraForm& f, const DepositStore& deposits) {
  if (RangeEnd(f.CheckFieldText).empty() && deposits.CheckLimitWarned <= 0) return false;
  st.screen->Beep();
  frame::AskDialog(st, "", "Press <ENTER>.",
                   f.CheckFieldText + " is not the date of a (single) day's deposit record. Can not save.", "", 1011,
                   "", 0, 1);
  return true;
}

enum class Replace { kProceed, kOtherDate };

// A deposit of the date exists: the month's dates are shown, and the user proceeds or
// chooses another date.
Replace AskReplace(frame::FrameState& st, KevraForm& f, DepositStore& d) {
  for (;;) {
    ShowMonthDepositDates(st, f, d);
    st.screen->Beep();
    st.dialog.PlaceNextBoxLow();
    st.dialog.SetButtons({"Proceed anyway", "Chose a different date"});
    const frame::DialogReply r = frame::AskDialog(
        st,
        "(In the future, to preserve previous deposit info for this date, first retrieve that deposit info and then "
        "ADD the new deposits to it.) Proceed anyway or chose a different date?",
        "be replaced by the current deposit and previous deposit information will be lost. ",
        "A deposit already exists for this date.  If you proceed that deposit will ", f.CheckFieldText, 1011, "", 0,
        20);
    const std::string answer = UCase(r.answer);
    HideDateLabels(f);
    if (answer == "Y" || answer == "1") return Replace::kProceed;
    // A box that could not be shown replaces nothing.
    if (answer == "N" || answer == "2" || frame::Cancelled(r)) return Replace::kOtherDate;
  }
}

}  // namespace

bool DepositDayValid(int month, int day, int year) {
  if (month < 1 || month > 12 || day < 1 || year == 0) return false;
  return day <= base::DaysInMonth(month, year);
}

void ClearDepositSurface(KevraForm& kevra) {
  kevra.surfaceLines.clear();
  kevra.surfaceCleared = true;
  if (kevra.Refresh) kevra.Refresh();
}

void PrintOnDepositSurface(KevraForm& kevra, const std::string& line) {
  kevra.surfaceLines.push_back(line);
  if (kevra.Refresh) kevra.Refresh();
}

SaveResult SaveCurrentDeposit(frame::FrameState& st, frame::MainState& main, KevraForm& f, DepositStore& d) {
  if (SaveRefused(st, f, d)) return SaveResult::kRefused;
  if (f.CheckFieldText.empty()) f.CheckFieldText = st.tables.StartWeekDate();
  const std::string fallback = f.CheckFieldText;
  for (;;) {
    st.dialog.PlaceNextBoxLow();
    std::string answer;
    if (!st.dialog.DepositDateText.empty()) {
      // A clicked date label answers at once; it is taken only once.
      answer = st.dialog.DepositDateText;
      st.dialog.ClearDepositDate();
    } else {
      const frame::DialogReply r =
          frame::AskDialog(st, "Deposit date? (mm/dd/yyyy): ", fallback + " = Default. ", "", "", 1002, fallback, 0, 2);
      if (IsEscape(r.answer) || frame::Cancelled(r)) {
        f.CheckFieldText = fallback;
        return SaveResult::kCancelled;
      }
      answer = r.answer;
    }
    std::string text = answer.empty() ? fallback : answer;
    if (const int point = InStr(text, "."); point > 0) text = Left(text, point - 1);
    if (Trim(text).empty()) text = fallback;
    int16_t month = 0, day = 0, year = 0;
    std::string parts = text;
    ParseDateParts(parts, month, day, year);
    // Only a day of a month is a deposit's date: the default stays for the next answer.
    if (!DepositDayValid(month, day, year)) {
      st.screen->Beep();
      f.CheckFieldText = fallback;
      continue;
    }
    f.CheckFieldText = text;
    int16_t open = year;
    if (!OpenDepositFiles(d, *st.screen, st.settings.DataFolder, open)) {
      f.CheckFieldText = fallback;
      PrintOnDepositSurface(f, "Check data NOT saved.");
      return SaveResult::kFailed;
    }
    year = open;
    // The date as the deposit files know it, written with "/" so that it never reads as a
    // range of dates.
    f.CheckFieldText = DateText(month, day, year);
    if (ReadDayRecord(d, DayNumber(month, day)).position != 0 && AskReplace(st, f, d) == Replace::kOtherDate) {
      f.CheckFieldText = fallback;
      continue;
    }
    const DepositSaved saved = SaveDayDeposit(d, *st.screen, st.settings, 1, month, day, year,
                                              static_cast<int16_t>(d.EditEntryCount - 1));
    ClearDepositSurface(f);
    if (!saved.save.io) {
      // The store told the user why; the entries stay unsaved.
      PrintOnDepositSurface(f, "Check data NOT saved.");
      return SaveResult::kFailed;
    }
    PrintOnDepositSurface(f, saved.save.written ? "Check data saved." : "No check has an amount: nothing was saved.");
    frame::MarkChecksSaved(main);
    return SaveResult::kSaved;
  }
}

bool AskSaveChanges(frame::FrameState& st, frame::MainState& main, KevraForm& f, DepositStore& d) {
  for (;;) {
    if (!RangeEnd(f.CheckFieldText).empty() || d.EditEntryCount < 1 || main.ChecksDirty == 0) {
      frame::MarkChecksSaved(main);
      return true;
    }
    if (!st.screen->HasUser()) return false;
    const frame::DialogReply r = frame::AskDialog(
        st, "", "", "Alterations in current check information will be lost.  Save them now? (Y/N) ", "", 1021, "", 0, 3);
    if (r.answer == "n" || r.answer == "N") {
      frame::MarkChecksSaved(main);
      return true;
    }
    // Escape stands for No in this box; an Escape all the same is a box that could not be
    // shown or a program that is ending: nobody answered, and nothing is dropped.
    if (frame::Cancelled(r)) return false;
    if (r.answer != "y" && r.answer != "Y") {
      st.screen->Beep();
      continue;
    }
    st.dialog.ClearDepositDate();
    if (SaveCurrentDeposit(st, main, f, d) == SaveResult::kSaved) {
      frame::MarkChecksSaved(main);
      return true;
    }
  }
}

}  // namespace deposits
