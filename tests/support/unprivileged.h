#pragma once

// Runs a check the way an ordinary user would meet it: root ignores the permissions that
// make a folder or file read-only, so as root the check runs in a child process that has
// given up root.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_support {

// The check's result; false too when the child could not give up root.
inline bool AsOrdinaryUser(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
