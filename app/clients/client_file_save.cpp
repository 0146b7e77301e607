#include "clients/client_file_save.h"

#include "app_state.h"
#include "frame/dialog_box.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "platform/files.h"

namespace clients {

using namespace base;

void SaveClientFile(AppState& st, int16_t& mode, int16_t&, int16_t&, int16_t&, std::string&, std::string&) {
  if (mode != record_editor::kQuickMode) return;
  const std::string& name = st.clients.CurrentClientFile;
  if (base::InStr(base::UCase(name), ".PAT") == 0 || !platform::IsSafeName(name)) {
    frame::AskDialog(st, "", "list error!!", "", "", 11, "", 0, 1);
    return;
  }
  if (st.record.UndecodableFiles.count(base::UCase(name)) > 0) {
    // Its lines were read as garbage; writing them would destroy what the file still holds.
    st.FileError = 1;
    if (st.screen) st.screen->Beep();
    frame::AskDialog(st, "", name + " can not be saved! It did not read as text. Press <ENTER>. ", "", "", 11, "", 0,
                     1);
    return;
  }
  std::vector<std::string> out;
  out.reserve(kClientFileLines);
  const auto& lines = st.record.ClientLines;
  LinesNotKept notKept;
  for (int n = 1; n <= kClientFileLines; ++n) {
    std::string line = n < kClientFileLines ? lines[static_cast<size_t>(n)] : lines[0];
    if (!frame::StoreLine(st.security.SecurityLevel, line)) notKept.Add(n);
    out.push_back(line);
  }
  const platform::IoStatus s = platform::WriteTextLines(st.settings.DataFolder + name, out);
  if (!s) {
    st.FileError = 1;
    if (st.screen) st.screen->Beep();
    frame::AskDialog(st, "", name + " can not be saved! " + s.message + " Press <ENTER>. ", "", "", 11, "", 0, 1);
    return;
  }
  notKept.Tell(st, name);
}

void LinesNotKept::Tell(AppState& st, const std::string& fileName) const {
  if (count == 0 || !st.screen) return;
  std::string which = "Line " + std::to_string(first);
  if (count > 1) which += " and " + std::to_string(count - 1) + " more";
  st.screen->Beep();
  st.screen->MessageBox(which + " of " + fileName +
                            " cannot be kept as typed: a line that begins with an accented letter or a control "
                            "character reads back changed. Begin it with a plain letter and save again.",
                        "KEVRA", frame::kMbOk);
}

platform::IoStatus WriteNewClientFile(AppState& st, const std::string& fileName, const std::vector<std::string>& lines) {
  if (!platform::IsSafeName(fileName))
    return platform::IoStatus::Fail(platform::kErrBadFileName, "\"" + fileName + "\" cannot be a file name.");
  const std::string path = st.settings.DataFolder + fileName + ".pat";
  if (platform::FileExists(path))
    return platform::IoStatus::Fail(platform::kErrFileExists, fileName + ".pat already exists.");
  return platform::WriteTextLines(path, lines);
}

}  // namespace clients
