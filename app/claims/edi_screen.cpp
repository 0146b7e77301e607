/*
 * Moves one office's and one party's data between the EDI tables and the controls in c, and runs
 * the rules behind each control. ShowEdiInfo opens the screen, lets the window run it, then stores
 * and writes the tables. Field addresses the tables by the current EdiOffice and EdiEntity, so
 * whatever is shown must be stored before either changes. Changing a box runs its handler:
 * EdiClickGuard 1 silences the provider and office handlers, and EdiSkipStore 1 lets SwitchEntity
 * show a party without storing the previous one.
 */
#include "claims/edi_screen.h"

#include "base/text.h"
#include "claims/edi_state.h"
#include "claims/edi_table.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/frame_state.h"
#include "frame/input_mailbox.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "record_editor/editor_state.h"

namespace claims {

using namespace base;

const char* const kEdiEntityCaptions[6] = {
    "Provider (the therapist)",     "Submitter", "Billing Service", "Supervisor/agency to be paid",
    "Location of Service Facility", "Receiver (Clearing House)"};
// StoreShown finds the code by comparing these texts with kIdTypes, so both lists must spell them
// alike; their order may differ.
const char* const kEdiIdTypes[4] = {"Soc. Sec.#", "Emp. ID #", "Member ID#", "Receiver #"};
// The first two characters are what the tables keep, compared without regard to case: te, em, fx,
// ed. They have to stay distinct.
const char* const kEdiContactTypes[4] = {"telephone number", "email address", "FX fax number", "EDI access #"};

namespace {

const char* const kSelectSpecialty = "Select specialty";

// Number-type codes and the texts the list shows for them.
struct IdType {
  const char* code;
  const char* text;
};
constexpr IdType kIdTypes[] = {{"24", "Emp. ID #"}, {"34", "Soc. Sec.#"}, {"MI", "Member ID#"}, {"46", "Receiver #"}};

std::string IdTypeText(const std::string& code) {
  for (const IdType& t : kIdTypes)
    if (code == t.code) return t.text;
  // An unknown code is shown as it is; StoreShown then matches no text and leaves the stored code
  // alone.
  return code;
}

bool Is(const std::string& field, double n) { return Val(field) == n; }

class HeadlessWindow : public EdiInfoWindow {
 public:
  // Finishes at once, so the screen opens and stores without waiting for a user.
  void Run(EdiScreen& screen) override { screen.Done(); }
};

}  // namespace

EdiInfoWindow& HeadlessEdiInfoWindow() {
  static HeadlessWindow window;
  return window;
}

std::string SpecialtyCode(const std::string& text) {
  const int colon = InStr(text, ":");
  // Positions count from 1 and 0 means no colon: in "Clinical:103TC" the colon is at 9 and the
  // code "103TC" starts at 10. At most 100 characters are kept.
  return colon == 0 ? Left(text, 100) : Mid(text, colon + 1, 100);
}

int EdiScreen::Office() const { return parts_.edi.EdiOffice; }
int EdiScreen::Entity() const { return parts_.edi.EdiEntity; }
// Returns a reference into the tables, so assigning to Field(...) changes them directly.
std::string& EdiScreen::Field(int field, int entity) { return parts_.edi.tables.EdiTable(field, Office(), entity); }

void EdiScreen::Open(const std::vector<std::string>& taxonomyLines) {
  EdiState& e = parts_.edi;
  opening_ = true;
  parts_.entryBox.KeepWaiting();
  e.EdiEntity = 0;
  e.EdiLastEntity = 5;
  parts_.frame.settings.MarkChanged();
  e.EdiOffice = 0;
  e.EdiClickGuard = 0;
  e.EdiSkipStore = 0;
  // The fresh controls have option1 set, which agrees with EdiOffice 0 above.
  c = EdiControls{};
  c.idTypes.assign(std::begin(kEdiIdTypes), std::end(kEdiIdTypes));
  c.contactTypes.assign(std::begin(kEdiContactTypes), std::end(kEdiContactTypes));
  c.specialties = {kSelectSpecialty};
  c.specialties.insert(c.specialties.end(), taxonomyLines.begin(), taxonomyLines.end());
  c.provider[0] = true;  // as the form is drawn
  c.labelColour.fill(kEdiLabelWhite);
  c.labelColour[0] = kEdiLabelGreen;
  c.headline = std::string(kEdiEntityCaptions[0]) + ":";

  for (int f = 0; f <= 9; ++f) c.IDinfo[static_cast<size_t>(f)] = Field(f);
  // The provider's own person flag is shown as it stands: showing it stores nothing.
  SetPersonBox(false);
  if (Is(Field(kEdiPersonFlag), 2)) SetPersonBox(true);
  c.idType = IdTypeText(Field(kEdiIdType));
  c.contactType = Field(kEdiContactType);
  // Turns the stored two characters into the list's text, so "em" shows "email address"; a code
  // without a match stays as it is.
  for (const std::string& item : c.contactTypes)
    if (LCase(Left(LTrim(item), 2)) == LCase(c.contactType)) {
      c.contactType = item;
      break;
    }

  e.EdiSkipStore = 1;
  SetProviderBox(0, true);
  e.EdiClickGuard = 1;
  // The guard is up, since each changed box would otherwise run ProviderClick and move the screen
  // to that party.
  for (int j = 0; j <= 5; ++j) SetProviderBox(j, Is(Field(kEdiNotProvider, j), 1));
  c.ediNumber = e.tables.EdiNumbers(0, Office());
  c.specialty = Field(kEdiSpecialty);
  e.EdiClickGuard = 0;
  e.EdiSkipStore = 0;
  // WaitOver reads the entry box and the stop request, so both are prepared last, just before the
  // window starts to wait.
  parts_.entryBox.KeepWaiting();
  parts_.entryBox.StartKey();
  parts_.main.ClearAbortRequest();
  opening_ = false;
}

void EdiScreen::SetProviderBox(int i, bool checked) {
  // A box already in the wanted state runs no handler. Code that needs the handler to run for a
  // checked box must clear it first, as ShowProviderToCurrentOffice does.
  if (i < 0 || i > 5 || c.provider[static_cast<size_t>(i)] == checked) return;
  c.provider[static_cast<size_t>(i)] = checked;
  ProviderClick(i);
}

void EdiScreen::SetPersonBox(bool checked) {
  if (c.person == checked) return;
  c.person = checked;
  PersonClick();
}

void EdiScreen::SetOfficeBox(int box, bool checked) {
  bool* target = box == 1 ? &c.option1 : box == 2 ? &c.option2 : box == 3 ? &c.option3 : nullptr;
  if (target == nullptr || *target == checked) return;
  *target = checked;
  if (box == 3) BothClick();
  else OfficeClick(box);
}

void EdiScreen::ClickEntityLabel(int i) {
  // Shows the party without changing its "not the provider" flag, which a click on the check box
  // does change.
  if (i >= 0 && i <= 5) SwitchEntity(i);
}

void EdiScreen::ProviderClick(int i) {
  if (parts_.edi.EdiClickGuard == 1) return;
  // Stored before the switch because SwitchEntity finally sets the boxes from the tables; with
  // EdiSkipStore 1 it stores nothing itself and would put the old flag back.
  Field(kEdiNotProvider, i) = c.provider[static_cast<size_t>(i)] ? "1" : "0";
  SwitchEntity(i);
}

// The specialty shown goes to the party shown; the primary office's provider's also to the
// secondary office's provider while that has none.
void EdiScreen::StoreSpecialty() {
  const std::string code = SpecialtyCode(c.specialty);
  Field(kEdiSpecialty) = code;
  std::string& other = parts_.edi.tables.EdiTable(kEdiSpecialty, 1, 0);
  if (Office() == 0 && Entity() == 0 && other.empty()) other = code;
}

void EdiScreen::NameLayout(int entity) {
  // Only flag 1 splits the name into three boxes. Otherwise the last name box starts at 240 and is
  // 2 * 2160 = 4320 twips wide.
  c.nameSplit = Is(Field(kEdiPersonFlag, entity), 1);
  c.lastNameLeft = c.nameSplit ? kNameBoxLeft : kFirstNameLeft;
  c.lastNameWidth = c.nameSplit ? kNameBoxWidth : 2 * kNameBoxWidth;
}

void EdiScreen::PersonClick() {
  const int entity = Entity();
  // The box is worded in the negative: checked stores "2", not a person, and unchecked stores "1".
  // While opening, the stored flag is only shown.
  if (!opening_) Field(kEdiPersonFlag) = c.person ? "2" : "1";
  NameLayout(entity);
  if (!opening_) StoreSpecialty();
  // Only the provider, the billing service and the supervisor or agency have a specialty, and only
  // as persons.
  if ((entity == 0 || entity == 2 || entity == 3) && !c.person) {
    c.taxonomyShown = true;
    if (!Field(kEdiSpecialty, 0).empty()) c.specialty = Field(kEdiSpecialty);
  } else {
    c.taxonomyShown = false;
  }
}

void EdiScreen::StoreShown() {
  // Writes to the current entity, so SwitchEntity calls this before it changes EdiEntity. The
  // party flags below are stored for all six parties.
  for (int f = 0; f <= 9; ++f) Field(f) = c.IDinfo[static_cast<size_t>(f)];
  // A typed type that is none of the four keeps the party's code.
  for (const IdType& t : kIdTypes)
    if (c.idType == t.text) Field(kEdiIdType) = t.code;
  Field(kEdiContactType) = Left(LTrim(c.contactType), 2);
  for (int j = 0; j <= 5; ++j) Field(kEdiNotProvider, j) = c.provider[static_cast<size_t>(j)] ? "1" : "0";
  parts_.edi.tables.EdiNumbers(0, Office()) = c.ediNumber;
  Field(kEdiPersonFlag) = c.person ? "2" : "1";
}

void EdiScreen::ShowEntity(int i) {
  for (int f = 0; f <= 9; ++f) c.IDinfo[static_cast<size_t>(f)] = Field(f, i);
  c.idType = IdTypeText(Field(kEdiIdType, i));
  c.contactType = Field(kEdiContactType, i);
  for (const std::string& item : c.contactTypes)
    if (LCase(Left(LTrim(item), 2)) == LCase(c.contactType)) {
      c.contactType = item;
      break;
    }
}

void EdiScreen::SwitchEntity(int i) {
  EdiState& e = parts_.edi;
  if (e.EdiClickGuard == 1) return;
  c.contactShown = i == 1 || i == 2;
  // taxonomyShown still describes the party being left here, so its specialty is stored before the
  // next lines work the value out for party i.
  if (e.EdiSkipStore == 0 && c.taxonomyShown) StoreSpecialty();
  if (!Is(Field(kEdiPersonFlag, i), 2) && (i == 0 || i == 2 || i == 3)) {
    c.taxonomyShown = true;
    // A party without a specialty takes over the provider's from the same office.
    if (Field(kEdiSpecialty, i).empty()) Field(kEdiSpecialty, i) = Field(kEdiSpecialty, 0);
  } else {
    c.taxonomyShown = false;
  }
  int16_t guard = e.EdiClickGuard;
  e.EdiClickGuard = 1;
  for (int j = 0; j <= 5; ++j) c.labelColour[static_cast<size_t>(j)] = j == i ? kEdiLabelGreen : kEdiLabelWhite;
  // With EdiSkipStore 1 the controls still hold another office's party, and storing them would
  // overwrite the office now selected.
  if (e.EdiSkipStore != 1) StoreShown();
  e.EdiClickGuard = guard;
  // From here on Field without an entity means party i, and so does anything PersonClick stores
  // below.
  e.EdiEntity = static_cast<int16_t>(i);
  c.headline = std::string(kEdiEntityCaptions[i]) + ":";
  // Must precede the person box, because PersonClick stores c.specialty under the party now
  // current.
  c.specialty = Field(kEdiSpecialty, i);
  NameLayout(i);
  ShowEntity(i);
  const std::string& flag = Field(kEdiPersonFlag, i);
  if (Is(flag, 2) && !c.person) SetPersonBox(true);
  else if (Is(flag, 1) && c.person) SetPersonBox(false);
  else if (flag.empty() && c.person && i <= 2) SetPersonBox(false);
  guard = e.EdiClickGuard;
  e.EdiClickGuard = 1;
  for (int j = 0; j <= 5; ++j) SetProviderBox(j, Is(Field(kEdiNotProvider, j), 1));
  // The skip lasts for one switch; the next one stores again.
  e.EdiSkipStore = 0;
  e.EdiClickGuard = guard;
}

// Stores the party shown and shows the provider of the shown office: Provider 0 checked anew.
void EdiScreen::ShowProviderToCurrentOffice() {
  EdiState& e = parts_.edi;
  // The box is cleared silently and then checked with the guard down, so that the change runs
  // ProviderClick(0). EdiClickGuard is left at 0, and the callers set it back.
  e.EdiClickGuard = 1;
  SetProviderBox(0, false);
  e.EdiClickGuard = 0;
  SetProviderBox(0, true);
}

void EdiScreen::OfficeClick(int box) {
  EdiState& e = parts_.edi;
  if (e.EdiClickGuard == 1) return;
  const int16_t guard = e.EdiClickGuard;
  // Runs while EdiOffice is still the old office, so what is shown is stored there.
  ShowProviderToCurrentOffice();
  e.EdiClickGuard = 1;
  const bool thisChecked = box == 1 ? c.option1 : c.option2;
  const int other = box == 1 ? 2 : 1;
  if (thisChecked) {
    // The guard is up, so clearing the other boxes does not come back into OfficeClick.
    SetOfficeBox(other, false);
    SetOfficeBox(3, false);
    e.EdiOffice = static_cast<int16_t>(box - 1);
  } else if (!c.option1 && !c.option2 && !c.option3) {
    // One box stays checked: clearing Primary when it is the only one checks Secondary and sets
    // EdiOffice to 1.
    SetOfficeBox(other, true);
    e.EdiOffice = static_cast<int16_t>(other - 1);
  }
  SetProviderBox(0, false);
  e.EdiClickGuard = guard;
  // The controls still show the old office's provider, so this second switch only loads the new
  // office's and stores none of the shown fields.
  e.EdiSkipStore = 1;
  SetProviderBox(0, true);
  e.EdiSkipStore = 0;
}

// "Both" stores and shows the provider as an office switch does; nothing records a choice of
// both offices, and the boxes go on working.
void EdiScreen::BothClick() {
  EdiState& e = parts_.edi;
  if (e.EdiClickGuard == 1) return;
  const int16_t guard = e.EdiClickGuard;
  ShowProviderToCurrentOffice();
  e.EdiClickGuard = guard;
}

// Neither this nor WindowClosed stores anything; they signal the entry box, and CloseStore does
// the storing after the wait.
void EdiScreen::Done() { parts_.entryBox.Finish(); }
void EdiScreen::WindowClosed() { parts_.entryBox.GiveUp(); }

void EdiScreen::KeyDown(int key, int shift) {
  auto& box = parts_.entryBox;
  box.StartKey();
  // Shared by Down, Up, Page Up and Page Down, told apart by the flags 0 to 3. Page Down moves
  // only while FileEditMode is below 2; otherwise its key code is posted like an ordinary key.
  auto moving = [&](int16_t flag) {
    parts_.frame.input.PostPseudoKey(frame::PseudoKey::kEnter);
    box.CommitMoving(flag);
  };
  if (key == 13) box.Commit();
  else if (key == 16 && shift == 1) parts_.frame.input.ClearPendingKey();
  else if (key == 40 && shift == 0) moving(0);
  else if (key == 38 && shift == 0) moving(1);
  else if (key == 33 && shift == 0) moving(2);
  else if (key == 34 && shift == 0 && parts_.editor.FileEditMode < 2) moving(3);
  else parts_.frame.input.PostKeyCode(static_cast<int16_t>(key));
  // Virtual key codes for letters are capitals, so an unshifted A posts 65 above and then 97, the
  // code of "a".
  if (key > 64 && key < 224 && shift == 0) parts_.frame.input.PostKeyCode(static_cast<int16_t>(key + 32));
}

bool EdiScreen::WaitOver() const {
  return parts_.entryBox.FormFocusFlag != 0 || parts_.entryBox.BoxKeyFlag != 0 || parts_.main.AbortRequest == 1;
}

void EdiScreen::CloseStore() {
  EdiState& e = parts_.edi;
  int16_t guard = e.EdiClickGuard;
  e.EdiClickGuard = 1;
  // Clearing and checking box 0 runs SwitchEntity(0), which stores the party shown. That needs
  // EdiSkipStore at 0, as Open and SwitchEntity leave it.
  SetProviderBox(0, false);
  Field(kEdiPersonFlag) = c.person ? "2" : "1";
  e.EdiClickGuard = 0;
  SetProviderBox(0, true);
  e.EdiClickGuard = guard;
  e.tables.EdiNumbers(0, Office()) = c.ediNumber;
  // The switch has made the provider current, so this stores the provider's specialty.
  Field(kEdiSpecialty) = SpecialtyCode(c.specialty);
  parts_.editor.EnterMode(record_editor::kEditClientRecord);
}

void ShowEdiInfo(const EdiScreenParts& parts) {
  frame::FrameState& st = parts.frame;
  EdiState& edi = parts.edi;
  std::vector<std::string> lines;
  const std::string path = st.settings.ProgramFolder + "taxonomy";
  if (!platform::ReadTextLines(path, lines)) {
    lines.clear();
    // The message appears once per EdiState; the screen still opens, with "Select specialty" as
    // its only list entry.
    if (!edi.TaxonomyMissingTold) {
      edi.TaxonomyMissingTold = true;
      st.screen->MessageBox("The list of specialties " + path +
                                " could not be read. Only \"Select specialty\" can be chosen until it is there.",
                            "KEVRA", static_cast<int>(frame::kMbIconExclamation));
    }
  }
  st.ClearFileError();
  EdiScreen screen(parts);
  // Has to come before Run, since the Qt form copies the controls onto its widgets as soon as it
  // is constructed.
  screen.Open(lines);
  edi.window->Run(screen);
  screen.CloseStore();
  (void)WriteEdiInfoFile(st, edi.tables);
  // What was typed in the screen was meant for it, not for the calendar.
  st.input.ClearPendingKey();
  deposits::ClearEntryAction(parts.entryBox);
}

}  // namespace claims
