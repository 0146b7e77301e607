// An entry form without a window for logic tests: each turn is one user action on the form
// between two waits of its entry loop; when the turns run out an open entry is abandoned.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "intake_fees/client_info.h"

namespace testing_support {

using FormTurn = std::function<void(intake_fees::ClientInfoEntry&)>;

class ScriptedClientInfo : public intake_fees::ClientInfoForm {
 public:
  std::vector<FormTurn> turns;
  int runs = 0;
  int16_t RunEntry(const intake_fees::ClientInfoParts& parts) override {
    ++runs;
    return intake_fees::RunScriptedEntry(parts, turns);
  }
};

// Typical turns.
inline FormTurn TypeInto(int box, std::string text) {
  return [box, text = std::move(text)](intake_fees::ClientInfoEntry& e) {
    e.TextGotFocus(box);
    e.TextChanged(box, text);
    e.TextLostFocus(box);
  };
}
inline FormTurn TypeInsurer(std::string text) {
  return [text = std::move(text)](intake_fees::ClientInfoEntry& e) { e.InsurerBoxChanged(text); };
}
inline FormTurn ClickDone() {
  return [](intake_fees::ClientInfoEntry& e) { e.Done(); };
}
inline FormTurn PressEnter(int box = 0) {
  return [box](intake_fees::ClientInfoEntry& e) { e.TextKeyPress(box, 13); };
}
inline FormTurn ClickExit() {
  return [](intake_fees::ClientInfoEntry& e) { e.ExitClicked(); };
}

}  // namespace testing_support
