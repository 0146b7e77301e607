// The field editor of the on-screen CMS-1500. One call runs through fixed stages: entry
// (where the field's control goes), its current value, the control, the wait for the user,
// the option answer of a choice field, the first store, the redraw, the second store and the
// leaving. The window's events only post codes in ClaimFormState; the wait polls them.
#include "claims/claim_field_edit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "app_state.h"
#include "base/dates.h"
#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "claims/claim_editor.h"
#include "claims/claim_field_table.h"
#include "frame/date_entry.h"
#include "frame/demo_script.h"
#include "intake_fees/procedure_table.h"
#include "record_editor/info_line_rules.h"

namespace claims {

using base::InStr;
using base::LCase;
using base::Left;
using base::Len;
using base::LTrim;
using base::Mid;
using base::Right;
using base::Trim;
using base::UCase;
using base::Val;

namespace {

namespace act = claim_action;

constexpr int kMbIconQuestion = 32;
constexpr int kFeeField = 81;
constexpr int kBillingStartField = 82;
constexpr int kTemplateField = 83;
constexpr int kPrintDateField = 69;
constexpr int kRelationField = 13;
constexpr int kOtherInsuredField = 26;
constexpr int kRelationLine = 27;
constexpr int kTestingFeeLine = 42;
constexpr int kOtherPlanLine = 66;
constexpr int kSecondCarrierLine = 67;
constexpr int kInsuranceTypeSource = 57;
constexpr int kEdgeZone = 200;
constexpr int kCornerHeight = 100;
constexpr int kCornerWidth = 500;
constexpr int kScrollPastFields = 300;
const char* const kCodeListPrompt = "(DSM/ICD10)";

bool Digit19(const std::string& s) { return !s.empty() && s[0] >= '1' && s[0] <= '9'; }

std::string& EditLine(AppState& st, int n) {
  auto& lines = st.editor.EditLines;
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= lines.size()) lines.resize(static_cast<size_t>(n) + 1);
  return lines[static_cast<size_t>(n)];
}

std::string& ClientLine(AppState& st, int n) {
  auto& lines = st.record.ClientLines;
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= lines.size()) lines.resize(static_cast<size_t>(n) + 1);
  return lines[static_cast<size_t>(n)];
}

std::string& Setting(AppState& st, int n) {
  auto& ud = st.settings.UserData;
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= ud.size()) ud.resize(static_cast<size_t>(n) + 1);
  return ud[static_cast<size_t>(n)];
}

// The fee line of a procedure number, as field 81 points at it.
int16_t FeeLineOfProcedure(int p) {
  if (p == -1) return -1;
  if (p >= 1 && p <= 9) return static_cast<int16_t>(37 + p);
  if (p == 10) return 48;
  if (p >= 11 && p <= 16) return static_cast<int16_t>(100 + p);
  return 38;
}

