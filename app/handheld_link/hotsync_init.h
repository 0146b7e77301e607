// Making the handheld link ready before the handheld image is loaded: on first use the
// question whether the link is wanted at all, the handheld user's name and the Palm Desktop
// folder that holds the user's datebook, the handheld database palmdate.mdb (created when
// missing) with the user's desktop address book and datebook read into it, the record number
// for new datebook rows and the address-book category "KEVRA" that the client list goes to.
// Settings line 67 is kept up to date, and the settings form is shown while it is empty.
#pragma once

#include <cstdint>
#include <string>
#include "frame/settings.h"

#include "handheld_link/month_load_parts.h"
namespace frame {
struct FrameState;
}

namespace handheld_link {

struct SyncState;

// status comes back as the result of the last database creation or datebook conversion of
// the call (0 when there was none). Everything else is in the shared state: the caller loads
// the image only when HandheldUser is not empty and SyncMode is not 0.
void InitHotsync(const MonthLoadParts& parts, int16_t& status);

// The seven folders the Palm Desktop software is looked for in, in order.
extern const char* const kDefaultPalmFolders[7];

// A Palm Desktop folder text of the settings (a Windows folder such as "c:\palm", or a
// folder of this system) as a folder of this system, with its trailing "/".
std::string PalmFolderPath(const frame::Settings& settings, const std::string& folderText);
// The user's desktop datebook file below that folder, found whatever the letter case of its
// parts; empty when it is not there or the user name cannot be part of a path.
std::string UserDatebookPath(const frame::Settings& settings, const std::string& folderText, const std::string& user);
// Holds the user's datebook file open as the link does between loading and write-back; false
// when it cannot be opened. Releasing lets the conversion control have the file again.
bool HoldUserDatebook(const frame::Settings& settings, SyncState& sync, const std::string& folderText,
                      const std::string& user);
void ReleaseUserDatebook(SyncState& sync);

// Line 67 built anew from the values in memory; the main user's copy follows it.
void RebuildHotsyncLine67(frame::FrameState& fs);

// Texts of the set-up.
extern const char* const kFirstUseQuestionNew;
extern const char* const kFirstUseQuestionKnown;
extern const char* const kCreateDatabaseError;
extern const char* const kReenterNameQuestion;
extern const char* const kNotInterested;
extern const char* const kAddressReadError;
extern const char* const kFirstNamePrompt;
extern const char* const kNamePrompt;
extern const char* const kFolderPrompt;

}  // namespace handheld_link
