/*
 * Takes what was typed in one cell of the deposit grid into the deposit. CommitDepositEntry
 * chooses by the grid's current column: an amount is stored or, as 0, removes the check from store
 * and grid, while a payor text goes through ProcCheckNam before and again after it is stored. The
 * total is recomputed after a change, and the headline is drawn again from the new state. The slot
 * text kept by the client list is dropped when a commit finishes.
 */
#include "record_editor/deposit_entry.h"

#include "base/money.h"
#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_state.h"
#include "deposits/payor_parts.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"
#include "deposits/payor_lookup.h"
#include "frame/protocol.h"
#include "record_editor/file_edit_grid.h"
#include "record_editor/info_headline.h"

namespace record_editor {

using namespace base;

namespace {

// True when the screen is being left: an abort request, a closing form or a cancelled file access.
// CommitPayor then stops before it stores the payor.
bool Leaving(const frame::MainState& main, const deposits::KevraForm& kevra, int fileError) {
  return main.AbortRequest == 1 || kevra.FormClosing == 1 || fileError == frame::Code(frame::FileErrorCode::kCancelled);
}

// The headline of the entry's line, in the editor's mode.
void Headline(deposits::KevraForm& form, const clients::ClientRecordState& record,
              const clients::ClientList& clients, const deposits::DepositStore& deposits, const EditorState& editor,
              int16_t line, const std::string& text) {
  // A copy, so the caller's line number stays the same whatever the headline routine does with its
  // argument.
  int16_t entry = line;
  ShowInfoHeadline(form, record, clients, deposits, entry, editor.FileEditMode, text);
}

// Replaces the first break only, and a break of several characters becomes one blank. InStr counts
// from 1, hence at - 1; an empty cr leaves the note alone.
std::string FirstBreakToBlank(std::string note, const std::string& cr) {
  if (const int at = InStr(note, cr); at > 0 && !cr.empty()) note.replace(static_cast<size_t>(at - 1), cr.size(), " ");
  return note;
}

void DeleteCheck(const GridParts& st, int16_t line) {
  deposits::DepositStore& d = st.deposits;
  deposits::KevraForm& f = st.kevra;
  deposits::KevraGrid& g = f.scroll_entries;
  deposits::RemoveCheck(d, line);
  f.MoveGridQuietly([&] {
    for (int r = line; r < g.rows - 1; ++r)
      g.ShowCheck(r, CheckAmountCell(d.CheckAmounts[static_cast<size_t>(r)]),
                  std::string(d.CheckTexts[static_cast<size_t>(r)].view()));
    g.RemoveLastRow();
    const int row = line < g.rows ? line : g.rows - 1;
    MoveGridCell(st, row, 1);
    f.EditAmountCell();
  });
  RecomputeDepositTotal(st.deposits);
}

void CommitAmount(const GridParts& st, int16_t line) {
  deposits::DepositStore& d = st.deposits;
  deposits::KevraForm& f = st.kevra;
  deposits::KevraGrid& g = f.scroll_entries;
  const auto k = static_cast<size_t>(line);
  // A check beyond the tables' capacity is refused where it is typed.
  if (line < 1 || line > d.CheckLimit) {
    // Nothing is stored here. The tables are read at k only past this test, since such a line may
    // lie outside them.
    st.frame.screen->MessageBox("Check limit exceeded!", "", frame::kMbOk);
    f.ClearAmountCell(line);
    st.clients.ForgetSlotText();
    return;
  }
  const double amount = TypedCheckAmount(f.EdText.text);
  // A 0 deletes only a check that has a payor text and a row in the grid; otherwise it is stored
  // as the amount.
  if (amount == 0 && !d.CheckTexts[k].empty() && line < g.rows) {
    DeleteCheck(st, line);
    st.clients.ForgetSlotText();
    return;
  }
  deposits::StoreCheckAmount(d, line, amount);
  RecomputeDepositTotal(st.deposits);
  g.SetText(line, 1, deposits::FormatMoney8(StrNum(amount), "###,###.##"));
  Headline(st.kevra, st.record, st.clients, st.deposits, st.editor, line, "");
  if (amount != 0 && line == d.EditEntryCount - 1) {
    if (d.EditEntryCount >= d.CheckLimit) {
      st.frame.screen->MessageBox("Check limit exceeded!", "", frame::kMbOk);
    } else {
      deposits::JoinNextLine(d);
    }
    RecomputeDepositTotal(st.deposits);
  }
  Headline(st.kevra, st.record, st.clients, st.deposits, st.editor, line, "");
  st.clients.ForgetSlotText();
}

void CommitPayor(const deposits::PayorParts& st, int16_t line) {
  deposits::DepositStore& d = st.deposits;
  deposits::KevraForm& f = st.kevra;
  deposits::KevraGrid& g = f.scroll_entries;
  const std::string& cr = st.frame.tables.CrText;
  std::string p = UCase(f.EdText.text);
  std::string n;
  int16_t entry = 0;
  deposits::ProcCheckNam(st, entry, p, n, 0);
  if (Leaving(st.main, st.kevra, st.frame.FileError)) return;
  n = FirstBreakToBlank(n, cr);
  Headline(st.kevra, st.record, st.clients, st.deposits, st.editor, line, EscapeAmpersands(n));
  RecomputeDepositTotal(st.deposits);
  const auto k = static_cast<size_t>(line);
  // Tested before the store is touched; headline and total have been refreshed by then.
  if (line < 0 || k >= d.CheckTexts.size()) return;
  deposits::StorePayor(d, g, line, f.EdText.text);
  const std::string& code = st.clients.CurrentCode;
  // The typed text is itself the current client's code and the note begins with it, so the second
  // pass is not needed.
  if (!code.empty() && Left(n, Len(code)) == code && UCase(f.EdText.text) == code) {
    Headline(st.kevra, st.record, st.clients, st.deposits, st.editor, line, n);
    st.clients.ForgetSlotText();
    return;
  }
  // The second pass gets the real line, the text as the store now holds it and "-" as the starting
  // note. Line and text go in as copies, so the pass cannot alter the caller's line or the stored
  // text directly.
  n = "-";
  int16_t again = line;
  std::string stored(d.CheckTexts[k].view());
  deposits::ProcCheckNam(st, again, stored, n, 0);
  n = FirstBreakToBlank(n, cr);
  Headline(st.kevra, st.record, st.clients, st.deposits, st.editor, line, EscapeAmpersands(n));
  f.ForgetInsuranceCredit();
  RecomputeDepositTotal(st.deposits);
  Headline(st.kevra, st.record, st.clients, st.deposits, st.editor, line, n);
  st.clients.ForgetSlotText();
}

}  // namespace

// "$1,250.50" becomes " 1250.50" before the number is read. A "$" further in is left in place.
double TypedCheckAmount(const std::string& text) {
  std::string a = text;
  if (Left(a, 1) == "$") a[0] = ' ';
  a = Replace(a, ",", "");
  return Val(a);
}

std::string CheckAmountCell(double amount) {
  if (amount == 0) return {};
  return deposits::FormatMoney8(StrNum(amount), "###,###.##");
}

// A column other than 1 is taken as the payor. Both commits receive the line by value, so the
// caller's number comes back unchanged.
void CommitDepositEntry(const EditScreenParts& st, int16_t& line) {
  if (st.kevra.scroll_entries.col == 1) CommitAmount(st.Grid(), line);
  else CommitPayor(st.Payor(), line);
}

}  // namespace record_editor