// The procedure number the fee table gives a procedure text (-1 or 0 when it is none).
int LookUpProcedure(AppState& st, const std::string& procedureText) {
  std::string text = procedureText, head, fee;
  int procedure = 0;
  intake_fees::ProcedureLookup(st, text, head, procedure, fee);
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

class FieldEdit {
 public:
  FieldEdit(AppState& st, ClaimWindow& w, int field) : st_(st), w_(w), f_(st.claimForm), field_(field) {}
  void Run();

 private:
  enum class Outcome { kStoreText, kOption, kLeave, kRestart };

  int16_t& Pos(int field, int section) {
    return f_.HcfaFieldPos[static_cast<size_t>(field)][static_cast<size_t>(section)];
  }
  std::string& Prompt(int field) { return f_.HcfaFieldPrompt[static_cast<size_t>(field)]; }
  int Insurer() const { return f_.ClaimInsurer == 2 ? 2 : 1; }
  bool FeePrompt() { return Left(Prompt(field_), 4) == "Fee "; }
  bool ForPrompt() { return Left(Prompt(field_), 4) == "For "; }
  bool CodeListField() { return Prompt(field_) == kCodeListPrompt; }
  bool OptionField() const { return kind_ >= 10 && kind_ <= 70; }
  bool Diagnosis() const { return d_ >= 7 && d_ <= 9; }
  bool ServiceDate() const { return d_ > kSourceServiceDate && d_ <= kSourceServiceDate + 6; }
  bool ServiceCode() const { return d_ > kSourceServiceCode && d_ <= kSourceServiceCode + 6; }
  int X(double column) const { return static_cast<int>(std::floor(f_.HcfaColumnWidth * column)); }
  int Top() const { return f_.HcfaTopOffset + f_.HcfaRowHeight * (t1_ - f_.HcfaFirstLine); }
  std::string& Service(int line, int column) {
    return st_.claimPrint.ServiceLines[static_cast<size_t>(line)][static_cast<size_t>(column)];
  }
  // The service line last worked on (1..6), 0 when none.
  int CurrentServiceLine() {
    const int sf = f_.ServiceLineField;
    if (sf < 1 || sf >= kClaimFieldRows) return 0;
    const int c = Pos(sf, kFieldSource);
    if (c <= kSourceServiceDate) return 0;
    return (c % 1000 - 1) % 6 + 1;
  }
  bool FeeFormField() const {
    const int d = d_;
    const bool clientMode = st_.editor.FileEditMode == 0;
    return feePrompt_ || d == 29 || d == 67 || d == 1001 ||
           (clientMode && ((d >= 38 && d <= 48 && d != 47) || (d >= 111 && d <= 116)));
  }

  void Geometry();
  bool ReadValue();
  bool ShowControl();
  int FeeRow();
  void FeeForm();
  Outcome Wait();
  bool Passes(int16_t& pass, bool& clicked);
  void DemoPass();
  void ComboText();
  bool DiagnosisSearch();
  bool InsurerSwitch();
  void LayOutOptions();
  bool TakeOption(int n);
  void AfterOption();
  void FirstStore();
  void StoreServiceDate();
  void StoreProcedure();
  void StoreFee();
  void Redraw();
  bool SecondStore();
  void CodeListSwitch();
  void RePointFee();
  void End();
  void Leave();
  void Apply(std::string text, int line);
  void DrawField(int field, bool value);
  void RedrawWholeForm();
  void HideControls();
  void DefaultsQuestion(const std::string& before);
  bool Ask(const std::string& question) {
    return st_.screen->MessageBox(question, "", static_cast<int>(frame::kMbYesNo) + kMbIconQuestion) ==
           frame::kAnswerYes;
  }
  void Warn(const std::string& text) {
    st_.screen->MessageBox(text, "", static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
  }

  AppState& st_;
  ClaimWindow& w_;
  ClaimFormState& f_;
  const int field_;
  int d_ = 0, box_ = 0, kind_ = 0, k_ = 0;
  int t1_ = 0, t2_ = 0, c1_ = 0, c2_ = 0;
  bool feePrompt_ = false;
  int marked_ = 0;
  std::string v_, templateAtEntry_;
  std::array<std::string, 8> options_{};
};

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
  templateAtEntry_ = EditLine(st_, 100 + Insurer());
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
      DrawClaimFieldLabel(st_, w_, kFeeField + kBlankFirst);
      const int p = static_cast<int>(Val(Service(line, 4)));
      if (p > 0) Pos(kFeeField, kFieldSource) = FeeLineOfProcedure(p);
      DrawClaimFieldValue(st_, w_, kFeeField + kBlankFirst);
      DrawClaimFieldBox(st_, w_, kFeeField);
    }
  } else if (d_ > kSourceOtherInsurer && d_ <= kSourceOtherInsurer + 1000) {
    v_ = OtherInsurerHalf(EditLine(st_, d_ - kSourceOtherInsurer), insurer);
  } else if (d_ > kSourceSettings && d_ <= kSourceSettings + 1000) {
    v_ = SettingsLineShown(Setting(st_, d_ - kSourceSettings));
  } else if (CodeListField()) {
    const std::string& entry = EditLine(st_, 100 + insurer);
    const int colon = InStr(entry, ":");
    v_ = colon > 0 ? Mid(entry, colon + 1, 30) : "2";
  } else if (d_ >= 1 && d_ <= 1000) {
    v_ = InsurerHalf(EditLine(st_, d_), insurer, IsPairLine(st_, d_));
    if (d_ == 101 || d_ == 102) {
      const int colon = InStr(v_, ":");
      if (colon > 0) v_ = Left(v_, colon - 1);
    }
  } else if (d_ == -1) {
    const int line = CurrentServiceLine();
    if (line == 0 || InStr(Service(line, 1), "/") == 0) return false;
    v_ = "Fee for: " + Service(line, 2);
  } else if (box_ == kBoxInsurerOrFlag || box_ == kBoxPrintDate) {
    const std::string entry = UCase(EditLine(st_, 100 + insurer));
    if (ForPrompt()) v_ = std::to_string(insurer);
    else if (box_ == kBoxInsurerOrFlag) v_ = InStr(entry, "ALT") > 0 || InStr(entry, "ALX") > 0 ? "2" : "1";
    else v_ = InStr(entry, "X") > 0 ? "2" : "1";
  } else {
    return false;
  }
  st_.editor.EditCellText = v_;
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
  deposits::EntryBoxState& box = st_.entryBox;
  const int16_t mode = st_.editor.FileEditMode;
  int row = d_;
  if (d_ == 1001) {
    box.GridRow = 1;
    box.GridCellText = Setting(st_, 1);
  } else {
    if (feePrompt_) {
      row = FeeRow();
      d_ = row;
      if (row > 0) Pos(kFeeField, kFieldSource) = static_cast<int16_t>(row);
    }
    if (row == -1) {
      const int line = CurrentServiceLine();
      box.GridCellText = "Fee for  " + (line > 0 ? Service(line, 2) : std::string());
    } else if (mode == 0 && (row == 29 || row == 67)) {
      box.GridCellText = EditLine(st_, row);
    } else {
      const auto& prompts = st_.record.FieldPrompts;
      const std::string prompt =
          row >= 0 && static_cast<size_t>(row) < prompts.size()
              ? Mid(prompts[static_cast<size_t>(row)][static_cast<size_t>(mode == 1 ? 1 : 0)], 8, 100)
              : std::string();
      box.GridCellText = prompt + "@" + EditLine(st_, row);
    }
    box.GridRow = static_cast<int16_t>(row);
    if (mode == 0 && row != -1) box.GridRow = static_cast<int16_t>(row + 1000);
  }
  st_.FileError = 0;
  w_.ProcessEvents();
  if (st_.feeBox.Show) st_.feeBox.Show();
  // A testing fee other than the client's and the default one may be this visit's alone.
  if (row == kTestingFeeLine && box.GridCellText != Setting(st_, 31) && box.GridCellText != EditLine(st_, 42))
    box.GridRow = -1;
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
      if (UCase(EditLine(st_, kOtherPlanLine)) != "Y")
        Warn("For this information to print, you must answer 'Y' in box 11d to indicate that there is another "
             "health benefit plan.");
      if (EditLine(st_, kSecondCarrierLine).empty()) {
        EditLine(st_, kSecondCarrierLine) = "@Unknown";
        ClientLine(st_, kSecondCarrierLine) = "@Unknown";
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
    if (st_.claimPrint.ClaimFormDirty == 1) return Outcome::kLeave;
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
      st_.monthPick.day = 0;
      st_.input.PendingKey = 13;
      f_.ClaimAction = act::kLeave;
    }
    // A program that is ending (the calendar window closed during the demonstration) reads
    // no more of the script and leaves the form as its closing would.
    if (st_.dialog.DemoMode == 1 && !st_.input.EndRequested) DemoPass();
    if (!w_.WaitStep() || st_.input.EndRequested) {
      st_.main.AbortRequest = 1;
      f_.FormClosing = 1;
    }
    // Leaving the editor takes the answer as it stands.
    if (st_.main.AbortRequest == 1 && f_.ClaimAction == act::kNone) f_.ClaimAction = act::kLeave;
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

