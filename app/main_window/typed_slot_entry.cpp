#include "main_window/typed_slot_entry.h"

#include <optional>

#include "base/dates.h"
#include "base/text.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/placing.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "calendar_data/month_grid.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/write_back_parts.h"
#include "record_editor/editor_state.h"
#include "frame/protocol.h"
#include "handheld_merge/entry_time.h"
#include "handheld_merge/entry_write_back.h"
#include "frame/calendar_view.h"
#include "main_window/slot_subroutines.h"
#include "main_window/entry_undo.h"
#include "main_window/month_residency.h"
#include "main_window/window_parts.h"
#include "main_window/window_state.h"

namespace main_window {

using base::InStr;
using base::Left;
using base::Mid;
using base::RTrim;
using base::UCase;
using calendar_data::kProcedure;
using calendar_data::kStatus;
using calendar_data::kTime;
using calendar_data::kVisit;

namespace {

constexpr int16_t kComboCommitKey = 252;  // the combo's own commit of its text
constexpr int kBlankKeeps = 20;           // characters kept after a removed blank
constexpr int kDotEntryLength = 10;       // a "." entry's own characters; the rest go to its note
const char* const kCellTextReset = "-@@@@";

bool InGrid(const frame::MainState& m) {
  return m.CursorDay >= 1 && m.CursorDay < calendar_data::kGridDays && m.CursorSlot >= 0 &&
         m.CursorSlot < calendar_data::kGridRows;
}

std::string& Text(const frame::MainState& m, calendar_data::MonthGrid& g) { return g.SlotText(m.CursorDay, m.CursorSlot); }
std::string& Note(const frame::MainState& m, calendar_data::MonthGrid& g) { return g.SlotNote(m.CursorDay, m.CursorSlot); }
int16_t& Num(const frame::MainState& m, calendar_data::MonthGrid& g, int field) {
  return g.SlotNums(m.CursorDay, m.CursorSlot, field);
}

// Steps before the placing that settle the appointment the entry replaces: an appointment of
// a series goes on to its next occurrence, and the replaced entry's later visits are numbered
// without this one. `anyFirst` renumbers whatever the replaced text begins with.
void SettleReplacedVisit(const handheld_merge::AppointmentParts& parts, WindowState& window, const std::string& text,
                         bool anyFirst) {
  frame::MainState& m = parts.main;
  NoteCursorAppointment(window, m, parts.grid);
  const int16_t replaced = window.NotedVisit;
  if (replaced != 1) {
    if (RTrim(Text(m, parts.grid)) == UCase(text) || replaced < 2) return;
    int16_t ten = 1;
    const int16_t weekStep = base::TrailingDigits(Num(m, parts.grid, kStatus), ten) == 5 ? int16_t{2} : int16_t{1};
    ScheduleForwardSub(parts, window, weekStep);
  }
  const std::string& old = Text(m, parts.grid);
  if (!anyFirst && (old.empty() || old[0] == '>' || old[0] == '.')) return;
  // The replaced visit goes, so the later ones take its number; retyping the code the slot
  // holds keeps this visit, and the later ones follow it.
  const bool kept = RTrim(old) == UCase(text);
  if (kept) ++window.NotedVisit;
  RenumberVisitsSub(parts, window, 1);
  if (kept) --window.NotedVisit;
}

int16_t Place(const handheld_merge::AppointmentParts& parts, int16_t mode, int16_t& focusBox, const std::string& oldText) {
  frame::MainState& m = parts.main;
  int16_t day = m.CursorDay, row = m.CursorSlot, column = m.CursorColumn;
  std::string old = oldText;
  calendar_data::PlaceAppointments(parts, day, row, column, mode, focusBox, old);
  return mode;
}

void FocusBox(const frame::MainState& main, int16_t box) {
  if (main.View != nullptr && box >= 0 && box < 7 * main.SlotsPerDay) main.View->BoxGotFocus(box);
}

// The slot written to the handheld image and datebook at once (sync on).
void WriteSlotToHandheld(const handheld_merge::WriteBackParts& parts) {
  frame::MainState& m = parts.main;
  calendar_data::MonthGrid& g = parts.grid;
  base::TextTables& tables = parts.frame.tables;
  const int shownDays = tables.MonthDays[static_cast<size_t>(m.ShownMonth >= 0 && m.ShownMonth <= 13 ? m.ShownMonth : 0)];
  int16_t month = m.ShownMonth, day = m.CursorDay, year = static_cast<int16_t>(m.ShownYear % 100);
  if (m.CursorDay > shownDays) {
    day = static_cast<int16_t>(m.CursorDay - shownDays);
    month = static_cast<int16_t>(month + 1);
    if (month == 13) {
      month = 1;
      year = static_cast<int16_t>((m.ShownYear + 1) % 100);
    }
  }
  int16_t time = Num(m, g, kTime);
  if (time == 0 && static_cast<size_t>(m.CursorSlot) < m.SlotStartTimes.size())
    time = static_cast<int16_t>(m.SlotStartTimes[static_cast<size_t>(m.CursorSlot)]);
  int16_t found = -1, write = -1;
  if (Num(m, g, calendar_data::kEntry) < 0) {
    int16_t dayIndex = m.CursorDay, slot = m.CursorSlot, working = 0, mode = handheld_merge::kSlotMode;
    const frame::FillerMarkScope searching(tables, " ");
    handheld_merge::ComputeHandheldEntryTime(parts.image, g, m, tables,
                                             month, day, year, dayIndex, slot, write, working, mode, found);
  } else {
    found = Num(m, g, calendar_data::kEntry);
  }
  const auto& nums = parts.image.HandheldNums;
  if (found >= 0 && found < static_cast<int>(nums.size())) {
    const auto& n = nums[static_cast<size_t>(found)];
    const bool same = n[handheld_link::kImageMonth] == month && n[handheld_link::kImageDay] == day &&
                      n[handheld_link::kImageYear] % 100 == year && n[handheld_link::kImageTime] == time;
    write = same ? found : int16_t{-1};
  }
  std::string none;
  int16_t dayIndex = m.CursorDay, row = m.CursorSlot, result = 0;
  handheld_merge::WriteHandheldEntry(parts, none, dayIndex, row, write, g.LoadMode, result);
  if (write >= 0) Num(m, g, calendar_data::kEntry) = write;
}

// The after-entry display (steps shared with a completed move).
void ShowEnteredSlot(const calendar_data::EngineParts& parts) {
  RefreshSelectedCell(parts.frame, parts.main, parts.grid, parts.clients);
  RecomputeCursorDay(parts.main, parts.grid);
  parts.editBlock.Ask(calendar_data::EditOp::kSlotInfoTyped);
  calendar_data::EditAppointment(parts, parts.editBlock);
  parts.frame.input.ClearPendingKey();
}

}  // namespace

std::string NormaliseTypedText(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos && text[first] >= '1' && text[first] <= '9') return std::string();
  for (;;) {
    const int blank = InStr(text, " ");
    if (blank == 0 || Left(text, 1) == ".") break;
    text = Left(text, blank - 1) + Left(Mid(text, blank + 1), kBlankKeeps);
  }
  const int andAt = InStr(text, " and ");
  if (andAt > 0) text = Left(text, andAt - 1) + " & " + Mid(text, andAt + 5);
  const size_t plus = text.find('+');
  if (plus != std::string::npos) text[plus] = '&';
  return text;
}

