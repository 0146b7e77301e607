// The links through which the client file's routines reach the claim form, the record
// editor's info line rules (set in the record's links) and intake and fees: a call reaches the
// connected service with the caller's values (and its results come back), and a call with none
// connected is refused rather than passing as if the form had been shown, the line applied or
// the fees carried.
#include "clients/upper_links.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app_state.h"
#include "support/client_parts.h"
#include "support/scripted_screen.h"

namespace {

claims::ClaimFormState* shownFor = nullptr;

void RecordingShow(claims::ClaimFormState& claimForm) { shownFor = &claimForm; }

struct RecordingRules : clients::InfoLineRules {
  void ApplyInfoLineEdit(std::string& text, int16_t& line, int16_t& third, int16_t& answer,
                         std::string& requiredLines) override {
    text += " applied";
    line = static_cast<int16_t>(line + 1);
    third = 3;
    answer = 7;
    requiredLines = "1,2";
  }
};

const frame::FrameState* infoFor = nullptr;
const intake_fees::ClientInfoState* infoIntakeFor = nullptr;
int16_t RecordingClientInfo(const intake_fees::ClientInfoParts& parts) {
  infoFor = &parts.frame;
  infoIntakeFor = &parts.intake;
  return 4;
}

void RecordingCoverage(frame::Screen& /*screen*/, std::string& text) { text = "[" + text + "]"; }

frame::FrameState* feesFor = nullptr;
const clients::ClientList* feesListFor = nullptr;
void RecordingDefaultFees(frame::FrameState& st, const clients::ClientList& list) {
  feesFor = &st;
  feesListFor = &list;
}

// Puts back whatever links were connected before the test.
struct KeepConnectedLinks {
  clients::UpperLinks before = clients::ConnectedUpperLinks();
  ~KeepConnectedLinks() { clients::ConnectUpperLinks(before); }
};

TEST(ClientUpperLinks, RunTheConnectedServicesAndRefuseWhenNoneIs) {
  KeepConnectedLinks keep;
  AppState st;
  clients::ConnectUpperLinks({&RecordingShow, &RecordingClientInfo, &RecordingCoverage, &RecordingDefaultFees});
  RecordingRules rules;
  clients::ClientRecordState record;
  record.links.infoLineRules = &rules;
  clients::ShowClaimForm(st.claimForm);
  EXPECT_EQ(shownFor, &st.claimForm);
  std::string text = "line";
  std::string required;
  int16_t line = 4, third = 0, answer = 0;
  clients::ApplyInfoLineEdit(record, text, line, third, answer, required);
  EXPECT_EQ(text, "line applied");
  EXPECT_EQ(line, 5);
  EXPECT_EQ(third, 3);
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(required, "1,2");
  EXPECT_EQ(clients::ClientInfo(testing_support::ClientInfoPartsOf(st)), 4);
  EXPECT_EQ(infoFor, &st);
  EXPECT_EQ(infoIntakeFor, &st.intake);
  testing_support::ScriptedScreen screen;
  std::string copay = "20%";
  clients::FormatCoverage(screen, copay);
  EXPECT_EQ(copay, "[20%]");
  clients::ApplyDefaultFees(st, st.clients);
  EXPECT_EQ(feesFor, &st);
  EXPECT_EQ(feesListFor, &st.clients);

  clients::ConnectUpperLinks({});
  record.links.infoLineRules = nullptr;
  EXPECT_THROW(clients::ShowClaimForm(st.claimForm), std::logic_error);
  EXPECT_THROW(clients::ApplyInfoLineEdit(record, text, line, third, answer, required), std::logic_error);
  EXPECT_EQ(text, "line applied");
  EXPECT_THROW(clients::ClientInfo(testing_support::ClientInfoPartsOf(st)), std::logic_error);
  EXPECT_THROW(clients::FormatCoverage(screen, copay), std::logic_error);
  EXPECT_THROW(clients::ApplyDefaultFees(st, st.clients), std::logic_error);
  EXPECT_EQ(copay, "[20%]");
}

}  // namespace
