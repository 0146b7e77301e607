// The EDI Provider Info screen `EDIinfo` as plain state and handlers: one office and one party
// at a time out of the EDI tables, with the six party check boxes and labels on the right.
// The window (edi_info_form.h) mirrors the controls after every handler and hands its events
// here. As on the form the screen was drawn for, changing a check box runs its handler,
// whether the user or the screen changes it; EdiClickGuard and EdiSkipStore hold the
// handlers back while the screen changes the boxes itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace deposits {
struct EntryBoxState;
}  // namespace deposits
namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace claims {

struct EdiState;

// What the screen works on: its tables and place (the EDI state), the entry box's wait flags,
// the main window's stop request, the edit mode it leaves, and of frame's the settings, the
// keys, the screen and the error flag.
struct EdiScreenParts {
  frame::FrameState& frame;
  EdiState& edi;
  deposits::EntryBoxState& entryBox;
  frame::MainState& main;
  record_editor::EditorState& editor;
};

// Colours as 0x00BBGGRR.
constexpr uint32_t kEdiBackColour = 0x000000C0;   // dark red
constexpr uint32_t kEdiLabelWhite = 0x00FFFFFF;
constexpr uint32_t kEdiLabelGreen = 0x0000FF00;   // the party shown
constexpr uint32_t kEdiBoxGrey = 0x00E0E0E0;      // text boxes
constexpr uint32_t kEdiComboGreen = 0x00C0FFC0;   // combo boxes

// The designed place of the name boxes, in twips: first name, middle initial, last name in
// one row; an organisation's name takes the whole row.
constexpr int kFirstNameLeft = 240;
constexpr int kNameBoxLeft = 2640;
constexpr int kNameBoxWidth = 2160;

extern const char* const kEdiEntityCaptions[6];
extern const char* const kEdiIdTypes[4];
extern const char* const kEdiContactTypes[4];

// The controls of the form.
struct EdiControls {
  std::array<std::string, 10> IDinfo{};  // boxes of fields 0..9
  bool nameSplit = true;                 // IDinfo 8 and 9 shown (a person)
  int lastNameLeft = kNameBoxLeft, lastNameWidth = kNameBoxWidth;
  bool contactShown = false;   // Label7, IDinfo 6 and 7, cbocontacttype
  bool taxonomyShown = true;   // taxonomy and cbotaxonomy
  bool person = false;         // "Check this box if this is not a person"
  std::string idType, contactType, specialty;  // texts of cboIDnumtype, cbocontacttype, cbotaxonomy
  std::vector<std::string> idTypes, contactTypes, specialties;
  std::array<bool, 6> provider{};  // Provider 0..5
  std::array<uint32_t, 6> labelColour{};
  bool option1 = true, option2 = false, option3 = false;
  std::string ediNumber;       // edinumber
  std::string headline;        // providerinfotype
};

class EdiScreen {
 public:
  explicit EdiScreen(const EdiScreenParts& parts) : parts_(parts) {}
  EdiControls c;

  // The opening: lists, the primary office's provider, the party boxes.
  void Open(const std::vector<std::string>& taxonomyLines);

  // Events of the form. A box's handler runs when its state changes.
  void ClickEntityLabel(int i);
  void SetProviderBox(int i, bool checked);
  void SetPersonBox(bool checked);
  void SetOfficeBox(int box, bool checked);  // 1 Primary, 2 Secondary, 3 Both
  void Done();            // the Done button, or the form lost its activation
  void WindowClosed();    // the close box: stored as after Done
  void KeyDown(int virtualKey, int shift);

  // Whether the wait is over: Done, a close, Up, Page Up or Page Down, or a stop request.
  bool WaitOver() const;
  // The closing store: everything shown goes into the tables.
  void CloseStore();

 private:
  std::string& Field(int field, int entity);
  std::string& Field(int field) { return Field(field, Entity()); }
  int Office() const;
  int Entity() const;
  void ProviderClick(int i);
  void PersonClick();
  void OfficeClick(int box);
  void BothClick();
  void SwitchEntity(int i);
  void StoreShown();
  void ShowEntity(int i);
  void NameLayout(int entity);
  void StoreSpecialty();
  void ShowProviderToCurrentOffice();

  EdiScreenParts parts_;
  bool opening_ = false;
};

// The specialty code of a taxonomy item: the text after its first ":", or the whole text.
std::string SpecialtyCode(const std::string& text);

// Runs the screen for the main loop's command: the taxonomy list is read, the screen opens,
// waits in its window, stores what it shows, and the tables go to the user's file. Keys typed
// in it do not reach the calendar.
void ShowEdiInfo(const EdiScreenParts& parts);

}  // namespace claims
