// The test program's `CheckPasswordAndSecurity`: reads the security field of line 67, checks
// the start-up password against its digest (or the installation's recovery digest), and runs
// the "SET SECURITY LEVEL" dialog and the password entry. It changes line 67 in memory only.
#pragma once

#include <string>

#include "read_test_state.h"

namespace handheld_read_test {

// What the caller asks for; the typed text never chooses it.
enum class SecurityRequest {
  ParseOnly,       // read the field (the level dialog when it is missing or empty)
  SecurityDialog,  // the level dialog
  ChangePassword,  // the level dialog, then a new password
  StartCheck,      // read the field, then check `password`
};

// `password` is the typed password in capitals (StartCheck only). Sets t.ended when the
// program must end (a wrong or an illegal password).
void CheckPasswordAndSecurity(ReadTest& t, SecurityRequest request, const std::string& password = "");

// The digest of a password as the settings store it (upper-cased text; 0 under 3 characters).
int32_t TestPasswordDigest(const std::string& password);

}  // namespace handheld_read_test
