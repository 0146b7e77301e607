#include "test_security.h"

#include "base/text.h"
#include "frame/dialog_box.h"
#include "frame/hotsync_line.h"
#include "frame/line_cipher.h"
#include "frame/password.h"
#include "frame/screen.h"

namespace handheld_read_test {

using base::LTrim;
using base::Mid;
using base::Val;

namespace {

constexpr size_t kLongestPassword = 10;

// Step 7: the security field written after the seventh comma, the line first given the
// commas it lacks.
void WriteSecurityField(ReadTest& t) {
  frame::SecurityState& sec = t.st.security;
  std::string& line = t.st.settings.UserData[67];
  std::string digest;
  // A digest of -1 means no password: it is stored as 0 and written as nothing. Level 0 without a
  // password gives "0,", while level 2 with digest 12345 gives "212345,".
  if (sec.PasswordDigest == -1) sec.PasswordDigest = 0;
  else digest = std::to_string(sec.PasswordDigest);
  int found = 0;
  for (int k = 1; k <= 7; ++k) found += frame::NthComma(line, k) != 0 ? 1 : 0;
  // A line with five commas gets two more here, so the seventh comma looked up next exists.
  for (int k = found; k < 7; ++k) line += " , ";
  const int c7 = frame::NthComma(line, 7);
  // The position counts from 1, so this keeps the line up to and including the seventh comma;
  // whatever followed it is replaced.
  line = line.substr(0, static_cast<size_t>(c7)) + std::to_string(sec.SecurityLevel) + digest + ",";
}

// Step 6: a new password, typed twice. False when it is not legal (the program ends).
bool AskNewPassword(ReadTest& t) {
  frame::SecurityState& sec = t.st.security;
  std::string first, second;
  if (!t.RememberedPassword.empty()) {
    // A password accepted earlier is used again without asking. Filling both strings lets it pass
    // through the same comparison and length check as a typed one.
    first = second = t.RememberedPassword;
  } else {
    // A first typing too long for a password is refused and asked again.
    for (;;) {
      first = frame::AskDialog(t.st, "Please type a password you would like to use (3 to 10 characters): ", "", "",
                               "", 3, "", 0, 0)
                  .answer;
      // Ten characters are accepted and eleven are asked for again. EndRequested also leaves the
      // loop, since otherwise a program being ended could be held here.
      if (first.size() <= kLongestPassword || t.st.input.EndRequested) break;
    }
    second = frame::AskDialog(t.st, "Please retype the password: ", "", "", "", 3, "", 0, 0).answer;
  }
  // The two typings must agree in capitals too, although the digest ignores case: "Abcd" and
  // "abcd" are refused as different.
  if (first != second || first.size() < 3) {
    frame::AskDialog(t.st, "You have not typed a legal password.", "", "", "", 1, "", 0, 0);
    t.ended = true;
    return false;
  }
  t.RememberedPassword = second;
  sec.PasswordDigest = TestPasswordDigest(first);
  return true;
}

// Step 5: the "SET SECURITY LEVEL" dialog.
void LevelDialog(ReadTest& t, SecurityRequest request) {
  frame::SecurityState& sec = t.st.security;
  const std::string& term = t.st.settings.ClientTerm;
  std::vector<std::string>& caps = t.st.dialog.DialogCaptions;
  // Captions 1 to 5 stand for levels 0 to 4, one more than the level, and caption 6 is the
  // password button. The conversions below rely on this shift.
  caps[1] = "No encryption";
  caps[2] = "Decrypt all files";
  caps[3] = "All " + (term.empty() ? std::string("client") : term) + " info files";
  caps[4] = "All except notes";
  caps[5] = "All Files";
  caps[6] = sec.PasswordDigest == -1 ? "Set Password" : "Change Password";
  const int16_t before = sec.SecurityLevel;
  // An answer kept from an earlier call stands in for the dialog, which is shown only when there
  // is none.
  std::string answer = t.SecurityEntryText;
  if (answer.empty()) {
    // Cleared first, so that an Escape pressed before the dialog is not taken for an answer to it.
    t.st.input.LastKeyCode = 0;
    // The text arguments run from the bottom line to the top: the sentence starts in the fifth
    // argument and ends in the second.
    const frame::DialogReply reply = frame::AskDialog(
        t.st, "compliant.  Which files, if any, would you like encrypted?",
        " down, especially encryption of client process notes. Some encryption may however be necessary for you to "
        "be HIPAA",
        "HCFA-1500 billing. KEVRA can also encrypt client process notes, but CALENDAR FILES ARE NEVER ENCRYPTED. "
        "Encryption SLOWS the program",
        "SET SECURITY LEVEL: KEVRA can encrypt all " + term + " information files as well as the record of electronic",
        1, "", 0, static_cast<int16_t>((sec.SecurityLevel + 1) * 100 + 60));
    // Escape keeps the level in force: it answers as that level's button.
    if (reply.answer == std::string(1, static_cast<char>(27)) || t.st.input.LastKeyCode == 27)
      answer = std::to_string(before >= 0 && before <= 4 ? before + 1 : 1);
    else
      answer = reply.answer;
  }
  t.SecurityEntryText = answer;
  if (answer != "6") {
    // Answer "3" gives level 2. Answer "6" skips this and leaves the level as it was.
    sec.SecurityLevel = static_cast<int16_t>(Val(answer) - 1);
    if (sec.SecurityLevel != before) t.NewSecurityLevel = sec.SecurityLevel;
  }
  // A password is needed for a move to a level other than 0 and 1: going from 0 to 3 asks, while
  // staying at 3 or going from 3 to 1 does not.
  const bool ask = answer == "6" || (sec.SecurityLevel != 0 && sec.SecurityLevel != 1 && sec.SecurityLevel != before) ||
                   request == SecurityRequest::ChangePassword;
  // After a refused password t.ended is set, and the field is not written.
  if (ask && !AskNewPassword(t)) return;
  WriteSecurityField(t);
}

}  // namespace

// New and typed passwords both pass through here, so "abc" and "ABC" give the same digest.
int32_t TestPasswordDigest(const std::string& password) { return frame::PasswordDigestOf(base::UCase(password)); }

void CheckPasswordAndSecurity(ReadTest& t, SecurityRequest request, const std::string& password) {
  frame::SecurityState& sec = t.st.security;
  std::string& line = t.st.settings.UserData[67];
  // Turns the stored 0 back into the -1 that LevelDialog and WriteSecurityField take as no
  // password.
  if (sec.PasswordDigest == 0) sec.PasswordDigest = -1;
  const auto c = frame::HotsyncCommas(line);
  // The field lies between the seventh and eighth commas: with these at 40 and 44 it is the three
  // characters from 41. A missing eighth comma or a blank field leads to the level dialog,
  // whatever the request.
  if (c[8] == 0 || (c[7] != 0 && LTrim(Mid(line, c[7] + 1, c[8] - c[7] - 1)).empty())) {
    // Cuts off the blank field, so WriteSecurityField starts from a line ending at its seventh
    // comma.
    if (c[7] != 0) line = line.substr(0, static_cast<size_t>(c[7]));
    LevelDialog(t, request);
    return;
  }
  if (request == SecurityRequest::SecurityDialog || request == SecurityRequest::ChangePassword) {
    LevelDialog(t, request);
    return;
  }
  frame::ReadSecurityFieldAt(line, c[7], sec.SecurityLevel, sec.PasswordDigest);
  if (request != SecurityRequest::StartCheck) return;
  const std::string typed = base::Trim(password);
  const int32_t digest = TestPasswordDigest(typed);
  // The recovery digest is optional; when it is not set, only the stored digest can match.
  const bool known = digest == sec.PasswordDigest || (sec.RecoveryDigest && digest == *sec.RecoveryDigest);
  if (!known) {
    // The message shows one asterisk for each character typed, not the text.
    t.st.screen->MessageBox(std::string(typed.size(), '*') + " is not the correct password", kTitle, frame::kMbOk);
    t.ended = true;
  }
}

}  // namespace handheld_read_test
