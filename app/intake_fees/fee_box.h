// The fee box Fee as plain state: its controls (texts, ticks, places in twips, visibility),
// the row code that chooses one of its five modes, the readers that lay a starting value out
// over the controls, the builders that make the value back from them, and its keys. The Qt
// form only shows this state and hands its events here; the session with the shared
// variables is fee_box_session.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "deposits/kevra_state.h"
#include "frame/screen.h"

namespace intake_fees {

enum class FeeBoxMode {
  kFeeEntry,               // full fee, adjusted fee, copay, units, end date, options, default marks
  kProcedureEntry,         // a procedure description and its fee
  kInsurerSelection,       // an insurance company of the client list
  kStatementCustomisation, // settings line 42: letterhead height and the parts a statement leaves out
  kPrintAppearance,        // a settings line with a font part: text, size, font name, bold, italic
};

// The controls of the form, by the names it was designed with.
enum FeeControl : int {
  kLabel1_0, kLabel1_1, kLabel1_2, kLabel1_3, kLabel1_4,
  kText1_0, kText1_1, kText1_2, kText1_3, kText1_4, kText1_5, kText1_6,
  kOption1, kOption2, kOption3,
  kLabel3, kLabel2, kFontNameLabel,
  kDefaultFirstCheck, kDefaultAllCheck,
  kInsurerBox,
  kDoneButton, kFontHelpButton,
  kFeeControlCount
};

// The control's design name ("Text1(4)", "cboclients5").
const char* FeeControlName(FeeControl control);

struct FeeBoxControl {
  std::string text;  // caption of a label, button or check box; text of a text box or the insurer box
  int left = 0, top = 0, width = 0, height = 0;  // twips
  bool visible = true;
  bool checked = false;   // check boxes
  bool wordWrap = false;  // labels
};

// The form's size in twips and its colours (00BBGGRR).
constexpr int kFeeBoxLeft = 2175, kFeeBoxTop = 2400, kFeeBoxWidth = 8700, kFeeBoxHeight = 3300;
constexpr uint32_t kFeeBoxBack = 0x00000080;     // dark red
constexpr uint32_t kFeeBoxText = 0x00FFFFFF;     // white labels
constexpr uint32_t kFeeBoxNameBack = 0x00C0FFFF; // light yellow description or font name box
constexpr uint32_t kFeeBoxListBack = 0x00C0FFC0; // light green insurer box

struct FeeBoxView {
  std::string caption = "Fee Info";
  std::array<FeeBoxControl, kFeeControlCount> controls;
  std::vector<std::string> insurerItems;  // list of the insurer box
  int insurerIndex = -1;                  // its list position; -1 none selected

  FeeBoxControl& operator[](FeeControl c) { return controls[static_cast<size_t>(c)]; }
  const FeeBoxControl& operator[](FeeControl c) const { return controls[static_cast<size_t>(c)]; }
};

// The form as designed, before any set-up.
FeeBoxView DesignedFeeBox();

// Where a value belongs and what the box does with it.
struct FeeBoxRow {
  int16_t row = deposits::kNoGridRow;  // the row without the 1000 of a client-record row
  int16_t set = 0;                     // 0 a client-record line, 1 a settings line (row -1: the caller's mode)
  FeeBoxMode mode = FeeBoxMode::kFeeEntry;
};

// Sets of FileEditMode the box works in.
constexpr int16_t kClientRecordSet = 0;
constexpr int16_t kSettingsSet = 1;

// The mode of a row code. Row -1 keeps the caller's FileEditMode as its set and always edits
// a fee: it has no row whose font part it could carry.
FeeBoxRow FeeBoxRowOf(int16_t gridRow, int16_t fileEditMode);
// The window caption of a mode.
std::string FeeBoxCaption(FeeBoxMode mode);

// What the set-up takes from outside the box.
struct FeeBoxSetUp {
  std::string value;          // the starting value (GridCellText)
  FeeBoxRow where;
  std::string fieldPrompt;    // print appearance: the row's field prompt (with its 7-character box name)
  // Insurer selection, as the session found them in the client list.
  std::vector<std::string> insurerItems;
  int insurerIndex = -1;      // the entry to select, -1 none
  std::string insurerText;    // the starting text of the insurer box
  std::string insurerPrompt;  // a caption that replaces the insurer box's label; empty keeps it
};

// The whole box between set-up and closing.
struct FeeBox {
  FeeBoxView view = DesignedFeeBox();
  FeeBoxRow where;
  std::string startValue;  // GridCellText as the caller set it: what giving up returns
  std::string value;       // the value as the last pass built it
  std::string fontTail;    // print appearance: text that followed the font part's closing brace
  int16_t callerEditMode = 0;
};

// Lays the starting value out over the controls for the mode of `in.where`.
void SetUpFeeBox(FeeBox& box, const FeeBoxSetUp& in);

// Reads a fee text ("85>70>>20:2 -01/31/2010IM") into the fee boxes and the service options.
// `hadAt` tells whether the starting value had a label before "@"; without one a value
// without ">>" leaves the full fee empty.
void ReadFeeText(FeeBoxView& view, std::string value, bool hadAt);
// Reads settings line 42 into the height box and the three parts.
void ReadStatementCustomisation(FeeBoxView& view, const std::string& value);
// Reads a line with a font part into text, size, font name, bold and italic, and lays out the
// boxes, with the row's field prompt as the label. Returns the text that followed the font
// part's closing brace, which the built value keeps after the font part.
std::string ReadPrintAppearance(FeeBoxView& view, int16_t row, const std::string& value,
                                const std::string& fieldPrompt);

// The value the controls hold now, for the box's mode (before "$" signs become blanks).
std::string BuildFeeBoxValue(const FeeBox& box);
std::string BuildFeeText(const FeeBoxView& view, bool procedureEntry);
std::string BuildStatementCustomisation(const FeeBoxView& view);
std::string BuildPrintAppearance(const FeeBoxView& view, const std::string& tail);

// A click on Option1 or Option2 (after the click changed its tick): in the fee modes exactly
// one of the two stays ticked.
void ClickServiceOption(FeeBox& box, FeeControl option);
// After a key in a text box: the end date shows once units are given.
void ShowEndDateForUnits(FeeBoxView& view);

// The insurer items of the client list's combo (those beginning with "@"), in its order;
// `firstPosition` gets the combo position (from 0) of the first of them, -1 when none.
std::vector<std::string> InsurerItemsOf(const std::vector<std::string>& comboItems, int& firstPosition);
// The value an insurer box text stands for: the text after the first "=" that follows the
// first "\" (the first "=" when there is no "\"), else the whole text; at most 200 characters.
std::string InsurerValueOf(const std::string& text);

// The control a key went to.
enum class FeeKeyPlace { kForm, kTextBox, kInsurerBox, kOtherControl };

// What a key does to the entry-box variables and the key left for the caller. `editMode`
// is FileEditMode while the box is open; `listIndex` the insurer box's position now.
struct FeeKeyTarget {
  deposits::EntryBoxState& box;
  int16_t& pendingKey;
  int16_t& listIndexAtKey;
};
void FeeBoxKey(FeeKeyTarget target, FeeKeyPlace place, int virtualKey, int shift, int16_t editMode, int listIndex);

// What Font Help chose, into font name (in capitals), size, bold and italic.
void ApplyFontChoice(FeeBoxView& view, const frame::FontChoice& choice);

}  // namespace intake_fees
