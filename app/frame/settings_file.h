// The per-user settings file "Userdata.<code>": loading it with its defaults and fallbacks,
// saving it with the day's backup copy of the main user's file, the Users menu lines, and
// the sync and security line 67 (`SecurityHotsyncLine`).
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
struct Settings;
}  // namespace frame

namespace frame {

// The modes of LoadUserData, by caller.
enum LoadMode : int16_t {
  kLoadLoopStart = 0,     // main window, start and restart of its loop
  kLoadFinalSave = 1,     // main window, final save of the main user's file on exit
  kLoadRestore = 5,       // restore; a missing file sets the mode to -1 and reads nothing
  kLoadOpeningScreen = 6, // opening screen: no Users-menu work, no printer codes or colours
  kLoadHandheld = 22,     // loading of the handheld image
};

// Reads the current user's settings file (or its fallbacks) into UserData and applies the
// defaults, folders, client word, Users menu, code lists and procedure table. Returns false
// when neither the file nor "Userdata.org" exists: the user was told and
// input.EndRequested is set, so the caller ends the program.
bool LoadUserData(FrameState& st, int16_t& mode);

// Writes the current user's settings file. Returns true when the file was written; a failed
// write is reported to the user, leaves the old file whole and keeps UserDataChanged set.
bool SaveUserData(FrameState& st);
// Writes the settings file as SaveUserData does, into `folder` (a backup) instead of the
// program folder; the program folder stays as it was.
bool SaveUserDataInto(FrameState& st, const std::string& folder);

// Sets `last` to the highest index 1..64 of a Users menu item with a caption that is
// visible and enabled; leaves it unchanged when there is none.
void CountUsers(const FrameState& st, int16_t& last);

// Asks (when promptB is not empty) for a folder and proves that it can be written to. path
// comes back ending with a separator, empty, or as chr(27) when the user gave up.
void AskWritablePath(FrameState& st, std::string& promptA, std::string& promptB, std::string& path);

// True when the current user is the main user (code "kvr" in any case).
bool IsMainUser(const FrameState& st);

// Reads fields 2..8 of line 67 into the sync values and the security level and digest, as
// the start-up does (values whose comma is missing keep what they had).
void ReadSecurityHotsyncLine(FrameState& st, const std::string& line);

// Line 67 rebuilt from the values in memory: field 1 as read, then the months, the handheld
// user, folder, transfer choice, field 7 and the level followed by the digest, each
// followed by a comma.
std::string BuildSecurityHotsyncLine(const FrameState& st);
// Stores line 67 rebuilt from the values in memory; the main user's copy of it follows.
void RebuildSecurityHotsyncLine(FrameState& st);

// A folder text with a separator at its end ("\" for a text written with "\", else "/").
std::string AddFolderSeparator(const std::string& folder);

// The Users-menu name taken from settings line 1 when the file is saved.
std::string UserNameFromLine1(const std::string& line1);

// A data folder the user typed in place of one that was not found: line 12 and the working
// folder (element 0) take it as typed, and DataFolder is it as a folder of this system.
void KeepTypedDataFolder(Settings& s, const std::string& folder);
// The practice keeps the older patient list: its term is "patient", and line 43 says so.
void UsePatientList(Settings& s);

// The fixed texts of the settings load and save.
extern const char* const kEssentialFilesMissing;
extern const char* const kWritableExampleLine;

}  // namespace frame
