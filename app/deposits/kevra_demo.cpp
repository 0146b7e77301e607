// The demonstration's replay inside the Kevra screen's wait: one line of the script per pass,
// as a key, a typed entry, a prompt or one of the numbered special steps.
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "base/text.h"
#include "clients/client_list_file.h"
#include "deposits/deposit_menu.h"
#include "deposits/kevra_screen_parts.h"
#include "deposits/kevra_state.h"
#include "frame/demo_script.h"
#include "frame/protocol.h"
#include "frame/calendar_view.h"
#include "platform/files.h"
#include "frame/settings.h"

namespace deposits {

using namespace base;

namespace {

void EndDemo(frame::FrameState& st) {
  frame::EndDemonstration(st);
  st.input.RequestEnd();
}

// A prompt of the replay; an empty or cancelled answer ends the demonstration.
bool Prompt(frame::FrameState& st, const std::string& text) {
  if (frame::DemoPrompt(st, text, 100)) return true;
  EndDemo(st);
  return false;
}

// The last step: the sample client's file made during the demonstration goes and its saved
// copy comes back (both in the demonstration's own copy of the practice); errors are no
// failure.
void RestoreSampleClient(frame::Settings& settings) {
  const std::string folder = settings.DataFolder;
  const std::string code = clients::kDemoSampleCode;
  const std::string made = platform::ResolvePath(folder + code + ".pat");
  const std::string saved = platform::ResolvePath(folder + code + "~.pat");
  if (!platform::FileExists(saved)) return;
  (void)platform::RemoveFile(made);
  (void)platform::RenameNoReplace(saved, folder + code + ".pat");
}

void SpecialStep(const KevraParts& p, int16_t n, const std::string& line) {
  frame::FrameState& st = p.frame;
  frame::InputMailbox& in = st.input;
  EntryBoxState& box = p.entryBox;
  const std::string text = Mid(line, 5, 200);
  switch (n) {
    case 119:
      in.PostCommand(frame::Command::kClientInfo);
      frame::SetClaimFormInfoMode(p.main, 1);
      break;
    case 305:
      if (!frame::DemoPrompt(st, text, 100)) {
        EndDemo(st);
        return;
      }
      RestoreSampleClient(st.settings);
      EndDemo(st);
      break;
    case 310:
      in.PostCommand(frame::Command::kDepositChecks);
      if (!Prompt(st, text)) return;
      in.PostKeyCode(kEnter);
      break;
    case 311:
      if (!Prompt(st, text)) return;
      in.PostCommand(frame::Command::kClientStatus);
      p.main.SetReportFlag(frame::kFlagQuickStatus, 1);
      p.main.SetReportFlag(frame::kFlagQuickSummary, 1);
      p.main.SetReportFlag(frame::kFlagTotalsOnly, 0);
      in.PostKeyCode(kEnter);
      break;
    case 312:
      if (!Prompt(st, text)) return;
      LButtonClick(p, 0);
      in.PostKeyCode(kEnter);
      box.BoxKeyAscii = kEnter;
      break;
    case 313: {
      if (!Prompt(st, text)) return;
      std::string next;
      if (!st.dialog.Script.ReadLine(next)) {
        EndDemo(st);
        return;
      }
      if (!Prompt(st, Left(next, 200))) return;
      in.PostKeyCode(kEnter);
      box.BoxKeyAscii = kEnter;
      p.main.RequestAbort();
      break;
    }
    case 314:
      if (!Prompt(st, text)) return;
      LButtonClick(p, 9);
      in.PostKeyCode(kEnter);
      box.BoxKeyAscii = kEnter;
      p.main.ClearAbortRequest();
      break;
    default:
      break;  // the number is the key code
  }
}

}  // namespace

// One line of the script, by its first character and length.
void DemoReplay(const KevraParts& p) {
  frame::FrameState& st = p.frame;
  frame::InputMailbox& in = st.input;
  KevraForm& f = p.kevra;
  EntryBoxState& box = p.entryBox;
  if (p.main.View) p.main.View->HideWindow();
  std::string line;
  if (!st.dialog.Script.ReadLine(line)) {
    // The script ran out before its last step: the demonstration ends as that step ends it.
    EndDemo(st);
    return;
  }
  if (Left(line, 1) == "#") {
    bool overflow = false;
    const int16_t n = ToInt16(FloorWhole(Val(Mid(line, 2, 80))), &overflow);
    in.PostKeyCode(overflow ? int16_t{0} : n);
    in.PostCommand(frame::Command::kNavigate);
    SpecialStep(p, in.PendingKey, line);
  } else if (Left(line, 1) == "~") {
    f.EdText.text = Mid(line, 2, 80);
    in.PostKeyCode(kEnter);
    box.BoxKeyAscii = 0;
    f.InputHold = -1;  // the forced commit below runs with the counter at 0
    (void)frame::DemoPause(st);
  } else if (Len(line) > 3) {
    if (!Prompt(st, line)) return;
    in.PostKeyCode(kEnter);
    box.BoxKeyAscii = 0;
  } else if (Len(line) == 1) {
    in.PostKeyCode(static_cast<int16_t>(static_cast<unsigned char>(line[0])));
  } else if (Len(line) >= 2) {
    in.PostKeyCode(ToInt16(FloorWhole(Val(line))));
  } else {
    in.PostKeyCode(kEnter);
    if (!frame::DemoPause(st)) {
      EndDemo(st);
      return;
    }
    box.BoxKeyAscii = 0;
  }
}
}  // namespace deposits
