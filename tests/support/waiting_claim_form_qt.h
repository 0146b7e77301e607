// The claim window as the program shows it, with a test's first step run once the editor first
// waits for the user. A step taken earlier, while the form still opens, meets the editor's start,
// which clears a click made before the form was up; a fixed delay cannot tell how long the
// opening takes on a loaded machine.
#pragma once

#include <QMetaObject>

#include <functional>
#include <utility>

#include "app_state.h"
#include "claims/claim_window_form.h"

namespace testing_support {

class WaitingClaimForm : public claims::HcfaForm {
 public:
  WaitingClaimForm(AppState& st, std::function<void()> firstWait)
      : HcfaForm({st.PrintCommand(), st.claimForm, st.feeBox}),
        firstWait_(std::move(firstWait)) {}
  bool WaitStep() override {
    if (firstWait_) QMetaObject::invokeMethod(this, std::exchange(firstWait_, nullptr), Qt::QueuedConnection);
    return HcfaForm::WaitStep();
  }

 private:
  std::function<void()> firstWait_;
};

}  // namespace testing_support
