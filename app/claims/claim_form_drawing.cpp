// The drawing rules of the on-screen CMS-1500. Every position comes from a field's start and
// end in the field table, the column width w, the line height h and the first line shown F.
#include "claims/claim_form_drawing.h"

#include <cmath>

#include "base/text.h"
#include "claims/claim_field_table.h"
#include "claims/claim_form_state.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "frame/main_state.h"
#include "frame/settings.h"
#include "record_editor/editor_state.h"

namespace claims {

namespace {

using base::InStr;
using base::Left;
using base::Mid;
using base::RoundHalfEven;
using base::UCase;
using base::Val;

constexpr int kTextInset = 21;  // twips between a field's left edge and its text
constexpr int kNoticeLength = 100;
// Compared for equality with the whole prompt, so the field table's text must match it character
// for character.
constexpr const char* kCodeListPrompt = "(DSM/ICD10)";

// The metrics and corners of one field.
struct Geometry {
  const ClaimFormState& f;
  int field;
  // Both are packed numbers whose last two digits are the column; the hundreds give the line. An
  // end below 100 has no line part and marks a one-line field.
  int s, e;  // start and end
  int L, S;  // start line and column
  int R;     // end column, stopped where a one-line field to its right begins

  Geometry(const ClaimFormState& form, int n) : f(form), field(n) {
    const auto& pos = f.HcfaFieldPos[static_cast<size_t>(n)];
    s = pos[kFieldStart];
    e = pos[kFieldEnd];
    L = FieldLine(s);
    S = s % 100;
    R = e % 100;
    // Only the table row just before is looked at, so the order of the rows matters. A box
    // starting at 1040 and ending at 1280, preceded by a one-line field from 1065 to 80, gets R =
    // 65 instead of 80.
    if (n > 0) {
      const auto& before = f.HcfaFieldPos[static_cast<size_t>(n - 1)];
      if (before[kFieldEnd] == R && before[kFieldStart] / 100 == s / 100) R = before[kFieldStart] % 100;
    }
  }
  int Y(int line) const { return f.HcfaTopOffset + f.HcfaRowHeight * (line - f.HcfaFirstLine); }
  int X(double column) const { return static_cast<int>(std::floor(f.HcfaColumnWidth * column)); }
  bool Visible(int line) const { return line >= f.HcfaFirstLine - 1 && line <= f.HcfaFirstLine - 1 + f.HcfaLinesShown; }
  // The bottom line of a box; a one-line field ends on the line below its start.
  int Bottom() const {
    const int b = e >= 100 ? 2 * (e / 100) : 0;
    return b == 0 ? L + 1 : b;
  }
};

// The functions below index the field tables directly, so a field number has to pass this test
// before a Geometry is built from it.
bool ValidField(int n) { return n >= 0 && n < kClaimFieldRows; }

// Returns a reference into the editor's lines, or to a shared empty string when n is out of range,
// so callers need no test of their own.
const std::string& Line(const record_editor::EditorState& editor, int n) {
  static const std::string kNone;
  const auto& lines = editor.EditLines;
  return n >= 0 && static_cast<size_t>(n) < lines.size() ? lines[static_cast<size_t>(n)] : kNone;
}

// A settings line without the font part in braces at either end.
std::string WithoutFontPart(const std::string& line) {
  const int open = InStr(line, "{");
  if (!line.empty() && line.back() == '}' && open > 1) return Left(line, open - 1);
  // Covers a brace at the first or second character and no opening brace at all; everything up to
  // the first closing brace is dropped, so "{9}Smith" gives "Smith".
  if (open <= 2) {
    const int close = InStr(line, "}");
    return close == 0 ? line : Mid(line, close + 1);
  }
  return line;
}

// The longest beginning of `text` that fits the columns, starting from as many characters as
// the digit width allows there (plus `extra`).
std::string Fit(const ClaimCanvas& canvas, const ClaimFormState& f, const std::string& text, double columns, bool bold,
                int extra) {
  const int room = static_cast<int>(std::floor(f.HcfaColumnWidth * columns));
  // HcfaRowsShown serves as the width of a digit here; 1 stands in when it is not positive, which
  // keeps the division below from failing.
  const int digit = f.HcfaRowsShown > 0 ? f.HcfaRowsShown : 1;
  int count = static_cast<int>(RoundHalfEven(f.HcfaColumnWidth * columns)) / digit;
  count += extra;
  if (count > static_cast<int>(text.size())) count = static_cast<int>(text.size());
  // The estimate is an upper limit: the loop only removes characters from the end until the
  // measured width fits. Text narrower than digits is therefore not extended to fill the room.
  std::string shown = Left(text, count);
  while (!shown.empty() && canvas.TextWidth(shown, bold) > room) shown.pop_back();
  return shown;
}

// Fields whose box and label the printed form draws itself: those that show a box of the form
// and lie below its head. The head's fields (the insurer) and the editor's own fields (box code
// 0) keep theirs, and the head's bars give way to the form's title.
constexpr int kFirstBoxLine = 6;
bool DrawnByPrintedForm(const ClaimCanvas& canvas, const ClaimFormState& f, int field) {
  if (!canvas.ShowsPrintedForm()) return false;
  const auto& pos = f.HcfaFieldPos[static_cast<size_t>(field)];
  // One-character prompts are the solid bars of DrawClaimFieldLabel, so this leaves out both the
  // bar and its outline.
  if (f.HcfaFieldPrompt[static_cast<size_t>(field)].size() == 1) return true;
  return pos[kFieldBox] != 0 && FieldLine(pos[kFieldStart]) >= kFirstBoxLine;
}

// Writes the default back: a claim with no insurer chosen becomes insurer 1 in the form state
// itself.
int16_t Insurer(ClaimFormState& claimForm) {
  if (claimForm.ClaimInsurer == 0) claimForm.ClaimInsurer = 1;
  return claimForm.ClaimInsurer;
}

}  // namespace

// Numbers above kBlankFirst mean "blank first": 1012 blanks and redraws field 12, while 12 only
// draws its outline.
void DrawClaimFieldBox(const ClaimFormState& claimForm, ClaimCanvas& canvas, int n) {
  const ClaimFormState& f = claimForm;
  bool blank = false;
  int field = n;
  if (n > kBlankFirst) {
    field = n - kBlankFirst;
    blank = true;
  }
  if (!ValidField(field)) return;
  // A one-line field has no outline of its own. Without blanking, the nearest earlier box with the
  // same right column is drawn in its place; row 0 is not searched, and if none is found the test
  // of g.e below ends the call.
  if (!blank && f.HcfaFieldPos[static_cast<size_t>(field)][kFieldEnd] < 100) {
    const int column = f.HcfaFieldPos[static_cast<size_t>(field)][kFieldEnd] % 100;
    for (int b = field - 1; b >= 1; --b) {
      const int16_t end = f.HcfaFieldPos[static_cast<size_t>(b)][kFieldEnd];
      if (end > 100 && end % 100 == column) {
        field = b;
        break;
      }
    }
  }
  const Geometry g(f, field);
  if (!g.Visible(g.L)) return;
  if (g.e <= 100) {
    if (!blank) return;
    // Blanking a one-line field clears four columns, and a second line when it has a prompt, since
    // its value may stand below the label.
    const int lines = f.HcfaFieldPrompt[static_cast<size_t>(field)].empty() ? 1 : 2;
    canvas.FillRect(g.X(g.S), g.Y(g.L), g.X(g.S + 4), g.Y(g.L + lines), ClaimInk::kBackground);
    return;
  }
  const int bottom = g.Bottom();
  // Blanking stops at R, so a one-line field in the box's right part is not wiped. It comes before
  // the printed-form test because such a canvas brings its form back by this very fill.
  if (blank) canvas.FillRect(g.X(g.S), g.Y(g.L), g.X(g.R), g.Y(bottom), ClaimInk::kBackground);
  if (DrawnByPrintedForm(canvas, f, field)) return;
  canvas.DrawRect(g.X(g.S), g.Y(g.L), g.X(blank ? g.R : g.e % 100), g.Y(bottom), ClaimInk::kRed);
}

void DrawClaimFieldLabel(const ClaimFormState& claimForm, ClaimCanvas& canvas, int n) {
  const ClaimFormState& f = claimForm;
  const int field = n > kBlankFirst ? n - kBlankFirst : n;
  if (!ValidField(field)) return;
  const Geometry g(f, field);
  if (!g.Visible(g.L)) return;
  if (DrawnByPrintedForm(canvas, f, field)) return;
  const std::string& prompt = f.HcfaFieldPrompt[static_cast<size_t>(field)];
  const int x = static_cast<int>(std::floor(f.HcfaColumnWidth * g.S + kTextInset));
  const int y = g.Y(g.L);
  if (prompt.size() == 1) {
    // The prompt's character code is the bar's inset in tenths of a line. Code 5 gives k = 0.5:
    // the bar starts half a line below the top and ends half a line height short of the right
    // edge.
    const double k = static_cast<unsigned char>(prompt[0]) / 10.0;
    const int top = f.HcfaTopOffset + static_cast<int>(std::floor(f.HcfaRowHeight * (k + g.L - f.HcfaFirstLine)));
    const int right = static_cast<int>(std::floor(f.HcfaColumnWidth * g.R - k * f.HcfaRowHeight));
    canvas.FillRect(g.X(g.S), top, right, g.Y(g.Bottom()), ClaimInk::kRed);
    return;
  }
  // Such a long prompt is drawn whole, without being fitted to the columns.
  if (prompt.size() > kNoticeLength && f.HcfaFieldPos[static_cast<size_t>(field)][kFieldKind] == 0) {
    canvas.DrawText(x, y, prompt, ClaimInk::kNotice);
    return;
  }
  std::string text = Fit(canvas, f, " " + prompt, g.R - g.S, false, 2);
  // A choice with nothing after its slash is closed up: "(M/ )" becomes "(M)". Whatever followed
  // the match is dropped too.
  const int emptyChoice = InStr(text, "/ )");
  if (emptyChoice > 0) text = Left(text, emptyChoice - 1) + ")";
  canvas.DrawText(x, y, text, ClaimInk::kRed);
}

// The source number's range decides where the value comes from. False means there is nothing to
// draw, which differs from true with an empty value; on false the contents of value have no
// meaning.
bool ClaimFieldValue(const ClaimFieldSources& from, int field, std::string& value) {
  value.clear();
  if (!ValidField(field)) return false;
  const ClaimFormState& f = from.form;
  const auto& pos = f.HcfaFieldPos[static_cast<size_t>(field)];
  const int16_t source = pos[kFieldSource];
  const int16_t box = pos[kFieldBox];
  const std::string& prompt = f.HcfaFieldPrompt[static_cast<size_t>(field)];
  const int insurer = f.ClaimInsurer == 0 ? 1 : f.ClaimInsurer;
  const bool primary = insurer != 2;
  const std::string& templateEntry = Line(from.editor, 100 + insurer);
  const auto& service = from.print.ServiceLines;

  if (prompt == kCodeListPrompt) {
    const int colon = InStr(templateEntry, ":");
    value = colon > 0 ? Mid(templateEntry, colon + 1, 30) : "2";
  } else if (source > kSourceServiceCode && source <= kSourceServiceCode + 6) {
    // The range test limits the index to 1 to 6, the six service lines of the form.
    value = service[static_cast<size_t>(source - kSourceServiceCode)][2];
  } else if (source > kSourceServiceDate && source <= kSourceServiceDate + 6) {
    value = service[static_cast<size_t>(source - kSourceServiceDate)][1];
  } else if (source > kSourceOtherInsurer && source <= kSourceOtherInsurer + 1000) {
    const std::string& line = Line(from.editor, source - kSourceOtherInsurer);
    // Takes the half of the insurer not being edited, as OtherInsurerHalf does, but an unmarked
    // line returns false for insurer 1, so no value is drawn.
    const int slash = InStr(line, "\\");
    if (slash == 0) {
      if (primary) return false;
      value = line;
    } else {
      value = primary ? Mid(line, slash + 1) : Left(line, slash - 1);
    }
  } else if (source > kSourceSettings && source <= kSourceSettings + 1000) {
    const auto& ud = from.settings.UserData;
    const size_t n = static_cast<size_t>(source - kSourceSettings);
    value = WithoutFontPart(n < ud.size() ? ud[n] : std::string());
  } else if (source <= 0) {
    if (box == kBoxInsurerOrFlag) {
      if (Left(prompt, 4) == "For ") {
        value = std::to_string(insurer);
      } else {
        // ALT or ALX anywhere in the template line reads as "N"; these are the marks
        // RewriteTemplateFlag puts in and takes out.
        const std::string u = UCase(templateEntry);
        value = InStr(u, "ALT") == 0 && InStr(u, "ALX") == 0 ? "Y" : "N";
      }
    } else if (box == kBoxPrintDate) {
      value = InStr(UCase(templateEntry), "X") == 0 ? "Y" : "N";
    } else {
      return false;
    }
  } else if (source == 101 || source == 102) {
    // The template's name is shown without its suffix: "HCFA1500:1" appears as "HCFA1500".
    const std::string& line = Line(from.editor, source);
    const int colon = InStr(line, ":");
    value = colon > 0 ? Left(line, colon - 1) : line;
  } else {
    const std::string& line = Line(from.editor, source);
    const auto& prompts = from.record.FieldPrompts;
    const std::string& linePrompt =
        static_cast<size_t>(source) < prompts.size() ? prompts[static_cast<size_t>(source)][0] : std::string();
    const int slash = InStr(line, "\\");
    // On a pair line without a backslash the whole text is insurer 1's, so insurer 2 has no value.
    // The prompt test from character 10 matches IsPairLine.
    if (InStr(10, linePrompt, "\\") > 0 && slash == 0) {
      if (!primary) return false;
      value = line;
    } else if (slash == 0) {
      value = line;
    } else {
      value = primary ? Left(line, slash - 1) : Mid(line, slash + 1);
    }
    if (box == kBoxAdditionalInfo) {
      // A leading space marks the line as meant for this box; without it nothing is shown. The
      // mark is then removed.
      if (value.empty() || value[0] != ' ') return false;
      value = Mid(value, 2);
    }
  }
  size_t lead = 0;
  while (lead < value.size() && value[lead] == ' ') ++lead;
  value.erase(0, lead);
  const int16_t kind = pos[kFieldKind];
  // For these kinds a stored number stands for a choice, so "3" is replaced by the text of option
  // 3 from the prompt. Answers such as "Y" or "0" stay as they are.
  if (!value.empty() && value[0] >= '1' && value[0] <= '9' && kind >= 11 && kind <= 79)
    value = FieldOption(prompt, static_cast<int>(Val(value)));
  return true;
}

void DrawClaimFieldValue(const ClaimFieldSources& from, ClaimCanvas& canvas, int n) {
  bool blank = false;
  int field = n;
  if (n > kBlankFirst) {
    field = n - kBlankFirst;
    blank = true;
  }
  if (!ValidField(field)) return;
  const ClaimFormState& f = from.form;
  const auto& pos = f.HcfaFieldPos[static_cast<size_t>(field)];
  // Without a source only these two box codes have a value, worked out from the template line.
  if (pos[kFieldSource] == 0 && pos[kFieldBox] != kBoxInsurerOrFlag && pos[kFieldBox] != kBoxPrintDate) return;
  const Geometry g(f, field);
  const std::string& prompt = f.HcfaFieldPrompt[static_cast<size_t>(field)];
  // Long prompts and multi-line boxes put the value on the line below the label. On a one-line
  // field, a prompt of one to four characters shares its line with the value, which starts after
  // it: three characters at column 40 put it at 43.
  const int V = prompt.size() > 4 || g.e >= 100 ? g.L + 1 : g.L;
  const int H = !prompt.empty() && prompt.size() < 5 ? g.S + static_cast<int>(prompt.size()) : g.S;
  if (!g.Visible(V)) return;
  int x = static_cast<int>(std::floor(f.HcfaColumnWidth * H + kTextInset));
  int y = g.Y(V);
  // Cleared before the value is looked up, so a field that no longer has one is left empty. The
  // width stops one column short of the right edge.
  if (blank)
    canvas.FillRect(x, y, x + static_cast<int>(std::floor(f.HcfaColumnWidth * (g.R - H - 1))), y + f.HcfaRowHeight,
                    ClaimInk::kBackground);
  Insurer(from.form);
  if (prompt == kCodeListPrompt) {
    // Back up to the label's line and 11 columns along, the length of the prompt "(DSM/ICD10)", so
    // the value stands right after it.
    y = g.Y(V - 1);
    x = g.X(H + 11);
  }
  std::string value;
  if (!ClaimFieldValue(from, field, value)) return;
  // Fit cuts from the end, so the five padding spaces go before any character of the value does.
  const std::string text = Fit(canvas, f, " " + value + "     ", g.R - H, true, 0);
  canvas.DrawText(x, y, text, ClaimInk::kValue);
}

void RedrawClaimFormPage(const ClaimFieldSources& from, ClaimCanvas& canvas) {
  ClaimFormState& f = from.form;
  const int v = canvas.ScrollValue();
  // Has to come before the labels are drawn below, since they read their text from the prompt
  // table.
  SetPrintDatePrompt(from.form, from.editor);
  const int first = static_cast<int>(std::floor((kClaimScreenLines - f.HcfaLinesShown) / 100.0 * v));
  // Hidden even when the page does not move, because the test below may end the call.
  canvas.HideAnswerBox();
  if (first == f.HcfaFirstLine) return;
  // Set before any drawing, since Geometry takes every line position and visibility test from it.
  f.HcfaFirstLine = static_cast<int16_t>(first);
  canvas.Clear();
  // HcfaFieldCount is itself the last row drawn, so the second test keeps the index inside the
  // table.
  for (int field = 0; field <= f.HcfaFieldCount && field < kClaimFieldRows; ++field) {
    DrawClaimFieldLabel(from.form, canvas, field);
    const auto& pos = f.HcfaFieldPos[static_cast<size_t>(field)];
    if (pos[kFieldBox] == kBoxInsurerOrFlag || pos[kFieldBox] == kBoxPrintDate || pos[kFieldSource] > 0)
      DrawClaimFieldValue(from, canvas, field);
    // The outline comes last, so it lies over the label and value.
    DrawClaimFieldBox(from.form, canvas, field);
  }
}

int16_t& OpenClaimForm::ClaimFormInfoMode() { return main_.ClaimFormInfoMode; }
// The claims:: prefix is needed: inside the class the plain name finds the one-argument member,
// not the drawing function.
void OpenClaimForm::DrawClaimFieldBox(int field) { claims::DrawClaimFieldBox(from_.form, canvas_, field); }
void OpenClaimForm::DrawClaimFieldLabel(int field) { claims::DrawClaimFieldLabel(from_.form, canvas_, field); }
int16_t& OpenClaimForm::ClaimInsurer() { return from_.form.ClaimInsurer; }
int OpenClaimForm::FieldCount() const { return from_.form.HcfaFieldCount; }
// Out-of-range numbers read as 0, the same as an unset table entry.
int16_t OpenClaimForm::HcfaFieldPos(int field, int section) const {
  if (!ValidField(field) || section < 0 || section >= kClaimFieldSections) return 0;
  return from_.form.HcfaFieldPos[static_cast<size_t>(field)][static_cast<size_t>(section)];
}
std::string& OpenClaimForm::HcfaFieldPrompt(int field) {
  if (!ValidField(field)) {
    // Callers get a writable reference, so an invalid field is given a scratch string, emptied on
    // each such call; what is written there never reaches the form.
    outside_.clear();
    return outside_;
  }
  return from_.form.HcfaFieldPrompt[static_cast<size_t>(field)];
}

}  // namespace claims
