// The electronic claim file E-HCFA.TXT, into which a disk run writes the text image of every
// CMS-1500 form, and the filing record E-RECORD.TXT, which keeps a short line set per form of
// every billing the user said was transmitted. Both lie in the program folder and are
// readable by their owner only.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
}  // namespace frame

namespace printing {

struct PrintState;

// The two files in `programFolder` (the existing spelling when one exists in another case).
std::string ClaimFilePath(const std::string& programFolder);
std::string FilingRecordPath(const std::string& programFolder);

// A file's last change as the program writes a date and time: "12/5/2026 1:06:07 PM".
// Empty when the file cannot be looked at.
std::string FileDateTimeText(const std::string& path);

// Before a disk run: asks once a program run whether the forms in the claim file were
// transmitted (Yes: a record of them goes to the filing record and the file starts anew; No:
// the new forms follow the old ones; the third button starts anew without a record), tells
// the user where a new claim file goes, and leaves the file open for writing in
// PrintState::ClaimFile. `command` and `code` are the answer field and code of the questions.
// False when the run must not go on (cancelled, the file unreadable or not writable); the
// user was told why.
bool PrepareClaimFile(frame::FrameState& st, PrintState& ps, std::string& command, int16_t& code);

// Appends to the filing record the record of the forms in `claimBytes` (the claim file's
// content) last changed at `dateText`. Every form image runs up to the form feed that starts
// the next one: its name on line 1, the identification number on line 6, the client on line 8
// and the dates of service on lines 44, 46, ... 54. False when the file ended inside a form
// (the record then ends with the line "E-HCFA.TXT FILE INCOMPLETE. NOT READABLE") or the
// record could not be written; the latter is told to the user.
bool WriteFilingRecord(frame::FrameState& st, const std::string& claimBytes, const std::string& dateText);

}  // namespace printing
