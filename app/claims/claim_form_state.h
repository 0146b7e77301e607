// The on-screen CMS-1500's field tables and the line metrics its drawing and picking share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace claims {

inline constexpr int kClaimFieldRows = 151;  // fields 0..150; 1..108 in use
inline constexpr int kClaimFieldSections = 5;
inline constexpr int kClaimFieldsInUse = 108;
inline constexpr int kClaimScreenLines = 64;  // screen lines 0..63 of the whole form

// Sections of a field's row in HcfaFieldPos.
inline constexpr int kFieldStart = 0;   // row * 100 + column of the top-left corner (10000+: half row)
inline constexpr int kFieldEnd = 1;     // 100+: bottom-right corner; below 100: end column on the start line
inline constexpr int kFieldBox = 2;     // CMS-1500 box number * 10 + item letter (290, 310, 190 act)
inline constexpr int kFieldSource = 3;  // where the value lives (client line, settings line, service line)
inline constexpr int kFieldKind = 4;    // 0 text; 10..70 choices; 80 date; 5 and 9 handled apart

// Box codes that carry behaviour.
inline constexpr int16_t kBoxInsurerOrFlag = 290;  // field 1's insurer choice; field 67's box-29 flag
inline constexpr int16_t kBoxPrintDate = 310;      // field 69's box-31 flag
inline constexpr int16_t kBoxAdditionalInfo = 190; // shown only when the text starts with a blank

// Data sources.
inline constexpr int16_t kSourceSettings = 1000;      // 1001..2000: settings line n - 1000
inline constexpr int16_t kSourceOtherInsurer = 2000;  // 2001..3000: the other insurer's half of line n - 2000
inline constexpr int16_t kSourceServiceDate = 3000;   // 3001..3006: service line n - 3000, its date
inline constexpr int16_t kSourceServiceCode = 3006;   // 3007..3012: service line n - 3006, its procedure

// The event codes the window posts in ClaimAction for the editor.
namespace claim_action {
inline constexpr int16_t kNone = 0;       // nothing pending
inline constexpr int16_t kGo = 1;         // an option box clicked, a scroll handled: the wait ends
inline constexpr int16_t kAnswer = 2;     // Enter in the answer box or the diagnosis list
inline constexpr int16_t kResized = 4;    // the window was resized
inline constexpr int16_t kLeave = 6;      // Enter on an option or the picture; Done and the print commands
inline constexpr int16_t kTab = 7;        // Tab on an option box
inline constexpr int16_t kScrolled = 8;   // the scroll bar moved: redraw, then go on as kGo
inline constexpr int16_t kScroll = 11;    // the field editor asks for a scroll
inline constexpr int16_t kFocusLost = 12; // the answer box lost the focus
inline constexpr int16_t kKeepClick = 14; // the field editor keeps the recorded click
inline constexpr int16_t kFeeAnswer = 16; // the fee form gave the answer
}  // namespace claim_action

struct ClaimFormState {
  std::array<std::array<int16_t, kClaimFieldSections>, kClaimFieldRows> HcfaFieldPos{};
  std::array<std::string, kClaimFieldRows> HcfaFieldPrompt{};
  int16_t HcfaFieldCount = 0;
  int16_t ClaimInsurer = 1;        // 1 primary, 2 secondary: the half the form shows and prints
  int16_t ClaimInsurerSaved = 0;   // the insurer carried over to the next opening (0 none)
  int16_t ClaimProcedure = 0;      // the procedure of the calendar cell the form was opened on
  // Line metrics, in twips, set when the editor opens.
  int16_t HcfaRowHeight = 0;    // one screen line: the answer box's height
  int16_t HcfaRowsShown = 0;    // the width of "0" in the picture's font, for cutting texts
  float HcfaColumnWidth = 0.0f; // picture width / 80
  int16_t HcfaLinesShown = 0;   // screen lines that fit the picture
  int16_t HcfaFirstLine = 1;    // the first screen line shown; -1 forces a full redraw
  int16_t HcfaTopOffset = 0;

  // What the window's events post and the editor polls.
  int16_t ClaimAction = 0;         // the event code (ClaimActionCode)
  int16_t FormClosing = 0;         // 1 while the window is being closed
  int16_t FormFocusFlag = 0;       // 1 after a click on the window or its picture
  int16_t ClickedOption = 0;       // the option box clicked, 1..7
  int16_t ClaimAnswerEntered = 0;  // 1: Enter was pressed in the answer box
  int16_t HcfaKeepClick = 0;       // 1: the next input step keeps the recorded click
  int16_t EditingField = 0;        // the field whose answer box is open (0 none)
  // The last click on the picture or the window, in twips. Positions are 32-bit, since a
  // 16-bit one overflows on a wide screen, and whether there is one is its own flag.
  int32_t HcfaClickX = 0;
  int32_t HcfaClickY = 0;
  bool HcfaClicked = false;
  double HcfaButtonDown = 0;  // minus the button pressed on the picture; 0 none
  double HcfaButtonUp = 0;    // the button released on the picture; 0 none, -1 forgotten
  int32_t HcfaPointerX = 0;   // where the pointer last moved over the picture
  int32_t HcfaPointerY = 0;
  bool HcfaPointerSeen = false;  // the pointer has moved over the picture since the form opened

  // The diagnosis code list itself is the settings' (DiagnosisList); these are the editor's.
  std::string ClaimAnswerText;
  int16_t DiagnosisSearchIndex = 0;
  std::string DiagnosisSearchText;  // the last "?" search (a blank after a sub-code was taken)
  int16_t ServiceLineField = 0;     // the service-line field last edited: the fee field's line

  // Shows the claim form window modally and runs its editor; set by the program's windows
  // at start-up (unset, as in logic tests, showing the form does nothing).
  std::function<void()> RunClaimForm;
};

}  // namespace claims
