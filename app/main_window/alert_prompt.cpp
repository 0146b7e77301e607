/*
 * Runs the alert question for the slot under the cursor and hands the outcome to SetAlert. The
 * slot's note supplies the default answer, and a search for later appointments decides whether a
 * new target is allowed or only removal. An empty answer stands for removal, whether it comes from
 * the cancel command or from the dialog. Each way out of AlertPrompt passes through Done, so the
 * prompt is cleared even after a refusal.
 */
#include "main_window/alert_prompt.h"

#include "base/text.h"
#include "calendar_data/appointment_alerts.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/visit_numbering.h"
#include "calendar_data/month_grid.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_merge/appointment_parts.h"

namespace main_window {

using base::InStr;
using base::Left;
using base::Mid;
using calendar_data::kAlertMark;

namespace {

constexpr int16_t kCancelAlertCommand = 705;
const char* const kRemoveCaption = "Remove Existing Alert";

// Must hold before the slot is read; day 0 is refused while slot 0 is accepted.
bool InGrid(const frame::MainState& m) {
  return m.CursorDay >= 1 && m.CursorDay < calendar_data::kGridDays && m.CursorSlot >= 0 &&
         m.CursorSlot < calendar_data::kGridRows;
}

// Whether the cursor slot's client has a later scheduled appointment.
bool HasLaterAppointment(const handheld_merge::AppointmentParts& parts) {
  frame::MainState& m = parts.main;
  calendar_data::MonthGrid& g = parts.grid;
  int16_t day = m.CursorDay, row = m.CursorSlot, mode = 0, found = 0, count = 0, lastRow = 0, lastDay = 0;
  std::string entry = g.SlotText(day, row);
  // The search starts from the visit number after this one, so a slot holding visit 4 looks from
  // 5. Of the values handed over, only found is read afterwards.
  int16_t number = static_cast<int16_t>(g.SlotNums(day, row, calendar_data::kVisit) + 1);
  int16_t procedure = g.SlotNums(day, row, calendar_data::kProcedure);
  calendar_data::RenumberFollowingVisits(parts, day, row, mode, entry, found, count, number, lastRow,
                                         lastDay, procedure);
  return found == 1;
}

void Refuse(frame::FrameState& st) {
  frame::AskDialog(st, " Press <ENTER> or click <OK>.",
                   "Alert can only be set on last scheduled appointment for this patient!", "", "", 1, "", 0, 1);
}

LoopEntry Done(frame::FrameState& st) {
  calendar_data::ClearPromptAndBeep(*st.screen, st.settings.DaysShown);
  return LoopEntry::kShowSlotInfo;
}

}  // namespace

// Peels the note from the outside in: "#12:Call home" before the mark gives target "12" and
// message "Call home". Text from the first Chr(250) on is not looked at.
AlertDefault AlertDefaultFromNote(const std::string& note) {
  AlertDefault d;
  // Only leading blanks go: the mark's own trailing blank must stay for it to be found.
  std::string t = base::LTrim(note);
  const int dot = InStr(t, base::Chr(250));
  if (dot > 0) t = Left(t, dot - 1);
  if (Left(t, 1) == "#") t = Mid(t, 2);
  const int mark = InStr(t, kAlertMark);
  if (mark == 0) return d;
  t = Left(t, mark - 1);
  const int colon = InStr(t, ":");
  if (colon > 0) {
    d.message = Mid(t, colon + 1);
    // Set even when nothing follows the colon, so that the colon itself goes back with the new
    // target.
    d.kept = true;
    t = Left(t, colon - 1);
  }
  d.target = t;
  return d;
}

LoopEntry AlertPrompt(const handheld_merge::AppointmentParts& parts, LoopState& /*loop*/) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  if (!InGrid(m)) return Done(st);
  calendar_data::MonthGrid& g = parts.grid;
  const std::string text = g.SlotText(m.CursorDay, m.CursorSlot);
  if (text.empty() || text == ">>") return Done(st);

  const std::string note = g.SlotNote(m.CursorDay, m.CursorSlot);
  const bool hasAlert = InStr(note, kAlertMark) > 0;
  std::string head, tail;
  calendar_data::SplitEntryNote(note, head, tail);
  const bool cancelCommand = st.input.PendingCommand == kCancelAlertCommand;
  // Removing works wherever an alert is; only a new one must be on the last appointment.
  const bool onlyRemove = !cancelCommand && HasLaterAppointment(parts);
  if (onlyRemove && !hasAlert) {
    Refuse(st);
    return Done(st);
  }

  // Stays empty for the cancel command, which goes straight to SetAlert with layout 1.
  std::string answer;
  int16_t layout = 1;
  if (!cancelCommand) {
    const AlertDefault d = AlertDefaultFromNote(note);
    st.dialog.SetButtons({"OK", "CANCEL", hasAlert ? kRemoveCaption : ""});
    frame::DialogReply r = frame::AskDialog(
        st, "", "", "input alerts for both session # and date, separating them by a space.",
        "Input session # or date (mm/dd/yyyy) you wish to be alerted preceded by '#'.  You can", 3, d.target, 0,
        hasAlert ? 30 : 20);
    layout = r.layout;
    // Taken before onlyRemove is looked at, so a removal passes even when a later appointment bars
    // a new target.
    if (r.answer == "3") {
      answer.clear();
    } else if (r.answer == base::Chr(27) || r.layout == 27 || r.code == 1) {
      return Done(st);
    } else if (onlyRemove) {
      // The refusal can come only now, because the dialog had to open to offer the removal.
      Refuse(st);
      return Done(st);
    } else {
      answer = r.answer;
      // The dialog showed the target alone, so the message is put back here: changing "12" to "15"
      // gives "15:Call home".
      if (d.kept) answer += ":" + d.message;
    }
  }
  calendar_data::SetAlert(st, parts.grid, parts.main, answer, head, tail, layout);
  return Done(st);
}

}  // namespace main_window
