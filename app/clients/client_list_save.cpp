#include "clients/client_list_save.h"

#include <memory>
#include <vector>

#include "clients/client_list.h"
#include "clients/address_book.h"
#include "clients/client_file_save.h"
#include "clients/client_list_file.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "frame/write_failure.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "handheld_link/conversion_link.h"
#include "handheld_link/desktop_calendar.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "platform/files.h"
#include "frame/screen.h"

namespace clients {

using namespace base;

namespace {

void Beep(frame::Screen& screen) {
  screen.Beep();
}

void Prompt(frame::Screen& screen, const std::string& text) {
  screen.SetPrompt(1, text);
}

}  // namespace

void SaveClientList(frame::FrameState& st, ClientList& l, handheld_link::SyncState& sync,
                    handheld_link::HandheldForms& forms, frame::MainState& main) {
  // A list still waiting to be read is read first: what is saved is the whole list.
  LoadPendingList(l);
  if (l.ListCount == 0) return;
  const std::string term = st.settings.ClientTerm;
  const int16_t mode = sync.SyncMode;

  // The bound address form lives from the copy until the write-back is done.
  if (mode == 1 && st.settings.SyncTransferChoice != "6" && st.settings.SyncTransferChoice != "7")
    CopyListToAddressBook(st, l, sync, handheld_link::UsePilotDataM(forms, st.settings));
  if (mode == 1) {
    Prompt(*st.screen, "Saving appointment info to Palm desktop datebook.");
    const int status = handheld_link::WritePDB(st.settings, sync, 1, sync.HandheldUserFolder, st.settings.PalmFolder,
                                               st.settings.DataFolder + handheld_link::kHandheldDatabaseName);
    if (status != 0) {
      Beep(*st.screen);
      st.SetFileError(frame::FileErrorCode::kFailed);
      st.screen->MessageBox("There was an error writing your " + term + " list to the palm memopad!", "KEVRA",
                            frame::kMbOk);
    } else {
      Prompt(*st.screen, "Appointment info saved to Palm desktop datebook." + base::Space(20));
    }
    handheld_link::UnloadPilotDataM(forms);
  } else if (mode == 2) {
    // The status line speaks of the desktop calendar only for month files really written.
    if (handheld_link::WriteOutlookMonthFiles(main, 0, 0))
      Prompt(*st.screen, "Appointment info saved to Outlook calendar." + base::Space(20));
    frame::SkipDesktopCalendarWrite(main, false);
  }

  Prompt(*st.screen, base::Space(36));
  const std::string path = ClientListPath(st.settings);
  if (l.ListTruncated || l.ListUndecodable) {
    // The list in memory is shorter than its file; writing it would lose the entries that
    // did not fit.
    Beep(*st.screen);
    st.SetFileError(frame::FileErrorCode::kFailed);
    frame::AskDialog(st, "", term + "s.lst CAN NOT BE SAVED", "", "", 11, "", 0, 1);
    return;
  }
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(l.ListCount) * 2);
  const int16_t level = st.security.SecurityLevel;
  LinesNotKept notKept;
  for (int i = 1; i <= l.ListCount && i < static_cast<int>(l.ListEntries.size()); ++i) {
    if (l.ListLastNames[static_cast<size_t>(i)].empty()) continue;
    std::string line = l.ListEntries[static_cast<size_t>(i)];
    std::string file = l.ListFiles[static_cast<size_t>(i)];
    if (!frame::StoreLine(level, line)) notKept.Add(static_cast<int>(lines.size()) + 1);
    if (!frame::StoreLine(level, file)) notKept.Add(static_cast<int>(lines.size()) + 2);
    lines.push_back(line);
    lines.push_back(file);
  }
  const platform::IoStatus s = platform::WriteTextLines(path, lines);
  if (s) {
    notKept.Tell(*st.screen, term + "s.lst");
    return;
  }
  st.SetFileError(frame::FileErrorCode::kFailed);
  // A read-only or full folder is named once in the run, with what to do; the list's later
  // saves into it add nothing to that.
  if (frame::FolderCannotTakeWrites(s)) {
    frame::TellFolderNotWritable(st, path, s);
    return;
  }
  Beep(*st.screen);
  frame::AskDialog(st, "", term + "s.lst CAN NOT BE SAVED: " + s.message + " Press <ENTER>. ", "", "", 11, "", 0, 1);
}

}  // namespace clients
