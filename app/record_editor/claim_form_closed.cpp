// The record checks' view of the claim form while it is not on screen: the same field tables
// and insurer as when it shows (the info-mode flag tells the checks that it is closed), and
// nothing to draw on.
#include "claims/claim_form_state.h"
#include "frame/main_state.h"
#include "record_editor/claim_form_share.h"

namespace record_editor {

namespace {

// Follows the parts it was last asked about, so one object serves every program state.
class ClosedForm : public ClaimFormShare {
 public:
  frame::MainState* main = nullptr;
  claims::ClaimFormState* form = nullptr;
  int16_t& ClaimFormInfoMode() override { return main->ClaimFormInfoMode; }
  int16_t& ClaimInsurer() override { return form->ClaimInsurer; }
  int FieldCount() const override { return kClaimFieldCount; }
  int16_t HcfaFieldPos(int field, int section) const override {
    // Before the form was first opened its table is empty; the template field still names
    // the insurer's template line.
    if (field == kClaimTemplateField && section == kFieldLineSection)
      return form->ClaimInsurer == 2 ? 102 : 101;
    if (field < 0 || field >= claims::kClaimFieldRows || section < 0 || section >= claims::kClaimFieldSections)
      return 0;
    return form->HcfaFieldPos[static_cast<size_t>(field)][static_cast<size_t>(section)];
  }
  std::string& HcfaFieldPrompt(int field) override {
    if (field < 0 || field >= claims::kClaimFieldRows) {
      outside_.clear();
      return outside_;
    }
    return form->HcfaFieldPrompt[static_cast<size_t>(field)];
  }
  void DrawClaimFieldBox(int) override {}
  void DrawClaimFieldLabel(int) override {}
  void DrawClaimFieldValue(int) override {}

 private:
  std::string outside_;
};

}  // namespace

ClaimFormShare& LeastClaimForm(frame::MainState& main, claims::ClaimFormState& claimForm) {
  static ClosedForm form;
  form.main = &main;
  form.form = &claimForm;
  return form;
}

}  // namespace record_editor
