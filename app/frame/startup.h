// The program's start-up on the opening screen, apart from the screen itself: the reset of
// the start-up state, the first settings load, the single-instance lock and the flags taken
// from settings lines 8, 19 and 67; and what Run and Run Automatic Demo hand on.
#pragma once

#include <string>

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

// Steps 1, 2 and 4: the start-up values and the shared arrays, empty.
void ResetStartupState(FrameState& st);

enum class LockOutcome {
  Held,        // this copy holds the lock
  NoFolder,    // the lock's folder cannot be written: no lock, nothing said
  RunAnyway,   // another copy holds it; the user chose to run all the same (no lock)
  End,         // another copy holds it; the user chose No
};

// The probe "direxist.t~t" and the lock "inuse.t~t" in `lockFolder`, the lock kept in
// settings.InstanceLock for the whole run; asks when another copy holds it. The program
// keeps them in the practice's program folder: two practices on one machine, or two users
// each with their own, do not block each other, and nobody else can put files there.
LockOutcome TakeInstanceLock(FrameState& st, const std::string& lockFolder);

// PasswordPending from line 19, CanadianMode from line 8, the sync and security
// values from line 67.
void ApplyStartupFlags(FrameState& st);

// The whole start-up up to showing the opening screen, the lock taken in
// settings.ProgramFolder. False when the program must end (settings missing, or No to the
// second-copy question).
bool RunStartup(FrameState& st);

// Whether the password row of the opening screen stays hidden.
bool HidePasswordRow(const FrameState& st);

// The text Run hands to the password check: the collected keys upper-cased when a level
// other than 1 or a stored password asks for it, otherwise empty.
std::string PasswordTextForRun(const FrameState& st);

// Run Automatic Demo: the demonstration runs with the handheld link and the scrambling off.
void StartDemonstration(FrameState& st);

extern const char* const kSecondCopyQuestion;

}  // namespace frame
