// The links through which the client file's routines reach the claim form and the record
// editor's info line rules: a call reaches the connected service with the caller's values
// (and its results come back), and a call with none connected is refused rather than passing
// as if the form had been shown or the line applied.
#include "clients/upper_links.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app_state.h"

namespace {

AppState* shownFor = nullptr;

void RecordingShow(AppState& st) { shownFor = &st; }

void RecordingApply(AppState& /*st*/, std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                    std::string& requiredLines) {
  text += " applied";
  line = static_cast<int16_t>(line + 1);
  third = 3;
  answer = 7;
  requiredLines = "1,2";
}

// Puts back whatever links were connected before the test.
struct KeepConnectedLinks {
  clients::UpperLinks before = clients::ConnectedUpperLinks();
  ~KeepConnectedLinks() { clients::ConnectUpperLinks(before); }
};

TEST(ClientUpperLinks, RunTheConnectedServicesAndRefuseWhenNoneIs) {
  KeepConnectedLinks keep;
  AppState st;
  clients::ConnectUpperLinks({&RecordingShow, &RecordingApply});
  clients::ShowClaimForm(st);
  EXPECT_EQ(shownFor, &st);
  std::string text = "line";
  std::string required;
  int16_t line = 4, third = 0, answer = 0;
  clients::ApplyInfoLineEdit(st, text, line, third, answer, required);
  EXPECT_EQ(text, "line applied");
  EXPECT_EQ(line, 5);
  EXPECT_EQ(third, 3);
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(required, "1,2");

  clients::ConnectUpperLinks({});
  EXPECT_THROW(clients::ShowClaimForm(st), std::logic_error);
  EXPECT_THROW(clients::ApplyInfoLineEdit(st, text, line, third, answer, required), std::logic_error);
  EXPECT_EQ(text, "line applied");
}

}  // namespace