// One line of the demonstration script, played in place of the user.
void FieldEdit::DemoPass() {
  constexpr int kPromptTop = 100;
  const auto endProgram = [this] {
    st_.input.EndRequested = true;
    st_.main.AbortRequest = 1;
  };
  const auto prompt = [&](const std::string& text) {
    if (frame::DemoPrompt(st_, Left(text, 1200), kPromptTop)) return true;
    endProgram();
    return false;
  };
  w_.ShowWindow();
  std::string line;
  if (!st_.dialog.Script.ReadLine(line)) {
    // The script has run out: the viewer takes over the form.
    st_.dialog.DemoMode = 0;
    return;
  }
  int16_t& key = st_.input.PendingKey;
  if (Left(line, 1) == "#") {
    const double v = base::RoundHalfEven(Val(Mid(line, 2, 80)));
    const long n = v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<long>(v);
    key = static_cast<int16_t>(n % 256);
    if (key == 48) {
      f_.ClaimAction = act::kLeave;
      key = 13;
      w_.SetDiagnosisIndex(w_.DiagnosisIndex() + 1);
      f_.ClaimAnswerText = w_.DiagnosisText();
      std::string next;
      if (prompt(Mid(line, 5)) && st_.dialog.Script.ReadLine(next)) prompt(next);
    } else if (key == 47) {
      if (!prompt(line)) return;
      st_.main.AbortRequest = 1;
      f_.ClaimAction = act::kGo;
      key = 13;
    } else if (key == 45) {
      std::string text, shown, more;
      if (!st_.dialog.Script.ReadLine(text) || !st_.dialog.Script.ReadLine(shown)) return;
      if (!prompt(shown)) return;
      w_.SetDiagnosisText(Mid(text, 2, 100));
      if (st_.dialog.Script.ReadLine(more) && !prompt(more)) return;
      f_.ClaimAction = act::kGo;
      key = 13;
    }
    return;
  }
  if (Left(line, 1) == "~") {
    w_.SetAnswerText(Mid(line, 2, 80));
    key = 13;
    if (!frame::DemoPause(st_)) endProgram();
    return;
  }
  if (line.size() > 2) {
    if (!prompt(line)) return;
    key = 13;
    f_.ClaimAction = act::kGo;
    return;
  }
  if (!line.empty()) {
    key = static_cast<unsigned char>(line[0]);
    return;
  }
  key = 13;
  f_.ClaimAction = act::kGo;
  if (!frame::DemoPause(st_)) endProgram();
}

