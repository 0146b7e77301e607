// The "Essential Client Info" entry form as plain logic: its controls as state, its load
// (layouts and first values), its entry loop with the demonstration replay, the help lines
// and field checks of its boxes, the insurer list and code boxes, the take-over of an
// existing file and Done, which adds the new client, insurer or group to the list. The window
// (client_info_form.cpp) shows this state and passes the user's events in; tests drive it
// the same way without a window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "intake_fees/client_info_state.h"

namespace intake_fees {

// One control of the form as the logic sees it; places are in twips.
struct FormControl {
  std::string text;  // a box's text, or a label's, button's or check box's caption
  bool visible = true;
  bool value = false;  // ticked or selected
  int left = 0, top = 0, width = 0, height = 0;
  void Place(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }
};

// Colours of the help line, as 0xRRGGBB.
inline constexpr uint32_t kHelpRed = 0xFF0000, kHelpGreen = 0x00FF00, kHelpWhite = 0xFFFFFF;

struct ClientInfoControls {
  ClientInfoControls();  // the designed form
  std::string caption = "Essential Client Info";
  int formWidth = 9165, formHeight = 7320;
  std::array<FormControl, 12> Label1;  // 11 is the deductible's label
  std::array<FormControl, 11> entryBoxes;  // the names, address, phones, opening date and billing boxes
  std::array<FormControl, 4> Option1;  // Statements Only, Insurance Only, Statements && Insur., None
  FormControl insurcolabel, insurcotext, insurerList;
  std::vector<std::string> insurerItems;  // the items of insurerList
  int insurerListIndex = -1;
  int insurerBoxRaised = 0;  // counts the times the insurer box was brought to the front
  FormControl checkoffice1, UseLast2, Check2, Codenotes, Command1, Command2;
  uint32_t CodenotesColour = kHelpRed;
  std::array<FormControl, 9> Label2, Check1, Text2;
  FormControl Label3;
};

// The help and message texts of the form.
struct HelpTexts {
  static std::string CoupleNames();
  static std::string CoupleLastNames();
  static std::string LastName();
  static std::string FirstName();
  static std::string City();
  static std::string OpeningDate(const std::string& term);
  static std::string CopayTyping(const std::string& term);
  static std::string CopayFocus(const std::string& term);
  static std::string InsurerBox();
  static std::string ToStatementsAndInsurance();
  static std::string ToInsuranceOnly();
  static std::string ToStatementsOnly();
  static std::string CodeOfClient(const std::string& term);
  static std::string CodeOfInsurer();
};

// The check boxes that the user may tick or clear.
enum class FormCheck { kFacility, kUseLastName, kUseCode };

// The sample insurer that the demonstration's "#3~4" step types into the boxes.
struct DemoInsurer {
  static const char* const kName;
  static const char* const kStreet;
  static const char* const kCity;
};

class ClientInfoEntry {
 public:
  explicit ClientInfoEntry(const ClientInfoParts& parts);

  ClientInfoControls c;
  int16_t EntryState = 0;  // 0 open; 1 finished by Done; 100 abandoned
  std::string CoverageText;
  std::string ProposedCode;
  int16_t CodeBoxBusy = 0;
  int16_t WidenStep = 0;
  std::string TakeOverAnswer;  // the answer of the take-over question: "" none asked, "Y" or "N"

  // The whole modal entry: Load, `show` (the window puts itself on the screen), the rule
  // after showing, the entry loop, and the close checks. `waitTurn` waits for the next thing
  // to happen; it returns false when the program is quitting, which abandons the entry.
  int16_t RunModal(const std::function<void()>& show, const std::function<bool()>& waitTurn);