bool IsEntryText(const std::string& text) {
  if (text.empty() || text == base::Chr(13)) return false;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  return c == '.' || c >= ':';
}

std::string NoteForDotEntry(const std::string& note, const std::string& text) {
  const int dots = InStr(note, "..");
  if (dots == 0) return std::string();
  if (static_cast<int>(text.size()) <= kDotEntryLength) return note;
  return Left(note, dots - 1) + Mid(text, kDotEntryLength + 1) + Mid(note, dots);
}

LoopEntry TypedSlotEntry(const WindowParts& parts, record_editor::EditorState& editor, claims::ClaimPrintState& claimPrint, LoopState& loop, KeyReaderHost& /*host*/) {
  frame::MainState& m = parts.main;
  frame::InputMailbox& in = parts.frame.input;
  clients::ClientList& l = parts.clients;

  // 1. Reset. Only a text typed for the slot is entered: the combo's on Enter, or the text of
  // the box that was just left. Whatever else TypedSlotText holds (a dialog's answer, a key's
  // character) is no entry.
  const bool boxText = loop.BoxTextTaken == 1;
  editor.NoteCommitText(kCellTextReset);
  claimPrint.StartSlotEntry();
  loop.BoxEditCommitted = 0;
  loop.BoxTextTaken = 0;

  // 2. The text.
  std::string typed;
  if (in.PendingKey == frame::Code(frame::PseudoKey::kEnter) || in.PendingKey == kComboCommitKey) {
    frame::PostTypedText(m, l.combo->Text());
    typed = m.TypedSlotText;
  } else if (boxText) {
    typed = m.TypedSlotText;
  }

  // 3 and 4. Normalised, and an entry at all.
  const std::string text = NormaliseTypedText(typed);
  const std::string oldText = InGrid(m) ? RTrim(Text(m, parts.grid)) : std::string();
  std::optional<EntryUndo> undo;
  if (!InGrid(m) || !IsEntryText(text)) {
    frame::PostTypedText(m, oldText);
  } else {
    // 5. The appointment the entry replaces. Everything from here on can be taken back.
    undo.emplace(parts.frame, parts.grid, parts.main);
    SettleReplacedVisit(parts, parts.window, text, false);

    // 6. The entry.
    frame::PostTypedText(m, UCase(text));
    l.ResolveCode(m.TypedSlotText);
    if (RTrim(Text(m, parts.grid)) != m.TypedSlotText) {
      Text(m, parts.grid) = m.TypedSlotText;
      int16_t mode = 0;
      if (m.TypedSlotText[0] == '.') {
        Note(m, parts.grid) = NoteForDotEntry(Note(m, parts.grid), m.TypedSlotText);
        mode = 1;
      }
      // 7. The placing.
      int16_t focusBox = -1;
      mode = Place(parts, mode, focusBox, oldText);
      if (mode == calendar_data::kPlaceAgain) {
        // Cancelled: the slot and all the entry did are as before the typing, and the same
        // text is not tried again.
        (void)undo->Restore(parts.frame, parts.grid, parts.main);
        frame::PostTypedText(m, oldText);
        l.ResolveCode(oldText);
        RefreshSelectedCell(parts.frame, parts.main, parts.grid, parts.clients);
        in.ClearPendingKey();
        return LoopEntry::kRepass;
      }
      if (mode == calendar_data::kSelectAgain) FocusBox(m, focusBox);
      // 8. The handheld.
      if (parts.sync.SyncMode > 0 && InGrid(m)) WriteSlotToHandheld(handheld_merge::WriteBackOf(parts));
    }
  }

  // 9. The display, which asks whether an inactive account is to be made active again.
  ShowEnteredSlot(parts);

  // 10. Cancel there takes the whole entry back.
  if (l.CurrentCode == base::Chr(27)) {
    if (undo) (void)undo->Restore(parts.frame, parts.grid, parts.main);
    l.ForgetSlotText();
    l.ResolveCode(InGrid(m) ? RTrim(Text(m, parts.grid)) : std::string());
    frame::PostTypedText(m, l.CurrentCode);
    l.combo->SetText("");
    RefreshSelectedCell(parts.frame, parts.main, parts.grid, parts.clients);
  }
  return LoopEntry::kRepass;
}

