// Opening and checking a client or insurer file for the user to look at and change: read into
// the working copy EditLines, a missing file created through the new-client interview, a new,
// short or older record completed, shown on the File Edit Screen (or the claim form) and then
// saved, or during a statement kept for that statement only. In the settings sub-mode the
// edited settings are applied and saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clients/client_file.h"
#include "clients/name_entry_parts.h"

namespace claims {
struct ClaimFormState;
}
namespace frame {
struct FrameState;
}
namespace handheld_link {
struct SyncState;
}
namespace record_editor {
struct EditorState;
}
namespace statements {
struct StatementState;
}

namespace clients {

// The modes of OpenClientFile.
constexpr int16_t kOpenCheckCurrent = 2;   // sub-mode 0, the current file
constexpr int16_t kOpenChooseRecord = 5;   // 5, 6, 7: sub-mode mode - 5, the user chooses
constexpr int16_t kOpenApplySettings = 8;  // apply the settings lines of EditLines and save
constexpr int16_t kOpenWithSubMode = 9;    // the record check with the sub-mode as passed
constexpr int16_t kOpenDepositList = 10;   // sub-mode 3

// The File Edit Screen's sub-modes as OpenClientFile passes them on.
constexpr int16_t kSubRecord = 0, kSubSettings = 1, kSubListFile = 2, kSubDepositList = 3;

// FileError value by which the statement engine asks for a new client's record to be built
// without reading a file, and the value the check leaves then.
constexpr int kBuildNewRecord = 99;
constexpr int kNewRecordBuilt = 3;

// mode chooses the work (above; 1, 3 and 4 do nothing); subMode is the File Edit Screen's
// sub-mode, set by the modes that fix it; passThrough goes to the save unused; answerCode is
// the dialog box's code word (9 before the first-visit date question, 0 after a record was
// read and checked, the answer to "Out of paper!" and "Path not Found!"). The spare
// arguments are not read.
//
// A file name that cannot be a file name (a "/", "\", ":", "..", a control character) is
// told and nothing is opened. "Out of paper!" and "Path not Found!" offer Retry and Cancel;
// Cancel ends the check with FileError 1 and nothing saved. A missing file is offered to the
// new-client interview; No, Enter, an empty answer or Escape end the check with EditLines as
// it was. With FileError 99 the new record is built once, and the first-visit date is asked
// once. `sync` takes the handheld settings of edited settings; `claimForm` is the window the
// record is shown on while the main window's claim form info mode is on.
void OpenClientFile(const NameEntryParts& parts, handheld_link::SyncState& sync, claims::ClaimFormState& claimForm,
                    int16_t& mode, int16_t& subMode, int16_t& passThrough, int16_t& spare4,
                    int16_t& answerCode, int16_t& spare6, int16_t& spare7);

// Shows the File Edit Screen modally for the sub-mode; sub-mode 2 (a list file) shows nothing.
void ShowFileEditScreen(frame::FrameState& st, record_editor::EditorState& editor, int16_t& subMode, int16_t& spare);

// The values the statement engine derives from the client's lines: line 6 upper-cased, the end of
// the last period from line 11 (with the older three-line form rebuilt), the balance of line 15
// rounded to cents and rewritten, the date of line 16; StatementState takes the month and day
// of line 16, the year of line 11 and the balance. month, day and year come back as split
// from line 11.
void DeriveStatementValues(frame::FrameState& st, std::vector<std::string>& clientLines,
                           statements::StatementState& statement, int16_t subMode, int16_t& month, int16_t& day,
                           int16_t& year);

// Settings lines 1..71 from the editor's EditLines (a leading "$" dropped from longer lines), the sync
// settings read again from a changed line 67 while the handheld link is on, the client word,
// the data folder's separator, then the settings file saved. The security level and the
// password digest never come from line 67's text: line 67 keeps its security field, which
// only the Security dialog changes.
void ApplyEditedSettings(frame::FrameState& st, record_editor::EditorState& editor, handheld_link::SyncState& sync);

// Reads a file's lines for the check through `load`: a disk that is not ready is tried again
// kDiskNotReadyRetries times and then reported; "Out of paper!" and "Path not Found!" offer
// Retry and Cancel (the answer goes to answerCode); any other error is reported. False, with
// FileError 1 and no lines, when the check must end without writing anything.
bool ReadLinesForCheck(frame::FrameState& st, const ClientFileLoader& load, std::vector<std::string>& lines,
                       int16_t& answerCode);

// Reads the lines of a file into `el` as the record check does. In sub-mode 0 by the client
// file's rules (from line 133 on the last line, or line 189, is element 0; a file of exactly
// 111 lines has its last line as element 0); an insurer file ("@" first) to line 20 with line
// 13 emptied; other sub-modes every line into its own element. Every line is unscrambled by
// itself. Returns the first element the read did not fill (20 at most for an insurer).
int ReadCheckedLines(const std::vector<std::string>& lines, bool insurer, int16_t subMode, std::vector<std::string>& el);

}  // namespace clients