  // The form's load: preparation, names and proposed code, layouts and first values, and the
  // offer to take over an existing file.
  void Load();
  // After the form is shown: only a taken-over file keeps the Enter that runs Done at once.
  void AfterShow();
  // The entry loop: waits with `waitTurn` and takes one turn after each wait, until Done or
  // EXIT has ended the entry.
  void EntryLoop(const std::function<bool()>& waitTurn);
  // One turn of the entry loop after its wait; true when the loop is over.
  bool LoopTurn();
  // The close checks, run once when the form goes: missing names and opening date are asked
  // for, and a form closed with its entry open runs Done. Cancel abandons the entry.
  void Unload();
  bool Unloaded() const { return unloaded_; }

  // Programmatic changes; they run the controls' handlers as a user's change would.
  void SetText(int box, const std::string& text);
  void SelectOption(int option);
  void SetCheck(FormCheck box, bool ticked);

  // The user's events.
  void TextGotFocus(int box);
  void TextChanged(int box, const std::string& text);
  void TextKeyPress(int box, int character);
  void TextLostFocus(int box);
  void OptionClicked(int option);
  void CheckClicked(FormCheck box, bool ticked);
  void InsurerBoxClicked();
  void InsurerBoxKeyDown(int key, int shift);
  void InsurerBoxChanged(const std::string& text);
  void InsurerListClicked(int index);
  void InsurerListKeyDown(int key, int shift);
  void InsurerListTextChanged(const std::string& text);
  void FormKeyDown(int key, int shift);
  void ExitClicked();
  void Done();

  // The take-over of an existing client or insurer file named `stem`.
  void ReadExistingHeader(const std::string& stem);

  FormControl& Check(FormCheck box);

  // The 18 lines of a new insurance company's file as Done writes it.
  std::vector<std::string> InsurerFileLines(const std::string& companyName, const std::string& opening,
                                            bool clientLayout) const;

 private:
  void HelpLine(int box, bool typing);
  void WriteHelp(const std::string& text, bool guarded);
  void LiveCopayCheck();
  void BillingCheck();
  void ShowInsurerFields(bool shown);
  void RaiseInsurerBox();
  void Resize(FormControl& control, int key);
  void OptionClick(int option);
  void CheckClick(FormCheck box);
  void UseLastClick();
  void UseCodeClick();
  void FacilityClick();
  void DemoStep();
  void EndDemonstrationEntry();
  bool OptionSelected(int option) const { return c.Option1[static_cast<size_t>(option)].value; }

  // Done's steps, in the order it takes them. A step that returns false has told the user why
  // the entry cannot go on.
  struct DoneDraft;
  void RefuseDone(const std::string& text);
  void FinishEntry(bool abandoned);
  bool RefuseIncompleteClient();  // true when a name or the opening date is missing
  void SpreadCoverageIntoBoxes();
  bool MakeEntryCode(DoneDraft& d);
  bool GatherEntryText(DoneDraft& d);  // false when the user cancelled the question
  void ShapeEntryText(DoneDraft& d) const;
  bool TakeListSlot(DoneDraft& d);
  void CapitaliseNames();
  void WriteListEntry(DoneDraft& d);
  int16_t PlaceInSortedList(const DoneDraft& d);  // the entry's index in the sorted list; below 1 when lost
  bool StartNewFile(const DoneDraft& d, int16_t k, const std::string& fileName);
  void FillNewClientFields(const std::string& fileName, const std::string& listed, const std::string& opening);

  frame::FrameState& st_;  // parts_.frame, which most of the form's rules use
  ClientInfoParts parts_;
  int16_t loopKey_ = 0;
  bool unloaded_ = false;
};

// The windowless run of a form over `parts`: Load, then `turns` in order, each one user action
// between two waits, then EXIT if the entry is still open, then the close checks. For tests
// and for a state without a window (no turns).
int16_t RunScriptedEntry(const ClientInfoParts& parts,
                         const std::vector<std::function<void(ClientInfoEntry&)>>& turns);

// The key value the form posts for a key that reaches the form itself.
int FormKeyValue(int key, int shift);

// The allowable-fee captions of the insurer layout for a code year.
std::array<std::string, 8> FeeCaptions(int codeYear);

}  // namespace intake_fees
