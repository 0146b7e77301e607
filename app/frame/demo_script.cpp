/*
 * Replays a prepared script in place of a user's answers to the dialog boxes. StartDemonstration
 * copies the sample folder, loads the script and sets DemoMode to 1; after that DialogDemoStep
 * turns one script line per call into a key, an answer text, a posted command or a prompt.
 * Refusing a prompt or pause asks for the program's end. A non-empty DemoFolder marks a running
 * demonstration: it blocks a second start, and lets EndDemonstration know there are folders to
 * give back.
 */
#include "frame/demo_script.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "frame/frame_state.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace frame {

using namespace base;

// The old script is closed first and the new lines go to a local, so a failed read leaves the
// script closed and AtEnd true.
platform::IoStatus DemoScript::Open(const std::string& path) {
  Close();
  std::vector<std::string> lines;
  platform::IoStatus s = platform::ReadTextLines(platform::ResolvePath(path), lines);
  if (!s) return s;
  lines_ = std::move(lines);
  open_ = true;
  return s;
}

void DemoScript::Close() {
  lines_.clear();
  next_ = 0;
  open_ = false;
}

bool DemoScript::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  line = lines_[next_++];
  return true;
}

bool DemoPrompt(FrameState& st, const std::string& prompt, int height) {
  // Once the program is ending (the window was closed, or a box was cancelled) no reader of
  // the script shows another step: each takes this as the viewer's Cancel.
  if (st.input.EndRequested) return false;
  bool cancelled = false;
  // The reply starts out as the default text, so a plain Enter returns something; only Cancel or
  // an emptied box gives false.
  std::string reply = st.screen->InputBox(prompt, kDemoTitle, kDemoPromptDefault, st.links.session->DemoPromptLeft(), height,
                                          &cancelled);
  return !cancelled && !reply.empty();
}

bool DemoPause(FrameState& st) {
  if (st.input.EndRequested) return false;
  return st.screen->MessageBox(kDemoPauseText, kDemoTitle, kMbOkCancel) != kAnswerCancel;
}

namespace {

DemoStep EndProgram(FrameState& st) {
  st.input.RequestEnd();
  return DemoStep::kEndProgram;
}

void SetFlags(FrameState& st, int a, int b, int c, int d) {
  StartSession& session = *st.links.session;
  session.SetReportFlag(frame::kFlagQuickStatus, static_cast<int16_t>(a));
  session.SetReportFlag(frame::kFlagQuickSummary, static_cast<int16_t>(b));
  session.SetReportFlag(frame::kFlagThird, static_cast<int16_t>(c));
  session.SetReportFlag(frame::kFlagTotalsOnly, static_cast<int16_t>(d));
}

}  // namespace

