/*
 * Runs the diagnosis picker's text line and list. Program changes of the text go through
 * SetDiagnosisText and picks through SelectDiagnosisLine, so both reach the event handlers and
 * mark the cell as edited. Enter in DSMboxKeyPress either searches for a "?" text or completes the
 * text, commits it and moves the grid on. The search text and the index it goes on from live in
 * EditorState, so they last from one key to the next. List indexes count from 0, string positions
 * from 1.
 */
#include "record_editor/diagnosis_picker.h"

#include "base/text.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "record_editor/editor_state.h"
#include "record_editor/file_edit_grid.h"

namespace record_editor {

using namespace base;
using deposits::KevraControl;

namespace {

constexpr int16_t kEnter = 13;
constexpr int16_t kEscape = 27;
// The tests below compare the first 9 characters with this heading and the first 4 with kSubCode,
// and the code is read from position 10. A change of either text must change those numbers too.
constexpr const char* kHeading = "   (code ";
constexpr const char* kSubCode = "   .";

// No range check: the caller keeps i between 0 and Count - 1.
const std::string& Item(const KevraControl& box, int i) { return box.items[static_cast<size_t>(i)]; }
int Count(const KevraControl& box) { return static_cast<int>(box.items.size()); }
bool DigitOneToNine(const std::string& s) { return !s.empty() && s[0] >= '1' && s[0] <= '9'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// False while the grid is parked or a check entry is running; Enter and Esc then do nothing to the
// grid.
bool InUse(const deposits::KevraForm& form) { return !GridParked(form.scroll_entries) && form.CheckEntryBusy == 0; }

// The digits of a sub-code line: from its fifth character, without up to two trailing
// non-digits.
std::string SubCodeDigits(const std::string& line) {
  std::string digits = Mid(line, 5);
  for (int k = 0; k < 2 && !digits.empty() && !IsDigit(digits.back()); ++k) digits.pop_back();
  return digits;
}

// Algorithm 5: the grid row the Enter of the list leaves for, then the cell opening.
void ListRowMove(const GridParts& st) {
  deposits::KevraForm& f = st.kevra;
  deposits::KevraGrid& g = f.scroll_entries;
  const int flag = st.entryBox.BoxKeyFlag;
  const int r = g.row;
  int target = r + 1;
  if (r == g.rows - 1 || (flag == 1 && f.DSMbox.shown)) {
    target = r;
    if (flag == 1 && f.DSMbox.listIndex == 0) {
      if (r > g.topRow) {
        target = r - 1;
      } else if (g.topRow > 3) {
        g.ScrollUp();
        target = r - 1;
      }
    }
  }
  if (target != r) MoveGridCell(st, target, g.col);
  GridClick(st);
  st.entryBox.StartKey();
}

// Algorithm 3: a "?" search from the text line.
void Search(deposits::KevraForm& form, EditorState& ed) {
  KevraControl& box = form.DSMbox;
  const std::string text = box.text;
  std::string search, key;
  if (Left(text, 2) == "??" || text == ed.DiagnosisSearchText || text == "?") {
    search = ed.DiagnosisSearchText;
    key = UCase(Mid(search, 2));
  } else {
    ed.DiagnosisSearchText = text;
    ed.DiagnosisSearchFrom = 0;
    search = text;
    key = UCase(Mid(text, 2));
    // For "?296.3" the key is "296." and the whole is "296.3". A line matches if it contains
    // "296.3", or contains "296." and has an X as its fifth character, as "296.xx" does. So a
    // search for a full code can also stop at its group line.
    if (DigitOneToNine(key))
      if (const int point = InStr(key, "."); point > 0) key = Left(key, point);
  }
  const std::string whole = UCase(Mid(search, 2));
  for (int j = ed.DiagnosisSearchFrom + 1; j < Count(box); ++j) {
    const std::string up = UCase(Item(box, j));
    if (InStr(up, key) == 0) continue;
    const bool numeric = DigitOneToNine(key) && (Len(search) == Len(key) + 1 || Mid(up, Len(key) + 1, 1) == "X");
    if (numeric || InStr(up, whole) > 0) {
      SelectDiagnosisLine(form, ed, j);
      return;
    }
  }
  SetDiagnosisText(form, ed, "NOT FOUND: " + ed.DiagnosisSearchText);
}

// Algorithm 4: completes the text line; true when it selected another line instead.
bool Complete(deposits::KevraForm& form, EditorState& editor) {
  KevraControl& box = form.DSMbox;
  const std::string text = box.text;
  const std::string t = LTrim(text);
  const int index = box.listIndex;
  const bool blankOrDigit = !text.empty() && (text[0] == ' ' || IsDigit(text[0]));
  const std::string marked = Mid(text, 3, 1);
  if (index > 0 && (!blankOrDigit || (Left(text, 2) == "  " && (marked == "V" || marked == "I" || marked == "X")))) {
    for (int j = index + 1; j < Count(box); ++j)
      if (Item(box, j) == t) {
        SelectDiagnosisLine(form, editor, j);
        return true;
      }
    return false;
  }
  if (Left(t, 1) == "." || DigitOneToNine(t)) return false;
  const int open = InStr(t, "(");
  const int close = open > 0 ? InStr(open, t, ")") : 0;
  if (open > 0 && close > 0) {
    // "Depression (296.2)" becomes "296.2"; brackets without a positive number and a point are
    // left alone.
    if (Val(Mid(t, open + 1)) > 0 && InStr(open, t, ".") > 0)
      SetDiagnosisText(form, editor, Mid(t, open + 1, close - open - 1));
    return false;
  }
  if (Left(t, 1) == "0" || Left(t, 1) == "(") return false;
  // The nearest line above that starts with 1 to 9 supplies the code: "  Mild" under "296.2
  // Depression" becomes "296.2 Depression, Mild".
  for (int j = std::min(index, Count(box)) - 1; j >= 1; --j) {
    const std::string line = LTrim(Item(box, j));
    if (DigitOneToNine(line)) {
      SetDiagnosisText(form, editor, line + ", " + t);
      return false;
    }
  }
  return false;
}

}  // namespace

std::string CompleteSubCode(const std::string& parent, const std::string& subCodeLine) {
  const int p = InStr(parent, ".x");
  if (p == 0) return parent;
  const std::string digits = SubCodeDigits(subCodeLine);
  // p is the point's position counted from 1, so as an index from 0 it is the place after the
  // point. "296.xx" with "   .23" has p = 4 and gives "296.23"; "296.x" has 5 characters where 6
  // are needed and stays as it is.
  if (Len(parent) < p + Len(digits)) return parent;
  std::string done = parent;
  done.replace(static_cast<size_t>(p), digits.size(), digits);
  return done;
}

void SetDiagnosisText(deposits::KevraForm& form, EditorState& editor, const std::string& text) {
  // A differing text marks the cell as edited, so code that merely loads a cell must clear that
  // mark afterwards.
  if (form.DSMbox.text == text) return;
  DSMboxChange(form, editor, text);
}

void SelectDiagnosisLine(deposits::KevraForm& form, EditorState& editor, int index) {
  KevraControl& box = form.DSMbox;
  if (index < 0 || index >= Count(box)) return;
  // The list line is selected before the text is set and the click runs, because DSMboxClick
  // composes a code only when the text equals the selected line.
  box.Select(index);
  SetDiagnosisText(form, editor, Item(box, index));
  DSMboxClick(form, editor);
}

void DSMboxChange(deposits::KevraForm& form, EditorState& editor, const std::string& text) {
  form.SetDiagnosisListText(text);
  editor.NoteCellEdited();
}

void DSMboxClick(deposits::KevraForm& f, EditorState& ed) {
  KevraControl& box = f.DSMbox;
  ed.DiagnosisEdited = 1;
  f.NoteDiagnosisPick(box.text);
  const std::string text = box.text;
  const int index = box.listIndex;
  if (Left(text, 9) != kHeading && Left(text, 4) != kSubCode) return;
  // Text typed to look like a heading or sub-code, but not equal to the selected line, is left as
  // it is. The walk up then stops at a heading, at a line without indent or at index 2.
  if (index < 0 || index >= Count(box) || Item(box, index) != text) return;
  int k = index;
  while (k > 2 && Left(Item(box, k), 9) != kHeading && Left(Item(box, k), 1) == " ") --k;
  const std::string reached = Item(box, k);
  if (Left(reached, 9) == kHeading) {
    std::string code = Mid(reached, 10);
    if (const int blank = InStr(code, " "); blank > 0) code = Left(code, blank);
    // The code comes from the heading, the words from the line above it after that line's first
    // blank.
    const std::string above = k >= 1 ? Item(box, k - 1) : std::string();
    const int blank = InStr(above, " ");
    f.NoteDiagnosisPick(code + ": " + (blank > 0 ? Mid(above, blank + 1) : std::string()));
    SetDiagnosisText(f, ed, f.DiagnosisPick);
    return;
  }
  if (InStr(reached, ".x") == 0) return;
  f.NoteDiagnosisPick(CompleteSubCode(reached, text));
  SetDiagnosisText(f, ed, f.DiagnosisPick);
  f.HoldDiagnosisPick();
  ed.DiagnosisSearchFrom = 0;
  ed.DiagnosisSearchText = " ";
}

void DSMboxDblClick(const GridParts& st) {
  int16_t key = kEnter;
  DSMboxKeyPress(st, key);
}

void DSMboxKeyPress(const GridParts& st, int16_t& key) {
  deposits::KevraForm& f = st.kevra;
  KevraControl& box = f.DSMbox;
  EditorState& ed = st.editor;
  if (key == kForcedEnter) key = kEnter;
  ed.DiagnosisEdited = 1;
  st.entryBox.TakeKey(key);
  if (key == kEscape && InUse(f)) {
    st.frame.input.PostKeyCode(kEscape);
    return;
  }
  if (key != kEnter) return;
  key = 0;
  if (!InUse(f)) return;
  // Nothing is committed here. The edited mark set above makes CommitCellLeft store the text when
  // the move opens another cell.
  if (InStr(box.text, "?") == 0 && box.listIndex < 2) {
    ListRowMove(st);
    return;
  }
  if (box.items.empty()) return;
  if (Left(box.text, 1) == "?") {
    Search(f, ed);
    ed.DiagnosisSearchFrom = static_cast<int16_t>(box.listIndex);
    return;
  }
  const bool selectedOther = Complete(f, ed);
  ed.DiagnosisSearchFrom = static_cast<int16_t>(box.listIndex);
  // Another line was selected, so the user sees it first; a further Enter takes it.
  if (selectedOther) return;
  if (Left(box.text, 4) == kSubCode && box.listIndex >= 0 && box.listIndex < Count(box)) {
    int k = box.listIndex;
    while (k > 2 && Left(Item(box, k), 1) == " ") --k;
    const std::string reached = Item(box, k);
    if (InStr(reached, ".x") > 0) {
      SetDiagnosisText(f, ed, CompleteSubCode(reached, box.text));
      ed.DiagnosisSearchFrom = 0;
      ed.DiagnosisSearchText = " ";
    }
  }
  // The text must be final by now, so the sub-code is joined to its parent line before the commit.
  st.entryBox.Commit();
  f.MoveGridQuietly([&] { MoveGridCell(st, f.scroll_entries.row, 1); });
  ListRowMove(st);
}

}  // namespace record_editor
