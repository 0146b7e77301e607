// A claim form for the line checks' tests: its field table is set by the test, and every
// drawing call is recorded as "box 12", "label 13", "value 1012".
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "record_editor/claim_form_share.h"

namespace testing_support {

class RecordingClaimForm : public record_editor::ClaimFormShare {
 public:
  // The info-mode flag is the program's (the date routine reads the same one).
  explicit RecordingClaimForm(int16_t& infoMode) : infoMode_(infoMode) {}

  std::map<std::pair<int, int>, int16_t> fieldPos;  // (field, section) -> value
  std::map<int, std::string> prompts;
  std::vector<std::string> drawn;
  int16_t insurer = 1;

  int16_t& ClaimFormInfoMode() override { return infoMode_; }
  int16_t& ClaimInsurer() override { return insurer; }
  int FieldCount() const override { return record_editor::kClaimFieldCount; }
  int16_t HcfaFieldPos(int field, int section) const override {
    auto it = fieldPos.find({field, section});
    return it == fieldPos.end() ? int16_t{0} : it->second;
  }
  std::string& HcfaFieldPrompt(int field) override { return prompts[field]; }
  void DrawClaimFieldBox(int field) override { drawn.push_back("box " + std::to_string(field)); }
  void DrawClaimFieldLabel(int field) override { drawn.push_back("label " + std::to_string(field)); }
  void DrawClaimFieldValue(int field) override { drawn.push_back("value " + std::to_string(field)); }

 private:
  int16_t& infoMode_;
};

}  // namespace testing_support
