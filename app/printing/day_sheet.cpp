/*
 * Prints the appointment sheet of the cursor day: a heading, then for each appointment its time
 * line, followed for clients by a run of the client engine. The rows are collected in full before
 * anything is printed, because expanding a group and preparing a client both rewrite the shared
 * client selection. The engine takes its work from the posted command, the mode and the client set
 * just before each run. A separate routine prints a pair of marks as a printer test.
 */
#include "printing/day_sheet.h"

#include <vector>

#include "base/slot_times.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/cell_procedure.h"
#include "calendar_data/month_grid.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "frame/client_engine.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/input_mailbox.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "printing/print_command.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "statements/statement_state.h"

namespace printing {

using namespace base;

namespace {

constexpr int16_t kReceivablesOne = 11;

struct DaySheetRow {
  std::string entry;  // the client (or the non-clinical entry) of the row
  std::string time;   // time and procedure
};

// The rows of the cursor day: every appointment that is not empty, cancelled or a move mark.
std::vector<DaySheetRow> CollectRows(const DaySheetParts& st) {
  std::vector<DaySheetRow> rows;
  frame::MainState& m = st.main;
  const int day = m.CursorDay;
  // A cursor outside the grid gives no rows, so the sheet then consists of its heading alone.
  if (day < 0 || day >= calendar_data::kGridDays) return rows;
  const int slots = std::min<int>(m.SlotsPerDay, calendar_data::kGridRows);
  for (int k = 0; k < slots; ++k) {
    std::string e = st.grid.SlotText(day, k);
    if (e.empty() || Left(e, 1) == ">") continue;
    // The test works on a copy, so `e` keeps its full text for the row.
    std::string cut = e;
    if (CutCancellationMark(cut)) continue;
    const std::string t = RTrim(e);
    if (Left(t, 3) == "GP:") {
      // A group: a row for each member, with the slot's time and the group's entry.
      int16_t start = static_cast<int16_t>(m.SlotStartTimes[static_cast<size_t>(k)]);
      // A group row shows the start time of its slot, while a single appointment below shows the
      // time stored in its own cell.
      const std::string time = calendar_data::HhmmToTimeText(start) + "   " + t;
      std::string code = t;
      // The members arrive through the shared selection; they are copied into rows and the
      // selection is cleared before the next slot.
      ExpandGroupSelection(st.clients, *st.frame.screen, code);
      for (int i = 0; i < st.clients.SelectedCount; ++i)
        rows.push_back({st.clients.SelectedClients[static_cast<size_t>(i)], time});
      st.clients.ClearSelection();
      continue;
    }
    std::string procedure;
    if (Left(t, 1) == ".") {
      procedure = "non-clinical ";
    } else {
      // The description works on the cell under the cursor, so the cursor is moved to this row for
      // the call and put back afterwards.
      const int16_t kept = m.CursorSlot;
      m.PlaceCursorOnRow(k);
      calendar_data::DescribeCellProcedure({m, st.grid, st.frame, st.record, st.fees, st.statement, st.claimPrint}, procedure);
      m.PlaceCursorOnRow(kept);
    }
    int16_t time = st.grid.SlotNums(day, k, calendar_data::kTime);
    rows.push_back({t, calendar_data::HhmmToTimeText(time) + "   " + procedure});
  }
  return rows;
}

}  // namespace

void PrintDaySheet(const DaySheetParts& st, std::string& command) {
  frame::FrameState& fs = st.frame;
  const PrintParts printing{fs, st.print, st.main, st.clients, st.record, st.statement, st.claimPrint};
  frame::MainState& m = st.main;
  clients::ClientList& l = st.clients;
  statements::StatementState& s = st.statement;
  fs.input.PostCommand(frame::Command::kCheckReceivables);
  s.PostMode(kReceivablesOne);
  l.ClearSelection();
  const std::vector<DaySheetRow> rows = CollectRows(st);

  // The cursor day counts on into the second loaded month.
  const int shownDays = m.ShownMonth >= 0 && m.ShownMonth <= 13 ? fs.tables.MonthDays[static_cast<size_t>(m.ShownMonth)] : 31;
  int day = m.CursorDay, month = m.ShownMonth, year = m.ShownYear;
  // With 30 days in the shown month, cursor day 33 becomes day 3 of the next month; when that
  // month is January the year goes up by one.
  if (day > shownDays) {
    day -= shownDays;
    month = m.NextMonth;
    if (m.NextMonth == 1) ++year;
  }
  PrintCodedText(printing, "Appointment sheet for " + StrNumNoBlank(month) + "/" + StrNumNoBlank(day) + "/" +
                         StrNumNoBlank(year) + "\r");

  for (const DaySheetRow& row : rows) {
    l.PutFirstSelected(row.entry);
    PrintCodedText(printing, "\r" + row.time + ":  ");
    // Non-clinical entries have no client, so they are printed as text and the engine is not run.
    if (Left(row.entry, 1) == ".") {
      PrintCodedText(printing, " " + row.entry + "\r");
    } else {
      // The selection is cut to this client before the command, mode and client are set, and the
      // engine runs last because it works from them.
      l.KeepSelected(1);
      fs.input.PostCommand(frame::Command::kCheckReceivables);
      s.PostMode(kReceivablesOne);
      s.TakeClient(row.entry);
      frame::RunClientEngine(fs, s.EngineMode);
      // An error on one client does not carry over to the next row.
      fs.ClearFileError();
    }
    s.ForgetCopyCount();
    command.clear();
    st.claimPrint.EndWholeFormPrint();
  }
  PrintCodedText(printing, st.print.FormFeed);
  // Report flags 1 to 4 are reset once the whole sheet is out.
  for (int f = 1; f <= 4; ++f) m.SetReportFlag(f, 0);
  command.clear();
}

// The star prints in column 1 and the point in column 1 + 77 + 1 = 79, which shows both ends of a
// text line on the paper.
void PrintTestMarks(const PrintParts& parts, std::string& command) {
  PrintCodedText(parts, "*" + Space(77) + ".");
  PrintCodedText(parts, parts.print.FormFeed);
  frame::AskDialog(parts.frame, " A pair of marking characters has been sent to the printer.", "", "", "", 11, "", 0, 1);
  command = "U";
}

}  // namespace printing