// What a pick or typing in the diagnosis list means.
void FieldEdit::ComboText() {
  const auto& list = st_.settings.DiagnosisList;
  const int count = std::min<int>(st_.settings.DiagnosisCount, static_cast<int>(list.size()));
  const auto entry = [&](int i) { return i >= 0 && i < count ? list[static_cast<size_t>(i)] : std::string(); };
  std::string& answer = f_.ClaimAnswerText;
  const std::string combo = w_.DiagnosisText();
  const int index = w_.DiagnosisIndex();
  const std::string s = LTrim(combo);
  if (s.empty() || !(s[0] == '.' || Digit19(s))) {
    const int p1 = InStr(s, "(");
    const int p2 = p1 > 0 ? InStr(p1, s, ")") : 0;
    if (p1 > 0 && p2 > 0 && Digit19(Mid(s, p1 + 1, 1)) && InStr(p1, s, ".") > 0) {
      answer = Mid(s, p1 + 1, p2 - p1 - 1);
    } else if (!(p1 > 0 && p2 > 0) && !s.empty() && s[0] != '(' && s[0] != '0') {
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
  if (continuation)
    while (j > 2 && Left(entry(j), 1) == " ") --j;
  answer = entry(j);
  if (Left(answer, 9) == "   (code ") {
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
      if (Digit19(target) && dot > 0) target = Left(target, dot);
    } else {
      answer = remembered;
      target = UCase(Mid(remembered, 2));
    }
    const std::string whole = UCase(Mid(answer, 2));
    int hit = -1;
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
    f_.DiagnosisSearchIndex = static_cast<int16_t>(std::max(0, w_.DiagnosisIndex()));
    return true;
  }
  const int index = w_.DiagnosisIndex();
  const bool marked = Left(answer, 3) == "  X" || Left(answer, 3) == "  I" || Left(answer, 3) == "  V";
  const char first = answer.empty() ? ' ' : answer[0];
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
    st_.claimPrint.ClaimFormDirty = 1;
    f_.ClaimInsurerSaved = f_.ClaimInsurer;
    LoadClaimCodeList(st_, w_);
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
    DrawClaimFieldLabel(st_, w_, g);
    const int box = Pos(g, kFieldBox);
    if (Pos(g, kFieldSource) > 0 || box == kBoxInsurerOrFlag || box == kBoxPrintDate) DrawClaimFieldValue(st_, w_, g);
    DrawClaimFieldBox(st_, w_, g);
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
    std::string& line = EditLine(st_, kRelationLine);
    const std::string before = line;
    line = answer;
    Apply(answer, kRelationLine);
    answer = EditLine(st_, kRelationLine);
    EditLine(st_, kRelationLine) = before;
  }
  if ((box_ == kBoxInsurerOrFlag || box_ == kBoxPrintDate) && !ForPrompt()) {
    std::string& entry = EditLine(st_, 100 + Insurer());
    const bool yes = answer == "Y" || answer == "1", no = answer == "N" || answer == "2";
    if (yes || no) entry = RewriteTemplateFlag(entry, box_, yes);
    DrawClaimFieldValue(st_, w_, kTemplateField + kBlankFirst);
    DrawClaimFieldBox(st_, w_, kTemplateField);
    if (UCase(Setting(st_, 39)) != UCase(entry) && Ask("Make this the default for new clients?")) {
      Setting(st_, 39) = entry;
      st_.settings.UserDataChanged = 1;
    }
  }
  if (f_.ClaimAction != act::kKeepClick) f_.ClaimAction = act::kNone;
}

