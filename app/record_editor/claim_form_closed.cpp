// The record checks' view of the claim form while it is not on screen: the same field tables
// and insurer as when it shows (the info-mode flag tells the checks that it is closed), and
// nothing to draw on.
#include "app_state.h"
#include "claims/claim_form_state.h"
#include "record_editor/claim_form_share.h"

namespace record_editor {

namespace {

// Follows the state it was last asked about, so one object serves every AppState.
class ClosedForm : public ClaimFormShare {
 public:
  AppState* st = nullptr;
  int16_t& ClaimFormInfoMode() override { return st->main.ClaimFormInfoMode; }
  int16_t& ClaimInsurer() override { return st->claimForm.ClaimInsurer; }
  int FieldCount() const override { return kClaimFieldCount; }
  int16_t HcfaFieldPos(int field, int section) const override {
    // Before the form was first opened its table is empty; the template field still names
    // the insurer's template line.
    if (field == kClaimTemplateField && section == kFieldLineSection)
      return st->claimForm.ClaimInsurer == 2 ? 102 : 101;
    if (field < 0 || field >= claims::kClaimFieldRows || section < 0 || section >= claims::kClaimFieldSections)
      return 0;
    return st->claimForm.HcfaFieldPos[static_cast<size_t>(field)][static_cast<size_t>(section)];
  }
  std::string& HcfaFieldPrompt(int field) override {
    if (field < 0 || field >= claims::kClaimFieldRows) {
      outside_.clear();
      return outside_;
    }
    return st->claimForm.HcfaFieldPrompt[static_cast<size_t>(field)];
  }
  void DrawClaimFieldBox(int) override {}
  void DrawClaimFieldLabel(int) override {}
  void DrawClaimFieldValue(int) override {}

 private:
  std::string outside_;
};

}  // namespace

ClaimFormShare& LeastClaimForm(AppState& st) {
  static ClosedForm form;
  form.st = &st;
  return form;
}

}  // namespace record_editor
