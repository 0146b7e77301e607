// The numbers the windows and the waits exchange through the input mailbox, and the values of
// the shared error flag, by name. The numbers are stored and compared as the int16_t and int
// they always were (the demonstration script and the menus carry them as plain numbers);
// code says which one it means.
#pragma once

#include <cstdint>

namespace frame {

// Command codes posted in PendingCommand: menu number x 100 + item.
enum class Command : int16_t {
  kNone = 0,                 // no command is waiting
  kNavigate = -1,            // a navigation key or demonstration step that acts as a command
  kJumpFirstNumber = 101,    // a jump to a new week posted under its first number: read as 102
  kJumpToWeek = 102,         // File > Jump to New Week
  kSaveAndExit = 103,        // File > Save & Exit: the calendar loop ends
  kClientInfo = 201,         // Edit > Client Info & Fees (also the claim-form view of it)
  kEditList = 209,           // Edit > Holiday List / Other List; what the interview sees while it adds a client
  kAheadOneWeek = 301,       // Display > Ahead 1 Week (PgDn)
  kBackOneWeek = 302,        // Display > Back 1 Week (PgUp)
  kScheduleNextWeek = 303,   // Display > Schedule Next Week
  kClientStatus = 306,       // Display > Client $ Status and the quick summaries
  kDisplayJump = 307,        // Display > Jump to New Week: read as 102
  kChangeTime = 402,         // Change > Time, with the chosen time in CommandChoice
  kChangeFrequency = 403,    // Change > Frequency; CommandChoice -1 while its submenu is open
  kChangeProcedure = 406,    // Change > Procedure; CommandChoice -1 while its submenu is open
  kPrintClientList = 501,    // Print > Client List
  kPrintStatements = 502,    // Print > Statement(s)
  kPrintClaimForm = 503,     // Print > Insurance form (to paper or to a disk file)
  kCheckReceivables = 504,   // Print > Check Receivables ($ Status for 1); 306 is read as it
  kAlertSummary = 510,       // Print > Alert Summary
  kDisablePrinter = 514,     // Print > Disable Printer: the printer question is asked again
  kPrintScaling = 515,       // Print > Set Print Scaling
  kListAlerts = 706,         // Special > List All Alerts (shown around the cursor at start)
  kSelectEveryClient = 707,  // Special > Select All while no client is selected
  kIntegrate = 711,          // Special > Integrate appts, from the cursor's box
  kDepositChecks = 801,      // Deposit > Deposit Checks
  kMainUser = 902,           // Users > Main User, and what a switch to any user posts
  kMoveToPreviousDay = 1001, // a Left cursor move held while a box's typed text is entered
  kMoveToNextDay = 1002,     // an Up cursor move held while a box's typed text is entered
};

// Key codes above the typed characters that handlers post in PendingKey for what is no key.
enum class PseudoKey : int16_t {
  kNone = 0,           // nothing posted
  kWake = 1,           // a menu title or item woke the loop without a key of its own
  kEnter = 13,         // Enter, and what answers a wait as Enter (a resize, a double click)
  kEscape = 27,        // Escape, and the answer of a cancelled wait
  kBoxFocus = 253,     // another appointment box took the focus
  kBoxClick = 254,     // a click moved the selection to another box
  kButtonClick = 255,  // a dialog button other than OK was clicked
  kQuitListEdit = 267, // leaving the client-list editor: read as Enter
  kSelectionKept = 995,// the selection is held for a click that follows
  kDrop = 996,         // a box was dropped on (or clicked as) the target of a move
  kListCommitted = 998,// a list entry was committed; the key reader returns at once
};

// Values of AppState::FileError that the program's own procedures set. The platform's error
// numbers (platform::ErrorNumber, 52 and above) are stored there too; these never share one.
enum class FileErrorCode : int {
  kNone = 0,             // the last procedure trapped no error
  kFailed = 1,           // a file could not be opened, found or written; callers test non-zero
  kPrinterRefused = 1,   // the print engine's printer refused a value (a failure to callers
                         // that test non-zero; the engine itself clears it and goes on)
  kPrinterFailed = 2,    // the printer failed while printing or could not finish the printout
  kCancelled = 7,        // a window was closed or the user ended the wait: the command stops
  kNoPeriod = 19,        // no statement period was chosen: the statement run ends
  kDeviceTimeout = 25,   // a folder or month file could not be reached or held too much
  kPrinterNotReady = 26, // the printer or its dialog failed during the printer check
  kNotWritten = 27,      // a client's file could not be set aside or written
};

// Members 1..4 of the report flags (MainState::ReportFlags) the menus, the demonstration
// script and the claim window set before a report or statement run.
inline constexpr int kFlagQuickStatus = 1;   // a quick status run: its answers are taken at once
inline constexpr int kFlagQuickSummary = 2;  // a quick summary: nothing is shown on the Kevra form
inline constexpr int kFlagThird = 3;         // set and cleared with the others; no run reads it
inline constexpr int kFlagTotalsOnly = 4;    // totals only: the day sheet and the money summary

// Captions of the program's message boxes: the calendar, its months, the handheld link and
// the statement run ask under the long one; printing, backup and the record editor under the
// short one.
inline constexpr const char* kProgramTitle = "Practice KEVRA";
inline constexpr const char* kShortTitle = "KEVRA";

constexpr int16_t Code(Command c) { return static_cast<int16_t>(c); }
constexpr int16_t Code(PseudoKey k) { return static_cast<int16_t>(k); }
constexpr int Code(FileErrorCode e) { return static_cast<int>(e); }

}  // namespace frame
