// Security level and password state of the current settings load.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace frame {

struct SecurityState {
  int16_t SecurityLevel = 0;   // 0..4: which file kinds are written scrambled
  int32_t PasswordDigest = 0;  // 0 or -1: no password; a set password has 300 or more
  int16_t PasswordPending = 1; // 1: the password feature is off; 0: on (settings line 19 "~")
  int16_t NewSecurityLevel = 0;  // the level the security dialog chose, when it changed it
  // The answer given to the security dialog during the current loading of the settings;
  // while it is not empty the dialog is not shown again and this answer is used. The command
  // loop empties it after its own loading of the settings.
  std::string SecurityEntryText;
  // The new password as last typed and confirmed (not upper-cased); while it is not empty
  // the password prompts are not shown again and it is used instead.
  std::string NewPasswordText;
  // A digest that is accepted as well as the user's own, kept by the installation (not by the
  // user's settings file); absent unless the installation provides one.
  std::optional<int32_t> RecoveryDigest;

  // Sets which file kinds are written scrambled (0..4; -1 when none was chosen).
  void SetLevel(int16_t level) { SecurityLevel = level; }
  // No scrambling and no password: the state before another user's settings are read.
  void ClearLevelAndPassword() {
    SecurityLevel = 0;
    PasswordDigest = 0;
  }
  // The answers to the security and password prompts of this loading are forgotten: the
  // next loading of the settings asks again.
  void ForgetLoadAnswers() {
    SecurityEntryText.clear();
    NewPasswordText.clear();
  }
};

}  // namespace frame
