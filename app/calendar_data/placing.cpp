#include "calendar_data/placing.h"

#include <array>

#include "base/text.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/engine_words.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/repeating_series.h"
#include "calendar_data/visit_numbering.h"
#include "clients/client_list.h"
#include "clients/client_matching.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/sync_state.h"
#include "handheld_merge/entry_write_back.h"
#include "intake_fees/client_info_state.h"
#include "statements/statement_state.h"
#include "frame/calendar_view.h"
#include "frame/client_engine.h"
#include "frame/settings.h"

namespace calendar_data {

using base::InStr;
using base::Left;
using base::Mid;
using base::Right;
using base::UCase;

namespace {


// The slot as it stood before the entry, with its handheld image text.
struct SlotCopy {
  std::string text, note;
  std::array<int16_t, kSlotFields> nums{};
  bool hasImageText = false;
  std::string imageText;
};

SlotCopy Keep(const MonthGrid& g, const handheld_link::HandheldImage& image, int day, int row) {
  SlotCopy c;
  c.text = g.SlotText(day, row);
  c.note = g.SlotNote(day, row);
  for (int f = 0; f < kSlotFields; ++f) c.nums[static_cast<size_t>(f)] = g.SlotNums(day, row, f);
  const int entry = c.nums[kEntry];
  if (entry >= 0 && entry < static_cast<int>(image.HandheldText.size())) {
    c.hasImageText = true;
    c.imageText = image.HandheldText[static_cast<size_t>(entry)][0];
  }
  return c;
}

// Writes the slot's text to its handheld image entry when the handheld link is on.
void MirrorToHandheld(const handheld_merge::WriteBackParts& parts, int16_t day, int16_t row, const std::string& text) {
  int16_t entry = parts.grid.SlotNums(day, row, kEntry);
  if (entry < 0 || parts.sync.SyncMode != 1 || entry >= static_cast<int>(parts.image.HandheldText.size())) return;
  handheld_link::SetImageText(parts.image, entry, text);
  std::string none;
  int16_t result = 0;
  handheld_merge::WriteHandheldEntry(parts, none, day, row, entry, parts.grid.LoadMode, result);
}

void PutBack(const handheld_merge::WriteBackParts& parts, int16_t day, int16_t row, const SlotCopy& c) {
  MonthGrid& g = parts.grid;
  const bool textChanged = g.SlotText(day, row) != c.text;
  g.SlotText(day, row) = c.text;
  g.SlotNote(day, row) = c.note;
  for (int f = 0; f < kSlotFields; ++f) g.SlotNums(day, row, f) = c.nums[static_cast<size_t>(f)];
  if (c.hasImageText && textChanged) MirrorToHandheld(parts, day, row, c.imageText);
}

// Whether a fee line carries the first-visit marker: "#" at its end, or "#*" at its end
// when that counts for this client.
bool FirstVisitMarked(const std::string& line, bool starCounts) {
  const std::string t = base::RTrim(line);
  return Right(t, 1) == "#" || (starCounts && Right(t, 2) == "#*");
}

// The description of standard procedure i, from the prompt of its client fee line.
std::string StandardDescription(const clients::ClientRecordState& record, int i) {
  const auto& prompts = record.FieldPrompts;
  const size_t line = static_cast<size_t>(i + 37);
  const std::string prompt = line < prompts.size() ? prompts[line][0] : std::string();
  return Mid(prompt, Mid(prompt, 16, 4) == "for " ? 20 : 16, 80);
}

std::string UserDescription(const frame::Settings& settings, int i) {
  const std::string& line = settings.UserData[static_cast<size_t>(58 + i)];
  const int at = InStr(line, "@");
  return at > 0 ? Left(line, at - 1) : line;
}

int MinutesOf(int hhmm) { return hhmm % 100; }

// The first-visit questions: which procedure to record for a client's first visit.
void AskFirstVisitProcedure(const handheld_merge::AppointmentParts& parts, int16_t day, int16_t row) {
  MonthGrid& g = parts.grid;
  const auto& fields = parts.intake.NewClientFields;
  const auto& lines = parts.record.ClientLines;
  auto& m = parts.main;
  int16_t& procedure = g.SlotNums(day, row, kProcedure);

  parts.engine.EngineMode = 99;
  parts.record.PresetBeforeRead();
  parts.engineStatement.ForgetClient();
  parts.intake.ForgetInsurerRead();
  {
    // The engine reads the file of the cursor slot's client: the cursor stands on this slot
    // for the call.
    const int16_t keptDay = m.CursorDay, keptSlot = m.CursorSlot;
    m.PlaceCursor(day, row);
    frame::RunClientEngine(parts.frame, parts.engine.EngineMode);
    m.PlaceCursor(keptDay, keptSlot);
  }
  parts.engine.EngineMode = 0;
  const std::string entry = g.SlotText(day, row);
  if (m.View != nullptr) parts.clients.combo->SetText(entry);

  int month = m.ShownMonth, dayOfMonth = day;
  const int shownDays =
      parts.frame.tables.MonthDays[static_cast<size_t>(m.ShownMonth >= 1 && m.ShownMonth <= 12 ? m.ShownMonth : 0)];
  if (dayOfMonth > shownDays) {
    dayOfMonth -= shownDays;
    month = month == 12 ? 1 : month + 1;
  }
  const std::string when = " on " +
                           parts.frame.tables.MonthAbbr[static_cast<size_t>(month >= 1 && month <= 12 ? month : 0)] +
                           base::StrNum(dayOfMonth);
  auto ask = [&](const std::string& lead, const std::string& description) {
    return parts.frame.screen->MessageBox(lead + entry + when + " to " + description + "? ", frame::kProgramTitle,
                                          int{frame::kMbYesNo} + frame::kMbIconQuestion) == frame::kAnswerYes;
  };

  const bool insured = !fields[1].empty();
  const bool insurer = Left(parts.clients.CurrentClientFile, 1) == "@";
  if (insured && base::Val(fields[14]) > 0 && !(lines[29].empty() && base::Val(lines[5]) == 1)) {
    procedure = static_cast<int16_t>(base::Val(fields[14]));
    return;
  }
  parts.intake.ForgetFirstVisit();
  bool anyYes = false, declined7 = false;
  if (parts.frame.dialog.DemoMode == 0) {
    for (int i = 1; i <= 9; ++i) {
      if (!FirstVisitMarked(parts.frame.settings.UserData[static_cast<size_t>(26 + i)], !insurer)) continue;
      if (ask("Set procedure code for first visit of ", StandardDescription(parts.record, i))) {
        procedure = static_cast<int16_t>(i);
        parts.intake.ChooseFirstVisit(base::StrNum(i + 20));
        anyYes = true;
      } else if (i == 7) {
        declined7 = true;
      }
    }
    for (int i = 1; i <= 6; ++i) {
      if (!FirstVisitMarked(parts.frame.settings.UserData[static_cast<size_t>(58 + i)], true)) continue;
      if (ask("Set procedure code for first visit of ", UserDescription(parts.frame.settings, i))) {
        procedure = static_cast<int16_t>(i + 10);
        parts.intake.ChooseFirstVisit(base::StrNum(i + 30));
        anyYes = true;
      }
    }
  }
  if (anyYes || declined7 || insurer) return;
  if (!(procedure == 1 || (procedure == 2 && insured))) return;
  if (parts.sync.SyncMode == 2) return;
  if (ask("Set procedure code for first visit  of ", StandardDescription(parts.record, 7))) {
    procedure = 7;
    parts.intake.ChooseFirstVisit("7");
  }
}

// Resolves the text typed into the slot (CurrentCode, or the combo's text over the box) to a
// client's code, in `code`. An emptied entry puts the old one back (renumbering the visits
// after it, and selecting its box again): false then, with mode and boxOut saying so.
bool TakeTypedCode(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t box,
                   const SlotCopy& before, const std::string& oldText, int16_t& mode, int16_t& boxOut,
                   std::string& code) {
  MonthGrid& g = parts.grid;
  auto& m = parts.main;
  auto& clients = parts.clients;
  const std::string& current = clients.CurrentCode;
  if (box >= 0 && m.View != nullptr && parts.clients.combo->Top() == m.View->BoxTop(box))
    clients.HandOverSlotText(parts.clients.combo->Text());
  if (Left(current, 1) == "@" && !clients.SlotEntryText.empty()) clients.ResolveCode(clients.SlotEntryText);
  const int p = InStr(current, "\\");
  const int q = InStr(p + 1, current, "=");
  clients.ResolveCode(base::LTrim(Mid(current, q + 1, 200)));
  if (!current.empty() && current[0] != '.' && current[0] != '>') {
    int16_t index = -1;
    parts.names.FindNameInList(index, clients.CurrentCode);
    clients.ForgetSlotText();
  }
  const int16_t silent = 1;
  ClearPromptAndBeep(*parts.frame.screen, silent);
  clients.TakeEntryWhenNoCode();
  clients.ResolveCode(UCase(current));
  if (g.SlotText(day, row) != current || g.SlotText(day, row) != oldText) {
    g.SlotText(day, row) = current;
    MirrorToHandheld(handheld_merge::WriteBackOf(parts), day, row, current);
  }
  if (current.empty()) {
    g.SlotText(day, row) = oldText;
    if (before.hasImageText) MirrorToHandheld(handheld_merge::WriteBackOf(parts), day, row, before.imageText);
    if (oldText.empty() || g.SlotNums(day, row, kStatus) > 999) return false;
    int16_t renumber = 1, found = 0, count = 0, lastRow = 0, lastDay = 0;
    int16_t number = static_cast<int16_t>(g.SlotNums(day, row, kVisit) + 1);
    int16_t procedure = g.SlotNums(day, row, kProcedure);
    std::string entry = oldText;
    RenumberFollowingVisits(parts, day, row, renumber, entry, found, count, number, lastRow, lastDay, procedure);
    boxOut = box;
    mode = kSelectAgain;
    return false;
  }
  code = current;
  return true;
}

// With irregular appointments the default, a slot that holds the same entry as a week before
// takes that entry's time offset and status (which may make it a series again). True when it
// did; `irregular` says whether the old status was one of an irregular appointment.
bool CarryFromWeekBefore(MonthGrid& g, frame::MainState& m, clients::MatchState& matching, int16_t day, int16_t row,
                         int16_t column, int16_t oldCode, bool& irregular) {
  int16_t& status = g.SlotNums(day, row, kStatus);
  matching.SetSeriesStep(1);
  irregular = (oldCode >= 10 && oldCode <= 13) || oldCode < 4;
  if (day >= 8 && g.SlotText(day - 7, row) == g.SlotText(day, row)) {
    matching.SetSeriesStep(0);
    const int16_t earlierTime = g.SlotNums(day - 7, row, kTime);
    int16_t found = 0;
    int start = FindTimeSlot(m.SlotStartTimes, m.SlotsPerDay, earlierTime, found);
    if (found < 0 || found > m.SlotsPerDay) start = m.SlotStartTimes[0];
    int offset = MinutesOf(earlierTime) - MinutesOf(start);
    if (offset < 0) offset += 60;
    m.SetCellMinuteOffset(column, row, offset);
    const int16_t earlierCode = g.SlotNums(day - 7, row, kStatus);
    status = static_cast<int16_t>(earlierCode % 1000);
    const int last = earlierCode % 10;
    if (last == 4 || last == 7) matching.SetSeriesStep(1);
    return true;
  }
  return false;
}

}  // namespace

void PlaceAppointments(const handheld_merge::AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& column,
                       int16_t& mode, int16_t& boxOut, std::string& oldText) {
  MonthGrid& g = parts.grid;
  auto& m = parts.main;
  const int16_t& seriesStep = parts.record.matching.SeriesStep;
  const bool numbersOnly = mode == 1;
  mode = kPlaced;
  // A drop that arrives while a placement or an editor call waits in a dialog is refused.
  if (parts.appointmentEdit.EditorBusy) {
    parts.frame.screen->Beep();
    mode = kPlaceAgain;
    return;
  }
  struct Busy {
    bool& flag;
    ~Busy() { flag = false; }
  } busy{parts.appointmentEdit.EditorBusy};
  busy.flag = true;
  if (day < 1 || day >= kGridDays || row < 0 || row >= kGridRows || column < 1 || column > 7) return;
  parts.record.matching.SetSeriesStep(0);
  // One client's first-visit choice never reaches the next client's placement.
  parts.intake.ForgetFirstVisit();
  const SlotCopy before = Keep(g, parts.image, day, row);
  const int16_t oldCode = before.nums[kStatus];
  const int16_t box = static_cast<int16_t>(row * 7 + column - 1);

  std::string code;
  if (!numbersOnly && !TakeTypedCode(parts, day, row, box, before, oldText, mode, boxOut, code)) return;

  int16_t& time = g.SlotNums(day, row, kTime);
  int16_t& status = g.SlotNums(day, row, kStatus);
  int16_t& procedure = g.SlotNums(day, row, kProcedure);
  const std::string upper = UCase(code);
  const int tensBonus = oldCode >= 0 && (oldCode / 10) % 10 == 1 && oldCode != 12 && oldCode != 13 ? 10 : 0;
  bool irregular = false;
  bool fromWeekBefore = false;

  // 1. Irregular appointments by default.
  if (UCase(Left(parts.frame.settings.UserData[53], 1)) == "N")
    fromWeekBefore = CarryFromWeekBefore(g, m, parts.record.matching, day, row, column, oldCode, irregular);

  // 2. The status of an appointment typed into a free slot.
  if (!fromWeekBefore && oldText.empty()) {
    if (oldCode == 0) {
      status = seriesStep == 1 ? 4 : 6;
    } else if (oldCode < 0 || (oldCode >= 1 && oldCode <= 3) || (oldCode >= 10 && oldCode <= 13)) {
      status = 16;
    } else if (oldCode <= 999) {
      parts.engine.EngineMode = 0;
      int16_t dayOfMonth = 0, firstPass = 0, month = 0;
      std::string answer = base::Chr(13);
      CheckDoubleBooking(parts.frame, g, m, m.WeekWork, dayOfMonth, firstPass, month, day, row, answer);
      if (answer == "2" || Left(answer, 1) == base::Chr(27)) {
        PutBack(handheld_merge::WriteBackOf(parts), day, row, before);
        mode = kPlaceAgain;
        return;
      }
      status = 6;
    } else {
      status = 1016;
    }
  }

  // 3. Procedure.
  const bool joint = InStr(upper, "&") > 0, keepsProcedure = InStr(upper, "/CA") > 0;
  if (!keepsProcedure) procedure = joint ? int16_t{2} : parts.frame.settings.DefaultProcedure;

  // 4. Time: the row's start plus the box's minute offset.
  if (time == 0) {
    int t = m.SlotStartTimes[static_cast<size_t>(row)] +
            m.CellMinuteOffset[static_cast<size_t>(column)][static_cast<size_t>(row)];
    if (t % 100 > 59) t += 40;
    time = static_cast<int16_t>(t);
  }

  // 5. Visit number from the client's previous visit.
  g.SlotNums(day, row, kVisit) = 1;
  parts.engine.EngineMode = 0;
  int16_t visit = 0, previousCode = -1, previousProcedure = 0;
  std::string note;
  FindPreviousVisitInGrid(parts, day, row, visit, previousCode, note, previousProcedure);

  // 6. The procedure of a first visit.
  if (g.SlotNums(day, row, kVisit) == 1 && visit < 2 && InStr(parts.frame.settings.UserData[27], "*") == 0 &&
      !code.empty() && code[0] != '.' && code[0] != '>' && InStr(upper, "/C") == 0 &&
      parts.frame.settings.DefaultProcedure == 1)
    AskFirstVisitProcedure(parts, day, row);

  // 7. Note and procedure from the previous visit.
  if ((base::Val(parts.intake.NewClientFields[14]) != 0 && g.SlotNums(day, row, kVisit) == 1) ||
      previousProcedure == 0) {
    g.SlotNote(day, row).clear();
  } else {
    int w = day - 7;
    if (w < 1) w = 0;
    if (g.SlotText(w, row) != g.SlotText(day, row) || day < 8) {
      if (visit == 2 && previousProcedure == 7)
        procedure = joint ? int16_t{2} : parts.frame.settings.DefaultProcedure;
      else
        procedure = previousProcedure;
    } else {
      procedure = g.SlotNums(w, row, kProcedure);
    }
  }

  // 8. Status of a one-time or irregular appointment.
  if (seriesStep == 1)
    status = static_cast<int16_t>(4 + (irregular ? 3 : 0) + tensBonus);
  else if (status == 0)
    status = 6;

  // 9. A "." entry is non-clinical.
  if (Left(g.SlotText(day, row), 1) == ".") {
    status = 4;
    procedure = 99;
  }
}

}  // namespace calendar_data
