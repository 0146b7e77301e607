/*
 * Searches the calendar months around the shown one for an entry, toggles a client's selection,
 * and puts the slot client's list line on the prompt. The search and the prompt line both start
 * from the cursor slot's text and pass it through CodeCut. Matches are gathered month by month
 * into one string, which the key reader's host shows, or a message box when the host returns
 * false.
 */
#include "main_window/find_appointments.h"

#include "base/money.h"
#include "base/text.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_search.h"
#include "clients/client_list.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "main_window/slot_subroutines.h"
#include "main_window/key_reader.h"

namespace main_window {

using namespace base;

namespace {

constexpr int16_t kFindAppointments = 710;
constexpr int kMonthsAhead = 6;
constexpr int kMonthsBackDefault = 12;
const char* const kNoMatches = "NO MATCHES FOUND";

}  // namespace

std::string CodeCut(const std::string& text) {
  // The final slash is tested first and ends the work: "AB/" gives "AB", and "AB/C/" gives "AB/C",
  // not "AB".
  if (Right(text, 1) == "/") return Left(text, Len(text) - 1);
  const int cancel = InStr(text, "/C");
  return cancel > 0 ? Left(text, cancel - 1) : text;
}

bool FindAppointmentLines(frame::FrameState& st, const frame::MainState& m, const calendar_data::MonthGrid& g,
                          const clients::ClientList& c, std::string& result) {
  result.clear();
  std::string t = UCase(RTrim(CursorSlotText(m, g)));
  // The combo's text stands in for an empty slot only while the combo is visible.
  if (t.empty() && c.combo->Visible()) {
    t = c.combo->Text();
    if (t == "Vacation") t.clear();
  }
  t = CodeCut(t);
  // Slot text starting with ">" or "." is not searched for; clearing it leads to the question
  // below.
  if (!t.empty() && (t[0] == '>' || t[0] == '.')) t.clear();
  int monthsBack = kMonthsBackDefault;
  std::string search = t;
  if (search.empty()) {
    bool cancelled = false;
    search = st.screen->InputBox(st.settings.ClientTerm + " code or entry you would like to search for: (~#=more years)",
                                 "Kevra", "", -1, -1, &cancelled);
    if (cancelled) search.clear();
    // No text means no search: listing every appointment of a year and a half is not what
    // an empty or cancelled answer asks for.
    if (search.empty()) return false;
    // "SMITH~3" searches "SMITH" 36 months back. A character other than a digit after "~" gives 0,
    // so the search starts at the shown month. The length test keeps at least one character to
    // search for.
    if (Len(search) >= 3 && Mid(search, Len(search) - 1, 1) == "~") {
      const char last = search.back();
      monthsBack = last >= '0' && last <= '9' ? (last - '0') * 12 : 0;
      search = Left(search, Len(search) - 2);
    }
  }
  for (int k = kMonthsAhead; k >= -monthsBack; --k) {
    int month = m.ShownMonth + k;
    int year = m.ShownYear % 100;
    // One step is enough forward, since the month is at most 12 + 6 = 18; going back can cross
    // several years and needs the loop.
    if (month > 12) {
      month -= 12;
      year = (year + 1) % 100;
    }
    while (month < 1) {
      month += 12;
      // Adding 99 modulo 100 takes one year off without going negative: 00 becomes 99.
      year = (year + 99) % 100;
    }
    int16_t mm = static_cast<int16_t>(month), yy = static_cast<int16_t>(year);
    std::string found;
    calendar_data::SearchCalendarFile(st, m, mm, yy, found, search);
    result += found;
  }
  if (result.empty()) result = kNoMatches;
  return true;
}

void FindAppointments(frame::FrameState& st, const frame::MainState& m, const calendar_data::MonthGrid& g,
                      const clients::ClientList& c, KeyReaderHost& host) {
  std::string result;
  if (!FindAppointmentLines(st, m, g, c, result)) return;
  if (!host.ShowLongText("Kevra", result)) st.screen->MessageBox(result, "Kevra", frame::kMbOk);
}

LoopEntry FindOrSelectClient(frame::FrameState& st, frame::MainState& main, const calendar_data::MonthGrid& grid,
                             clients::ClientList& list, const clients::EntryServices& services, KeyReaderHost& host) {
  if (st.input.PendingCommand == kFindAppointments) {
    FindAppointments(st, main, grid, list, host);
    return LoopEntry::kTop;
  }
  const int before = list.SelectedCount;
  clients::ToggleSelectedClient(list, *st.screen, services);
  // A lower count means the toggle unselected a client; only then is the cell redrawn.
  if (list.SelectedCount < before) RefreshSelectedCell(st, main, grid, list);
  return LoopEntry::kTop;
}

void ShowSlotClientLine(clients::ClientList& l, frame::Screen& screen, const frame::MainState& main,
                        const calendar_data::MonthGrid& grid) {
  l.ResolveCode(CodeCut(RTrim(CursorSlotText(main, grid))));
  int16_t index = -1;
  clients::FindClient(l, screen, l.CurrentCode, index, 1);
  // Leaving here, before the prompts are cleared, keeps the old prompt when no entry matches.
  if (index < 1 || index > l.ListCount) return;
  int16_t zero = 0;
  calendar_data::ClearCalendarPrompts(screen, zero);
  const std::string& entry = l.ListEntries[static_cast<size_t>(index)];
  int p = InStr(entry, "@");
  if (p == 0) p = InStr(entry, "\\");
  if (p == 0) p = Len(entry) + 1;
  // Caps the line at 129 characters: a 200-character entry without either mark has p = 201, which
  // becomes 130. Ampersands are escaped after the cut, so the cap counts the entry's own
  // characters.
  if (p >= 131) p = 130;
  screen.SetPrompt(0, base::EscapeAmpersands(Left(entry, p - 1)));
}

}  // namespace main_window
