/*
 * Brings saved deposits back into the check list, or voids one, through a dialog that repeats
 * until something is loaded, voided or imported or the user cancels. Current entries are offered
 * for saving and then discarded before the dialog opens. CheckFieldText carries the date between
 * the steps: the month view reads and may replace it, the dialog takes it as its preset, and
 * retrieving and voiding parse it. The total is worked out again at the end from whatever the
 * store then holds, after a cancel too.
 */
#include "deposits/deposit_recall.h"

#include <tuple>

#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "base/dates.h"
#include "base/text.h"
#include "deposits/deposit_days.h"
#include "deposits/deposit_menu.h"
#include "deposits/deposit_save.h"
#include "deposits/deposit_total.h"
#include "deposits/qif_import.h"
#include "frame/dialog_box.h"

namespace deposits {

using namespace base;

namespace {

constexpr int kPrevMonth = 32;  // then 33 "Show Different Month" and 34 "Show Next Month"
constexpr int kLabelWidth = 1440, kLabelHeight = 375;

const char* const kRecallTop =
    "To retrieve multiple deposit records (for printing a bank slip), enter their date range "
    "(mm/dd/yyyy-mm/dd/yyyy) and click <Retrieve>.";

struct Day {
  int16_t month = 0, day = 0, year = 0;
  // Year first makes the tuples order by date. Both years must have been widened alike before two
  // keys are compared.
  auto Key() const { return std::tuple(year, month, day); }
};

Day Parse(const std::string& text) {
  Day d;
  std::string t = text;
  ParseDateParts(t, d.month, d.day, d.year);
  return d;
}

void PlaceLabel(KevraControl& c, int row, int col, int columns) {
  c.left = kDateLabelLeft + col * kDateLabelPitchX;
  c.top = kDateLabelTop + row * kDateLabelPitchY;
  c.width = kLabelWidth + (columns - 1) * kDateLabelPitchX;
  c.height = kLabelHeight;
}

// The text of a range's start and of its end ("" for one day), as the menu reads a range.
void SplitRange(const std::string& text, std::string& start, std::string& end) {
  // Looks for the separators in the same order as RangeEnd, so both halves come from the same
  // split. A blank before "to" stays on the start text.
  end = RangeEnd(text);
  int p = InStr(text, "to");
  if (p == 0) p = InStr(text, "-");
  start = p > 0 ? Left(text, p - 1) : text;
}

void Discard(DepositStore& deposits, frame::MainState& main) {
  DepositStore& d = deposits;
  d.DepositTotal = 0;
  for (size_t k = 0; k < d.CheckAmounts.size(); ++k) {
    d.CheckAmounts[k] = 0;
    d.CheckTexts[k].clear();
  }
  // Marking the checks saved keeps the now empty table from raising the save question again.
  frame::MarkChecksSaved(main);
  d.CheckLimitWarned = 0;
  d.EditEntryCount = 0;
}

void Finish(DepositStore& deposits, KevraForm& kevra) {
  RecomputeDepositTotal(deposits);
  ClearDepositSurface(kevra);
}

bool EndsWithQif(const std::string& text) { return UCase(Right(text, 4)) == ".QIF"; }

enum class VoidEnd { kVoided, kBackToDialog };

VoidEnd VoidDeposit(frame::FrameState& st, KevraForm& f, DepositStore& d) {
  // RangeEnd would take a leading "-" as the separator of a range, and the day would be turned
  // away.
  if (Left(f.CheckFieldText, 1) == "-") f.CheckFieldText = Mid(f.CheckFieldText, 2);
  // One day is voided at a time, and only a day of a month.
  const Day v = Parse(f.CheckFieldText);
  if (!RangeEnd(f.CheckFieldText).empty() || !DepositDayValid(v.month, v.day, v.year)) {
    st.screen->Beep();
    return VoidEnd::kBackToDialog;
  }
  for (;;) {
    const frame::DialogReply r = frame::AskDialog(st, "", "Are you sure you want to VOID this deposit? (Y/N) ",
                                                  f.CheckFieldText, "", 1001, "", 0, 3);
    const std::string answer = UCase(r.answer);
    if (answer == "N" || frame::Cancelled(r)) return VoidEnd::kBackToDialog;
    if (answer == "Y") break;
  }
  int16_t year = v.year;
  if (!OpenDepositFiles(d, *st.screen, st.settings.DataFolder, year)) return VoidEnd::kBackToDialog;
  // Looked up first, so that a day without a deposit gets its own message and VoidDayRecord is not
  // called.
  if (ReadDayRecord(d, DayNumber(v.month, v.day)).position == 0) {
    st.screen->MessageBox("No deposit was found for " + f.CheckFieldText + "!", "",
                          int{frame::kMbOk} + int{frame::kMbIconExclamation});
    return VoidEnd::kBackToDialog;
  }
  if (!VoidDayRecord(d, *st.screen, v.month, v.day)) return VoidEnd::kBackToDialog;
  for (int k = 1; k <= d.EditEntryCount + 2 && k <= d.CheckLimit; ++k) {
    d.CheckTexts[static_cast<size_t>(k)].clear();
    d.CheckAmounts[static_cast<size_t>(k)] = 0;
  }
  d.EditEntryCount = 0;
  d.DepositTotal = 0;
  return VoidEnd::kVoided;
}

enum class RetrieveEnd { kLoaded, kRefused, kNotFound };

// Loads the day or the days of the range in CheckFieldText one after another.
RetrieveEnd Retrieve(frame::FrameState& st, KevraForm& f, DepositStore& d) {
  const std::string asTyped = f.CheckFieldText;
  std::string startText, endText;
  SplitRange(asTyped, startText, endText);
  const bool range = !endText.empty();
  // While the days load, CheckFieldText holds the start alone; both ways out of the day loop put
  // the typed text back.
  f.CheckFieldText = startText;
  Day day = Parse(startText);
  Day last = range ? Parse(endText) : day;
  // Both ends must be days of their months, and the end must not come before the start:
  // the loop below then always meets the end.
  if (!DepositDayValid(day.month, day.day, day.year) || !DepositDayValid(last.month, last.day, last.year)) {
    st.screen->Beep();
    return RetrieveEnd::kRefused;
  }
  int16_t y = day.year, ly = last.year;
  day.year = WidenDepositYear(y);
  last.year = WidenDepositYear(ly);
  if (last.Key() < day.Key()) {
    st.screen->Beep();
    return RetrieveEnd::kRefused;
  }
  if (range)
    for (int k = 1; k < d.CheckLimit && static_cast<size_t>(k) < d.CheckTexts.size(); ++k) {
      d.CheckTexts[static_cast<size_t>(k)].clear();
      d.CheckAmounts[static_cast<size_t>(k)] = 0;
    }
  d.EditEntryCount = 0;
  for (;;) {
    const bool atEnd = day.Key() == last.Key();
    int16_t year = day.year;
    if (!OpenDepositFiles(d, *st.screen, st.settings.DataFolder, year)) break;
    if (ReadDayRecord(d, DayNumber(day.month, day.day)).position != 0) {
      // n goes in as the first free slot and comes back as the new entry count. If the first day
      // returns n = 3 with slot 3 empty, the count drops to 2 and the next day starts in slot 3,
      // so no gap stays between days. After the last day the count is kept as it came.
      int16_t n = static_cast<int16_t>(d.EditEntryCount + 1);
      LoadDayChecks(d, *st.screen, st.settings.DataFolder, n, day.month, day.day, year);
      d.EditEntryCount = n;
      if (!atEnd) {
        const auto k = static_cast<size_t>(n);
        if (k < d.CheckAmounts.size() && d.CheckAmounts[k] == 0 && d.CheckTexts[k].empty()) --d.EditEntryCount;
      } else {
        f.CheckFieldText = asTyped;
        return RetrieveEnd::kLoaded;
      }
    }
    if (atEnd) break;
    // From 12/31/2024 the day becomes 32, then 1, the month 13, then 1, and the year 2025. The
    // files are opened for each day with that day's year, so a range may cross into the next year.
    if (++day.day > base::DaysInMonth(day.month, day.year)) {
      day.day = 1;
      if (++day.month > 12) {
        day.month = 1;
        ++day.year;
      }
    }
  }
  f.CheckFieldText = asTyped;
  // A range counts as loaded if it gave entries, even when its last day has no deposit or a later
  // year's files did not open.
  return d.EditEntryCount > 0 ? RetrieveEnd::kLoaded : RetrieveEnd::kNotFound;
}

}  // namespace

void HideDateLabels(KevraForm& kevra) {
  KevraForm& f = kevra;
  for (int i = 1; i < kDateLabels; ++i) {
    KevraControl& c = f.DATELABEL[static_cast<size_t>(i)];
    c.caption.clear();
    c.shown = false;
  }
  if (f.Refresh) f.Refresh();
}

void ShowMonthDepositDates(frame::FrameState& st, KevraForm& f, DepositStore& d) {
  Day m;
  // The text shown falls back on the remembered month, then on the calendar's week.
  for (int attempt = 0;; ++attempt) {
    // At most three tries: the text as it stands, then the remembered text, then the week's start
    // date. The remembered text is cleared as it is used, so a bad one leaves the field empty and
    // the next pass fills in the week date. If that fails too, no month is shown.
    if (f.CheckFieldText.empty()) {
      f.CheckFieldText = st.tables.StartWeekDate();
      st.screen->Beep();
    }
    m = Parse(f.CheckFieldText);
    if (m.month >= 1 && m.month <= 12 && m.day != 0 && m.year != 0) break;
    if (attempt >= 2) return;
    st.screen->Beep();
    f.CheckFieldText = f.RememberedDateText;
    f.RememberedDateText.clear();
  }
  int16_t year = m.year;
  if (!OpenDepositFiles(d, *st.screen, st.settings.DataFolder, year)) return;
  ClearDepositSurface(f);
  const std::string heading =
      "Deposit Dates in the Month of " + st.tables.MonthNames[static_cast<size_t>(m.month)] + "," + StrNum(year);
  // Centres the heading on 80 characters: one of 40 gets 20 blanks before it, one of 80 or more
  // gets none.
  PrintOnDepositSurface(f, std::string(heading.size() < 80 ? (80 - heading.size()) / 2 : 0, ' ') + heading);
  PrintOnDepositSurface(f, "");
  HideDateLabels(f);
  int count = 0;
  for (int day = 1; day <= base::DaysInMonth(m.month, year); ++day) {
    if (ReadDayRecord(d, DayNumber(m.month, day)).position <= 0) continue;
    ++count;
    KevraControl& c = f.DATELABEL[static_cast<size_t>(count)];
    c.caption = DateText(m.month, day, year);
    // Six dates go to a row: the eighth has count 8 and lands in row 1, column 1. A month has at
    // most 31 dates, which keeps them clear of label 32, the first month button.
    PlaceLabel(c, (count - 1) / 6, (count - 1) % 6, 1);
    c.shown = true;
  }
  st.dialog.ClearDepositDate();
  // Few dates: the month buttons stand in the row after the last date.
  const int row = count < 26 ? (count + 5) / 6 : kMonthButtonsRow;
  static const char* const kCaptions[3] = {"Show Previous Month", "Show Different Month", "Show Next Month"};
  for (int i = 0; i < 3; ++i) {
    KevraControl& c = f.DATELABEL[static_cast<size_t>(kPrevMonth + i)];
    c.caption = kCaptions[i];
    PlaceLabel(c, row, 2 * i, 2);
    c.shown = true;
  }
  f.RememberedDateText = f.CheckFieldText;
  if (f.Refresh) f.Refresh();
}

void RecallOrVoid(frame::FrameState& st, frame::MainState& main, KevraForm& f, DepositStore& d) {
  frame::DialogState& dlg = st.dialog;
  // Entries that could not be offered for saving are kept: the command ends.
  if (main.ChecksDirty == 1 && !AskSaveChanges(st, main, f, d)) return;
  Discard(d, main);
  std::string top = kRecallTop;
  bool showMonth = true;
  for (;;) {
    if (showMonth) {
      if (f.CheckFieldText.empty()) f.CheckFieldText = st.tables.StartWeekDate();
      ShowMonthDepositDates(st, f, d);
    }
    showMonth = true;
    const std::string preset = f.CheckFieldText.empty() ? st.tables.StartWeekDate() : f.CheckFieldText;
    dlg.SetButtons({"Retrieve", "Void", "Cancel"});
    dlg.PlaceNextBoxLow();
    dlg.SetTypedAnswer(preset);
    const frame::DialogReply r = frame::AskDialog(
        st, "To view a list of Deposit dates in a particular month, click blue button (above).",
        "To void a previous deposit, enter its date (mm/dd/yyyy) and click on <Void>",
        "To retrieve a deposit record, click on  its date (above) or enter its date (mm/dd/yyyy) and click on "
        "<Retrieve>. (To import a QIF file, enter its NAME and click on <Retrieve>.)",
        top, 1002, preset, 0, 130);
    HideDateLabels(f);
    dlg.ClearDepositDate();
    const int button = static_cast<int>(Val(r.answer));
    if (button == 3 || frame::Cancelled(r)) break;
    const std::string typed = LTrim(dlg.TypedAnswer);

    // A date of another month, a month alone or nothing shows that month first.
    const Day t = Parse(typed), p = Parse(preset);
    // With 3/10/2024 preset, typing 4/2/2024 does not retrieve at once: the date becomes the
    // field's text, the loop shows April and offers 4/2/2024 as the new preset, and a second click
    // then acts on it. This holds for <Void> too, so a day is voided only from its own month's
    // view.
    if (!(t.month == p.month && t.year == p.year && t.day != 0)) {
      std::string next = typed;
      if (t.month > 0 && t.day == 0) next = std::to_string(t.month) + "/01/" + std::to_string(t.year);
      if (!next.empty()) {
        f.CheckFieldText = next;
      } else {
        const std::string& remembered = f.RememberedDateText;
        f.CheckFieldText = !remembered.empty() ? remembered : f.CheckFieldText.empty() ? st.tables.StartWeekDate() : f.CheckFieldText;
      }
      // A .QIF name that lands in this branch goes on to the import below instead of being shown
      // as a month.
      if (!EndsWithQif(f.CheckFieldText)) continue;
    }
    f.CheckFieldText = typed.empty() ? preset : typed;
    if (button == 2) {
      if (VoidDeposit(st, f, d) == VoidEnd::kVoided) break;
      continue;
    }
    if (InStr(UCase(f.CheckFieldText), ".QIF") > 0) {
      const std::string name = f.CheckFieldText;
      // The file name must not stay in the field that the month view and the dialog read as a
      // date.
      f.CheckFieldText = preset;
      if (ImportDepositFile(d, f, *st.screen, st.settings, name)) break;
      continue;
    }
    const RetrieveEnd end = Retrieve(st, f, d);
    if (end == RetrieveEnd::kLoaded) break;
    if (end == RetrieveEnd::kRefused) continue;
    // Nothing was found: the month of the date typed, and the dialog again with that date.
    const std::string asTyped = f.CheckFieldText;
    f.RememberedDateText = asTyped;
    ShowMonthDepositDates(st, f, d);
    // ShowMonthDepositDates may have replaced the text, so the typed date is put back as the next
    // preset. The month is already on the form and is not drawn again.
    f.CheckFieldText = asTyped;
    top = "Deposit for " + asTyped + " not found. " + st.tables.CrText;
    showMonth = false;
  }
  Finish(d, f);
}

}  // namespace deposits
