// The print routines through which the calendar and the client files reach the print-code
// interpreter and the printer check above them: a call reaches the state's print host with
// the caller's text, the answer the check gives comes back, and a state with no host refuses
// the call rather than passing as if the text had been printed.
#include "frame/print_link.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/frame_state.h"

namespace {

struct RecordingPrintHost final : frame::PrintHost {
  std::vector<std::string> printed;
  void PrintCodedText(const std::string& text) override { printed.push_back(text); }
  void EnsurePrinterReady(std::string& command, int16_t& code) override {
    printed.push_back("check " + command + " " + std::to_string(code));
    command = "N";
    code = 0;
  }
};

TEST(PrintLinks, RunTheStatesPrintHostAndRefuseWhenItHasNone) {
  frame::FrameState fs;
  RecordingPrintHost host;
  fs.links.print = &host;
  frame::PrintCodedText(fs, "line\r");
  std::string command = "*";
  int16_t code = 31001;
  frame::EnsurePrinterReady(fs, command, code);
  EXPECT_EQ(host.printed, (std::vector<std::string>{"line\r", "check * 31001"}));
  EXPECT_EQ(command, "N");
  EXPECT_EQ(code, 0);

  fs.links.print = nullptr;
  host.printed.clear();
  EXPECT_THROW(frame::PrintCodedText(fs, "x"), std::logic_error);
  EXPECT_THROW(frame::EnsurePrinterReady(fs, command, code), std::logic_error);
  EXPECT_TRUE(host.printed.empty());
}

}  // namespace
