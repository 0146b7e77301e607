#include "read_test_program_qt.h"

#include "handheld_link/conversion_link.h"
#include "handheld_link/palm_setup.h"
#include "handheld_link/palm_setup_form.h"
#include "platform/wait_qt.h"
#include "read_run.h"
#include "read_test_state.h"
#include "start_screen.h"
#include "start_screen_form.h"

namespace handheld_read_test {

void UseTestDialogBox(ReadTest& t) {
  frame::DialogBoxOptions& o = t.st.dialog.Options;
  o.narrowWidth = 0.7;
  o.fontPoints = 7.8;
  o.alwaysCentred = true;
  o.listAnswer = false;
  o.demonstration = false;
}

int RunReadTestProgram(ReadTest& t) {
  UseTestDialogBox(t);
  if (!LoadStartScreen(t)) return 1;
  // The start screen's control instance, which the read test calls.
  handheld_link::CreateConversionControl(t.st, t.st.sync, t.st.main);
  StartScreen screen(t);
  screen.show();
  for (;;) {
    if (!platform::WaitUntil([&screen] { return screen.PendingRequest() != StartRequest::kNone; })) break;
    if (screen.TakeRequest() == StartRequest::kEnd) break;
    if (!ClickHere(t)) break;
    // The settings form waits until DONE's read test ends the program or its close box is used.
    handheld_link::PalmSetup form(t.st.MonthLoad(), TestProgramRules(t));
    form.Open();
    handheld_link::PalmSetupWindow window(form);
    window.Run();
    break;
  }
  handheld_link::ReleaseConversionControl(t.st.sync);
  return 0;
}

}  // namespace handheld_read_test
