// The client-list editor of the calendar window: the panel that walks through the sorted
// client combo and changes an entry's names and phone numbers, billing instructions, code,
// printout and closed-account marks, deletes entries and saves the list on quit. The rules
// of its handlers are here as plain logic over a ListEditorPanel; the window's form
// implements the panel and calls the handler of each event.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
struct InputMailbox;
struct MainState;
struct Settings;
}  // namespace frame
namespace handheld_link {
struct HandheldForms;
struct SyncState;
}  // namespace handheld_link
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace statements {
struct StatementState;
}  // namespace statements

namespace clients {

struct ClientList;
struct ClientRecordState;

// What the panel's click, drop-down, delete and commit rules work on: the list and the main
// window's list-editing fields, frame's keys, screen and settings, and the client's file
// (record, edit lines and statement state), which a changed phone number is saved into.
struct ListEditorParts {
  frame::FrameState& frame;
  ClientList& list;
  frame::MainState& main;
  ClientRecordState& record;
  record_editor::EditorState& editor;
  statements::StatementState& statement;
};

// The controls of the panel beside the client combo, as the rules need them; the combo is the
// window's ClientList::combo.
class ListEditorPanel {
 public:
  virtual ~ListEditorPanel() = default;
  virtual std::string Names() const = 0;  // Text1
  virtual void SetNames(const std::string& text) = 0;
  virtual void SetNamesCaption(const std::string& caption) = 0;  // CEditLabel(1)
  virtual std::string Code() const = 0;   // Text2
  // Sets the code field's text, which runs the Text2 Change rule.
  virtual void SetCode(const std::string& text) = 0;
  virtual int BillingIndex() const = 0;   // 0..3, -1 none
  virtual void SetBillingIndex(int index) = 0;
  virtual void SetClosedChecked(bool on) = 0;
  // Gives the names box the focus when it is shown.
  virtual void FocusNames() = 0;
  virtual bool IncludeChecked() const = 0;
  virtual void SetIncludeChecked(bool on) = 0;
  virtual bool ClosedChecked() const = 0;
  virtual bool DeleteButtonVisible() const = 0;
  virtual bool QuitButtonVisible() const = 0;
};

// The layout of the panel for the code being typed.
struct PanelLayout {
  std::string deleteCaption;
  bool clientControls = true;  // "Include in Client Printout", BillingOpts, "Closed Account", CEditLabel(2)
  int comboWidth = 0;          // twips
  int codeWidth = 0;
};
// "@" first is an insurance company: no billing or closed-account controls, a wide combo.
PanelLayout LayoutForCode(const std::string& term, const std::string& code, int comboBaseWidth);

// The captions ShowClientListEditor sets.
struct PanelCaptions {
  std::string codeLabel = "Client Code:";
  std::string namesLabel = "Names & Phone Nos.:";
  std::string billingLabel = "Billing Instructions:";
  std::string quit, remove;
};
PanelCaptions CaptionsFor(const std::string& term);

// The list line composed from the panel: prefix + names (Text1 before its first "\") + the
// billing flag ("@S", "@I", "@S@I" for index 1, 2, 3) + suffix + "\" + the code shortened
// to eight characters + "**" for a closed account, else "*" when not included in printouts;
// every "=" made "-".
std::string ComposeListLine(const std::string& names, int billingIndex, const std::string& code, bool include,
                            bool closed, const std::string& prefix, const std::string& suffix);

// The width the combo takes for Shift+Right: three boxes, never past the grid's right border.
int WidenedComboWidth(int comboLeft, int comboBaseWidth, int gridRight);

// The file name of a combo item: the text after its last "=", where the list file reader
// splits it (at most 100 characters); "" when there is no "=".
std::string FileNameOfItem(const std::string& item);

// Selects an item of the combo as code does and runs the Click rule, also for the item
// selected now: how the rules and the editing mode move through the list.
void SelectListItem(const ListEditorParts& parts, ListEditorPanel& panel, int index);

// The handlers of the panel's events.
void ComboChange(ClientList& list, frame::MainState& main, ListEditorPanel& panel);
void ComboClick(const ListEditorParts& parts, ListEditorPanel& panel);
void ComboDblClick(ClientList& list, frame::MainState& main, frame::InputMailbox& input, ListEditorPanel& panel);
void ComboDropDown(const ListEditorParts& parts, ListEditorPanel& panel);
// Saves the list (client_list_save.h) and leaves the list editing.
void ClientEditDoneClick(frame::FrameState& st, ClientList& list, handheld_link::SyncState& sync,
                         handheld_link::HandheldForms& forms, frame::MainState& main);
void DeleteClientClick(const ListEditorParts& parts, ListEditorPanel& panel);
// "Closed Account" checked unchecks "Include in Client Printout".
void InactiveOptClick(ListEditorPanel& panel);
// Posts the key; true when the text box must not take it (Enter).
bool Text1KeyDown(frame::InputMailbox& input, int keyCode);
// The code field changed: at most 8 characters; the layout for a client or an insurer, or
// nothing (false) while the quit button is hidden.
bool Text2Change(const frame::Settings& settings, const frame::MainState& main, ListEditorPanel& panel,
                 PanelLayout& layout);
void Text2GotFocus(ClientList& list);
void Text2LostFocus(ClientList& list, frame::MainState& main, ListEditorPanel& panel);

// Shows the entry of a combo item on the panel (ShowClientEntry): its file name in the combo,
// its names in Text1 and the caption of Text1's label.
void ShowEntryOnPanel(ClientList& list, frame::MainState& main, ListEditorPanel& panel, const std::string& item);

// Applies one committed edit of the entry at EditListIndex: deletes it after the question, or
// makes its file name follow the edited code, renaming its files, and stores it again.
// selectPos receives the position to select afterwards (after a deletion), code the entry's
// file name before a rename; line is the committed list line.
void EditListEntry(const ListEditorParts& parts, ListEditorPanel& panel, int16_t& selectPos, std::string& code,
                   const std::string& line);

}  // namespace clients
