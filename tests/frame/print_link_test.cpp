// The links through which the calendar and the client files reach the print-code interpreter
// and the printer check above them: a call reaches the connected routine with the caller's
// state and text, the answer the check gives comes back, and a call with none connected is
// refused rather than passing as if the text had been printed.
#include "frame/print_link.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app_state.h"

namespace {

AppState* printedFor = nullptr;
std::vector<std::string> printed;

void RecordPrint(AppState& st, const std::string& text) {
  printedFor = &st;
  printed.push_back(text);
}

void RecordCheck(AppState& /*st*/, std::string& command, int16_t& code) {
  printed.push_back("check " + command + " " + std::to_string(code));
  command = "N";
  code = 0;
}

// Puts back whatever links were connected before the test.
struct KeepConnectedLinks {
  frame::PrintLinks before = frame::ConnectedPrintLinks();
  ~KeepConnectedLinks() { frame::ConnectPrintLinks(before); }
};

TEST(PrintLinks, RunTheConnectedRoutinesAndRefuseWhenNoneIs) {
  KeepConnectedLinks keep;
  AppState st;
  frame::ConnectPrintLinks({&RecordPrint, &RecordCheck});
  printed.clear();
  frame::PrintCodedText(st, "line\r");
  std::string command = "*";
  int16_t code = 31001;
  frame::EnsurePrinterReady(st, command, code);
  EXPECT_EQ(printedFor, &st);
  EXPECT_EQ(printed, (std::vector<std::string>{"line\r", "check * 31001"}));
  EXPECT_EQ(command, "N");
  EXPECT_EQ(code, 0);

  frame::ConnectPrintLinks({});
  printed.clear();
  EXPECT_THROW(frame::PrintCodedText(st, "x"), std::logic_error);
  EXPECT_THROW(frame::EnsurePrinterReady(st, command, code), std::logic_error);
  EXPECT_TRUE(printed.empty());
}

}  // namespace
