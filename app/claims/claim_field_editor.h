// The parts of the claim form's field editor, shared by the files that hold its stages: the
// entry and the wait (claim_field_edit.cpp), the stores and the redraw (claim_field_store.cpp),
// the diagnosis list and the demonstration (claim_field_diagnosis.cpp). Not for other code.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "claims/claim_editor.h"
#include "claims/claim_field_edit.h"
#include "claims/claim_field_table.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "intake_fees/fee_box_state.h"
#include "intake_fees/fee_state.h"
#include "record_editor/editor_state.h"

namespace claims::field_edit {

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

namespace act = claim_action;

inline constexpr int kMbIconQuestion = 32;
inline constexpr int kFeeField = 81;
inline constexpr int kBillingStartField = 82;
inline constexpr int kTemplateField = 83;
inline constexpr int kPrintDateField = 69;
inline constexpr int kRelationField = 13;
inline constexpr int kOtherInsuredField = 26;
inline constexpr int kRelationLine = 27;
inline constexpr int kTestingFeeLine = 42;
inline constexpr int kOtherPlanLine = 66;
inline constexpr int kSecondCarrierLine = 67;
inline constexpr int kInsuranceTypeSource = 57;
inline constexpr int kEdgeZone = 200;
inline constexpr int kCornerHeight = 100;
inline constexpr int kCornerWidth = 500;
inline constexpr int kScrollPastFields = 300;
// Compared whole with the prompt of field 104, so both texts must change together.
inline constexpr const char* kCodeListPrompt = "(DSM/ICD10)";

// Redraw asks this before it takes an answer as an option number and looks it up in options_.
bool Digit19(const std::string& s);
// The three line getters return references, so an assignment through them changes the stored line
// in place.
std::string& EditLine(record_editor::EditorState& editor, int n);
std::string& ClientLine(clients::ClientRecordState& record, int n);
std::string& Setting(frame::Settings& settings, int n);
// The fee line of a procedure number, as field 81 points at it.
int16_t FeeLineOfProcedure(int p);
// The procedure number the fee table gives a procedure text (-1 or 0 when it is none).
int LookUpProcedure(frame::FrameState& st, const intake_fees::FeeState& fees,
                    const std::vector<std::string>& clientLines, const std::string& procedureText);
// StoreFee joins the visit's own fee to the procedure text with "@", as in "90834@120"; the table
// lookup needs the text without it.
std::string BeforeAt(const std::string& s);
// The year of a typed date, 0 when it has none.
int YearOf(const std::string& date);
// The insurer's column of the fields that follow the insurer.
void SetInsurerFields(ClaimFormState& f, int insurer);

// Holds references into the parts it is given, so those must outlive the object. The stores share
// d_: StoreFee may change it midway, and the steps after it act on the new value.
class FieldEdit {
 public:
  FieldEdit(const ClaimEditParts& parts, ClaimWindow& w, int field)
      : parts_(parts), st_(parts.frame), w_(w), f_(parts.form), field_(field) {}
  void Run();

 private:
  enum class Outcome { kStoreText, kOption, kLeave, kRestart };

  // Gives a reference without a range check; the stores use it to point the fee field at another
  // line while the form is open.
  int16_t& Pos(int field, int section) {
    return f_.HcfaFieldPos[static_cast<size_t>(field)][static_cast<size_t>(section)];
  }
  std::string& Prompt(int field) { return f_.HcfaFieldPrompt[static_cast<size_t>(field)]; }
  // Anything but 2 counts as the primary insurer, including 0 when none is chosen yet.
  int Insurer() const { return f_.ClaimInsurer == 2 ? 2 : 1; }
  // Fields 81 and 1 are recognised by the first four characters of their prompts, so rewording
  // those rows changes the behaviour here.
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
    return parts_.claimPrint.ServiceLines[static_cast<size_t>(line)][static_cast<size_t>(column)];
  }
  // The service line last worked on (1..6), 0 when none.
  int CurrentServiceLine() {
    const int sf = f_.ServiceLineField;
    if (sf < 1 || sf >= kClaimFieldRows) return 0;
    const int c = Pos(sf, kFieldSource);
    if (c <= kSourceServiceDate) return 0;
    // Dates and codes of one visit fold to the same line: source 3003 gives (3 - 1) % 6 + 1 = 3,
    // and 3009 gives (9 - 1) % 6 + 1 = 3.
    return (c % 1000 - 1) % 6 + 1;
  }
  bool FeeFormField() const {
    const int d = d_;
    const bool clientMode = parts_.editor.FileEditMode == 0;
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
  // The text comes by value, so the record checks work on a copy even when the caller passes the
  // stored line itself.
  void Apply(std::string text, int line);
  void DrawField(int field, bool value);
  void RedrawWholeForm();
  void HideControls();
  void DefaultsQuestion(const std::string& before);
  bool Ask(const std::string& question) {
    // Only a plain Yes counts; any other answer is taken as No.
    return st_.screen->MessageBox(question, "", static_cast<int>(frame::kMbYesNo) + kMbIconQuestion) ==
           frame::kAnswerYes;
  }
  void Warn(const std::string& text) {
    st_.screen->MessageBox(text, "", static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
  }

  const ClaimEditParts& parts_;
  frame::FrameState& st_;  // frame's part: the screen, settings, questions, keys and month picker
  ClaimWindow& w_;
  ClaimFormState& f_;
  const int field_;
  int d_ = 0, box_ = 0, kind_ = 0, k_ = 0;
  int t1_ = 0, t2_ = 0, c1_ = 0, c2_ = 0;
  bool feePrompt_ = false;
  int marked_ = 0;
  std::string v_, templateAtEntry_;
  // Indexed by option number 1 to 7; slot 0 is not used by the redraw.
  std::array<std::string, 8> options_{};
};

}  // namespace claims::field_edit
