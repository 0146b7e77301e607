// The Users menu: each user's code taken from his menu caption, adding and deleting users,
// the questions that give a new user his code and data folder, and the switch to another
// user (command 902), which saves the leaving user's data and starts the calendar again for
// the chosen one on the same week.
#pragma once

#include <string>

#include "main_window/exit_parts.h"
#include "main_window/loop_state.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace main_window {

struct WindowState;

// The last three characters of a caption, leading blanks removed, padded with blanks on the
// right to three ("Ann =AB " gives "AB ").
std::string UserCodeFromCaption(const std::string& caption);
// A code upper-cased, leading blanks removed and padded with blanks on the right to three.
std::string NormaliseUserCode(const std::string& code);
// Whether a code may name a settings file and a folder: its letters without the padding
// form a name with no separator, drive colon, "..", or control character.
bool UserCodeIsSafe(const std::string& code);
// Whether a code is among the users' codes (OtherUserExts), whatever the letter case.
bool UserCodeTaken(const std::string& otherUserExts, const std::string& code);

// Users > Add/Delete User, run while the loop waits. An added user's switch is left to the
// loop through PendingCommand 902.
void AddDeleteUser(frame::FrameState& st, frame::MainState& main, WindowState& window);

// The new user's code question and data folder probe. `caption` is the new item's caption
// (the name as typed) and becomes name + "=" + code. False when the user gave up with Escape.
bool NewUserSetup(frame::FrameState& st, LoopState& loop, std::string& caption, std::string& code,
                  std::string& dataFolder);

// Command 902: the switch to the Users menu item SwitchUserIndex.
LoopEntry SwitchUser(const UserSwitchParts& parts, LoopState& loop);

// The settings of the current user read again at the loop's start or recovery, keeping the
// current user, his check mark and the main user's caption as they are.
void ReloadSettingsKeepingUser(frame::FrameState& st, frame::MainState& main);

}  // namespace main_window
