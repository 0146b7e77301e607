// The field editor's stores: the answer into the claim copy of the record, the settings or
// the service lines, the fee the line points at, and the field drawn again.
#include "claims/claim_field_editor.h"

#include <algorithm>
#include <cctype>

#include "base/dates.h"
#include "calendar_data/month_grid.h"
#include "clients/upper_links.h"
#include "frame/date_entry.h"
#include "frame/demo_script.h"
#include "intake_fees/procedure_table.h"

namespace claims {
namespace field_edit {

// Takes the answer as typed and keeps what can be stored at once: service dates and codes in the
// service lines, plain record lines in the editor. Option fields, settings, the other insurer's
// lines and lines shared by both insurers pass through untouched, and SecondStore deals with the
// sources above 1000 and the shared lines. Dates leave after being put into form, so a date that
// is not a service date also waits for SecondStore.
void FieldEdit::FirstStore() {
  w_.ProcessEvents();
  // Tested after the events have run, because they can close the form; the controls are then left
  // alone.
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
  // Read only after StoreFee, which may have changed d_. A visit's own fee leaves -1 and ends the
  // store here, while the testing fee for the whole client leaves 42 and is written to that line
  // below.
  const int source = d_;
  if (source < 1 || source > 1000 || OptionField()) return;
  if (IsPairLine(parts_.record, source)) return;  // written by halves below
  std::string& line = EditLine(parts_.editor, source);
  // Whatever blanks were typed, this box's text is kept with exactly one in front.
  if (box_ == 190) answer = " " + LTrim(answer);
  // These two lines hold a template name and, from the colon on, the code list. Only the name can
  // be typed here: with "CMS1500:ICD10" stored, the answer "HCFA1500:DSM" gives "HCFA1500:ICD10".
  // The kept suffix is at most 30 characters, colon included.
  if (source == 101 || source == 102) {
    const int colon = InStr(line, ":");
    const std::string suffix = colon > 0 ? Left(Mid(line, colon), 30) : std::string();
    const int typed = InStr(answer, ":");
    line = (typed > 0 ? Left(answer, typed - 1) : answer) + suffix;
  } else {
    const std::string before = line;
    if (Left(answer, 5) != "96101") line = answer;
    // A new billing start makes the form dirty, and End then closes it instead of drawing it
    // again. A change of case alone does not count.
    if (field_ == kBillingStartField && UCase(answer) != UCase(before)) parts_.claimPrint.ClaimFormDirty = 1;
    Apply(answer, source);
    DefaultsQuestion(before);
  }
  // The answer is read back from the line, so Redraw shows what was kept, such as a template name
  // with its suffix.
  answer = EditLine(parts_.editor, source);
}

void FieldEdit::DefaultsQuestion(const std::string& before) {
  // Boxes 242 and 243 are place of service and EMG, whose defaults are settings 68 and 69.
  const int setting = box_ == 242 ? 68 : box_ == 243 ? 69 : 0;
  if (setting == 0) return;
  std::string& line = EditLine(parts_.editor, d_);
  // Asks only when the line really changed and also differs from the present default, ignoring
  // case in both.
  if (UCase(line) == UCase(before) || UCase(line) == UCase(Setting(st_.settings, setting))) return;
  if (!Ask("Make this the default for new clients?")) return;
  // An emptied line becomes one blank, in the record as well as in the setting, since line is a
  // reference.
  if (line.empty()) line = " ";
  st_.settings.StoreLine(setting, line);
}

void FieldEdit::StoreServiceDate() {
  const int n = d_ - kSourceServiceDate;
  Service(n, 1) = f_.ClaimAnswerText;
  // A visit that already has a code keeps it when only its date changes.
  if (!Service(n, 2).empty()) return;
  // A later visit takes code and procedure number from the line above, so a row of equal visits
  // needs only dates. If that line is empty, this one stays empty too.
  if (n >= 2) {
    Service(n, 2) = Service(n - 1, 2);
    Service(n, 4) = Service(n - 1, 4);
    return;
  }
  // The 45-minute psychotherapy code of the visit's own year.
  int year = YearOf(f_.ClaimAnswerText);
  // A date without a readable year counts as the current year. A 2012 visit gets 90806 and a 2013
  // visit 90834.
  if (year == 0) year = st_.clock.Now().year;
  Service(n, 2) = year > 2012 ? "90834" : "90806";
}

void FieldEdit::StoreProcedure() {
  const int n = d_ - kSourceServiceCode;
  // Spelling is levelled before the compare below: "cpt 90834" becomes "CPT 90834", loses its
  // first three characters and then the blank, leaving "90834".
  std::string a = UCase(LTrim(f_.ClaimAnswerText));
  if (Left(a, 6) == "C.P.T.") a = Mid(a, 7);
  if (Left(a, 3) == "CPT") a = Mid(a, 4);
  a = LTrim(a);
  // A procedure belongs to a visit: without its date it is not kept.
  if (InStr(Service(n, 1), "/") == 0) {
    st_.screen->MessageBox(
        "Enter a new service date or click on an existing one before attempting to define the fee or procedure code.",
        "", frame::kMbOk);
    // The refused text is replaced by the code still stored, so the field shows what the record
    // holds.
    f_.ClaimAnswerText = Service(n, 2);
    return;
  }
  // The stored number comes first, so an unchanged code keeps its procedure without a lookup; -1
  // marks a fee of its own and is carried over too.
  const int p = static_cast<int>(Val(Service(n, 4)));
  if (p != 0) f_.ClaimProcedure = static_cast<int16_t>(p);
  if (a != Service(n, 2)) {
    Service(n, 2) = a;
    w_.EnableProcedureMenu(false);
    // The lookup sees only the text before "@", while column 2 keeps the whole text with its fee.
    const int q = LookUpProcedure(st_, parts_.fees, parts_.record.ClientLines, BeforeAt(a));
    f_.ClaimProcedure = static_cast<int16_t>(q);
    Service(n, 4) = std::to_string(q);
  }
  f_.ClaimAnswerText = a;
  // Must follow the assignments of ClaimProcedure, as the fee field's source is derived from it;
  // the field is then drawn with the new fee.
  Pos(kFeeField, kFieldSource) = FeeLineOfProcedure(f_.ClaimProcedure);
  DrawField(kFeeField, true);
}

// A fee typed for the service line worked on: the visit's own fee, or the client's testing fee.
void FieldEdit::StoreFee() {
  // FirstStore calls this only when the current service line is above 0, so the index is 1 to 6.
  const int line = CurrentServiceLine();
  std::string& procedure = Service(line, 2);
  const std::string t = BeforeAt(procedure);
  int q = LookUpProcedure(st_, parts_.fees, parts_.record.ClientLines, t);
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
  // Asks nothing when the code carries no fee of its own and the typed fee equals the client's
  // testing fee.
  if (UCase(procedure) != UCase(t) || UCase(fee) != UCase(EditLine(parts_.editor, kTestingFeeLine))) {
    // A code that already holds "@" keeps its own fee without a question, because the second
    // operand is then not evaluated.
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
  // Comes last so that an own fee overrides the line set just above.
  if (d_ == -1) Pos(kFeeField, kFieldSource) = -1;
}

void FieldEdit::DrawField(int field, bool value) {
  DrawClaimFieldLabel(parts_.form, w_, field + kBlankFirst);
  if (value) DrawClaimFieldValue(parts_.Sources(), w_, field + kBlankFirst);
  DrawClaimFieldBox(parts_.form, w_, field);
}

void FieldEdit::Redraw() {
  w_.ProcessEvents();
  // A kept click and a scroll must outlive this redraw for the steps that follow; other actions
  // end here.
  if (f_.ClaimAction != act::kKeepClick && f_.ClaimAction != act::kScroll) f_.ClaimAction = act::kNone;
  if (f_.FormClosing == 1) return;
  DrawClaimFieldBox(parts_.form, w_, field_ + kBlankFirst);
  DrawClaimFieldBox(parts_.form, w_, field_ + kBlankFirst);
  DrawClaimFieldLabel(parts_.form, w_, field_);
  std::string text = f_.ClaimAnswerText;
  if (kind_ > 10 && kind_ < 80 && Digit19(text)) {
    const int n = static_cast<int>(Val(text));
    // An answer given as a number is drawn as its choice: "2" shows options_[2]. Numbers above 7
    // give an empty text.
    text = n >= 1 && n <= 7 ? options_[static_cast<size_t>(n)] : std::string();
    if (text.empty() && d_ > 0) EditLine(parts_.editor, d_ % 1000).clear();
  }
  const int room = X(c2_ - c1_);
  // The text is first cut to a number of characters, the room divided by the rows shown, with a
  // guard against division by zero. The loop below then drops one character at a time until the
  // measured width fits.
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
  // The tests run from the highest source range down, each with only a lower bound. A service
  // source would also pass the later ones, so their order must stay.
  if (d_ > kSourceServiceDate) return true;
  if (d_ > kSourceOtherInsurer) {
    std::string& line = EditLine(parts_.editor, d_ - kSourceOtherInsurer);
    line = StoreOtherInsurerHalf(line, answer, insurer);
    return true;
  }
  if (d_ > kSourceSettings) {
    const int n = d_ - kSourceSettings;
    st_.settings.StoreLine(n, StoreSettingsLine(Setting(st_.settings, n), answer));
    return true;
  }
  if (d_ >= 1) {
    RePointFee();
    if (CodeListField()) {
      CodeListSwitch();
      return true;
    }
    std::string& line = EditLine(parts_.editor, d_);
    const std::string before = line;
    line = StoreInsurerHalf(line, answer, insurer, IsPairLine(parts_.record, d_));
    // The record checks run again only if this store altered the line; one already stored whole is
    // not checked twice.
    if (line != before) {
      f_.ClaimAnswerText = line;
      Apply(line, d_);
    }
    return true;
  }
  if (box_ == kBoxInsurerOrFlag && !ForPrompt()) {
    DrawClaimFieldValue(parts_.Sources(), w_, kTemplateField + kBlankFirst);
    return true;
  }
  if (box_ == kBoxPrintDate) {
    DrawClaimFieldValue(parts_.Sources(), w_, kPrintDateField + kBlankFirst);
    DrawClaimFieldValue(parts_.Sources(), w_, kTemplateField + kBlankFirst);
    return true;
  }
  return false;
}

// "(DSM/ICD10)": the list suffix of the insurer's template line and the list it names.
void FieldEdit::CodeListSwitch() {
  if (f_.ClaimInsurer == 0) f_.ClaimInsurer = 1;
  const int n = 100 + Insurer();
  std::string& line = EditLine(parts_.editor, n);
  const int colon = InStr(line, ":");
  // Only the part after the colon changes: "CMS1500:DSM" with the answer "ICD10" becomes
  // "CMS1500:ICD10". FirstStore skips this field because it is an option field.
  line = (colon > 0 ? Left(line, colon - 1) : line) + ":" + f_.ClaimAnswerText;
  LoadClaimCodeList(st_, parts_.editor, parts_.form, w_);
  // Compared with the line as it was when the field was entered, so switching back to that list
  // runs no record checks.
  if (EditLine(parts_.editor, n) != templateAtEntry_) {
    f_.ClaimAnswerText = EditLine(parts_.editor, n);
    Apply(EditLine(parts_.editor, n), n);
  }
}

void FieldEdit::RePointFee() {
  int c = f_.ClaimProcedure;
  if (c == 0) {
    const int day = parts_.main.CursorDay, row = parts_.main.CursorSlot;
    if (day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows)
      c = parts_.grid.SlotNums(day, row, calendar_data::kProcedure);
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
  // A dirty form is not drawn again but marked for closing, which is how a changed billing start
  // takes effect.
  if (f_.FormClosing == 1 || parts_.claimPrint.ClaimFormDirty == 1) {
    f_.FormClosing = 1;
    return;
  }
  w_.HideDiagnosisBox();
  DrawClaimFieldValue(parts_.Sources(), w_, field_ + kBlankFirst);
  DrawClaimFieldBox(parts_.form, w_, field_);
  // The next two fields are drawn again too. The bound keeps both inside the table: with 108
  // fields, 105 still redraws 106 and 107, and 106 redraws none.
  if (field_ < f_.HcfaFieldCount - 2) {
    for (int g = field_ + 1; g <= field_ + 2; ++g) {
      DrawClaimFieldLabel(parts_.form, w_, g);
      if (d_ > 0) DrawClaimFieldValue(parts_.Sources(), w_, g);
      DrawClaimFieldBox(parts_.form, w_, g);
    }
  }
}

// The record checks of a line the claim form changed.
void FieldEdit::Apply(std::string text, int line) {
  // The slot text is handed over before the record checks and forgotten after them, so both calls
  // belong together around ApplyInfoLineEdit.
  parts_.clients.HandOverSlotText(w_.AnswerText());
  // Saved and put back, so the form's layout is the same after the checks whatever they do to the
  // row height.
  const int16_t rowHeight = f_.HcfaRowHeight;
  int16_t n = static_cast<int16_t>(line), third = 0, answer = 0;
  std::string required;
  clients::ApplyInfoLineEdit(parts_.record, text, n, third, answer, required);
  f_.HcfaRowHeight = rowHeight;
  parts_.clients.ForgetSlotText();
  w_.BringToFront();
}

}  // namespace field_edit

}  // namespace claims
