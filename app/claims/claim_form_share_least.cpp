// Stand-in: replaced when the on-screen claim form lands.
// The line checks' view of the claim form while no claim form is open: the info-mode flag is
// the main window's, the template field shows line 101 or 102 by the claim's insurer, no
// other field shows a line, and nothing is drawn.
#include <string>
#include <vector>

#include "app_state.h"
#include "record_editor/claim_form_share.h"

namespace record_editor {

namespace {

class LeastForm : public ClaimFormShare {
 public:
  int16_t* infoMode = nullptr;
  int16_t& ClaimFormInfoMode() override { return *infoMode; }
  int16_t& ClaimInsurer() override { return insurer_; }
  int FieldCount() const override { return kClaimFieldCount; }
  int16_t HcfaFieldPos(int field, int section) const override {
    if (field == kClaimTemplateField && section == kFieldLineSection) return insurer_ == 2 ? 102 : 101;
    return 0;
  }
  std::string& HcfaFieldPrompt(int field) override {
    if (field < 0 || static_cast<size_t>(field) >= prompts_.size()) {
      outside_.clear();
      return outside_;
    }
    return prompts_[static_cast<size_t>(field)];
  }
  void DrawClaimFieldBox(int) override {}
  void DrawClaimFieldLabel(int) override {}
  void DrawClaimFieldValue(int) override {}

 private:
  int16_t insurer_ = 1;
  std::vector<std::string> prompts_ = std::vector<std::string>(151);
  std::string outside_;
};

}  // namespace

ClaimFormShare& LeastClaimForm(AppState& st) {
  static LeastForm form;
  form.infoMode = &st.main.ClaimFormInfoMode;
  return form;
}

}  // namespace record_editor
