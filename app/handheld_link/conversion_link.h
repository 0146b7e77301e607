// The program's side of the conversion control: the calendar form's instance Sorvan101,
// loaded through the registry file of the program folder, and the four calls that go to it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control_interface.h"

namespace frame {
struct FrameState;
struct MainState;
struct Settings;
}  // namespace frame

namespace handheld_link {

struct SyncState;

constexpr const char* kConversionControlName = "Sorvan10";
constexpr const char* kConversionControlFile = "libSorvan10.so";

// What a call gives when the control is not loaded, refuses the call or returns no status
// (an application number outside 0..4): a failure for every caller.
constexpr int kNoControlStatus = -1;

// Creates Sorvan101 from the library registered in the program folder. When that fails and
// the settings ask for the handheld link, the link is switched off and the user is told, once
// per program run. Its message (a desktop file it cannot read) goes to the screen.
// It sets the control on the link's state and the switch-off on the main window's state.
bool CreateConversionControl(frame::FrameState& st, SyncState& sync, frame::MainState& main);
// Drops the instance with its form.
void ReleaseConversionControl(SyncState& sync);

// A result as the callers test it: the number, a text as its value, no result as a failure.
int ControlStatus(const platform::Variant& result);

// The methods, through Sorvan101. Statuses as the control gives them (0 success).
int CreatePilotMDB(SyncState& sync, const std::string& databasePath);
int GetUserPDB(const frame::Settings& settings, SyncState& sync, const std::string& userName, const std::string& palmFolder,
               std::string& userFolder);
int ReadPDB(const frame::Settings& settings, SyncState& sync, int16_t application, const std::string& userName,
            const std::string& palmFolder, const std::string& databasePath);
int WritePDB(const frame::Settings& settings, SyncState& sync, int16_t application, const std::string& userName,
             const std::string& palmFolder, const std::string& databasePath);

}  // namespace handheld_link
