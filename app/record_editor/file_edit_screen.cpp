/*
 * Builds the entries grid for one of the editing sub-modes, fills it and then waits until the user
 * closes the screen. ConnectFileEditScreen must run first: it gives the form its hooks and the
 * editor its opener. RunFileEditScreen stores the sub-mode in the editor state and shows the form,
 * whose set-up hook leads to FileEditSetup. There ShapeGrid settles columns, caption and line
 * count, FillGridLines writes the cells, and WaitOnScreen loops over the form's key wait. The
 * working lines in EditLines are shared with the grid's handlers, which do the editing.
 */
#include "record_editor/file_edit_screen.h"

#include <algorithm>
#include <utility>

#include "base/line_list.h"
#include "base/money.h"
#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_parts.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "record_editor/diagnosis_picker.h"
#include "record_editor/editor_state.h"
#include "record_editor/file_edit_grid.h"
#include "record_editor/info_headline.h"
#include "clients/line_lists.h"

namespace record_editor {

using namespace base;
using clients::ToggleLineNumber;
using deposits::KevraForm;
using deposits::KevraGrid;

namespace {

constexpr int kFirstUserFeeLine = 111, kLastUserFeeLine = 116;
// The settings screen shows this many lines even when some of their prompts are blank.
constexpr int kSettingsLinesAtLeast = 67;

// A line outside the prompt table gives an empty text, so callers may probe past the end; the set
// index is not checked and must be valid.
std::string Prompt(const clients::ClientRecordState& record, int line, int set) {
  const auto& p = record.FieldPrompts;
  if (line < 0 || static_cast<size_t>(line) >= p.size()) return {};
  return p[static_cast<size_t>(line)][static_cast<size_t>(set)];
}

// The row count includes heading row 0, so callers pass one more than their number of lines.
void SetColumns(KevraGrid& g, int rows, std::initializer_list<double> fractions) {
  g.Resize(rows, static_cast<int>(fractions.size()));
  g.SetColumnWidths(fractions);
}

void Write(KevraGrid& g, int r, int c, const std::string& text) { g.WriteLeftAligned(r, c, text); }

// The description column of an insurer's row.
std::string InsurerDescription(const clients::ClientRecordState& record, const KevraForm& form, int r) {
  // Mid counts from 1, so starting at 8 drops the first seven characters of the stored prompt.
  // These three rows come before the limit test and keep their description whatever InfoLineLimit
  // is.
  if (r >= 1 && r <= 3) return Mid(Prompt(record, r, clients::kClientPromptSet), 8, 80);
  if (r > form.InfoLineLimit) return {};
  // Row 4 takes its wording from settings prompt 27 and row 10 from prompt 33.
  if (r >= 4 && r <= 10) return "Allowable " + Mid(Prompt(record, r + 23, clients::kSettingsPromptSet), 8, 80);
  if (r == 11) return "Max Allowable fee for Missed Appointment:";
  if (r == 12) return "I.D. Number for Electronic Submissions";
  return {};
}

// Find Entry: the search, then the found line kept on the page and made current.
void FindEntry(const GridParts& st) {
  KevraForm& f = st.kevra;
  KevraGrid& g = f.scroll_entries;
  int16_t r = static_cast<int16_t>(g.row);
  SearchInfoLines(st.frame, st.editor, st.kevra, st.record, st.clients, st.deposits, r, st.editor.SearchPhrase);
  // The record and settings sub-modes give up one row of the page height.
  const int k = st.editor.FileEditMode <= kEditSettings ? 1 : 0;
  f.SetPage(g.height / kGridRowPitch - k, false);
  g.ScrollTo(SearchScrollTop(r, g.topRow, f.RowsPerPage, g.rows));
  // The scroll comes first because MoveGridCell fires the cell-change handler at once, and that
  // handler should meet the grid in its final position. The column is held at 1 or more so that
  // the description column never becomes current.
  MoveGridCell(st, r, std::max(g.col, 1));
}

}  // namespace

std::string UserFeeDescription(int line, const std::string& settingsLine) {
  const int at = InStr(settingsLine, "@");
  const std::string what = at > 0 ? Left(settingsLine, at - 1) : settingsLine;
  return "       Fee for user proced. #" + StrNum(line - 109) + ", " + what;
}

bool RequiredLine(const std::string& list, int line) {
  const std::string item = StrNum(line);
  for (int at = InStr(list, item); at > 0; at = InStr(at + 1, list, item)) {
    const size_t after = static_cast<size_t>(at - 1) + item.size();
    if (after >= list.size() || list[after] < '0' || list[after] > '9') return true;
  }
  return false;
}

namespace {

// How the grid was shaped for the screen's mode.
enum class GridShape {
  kShaped,       // the grid has its columns and the count of its lines
  kNoEntries,    // a deposit with no entries: the screen is not shown
  kOtherEditor,  // the mode has an editor of its own
};

// Gives the grid its columns and the screen its caption for the mode; lines gets the count of
// lines shown and, for a client's record, list the record's list of required lines.
GridShape ShapeGrid(frame::FrameState& st, KevraForm& f, EditorState& editor, clients::ClientRecordState& record,
                    const deposits::DepositStore& deposits, int16_t mode, bool insurer, std::string& list, int& lines) {
  KevraGrid& g = f.scroll_entries;
  const auto& prompts = record.FieldPrompts;
  switch (mode) {
    case kEditClientRecord: {
      list = base::GrownLine(editor.EditLines, 0);
      // The fee prompts must be renewed before FillGridLines runs, because it reads the
      // descriptions from them.
      for (int i = kFirstUserFeeLine; i <= kLastUserFeeLine && static_cast<size_t>(i) < prompts.size(); ++i)
        record.SetClientLinePrompt(i, UserFeeDescription(i, st.settings.UserData[static_cast<size_t>(i - 52)]));
      // An insurer gets one row beyond InfoLineLimit, for which InsurerDescription normally has no
      // text.
      lines = insurer ? f.InfoLineLimit + 1 : kClientRecordRows;
      if (list.empty()) {
        // The empty item asks for the default list, and the local flag takes any change mark, so
        // merely opening the screen does not count as an edit.
        int16_t unchanged = 0;
        std::string none;
        ToggleLineNumber(unchanged, list, none);
      }
      SetColumns(g, lines + 1, {0.65, 0.3});
      deposits::ShowFormCaption(f, insurer ? "Edit Insurance Co. Info" : "Edit " + st.settings.ClientTerm + " Info");
      break;
    }
    case kEditSettings: {
      int n = kSettingsLinesAtLeast;
      while (static_cast<size_t>(n + 1) < prompts.size() &&
             !Prompt(record, n + 1, clients::kSettingsPromptSet).empty())
        ++n;
      lines = n;
      SetColumns(g, lines + 1, {0.65, 0.3});
      deposits::ShowFormCaption(f, "Edit Therapist Info");
      break;
    }
    case kEditDeposit: {
      st.dialog.PlaceNextBoxLow();
      // The caller passes this result on as true before the form is shown.
      if (deposits.EditEntryCount < 1) return GridShape::kNoEntries;
      lines = deposits.EditEntryCount;
      SetColumns(g, lines + 1, {0.05, 0.2, 0.75});
      deposits::ShowFormCaption(f, "Enter/Edit Check Deposit Entries");
      break;
    }
    // Only the shape and caption are set for this sub-mode; FillGridLines writes no text into its
    // rows.
    case 4:
      lines = kFurtherLineRows;
      SetColumns(g, lines + 1, {0.3, 0.69});
      deposits::ShowFormCaption(f, "Edit " + st.settings.ClientTerm + " Info");
      break;
    default:
      return GridShape::kOtherEditor;  // the client list has an editor of its own
  }
  return GridShape::kShaped;
}

// Writes each line's description and value into the grid.
void FillGridLines(KevraForm& f, EditorState& editor, const clients::ClientRecordState& record,
                   const frame::Settings& settings, const deposits::DepositStore& deposits, int16_t mode, bool insurer,
                   const std::string& list, int lines) {
  KevraGrid& g = f.scroll_entries;
  for (int r = 1; r <= lines; ++r) {
    switch (mode) {
      case kEditClientRecord: {
        // This is a reference into EditLines, so clearing it below changes the working line itself
        // and not just the cell.
        std::string& value = base::GrownLine(editor.EditLines, r);
        std::string description = insurer ? InsurerDescription(record, f, r)
                                          : Mid(Prompt(record, r, clients::kClientPromptSet), 8, 80);
        if (insurer && r == 11 && (Left(value, 1) == "/" || InStr(value, "Info #2") > 0)) value.clear();
        // The star marks a required line that is still empty when the grid is filled.
        if (!insurer && value.empty() && RequiredLine(list, r)) description += "*";
        Write(g, r, 0, description);
        Write(g, r, 1, value);
        break;
      }
      case kEditSettings: {
        const auto& ud = settings.UserData;
        // Each working line is overwritten from the settings, and lines past their end become
        // empty. The security line is also copied whole, although its cell stays blank.
        base::GrownLine(editor.EditLines, r) = static_cast<size_t>(r) < ud.size() ? ud[static_cast<size_t>(r)] : std::string();
        Write(g, r, 0, Mid(Prompt(record, r, clients::kSettingsPromptSet), 8, 80));
        // The sync and security line shows its description only.
        Write(g, r, 1, r == kSecurityLine ? std::string() : base::GrownLine(editor.EditLines, r));
        break;
      }
      case kEditDeposit: {
        const auto k = static_cast<size_t>(r);
        const deposits::DepositStore& d = deposits;
        Write(g, r, 0, StrNumNoBlank(r));
        // The entry count may exceed either list; missing amounts or texts then show as empty
        // cells.
        Write(g, r, 1, k < d.CheckAmounts.size() ? FormatMask(d.CheckAmounts[k], "$###,###.##") : std::string());
        Write(g, r, 2, k < d.CheckTexts.size() ? d.CheckTexts[k] : std::string());
        break;
      }
      default:
        break;
    }
  }
}

// Waits on the shown screen, answering Find Entry, until it is closed or the run is stopped.
void WaitOnScreen(const GridParts& grid, const deposits::KevraParts& screen, int16_t mode) {
  frame::FrameState& st = grid.frame;
  KevraForm& f = grid.kevra;
  for (;;) {
    std::string h;
    int16_t hx = 0;
    deposits::WaitForEntry(screen, h, hx);
    // Closing and stopping are tested first, so they win over a search request that is still
    // pending.
    if (f.FormClosing == 1 || st.FileError == frame::Code(frame::FileErrorCode::kCancelled) || st.input.EndRequested) return;
    if (f.TakeSearchRequest()) {
      if (mode == kEditClientRecord || mode == kEditSettings) FindEntry(grid);
      // The request is taken in every sub-mode but answered only for a record or the settings;
      // elsewhere it is simply dropped.
      continue;
    }
    if (grid.main.AbortRequest != 0) {
      f.HideFindEntry();
      return;
    }
  }
}

}  // namespace

bool FileEditSetup(const GridParts& grid, const deposits::KevraParts& screen) {
  frame::FrameState& st = grid.frame;
  KevraForm& f = grid.kevra;
  KevraGrid& g = f.scroll_entries;
  EditorState& ed = grid.editor;
  const int16_t mode = ed.FileEditMode;
  // A file name beginning with "@" means an insurer, which matters only in the record sub-mode.
  const bool insurer = Left(grid.clients.CurrentClientFile, 1) == "@";
  f.LayOutFileEditScreen();
  ed.SearchPhrase.clear();
  std::string list;
  int lines = 0;
  const GridShape shape = ShapeGrid(st, f, ed, grid.record, grid.deposits, mode, insurer, list, lines);
  if (shape == GridShape::kNoEntries) return true;
  if (shape == GridShape::kOtherEditor) return false;
  f.StartOnHeadingRow(mode == kEditSettings);
  Write(g, 0, 1, "Click on line to enter or edit info.");
  // Filling runs inside the form's bracket for its own grid moves and ends before Show.
  f.MoveGridQuietly([&] {
    FillGridLines(f, ed, grid.record, st.settings, grid.deposits, mode, insurer, list, lines);
    if (mode == kEditClientRecord || mode == kEditSettings) ed.EditScrollValue = 1;
  });
  f.ShowFindEntry();
  f.Show();
  // The settings leave the opening of their first line to the focus of Find Entry. The client
  // sub-modes move to row 1 here, after the fill, since the move fires the cell-change handler
  // immediately. A deposit opens no cell.
  if (mode == kEditSettings) {
    f.OpenFirstLineOnFindEntryFocus();
  } else if (mode == kEditClientRecord || mode == 4) {
    MoveGridCell(grid, 1, 1);
  }
  WaitOnScreen(grid, screen, mode);
  return false;
}

void RunFileEditScreen(const deposits::KevraParts& screen, int16_t subMode) {
  // The sub-mode must be stored before the form is shown, because FileEditSetup reads it from the
  // editor state.
  screen.editor.FileEditMode = subMode;
  screen.frame.dialog.SetKevraFormMode(static_cast<int16_t>(deposits::KevraModeWord::kFileEdit));
  // Unloading before and after keeps state of an earlier showing from mixing with this one.
  deposits::UnloadKevra(screen.kevra);
  if (screen.kevra.ShowModal) screen.kevra.ShowModal();
  else deposits::RunKevra(screen);
  deposits::UnloadKevra(screen.kevra);
}

void ConnectFileEditScreen(const EditScreenParts& parts) {
  KevraForm& f = parts.kevra;
  const deposits::KevraParts screen = parts.Screen();
  deposits::KevraEditorHooks hooks;
  // The parts are captured by value but hold references, so the state behind them must outlive the
  // hooks. The handler may set the key to 0, which changes only this lambda's copy.
  hooks.EdTextKeyPress = [parts](int16_t key) { EdTextKeyPress(parts.Grid(), key); };
  hooks.DSMboxKeyPress = [parts](int16_t key) { DSMboxKeyPress(parts.Grid(), key); };
  hooks.GridClick = [parts] { GridClick(parts.Grid()); };
  // Going through GiveGridFocus runs the focus handler only when the grid did not already have the
  // focus.
  hooks.GridGotFocus = [parts] { GiveGridFocus(parts.Grid()); };
  hooks.FileEditSetup = [parts, screen] { return FileEditSetup(parts.Grid(), screen); };
  hooks.GridCellPicked = [parts](int row, int col) { GridUserClick(parts.Grid(), row, col); };
  hooks.EdTextChanged = [&kevra = parts.kevra, &editor = parts.editor](const std::string& text) {
    EdTextChange(kevra, editor, text);
  };
  hooks.DSMboxChanged = [&kevra = parts.kevra, &editor = parts.editor](const std::string& text) {
    DSMboxChange(kevra, editor, text);
  };
  hooks.DSMboxPicked = [&kevra = parts.kevra, &editor = parts.editor](int index) {
    SelectDiagnosisLine(kevra, editor, index);
  };
  hooks.DSMboxDblClick = [parts] { DSMboxDblClick(parts.Grid()); };
  f.ConnectEditors(std::move(hooks));
  parts.editor.RunFileEditScreen = [screen](int16_t subMode) { RunFileEditScreen(screen, subMode); };
}

}  // namespace record_editor
