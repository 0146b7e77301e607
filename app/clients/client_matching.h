// Turning typed text into a client, insurer or group of the list, with the questions that
// the program asks when the text fits several entries or none.
//
// Forms of typed text: a trailing "." abbreviates a last name; a leading "." is a note that
// is never resolved to a client; "@" first names an insurance company; "GP:" first names a
// group; "/", "/C" ... "/CANC" at the end is a cancellation mark that stays on the text;
// everything from ".." on is ignored; VACATION and a leading ">" are no client names.
#pragma once

#include <cstdint>
#include <string>

#include "clients/name_entry_parts.h"

namespace clients {

struct MatchState;

// Index value FindNameInList leaves when the user cancelled (the text is then empty).
constexpr int16_t kNameCancelled = -9999;
// Index value that asks FindNameInList for the slot mode: codes only, no name matching.
constexpr int16_t kSlotMode = -3;

// The full matching of typed text. index in: kSlotMode, or -1 otherwise. On return:
// 1..ListCount an entry, whose file name is then the text; 0 no entry, the text stands (a
// non-client text, or a text accepted as typed); kNameCancelled; or what adding a new name
// left. Sets ListPick to -2.
void FindNameInList(const NameEntryParts& parts, int16_t& index, std::string& text);

// What to do with a text that matches no entry: accept it, treat it as an insurance company,
// mark it non-clinical, pick an entry, or cancel. entry (callers pass CurrentEntry) comes
// back empty when the user cancelled; index is an entry chosen, or 0. The text may be
// shortened to 9 characters and ".", or get "." or "@" in front. A name picked from the list
// while the deposit screen loads is written into its entry text (`kevra`), and the record
// editor's diagnosis mark is cleared.
void ConfirmUnlistedName(frame::FrameState& st, ClientList& list, MatchState& matching,
                         record_editor::EditorState& editor, deposits::KevraForm& kevra, std::string& entry,
                         std::string& text, int16_t& index);

// The client of the selected appointment slot into CurrentCode and CurrentClientFile (code +
// ".PAT", empty when nothing was chosen); for an empty slot the user is asked for a client or
// for a list file of codes in the data folder, which fills SelectedClients.
void SelectSlotClient(const NameEntryParts& parts, int16_t& index);

// The text of the calendar's cursor slot; empty when the cursor is off the grid.
std::string CursorSlotText(const frame::MainState& main, const calendar_data::MonthGrid& grid);

// Most codes a list file may hand to SelectedClients.
constexpr int kListFileCodes = 110;

}  // namespace clients
