/*
 * Reads a deposit file into the check tables in place of the checks held there. QifPath turns the
 * typed name into a full path or gives a reason for refusing it; ImportDepositFile then reads and
 * parses the file. The tables are not touched until parsing has succeeded, so a failed import
 * leaves the current deposit as it was.
 */
#include "deposits/qif_import.h"

#include <algorithm>

#include "base/text.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"
#include "frame/screen.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "frame/settings.h"

namespace deposits {

using namespace base;

std::string QifPath(const frame::Settings& settings, const std::string& typed, std::string& reason) {
  const std::string name = Trim(typed);
  const frame::Settings& s = settings;
  // A drive name is split at its last slash: "C:\dep\jan.qif" gives the folder "C:\dep\" and the
  // file "jan.qif", and "C:jan.qif" gives "C:" and "jan.qif".
  if (Mid(name, 2, 1) == ":") {
    const size_t cut = name.find_last_of("\\/");
    const std::string file = cut == std::string::npos ? name.substr(2) : name.substr(cut + 1);
    const std::string folder = cut == std::string::npos ? name.substr(0, 2) : name.substr(0, cut + 1);
    if (file.empty() || file == "." || file == "..") {
      reason = "it names no file";
      return {};
    }
    return platform::ResolvePath(platform::JoinPath(platform::MapFolderText(folder, s.ProgramFolder), file));
  }
  if (!name.empty() && name[0] == '/') return platform::ResolvePath(name);
  if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) {
    reason = "a name without its folder may not hold \"/\", \"\\\", \"..\" or \":\"";
    return {};
  }
  const std::string& line48 = s.UserData[48];
  const int at = InStr(line48, "@");
  // The part before "@" names the folder; when it is blank or "Y" in either case, the data folder
  // is used.
  const std::string part = Trim(at > 0 ? Left(line48, at - 1) : line48);
  std::string folder;
  if (part.empty() || UCase(part) == "Y") {
    folder = s.DataFolder;
  } else {
    folder = platform::MapFolderText(part, s.ProgramFolder);
  }
  return platform::ResolvePath(platform::JoinPath(folder, name));
}

bool ImportDepositFile(DepositStore& deposits, KevraForm& kevra, frame::Screen& screen, const frame::Settings& settings,
                       const std::string& name) {
  // Returns false so that each failure can report and leave in one statement.
  const auto tell = [&](const std::string& text) {
    screen.Beep();
    screen.MessageBox(text, "", int{frame::kMbOk} + int{frame::kMbIconExclamation});
    return false;
  };
  std::string reason;
  const std::string path = QifPath(settings, name, reason);
  if (path.empty()) return tell("The deposit file, '" + Trim(name) + "' was not read: " + reason + ".");
  // Upper-cased for the messages alone; the file is opened by the path as resolved.
  const std::string shown = UCase(path);
  if (!platform::FileExists(path)) return tell("The deposit file, '" + shown + "' was not found!");
  std::string bytes;
  if (const platform::IoStatus io = platform::ReadFileBytes(path, bytes); !io)
    return tell("The deposit file, '" + shown + "' was not read: " + io.message + ".");
  DepositStore& d = deposits;
  // Keeps the row after the last check inside the table: a table size of 100 allows at most 98
  // checks, leaving row 99.
  const int limit = std::min<int>(d.CheckLimit, kCheckTableSize - 2);
  const QifDeposit q = ReadQifDeposit(bytes, limit);
  if (!q.ok) return tell("The deposit file, '" + shown + "' was not read: " + q.reason + ".");
  // All rows from 1 on are emptied first, so a shorter file leaves none of the earlier checks
  // behind.
  for (size_t k = 1; k < d.CheckTexts.size(); ++k) {
    d.CheckTexts[k].clear();
    d.CheckAmounts[k] = 0;
  }
  const int count = std::min<int>(static_cast<int>(q.entries.size()), limit);
  for (int k = 1; k <= count; ++k) {
    // Entries count from 0 and rows from 1: entry 0 fills row 1.
    const QifEntry& e = q.entries[static_cast<size_t>(k - 1)];
    d.CheckTexts[static_cast<size_t>(k)] = e.text;
    d.CheckAmounts[static_cast<size_t>(k)] = e.amount;
  }
  d.EditEntryCount = static_cast<int16_t>(count);
  // A file without a date leaves the date field's present text.
  if (!q.date.empty()) kevra.CheckFieldText = q.date;
  return true;
}

}  // namespace deposits
