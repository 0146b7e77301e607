// The field editor's diagnosis list (what a pick or typing in it means, the "?" search) and
// the demonstration script that plays a field in place of the user.
#include "claims/claim_field_editor.h"

#include <algorithm>
#include <cctype>

#include "base/dates.h"
#include "calendar_data/month_grid.h"
#include "frame/date_entry.h"
#include "frame/demo_script.h"
#include "intake_fees/procedure_table.h"
#include "record_editor/info_line_rules.h"

namespace claims {
namespace field_edit {

// One line of the demonstration script, played in place of the user.
void FieldEdit::DemoPass() {
  constexpr int kPromptTop = 100;
  // Passes tests the end request right after DemoPass, marks the form as closing and reads no
  // further script line.
  const auto endProgram = [this] {
    st_.input.RequestEnd();
    parts_.main.RequestAbort();
  };
  const auto prompt = [&](const std::string& text) {
    if (frame::DemoPrompt(st_, Left(text, 1200), kPromptTop)) return true;
    endProgram();
    return false;
  };
  w_.ShowWindow();
  std::string line;
  // Once the script has run out the viewer takes over the form.
  if (!st_.dialog.NextDemoLine(line)) return;
  if (Left(line, 1) == "#") {
    const double v = base::RoundHalfEven(Val(Mid(line, 2, 80)));
    // The clamp comes first because the result must fit 16 bits. The remainder keeps its sign: 304
    // gives 48, while -48 stays -48 and matches none of the cases below.
    const long n = v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<long>(v);
    const int16_t key = static_cast<int16_t>(n % 256);
    st_.input.PostKeyCode(key);
    if (key == 48) {
      f_.ClaimAction = act::kLeave;
      st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
      w_.SetDiagnosisIndex(w_.DiagnosisIndex() + 1);
      f_.ClaimAnswerText = w_.DiagnosisText();
      std::string next;
      // Position 5 skips "#48" and the one character after it. The following script line is read
      // only if this prompt was accepted.
      if (prompt(Mid(line, 5)) && st_.dialog.Script.ReadLine(next)) prompt(next);
    } else if (key == 47) {
      if (!prompt(line)) return;
      parts_.main.RequestAbort();
      f_.ClaimAction = act::kGo;
      st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
    } else if (key == 45) {
      // This case uses up to three more script lines: the list text behind one leading character,
      // the prompt, and an optional second prompt. If either of the first two is missing, the
      // field is left as it was.
      std::string text, shown, more;
      if (!st_.dialog.Script.ReadLine(text) || !st_.dialog.Script.ReadLine(shown)) return;
      if (!prompt(shown)) return;
      w_.SetDiagnosisText(Mid(text, 2, 100));
      if (st_.dialog.Script.ReadLine(more) && !prompt(more)) return;
      f_.ClaimAction = act::kGo;
      st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
    }
    return;
  }
  if (Left(line, 1) == "~") {
    w_.SetAnswerText(Mid(line, 2, 80));
    st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
    if (!frame::DemoPause(st_)) endProgram();
    return;
  }
  if (line.size() > 2) {
    if (!prompt(line)) return;
    st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
    f_.ClaimAction = act::kGo;
    return;
  }
  // Only lines of one or two characters get here, and just the first one is sent as a key.
  if (!line.empty()) {
    st_.input.PostKeyCode(static_cast<unsigned char>(line[0]));
    return;
  }
  st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
  f_.ClaimAction = act::kGo;
  if (!frame::DemoPause(st_)) endProgram();
}

// What a pick or typing in the diagnosis list means.
void FieldEdit::ComboText() {
  const auto& list = st_.settings.DiagnosisList;
  // The stored count may exceed the list's real size, so the smaller one bounds each lookup.
  const int count = std::min<int>(st_.settings.DiagnosisCount, static_cast<int>(list.size()));
  const auto entry = [&](int i) { return i >= 0 && i < count ? list[static_cast<size_t>(i)] : std::string(); };
  std::string& answer = f_.ClaimAnswerText;
  const std::string combo = w_.DiagnosisText();
  const int index = w_.DiagnosisIndex();
  const std::string s = LTrim(combo);
  // Text starting with a digit from 1 to 9 or a dot already carries its code. Otherwise a code in
  // parentheses is taken out: "Name (296.32)" has p1 = 6 and p2 = 13, giving "296.32".
  if (s.empty() || !(s[0] == '.' || Digit19(s))) {
    const int p1 = InStr(s, "(");
    const int p2 = p1 > 0 ? InStr(p1, s, ")") : 0;
    if (p1 > 0 && p2 > 0 && Digit19(Mid(s, p1 + 1, 1)) && InStr(p1, s, ".") > 0) {
      answer = Mid(s, p1 + 1, p2 - p1 - 1);
    } else if (!(p1 > 0 && p2 > 0) && !s.empty() && s[0] != '(' && s[0] != '0') {
      // A line without a code borrows the nearest one above it that starts with a digit from 1 to
      // 9. Entry 0 is not looked at.
      for (int j = index - 1; j >= 1; --j) {
        const std::string e = LTrim(entry(j));
        if (Digit19(e)) {
          answer = e + ", " + s;
          break;
        }
      }
    }
  }
  const bool continuation = Left(answer, 4) == "   .";
  const bool heading = Left(answer, 9) == "   (code ";
  if (!continuation && !heading) return;
  int j = index;
  // Indented lines belong to the entry above, so the walk climbs to the first line without a
  // leading blank, stopping at entry 2 at the latest.
  if (continuation)
    while (j > 2 && Left(entry(j), 1) == " ") --j;
  answer = entry(j);
  if (Left(answer, 9) == "   (code ") {
    // The code starts at position 10 and the name comes from the line above, after its first
    // blank. "   (code 300.4 ..." below "12 Example name" becomes "300.4: Example name".
    std::string c = Mid(answer, 10, 20);
    const int blank = InStr(c, " ");
    if (blank > 0) c = Left(c, blank - 1);
    const std::string above = entry(j - 1);
    answer = c + ": " + Mid(above, InStr(above, " ") + 1, 100);
    w_.SetDiagnosisText(answer);
    return;
  }
  const int x = InStr(answer, ".x");
  if (x > 0) {
    // The digits follow the three blanks and the dot of the picked line, and up to two trailing
    // non-digits are dropped. "   .32 Name" gives "32", which turns "296.xx Name" into "296.32
    // Name". With the single digit "3", the "x" left over is blanked.
    std::string digits = Mid(combo, 5, 3);
    for (int i = 0; i < 2 && !digits.empty(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(digits.back()))) digits.pop_back();
    if (Len(answer) >= x + Len(digits)) {
      answer = Left(answer, x) + digits + Mid(answer, x + 1 + Len(digits));
      if (Len(digits) == 1 && Mid(answer, x + 2, 1) == "x") answer = Left(answer, x + 1) + " " + Mid(answer, x + 3);
    }
    f_.DiagnosisSearchIndex = 0;
    f_.DiagnosisSearchText = " ";
    w_.SetDiagnosisText(answer);
  }
}

// The "?" search and the pick by text; true when the field waits again for the user.
bool FieldEdit::DiagnosisSearch() {
  const auto& list = st_.settings.DiagnosisList;
  const int count = std::min<int>(st_.settings.DiagnosisCount, static_cast<int>(list.size()));
  std::string answer = f_.ClaimAnswerText;
  std::string& remembered = f_.DiagnosisSearchText;
  if (Left(answer, 1) == "?") {
    std::string target;
    if (Left(answer, 2) != "??" && answer != remembered && answer != "?" && answer != "\"") {
      remembered = answer;
      target = UCase(Mid(answer, 2));
      f_.DiagnosisSearchIndex = 0;
      const int dot = InStr(target, ".");
      // A numeric target is cut after its dot, so "?296.32" looks for "296." and accepts it only
      // where an "X" follows, while "?296" accepts any entry containing 296.
      if (Digit19(target) && dot > 0) target = Left(target, dot);
    } else {
      answer = remembered;
      target = UCase(Mid(remembered, 2));
    }
    const std::string whole = UCase(Mid(answer, 2));
    int hit = -1;
    // Entry 0 is skipped, and the scan does not wrap round at the end of the list.
    for (int i = f_.DiagnosisSearchIndex + 1; i < count && hit < 0 && !whole.empty(); ++i) {
      const std::string e = UCase(list[static_cast<size_t>(i)]);
      const int at = target.empty() ? 0 : InStr(e, target);
      if (Digit19(target)) {
        if (at > 0 && (Len(answer) == Len(target) + 1 || Mid(e, at + Len(target), 1) == "X")) hit = i;
      } else if (InStr(e, whole) > 0) {
        hit = i;
      }
    }
    if (hit >= 0) w_.SetDiagnosisIndex(hit);
    else w_.SetDiagnosisText("NOT FOUND: " + remembered);
    // With nothing selected the index can be negative; zero makes the next search begin at entry
    // 1.
    f_.DiagnosisSearchIndex = static_cast<int16_t>(std::max(0, w_.DiagnosisIndex()));
    return true;
  }
  const int index = w_.DiagnosisIndex();
  const bool marked = Left(answer, 3) == "  X" || Left(answer, 3) == "  I" || Left(answer, 3) == "  V";
  const char first = answer.empty() ? ' ' : answer[0];
  // Wait calls this only for text whose numeric value is zero. A picked line that names a group
  // rather than a code moves the selection to the later entry equal to its trimmed text, and the
  // field stays open. Without such an entry the text goes on as the answer.
  if (index > 0 && (marked || !(first == ' ' || first == '0' || std::isdigit(static_cast<unsigned char>(first))))) {
    const std::string wanted = LTrim(answer);
    for (int i = index + 1; i < count; ++i) {
      if (list[static_cast<size_t>(i)] == wanted) {
        w_.SetDiagnosisIndex(i);
        f_.DiagnosisSearchIndex = static_cast<int16_t>(i);
        return true;
      }
    }
    f_.DiagnosisSearchIndex = static_cast<int16_t>(index);
  }
  return false;
}

}  // namespace field_edit

}  // namespace claims