void FieldEdit::FirstStore() {
  w_.ProcessEvents();
  if (f_.FormClosing == 0) {
    HideControls();
    w_.ProcessEvents();
  }
  std::string& answer = f_.ClaimAnswerText;
  if (kind_ == 80) {
    frame::FixDateEntry(st_, answer);
    if (ServiceDate()) StoreServiceDate();
    return;
  }
  if (ServiceCode()) {
    StoreProcedure();
    return;
  }
  if (CurrentServiceLine() > 0) StoreFee();
  const int source = d_;
  if (source < 1 || source > 1000 || OptionField()) return;
  if (IsPairLine(st_, source)) return;  // written by halves below
  std::string& line = EditLine(st_, source);
  if (box_ == 190) answer = " " + LTrim(answer);
  if (source == 101 || source == 102) {
    const int colon = InStr(line, ":");
    const std::string suffix = colon > 0 ? Left(Mid(line, colon), 30) : std::string();
    const int typed = InStr(answer, ":");
    line = (typed > 0 ? Left(answer, typed - 1) : answer) + suffix;
  } else {
    const std::string before = line;
    if (Left(answer, 5) != "96101") line = answer;
    if (field_ == kBillingStartField && UCase(answer) != UCase(before)) st_.claimPrint.ClaimFormDirty = 1;
    Apply(answer, source);
    DefaultsQuestion(before);
  }
  answer = EditLine(st_, source);
}

void FieldEdit::DefaultsQuestion(const std::string& before) {
  const int setting = box_ == 242 ? 68 : box_ == 243 ? 69 : 0;
  if (setting == 0) return;
  std::string& line = EditLine(st_, d_);
  if (UCase(line) == UCase(before) || UCase(line) == UCase(Setting(st_, setting))) return;
  if (!Ask("Make this the default for new clients?")) return;
  if (line.empty()) line = " ";
  Setting(st_, setting) = line;
  st_.settings.UserDataChanged = 1;
}

void FieldEdit::StoreServiceDate() {
  const int n = d_ - kSourceServiceDate;
  Service(n, 1) = f_.ClaimAnswerText;
  if (!Service(n, 2).empty()) return;
  if (n >= 2) {
    Service(n, 2) = Service(n - 1, 2);
    Service(n, 4) = Service(n - 1, 4);
    return;
  }
  // The 45-minute psychotherapy code of the visit's own year.
  int year = YearOf(f_.ClaimAnswerText);
  if (year == 0) year = st_.clock.Now().year;
  Service(n, 2) = year > 2012 ? "90834" : "90806";
}

void FieldEdit::StoreProcedure() {
  const int n = d_ - kSourceServiceCode;
  std::string a = UCase(LTrim(f_.ClaimAnswerText));
  if (Left(a, 6) == "C.P.T.") a = Mid(a, 7);
  if (Left(a, 3) == "CPT") a = Mid(a, 4);
  a = LTrim(a);
  // A procedure belongs to a visit: without its date it is not kept.
  if (InStr(Service(n, 1), "/") == 0) {
    st_.screen->MessageBox(
        "Enter a new service date or click on an existing one before attempting to define the fee or procedure code.",
        "", frame::kMbOk);
    f_.ClaimAnswerText = Service(n, 2);
    return;
  }
  const int p = static_cast<int>(Val(Service(n, 4)));
  if (p != 0) f_.ClaimProcedure = static_cast<int16_t>(p);
  if (a != Service(n, 2)) {
    Service(n, 2) = a;
    w_.EnableProcedureMenu(false);
    const int q = LookUpProcedure(st_, BeforeAt(a));
    f_.ClaimProcedure = static_cast<int16_t>(q);
    Service(n, 4) = std::to_string(q);
  }
  f_.ClaimAnswerText = a;
  Pos(kFeeField, kFieldSource) = FeeLineOfProcedure(f_.ClaimProcedure);
  DrawField(kFeeField, true);
}

