// What the program's start loads: Qt's printing library and SQLite serve printing and the
// handheld database only, and are loaded when first wanted, not before the week is on screen.
// The dynamic loader's own report (LD_DEBUG=files) names every library it maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(StartLibrariesProcess, WeekShowsWithoutThePrintingLibraryOrSqlite) {
  testing_support::TempFolder temp{"kevra_start_libraries"};
  const std::string practice = temp.path() + "practice/";
  const std::string tmp = temp.path() + "tmp/";
  fs::copy(KEVRA_SAMPLE_DIR, practice, fs::copy_options::recursive);
  fs::create_directories(tmp);
  std::vector<std::string> env = testing_support::OffScreenEnvironment(tmp);
  env.push_back("LD_DEBUG=files");
  // Twice: the first start of a practice also registers the conversion control.
  for (int start = 1; start <= 2; ++start) {
    const testing_support::ProcessResult run = testing_support::RunProcess(
        {KEVRA_PROGRAM, "--program-folder", practice, "--exit-when-shown", "03/15/2022"}, env, temp.path());
    ASSERT_TRUE(run.exited) << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("kevrac: week shown: Mon:  14 | Tues:  15"), std::string::npos) << run.out;
    // The report is there: it names the windowing library the program starts with.
    EXPECT_NE(run.err.find("file=libQt6Widgets.so"), std::string::npos) << "start " << start;
    for (const char* library : {"libQt6PrintSupport.so", "libsqlite3.so", "libkevra_print.so"})
      EXPECT_EQ(run.err.find(library), std::string::npos) << library << " loaded at start " << start;
  }
}

}  // namespace
