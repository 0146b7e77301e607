// The security field of settings line 67, the start-up password check, the "SET SECURITY
// LEVEL" dialog and the entry of a new password.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/hotsync_line.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

// What the caller asks for; typed text can never choose it.
enum class SecurityMode {
  ParseOnly,       // the settings load: read the security field (shows the dialog when empty)
  CheckPassword,   // the opening screen's Run while its password row is shown
  SecurityDialog,  // the main window's Special menu entry
  NewPassword,     // the handheld settings form's "Change Password"
};


// The security field is the text between the seventh and the eighth comma of line 67: at
// most one leading blank, the level digit, then the digest in decimal (may be empty).
//
// Reads the level and the digest from the text after the comma at `comma7`: the level is
// the value of the first character, the digest the number that starts at the next one (read
// from at most 80 characters); when the first character is a blank both are read one
// character further on.
void ReadSecurityFieldAt(std::string_view line67, int comma7, int16_t& level, int32_t& digest);
// The same for a whole line 67, only when its seventh and eighth commas exist; returns false
// (and leaves level and digest alone) otherwise.
bool ReadSecurityField(std::string_view line67, int16_t& level, int32_t& digest);
// The field as the line's rebuild writes it, without its closing comma: the level and the
// digest in decimal without blanks ("3123", "00"); a digest of -1 (no password) gives the
// level alone ("0").
std::string SecurityFieldText(int16_t level, int32_t digest);

// Texts of the dialogs.
extern const char* const kPasswordsDiffer;      // "The passwords you have typed are not the same."
extern const char* const kPasswordNotLegal;     // "You have not typed a legal password."
extern const char* const kNotCorrectPassword;   // " is not the correct password"

// Reads the security field, checks a typed password, or runs the security dialog, as `mode`
// asks (see SecurityMode). Effects are on the security state, settings line 67,
// MainSettingsLine and UserDataChanged. `text` is trimmed; in mode CheckPassword it is the
// typed password, upper-cased by the caller; when the security dialog sets a new password,
// its upper-cased text is left in it.
//
// Returns false only for a wrong password in mode CheckPassword: the user was told,
// input.EndRequested is set and the caller ends the program. A password is only ever
// wrong while one is stored (digest 300 or more) and the password feature is on.
bool CheckPasswordAndSecurity(FrameState& st, std::string& text, SecurityMode mode);

// The installation's recovery digest: the file kRecoveryDigestFile in the program folder,
// holding one decimal digest (a digest, never a password). Without the file, or with a file
// that holds no digest of a password (300 or more), there is none.
extern const char* const kRecoveryDigestFile;  // "recovery.digest"
void LoadRecoveryDigest(FrameState& st);

// The opening screen's password row.
// Shown when the password feature is on and a password is stored.
bool PasswordRowShown(const FrameState& st);
// True when the typed text, trimmed of blanks, is longer than any password can be: the row
// then presses Run by itself.
bool PasswordEntryOverLong(std::string_view typed);
// Run: checks settings.PasswordKeys (the characters typed into the row) when the row is
// shown. Returns false when the program must end (wrong password).
bool RunStartupPasswordCheck(FrameState& st);

}  // namespace frame