// A fee typed for the service line worked on: the visit's own fee, or the client's testing fee.
void FieldEdit::StoreFee() {
  const int line = CurrentServiceLine();
  std::string& procedure = Service(line, 2);
  const std::string t = BeforeAt(procedure);
  int q = LookUpProcedure(st_, t);
  const int source = d_ % 2000;
  if (!feePrompt_ || (source != -1 && source != kTestingFeeLine)) return;
  const std::string fee = f_.ClaimAnswerText;
  if (q != 5 && source != kTestingFeeLine) {
    procedure = t + "@" + fee;
    Service(line, 4) = "-1";
    f_.ClaimProcedure = -1;
    d_ = -1;
    Pos(kFeeField, kFieldSource) = -1;
    return;
  }
  if (UCase(procedure) != UCase(t) || UCase(fee) != UCase(EditLine(st_, kTestingFeeLine))) {
    const bool own = InStr(procedure, "@") > 0 ||
                     Ask("Do you want the fee for psychological testing on " + Service(line, 1) +
                         " to be individually defined rather than to apply for all psych testing for this " +
                         st_.settings.ClientTerm + "? ");
    if (own) {
      q = 0;
      d_ = -1;
      f_.ClaimProcedure = -1;
      procedure = t + "@" + fee;
      Service(line, 4) = "-1";
    } else {
      q = 5;
      d_ = kTestingFeeLine;
      procedure = t;
      Service(line, 4) = "5";
    }
  }
  if (q > 0) Pos(kFeeField, kFieldSource) = FeeLineOfProcedure(q);
  if (d_ == -1) Pos(kFeeField, kFieldSource) = -1;
}

void FieldEdit::DrawField(int field, bool value) {
  DrawClaimFieldLabel(st_, w_, field + kBlankFirst);
  if (value) DrawClaimFieldValue(st_, w_, field + kBlankFirst);
  DrawClaimFieldBox(st_, w_, field);
}

void FieldEdit::Redraw() {
  w_.ProcessEvents();
  if (f_.ClaimAction != act::kKeepClick && f_.ClaimAction != act::kScroll) f_.ClaimAction = act::kNone;
  if (f_.FormClosing == 1) return;
  DrawClaimFieldBox(st_, w_, field_ + kBlankFirst);
  DrawClaimFieldBox(st_, w_, field_ + kBlankFirst);
  DrawClaimFieldLabel(st_, w_, field_);
  std::string text = f_.ClaimAnswerText;
  if (kind_ > 10 && kind_ < 80 && Digit19(text)) {
    const int n = static_cast<int>(Val(text));
    text = n >= 1 && n <= 7 ? options_[static_cast<size_t>(n)] : std::string();
    if (text.empty() && d_ > 0) EditLine(st_, d_ % 1000).clear();
  }
  const int room = X(c2_ - c1_);
  if (f_.HcfaRowsShown > 0) text = Left(text, room / f_.HcfaRowsShown);
  while (!text.empty() && w_.TextWidth(text, true) > room) text.pop_back();
  w_.DrawText(static_cast<int>(std::floor(f_.HcfaColumnWidth * c1_ + 1)),
              (t1_ - f_.HcfaFirstLine) * f_.HcfaRowHeight + f_.HcfaTopOffset, text, ClaimInk::kValue);
}

// The second store, by the field's data source; false when the field needs no redraw of
// its neighbours.
bool FieldEdit::SecondStore() {
  const std::string& answer = f_.ClaimAnswerText;
  const int insurer = Insurer();
  if (d_ > kSourceServiceDate) return true;
  if (d_ > kSourceOtherInsurer) {
    std::string& line = EditLine(st_, d_ - kSourceOtherInsurer);
    line = StoreOtherInsurerHalf(line, answer, insurer);
    return true;
  }
  if (d_ > kSourceSettings) {
    std::string& line = Setting(st_, d_ - kSourceSettings);
    line = StoreSettingsLine(line, answer);
    st_.settings.UserDataChanged = 1;
    return true;
  }
  if (d_ >= 1) {
    RePointFee();
    if (CodeListField()) {
      CodeListSwitch();
      return true;
    }
    std::string& line = EditLine(st_, d_);
    const std::string before = line;
    line = StoreInsurerHalf(line, answer, insurer, IsPairLine(st_, d_));
    if (line != before) {
      f_.ClaimAnswerText = line;
      Apply(line, d_);
    }
    return true;
  }
  if (box_ == kBoxInsurerOrFlag && !ForPrompt()) {
    DrawClaimFieldValue(st_, w_, kTemplateField + kBlankFirst);
    return true;
  }
  if (box_ == kBoxPrintDate) {
    DrawClaimFieldValue(st_, w_, kPrintDateField + kBlankFirst);
    DrawClaimFieldValue(st_, w_, kTemplateField + kBlankFirst);
    return true;
  }
  return false;
}

