/*
 * Turns the details taken for a new client into a record file on disk. The details are copied, the
 * carrier is resolved first, and gaps are then filled from the client's list entry, so the client
 * must already be listed. The shared ClientLines serve as the workspace: they are emptied, filled,
 * prepared, and copied out line by line in stored form. Whatever record was there before returns
 * when the routine ends.
 */
#include "clients/client_file_create.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_matching.h"
#include "clients/client_record.h"
#include "clients/client_file_save.h"
#include "clients/client_record_prepare.h"
#include "clients/file_names.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "clients/name_entry_parts.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "platform/files.h"
#include "statements/statement_state.h"

namespace clients {

using namespace base;

namespace {

// The carrier the demonstration's new clients get.
const char kDemoCarrier[] = "@BLU~";
constexpr int kFieldCount = 34;  // fields 0..33 make the record

void Tell(frame::Screen& screen, const std::string& text) {
  screen.Beep();
  screen.MessageBox(text, "Practice KEVRA", frame::kMbOk);
}

// The carrier as the list knows it; a carrier the list does not have is resolved with the
// user, and a cancelled choice leaves it as typed.
std::string ResolveCarrier(const NameEntryParts& parts, std::string carrier) {
  if (carrier.empty()) return carrier;
  if (Left(carrier, 1) != "@") carrier = "@" + carrier;
  ClientList& l = parts.list;
  // Both are put back at the end, so looking up a carrier leaves the list's current client as it
  // was.
  const std::string keptCode = l.CurrentCode, keptEntry = l.CurrentEntry;
  std::string key = carrier;
  int16_t index = -1;
  FindClient(l, *parts.frame.screen, key, index, 1);
  if (index >= 1 && index <= l.ListCount) {
    carrier = l.ListFiles[static_cast<size_t>(index)];
  } else if (parts.frame.dialog.DemoMode != 1) {
    // The demonstration asks nothing: an unlisted carrier just keeps its "@" form.
    std::string text = carrier;
    index = -1;
    FindNameInList(parts, index, text);
    if (index != kNameCancelled && !text.empty() && text != std::string(1, '\x1b')) carrier = text;
  }
  l.CurrentCode = keptCode;
  l.CurrentEntry = keptEntry;
  return carrier;
}

}  // namespace

bool IsNewRecordMark(std::string_view line) {
  if (line.size() != 1) return false;
  const unsigned char c = static_cast<unsigned char>(line[0]);
  // Compared unsigned, since 252 would be negative in a signed char. The second form is 252 - 96 =
  // 156.
  return c == kNewRecordMark || c == kNewRecordMark - frame::kScrambleOffset;
}

void CreateClientFileFromRecord(const NameEntryParts& parts) {
  frame::FrameState& st = parts.frame;
  // A copy, so the defaults filled in below do not reach the intake's own fields.
  std::vector<std::string> f = parts.intake.NewClientFields;
  if (f.size() < static_cast<size_t>(kFieldCount)) f.resize(kFieldCount);
  const std::string code = f[0];
  if (code.empty() || Left(code, 1) == "@") return;
  // Checked before any shared state changes, so a refused code leaves the current client and
  // record alone.
  if (!platform::IsSafeName(code + ".pat")) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    Tell(*st.screen,
         "\"" + code + "\" cannot be a file name; no file was made for this " + st.settings.ClientTerm + ".");
    return;
  }
  if (st.dialog.DemoMode == 1) f[29] = kDemoCarrier;
  std::vector<std::string>& cl = parts.record.ClientLines;
  if (cl.size() <= static_cast<size_t>(kClientFileLines)) cl.resize(kClientFileLines + 1);
  // Declared before putBack, so it is destroyed after it and still exists when the destructor
  // copies it back.
  const std::vector<std::string> clientLinesSave = cl;
  // The previous record comes back however the routine ends.
  struct PutBack {
    std::vector<std::string>& lines;
    const std::vector<std::string>& saved;
    ~PutBack() { lines = saved; }
  } putBack{cl, clientLinesSave};
  cl.assign(kClientFileLines + 1, "");

  parts.intake.NoteInsurer(ResolveCarrier(parts, LTrim(f[29])));
  const std::string& insurer = parts.intake.NewClientInsurer;

  ClientList& l = parts.list;
  // Set before the lookup, so the new code stays current even when the client turns out not to be
  // listed.
  parts.statement.TakeClient(code);
  l.CurrentCode = code;
  std::string key = code;
  int16_t index = -1;
  FindClient(l, *st.screen, key, index, 1);
  if (index < 1 || index > l.ListCount) return;

  std::string entry = l.ListEntries[static_cast<size_t>(index)], first, last, home, work;
  SplitListEntry(entry, first, last, home, work);
  if (f[5].empty()) f[5] = "1";
  // The list entry fills only empty fields; a detail that was typed in wins.
  if (f[22].empty() && !home.empty()) f[22] = home;
  if (f[1].empty() && !first.empty()) f[1] = first;
  if (f[14].empty() && !last.empty()) f[14] = last;
  if (f[23].empty() && !work.empty()) f[23] = work;

  for (int n = 1; n <= 5; ++n) cl[static_cast<size_t>(n)] = f[static_cast<size_t>(n)];
  frame::FixDateEntry(st, f[11]);
  for (int n = 10; n <= 23; ++n) cl[static_cast<size_t>(n)] = f[static_cast<size_t>(n)];
  // Set after the loop, which would otherwise overwrite the mark with field 19.
  cl[19] = std::string(1, static_cast<char>(kNewRecordMark));
  cl[kLinePrimaryCarrier] = insurer;

  // The preparation reads the new client's file name; an insurer shown before must not make
  // it skip the record.
  const std::string keptFile = l.CurrentClientFile;
  l.CurrentClientFile = code + ".pat";
  std::string command = "3";
  int16_t count = kClientFileLines + 1, prepared = 0;
  PrepareClientRecord(parts.Prepare(), command, count, prepared);
  l.CurrentClientFile = keptFile;

  std::vector<std::string> out;
  out.reserve(kClientFileLines);
  LinesNotKept notKept;
  for (int n = 1; n <= kClientFileLines; ++n) {
    std::string line = cl[static_cast<size_t>(n)];
    // The new-record mark is read back in either of its forms, so it needs no warning.
    const bool mark = n == 19 && IsNewRecordMark(line);
    if (!frame::StoreLine(st.security.SecurityLevel, line) && !mark) notKept.Add(n);
    out.push_back(line);
  }
  const platform::IoStatus s = platform::WriteTextLines(st.settings.DataFolder + code + ".pat", out);
  if (!s) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    Tell(*st.screen, code + ".pat can not be written! " + s.message + "");
    return;
  }
  // Reached only after a successful write, so a failed one neither warns about lines nor adds the
  // client to the backup list.
  notKept.Tell(*st.screen, code + ".pat");
  AddToBackupList(st.viewer, code);
}

}  // namespace clients