// The first character picks the step: "#" a numbered step, "~" an answer text. An empty line is
// Enter, one longer than two characters is itself a prompt, and a shorter one is a key.
DemoStep DialogDemoStep(FrameState& st, DemoBoxContext& box) {
  int16_t& key = st.input.PendingKey;
  int16_t dummyFirst = 0;
  int16_t& first = box.firstKey ? *box.firstKey : dummyFirst;
  std::string line;
  if (!st.dialog.Script.ReadLine(line)) {
    // The script has run out: the user takes over the box and the replay stops.
    st.dialog.DemoMode = 0;
    return DemoStep::kGoOn;
  }
  if (Left(line, 1) == "#") {
    // Rounded and clamped before the cast, so an oversized number cannot overflow it: "#12.5"
    // gives 12, "#99999" gives 32767 and falls to the default case.
    const double v = RoundHalfEven(Val(Mid(line, 2, 80)));
    const int n = v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<int>(v);
    switch (n) {
      case 0:
        // Any value but 1 stops the replay, so the user answers this box; -1 is turned back to 1
        // when the box ends, and the script goes on.
        st.dialog.DemoMode = -1;
        return DemoStep::kEndCycle;
      case 321:
        st.input.PostCommand(frame::Command::kPrintStatements);
        SetFlags(st, 1, 0, 1, 0);
        key = 13;
        break;
      case 322:
        // With "#" and three digits in positions 1 to 4, the prompt text starts at 5. It is asked
        // before the command is posted, so a refusal posts nothing.
        if (!DemoPrompt(st, Mid(line, 5, 200), 100)) return EndProgram(st);
        st.input.PostCommand(frame::Command::kPrintScaling);
        SetFlags(st, 0, 0, 0, 0);
        key = 13;
        break;
      case 323:
        st.input.PostCommand(frame::Command::kPrintClaimForm);
        // The third flag is read back and set to itself, so this step leaves it as it stands.
        SetFlags(st, 1, 0, st.links.session->ReportFlag(frame::kFlagThird), 0);
        key = 13;
        break;
      case 335: {
        if (box.showPrintMenu) box.showPrintMenu(true);
        bool go = DemoPrompt(st, Mid(line, 5, 200), 2200);
        // Hidden again before the reply is looked at, so a refusal does not leave the menu image
        // showing.
        if (box.showPrintMenu) box.showPrintMenu(false);
        if (!go) return EndProgram(st);
        key = 13;
        st.input.ClearPendingCommand();
        break;
      }
      default:
        // Only codes a key could have end a box; anything else would answer with no character.
        if (n >= 1 && n <= 255) key = static_cast<int16_t>(n);
        break;
    }
    return DemoStep::kGoOn;
  }
  if (Left(line, 1) == "~") {
    // Without an answer box the text is dropped, but Enter is still given.
    if (box.answerBoxShown && box.answerText) *box.answerText = Mid(line, 2, 80);
    key = 13;
    if (!DemoPause(st)) return EndProgram(st);
    return DemoStep::kGoOn;
  }
  if (line.empty()) {
    key = 13;
    first = 13;
    if (!DemoPause(st)) return EndProgram(st);
    return DemoStep::kGoOn;
  }
  if (line.size() > 2) {
    if (!DemoPrompt(st, line, 100)) return EndProgram(st);
    key = 13;
    first = 13;
    return DemoStep::kGoOn;
  }
  // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233, not -23.
  key = static_cast<int16_t>(static_cast<unsigned char>(line[0]));
  first = key;
  return DemoStep::kGoOn;
}

bool StartDemonstration(FrameState& st, const std::string& sampleFolder, std::string* message) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) {
    if (message) *message = why;
    return false;
  };
  if (!st.dialog.DemoFolder.empty()) return fail("The demonstration is already running.");
  std::error_code ec;
  if (!fs::is_directory(sampleFolder, ec)) return fail("The sample practice " + sampleFolder + " was not found.");
  std::string pattern = platform::TempFolder() + "kevrac-demo-XXXXXX";
  // mkdtemp writes the folder's name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return fail("No temporary folder could be made for the demonstration.");
  const std::string copy = platform::WithTrailingSlash(buf.data());
  fs::copy(sampleFolder, copy, fs::copy_options::recursive, ec);
  if (ec) {
    fs::remove_all(copy, ec);
    return fail("The sample practice could not be copied for the demonstration.");
  }
  platform::IoStatus s = st.dialog.Script.Open(platform::JoinPath(st.settings.ProgramFolder, "Demokeys"));
  if (!s) {
    // The copy already exists here and DemoFolder is not yet set, so EndDemonstration would not
    // remove it.
    fs::remove_all(copy, ec);
    return fail("The demonstration script Demokeys could not be read: " + s.message);
  }
  st.dialog.DemoFolder = copy;
  // The user's folders must be saved before KeepDemonstrationFolders overwrites them, and
  // DemoFolder set before it, since that call does nothing while it is empty.
  st.dialog.SavedDataFolder = st.settings.DataFolder;
  st.dialog.SavedNotesFolder = st.settings.NotesFolder;
  st.dialog.SavedUserData0 = st.settings.UserData[0];
  st.dialog.DemoMode = 1;
  KeepDemonstrationFolders(st);
  return true;
}

void KeepDemonstrationFolders(FrameState& st) {
  const std::string& copy = st.dialog.DemoFolder;
  if (copy.empty()) return;
  st.settings.DataFolder = copy;
  st.settings.NotesFolder = copy;
  st.settings.UserData[0] = copy;
}

void EndDemonstration(FrameState& st) {
  st.dialog.Script.Close();
  st.dialog.DemoMode = 0;
  if (st.dialog.DemoFolder.empty()) return;
  // Errors from the removal are ignored, so the user's folders come back even if some of the copy
  // remains.
  std::error_code ec;
  std::filesystem::remove_all(st.dialog.DemoFolder, ec);
  st.settings.DataFolder = st.dialog.SavedDataFolder;
  st.settings.NotesFolder = st.dialog.SavedNotesFolder;
  st.settings.UserData[0] = st.dialog.SavedUserData0;
  st.dialog.DemoFolder.clear();
}

}  // namespace frame