// "(DSM/ICD10)": the list suffix of the insurer's template line and the list it names.
void FieldEdit::CodeListSwitch() {
  if (f_.ClaimInsurer == 0) f_.ClaimInsurer = 1;
  const int n = 100 + Insurer();
  std::string& line = EditLine(st_, n);
  const int colon = InStr(line, ":");
  line = (colon > 0 ? Left(line, colon - 1) : line) + ":" + f_.ClaimAnswerText;
  LoadClaimCodeList(st_, w_);
  if (EditLine(st_, n) != templateAtEntry_) {
    f_.ClaimAnswerText = EditLine(st_, n);
    Apply(EditLine(st_, n), n);
  }
}

void FieldEdit::RePointFee() {
  int c = f_.ClaimProcedure;
  if (c == 0) {
    const int day = st_.main.CursorDay, row = st_.main.CursorSlot;
    if (day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows)
      c = st_.grid.SlotNums(day, row, calendar_data::kProcedure);
  }
  f_.ClaimProcedure = static_cast<int16_t>(c);
  int16_t& fee = Pos(kFeeField, kFieldSource);
  if (c >= 1 && c <= 10) {
    if (d_ == kInsuranceTypeSource) fee = c == 10 ? 48 : static_cast<int16_t>(37 + c);
  } else if (c >= 11 && c <= 16) {
    fee = static_cast<int16_t>(100 + c);
  } else {
    fee = 38;
  }
}

void FieldEdit::End() {
  if (f_.FormClosing == 1 || st_.claimPrint.ClaimFormDirty == 1) {
    f_.FormClosing = 1;
    return;
  }
  w_.HideDiagnosisBox();
  DrawClaimFieldValue(st_, w_, field_ + kBlankFirst);
  DrawClaimFieldBox(st_, w_, field_);
  if (field_ < f_.HcfaFieldCount - 2) {
    for (int g = field_ + 1; g <= field_ + 2; ++g) {
      DrawClaimFieldLabel(st_, w_, g);
      if (d_ > 0) DrawClaimFieldValue(st_, w_, g);
      DrawClaimFieldBox(st_, w_, g);
    }
  }
}

void FieldEdit::Leave() {
  if (Pos(field_, kFieldSource) > kSourceServiceDate) f_.ServiceLineField = static_cast<int16_t>(field_);
  const int16_t a = f_.ClaimAction;
  if (a != act::kScroll && a != act::kFocusLost && a != act::kKeepClick) f_.ClaimAction = act::kNone;
  f_.EditingField = 0;
}

// The record checks of a line the claim form changed.
void FieldEdit::Apply(std::string text, int line) {
  st_.clients.SlotEntryText = w_.AnswerText();
  const int16_t rowHeight = f_.HcfaRowHeight;
  int16_t n = static_cast<int16_t>(line), third = 0, answer = 0;
  std::string required;
  record_editor::ApplyInfoLineEdit(st_, text, n, third, answer, required);
  f_.HcfaRowHeight = rowHeight;
  st_.clients.SlotEntryText.clear();
  w_.BringToFront();
}

}  // namespace

void EditHcfaField(AppState& st, ClaimWindow& window, int16_t& field) {
  FieldEdit edit(st, window, field);
  edit.Run();
}

bool IsPairLine(const AppState& st, int n) {
  const auto& prompts = st.record.FieldPrompts;
  if (n < 1 || static_cast<size_t>(n) >= prompts.size()) return false;
  return InStr(10, prompts[static_cast<size_t>(n)][0], "\\") > 0;
}

std::string InsurerHalf(const std::string& line, int insurer, bool pair) {
  const int p = InStr(line, "\\");
  if (insurer != 2) return p > 0 ? Left(line, p - 1) : line;
  if (p > 0) return Mid(line, p + 1);
  return pair ? std::string() : line;
}

std::string OtherInsurerHalf(const std::string& line, int insurer) {
  const int p = InStr(line, "\\");
  if (insurer != 2) return p > 0 ? Mid(line, p + 1) : std::string();
  return p > 0 ? Left(line, p - 1) : line;
}

