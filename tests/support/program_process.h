#pragma once

// Runs kevrac (or another program) as its own process, off screen, for the tests that check
// the program from outside: what it writes goes to files, and the test waits for its end.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace testing_support {

struct ProcessResult {
  bool started = false;
  bool exited = false;  // ended by itself (not by a signal)
  int exitCode = -1;
  std::string out, err;
};

// Runs `args` (args[0] a path) with the extra environment `env` ("NAME=value" each, taking
// the place of the same names), standard output and error kept in files under `folder`.
inline ProcessResult RunProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                const std::string& folder) {
  ProcessResult r;
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& extra : env)
      if (entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0) replaced = true;
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  const std::string outPath = folder + "stdout.txt", errPath = folder + "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return r;
  r.started = true;
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    r.exited = true;
    r.exitCode = WEXITSTATUS(status);
  }
  r.out = FileBytes(outPath);
  r.err = FileBytes(errPath);
  return r;
}

// The environment of an off-screen run: Qt's offscreen platform, temporary files under
// `tmp`, and no leak report from the windowing libraries, which keep memory to the end.
inline std::vector<std::string> OffScreenEnvironment(const std::string& tmp) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + tmp,
          "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0"};
}

}  // namespace testing_support
