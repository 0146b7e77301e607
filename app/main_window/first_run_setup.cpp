/*
 * Runs the one-time setup for a new user: a message, the printer font and scaling, then the client
 * engine's questions. The font is set before calibration, and the print command is finished before
 * the engine starts. Afterwards the client entries are forgotten and the settings are marked as
 * changed.
 */
#include "main_window/first_run_setup.h"

#include "calendar_data/engine_words.h"
#include "clients/client_list.h"
#include "frame/calendar_view.h"
#include "frame/client_engine.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "platform/printer.h"
#include "printing/print_parts.h"
#include "printing/print_scaling.h"
#include "printing/print_sink.h"
#include "main_window/window_state.h"
#include "printing/print_steps.h"

namespace main_window {

const char* const kFirstRunMessage =
    "    A Page is about to print from your printer and you will be asked to make some measurements on it. (Be "
    "sure it is turned on.)"
    "Then, you will be asked a series of questions about yourself. You need not answer "
    "all of them now. You can go back to them later by selecting USER DATA from the EDIT menu. The most important "
    "items are your name, address, and your usual fees. Now, click <OK> or press the <ENTER> key to go on."
    "\r\r\r";

namespace {

constexpr double kTwipsPerInch = 1440.0;

// 12-point Courier New on the printer, Arial where the printer has no Courier New; the
// character step of the print engine measured from "0" in that font.
void SetUpPrinterFont(frame::FrameState& st, printing::PrintState& print) {
  // Without a printer the file error is set and the print font stays as it was; the caller does
  // not stop for this and clears the error at its end.
  platform::PrinterDevice* dev = printing::CommandPrinter(print);
  if (!dev) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    return;
  }
  (void)dev->TakeFault();
  dev->SetFontSize(12);
  dev->SetFontName("Courier New");
  // The fault taken before the size and name were set is discarded, so this one comes from those
  // two calls.
  if (dev->TakeFault() != platform::PrinterFault::kNone) {
    st.ClearFileError();
    dev->SetFontName("Arial");
    (void)dev->TakeFault();
  }
  st.ClearFileError();
  // The name is read back from the device, so the fallback font is recorded when it was used.
  // Sizes go from twips to inches: a width of 144 becomes 0.1.
  printing::UseDeviceFont(print, dev->FontName(), 12, dev->TextWidth("0") / kTwipsPerInch,
                          dev->TextHeight("0") / kTwipsPerInch);
}

}  // namespace

void FirstRunSetup(const FirstRunParts& parts) {
  frame::FrameState& st = parts.frame;
  frame::MainState& m = parts.main;
  frame::ForgetTypedText(m);
  // Typed text is forgotten even when the setup is skipped, because that call precedes this test.
  if (parts.window.FirstRunPending != 1 || st.dialog.DemoMode == 1 || m.CurrentUser != 0) return;
  // Cleared before the first message box, so a further call does not start the setup again.
  parts.window.FirstRunPending = 0;
  st.screen->MessageBox(kFirstRunMessage, "Practice KEVRA", frame::kMbOk);
  SetUpPrinterFont(st, parts.print);
  double* scale = parts.print.PrintScale;
  const printing::PrintParts print{st, parts.print, m, parts.clients, parts.record, parts.statement, parts.claimPrint};
  printing::CalibratePrinterScaling(print, parts.claimPrint, parts.editor, scale[0], scale[1], scale[2]);
  printing::FinishPrintCommand(st, parts.print);
  // The mode is asked for first because the run below is given EngineMode.
  parts.engine.AskMode(6);
  frame::RunClientEngine(st, parts.engine.EngineMode);
  st.ClearFileError();
  if (m.View) {
    // Hiding and showing the menu repaints the menu bar after the questions.
    m.View->SetMenuVisible("Cal_Deposit", false);
    m.View->SetMenuVisible("Cal_Deposit", true);
  }
  st.screen->YieldEvents();
  parts.clients.ForgetEntries();
  st.settings.MarkChanged();
}

}  // namespace main_window
