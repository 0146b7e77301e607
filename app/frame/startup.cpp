/*
 * Brings the program from nothing to the point where the opening screen can be shown, and answers
 * that screen's questions about the password. RunStartup resets the state, loads the settings
 * lines, takes the lock and only then applies the flags, because the flags are read from the
 * loaded lines and override the reset values. The password functions afterwards only read the
 * security state this leaves behind.
 */
#include "frame/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include "frame/frame_state.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/lock.h"

namespace frame {

using namespace base;

const char* const kSecondCopyQuestion =
    "A copy of Practice KEVRA is already running on this machine! Accessing data files more than once "
    "simultaneously can result in lost data. Are you sure you want to run another KEVRA? ";

void ResetStartupState(FrameState& st) {
  Settings& s = st.settings;
  st.links.session->SetSyncMode(0);
  // One backup list per user of the Users menu (at most 64 besides the main user).
  s.UserBackupLists.assign(65, std::string());
  st.security.SecurityLevel = 0;
  st.security.PasswordPending = 1;
  s.InfoLineLimit = 12;
  s.CanadianMode = 0;
  s.DaysShown = 7;
  st.links.cursor->SetSlotsPerDay(17);
  s.CheckLimit = 3000;
  st.ClearFileError();
  st.links.clients->ClearClientLines();
  // Both sizes hold for the start-up only: BeginSessionTables later makes the field links 134
  // long, and SetStartValues sizes the print columns by the days shown.
  st.tables.FieldLinks.assign(192, std::string());
  st.tables.PrintColumns.assign(23, 0);
}

LockOutcome TakeInstanceLock(FrameState& st, const std::string& lockFolder) {
  st.ClearFileError();
  // Neither file is followed through a link: the lock is this practice's own file.
  std::string probe = platform::ResolvePath(platform::JoinPath(lockFolder, "direxist.t~t"));
  // Only the success of this open matters: it proves that the folder can be written, so a later
  // failure can be told apart from a missing folder.
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    return LockOutcome::NoFolder;
  }
  ::close(fd);
  auto lock = std::make_shared<platform::FileLock>();
  bool busy = false;
  if (lock->Acquire(platform::ResolvePath(platform::JoinPath(lockFolder, "inuse.t~t")), &busy)) {
    // The shared pointer in the settings keeps the lock object alive after this function returns.
    st.settings.InstanceLock = lock;
    return LockOutcome::Held;
  }
  st.SetFileError(frame::FileErrorCode::kFailed);
  // A lock file that cannot be opened at all is no sign of a second copy.
  if (!busy) return LockOutcome::NoFolder;
  // On the silent screen this question is answered No, so a second copy without a window ends with
  // exit status 1.
  int answer = st.screen->MessageBox(kSecondCopyQuestion, "KEVRA", kMbYesNo);
  if (answer == kAnswerYes) return LockOutcome::RunAnyway;
  st.input.RequestEnd();
  st.input.ExitStatus = 1;
  return LockOutcome::End;
}

void ApplyStartupFlags(FrameState& st) {
  Settings& s = st.settings;
  if (InStr(s.UserData[19], "~") > 0) st.security.PasswordPending = 0;
  if (InStr(UCase(s.UserData[8]), "CANADA") > 0) s.CanadianMode = 1;
  ReadSecurityHotsyncLine(st, s.UserData[67]);
}

bool RunStartup(FrameState& st) {
  ResetStartupState(st);
  int16_t mode = kLoadOpeningScreen;
  if (!LoadUserData(st, mode)) return false;
  st.settings.MainSettingsLine = st.settings.UserData[67];
  // The reset left the link at 0. The mode is set to 1 here, then read back as both the start mode
  // and the setting.
  st.links.session->SetSyncMode(1);
  st.settings.SyncModeAtStart = st.links.session->SyncMode();
  st.links.session->SetSyncModeSetting(st.links.session->SyncMode());
  st.security.NewSecurityLevel = -1;
  if (TakeInstanceLock(st, st.settings.ProgramFolder) == LockOutcome::End) return false;
  ApplyStartupFlags(st);
  return true;
}

bool HidePasswordRow(const FrameState& st) {
  const SecurityState& sec = st.security;
  return (sec.SecurityLevel == 0 && sec.PasswordDigest < 300) || sec.NewSecurityLevel != 0 ||
         sec.PasswordPending > 0;
}

std::string PasswordTextForRun(const FrameState& st) {
  const SecurityState& sec = st.security;
  // Level 0 with a digest of 450 passes the keys on, and so does level 2 with any digest. Level 1
  // gives empty text whatever the digest.
  if ((sec.SecurityLevel != 0 || sec.PasswordDigest > 300) && sec.SecurityLevel != 1)
    return UCase(st.settings.PasswordKeys);
  return {};
}

void StartDemonstration(FrameState& st) {
  st.dialog.DemoMode = 1;
  st.security.SecurityLevel = 0;
  st.links.session->SetSyncMode(0);
}

}  // namespace frame
