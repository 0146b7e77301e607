#include "start_screen.h"

#include <vector>

#include "base/text.h"
#include "frame/dialog_box.h"
#include "frame/hotsync_line.h"
#include "frame/password.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "test_security.h"

namespace handheld_read_test {

using base::Mid;
using base::Val;

// The font is set only when a document begins. A printer fault is noted in FileError, and later
// lines are still attempted.
void PrintLine(ReadTest& t, const std::string& text) {
  if (!t.printer) return;
  if (!t.documentOpen) {
    t.printer->SetFontName("Courier New");
    t.printer->SetFontSize(10);
    t.documentOpen = true;
  }
  t.printer->PrintText(text, true);
  if (t.printer->TakeFault() != platform::PrinterFault::kNone) t.st.FileError = 1;
}

void EndDocument(ReadTest& t) {
  if (!t.printer || !t.documentOpen) return;
  // Cleared before the attempt, so a document that fails to end is not ended a second time.
  t.documentOpen = false;
  if (!t.printer->EndDoc()) t.st.FileError = 1;
}

std::string MaskedLine67(const std::string& line67) {
  const auto c = frame::HotsyncCommas(line67);
  // Fewer than seven commas means there is no level and digest field to mask.
  if (c[7] == 0) return line67;
  std::string out = line67;
  // After the seventh comma: an optional blank, the level (which may be "-1"), the digest.
  size_t i = static_cast<size_t>(c[7]);
  // Comma positions count from 1, so c[7] used as an index from 0 is already the character after
  // the comma, and c[8] - 1 is the eighth comma itself.
  const size_t end = c[8] != 0 ? static_cast<size_t>(c[8]) - 1 : out.size();
  if (i < end && out[i] == ' ') ++i;
  if (i < end && out[i] == '-') ++i;
  // The level's one digit stays readable: "212345" becomes "2*****" and "-1987" becomes "-1***".
  if (i < end) ++i;
  for (; i < end; ++i)
    if (out[i] >= '0' && out[i] <= '9') out[i] = '*';
  return out;
}

bool LoadTestSettings(ReadTest& t) {
  frame::Settings& s = t.st.settings;
  s.ProgramFolder = platform::WithTrailingSlash(s.ProgramFolder);
  if (s.UserExt.empty()) s.UserExt = "kvr";
  std::vector<std::string> lines;
  bool read = false;
  // The file with the user's extension comes first; the .org file is used when that one is missing
  // or cannot be read.
  for (const std::string& name : {"Userdata." + s.UserExt, std::string("Userdata.org")}) {
    if (!platform::FileExists(s.ProgramFolder + name)) continue;
    if (platform::ReadTextLines(s.ProgramFolder + name, lines)) {
      read = true;
      break;
    }
  }
  if (!read) {
    frame::AskDialog(t.st, "  Click <OK>",
                     "Essential files were not found on the current directory. USERDATA.KVR or USERDATA.ORG must "
                     "be present.",
                     "", "", 1, "", 0, 1);
    t.ended = true;
    return false;
  }
  std::vector<std::string>& u = s.UserData;
  for (int n = 1; n <= 71; ++n) u[n] = n <= static_cast<int>(lines.size()) ? lines[n - 1] : std::string();
  if (u[68].empty()) u[68] = "11";
  if (u[69].empty()) u[69] = "x";
  if (Val(u[70]) == 0) u[70] = "7:00";
  if (Val(u[71]) == 0) u[71] = "60";
  s.ClientTerm = Val(u[43]) == 1 ? "Patient" : "Client";
  if (u[39].size() > 9) u[39] = "HCFA1500";
  // A line of blanks names no folder: the program folder's own ones are taken, unasked.
  if (base::Trim(u[12]).empty()) {
    u[12] = s.ProgramFolder + "info/";
    u[56] = s.ProgramFolder + "notes/";
  }
  u[12] = base::RTrim(u[12]);
  // The added separator follows the folder's own style: "c:\kevra" gets a backslash, "/home/kevra"
  // a slash. The text cannot be empty here, as a blank line was replaced above.
  if (u[12].back() != '\\' && u[12].back() != '/') u[12] += u[12].find('\\') != std::string::npos ? "\\" : "/";
  u[0] = u[12];
  s.DataFolder = platform::MapFolderText(u[12], s.ProgramFolder);
  // Without a comma the whole line is taken as the first field.
  t.Field1AtStart = u[67].substr(0, u[67].find(','));
  frame::LoadRecoveryDigest(t.st);
  CheckPasswordAndSecurity(t, SecurityRequest::ParseOnly);
  return !t.ended;
}

void SplitLine67(ReadTest& t) {
  frame::Settings& s = t.st.settings;
  const std::string& line = s.UserData[67];
  const auto c = frame::HotsyncCommas(line);
  // The text between two commas, or up to the end of the line when the second comma is missing.
  auto between = [&line](int a, int b) { return b != 0 ? Mid(line, a + 1, b - a - 1) : Mid(line, a + 1); };
  s.HandheldUser.clear();
  if (c[1] != 0) s.MonthsBack = base::ToInt16(Val(Mid(line, c[1] + 1)));
  if (c[2] != 0) s.MonthsAhead = base::ToInt16(Val(Mid(line, c[2] + 1)));
  if (c[4] != 0) {
    s.HandheldUser = between(c[3], c[4]);
    s.PalmFolder = between(c[4], c[5]);
  }
  if (c[5] != 0) {
    s.SyncTransferChoice = between(c[5], c[6]);
    if (s.SyncTransferChoice == "7") t.st.sync.SyncMode = 0;
  }
  if (c[6] != 0) s.SyncSetting7 = between(c[6], c[7]);
  if (c[8] != 0) frame::ReadSecurityFieldAt(line, c[7], t.st.security.SecurityLevel, t.st.security.PasswordDigest);
}

void PrintSettingsListing(ReadTest& t) {
  const std::vector<std::string>& u = t.st.settings.UserData;
  for (int n = 0; n <= 67; ++n) {
    PrintLine(t, "data line #" + std::to_string(n) + ": " + (n == 67 ? MaskedLine67(u[n]) : u[n]));
    if (n == 40) EndDocument(t);
  }
}

bool LoadStartScreen(ReadTest& t) {
  // Must come before the loading, which may switch SyncMode to 0 and replace the level.
  t.st.sync.SyncMode = 1;
  t.st.security.SecurityLevel = 0;
  t.NewSecurityLevel = -1;
  if (!LoadTestSettings(t)) return false;
  SplitLine67(t);
  PrintSettingsListing(t);
  // With level 2 stored and no new level chosen (-1) the row is shown; level 0, or a new level of
  // 1 or more, hides it.
  t.passwordRowShown = !(t.st.security.SecurityLevel == 0 || t.NewSecurityLevel >= 1);
  return true;
}

bool PasswordKeyTyped(ReadTest& t, const std::string& character, bool backspace) {
  // Blanks at the ends do not count. With ten characters an eleventh is still taken; after that
  // each key is ignored, backspace included, and the result is true.
  if (base::Trim(t.TypedPassword).size() > 10) return true;
  if (backspace) {
    if (!t.TypedPassword.empty()) t.TypedPassword.pop_back();
  } else {
    t.TypedPassword += character;
  }
  return false;
}

bool ClickHere(ReadTest& t) {
  const frame::SecurityState& sec = t.st.security;
  // A stored password is asked for at every level but 0; a level without one compares nothing.
  const bool stored = sec.PasswordDigest != 0 && sec.PasswordDigest != -1;
  // The typed password is passed on in capitals, so its case makes no difference.
  if (sec.SecurityLevel == 0 || (sec.SecurityLevel == 1 && !stored))
    CheckPasswordAndSecurity(t, SecurityRequest::ParseOnly);
  else
    CheckPasswordAndSecurity(t, SecurityRequest::StartCheck, base::UCase(t.TypedPassword));
  return !t.ended;
}

}  // namespace handheld_read_test
