/*
 * Runs one modal entry over a set of control values, with any window left to the caller. RunModal
 * loads the controls, takes one LoopTurn after each wait until the entry ends, and finishes with
 * the close checks in Unload. User events and the programmatic setters reach the same handlers, so
 * a copay set by code moves the billing options, insurer fields and help line as typing does.
 * EntryState carries the outcome, and the key pending in the shared input state tells LoopTurn
 * when to act, which is why handlers post Enter to be noticed. RunScriptedEntry takes the same
 * path with a list of actions in place of a user.
 */
#include "intake_fees/client_info.h"

#include "base/money.h"
#include "clients/client_list.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "intake_fees/fee_state.h"
#include "record_editor/editor_state.h"
#include "base/text.h"
#include "frame/code_lists.h"
#include "frame/date_entry.h"
#include "frame/demo_script.h"
#include "frame/protocol.h"
#include "intake_fees/coverage.h"
#include "intake_fees/procedure_table.h"

namespace intake_fees {

using namespace base;

namespace {

// The Edit menu's client information and its list editing: no opening date is proposed
// while they are being carried out.
constexpr int16_t kClientInfoCommand = frame::Code(frame::Command::kClientInfo);
constexpr int16_t kListEditCommand = frame::Code(frame::Command::kEditList);
constexpr int16_t kEnterKey = 13;
// LoopTurn accepts this value as well as Enter as the sign to run Done.
constexpr int16_t kDialogButtonKey = 255;
constexpr int kLeftKey = 37, kUpKey = 38, kRightKey = 39, kDownKey = 40, kPageUpKey = 33, kPageDownKey = 34;
constexpr int kShiftKey = 16;
// Handlers compare the whole shift value with 1, so Shift held together with another modifier does
// not match.
constexpr int kShiftHeld = 1;

// InStr counts from 1 and gives 0 when nothing is found, so a mark in the first position still
// counts.
bool HasCoupleMark(const std::string& s) {
  return InStr(s, "/") > 0 || InStr(s, "+") > 0 || InStr(s, " AND ") > 0 || InStr(s, "&") > 0;
}

// Text without a brace comes back whole. In "Main{2" the brace is at 5, so the first 4 characters,
// "Main", are kept.
std::string BeforeBrace(const std::string& s) {
  const int b = InStr(s, "{");
  return b > 0 ? Left(s, b - 1) : s;
}

// With no turns to play, the run loads the form, lets the first turn act on what the load left,
// then takes EXIT if the entry is still open.
class HeadlessForm : public ClientInfoForm {
 public:
  int16_t RunEntry(const ClientInfoParts& parts) override { return RunScriptedEntry(parts, {}); }
};

}  // namespace

// The one instance is made on the first call and lives until the program ends, so callers may keep
// the reference. It has no fields, so nothing carries over from one entry to the next.
ClientInfoForm& HeadlessClientInfoForm() {
  static HeadlessForm form;
  return form;
}

// The form to run is chosen by parts.intake.form, which must be set before the call because it is
// dereferenced directly.
int16_t ClientInfo(const ClientInfoParts& parts) { return parts.intake.form->RunEntry(parts); }

const char* const DemoInsurer::kName = "Blue Cross Blue Shield of Illinois";
const char* const DemoInsurer::kStreet = "P.O. Box 805107";
const char* const DemoInsurer::kCity = "Chicago, IL 60680";

std::string HelpTexts::CoupleNames() {
  return "For couples with different last names, type both names separated by '/'.  Put the two first names in "
         "the 'First Name' box separated by ' && '.";
}
std::string HelpTexts::CoupleLastNames() {
  return "For couples with different last names, type both last names in the 'Last Name' box separated by '/'.";
}
std::string HelpTexts::LastName() { return "The 'Last Name' answer box must be completed."; }
std::string HelpTexts::FirstName() { return "The 'First Name' answer box must contain at least a first initial."; }
std::string HelpTexts::City() { return "The City and State names should be separated by a comma."; }
std::string HelpTexts::OpeningDate(const std::string& term) {
  return "This date should be set to the day BEFORE the first visit in the KEVRA calendar for this " + term +
         ", NOT THE ACTUAL DATE OF THE FIRST VISIT.";
}
// HelpLine shows this wording while the copay box is being typed in, and CopayFocus when the box
// gains focus.
std::string HelpTexts::CopayTyping(const std::string& term) {
  return "Set to 1 if no insurance payment, or to the percent or fraction or amount the " + term + " pays.";
}
std::string HelpTexts::CopayFocus(const std::string& term) {
  return "Set to 1 if no insurance payment, or to the percentage or fraction or amount the " + term + " pays.";
}
std::string HelpTexts::InsurerBox() {
  return "This box can be expanded by repeatedly pressing the <LEFT ARROW> key while holding down the <SHIFT> key.";
}
// This text and the next two must go on starting with "Billing Ins": WriteHelp looks for those 11
// characters to stop guarded help from replacing a billing message.
std::string HelpTexts::ToStatementsAndInsurance() {
  return "Billing Instructions have been changed to BILL STATEMENTS AND INSURANCE";
}
std::string HelpTexts::ToInsuranceOnly() { return "Billing Instructions have been changed to BILL INSURANCE ONLY."; }
std::string HelpTexts::ToStatementsOnly() { return "Billing Instructions have been changed to STATEMENTS ONLY."; }
std::string HelpTexts::CodeOfClient(const std::string& term) {
  return "If neither box is checked, the " + term + "'s initials will be used as the code.";
}
std::string HelpTexts::CodeOfInsurer() {
  return "If neither box is checked, the ins. co.'s initials or first 3 letters will be used as the code.";
}

// Sets up the designed form before an entry's data is known. Values are written straight into the
// controls here, so no change handler runs. Load and its layouts later move, hide or rename many
// of these controls.
ClientInfoControls::ClientInfoControls() {
  const char* labels[11] = {"First Name",
                            "Last Name",
                            "Home Telephone No.",
                            "WorkTelephone No.",
                            "Street Address",
                            "City, State, Zip",
                            "Opening Date of this record:",
                            "Client balance as of above date:",
                            "Copay (amt.,%, or /): ",
                            "Insur. balance as of above date:",
                            "Billing Instructions:"};
  for (int i = 0; i < 11; ++i) Label1[static_cast<size_t>(i)].text = labels[i];
  // The deductible's label has index 11 but belongs to box 10, while label 10 heads the billing
  // options. Labels and boxes share an index only from 0 to 9.
  Label1[11].text = "Deductible:";
  Label1[0].Place(600, 480, 1215, 255);
  entryBoxes[0].Place(600, 720, 1575, 390);
  Label1[1].Place(3000, 480, 1215, 255);
  entryBoxes[1].Place(3000, 720, 1695, 390);
  Label1[2].Place(600, 1320, 1935, 495);
  entryBoxes[2].Place(600, 1560, 1575, 390);
  Label1[3].Place(3000, 1320, 1935, 255);
  entryBoxes[3].Place(3000, 1560, 1695, 390);
  Label1[4].Place(600, 2160, 3015, 255);
  entryBoxes[4].Place(600, 2400, 4575, 390);
  Label1[5].Place(600, 3000, 2535, 255);
  entryBoxes[5].Place(600, 3240, 4575, 390);
  Label1[6].Place(5400, 480, 3495, 495);
  entryBoxes[6].Place(5400, 720, 1935, 390);
  Label1[7].Place(5400, 1320, 3495, 495);
  entryBoxes[7].Place(5400, 1560, 1935, 390);
  Label1[8].Place(5400, 2160, 3495, 255);
  entryBoxes[8].Place(5400, 2400, 1335, 390);
  Label1[11].Place(7640, 2160, 1215, 495);
  entryBoxes[10].Place(7640, 2400, 975, 390);
  entryBoxes[10].text = "$ 0.00";
  Label1[9].Place(5400, 3000, 3495, 495);
  entryBoxes[9].Place(5400, 3240, 1935, 390);
  Label1[10].Place(600, 3960, 1215, 615);
  // The order matters: the billing checks use these indexes as 0 statements, 1 insurance, 2 both
  // and 3 none. The doubled ampersand is how a Windows caption shows a single one.
  const char* options[4] = {"Statements Only", "Insurance Only", "Statements && Insur.", "None"};
  const int optionPlaces[4][2] = {{2040, 3840}, {2040, 4200}, {4440, 3840}, {4440, 4200}};
  for (int i = 0; i < 4; ++i) {
    FormControl& o = Option1[static_cast<size_t>(i)];
    o.text = options[i];
    o.Place(optionPlaces[i][0], optionPlaces[i][1], 2295, 315);
  }
  Option1[0].value = true;
  insurcolabel.text = "Name of Insurance Co.";
  insurcolabel.Place(6240, 4320, 2655, 255);
  insurcolabel.visible = false;
  insurcotext.Place(6240, 4560, 2625, 285);
  insurcotext.visible = false;
  insurerList.Place(3120, 120, 1215, 315);
  insurerList.visible = false;
  checkoffice1.text = "Facility: primary office";
  checkoffice1.value = true;
  checkoffice1.Place(600, 4680, 5055, 270);
  UseLast2.text = "Use Last Name as Code";
  UseLast2.Place(4080, 4920, 2655, 495);
  Check2.text = "Use Code as typed";
  Check2.value = true;
  Check2.Place(4080, 5400, 2175, 375);
  Codenotes.Place(480, 6000, 8295, 495);
  Command2.text = "EXIT (Do not add to client list)";
  Command2.Place(480, 6720, 3255, 495);
  Command1.text = "Done";
  Command1.Place(7680, 6720, 1215, 495);
  Label2[0].text = "Allowable fee For:";
  Label2[0].Place(6480, 120, 1095, 495);
  Label2[0].visible = false;
  // Placeholder captions for the hidden fee rows; LayOutInsurerEntry replaces them with those of
  // the actual code year.
  const std::array<std::string, 8> captions = FeeCaptions(2012);
  const int labelTops[8] = {840, 1320, 1800, 2280, 2760, 3240, 3720, 4080};
  // Rows run from 1 to 8 because index 0 holds the heading, while the captions count from 0. Boxes
  // are 480 twips apart, so row 3 stands at 720 + 480 * 2 = 1680.
  for (int i = 1; i <= 8; ++i) {
    const size_t n = static_cast<size_t>(i);
    Label2[n].text = captions[n - 1];
    Label2[n].Place(6720, labelTops[i - 1], 855, 255);
    Label2[n].visible = false;
    Check1[n].Place(7560, 720 + 480 * (i - 1), 255, 255);
    Check1[n].visible = false;
    Text2[n].Place(7920, 720 + 480 * (i - 1), 975, 390);
    Text2[n].visible = false;
  }
  Check1[0].text = "Check1";
  Check1[0].visible = false;
  Text2[0].Place(7920, 240, 975, 390);
  Text2[0].visible = false;
  Label3.text = "Click a box above to indicate default procedure for first visit.";
  Label3.Place(6840, 4560, 2175, 975);
  Label3.visible = false;
}

// Years up to 2012 use the fixed captions. Later years take the first seven from
// frame::ProcedureCode, and the last is the missed appointment in both cases.
std::array<std::string, 8> FeeCaptions(int codeYear) {
  if (codeYear <= 2012) return {"90806 ", "90847", "90804  ", "90853", "96101", "90818", "90801", "Missed Appt"};
  std::array<std::string, 8> out;
  for (int i = 1; i <= 7; ++i) out[static_cast<size_t>(i - 1)] = frame::ProcedureCode(codeYear, i);
  out[7] = "Missed Appt";
  return out;
}

// Shift, Ctrl and Alt (16 to 18) give 0, so pressing one alone does not count as a character.
// Unshifted codes from 65 to 223 are raised by 32, which turns the key code 65 for A into 97, a
// lower-case a. Other keys, and shifted ones, pass unchanged.
int FormKeyValue(int key, int shift) {
  if (key == 16 || key == 17 || key == 18) return 0;
  if (key >= 65 && key <= 223 && shift == 0) return key + 32;
  return key;
}

// st_ is a reference to the caller's frame state, which must therefore outlive the entry.
ClientInfoEntry::ClientInfoEntry(const ClientInfoParts& parts) : st_(parts.frame), parts_(parts) {}

// The code box is returned after the switch, so every path yields a reference.
FormControl& ClientInfoEntry::Check(FormCheck box) {
  switch (box) {
    case FormCheck::kFacility: return c.checkoffice1;
    case FormCheck::kUseLastName: return c.UseLast2;
    case FormCheck::kUseCode: break;
  }
  return c.Check2;
}

// ---- programmatic changes ----

void ClientInfoEntry::SetText(int box, const std::string& text) {
  FormControl& t = c.entryBoxes[static_cast<size_t>(box)];
  // Setting the same text again runs no handler. Load depends on this when it sets a box a second
  // time, and it also ends any repeat through TextChanged.
  if (t.text == text) return;
  t.text = text;
  TextChanged(box, text);
}

// Sets all four options so that exactly one is selected, then runs the click handler. That handler
// clears the help line, so a message about the change has to be written after this call.
void ClientInfoEntry::SelectOption(int option) {
  for (int i = 0; i < 4; ++i) c.Option1[static_cast<size_t>(i)].value = i == option;
  OptionClick(option);
}

void ClientInfoEntry::SetCheck(FormCheck box, bool ticked) {
  FormControl& b = Check(box);
  // Unlike CheckClicked, which runs the handler for any user click, this does nothing when the box
  // already has the wanted state.
  if (b.value == ticked) return;
  b.value = ticked;
  CheckClick(box);
}

// ---- help lines and field checks ----

void ClientInfoEntry::WriteHelp(const std::string& text, bool guarded) {
  if (guarded && Left(c.Codenotes.text, 11) == "Billing Ins") return;
  c.Codenotes.text = text;
}

// The first matching rule wins. Couple marks come before the empty-box rules, so a first name of
// "Al & Jo" brings up the couple help in the last name box even while that box is empty. When no
// rule matches the line is cleared, unless a billing message is showing.
void ClientInfoEntry::HelpLine(int box, bool typing) {
  const std::string& f = c.entryBoxes[0].text;
  const std::string& l = c.entryBoxes[1].text;
  const std::string& term = st_.settings.ClientTerm;
  c.CodenotesColour = kHelpGreen;
  if (HasCoupleMark(l) && box == 1) return WriteHelp(HelpTexts::CoupleNames(), false);
  if (HasCoupleMark(f) && box == 0) return WriteHelp(HelpTexts::CoupleLastNames(), false);
  if (HasCoupleMark(f) && box == 1) return WriteHelp(HelpTexts::CoupleNames(), false);
  if (l.empty() && box == 1) return WriteHelp(HelpTexts::LastName(), true);
  if (f.empty() && box == 0) return WriteHelp(HelpTexts::FirstName(), true);
  // InStr gives 0 when there is no comma, so the reminder stays until one is typed between city
  // and state.
  if (box == 5 && InStr(c.entryBoxes[5].text, ",") == 0) return WriteHelp(HelpTexts::City(), true);
  if (box == 6) {
    c.CodenotesColour = kHelpWhite;
    return WriteHelp(HelpTexts::OpeningDate(term), false);
  }
  if (box == 8) return WriteHelp(typing ? HelpTexts::CopayTyping(term) : HelpTexts::CopayFocus(term), false);
  WriteHelp("", true);
}

// Hides or shows the insurer's balance, deductible, name box and list as one group. Showing them
// also raises the insurer box.
void ClientInfoEntry::ShowInsurerFields(bool shown) {
  for (FormControl* f : {&c.Label1[9], &c.entryBoxes[9], &c.Label1[11], &c.entryBoxes[10], &c.insurcotext, &c.insurcolabel,
                         &c.insurerList})
    f->visible = shown;
  if (shown) RaiseInsurerBox();
}

void ClientInfoEntry::RaiseInsurerBox() { ++c.insurerBoxRaised; }

// Runs at each change of the copay or deductible box. The two texts are joined, as in "1 +$0.00",
// passed through FormatCoverage, and the leading number decides: 1 means that insurance pays
// nothing, so the insurer fields are hidden. Moving the billing option back to statements is left
// to BillingCheck, when the user leaves the box.
void ClientInfoEntry::LiveCopayCheck() {
  std::string s = c.entryBoxes[8].text + " +" + c.entryBoxes[10].text;
  FormatCoverage(*st_.screen, s);
  CoverageText = s;
  const double v = Val(s);
  if (v == 1) {
    ShowInsurerFields(false);
    return;
  }
  ShowInsurerFields(true);
  if (OptionSelected(0)) {
    c.Option1[0].value = false;
    // A copay of 0 leaves the client nothing to pay, so billing goes to insurance only (1);
    // another share, such as 0.5, needs both statements and insurance (2). Option 3, none, is the
    // user's choice and is not changed here.
    SelectOption(v != 0 ? 2 : 1);
  } else if (OptionSelected(1) && v != 0) {
    c.Option1[1].value = false;
    SelectOption(2);
  } else if (OptionSelected(2) && v == 0) {
    c.Option1[2].value = false;
    SelectOption(1);
  }
}

// The check on leaving the copay or deductible box. It uses the same number as LiveCopayCheck but
// tells the user what changed. It also handles the way back: with a copay of 1, an option that
// bills insurance returns to statements only.
void ClientInfoEntry::BillingCheck() {
  std::string s = c.entryBoxes[8].text + " +" + c.entryBoxes[10].text;
  FormatCoverage(*st_.screen, s);
  CoverageText = s;
  const double v = Val(s);
  std::string message;
  if (v != 1) {
    if (OptionSelected(0)) {
      c.Option1[0].value = false;
      SelectOption(v != 0 ? 2 : 1);
      message = v != 0 ? HelpTexts::ToStatementsAndInsurance() : HelpTexts::ToInsuranceOnly();
    }
  } else if (OptionSelected(1) || OptionSelected(2)) {
    c.Option1[1].value = false;
    c.Option1[2].value = false;
    SelectOption(0);
    message = HelpTexts::ToStatementsOnly();
  }
  // Written after SelectOption because OptionClick clears the help line; the other order would
  // lose the message.
  if (!message.empty()) {
    c.CodenotesColour = kHelpWhite;
    WriteHelp(message, false);
  }
}

void ClientInfoEntry::TextGotFocus(int box) { HelpLine(box, false); }

void ClientInfoEntry::TextChanged(int box, const std::string& text) {
  // The text is stored first because HelpLine and LiveCopayCheck read it back from the control.
  // For a user's typing this is the only place where it is stored.
  c.entryBoxes[static_cast<size_t>(box)].text = text;
  HelpLine(box, true);
  if (box == 8 || box == 10) LiveCopayCheck();
}

void ClientInfoEntry::TextKeyPress(int, int character) {
  // Clearing the line also removes a billing message, so guarded help can be written again from
  // the next change on.
  c.Codenotes.text.clear();
  // Enter in a box is passed on as a pending key, which LoopTurn takes as a request for Done.
  if (character == kEnterKey) st_.input.PostKeyCode(kEnterKey);
}

void ClientInfoEntry::TextLostFocus(int box) {
  // Green is set before the check, so that a message from BillingCheck can turn the line white.
  c.CodenotesColour = kHelpGreen;
  if (box == 8 || box == 10) BillingCheck();
}

void ClientInfoEntry::OptionClicked(int option) { SelectOption(option); }

void ClientInfoEntry::OptionClick(int option) {
  c.Codenotes.text.clear();
  if (option == 1 || option == 2) ShowInsurerFields(true);
}

// The right edge stays in place: Left widens the control by moving its left edge outwards, and
// Right takes that back. The width must exceed one step before it shrinks, so it stays above zero.
// With a step of 608, a box at 6240 that is 2625 wide becomes 3233 wide at 5632.
void ClientInfoEntry::Resize(FormControl& control, int key) {
  if (key == kLeftKey) {
    control.width += WidenStep;
    control.left -= WidenStep;
  } else if (key == kRightKey && control.width > WidenStep) {
    control.width -= WidenStep;
    control.left += WidenStep;
  }
}

void ClientInfoEntry::InsurerBoxClicked() { WriteHelp(HelpTexts::InsurerBox(), true); }

void ClientInfoEntry::InsurerBoxKeyDown(int key, int shift) {
  if (shift != kShiftHeld) return;
  // The list and the text box lie on top of each other, so both are resized to keep their left
  // edges together.
  Resize(c.insurerList, key);
  Resize(c.insurcotext, key);
}

void ClientInfoEntry::InsurerBoxChanged(const std::string& text) { c.insurcotext.text = text; }

// ---- code boxes, insurer list, facility ----

void ClientInfoEntry::CheckClicked(FormCheck box, bool ticked) {
  Check(box).value = ticked;
  CheckClick(box);
}

void ClientInfoEntry::CheckClick(FormCheck box) {
  switch (box) {
    case FormCheck::kFacility: return FacilityClick();
    case FormCheck::kUseLastName: return UseLastClick();
    case FormCheck::kUseCode: return UseCodeClick();
  }
}

void ClientInfoEntry::UseLastClick() {
  if (CodeBoxBusy == 1) return;
  // SetCheck below runs the other box's handler, which would clear this box in turn. The flag
  // makes that inner call return at once, and it must be reset before leaving or later clicks
  // would be ignored.
  CodeBoxBusy = 1;
  SetCheck(FormCheck::kUseCode, false);
  c.Codenotes.visible = true;
  // The caption of label 0 tells the layouts apart: Load renames it for an insurance company.
  // Changing "First Name" there or in the constructor would select the wrong help here and in
  // UseCodeClick.
  if (c.Label1[0].text != "First Name") WriteHelp(HelpTexts::CodeOfInsurer(), false);
  else WriteHelp(HelpTexts::CodeOfClient(st_.settings.ClientTerm), false);
  CodeBoxBusy = 0;
}

void ClientInfoEntry::UseCodeClick() {
  if (CodeBoxBusy == 1) return;
  CodeBoxBusy = 1;
  if (!c.UseLast2.visible) {
    // In the group layout the code is always the one typed.
    SetCheck(FormCheck::kUseCode, true);
  } else {
    // The two boxes exclude each other, but both may be clear, for example after the user unticks
    // this one. The help line then explains which code is used.
    SetCheck(FormCheck::kUseLastName, false);
    c.Codenotes.visible = true;
    if (c.Label1[0].text == "First Name") WriteHelp(HelpTexts::CodeOfClient(st_.settings.ClientTerm), false);
    else WriteHelp(HelpTexts::CodeOfInsurer(), false);
  }
  CodeBoxBusy = 0;
}

void ClientInfoEntry::FacilityClick() { parts_.intake.FacilityCode = c.checkoffice1.value ? "1" : "2"; }

void ClientInfoEntry::InsurerListClicked(int index) {
  parts_.clients.PickRow(index);
  if (index >= 0) frame::PickListRow(parts_.main, index);
  c.insurerListIndex = index;
  // The index is recorded even for a cleared selection, but the texts change only for a row that
  // exists.
  if (index < 0 || index >= static_cast<int>(c.insurerItems.size())) return;
  const std::string& item = c.insurerItems[static_cast<size_t>(index)];
  c.insurerList.text = item;
  const int slash = InStr(item, "\\");
  // The search for "=" starts at the backslash if there is one, so an earlier "=" is passed over.
  // For "@AB\F=Some Name" the box gets "Some Name". Without "=" the position is 0 and the item is
  // copied from its first character, up to 200.
  const int eq = InStr(slash > 0 ? slash : 1, item, "=");
  c.insurcotext.text = Mid(item, eq + 1, 200);
}

void ClientInfoEntry::InsurerListTextChanged(const std::string& text) { c.insurerList.text = text; }

// Turns the list's keys into commits and pending keys. StartKey comes first for every key; then
// one branch of the chain applies, and a key with no branch of its own is posted as it is.
void ClientInfoEntry::InsurerListKeyDown(int key, int shift) {
  deposits::EntryBoxState& k = parts_.entryBox;
  k.StartKey();
  if (shift == kShiftHeld && (key == kLeftKey || key == kRightKey)) {
    Resize(c.insurerList, key);
    Resize(c.insurcotext, key);
  }
  // The arrow and page keys commit the entry with a flag for the direction: 0 down, 1 up, 2 page
  // up, 3 page down. Only the two arrows also call Finish.
  auto moving = [&](int16_t flag, bool focus) {
    st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
    k.CommitMoving(flag);
    if (focus) k.Finish();
  };
  if (key == kEnterKey) {
    k.Commit();
    k.Finish();
  } else if (key == kShiftKey && shift == kShiftHeld) {
    st_.input.ClearPendingKey();
  } else if (key == kDownKey && shift == 0) {
    moving(0, true);
  } else if (key == kUpKey && shift == 0) {
    moving(1, true);
  } else if (key == kPageUpKey && shift == 0) {
    // Page Down has the extra condition on FileEditMode; when that fails, the key falls through to
    // the last branch and is posted like an ordinary one.
    moving(2, false);
  } else if (key == kPageDownKey && shift == 0 && parts_.editor.FileEditMode < 2) {
    moving(3, false);
  } else {
    st_.input.PostKeyCode(static_cast<int16_t>(key));
  }
  // The raw key code has already been posted above. The lower-case value follows it, so the later
  // post is the character, as in FormKeyValue.
  if (key >= 65 && key <= 223 && shift == 0) st_.input.PostKeyCode(static_cast<int16_t>(key + 32));
}

void ClientInfoEntry::FormKeyDown(int key, int shift) {
  st_.input.PostKeyCode(static_cast<int16_t>(FormKeyValue(key, shift)));
}

// Setting the state is what abandons the entry; the posted Enter gives the loop a key to wake on.
void ClientInfoEntry::ExitClicked() {
  EntryState = 100;
  st_.input.PostKeyCode(kEnterKey);
}

// ---- load ----

namespace {

// The form laid out for an insurance company: a telephone number and a contact in place of
// the client's lines, and the company's fees (settings lines 27 to 33 and 35) under their
// captions.
void LayOutInsurerEntry(const frame::FrameState& st, const FeeState& fees, ClientInfoControls& c) {
  c.Label1[2].text = "Telephone number:";
  const int h = c.entryBoxes[3].height;
  c.Label1[3].width = 2 * c.Label1[3].width + h;
  c.entryBoxes[3].width = 2 * c.entryBoxes[3].width + h;
  c.Label1[3].left -= h;
  c.entryBoxes[3].left -= h;
  c.Label1[3].text = "Identifying info or Person:";
  c.Label1[3].visible = c.entryBoxes[3].visible = true;
  for (FormControl* f : {&c.Option1[0], &c.Option1[1], &c.Option1[2], &c.Option1[3], &c.checkoffice1, &c.Label1[6],
                         &c.entryBoxes[6], &c.Label1[7], &c.entryBoxes[7], &c.Label1[8], &c.entryBoxes[8], &c.Label1[11],
                         &c.entryBoxes[10], &c.Label1[9], &c.Label1[10], &c.entryBoxes[9]})
    f->visible = false;
  c.UseLast2.visible = c.Check2.visible = true;
  const std::array<std::string, 8> captions = FeeCaptions(CodeYear(fees, st.clock));
  // SplitFeeEntry works on a copy, so the settings line itself is not altered.
  auto feeOf = [&](int line) {
    std::string s = st.settings.UserData[static_cast<size_t>(line)], fee, adjusted, rest;
    SplitFeeEntry(s, fee, adjusted, rest);
    return s;
  };
  for (int i = 1; i <= 7; ++i) {
    const size_t n = static_cast<size_t>(i);
    c.Label2[n].visible = c.Text2[n].visible = c.Check1[n].visible = true;
    c.Label2[n].text = captions[n - 1];
    const std::string& s = st.settings.UserData[static_cast<size_t>(26 + i)];
    // A fee line ending in "#" or "#*" marks the default procedure for a first visit and ticks its
    // box.
    c.Check1[n].value = Right(s, 1) == "#" || Right(s, 2) == "#*";
    c.Text2[n].text = feeOf(26 + i);
  }
  for (FormControl* f : {&c.Label2[0], &c.Label2[8], &c.Text2[8], &c.Check1[8], &c.Label3}) f->visible = true;
  c.Label2[8].text = captions[7];
  c.Text2[8].text = feeOf(35);
}

}  // namespace

// The order of the parts matters: handlers run during the load, so later steps set again what
// earlier ones disturbed, and the existing file is read after all defaults are in place.
void ClientInfoEntry::Load() {
  frame::FrameState& st = st_;
  ClientInfoState& ci = parts_.intake;
  auto& args = ci.ClientInfoArgs;
  const std::string& term = st.settings.ClientTerm;
  // At least 37 fields are ensured, but only 0 to 34 are cleared; existing values in 35 and 36
  // remain.
  if (ci.NewClientFields.size() < 37) ci.NewClientFields.resize(37);
  for (size_t n = 0; n <= 34; ++n) ci.NewClientFields[n].clear();

  // Preparation.
  c.checkoffice1.text = "Facility: office at " + BeforeBrace(st.settings.UserData[4]);
  c.insurerList.visible = false;
  c.insurcotext.visible = false;
  c.insurerList.left = c.insurcotext.left;
  c.insurerList.top = c.insurcotext.top;
  // Taken from the designed list width before the next line changes it: 1215 / 2 = 607.5, which
  // rounds to the even 608.
  WidenStep = static_cast<int16_t>(RoundHalfEven(c.insurerList.width / 2.0));
  c.insurerList.width = c.insurcotext.width + 300;
  c.insurerList.text = c.insurcotext.text;
  c.insurerItems.clear();
  // The entries that start with "@" are the insurance companies; the rest of the client list is
  // left out.
  for (const std::string& item : parts_.clients.cboClients)
    if (Left(item, 1) == "@") c.insurerItems.push_back(item);
  st.input.ClearPendingKey();
  SetText(8, "1");
  // Follows SetText because the copay handler writes CoverageText too.
  CoverageText = "1 +0.00 deductible";
  EntryState = 0;

  // Names and proposed code.
  std::string name = args[1];
  if (Right(name, 1) == ".") name = Left(name, Len(name) - 1);
  args[1] = name;
  // This is a reference, so after HandOverSlotText it shows the slot's current text and not an old
  // copy.
  const std::string& slot = parts_.clients.SlotEntryText;
  if (slot.empty()) parts_.clients.HandOverSlotText(name);
  SetText(1, "");
  args[1] = slot;
  // A couple's names or a text of one or two characters go to the first name box; anything longer
  // is taken as a last name. "Jo" fills box 0 and "Smith" fills box 1.
  if (InStr(slot, "&") > 0 || InStr(slot, "+") > 0 || Len(slot) <= 2) SetText(0, slot);
  else SetText(1, slot);
  // The whole name: the shortening below keeps a trailing number that a plain cut would lose.
  ProposedCode = name;
  if (c.entryBoxes[4].text.empty()) SetText(4, args[3]);
  // An insurance company's code is "@" and the initials of up to three words, counting only spaces
  // before a comma. "@Aaa Bbb Ccc" has spaces at 5 and 9 and gives "@ABC"; in "@Aaa Bbb, Ccc" the
  // second space lies behind the comma, so the result is "@AB". A single word keeps the whole name
  // for the shortening below.
  if (Left(ProposedCode, 1) == "@") {
    const int b1 = InStr(slot, " ");
    const int b2 = b1 > 0 ? InStr(b1 + 1, slot, " ") : 0;
    const int comma = InStr(slot, ",");
    const std::string first = Left(slot, 1) == "@" ? Mid(slot, 2, 1) : Left(slot, 1);
    if (b2 >= 1 && (comma == 0 || b2 < comma)) ProposedCode = "@" + first + Mid(slot, b1 + 1, 1) + Mid(slot, b2 + 1, 1);
    else if (b1 >= 1 && (comma == 0 || b1 < comma)) ProposedCode = "@" + first + Mid(slot, b1 + 1, 1);
  }
  StripSeparators(ProposedCode);
  ShortenToEightChars(ProposedCode);
  // Ampersands are escaped because a caption would otherwise show them as an underlined access
  // key.
  c.Check2.text = "Use '" + EscapeAmpersands(ProposedCode) + "'";
  c.Command2.text = "EXIT (Do not add to " + term + " list)";
  c.Label1[7].text = term + " balance as of above date:";
  for (FormControl* f : {&c.Label1[9], &c.entryBoxes[9], &c.Label1[11], &c.entryBoxes[10]}) f->visible = false;

  // Layouts and first values.
  const bool insurer = Left(name, 1) == "@";
  // The group layout keeps one enlarged address box, moved down to the place of the hidden city
  // box to make room for the taller label. Hiding UseLast2 also has an effect in UseCodeClick,
  // which then holds the typed code ticked.
  if (!args[13].empty()) {
    c.Label1[4].text = args[13];
    c.Label1[4].height *= 2;
    c.entryBoxes[4].height *= 2;
    c.entryBoxes[4].top = c.entryBoxes[5].top;
    for (FormControl* f : {&c.Label1[5], &c.entryBoxes[5], &c.Option1[0], &c.Option1[1], &c.Option1[2], &c.Option1[3],
                           &c.Label1[6], &c.checkoffice1, &c.entryBoxes[6], &c.Label1[7], &c.entryBoxes[7], &c.Label1[8],
                           &c.entryBoxes[8], &c.Label1[11], &c.entryBoxes[10], &c.Label1[9], &c.entryBoxes[9], &c.UseLast2, &c.Check2})
      f->visible = false;
  } else if (insurer) {
    LayOutInsurerEntry(st, parts_.fees, c);
  }
  SetText(6, "");
  SetText(7, "0");
  // Box 8 still holds 1 from above, so this call runs no handler. The deductible changes from "$
  // 0.00" to "$0.00", and so the coverage is worked out once more from both boxes.
  SetText(8, "1");
  SetText(10, "$0.00");
  SetText(9, "0");
  if (insurer) {
    // The company's name moves to box 0, which is widened to 3 * 1695 = 5085, and the last name
    // box is hidden. The new caption is also what the code box handlers test.
    SetText(0, c.entryBoxes[1].text);
    for (int i = 6; i <= 11; ++i) c.Label1[static_cast<size_t>(i)].visible = false;
    for (int i = 6; i <= 10; ++i) c.entryBoxes[static_cast<size_t>(i)].visible = false;
    c.Label1[1].visible = c.entryBoxes[1].visible = c.Codenotes.visible = false;
    c.Label1[0].width = 3 * c.Label1[1].width;
    c.entryBoxes[0].width = 3 * c.entryBoxes[1].width;
    c.Label1[0].text = "Full name of insurance company";
  } else {
    // For a new client the day before the calendar cursor's date is proposed. For the two Edit
    // menu commands the box stays empty.
    const int16_t cmd = st.input.PendingCommand;
    if (cmd != kClientInfoCommand && cmd != kListEditCommand) {
      std::string date = st.links.cursor->CursorDateText();
      frame::PreviousDayText(st, date);
      SetText(6, date);
    }
    SetText(7, "0");
  }
  for (FormControl* f : {&c.Label1[9], &c.entryBoxes[9], &c.Label1[11], &c.entryBoxes[10]}) f->visible = false;
  SetText(7, "0");

  // Last, so that nothing it puts into the form is overwritten by the first values above. It gets
  // the name without its trailing period.
  ReadExistingHeader(name);
}

// A key left over from opening the form must not count as the first answer. Clearing loopKey_ lets
// the first turn pick up whatever key is still pending.
void ClientInfoEntry::AfterShow() {
  if (TakeOverAnswer != "Y") st_.input.ClearPendingKey();
  loopKey_ = 0;
}

// ---- the entry loop ----

bool ClientInfoEntry::LoopTurn() {
  if (EntryState == 1 || EntryState == 100) return true;
  if (st_.dialog.DemoMode == 1) DemoStep();
  if (EntryState == 100 && st_.input.EndRequested) return true;
  const int16_t pending = st_.input.PendingKey;
  if (loopKey_ == 0 && pending == 0) return false;
  // loopKey_ keeps the first key seen, and that key is reported to NoteLastKey; the pending key
  // decides whether Done runs.
  if (loopKey_ == 0) loopKey_ = pending;
  if (pending != kEnterKey && pending != kDialogButtonKey) return false;
  st_.input.NoteLastKey(loopKey_);
  if (EntryState != 100) Done();
  if (EntryState == 100) {
    EntryState = 1;
    return true;
  }
  return EntryState == 1;
}

void ClientInfoEntry::EndDemonstrationEntry() {
  // A demonstration prompt answered with Cancel: the entry is abandoned as EXIT does, and the
  // program ends as the other demonstration readers end it.
  EntryState = 100;
  st_.input.PostKeyCode(kEnterKey);
  st_.input.RequestEnd();
}

// Plays one script line per turn, before LoopTurn reads the pending key, so an Enter posted here
// runs Done in the same turn. The tests go from the most specific form to the most general: "~~"
// must come before "~", and "#3~4" before the length test that takes longer lines as prompts.
void ClientInfoEntry::DemoStep() {
  frame::FrameState& st = st_;
  std::string line;
  // Once the script has run out the user takes over the form.
  if (!st.dialog.NextDemoLine(line)) return;
  auto pause = [&] { st.screen->MessageBox(frame::kDemoPauseText, frame::kDemoTitle, frame::kMbOkCancel); };
  if (line == "~~") {
    // The next ten script lines fill boxes 0 to 9 in order, and an empty line leaves its box as it
    // is. The line after them is the prompt, so the script must supply eleven lines here.
    for (int i = 0; i <= 9; ++i) {
      std::string text;
      st.dialog.Script.ReadLine(text);
      if (!text.empty()) SetText(i, text);
    }
    c.insurerList.text = "BLU~";
    pause();
    std::string prompt;
    st.dialog.Script.ReadLine(prompt);
    if (!frame::DemoPrompt(st, prompt, 100)) return EndDemonstrationEntry();
    loopKey_ = kEnterKey;
    st.input.PostKeyCode(loopKey_);
  } else if (Left(line, 4) == "#3~4") {
    SetText(0, DemoInsurer::kName);
    SetText(4, DemoInsurer::kStreet);
    SetText(5, DemoInsurer::kCity);
    st.input.PostPseudoKey(frame::PseudoKey::kEnter);
    pause();
  } else if (Left(line, 1) == "~") {
    st.input.PostPseudoKey(frame::PseudoKey::kEnter);
    pause();
  } else if (Len(line) > 2) {
    if (!frame::DemoPrompt(st, line, 100)) return EndDemonstrationEntry();
    loopKey_ = kEnterKey;
    st.input.PostKeyCode(loopKey_);
  } else if (!line.empty()) {
    // The cast through unsigned char keeps characters above 127 from becoming negative key values.
    loopKey_ = static_cast<int16_t>(static_cast<unsigned char>(line[0]));
    st.input.PostKeyCode(loopKey_);
  } else {
    loopKey_ = kEnterKey;
    st.input.PostKeyCode(loopKey_);
    pause();
  }
}

// The state is read after Unload because the close checks can still finish or abandon the entry.
int16_t ClientInfoEntry::RunModal(const std::function<void()>& show, const std::function<bool()>& waitTurn) {
  Load();
  if (show) show();
  AfterShow();
  EntryLoop(waitTurn);
  Unload();
  return EntryState;
}

void ClientInfoEntry::EntryLoop(const std::function<bool()>& waitTurn) {
  for (;;) {
    if (!waitTurn()) {
      // The program is quitting: nothing is added.
      if (EntryState == 0) ExitClicked();
      return;
    }
    if (LoopTurn()) return;
  }
}

// Runs once, however often it is called; the flag is set before the first question so that a
// repeated close does not start again.
void ClientInfoEntry::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  frame::FrameState& st = st_;
  const std::string& term = st.settings.ClientTerm;
  // A full date has its second slash at position 4 or later: "1/2/13" has it at 4 and "01/02/2013"
  // at 6. "12/5" has only the slash at 3 and counts as missing.
  auto dateGiven = [&] { return InStr(4, c.entryBoxes[6].text, "/") > 0; };
  auto ask = [&](const std::string& prompt, std::string& answer) {
    bool cancelled = false;
    answer = st.screen->InputBox(prompt, "KEVRA", "", -1, -1, &cancelled);
    if (cancelled) {
      // Cancel abandons the entry, as EXIT does: the user is never held in these questions.
      ExitClicked();
      return false;
    }
    return true;
  };
  if (Left(parts_.clients.CurrentCode, 1) != "@" && EntryState != 100) {
    // Repeats until both names and the date are there, since an empty answer leaves its box empty.
    // Insurance companies skip these questions.
    while (c.entryBoxes[1].text.empty() || c.entryBoxes[0].text.empty() || !dateGiven()) {
      std::string answer;
      if (c.entryBoxes[1].text.empty()) {
        if (!ask("Input a LAST NAME for this " + term + ". ", answer)) return;
        SetText(1, answer);
      }
      if (c.entryBoxes[0].text.empty()) {
        if (!ask("Input a FIRST NAME or Initial for this " + term + ". ", answer)) return;
        SetText(0, answer);
      }
      if (!dateGiven()) {
        std::string date;
        while (date.empty()) {
          if (!ask("What is the earliest possible date (mm/dd/yy) of service for this client for which Kevra might "
                   "bill?",
                   date))
            return;
          frame::FixDateEntry(st, date);
        }
        // The user gives the first day of service, and the opening date is the day before it.
        frame::PreviousDayText(st, date);
        SetText(6, date);
      }
    }
  }
  // Only an entry that is still open runs Done; one that is finished or abandoned must not be
  // added now.
  if (EntryState == 0) Done();
}

// The wait function does the acting: each wait performs one action and returns, and LoopTurn then
// handles its result. Actions left over when the entry ends are not run. The local counters may be
// captured by reference because RunModal returns only after the loop is over.
int16_t RunScriptedEntry(const ClientInfoParts& parts,
                         const std::vector<std::function<void(ClientInfoEntry&)>>& turns) {
  ClientInfoEntry entry(parts);
  size_t next = 0;
  bool first = true;
  return entry.RunModal(nullptr, [&] {
    if (first) {
      // The first turn acts on what the load left (a taken-over file runs Done at once).
      first = false;
      return true;
    }
    if (next < turns.size()) {
      turns[next++](entry);
      return true;
    }
    if (entry.EntryState == 0) entry.ExitClicked();
    return true;
  });
}

}  // namespace intake_fees
