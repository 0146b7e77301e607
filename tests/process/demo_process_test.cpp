// kevrac --demo as its own process, off screen, on a copy of the sample practice, every box
// answered as Enter would answer it: the demonstration runs to its end, or to the calendar
// window being closed halfway, and the program ends with exit code 0 and leaves no copy of
// the demonstration's practice behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLastPrompt = "The demonstration is over. Press <ENTER> to end it.";
constexpr const char* kClosing = "kevrac: closing the calendar window";

struct DemoProcess : ::testing::Test {
  testing_support::TempFolder temp{"kevra_demo_process"};
  std::string practice = temp.path() + "practice/";
  std::string tmp = temp.path() + "tmp/";
  void SetUp() override {
    fs::copy(KEVRA_SAMPLE_DIR, practice, fs::copy_options::recursive);
    fs::create_directories(tmp);
  }
  testing_support::ProcessResult Run(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {KEVRA_PROGRAM, "--program-folder", practice, "--demo"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing_support::RunProcess(args, testing_support::OffScreenEnvironment(tmp), temp.path());
  }
  // The demonstration's own copies of the sample practice left in the temporary folder.
  int DemoCopiesLeft() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(tmp))
      if (e.path().filename().string().rfind("kevrac-demo-", 0) == 0) ++n;
    return n;
  }
  static std::string LastAnswer(const std::string& out) {
    const size_t p = out.rfind("kevrac: answered ");
    return p == std::string::npos ? std::string() : out.substr(p, out.find('\n', p) - p);
  }
  static int Answers(const std::string& out) {
    int n = 0;
    for (size_t p = out.find("kevrac: answered "); p != std::string::npos; p = out.find("kevrac: answered ", p + 1)) ++n;
    return n;
  }
};

TEST_F(DemoProcess, RunsToItsEndAndExitsZero) {
  const testing_support::ProcessResult r = Run({"--answer-with-enter"});
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // Every step was shown and answered, the last one too, and nothing else was left waiting.
  EXPECT_NE(r.out.find(kLastPrompt), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(kClosing), std::string::npos) << r.out;
  EXPECT_NE(LastAnswer(r.out).find(kLastPrompt), std::string::npos) << r.out;
  EXPECT_EQ(DemoCopiesLeft(), 0);
}

TEST_F(DemoProcess, WindowClosedHalfwayEndsTheRunWithExitZero) {
  const testing_support::ProcessResult whole = Run({"--answer-with-enter"});
  ASSERT_TRUE(whole.exited);
  const int all = Answers(whole.out);
  ASSERT_GE(all, 4) << whole.out;
  const int half = all / 2;
  const testing_support::ProcessResult r = Run({"--close-after", std::to_string(half)});
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(std::string(kClosing) + " after " + std::to_string(half) + " answers"), std::string::npos)
      << r.out;
  // The run stopped there: the box waiting when the window closed may still be answered, but
  // the demonstration did not go on to its end.
  EXPECT_EQ(r.out.find(kLastPrompt), std::string::npos) << r.out;
  EXPECT_LE(Answers(r.out), half + 1) << r.out;
  EXPECT_EQ(DemoCopiesLeft(), 0);
}

}  // namespace
