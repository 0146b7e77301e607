#include "frame/password.h"

#include <cmath>
#include <limits>

#include "frame/frame_state.h"
#include "frame/dialog_box.h"
#include "frame/dialog_logic.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "base/text.h"
#include "platform/files.h"

namespace frame {

using namespace base;

const char* const kPasswordsDiffer = "The passwords you have typed are not the same.";
const char* const kPasswordNotLegal = "You have not typed a legal password.";
const char* const kNotCorrectPassword = " is not the correct password";
const char* const kRecoveryDigestFile = "recovery.digest";

namespace {

const std::string kEscape(1, static_cast<char>(27));
constexpr int16_t kPromptLayout = 20;  // two custom buttons, "OK" highlighted
constexpr int32_t kLowestSetDigest = 300;

int32_t ToInt32(double x) {
  if (!std::isfinite(x)) return 0;
  double r = RoundHalfEven(x);
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

void CopyToMainSettingsLine(FrameState& st) {
  if (IsMainUser(st)) st.settings.MainSettingsLine = st.settings.UserData[67];
}

void Message(FrameState& st, const std::string& text) {
  AskDialog(st, text, "", "", "", 1, "", 0, 1);
}

enum class EntryResult { Set, Removed, Unchanged, Escaped };

// One answer of a password prompt: the typed text, the "No Password" button, or Escape.
enum class PromptAnswer { Typed, NoPassword, Escaped };

PromptAnswer AskPassword(FrameState& st, const char* prompt, std::string& typed) {
  st.dialog.DialogCaptions[1] = "OK";
  st.dialog.DialogCaptions[2] = "No Password";
  st.input.ClearPendingKey();
  // The password is masked as it is typed, as at start-up.
  DialogReply r = AskDialog(st, prompt, "", "", "", kPasswordAnswerKind, "", 0, kPromptLayout);
  if (r.answer == kEscape) return PromptAnswer::Escaped;
  if (r.answer == "2" && r.layout == 2) {
    // The box answers Escape at two buttons with the button that is not highlighted; the
    // key that ended it tells the two apart.
    return st.input.PendingKey == frame::Code(frame::PseudoKey::kEscape) ? PromptAnswer::Escaped : PromptAnswer::NoPassword;
  }
  typed = r.answer;
  return PromptAnswer::Typed;
}

// Asks for a new password until a legal one is confirmed, "No Password" is chosen or the
// user presses Escape. Illegal and differing entries are refused and asked again; a
// remembered new password that is not legal is refused once and then asked for. A password
// set leaves its upper-cased text in `text`.
EntryResult EnterNewPassword(FrameState& st, std::string& text) {
  SecurityState& sec = st.security;
  for (;;) {
    std::string first, second;
    if (sec.NewPasswordText.empty() && sec.PasswordPending == 0) {
      PromptAnswer a = AskPassword(st, "Please type a password you would like to use (3 to 10 characters): ", first);
      if (a == PromptAnswer::Escaped) return EntryResult::Escaped;
      if (a == PromptAnswer::Typed) {
        // Cut to the longest password; blanks at the ends are dropped because the start-up
        // check trims what is typed, so a password with them could never be typed again.
        first = Trim(Left(first, 10));
        a = AskPassword(st, "Please retype the password: ", second);
        if (a == PromptAnswer::Escaped) return EntryResult::Escaped;
        if (a == PromptAnswer::NoPassword) first.clear();
        second = Trim(second);
      }
    } else {
      first = second = sec.NewPasswordText;
    }
    if (first == second && first.size() >= 3) {
      sec.NewPasswordText = second;
      text = UCase(first);
      sec.PasswordDigest = PasswordDigestOf(text);
      return EntryResult::Set;
    }
    if (first.empty() && second.empty()) {
      sec.NewPasswordText.clear();
      sec.PasswordDigest = 0;
      sec.SecurityLevel = 0;  // scrambling needs a password
      return EntryResult::Removed;
    }
    if (sec.PasswordPending != 0) return EntryResult::Unchanged;
    if (first != second) {
      Message(st, kPasswordsDiffer);
      sec.NewPasswordText.clear();
    } else {
      Message(st, kPasswordNotLegal);
      sec.NewPasswordText.clear();  // asking again must reach the user, not the same text
    }
  }
}

// The "SET SECURITY LEVEL" dialog.
void RunSecurityDialog(FrameState& st, std::string& text, SecurityMode mode) {
  SecurityState& sec = st.security;
  std::string& line = st.settings.UserData[67];
  const std::string& term = st.settings.ClientTerm;

  auto& caps = st.dialog.DialogCaptions;
  caps[1] = "No encryption";
  caps[2] = "Decrypt all files";
  caps[3] = "All " + term + " info files";
  caps[4] = "All except notes";
  caps[5] = "All Files";
  caps[6] = "Cancel";
  if (sec.PasswordPending == 0) caps[6] = sec.PasswordDigest == -1 ? "Set Password" : "Change Password";
  const std::string button6 = caps[6];

  std::string answer = st.security.SecurityEntryText;
  if (answer.empty()) {
    int16_t layout = static_cast<int16_t>((sec.SecurityLevel + 1) * 100 + 60);
    answer = AskDialog(st, " Which files, if any, would you like encrypted?",
                       " down, especially encryption of client process notes. ",
                       "HCFA/CMS-1500 billing. KEVRA can also encrypt client process notes, but CALENDAR "
                       "FILES ARE NEVER ENCRYPTED. Encryption SLOWS the program",
                       "SET SECURITY LEVEL: KEVRA can encrypt all " + term +
                           " information files as well as the record of electronic",
                       1, "", 0, layout)
                 .answer;
  }
  st.security.SecurityEntryText = answer;

  if (answer.size() != 1 || answer[0] < '1' || answer[0] > '6') return;  // cancelled
  if (answer == "6" && button6 == "Cancel") return;

  const int16_t oldLevel = sec.SecurityLevel;
  const int32_t oldDigest = sec.PasswordDigest;
  const int16_t oldNewLevel = sec.NewSecurityLevel;
  if (answer != "6") sec.SecurityLevel = static_cast<int16_t>(answer[0] - '1');
  if (sec.SecurityLevel != oldLevel) sec.NewSecurityLevel = sec.SecurityLevel;


  bool passwordChanged = false;
  if (answer == "6" || (sec.SecurityLevel >= 2 && sec.SecurityLevel != oldLevel) ||
      mode == SecurityMode::NewPassword) {
    EntryResult r = EnterNewPassword(st, text);
    if (r == EntryResult::Escaped) {
      // Escape at a password prompt keeps the password and the level as they were.
      sec.SecurityLevel = oldLevel;
      sec.PasswordDigest = oldDigest;
      sec.NewSecurityLevel = oldNewLevel;
    }
    passwordChanged = r == EntryResult::Set || r == EntryResult::Removed;
  }

  // The line anew, its fields 1 to 7 as they stand (the settings of the handheld link may
  // not be in memory yet while the settings load), with the level and digest now in force.
  HotsyncValues values = ParseHotsyncLine(line);
  values.level = sec.SecurityLevel;
  values.digest = sec.PasswordDigest;
  line = RebuildHotsyncLine(line, values);
  if (sec.PasswordDigest == -1) sec.PasswordDigest = 0;
  CopyToMainSettingsLine(st);
  st.settings.UserDataChanged = 1;
  if (mode == SecurityMode::NewPassword || passwordChanged) SaveUserData(st);
}

}  // namespace

void ReadSecurityFieldAt(std::string_view line67, int comma7, int16_t& level, int32_t& digest) {
  int at = comma7 + 1;
  if (Mid(line67, at, 1) == " ") ++at;
  level = static_cast<int16_t>(Val(Mid(line67, at, 1)));
  digest = ToInt32(Val(Mid(line67, at + 1, 80)));
}

bool ReadSecurityField(std::string_view line67, int16_t& level, int32_t& digest) {
  int c7 = NthComma(line67, 7);
  if (c7 == 0 || InStr(c7 + 1, line67, ",") == 0) return false;
  ReadSecurityFieldAt(line67, c7, level, digest);
  return true;
}

std::string SecurityFieldText(int16_t level, int32_t digest) {
  return std::to_string(level) + (digest == -1 ? std::string() : std::to_string(digest));
}

bool CheckPasswordAndSecurity(FrameState& st, std::string& text, SecurityMode mode) {
  SecurityState& sec = st.security;
  std::string& line = st.settings.UserData[67];
  if (sec.PasswordDigest == 0) sec.PasswordDigest = -1;
  text = Trim(text);

  const std::array<int, 9> commas = HotsyncCommas(line);
  const int c7 = commas[7];
  const int c8 = commas[8];

  if (c8 > 0) {
    std::string field = Mid(line, c7 + 1, c8 - c7 - 1);
    if (LTrim(field).empty()) {
      line = Left(line, c7);
      CopyToMainSettingsLine(st);
      RunSecurityDialog(st, text, mode);
      return true;
    }
    if (mode == SecurityMode::SecurityDialog || mode == SecurityMode::NewPassword) {
      RunSecurityDialog(st, text, mode);
      return true;
    }
    ReadSecurityFieldAt(line, c7, sec.SecurityLevel, sec.PasswordDigest);
    if (mode == SecurityMode::CheckPassword) {
      if (sec.PasswordPending != 0 || sec.PasswordDigest < kLowestSetDigest) return true;
      int32_t digest = text.size() >= 3 ? PasswordDigestOf(text) : 0;
      bool right = text.size() >= 3 &&
                   (digest == sec.PasswordDigest || (sec.RecoveryDigest && digest == *sec.RecoveryDigest));
      if (!right) {
        AskDialog(st, std::string(text.size(), '*') + kNotCorrectPassword, "", "", "", 1, "", 0, 1);
        st.input.RequestEnd();
        st.input.ExitStatus = 1;
        return false;
      }
    }
    return true;
  }

  if (c7 > 0) {
    line = Left(line, c7);
    CopyToMainSettingsLine(st);
  }
  if (mode == SecurityMode::SecurityDialog || mode == SecurityMode::NewPassword)
    RunSecurityDialog(st, text, mode);
  return true;
}

void LoadRecoveryDigest(FrameState& st) {
  st.security.RecoveryDigest.reset();
  std::vector<std::string> lines;
  const std::string path = st.settings.ProgramFolder + kRecoveryDigestFile;
  if (!platform::FileExists(path) || !platform::ReadTextLines(platform::ResolvePath(path), lines) || lines.empty())
    return;
  const int32_t digest = ToInt32(Val(lines[0]));
  if (digest >= kLowestSetDigest) st.security.RecoveryDigest = digest;
}

bool PasswordRowShown(const FrameState& st) {
  return st.security.PasswordPending == 0 && st.security.PasswordDigest >= kLowestSetDigest;
}

bool PasswordEntryOverLong(std::string_view typed) { return Trim(typed).size() > 10; }

bool RunStartupPasswordCheck(FrameState& st) {
  if (!PasswordRowShown(st)) return true;
  std::string text = UCase(Trim(st.settings.PasswordKeys));
  return CheckPasswordAndSecurity(st, text, SecurityMode::CheckPassword);
}

}  // namespace frame
