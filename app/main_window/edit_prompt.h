// The edit prompt of F2 and the Edit menu: what is to be edited (client information and the
// claim form, the client list, the user data, the notes, the holiday or other list), and the
// client-list editing mode that pages through the list on the calendar window.
#pragma once

#include <cstdint>
#include <string>

#include "main_window/loop_state.h"

namespace base {
struct TextTables;
}  // namespace base

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data

namespace clients {
class ListEditorPanel;
struct ClientList;
struct ListEditorParts;
}  // namespace clients

namespace frame {
struct InputMailbox;
struct MainState;
}  // namespace frame

namespace handheld_link {
struct HandheldForms;
struct SyncState;
}  // namespace handheld_link

namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge

namespace printing {
struct PrintCommandParts;
}  // namespace printing

namespace main_window {

class KeyReaderHost;
struct WindowState;

enum class EditChoice {
  kEnd,         // Escape, Cancel, "5" or the Right key: nothing is edited
  kClientInfo,  // "I", "1"
  kClientList,  // "C", "P", "2"
  kUserData,    // "U", "3"
  kNotes,       // "N", "4"
  kHolidays,    // "H", "6"
  kAskAgain,    // any other answer: a beep and the question again
};

// The answer of the question (typed letter or button number) and its key code as the action
// it asks for.
EditChoice EditChoiceFor(const std::string& answer, int16_t code);
// The answer an Edit menu command gives without asking ("" for the question).
std::string PresetEditAnswer(int16_t pendingCommand);

// The client code of a slot text whose notes are to be opened: the text after the code cut
// (a cancelled "SMITH/CANC" is SMITH's). Empty when the slot names no client: an empty slot,
// a non-clinical "." entry or the ">>" of a skipped week.
std::string NotesCodeOfSlot(const std::string& slotText);

// A slot or box text after the client code `oldCode` became `newCode`: the text that is the
// old code (ignoring case) becomes the new code in upper case; a cancelled entry, the old code
// followed by its mark (from "/C" on, or a final "/"), keeps the mark after the new code, cut
// to the 10 characters of a cancelled entry. Any other text comes back unchanged.
std::string RenamedSlotText(const std::string& text, const std::string& oldCode, const std::string& newCode);
// The rename in both loaded months of the grid and in the appointment boxes of the window.
void RenameCodeInCalendar(const frame::MainState& main, const base::TextTables& tables, calendar_data::MonthGrid& grid,
                          const std::string& oldCode, const std::string& newCode);

// F2 and commands 201 to 204 and 209. The loop's key code comes back as the question's key
// (135 when the Right key left it). The client information, its receivables check and the
// user data run on `command`; the client list's editing and the claim form's posting write
// the months of `appointments`.
void EditPrompt(const printing::PrintCommandParts& command, const handheld_merge::AppointmentParts& appointments,
                WindowState& window, LoopState& loop, KeyReaderHost& host);

// Shows the entry of the combo item EditListIndex on the list editor's panel: the file name
// in the combo, the names, the billing instructions from its "@S"/"@I" flags, and the
// printout and closed-account marks ("*", "**"). False when the mode is to end (no such
// item, Quit or a command pending).
bool ShowListEntry(clients::ClientList& list, frame::MainState& main, const frame::InputMailbox& input,
                   clients::ListEditorPanel& panel);

// The client-list editing mode; its panel's controls and handlers are the list editor's. A
// changed code is renamed in the grid's months; a commit writes the list (and its handheld
// copy) through the list editor.
void RunClientListEditing(const clients::ListEditorParts& parts, WindowState& window, calendar_data::MonthGrid& grid,
                          handheld_link::SyncState& sync, handheld_link::HandheldForms& forms, KeyReaderHost& host);

}  // namespace main_window