LoopEntry AfterEntryDisplay(const calendar_data::EngineParts& parts, LoopState& /*loop*/) {
  RefreshSelectedCell(parts.frame, parts.main, parts.grid, parts.clients);
  parts.editBlock.Ask(calendar_data::EditOp::kSlotInfo);
  calendar_data::EditAppointment(parts, parts.editBlock);
  return LoopEntry::kTop;
}

void CommitSlotBox(const handheld_merge::AppointmentParts& parts, WindowState& window, LoopState& loop) {
  frame::MainState& m = parts.main;
  loop.BoxTextTaken = 0;
  if (m.PreviousSlotBox != m.CursorSlot * 7 + m.CursorColumn - 1) return;
  if (m.View == nullptr || !InGrid(m)) return;
  // TypedSlotText keeps the pass's key unless the box's text is taken: the dispatcher reads
  // the key from it after this step.
  const std::string boxText = m.View->BoxText(m.PreviousSlotBox);
  if (boxText == "Vacation" && Num(m, parts.grid, kStatus) >= 1000) {
    loop.BoxEditCommitted = 0;
    return;
  }
  // The box shows the slot's text without its trailing blanks.
  if (RTrim(Text(m, parts.grid)) != boxText) {
    frame::PostTypedText(m, boxText);
    loop.BoxEditCommitted = 1;
    loop.BoxTextTaken = 1;
    return;
  }
  loop.BoxEditCommitted = 0;
  // A slot that came from the handheld without a visit number is entered again here.
  if (!(Num(m, parts.grid, kVisit) < 0 && parts.sync.SyncMode != 0)) return;
  const std::string oldText = RTrim(Text(m, parts.grid));
  std::string text = boxText;
  if (!IsEntryText(text)) text = oldText;
  if (!IsEntryText(text)) return;
  EntryUndo undo(parts.frame, parts.grid, parts.main);
  SettleReplacedVisit(parts, window, text, true);
  text = UCase(text);
  parts.clients.ResolveCode(text);
  loop.BoxTextTaken = 1;
  frame::PostTypedText(m, text);
  if (RTrim(Text(m, parts.grid)) == text && Num(m, parts.grid, kVisit) != -1) return;
  Text(m, parts.grid) = text;
  int16_t mode = 0;
  if (text[0] == '.') {
    if (static_cast<int>(text.size()) > kDotEntryLength) Note(m, parts.grid) = Mid(text, kDotEntryLength + 1);
    mode = 1;
  }
  int16_t focusBox = -1;
  mode = Place(parts, mode, focusBox, oldText);
  if (mode == calendar_data::kPlaceAgain) {
    (void)undo.Restore(parts.frame, parts.grid, parts.main);
    frame::PostTypedText(m, oldText);
    loop.BoxTextTaken = 0;
  } else if (mode == calendar_data::kSelectAgain) {
    FocusBox(m, focusBox);
  }
}

}  // namespace main_window
