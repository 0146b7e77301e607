// `cmake --install` of this build into a temporary prefix, then the installed kevrac run
// from there, off screen, on a copy of the sample practice: the week shows, and the
// program takes its shipped files from beside itself, not from the build or source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/program_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallProcess, InstalledProgramShowsTheWeekOfACopiedPractice) {
  testing_support::TempFolder temp{"kevra_install_process"};
  const std::string prefix = temp.path() + "prefix";
  const testing_support::ProcessResult install = testing_support::RunProcess(
      {KEVRA_CMAKE, "--install", KEVRA_BUILD_DIR, "--prefix", prefix}, {}, temp.path());
  ASSERT_TRUE(install.exited);
  ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  for (const char* file : {"/bin/kevrac", "/bin/libkevra_print.so", "/share/kevrac/Demokeys",
                           "/share/kevrac/sample/INFO/Clients.lst", "/share/applications/kevrac.desktop",
                           "/share/icons/hicolor/scalable/apps/kevrac.svg"})
    EXPECT_TRUE(fs::is_regular_file(prefix + file)) << file;
  // A line only the installed copy of the code list has: seeding the practice from the
  // shipped files shows where the program looked for them.
  const std::string installedCodes = prefix + "/share/kevrac/DSMCODES";
  { std::ofstream(installedCodes, std::ios::app) << "installed copy\r\n"; }

  const std::string practice = temp.path() + "practice/";
  const std::string tmp = temp.path() + "tmp/";
  fs::copy(KEVRA_SAMPLE_DIR, practice, fs::copy_options::recursive);
  fs::create_directories(tmp);
  ASSERT_FALSE(fs::exists(practice + "DSMCODES"));
  const testing_support::ProcessResult run = testing_support::RunProcess(
      {prefix + "/bin/kevrac", "--program-folder", practice, "--exit-when-shown", "03/15/2022"},
      testing_support::OffScreenEnvironment(tmp), temp.path());
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // The week of Tuesday 03/15/2022, Monday 14 to Sunday 20, with the sample's appointments.
  EXPECT_NE(run.out.find("kevrac: week shown: Mon:  14 | Tues:  15 | Wed:  16"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Sun:  20\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("kevrac: appointment boxes filled: 0\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("kevrac: appointment boxes filled: "), std::string::npos) << run.out;
  EXPECT_EQ(testing_support::FileBytes(practice + "DSMCODES"), testing_support::FileBytes(installedCodes));
}

}  // namespace
