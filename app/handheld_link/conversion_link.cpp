/*
 * Loads the handheld conversion control and passes four calls to it, each answered by an int
 * status. CreateConversionControl must run first, as it puts the control on SyncState; without it,
 * or after ReleaseConversionControl, each call gives kNoControlStatus. The wrappers build the
 * argument list, Call invokes the control, and ControlStatus turns its answer into a number.
 */
#include "handheld_link/conversion_link.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "conversion_control/dispatch_ids.h"
#include "handheld_link/hotsync_init.h"
#include "platform/registration.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/settings.h"
#include "handheld_link/sync_state.h"

namespace handheld_link {

namespace {

using conversion_control::kDispCreatePilotMDB;
using conversion_control::kDispGetUserPDB;
using conversion_control::kDispReadPDB;
using conversion_control::kDispWritePDB;

// The Palm Desktop folder as the settings have it (a Windows folder such as "c:\palm", or a
// folder of this system) as the folder of this system the control reads.
std::string DesktopFolder(const frame::Settings& settings, const std::string& palmFolder) {
  return PalmFolderPath(settings, palmFolder);
}

// The arguments go by reference because GetUserPDB reads an answer back out of them. A missing
// control and a refused call give the same -1, so callers test one failure value.
int Call(SyncState& sync, int32_t id, std::vector<platform::Variant>& args) {
  if (!sync.Sorvan101) return kNoControlStatus;
  platform::Variant result;
  if (!sync.Sorvan101->Invoke(id, args, result)) return kNoControlStatus;
  return ControlStatus(result);
}

}  // namespace

bool CreateConversionControl(frame::FrameState& st, SyncState& sync, frame::MainState& main) {
  std::unique_ptr<platform::LoadedControl> control;
  // The message callback keeps this pointer, so st has to outlive any call made to it.
  frame::FrameState* state = &st;
  const platform::IoStatus s = platform::LoadedControl::LoadRegistered(
      st.settings.ProgramFolder, kConversionControlName,
      [state](const std::string& text, const std::string& title) { state->screen->MessageBox(text, title, frame::kMbOk); },
      control);
  sync.Sorvan101 = std::move(control);
  if (s) return true;
  // SyncModeSetting and SyncModeAtStart stay 1 at every start; only SyncMode tells whether
  // the settings actually ask for the link (field 6 of line 67 "7" switches it off).
  if (sync.SyncMode != 0) {
    // Cleared even when no message is shown, because HandheldLinkOff only decides whether the user
    // hears of it.
    sync.SyncMode = 0;
    if (main.HandheldLinkOff == 0) {
      st.screen->MessageBox("The handheld conversion control (Sorvan10) could not be loaded.  KEVRA runs with the "
                            "handheld and desktop calendar link turned off.",
                            "Practice KEVRA", frame::kMbOk);
    }
  }
  frame::MarkHandheldLinkOff(main);
  return false;
}

void ReleaseConversionControl(SyncState& sync) { sync.Sorvan101.reset(); }

int ControlStatus(const platform::Variant& result) {
  switch (result.kind) {
    case platform::Variant::Kind::Number: return result.number;
    case platform::Variant::Kind::Text: {
      // A text counts by the number it starts with; an empty or wordy answer is no status.
      const size_t at = result.text.find_first_not_of(' ');
      if (at == std::string::npos) break;
      const char c = result.text[at];
      // Without this test atoi would turn a word such as "error" into 0, which callers read as
      // success.
      if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) break;
      // Reading stops at the first character that is no digit: "  3 rows" gives 3.
      return std::atoi(result.text.c_str() + at);
    }
    case platform::Variant::Kind::Empty: break;
  }
  return kNoControlStatus;
}

int CreatePilotMDB(SyncState& sync, const std::string& databasePath) {
  std::vector<platform::Variant> args = {platform::Variant::Of(databasePath)};
  return Call(sync, kDispCreatePilotMDB, args);
}

int GetUserPDB(const frame::Settings& settings, SyncState& sync, const std::string& userName, const std::string& palmFolder,
               std::string& userFolder) {
  // The third argument is a slot for the control's answer: it goes in as an empty text and is read
  // after the call.
  std::vector<platform::Variant> args = {platform::Variant::Of(userName), platform::Variant::Of(DesktopFolder(settings, palmFolder)),
                                         platform::Variant::Of(std::string())};
  const int status = Call(sync, kDispGetUserPDB, args);
  // Set whatever the status is, so no folder from an earlier call lingers; an answer that is no
  // text gives an empty one.
  userFolder = args[2].kind == platform::Variant::Kind::Text ? args[2].text : std::string();
  return status;
}

int ReadPDB(const frame::Settings& settings, SyncState& sync, int16_t application, const std::string& userName,
            const std::string& palmFolder, const std::string& databasePath) {
  // The arguments go by position, in the same order as for WritePDB. Only the Palm folder is
  // translated to a path of this system; databasePath is passed as given.
  std::vector<platform::Variant> args = {platform::Variant::Of(application), platform::Variant::Of(userName),
                                         platform::Variant::Of(DesktopFolder(settings, palmFolder)), platform::Variant::Of(databasePath)};
  return Call(sync, kDispReadPDB, args);
}

int WritePDB(const frame::Settings& settings, SyncState& sync, int16_t application, const std::string& userName,
             const std::string& palmFolder, const std::string& databasePath) {
  std::vector<platform::Variant> args = {platform::Variant::Of(application), platform::Variant::Of(userName),
                                         platform::Variant::Of(DesktopFolder(settings, palmFolder)), platform::Variant::Of(databasePath)};
  return Call(sync, kDispWritePDB, args);
}

}  // namespace handheld_link
