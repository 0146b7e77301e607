// The File Edit Screen's entries grid and its floating editors as a widget-free state machine
// over the form's plain grid (deposits::KevraGrid): opening the current cell, the cell-change
// and focus handlers, the edit box's Enter handling and the commit of a line. Every move of
// the current cell goes through MoveGridCell, which fires the cell-change handler at once,
// as the toolkit does; the form's own moves are bracketed by GridMoving.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "deposits/deposit_total.h"

namespace calendar_data {
struct AppointmentEditState;
struct MonthGrid;
}  // namespace calendar_data

namespace claims {
struct ClaimFormState;
struct ClaimPrintState;
}  // namespace claims

namespace clients {
struct ClientList;
struct ClientRecordState;
struct UnpaidVisitsState;
}  // namespace clients

namespace deposits {
struct DepositStore;
struct EntryBoxState;
struct KevraForm;
struct KevraGrid;
struct KevraParts;
struct PayorParts;
}  // namespace deposits

namespace frame {
struct FrameState;
struct InputMailbox;
struct MainState;
}  // namespace frame

namespace intake_fees {
struct ClientInfoState;
struct FeeBoxState;
struct FeeState;
}  // namespace intake_fees

namespace printing {
struct PrintState;
}  // namespace printing

namespace statements {
struct StatementState;
}  // namespace statements

namespace record_editor {

struct EditorState;
struct InfoLineParts;

// The parts of the state that the grid, its editors and the deposit amounts work on.
// Committing a line is the line rules' work, which reaches further (the claim form, the
// calendar, the printer set-up): the grid reaches it only through commitLine.
struct GridParts {
  frame::FrameState& frame;  // the screen, the input mailbox, the settings, the error flag
  frame::MainState& main;
  deposits::KevraForm& kevra;
  deposits::EntryBoxState& entryBox;
  EditorState& editor;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  deposits::DepositStore& deposits;
  // Commits the cell being left as line `line`.
  std::function<void(int16_t& line)> commitLine;
};

// The parts of the state the File Edit Screen works on: the grid's, the form's own, and those
// the commit of a line reaches (the line rules, the settings lines, the payor of a check).
struct EditScreenParts {
  frame::FrameState& frame;
  frame::MainState& main;
  calendar_data::MonthGrid& grid;  // the calendar's slots a carrier line's fees may touch
  deposits::KevraForm& kevra;
  deposits::DepositStore& deposits;
  deposits::EntryBoxState& entryBox;
  EditorState& editor;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  statements::StatementState& statement;
  clients::UnpaidVisitsState& unpaid;
  intake_fees::FeeBoxState& feeBox;
  printing::PrintState& print;
  claims::ClaimPrintState& claimPrint;
  calendar_data::AppointmentEditState& appointmentEdit;
  intake_fees::ClientInfoState& intake;
  const intake_fees::FeeState& fees;
  claims::ClaimFormState& claimForm;

  // The grid's parts; a line is committed by EditScreenEntry over these parts.
  GridParts Grid() const;
  // The form's own parts, for its wait and for showing the screen.
  deposits::KevraParts Screen() const;
  // What crediting a check's payor works on.
  deposits::PayorParts Payor() const;
  // What the checks of a record line work on.
  InfoLineParts InfoLine() const;
};

// Geometry of the grid in twips (the deposits own the grid): the line between cells, the
// height of every row, and the top of a row.
using deposits::CellTop;
using deposits::kGridLineTwips;
using deposits::kGridRowPitch;
using deposits::kGridRowTwips;
// The grid counts as parked (not in use) when its left edge lies beyond this.
constexpr int kParkedLeft = 9000;
// The text an untouched empty payor leaves in its entry.
inline const char* const kNoPayorText =
    "  :You must input a payor name here; no Client/Ins. Co credited yet with this deposit";
// The forced Enter of the key wait.
constexpr int16_t kForcedEnter = 1311;

// Whether the grid is parked.
bool GridParked(const deposits::KevraGrid& grid);
// Whether the current row is a diagnosis line of a client record (opened in the picker).
bool OnDiagnosisRow(const EditorState& editor, const clients::ClientList& clients, const deposits::KevraGrid& grid);
// Whether the current row is settings line 67, which opens no editor.
bool OnClosedRow(const EditorState& editor, const deposits::KevraGrid& grid);

// Makes (row, col) the grid's current cell; a change fires GridRowColChange.
void MoveGridCell(const GridParts& st, int row, int col);
// The user's click on a cell: the cell change (when it is another cell), then the click.
void GridUserClick(const GridParts& st, int row, int col);
// Gives the grid the focus (its focus handler runs when it did not have it); false when the
// window cannot take it.
bool GiveGridFocus(const GridParts& st);

// The grid's events.
void GridClick(const GridParts& st);
void GridRowColChange(const GridParts& st);
void GridGotFocus(const GridParts& st);
void GridKeyDown(deposits::KevraForm& form);
void GridMouseMove(deposits::KevraForm& form, float x, float y);

// The edit box's events: a change of its text, and a character (13 Enter, 1311 forced
// Enter); the code comes back 0 when it was consumed.
void EdTextChange(deposits::KevraForm& form, EditorState& editor, const std::string& text);
void EdTextKeyPress(const GridParts& st, int16_t& key);
// Enter in the text box Text1.
void Text1KeyDown(frame::InputMailbox& input, int key);

// Commits the cell being left (the grid's current cell) as line `line`.
void EditScreenEntry(const EditScreenParts& st, int16_t& line);
// What the percent rule makes of a text typed on client line `line`.
std::string PercentRule(int line, const std::string& text);

}  // namespace record_editor
