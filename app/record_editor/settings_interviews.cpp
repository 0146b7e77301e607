// The two settings lines that are answered rather than typed: line 53 (the default frequency
// of new appointments and the default texts of claim boxes 12 and 13) and line 22 (the
// envelope's address window and the statement's top).
#include <initializer_list>
#include <string>

#include "base/text.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "record_editor/editor_state.h"
#include "record_editor/settings_line_rules.h"

namespace record_editor {

using namespace base;

namespace {

const char* const kSignatureOnFile = "Signature on file";
constexpr int16_t kButtonKind = 1001;
constexpr int16_t kTypedKind = 1003;
constexpr int16_t kTwoFirst = 120, kTwoSecond = 220, kThreeFirst = 130, kFourFirst = 140;
constexpr int16_t kOkOnly = 1, kOkHighlighted = 101;
constexpr int16_t kIndentWidth = 6;

std::string& Line(EditorState& editor, int n) {
  auto& el = editor.EditLines;
  if (static_cast<size_t>(n) >= el.size()) el.resize(static_cast<size_t>(n) + 1);
  return el[static_cast<size_t>(n)];
}

// One question of the interviews: its text in message line 3, the dialog box near the
// bottom of the screen.
frame::DialogReply Question(frame::FrameState& st, const std::string& text, std::initializer_list<std::string> captions,
                            int16_t layout) {
  // The captions and the position are left in st.dialog for the next box, so both must be set
  // before AskDialog.
  st.dialog.SetButtons(captions);
  st.dialog.PlaceNextBoxLow();
  return frame::AskDialog(st, "", "", text, "", kButtonKind, "", 0, layout);
}

// A typed answer preset with `start`; Escape keeps what was offered.
std::string TypedQuestion(frame::FrameState& st, const std::string& text, const std::string& start, int16_t width,
                          int16_t layout) {
  st.dialog.PlaceNextBoxLow();
  const frame::DialogReply r = frame::AskDialog(st, "", "", text, "", kTypedKind, start, width, layout);
  // An answer the user has emptied comes back empty; only Escape brings the preset back.
  return r.answer == Chr(27) ? start : r.answer;
}

// An answer counts as its letter or as the number of its button, 1 for Yes and 2 for No. Anything
// else is neither, and the callers handle that case apart.
bool IsYes(const std::string& a) { return a == "Y" || a == "y" || a == "1"; }
bool IsNo(const std::string& a) { return a == "N" || a == "n" || a == "2"; }

}  // namespace

void FrequencyAndClaimBoxInterview(frame::FrameState& st, EditorState& editor) {
  std::string& t = Line(editor, 53);
  const int c1 = InStr(t, ":");
  const int c2 = c1 > 0 ? InStr(c1 + 1, t, ":") : 0;
  std::string b12 = kSignatureOnFile, b13 = kSignatureOnFile;
  if (c1 > 0) {
    b12 = Mid(t, c1 + 1, 100);
    b13 = b12;
    if (c2 > 0) {
      b12 = Mid(t, c1 + 1, c2 - c1 - 1);
      b13 = Mid(t, c2 + 1, 100);
    }
  }
  // The layout follows the stored answer: a line that starts with N gets kTwoSecond, any other
  // kTwoFirst.
  const frame::DialogReply r = Question(
      st, "Do you want the default frequency for new appointments to be REGULAR WEEKLY rather than IRREGULAR?  (Y/N)?",
      {"Yes", "No"}, UCase(Left(t, 1)) == "N" ? kTwoSecond : kTwoFirst);
  if (IsNo(r.answer)) t = "N";
  else if (IsYes(r.answer)) t = "Y";
  else if (c1 > 0) t = Left(t, c1 - 1);  // the box texts are written anew below, never twice
  b12 = TypedQuestion(
      st, "What would you like to appear as the default in box #12 of CMS-1500 forms (Release of Information)?", b12,
      0, kOkOnly);
  b13 = TypedQuestion(
      st, "What would you like to appear as the default in box #13 of CMS-1500 forms (Autorization to pay Dr. directly)?",
      b13, 0, kOkOnly);
  std::string& line = Line(editor, 53);
  // With an empty box 12 text nothing is added, so the box 13 text is not kept either, and the
  // next interview offers kSignatureOnFile for both.
  if (!b12.empty()) line = line + ":" + b12 + ":" + b13;
}

void EnvelopeInterview(frame::FrameState& st, EditorState& editor) {
  const std::string& term = st.settings.ClientTerm;
  std::string t = Line(editor, 22);
  // A leading character from "?" upwards, letters included, would hide the number from Val, so
  // "A12" is read as "12". The cast keeps bytes above 127 from comparing as negative.
  if (!t.empty() && static_cast<unsigned char>(t[0]) >= '?') t = Mid(t, 2, 20);
  if (Val(t) > 0) {
    const frame::DialogReply r =
        Question(st, "Is " + StrNum(Val(t)) + " the correct indent for client address window in envelope?",
                 {"Yes", "No"}, kTwoFirst);
    // Clearing the indent makes its value 0, which lets the question further down ask for a new
    // one if a window is chosen.
    if (IsNo(r.answer)) t.clear();
  }
  const frame::DialogReply envelope =
      Question(st, "Select the form of envelope you are using.",
               {"Single Window", "Double Window", "No Window", "No Window - Eliminate address at top of insur. form"},
               kFourFirst);
  const int k = static_cast<int>(Val(envelope.answer));
  if (Val(t) == 0 && (k == 1 || k == 2))
    t = TypedQuestion(st, "Input the desired indent for client addresses window in envelope?", "", kIndentWidth,
                      kOkHighlighted);
  if (k == 1) {
    const frame::DialogReply form = Question(st, "Select the form of Statement you would like printed:",
                                             {"Full letterhead at top", "Title lines under signature (raises " + term +
                                                                            " address)",
                                              "Raise " + term + " address further"},
                                             kThreeFirst);
    static const char* const kMarks[] = {"\\\\", "*", "**"};
    const int f = static_cast<int>(Val(form.answer));
    // Val alone would also accept a number with text behind it, so the answer must be exactly that
    // number. The indent is rebuilt from its value, which drops old marks: "12**" with choice 2
    // becomes "12*". Any other answer leaves t with the marks it had.
    if (f >= 1 && f <= 3 && LTrim(form.answer) == std::to_string(f)) t = StrNum(Val(t)) + kMarks[f - 1];
  } else if (k == 2) {
    const frame::DialogReply separate =
        Question(st, "Do you use separate single window envelopes for CMS-1500 forms? ", {"Yes", "No"}, kTwoFirst);
    const std::string s = IsYes(separate.answer) ? "~" : "";
    const frame::DialogReply form =
        Question(st, "Select the form of Statement you would like printed:",
                 {"Return addr. window on left", "Return addr. on left && raise " + term + " address",
                  "Top window directly above bottom one", "Top window above bottom one && raise " + term + " address"},
                 kFourFirst);
    static const char* const kMarks[] = {"/\\", "/**\\", "/@\\", "/**@\\"};
    const int f = static_cast<int>(Val(form.answer));
    // Only a chosen layout goes on to the name question; otherwise the line stays as it stood.
    if (f >= 1 && f <= 4 && LTrim(form.answer) == std::to_string(f)) {
      t = StrNum(Val(t)) + s + kMarks[f - 1];
      const frame::DialogReply name =
          Question(st, "Do you want your name to appear in the return address?", {"Yes", "No"}, kTwoFirst);
      // Each layout mark ends in a backslash, and Yes takes it off; a backslash at the end
      // therefore means that the name is left out.
      if (IsYes(name.answer)) t = Left(t, Len(t) - 1);
    }
  } else if (k == 4) {
    // Differs from the empty line of the branch below, yet has the value 0, so a later interview
    // that chooses a window asks for the indent.
    t = "0";
  } else {
    t.clear();  // no window (3), or no envelope chosen
  }
  // The number text can start with a blank in the place of its sign, which must not get into the
  // stored line.
  Line(editor, 22) = LTrim(t);
}

}  // namespace record_editor
