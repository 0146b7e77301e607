// Saving the current deposit as the deposit of one day, and the question that offers the
// save before unsaved entries would be dropped.
#pragma once

#include <string>

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace deposits {

struct DepositStore;
struct KevraForm;

// A day of a month: month 1 to 12, day 1 to the month's length (February 29 in a year
// divisible by 4), a year.
bool DepositDayValid(int month, int day, int year);

// The form's drawing surface, where the deposit menu writes its lines.
void ClearDepositSurface(KevraForm& kevra);
void PrintOnDepositSurface(KevraForm& kevra, const std::string& line);

enum class SaveResult {
  kSaved,      // written, or nothing to write (no entry has an amount)
  kCancelled,  // the user gave up at the date
  kRefused,    // a range or a partly loaded deposit: nothing can be saved
  kFailed,     // the write failed; the files are as they were
};

// Asks for the date (or takes a clicked date label), warns before replacing a deposit of
// that date and writes the entries. ChecksDirty becomes 0 only when the deposit was saved.
// Works on frame's state (the dialog, the screen, the settings' data folder, the start week),
// the calendar window's ChecksDirty, the form and the deposit store.
SaveResult SaveCurrentDeposit(frame::FrameState& fs, frame::MainState& main, KevraForm& f, DepositStore& d);

// Offers to save unsaved entries. Ends after a completed save or an explicit No (then
// ChecksDirty is 0); a save cancelled or refused inside it asks again. False when the
// question could not be answered at all (no user, or the box was refused): ChecksDirty is
// then left at 1 and the caller keeps the entries.
bool AskSaveChanges(frame::FrameState& fs, frame::MainState& main, KevraForm& f, DepositStore& d);

}  // namespace deposits
