// The field editor of the on-screen CMS-1500: one call edits one field, from showing its
// control over the picture through the wait for the user to storing the answer in the claim
// copy of the record, the settings or the service lines, and drawing the field again.
#pragma once

#include <cstdint>
#include <string>

namespace calendar_data {
struct MonthGrid;
}
namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace deposits {
struct EntryBoxState;
}
namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace intake_fees {
struct FeeBoxState;
struct FeeState;
}  // namespace intake_fees
namespace record_editor {
struct EditorState;
}

namespace claims {

class ClaimWindow;
struct ClaimFieldSources;
struct ClaimFormState;
struct ClaimPrintState;

// What the claim form's editor works on: frame's screen, settings, questions, keys, month
// picker and error flag; the main window's cursor slot and abort switch; the grid the cursor
// slot's procedure is read from; the list's slot entry text (the typed name an info line's
// rules look at); the client record and its working copy; the form's tables and the claim's
// service lines; the fee table, and the fee and entry boxes the fee fields open.
struct ClaimEditParts {
  frame::FrameState& frame;
  frame::MainState& main;
  const calendar_data::MonthGrid& grid;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  record_editor::EditorState& editor;
  ClaimFormState& form;
  ClaimPrintState& claimPrint;
  const intake_fees::FeeState& fees;
  intake_fees::FeeBoxState& feeBox;
  deposits::EntryBoxState& entryBox;

  // What the form's fields are drawn from.
  ClaimFieldSources Sources() const;
};

// Edits `field` (read, never changed). Afterwards ClaimAction holds 11 (scrolled), 12 or 14
// (the click or lost focus that ended the edit is kept for the next input step) or 0;
// FormClosing and ClaimFormDirty say whether the form is to close or be built again.
void EditHcfaField(const ClaimEditParts& parts, ClaimWindow& window, int16_t& field);

// --- The value rules, also used by the tests. ---

// Whether record line `n`'s prompt marks it as holding the primary and the secondary
// insurer's value ("\" at or after the prompt's tenth character).
bool IsPairLine(const clients::ClientRecordState& record, int n);

// The insurer's half of a line as a field shows it; `pair` is IsPairLine of its line.
std::string InsurerHalf(const std::string& line, int insurer, bool pair);
// The other insurer's half.
std::string OtherInsurerHalf(const std::string& line, int insurer);

// The line after `answer` was stored as the insurer's half. The other half stays whole.
std::string StoreInsurerHalf(const std::string& line, const std::string& answer, int insurer, bool pair);
std::string StoreOtherInsurerHalf(const std::string& line, const std::string& answer, int insurer);

// A settings line as it is edited (its brace part hidden) and stored (its brace part kept).
std::string SettingsLineShown(const std::string& line);
std::string StoreSettingsLine(const std::string& line, const std::string& answer);

// The answer an option gives: "Y", "N", "" or the option's number. `blankCaption`: its box
// shows no text.
std::string OptionAnswer(int option, const std::string& optionText, bool blankCaption);

// The template line after the box-29 (`box` 290) or box-31 (310) question was answered
// (`yes`); unchanged when the name is no known claim form.
std::string RewriteTemplateFlag(const std::string& line, int box, bool yes);

// The diagnosis list file a template line's suffix chooses: ":1" DSMCODES, else ICD9CODE.
std::string CodeListOfSuffix(const std::string& templateLine);

}  // namespace claims
