// The rules of the program's dialog box that need no window: reading the answer mode and
// layout code, the button captions, the message text and its blocks, the geometry, the
// highlight moves, and working out the answer from what the user did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame {

constexpr int kMaxShownButtons = 14;

// What the kind and layout code ask for.
// The kind of a password prompt: a typed answer (mode 3) whose box shows a mark for each
// character typed, as the opening screen's password row does.
inline constexpr int16_t kPasswordAnswerKind = 5003;

struct DialogCodes {
  bool negative = false;   // a negative layout shows nothing
  bool masked = false;     // a password prompt (kPasswordAnswerKind)
  int answerMode = 0;      // ones digit of kind
  int ones = 0, tens = 0, hundreds = 0;
  bool beep = false;       // ten-thousands part 1
  int M = 0;               // last two digits of the layout, or ten times the number taken from the answer
  bool countFromAnswer = false;
  std::vector<std::string> captions;  // every button caption, button 1 first (may exceed 14)
  int startHighlight = 0;  // 1-based; 0 = none (a custom set without an "OK" caption or a digit)
  bool answerBox = false;  // answer mode 2 or 3
  bool clientList = false; // the client list laid over the answer box
  std::string defaultAnswer;

  int ShownButtons() const { return static_cast<int>(captions.size()) < kMaxShownButtons ? static_cast<int>(captions.size()) : kMaxShownButtons; }
  std::string Caption(int b) const {  // 1-based; "" outside the set
    return b >= 1 && b <= static_cast<int>(captions.size()) ? captions[b - 1] : std::string();
  }
};

// Reads kind, answer and layout. The captions of the standard sets are written into
// `dialogCaptions` entries 1 to n; custom sets read theirs from it.
DialogCodes ReadDialogCodes(int16_t kind, const std::string& answer, int16_t layout,
                            std::vector<std::string>& dialogCaptions);

// Caption tests used by the answer and highlight rules.
bool CaptionIsOk(const std::string& caption);           // "OK" exact case, leading blanks dropped
bool CaptionIsOkExact(const std::string& caption);      // "OK" at the very start, exact case
bool CaptionIsCancel(const std::string& caption);       // "CANC" any case
bool CaptionIsCancelExact(const std::string& caption);  // "CANC" exact case

// The text the box shows, and the text whose height sizes the box.
std::string DialogShownText(const std::string& line1, const std::string& line2, const std::string& line3,
                            const std::string& line4);
std::string DialogMeasuredText(const std::string& line1, const std::string& line2, const std::string& line3,
                               const std::string& line4);
// The shown text cut into at most three blocks at blanks.
std::vector<std::string> SplitMessageBlocks(const std::string& shown);

// Sizes measured by the form in twips.
struct DialogMetrics {
  int screenWidth = 0, screenHeight = 0;
  int p = 225;               // 15 pixels
  int lineHeight = 146;      // font size in points x twips per pixel
  int messageHeight = 0;     // height of the measured text
  int zeroWidth = 0;         // width of "0"
  std::vector<int> captionWidths;  // each caption followed by six (over six buttons: two) blanks
  double narrowRatio = 0.75;  // share of the screen width the box takes when its text is short
};

struct DialogRect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct DialogGeometry {
  double ratio = 0.75;
  int left = 0, top = 0, width = 0, height = 0;
  int margin = 0;
  int buttonHeight = 0;
  int gap = 0;
  DialogRect message;    // the first block (height h)
  DialogRect answerBox;  // meaningful with an answer box
  std::vector<DialogRect> buttons;  // the shown buttons
};

// Number of blanks that follow each caption when its width is measured.
int CaptionPadding(int buttonCount);

// `shownLength` is the length of the shown text after the ampersands were doubled; `code`
// the answer-box width in digits; `placeLow` the full-screen form busy or the demonstration
// running.
DialogGeometry LayOutDialog(const DialogCodes& codes, int shownLength, int code, const DialogMetrics& m,
                            bool placeLow);

// The highlight after the answer box (list = false) or the client list gains the focus.
int HighlightOnAnswerFocus(const DialogCodes& codes, int highlight, bool list);

// Key posted by a click on the button with this caption: 13 for an "OK" button, else 255.
int ButtonClickKey(const std::string& caption);

// The part of a client-list text after its "=" (the second one when there are two).
std::string ListAnswerText(const std::string& text);

// What the user did, as the wait left it.
struct DialogAction {
  int key = 0;           // K: 13, 255 or another key's code
  int chosen = -1;       // 0-based chosen button, -1 none
  int highlight = 0;     // 1-based highlighted button, 0 none
  std::string answerBoxText;
  std::string listText;  // with the client list
  bool demo = false;     // the demonstration is running
};

struct DialogOutcome {
  std::string answer;
  int16_t code = 0;
  int16_t layout = 0;
  std::string typedAnswer;
  bool listTextChanged = false;  // the list and answer box now show `answer`
};

DialogOutcome WorkOutAnswer(const DialogCodes& codes, int16_t layoutIn, const DialogAction& action);

}  // namespace frame
