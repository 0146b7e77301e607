/*
 * Turns the command line into one of four outcomes: the usage text (exit code 0), a usage error
 * (2), the registration of a control library (0 or 1), or the program itself, whose exit code is
 * RunProgram's. Help is tested before the error, so it wins where both are set.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <filesystem>

#include "app_state.h"
#include "frame/command_line.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registration.h"
#include "answer_with_enter_qt.h"
#include "program_connections_qt.h"
#include "program_qt.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  frame::StartOptions options = frame::ParseCommandLine(args);
  if (options.help) {
    std::fputs(frame::kUsageText, stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "kevrac: %s\n\n%s", options.error.c_str(), frame::kUsageText);
    return 2;
  }
  if (!options.registerControl.empty()) {
    // Registers the handheld conversion control for the practice's program folder.
    const std::string folder = options.programFolder.empty() ? platform::DefaultProgramFolder()
                                                             : platform::WithTrailingSlash(options.programFolder);
    std::error_code ec;
    // Made absolute against the current folder now, so that the registered path does not depend on
    // where a later run starts.
    const std::string library = std::filesystem::absolute(options.registerControl, ec).string();
    platform::IoStatus s = platform::MakeFolders(folder);
    if (s) s = platform::RegisterControlLibrary(folder, library);
    if (!s) {
      std::fprintf(stderr, "kevrac: the control could not be registered: %s\n", s.message.c_str());
      return 1;
    }
    std::printf("kevrac: %s registered in %s%s\n", library.c_str(), folder.c_str(), platform::kRegistryFileName);
    return 0;
  }
  // An unattended run answers from the start: the start-up asks before the program's own
  // answerer is made (another copy already running, for one).
  const bool unattended = options.answerWithEnter || options.closeAfterAnswers > 0;
  // The subsystems are connected before the clock's date and the answerer are set. The options are
  // captured by reference, which holds because they live in main until RunProgram returns.
  return program::RunProgram(argc, argv, options, [&options, unattended](AppState& st) {
    ConnectSubsystems(st);
    if (options.today) st.clock.SetToday(*options.today);
    if (unattended) program::AnswerFromTheStart(st);
  });
}