std::string StoreInsurerHalf(const std::string& line, const std::string& answer, int insurer, bool pair) {
  const int p = InStr(line, "\\");
  if (!pair || p > 0) {
    if (insurer != 2) return p == 0 ? answer : answer + Mid(line, p);
    return p == 0 ? answer : Left(line, p - 1) + "\\" + answer;
  }
  if (insurer != 2) return answer;
  return answer.empty() ? line : line + "\\" + answer;
}

std::string StoreOtherInsurerHalf(const std::string& line, const std::string& answer, int insurer) {
  const int p = InStr(line, "\\");
  if (p > 0) return insurer != 2 ? Left(line, p) + answer : answer + Mid(line, p);
  if (insurer == 2) return answer;
  return answer.empty() ? line : line + "\\" + answer;
}

std::string SettingsLineShown(const std::string& line) {
  const int close = InStr(line, "}");
  if (Left(line, 1) == "{" && close > 0) return Mid(line, close + 1);
  const int open = InStr(2, line, "{");
  if (Right(line, 1) == "}" && open > 1) return Left(line, open - 1);
  return line;
}

std::string StoreSettingsLine(const std::string& line, const std::string& answer) {
  const int open = InStr(line, "{");
  if (open < 3) {
    const int close = open > 0 ? InStr(line, "}") : 0;
    return Left(line, close) + answer;
  }
  return answer + Mid(line, open);
}

std::string OptionAnswer(int option, const std::string& optionText, bool blankCaption) {
  if (option <= 0) return std::string();
  const std::string u = UCase(optionText);
  if (option <= 5 && (optionText.empty() || optionText == " ")) return std::string();
  if (option <= 5 && (u == "NO" || u == "N")) return "N";
  if (u == "YES" || u == "Y") return "Y";
  return blankCaption ? std::string() : std::to_string(option);
}

std::string RewriteTemplateFlag(const std::string& line, int box, bool yes) {
  const std::string upper = UCase(line);
  const int colon = InStr(upper, ":");
  const std::string suffix = colon > 0 ? Left(Mid(upper, colon), 40) : std::string();
  std::string n = colon > 0 ? Left(upper, colon - 1) : upper;
  const auto noDashes = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
  };
  n = noDashes(n);
  const int dot = InStr(n, ".");
  if (dot > 0) n = noDashes(Left(n, dot - 1));
  std::string marker;
  if (Left(n, 1) == "^" || Left(n, 1) == "~") {
    marker = Left(n, 1);
    n = Mid(n, 2);
  }
  const bool cms = Left(n, 3) == "CMS";
  if (!cms && Left(n, 4) != "HCFA") return line;
  const std::string p = cms ? "CMS" : "HCFA";
  const int alt = InStr(n, "ALT"), alx = InStr(n, "ALX"), x = InStr(n, "X");
  std::string name;
  if (box == kBoxInsurerOrFlag) {
    if (!yes) {
      if (n == p + "1500") name = p + "ALT";
      else if (n == p + "150X") name = p + "ALTX";
      else if (alt == 0 && alx == 0) name = Left(n, 4) + (x > 0 ? "ALX" : "ALT") + Right(n, 1);
    } else {
      if (n == p + "ALT") name = p + "1500";
      else if (n == p + "ALTX") name = p + "150X";
      else if (alx > 0) name = Left(n, alx - 1) + "X" + Right(n, 1);
      else if (alt > 0) name = Left(n, alt - 1) + Right(n, 1);
    }
  } else if (box == kBoxPrintDate) {
    const std::string lower = cms ? "CMS" : "HCFA";
    if (!yes) {
      if (n == p + "1500") name = lower + "150x";
      else if (n == p + "ALT") name = lower + "altx";
      else if (alt > 0 && x == 0) name = Left(n, 4) + "ALX" + Right(n, 1);
      else if (x == 0 && alt == 0) name = Left(n, 4) + "X" + Mid(n, 5, 1);
    } else {
      if (n == p + "150X") name = p + "1500";
      else if (n == p + "ALTX") name = p + "ALT";
      else if (alx > 0) name = Left(n, 4) + "ALT" + Mid(n, 8, 1);
      else if (x > 0 && alt == 0) name = Left(n, 4) + Right(n, 1);
    }
  }
  if (name.empty()) return line;
  return marker + name + suffix;
}

std::string CodeListOfSuffix(const std::string& templateLine) {
  const int colon = InStr(templateLine, ":");
  return colon > 0 && Mid(templateLine, colon, 2) == ":1" ? "DSMCODES" : "ICD9CODE";
}

}  // namespace claims
