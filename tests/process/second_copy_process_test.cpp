// kevrac started on a practice that another copy holds, off screen, every box answered as
// Enter would answer it: the second-copy question is the first box, Enter answers it with
// its default Yes, and the run goes on to the end of the demonstration and exits with 0.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kQuestion = "A copy of Practice KEVRA is already running on this machine!";
constexpr const char* kLastPrompt = "The demonstration is over. Press <ENTER> to end it.";

int Count(const std::string& out, const std::string& part) {
  int n = 0;
  for (size_t p = out.find(part); p != std::string::npos; p = out.find(part, p + 1)) ++n;
  return n;
}

TEST(SecondCopyProcess, EnterAnswersTheQuestionAndTheRunGoesOn) {
  testing_support::TempFolder temp{"kevra_second_copy_process"};
  const std::string practice = temp.path() + "practice/", tmp = temp.path() + "tmp/";
  fs::copy(KEVRA_SAMPLE_DIR, practice, fs::copy_options::recursive);
  fs::create_directories(tmp);
  // The other copy: the practice's lock held by this process (not handed to the child).
  const int fd = ::open((practice + "inuse.t~t").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

  const testing_support::ProcessResult r =
      testing_support::RunProcess({KEVRA_PROGRAM, "--program-folder", practice, "--demo", "--answer-with-enter"},
                                  testing_support::OffScreenEnvironment(tmp), temp.path());
  ::close(fd);
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  const size_t first = r.out.find("kevrac: answered ");
  ASSERT_NE(first, std::string::npos) << r.out;
  const std::string firstAnswer = r.out.substr(first, r.out.find('\n', first) - first);
  EXPECT_NE(firstAnswer.find(kQuestion), std::string::npos) << r.out;
  EXPECT_EQ(Count(r.out, kQuestion), 1) << r.out;
  // Yes let the run go on: the demonstration was shown to its end.
  EXPECT_NE(r.out.find(kLastPrompt), std::string::npos) << r.out;
}

}  // namespace
