// The field editor of the on-screen CMS-1500. One call runs through fixed stages: entry
// (where the field's control goes), its current value, the control, the wait for the user,
// the option answer of a choice field, the first store, the redraw, the second store and the
// leaving. The window's events only post codes in ClaimFormState; the wait polls them.
#include "claims/claim_field_editor.h"

#include <algorithm>
#include <cctype>

#include "base/dates.h"
#include "calendar_data/month_grid.h"
#include "frame/date_entry.h"
#include "frame/demo_script.h"
#include "frame/protocol.h"
#include "intake_fees/procedure_table.h"
#include "record_editor/info_line_rules.h"

namespace claims {
namespace field_edit {

bool Digit19(const std::string& s) { return !s.empty() && s[0] >= '1' && s[0] <= '9'; }

std::string& EditLine(record_editor::EditorState& editor, int n) {
  if (n < 0) n = 0;
  return editor.LinesUpTo(n)[static_cast<size_t>(n)];
}

std::string& ClientLine(clients::ClientRecordState& record, int n) { return record.GrownLine(n); }

std::string& Setting(frame::Settings& settings, int n) { return settings.Line(n < 0 ? 0 : n); }

// The fee line of a procedure number, as field 81 points at it.
int16_t FeeLineOfProcedure(int p) {
  if (p == -1) return -1;
  if (p >= 1 && p <= 9) return static_cast<int16_t>(37 + p);
  if (p == 10) return 48;
  if (p >= 11 && p <= 16) return static_cast<int16_t>(100 + p);
  return 38;
}

// The procedure number the fee table gives a procedure text (-1 or 0 when it is none).
int LookUpProcedure(frame::FrameState& st, const intake_fees::FeeState& fees,
                    const std::vector<std::string>& clientLines, const std::string& procedureText) {
  std::string text = procedureText, head, fee;
  int procedure = 0;
  intake_fees::ProcedureLookup(st, fees, clientLines, text, head, procedure, fee);
  return procedure;
}

std::string BeforeAt(const std::string& s) {
  const int at = InStr(s, "@");
  return at > 0 ? Left(s, at - 1) : s;
}

// The year of a typed date, 0 when it has none.
int YearOf(const std::string& date) {
  std::string d = BeforeAt(date);
  const int colon = InStr(d, ":");
  if (colon > 0) d = Left(d, colon - 1);
  int16_t m = 0, day = 0, y = 0;
  base::ParseDateParts(d, m, day, y);
  return y;
}

// The insurer's column of the fields that follow the insurer.
void SetInsurerFields(ClaimFormState& f, int insurer) {
  const bool second = insurer == 2;
  auto& pos = f.HcfaFieldPos;
  auto& prompt = f.HcfaFieldPrompt;
  prompt[kRelationField] =
      second ? "Pt's Rel to Sec. Insured (Self /Spouse /Child /Other /Change to Primary Insur.     )"
             : "Pt's Rel to Prim. Insured (Self /Spouse /Child /Other /Change to Secondary Insur.     )";
  pos[kBillingStartField][kFieldSource] = second ? 100 : 99;
  prompt[kBillingStartField] =
      second ? "Date:time to begin billing period for SECONDARY Insur. Co. (mm/dd/yyyy:hhmm)     "
             : "Date:time to begin billing period for PRIMARY Insur. Co. (mm/dd/yyyy:hhmm)     ";
  pos[kTemplateField][kFieldSource] = second ? 102 : 101;
  prompt[kTemplateField] = second ? "KEVRA Ins. form template for SECONDARY Ins. Co.(CMS1500, HCFA1500, etc)      "
                                  : "KEVRA Ins. form template for PRIMARY Ins. Co. (CMS1500, HCFA1500, etc)     ";
  pos[3][kFieldSource] = second ? 67 : 29;
  prompt[2] = second ? "Name  & addr.of SECONDARY Insur. Co.   " : "Name & addr. of PRIMARY Insur. Co.    ";
  pos[4][kFieldSource] = second ? 68 : 30;
  pos[5][kFieldSource] = second ? 69 : 31;
}

void FieldEdit::Run() {
  if (field_ < 1 || field_ >= kClaimFieldRows) return;
  f_.FormFocusFlag = 0;
  box_ = Pos(field_, kFieldBox);
  kind_ = Pos(field_, kFieldKind);
  k_ = OptionField() ? kind_ / 10 : 0;
  const int source = Pos(field_, kFieldSource);
  if (source == 0 && box_ != kBoxInsurerOrFlag && box_ != kBoxPrintDate && !CodeListField()) {
    Leave();
    return;
  }
  Geometry();
  templateAtEntry_ = EditLine(parts_.editor, 100 + Insurer());
  f_.EditingField = static_cast<int16_t>(field_);
  Outcome outcome;
  do {
    d_ = Pos(field_, kFieldSource);
    if (d_ < 0 && field_ != kFeeField) d_ = 1;
    feePrompt_ = FeePrompt();
    if (!ReadValue() || !ShowControl()) {
      Leave();
      return;
    }
    outcome = Wait();
  } while (outcome == Outcome::kRestart);
  if (outcome == Outcome::kLeave) {
    Leave();
    return;
  }
  if (outcome == Outcome::kStoreText) FirstStore();
  Redraw();
  if (SecondStore()) End();
  Leave();
}

// Where the control goes, in screen lines (two a form row) and columns.
void FieldEdit::Geometry() {
  const int start = Pos(field_, kFieldStart), end = Pos(field_, kFieldEnd);
  const std::string& prompt = Prompt(field_);
  const bool shortPrompt = !prompt.empty() && Len(prompt) <= 4;
  t1_ = 2 * (start / 100) + 1;
  if (end <= 99 && Len(prompt) <= 4 && !CodeListField()) t1_ = 2 * (start / 100);
  if (t1_ > 100) t1_ -= 199;
  t2_ = 2 * (end / 100);
  if (t2_ == 0) t2_ = t1_ + 1;
  c1_ = start % 100;
  if (shortPrompt && !OptionField()) c1_ += Len(prompt);
  c2_ = end % 100;
  if (field_ > 1) {
    const int prevStart = Pos(field_ - 1, kFieldStart), prevEnd = Pos(field_ - 1, kFieldEnd);
    if (prevStart / 100 == start / 100 && prevEnd == end % 100) c2_ = prevStart % 100;
  }
}

// The field's value before the edit; false when the field is not edited.
bool FieldEdit::ReadValue() {
  const int insurer = Insurer();
  v_.clear();
  if (ServiceDate() || ServiceCode()) {
    const int line = ServiceDate() ? d_ - kSourceServiceDate : d_ - kSourceServiceCode;
    v_ = Service(line, ServiceDate() ? 1 : 2);
    if (ServiceCode()) w_.EnableProcedureMenu(true);
    if (!v_.empty()) {
      // The fee field names the line it now stands for; it stays a fee field.
      Prompt(kFeeField) = "Fee for " + v_;
      DrawClaimFieldLabel(parts_.form, w_, kFeeField + kBlankFirst);
      const int p = static_cast<int>(Val(Service(line, 4)));
      if (p > 0) Pos(kFeeField, kFieldSource) = FeeLineOfProcedure(p);
      DrawClaimFieldValue(parts_.Sources(), w_, kFeeField + kBlankFirst);
      DrawClaimFieldBox(parts_.form, w_, kFeeField);
    }
  } else if (d_ > kSourceOtherInsurer && d_ <= kSourceOtherInsurer + 1000) {
    v_ = OtherInsurerHalf(EditLine(parts_.editor, d_ - kSourceOtherInsurer), insurer);
  } else if (d_ > kSourceSettings && d_ <= kSourceSettings + 1000) {
    v_ = SettingsLineShown(Setting(st_.settings, d_ - kSourceSettings));
  } else if (CodeListField()) {
    const std::string& entry = EditLine(parts_.editor, 100 + insurer);
    const int colon = InStr(entry, ":");
    v_ = colon > 0 ? Mid(entry, colon + 1, 30) : "2";
  } else if (d_ >= 1 && d_ <= 1000) {
    v_ = InsurerHalf(EditLine(parts_.editor, d_), insurer, IsPairLine(parts_.record, d_));
    if (d_ == 101 || d_ == 102) {
      const int colon = InStr(v_, ":");
      if (colon > 0) v_ = Left(v_, colon - 1);
    }
  } else if (d_ == -1) {
    const int line = CurrentServiceLine();
    if (line == 0 || InStr(Service(line, 1), "/") == 0) return false;
    v_ = "Fee for: " + Service(line, 2);
  } else if (box_ == kBoxInsurerOrFlag || box_ == kBoxPrintDate) {
    const std::string entry = UCase(EditLine(parts_.editor, 100 + insurer));
    if (ForPrompt()) v_ = std::to_string(insurer);
    else if (box_ == kBoxInsurerOrFlag) v_ = InStr(entry, "ALT") > 0 || InStr(entry, "ALX") > 0 ? "2" : "1";
    else v_ = InStr(entry, "X") > 0 ? "2" : "1";
  } else {
    return false;
  }
  parts_.editor.NoteCommitText(v_);
  return true;
}

// Shows the field's control; false when the answer box would reach below the picture.
bool FieldEdit::ShowControl() {
  if (OptionField()) {
    LayOutOptions();
    return true;
  }
  if (d_ == 1001) {
    FeeForm();
    return true;
  }
  const int left = X(c1_), top = Top();
  int listWidth = X(c1_ + 66) - left;
  if (c1_ + 66 > 75) listWidth = X(75) - left;
  if (listWidth < 1) listWidth = 2000;
  int width = X(c2_) - left;
  if (width < 1) width = 100;
  const int height = (t2_ - t1_) * f_.HcfaRowHeight;
  if (top + height > w_.PictureHeight()) return false;
  if (FeeFormField()) {
    w_.HideDiagnosisBox();
    w_.ShowAnswerBox(left, top, width, v_);
    FeeForm();
  } else if (Diagnosis()) {
    HideControls();
    w_.ShowDiagnosisBox(left, top, listWidth, 3000, v_);
  } else {
    w_.HideDiagnosisBox();
    std::string text = v_;
    const frame::MonthPickResult& pick = st_.monthPick;
    if (ServiceDate() && pick.day != 0) {
      text = std::to_string(pick.month) + "/" + std::to_string(pick.day) + "/" + std::to_string(pick.year);
      frame::FixDateEntry(st_, text);
    }
    w_.ShowAnswerBox(left, top, width, text);
  }
  return true;
}

// The fee line a fee field edits: that of the service line worked on; with none, the line
// the field shows.
int FieldEdit::FeeRow() {
  const int line = CurrentServiceLine();
  if (line == 0) return d_ > 0 ? d_ : 38;
  const int p = static_cast<int>(Val(Service(line, 4)));
  if (InStr(Service(line, 2), "@") > 0 || p == -1) {
    Service(line, 4) = "-1";
    Pos(kFeeField, kFieldSource) = -1;
    return -1;
  }
  return FeeLineOfProcedure(p);
}

void FieldEdit::FeeForm() {
  deposits::EntryBoxState& box = parts_.entryBox;
  const int16_t mode = parts_.editor.FileEditMode;
  int row = d_;
  if (d_ == 1001) {
    box.HandToBox(1, Setting(st_.settings, 1));
  } else {
    if (feePrompt_) {
      row = FeeRow();
      d_ = row;
      if (row > 0) Pos(kFeeField, kFieldSource) = static_cast<int16_t>(row);
    }
    std::string value;
    if (row == -1) {
      const int line = CurrentServiceLine();
      value = "Fee for  " + (line > 0 ? Service(line, 2) : std::string());
    } else if (mode == 0 && (row == 29 || row == 67)) {
      value = EditLine(parts_.editor, row);
    } else {
      const auto& prompts = parts_.record.FieldPrompts;
      const std::string prompt =
          row >= 0 && static_cast<size_t>(row) < prompts.size()
              ? Mid(prompts[static_cast<size_t>(row)][static_cast<size_t>(mode == 1 ? 1 : 0)], 8, 100)
              : std::string();
      value = prompt + "@" + EditLine(parts_.editor, row);
    }
    // A client-record row goes to the box as its line number plus the record rows' base.
    box.HandToBox(static_cast<int16_t>(mode == 0 && row != -1 ? row + deposits::kClientRowBase : row), value);
  }
  st_.ClearFileError();
  w_.ProcessEvents();
  if (parts_.feeBox.Show) parts_.feeBox.Show();
  // A testing fee other than the client's and the default one may be this visit's alone.
  if (row == kTestingFeeLine && box.GridCellText != Setting(st_.settings, 31) && box.GridCellText != EditLine(parts_.editor, 42))
    box.ForgetRow();
  if (d_ == 1001) {
    if (box.GridRow + 1000 == 1001) {
      w_.SetAnswerText(box.GridCellText);
      f_.ClaimAction = act::kFeeAnswer;
      HideControls();
    }
  } else if (box.GridRow == row || feePrompt_) {
    w_.SetAnswerText(box.GridCellText);
    f_.ClaimAction = act::kFeeAnswer;
  }
}

// Hides the answer box and the list; hiding the focused box is not the user leaving it.
void FieldEdit::HideControls() {
  const int16_t kept = f_.ClaimAction;
  w_.HideAnswerBox();
  w_.HideDiagnosisBox();
  f_.ClaimAction = kept;
}

FieldEdit::Outcome FieldEdit::Wait() {
  // What the field's opening left is cleared before the events still queued are taken: a
  // click among them (the user's next field, the answer box left) counts.
  f_.HcfaButtonDown = 0;
  f_.HcfaButtonUp = 0;
  f_.ClaimAction = f_.ClaimAction == act::kFeeAnswer ? act::kLeave : act::kNone;
  w_.ProcessEvents();
  for (;;) {
    int16_t pass = 0;
    bool clicked = false;
    if (!Passes(pass, clicked)) {
      if (OptionField()) return Outcome::kLeave;
      f_.ClaimAnswerText = Diagnosis() ? w_.DiagnosisText() : w_.AnswerText();
      return Outcome::kStoreText;
    }
    w_.ProcessEvents();
    if (f_.FormFocusFlag == 1) {
      if (d_ != 0 && f_.ClaimAction == act::kNone) f_.ClaimAction = act::kLeave;
      f_.FormFocusFlag = 0;
    }
    // The other insured's name needs box 11d and a secondary carrier to print.
    if (field_ == kOtherInsuredField && !Trim(w_.AnswerText()).empty()) {
      if (UCase(EditLine(parts_.editor, kOtherPlanLine)) != "Y")
        Warn("For this information to print, you must answer 'Y' in box 11d to indicate that there is another "
             "health benefit plan.");
      if (EditLine(parts_.editor, kSecondCarrierLine).empty()) {
        EditLine(parts_.editor, kSecondCarrierLine) = "@Unknown";
        ClientLine(parts_.record, kSecondCarrierLine) = "@Unknown";
        Warn("The secondary insurance carrier for this client has been called '@Unknown.' To enter the correct "
             "insurance carrier, select 'secondary' at the top right of this on-screen CMS-1500 and then enter "
             "the correct name of the insurance carrier.");
      }
    }
    f_.HcfaKeepClick = 0;
    if (f_.ClaimAction == act::kAnswer) f_.HcfaButtonUp = 0;
    if (f_.ClaimAction == act::kFocusLost || f_.FormClosing == 1) {
      f_.ClaimAction = act::kKeepClick;
      f_.HcfaKeepClick = 1;
    } else {
      if (Diagnosis() && Val(f_.ClaimAnswerText) == 0 && st_.settings.DiagnosisCount > 0 && DiagnosisSearch()) {
        f_.ClaimAction = act::kNone;
        continue;
      }
      if (clicked && OptionField() && pass != act::kLeave && pass != act::kGo) {
        f_.HcfaKeepClick = 1;
        f_.ClaimAction = act::kKeepClick;
      }
      if (InsurerSwitch()) return Outcome::kRestart;
    }
    // The dispatch.
    if (parts_.claimPrint.ClaimFormDirty == 1) return Outcome::kLeave;
    if (pass == act::kGo) {
      if (!OptionField()) {
        const int n = f_.ClickedOption;
        f_.ClaimAnswerText = Trim(OptionAnswer(n, n >= 1 && n <= 7 ? FieldOption(Prompt(field_), n) : "", false));
        return Outcome::kStoreText;
      }
      if (TakeOption(f_.ClickedOption)) return Outcome::kOption;
      continue;
    }
    if (pass == act::kLeave && OptionField()) {
      if (TakeOption(marked_)) return Outcome::kOption;
      continue;
    }
    if (pass == act::kAnswer) {
      f_.ClaimAction = act::kNone;
      return Outcome::kStoreText;
    }
    if (clicked && OptionField()) {
      f_.HcfaButtonDown = 0;
      if (TakeOption(marked_)) return Outcome::kOption;
      continue;
    }
    if (OptionField()) {
      // A resize or a Tab leaves the choice open.
      if (f_.ClaimAction == act::kResized || f_.ClaimAction == act::kTab) f_.ClaimAction = act::kNone;
      continue;
    }
    return Outcome::kStoreText;
  }
}

// The passes of one wait; false when the form is closing.
bool FieldEdit::Passes(int16_t& pass, bool& clicked) {
  for (;;) {
    if (st_.monthPick.day != 0 && ServiceDate()) {
      st_.monthPick.ForgetPickedDay();
      st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
      f_.ClaimAction = act::kLeave;
    }
    // A program that is ending (the calendar window closed during the demonstration) reads
    // no more of the script and leaves the form as its closing would.
    if (st_.dialog.DemoMode == 1 && !st_.input.EndRequested) DemoPass();
    if (!w_.WaitStep() || st_.input.EndRequested) {
      parts_.main.RequestAbort();
      f_.FormClosing = 1;
    }
    // Leaving the editor takes the answer as it stands.
    if (parts_.main.AbortRequest == 1 && f_.ClaimAction == act::kNone) f_.ClaimAction = act::kLeave;
    pass = f_.ClaimAction;
    if (f_.FormClosing != 0) {
      f_.ClaimAction = act::kKeepClick;
      return false;
    }
    if (Diagnosis()) {
      f_.ClaimAnswerText = w_.DiagnosisText();
      ComboText();
    } else {
      f_.ClaimAnswerText = w_.AnswerText();
      if (!w_.AnswerVisible() && !OptionField()) f_.ClaimAction = act::kScrolled;
    }
    if (f_.ClaimAction == act::kScrolled) {
      f_.HcfaClickX = w_.ScrollBarLeft() - 1 + kScrollPastFields;
      f_.HcfaClicked = true;
      f_.ClaimAction = act::kScroll;
      pass = act::kLeave;
    }
    // A pointer resting by the picture's bottom edge, by the scroll bar or in the top left
    // corner takes the answer as entered; until it has moved over the picture it counts as
    // nowhere, so keyboard work is not ended by where it happened to be.
    if (f_.HcfaPointerSeen &&
        (w_.PictureHeight() - f_.HcfaPointerY < kEdgeZone || w_.ScrollBarLeft() - f_.HcfaPointerX < kEdgeZone ||
         (f_.HcfaPointerY < kCornerHeight && f_.HcfaPointerX < kCornerWidth))) {
      pass = act::kLeave;
      f_.ClaimAction = act::kLeave;
    }
    if (f_.HcfaButtonUp > 0) clicked = true;
    const int16_t a = f_.ClaimAction;
    if (clicked || a == act::kGo || a == act::kAnswer || a == act::kResized || a >= act::kLeave ||
        pass == act::kGo || pass == act::kLeave || f_.FormFocusFlag == 1)
      return true;
  }
}

// The insurer switch of field 1 and of field 13's last option, and the redraw after Enter in
// the billing-period start. True when field 13 is to be edited again with its new prompt.
bool FieldEdit::InsurerSwitch() {
  const int16_t a = f_.ClaimAction;
  const int clicked = f_.ClickedOption;
  const bool relation = field_ == kRelationField && clicked == 5;
  if (!((a == act::kGo && (relation || ForPrompt())) || (field_ == kBillingStartField && a == act::kAnswer)))
    return false;
  const int before = Insurer();
  if (a == act::kGo && before == 1 && (relation || (ForPrompt() && clicked == 2))) {
    f_.ClaimInsurer = 2;
  } else if (a == act::kGo && before == 2 && (relation || (ForPrompt() && clicked == 1))) {
    f_.ClaimInsurer = 1;
  }
  if (f_.ClaimInsurer != before) {
    SetInsurerFields(f_, f_.ClaimInsurer);
    parts_.claimPrint.ClaimFormDirty = 1;
    f_.ClaimInsurerSaved = f_.ClaimInsurer;
    LoadClaimCodeList(st_, parts_.editor, parts_.form, w_);
  }
  RedrawWholeForm();
  f_.ClaimAction = act::kNone;
  f_.HcfaButtonDown = 0;
  f_.HcfaButtonUp = 0;
  return field_ == kRelationField && f_.ClaimInsurer != before;
}

void FieldEdit::RedrawWholeForm() {
  w_.Clear();
  for (int g = 0; g <= f_.HcfaFieldCount && g < kClaimFieldRows; ++g) {
    DrawClaimFieldLabel(parts_.form, w_, g);
    const int box = Pos(g, kFieldBox);
    if (Pos(g, kFieldSource) > 0 || box == kBoxInsurerOrFlag || box == kBoxPrintDate) DrawClaimFieldValue(parts_.Sources(), w_, g);
    DrawClaimFieldBox(parts_.form, w_, g);
  }
}

void FieldEdit::LayOutOptions() {
  marked_ = 0;
  const int width = X(c2_ - c1_);
  std::array<int, 8> widths{};
  int sum = 0;
  for (int i = 1; i <= k_ && i <= 7; ++i) {
    std::string text;
    const int16_t n = static_cast<int16_t>(i), field = static_cast<int16_t>(field_);
    GetFieldOption(f_, n, field, text);
    options_[static_cast<size_t>(i)] = text;
    widths[static_cast<size_t>(i)] = 2 * f_.HcfaRowsShown + w_.TextWidth(text, false) + 240;
    sum += widths[static_cast<size_t>(i)];
  }
  const int gap = std::max(20, (width - sum) / (k_ + 1));
  int x = X(c1_) + gap;
  const std::string value = UCase(v_);
  for (int i = 1; i <= k_ && i <= 7; ++i) {
    const std::string& text = options_[static_cast<size_t>(i)];
    if (marked_ == 0 &&
        (static_cast<int>(Val(v_)) == i || (!Trim(text).empty() && InStr(value, UCase(text)) > 0)))
      marked_ = i;
    int top = Top(), left = x;
    if (CodeListField()) {
      top -= f_.HcfaRowHeight;
      left += 2 * widths[static_cast<size_t>(i)];
    }
    w_.ShowOption(i - 1, text, left, top, widths[static_cast<size_t>(i)], i == marked_);
    x += widths[static_cast<size_t>(i)] + gap;
  }
}

// Takes option n (0 none) as the answer; false when a second click on the checked option
// cleared the field, which stays open.
bool FieldEdit::TakeOption(int n) {
  const std::string text = n >= 1 && n <= 7 ? options_[static_cast<size_t>(n)] : std::string();
  const bool blank = Trim(text).empty();
  if (n >= 1 && n <= 7 && !w_.OptionChecked(n - 1) && !blank) {
    w_.SetOptionChecked(n - 1, false);
    v_.clear();
    LayOutOptions();
    marked_ = 0;
    f_.ClaimAction = act::kNone;
    return false;
  }
  f_.ClaimAnswerText = Trim(OptionAnswer(n, text, blank));
  w_.HideOptions();
  AfterOption();
  return true;
}

void FieldEdit::AfterOption() {
  std::string& answer = f_.ClaimAnswerText;
  if (d_ == kRelationLine) {
    std::string& line = EditLine(parts_.editor, kRelationLine);
    const std::string before = line;
    line = answer;
    Apply(answer, kRelationLine);
    answer = EditLine(parts_.editor, kRelationLine);
    EditLine(parts_.editor, kRelationLine) = before;
  }
  if ((box_ == kBoxInsurerOrFlag || box_ == kBoxPrintDate) && !ForPrompt()) {
    std::string& entry = EditLine(parts_.editor, 100 + Insurer());
    const bool yes = answer == "Y" || answer == "1", no = answer == "N" || answer == "2";
    if (yes || no) entry = RewriteTemplateFlag(entry, box_, yes);
    DrawClaimFieldValue(parts_.Sources(), w_, kTemplateField + kBlankFirst);
    DrawClaimFieldBox(parts_.form, w_, kTemplateField);
    if (UCase(Setting(st_.settings, 39)) != UCase(entry) && Ask("Make this the default for new clients?")) {
      st_.settings.StoreLine(39, entry);
    }
  }
  if (f_.ClaimAction != act::kKeepClick) f_.ClaimAction = act::kNone;
}

void FieldEdit::Leave() {
  if (Pos(field_, kFieldSource) > kSourceServiceDate) f_.ServiceLineField = static_cast<int16_t>(field_);
  const int16_t a = f_.ClaimAction;
  if (a != act::kScroll && a != act::kFocusLost && a != act::kKeepClick) f_.ClaimAction = act::kNone;
  f_.EditingField = 0;
}

}  // namespace field_edit

ClaimFieldSources ClaimEditParts::Sources() const { return {form, claimPrint, editor, record, frame.settings}; }

void EditHcfaField(const ClaimEditParts& parts, ClaimWindow& window, int16_t& field) {
  field_edit::FieldEdit edit(parts, window, field);
  edit.Run();
}

}  // namespace claims
