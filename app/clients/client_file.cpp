#include "clients/client_file.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "platform/files.h"
#include "record_editor/editor_state.h"

namespace clients {

using namespace base;


namespace {

// From this line on a line may be the file's last one, which is element 0.
constexpr int kFirstTailLine = kFirstArchiveLine;
constexpr int kAddressFirst = 4, kAddressLast = 13;

// What one read works on: the loader's lines, or the file's bytes, and the lines as views
// into whichever of them holds the file. Kept from one client file read to the next, so that
// a run over many files reads each one into the buffers of the one before.
struct LinesRead {
  std::vector<std::string> lines;
  std::string bytes;
  std::vector<std::string_view> views;
};
using LinesLoader = std::function<platform::IoStatus(LinesRead&)>;

LinesRead& KeptRead() {
  thread_local LinesRead kept;
  return kept;
}

// Loads the lines, trying again while the disk is not ready, a bounded number of times.
platform::IoStatus LoadWithRetry(const LinesLoader& load, LinesRead& read) {
  platform::IoStatus s;
  for (int attempt = 0; attempt <= kDiskNotReadyRetries; ++attempt) {
    read.views.clear();
    s = load(read);
    if (s.ok || s.error != platform::kErrDiskNotReady) return s;
  }
  return s;
}

// The same for a caller's loader of lines.
platform::IoStatus LoadWithRetry(const ClientFileLoader& load, std::vector<std::string>& lines) {
  platform::IoStatus s;
  for (int attempt = 0; attempt <= kDiskNotReadyRetries; ++attempt) {
    lines.clear();
    s = load(lines);
    if (s.ok || s.error != platform::kErrDiskNotReady) return s;
  }
  return s;
}

void ReportReadError(frame::FrameState& st, int error, int step) {
  st.SetFileError(frame::FileErrorCode::kFailed);
  st.screen->Beep();
  st.screen->MessageBox("error # " + std::to_string(error) + " in line # " + std::to_string(step), "KEVRA",
                        frame::kMbOk);
}

// The lines of the bytes just read, as views into them: the file's bytes are not copied
// into lines of their own before each is copied into the record. The lines end as the file
// layer's reads end them (CR LF, LF or CR; a last line without its end counts), found a
// byte at a time: most lines of a client file are empty, so that nearly every other byte
// ends a line and a search for the next end would cost more than it passes over.
platform::IoStatus SplitInPlace(platform::IoStatus s, LinesRead& read) {
  if (!s) return s;
  const char* const data = read.bytes.data();
  const size_t size = read.bytes.size();
  std::vector<std::string_view>& views = read.views;
  size_t start = 0;
  for (size_t i = 0; i < size;) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    // Both line ends are below every printable byte: one test passes over the text.
    if (c > '\r' || (c != '\r' && c != '\n')) {
      ++i;
      continue;
    }
    views.emplace_back(data + start, i - start);
    i += c == '\r' && i + 1 < size && data[i + 1] == '\n' ? 2 : 1;
    start = i;
  }
  if (start < size) views.emplace_back(data + start, size - start);
  return s;
}

// A reader of the file at `path`, which finds the file's letter case itself.
LinesLoader BytesLoader(const std::string& path) {
  return [path](LinesRead& read) { return SplitInPlace(platform::ReadFileBytes(path, read.bytes), read); };
}

// The same for a path whose letter case was found already. The path is held by reference
// (no copy of it, and a loader small enough to need no storage of its own): the loader is
// for a read made while `real` stands.
LinesLoader FoundBytesLoader(const std::string& real) {
  return [&real](LinesRead& read) { return SplitInPlace(platform::ReadFileBytesAt(real, read.bytes), read); };
}

// A caller's loader of lines, its lines viewed as they are.
LinesLoader FromLines(const ClientFileLoader& load) {
  return [&load](LinesRead& read) {
    read.lines.clear();
    platform::IoStatus s = load(read.lines);
    if (s)
      for (const std::string& line : read.lines) read.views.emplace_back(line);
    return s;
  };
}

ClientFileLoader FileLoader(const std::string& path) {
  // The read finds the file's letter case itself.
  return [path](std::vector<std::string>& lines) { return platform::ReadTextLines(path, lines); };
}

// CheckNameLines over the lines as read.
template <typename Line>
void CheckNames(frame::Screen& screen, const ClientList& clientList, ClientRecordState& record,
                const std::vector<Line>& lines) {
  const std::string file = UCase(clientList.CurrentClientFile);
  bool undecodable = false;
  for (int n : {kLineName, kLineSortName})
    if (static_cast<size_t>(n) <= lines.size() && frame::FailsToDecode(lines[static_cast<size_t>(n - 1)]))
      undecodable = true;
  auto& marked = record.UndecodableFiles;
  if (!undecodable) {
    marked.erase(file);
    return;
  }
  const bool told = marked.count(file) > 0;
  marked.insert(file);
  if (told) return;
  screen.Beep();
  screen.MessageBox(clientList.CurrentClientFile +
                        " does not read as text: it was scrambled in another way. "
                        "KEVRA will not save over it; restore it from a backup.",
                    "KEVRA", frame::kMbOk);
}

}  // namespace

void CheckNameLines(frame::Screen& screen, const ClientList& clientList, ClientRecordState& record,
                    const std::vector<std::string>& lines) {
  CheckNames(screen, clientList, record, lines);
}

std::string DefaultFeeOf(const std::string& settingsLine) {
  const int at = InStr(settingsLine, "@");
  if (at == 0) return {};
  int from = at + 1;
  if (Mid(settingsLine, from, 1) == "$") ++from;
  return Mid(settingsLine, from);
}

void FillEmptyUserFees(const std::vector<std::string>& userData, std::vector<std::string>& lines) {
  for (int n = kFirstUserFeeLine; n <= kLastUserFeeLine; ++n) {
    const size_t at = static_cast<size_t>(n);
    const size_t setting = static_cast<size_t>(n - kUserFeeSettingsOffset);
    if (at >= lines.size() || setting >= userData.size() || !lines[at].empty()) continue;
    lines[at] = DefaultFeeOf(userData[setting]);
  }
}

namespace {

// ReadClientFileFrom with the lines from `load`, read into the buffers of the file read before.
void ReadClientFileWith(frame::FrameState& st, const ClientList& clientList, ClientRecordState& record,
                        const record_editor::EditorState& editor, const LinesLoader& load, int16_t& status,
                        int16_t& result, int16_t& lineCount, std::string& text1, std::string& text2) {
  status = 0;
  st.ClearFileError();
  result = 0;
  std::vector<std::string>& rec = record.ClientLines;
  if (rec.size() < static_cast<size_t>(kClientFileLines + 1)) rec.resize(kClientFileLines + 1);
  rec[0].clear();
  rec[kFirstUserFeeLine].clear();
  rec[132].clear();
  text1.clear();
  text2 = ",";
  lineCount = 1;

  // The buffers of the file read before are taken for this read and put back after it (a
  // read in a message box of this one finds none kept and reads into new ones). The views
  // point into the buffers taken, which stay where they are until they are put back.
  LinesRead read;
  std::swap(read, KeptRead());
  struct PutBack {
    LinesRead& read;
    ~PutBack() {
      read.views.clear();
      std::swap(KeptRead(), read);
    }
  } putBack{read};
  const platform::IoStatus loaded = LoadWithRetry(load, read);
  std::vector<std::string_view>& lines = read.views;
  if (!loaded) {
    // Nothing of the file can be trusted; the read goes on as for an empty file.
    lines.clear();
    ReportReadError(st, loaded.error, 3);
  }

  CheckNames(*st.screen, clientList, record, lines);

  // The walk keeps its place, the count and the record's elements in locals: through the
  // caller's count and the vectors it would store and load them again at every line.
  const std::string_view* const line = lines.data();
  const size_t total = lines.size();
  std::string* const into = rec.data();
  size_t next = 0;
  // Every line stands alone: a scrambled file may hold plain lines (a name the cipher
  // cannot carry) anywhere, the first line included.
  const auto readLine = [&](std::string& to) {
    const std::string_view text = line[next++];
    if (text.empty()) {
      to.clear();  // most lines: nothing to copy or unscramble
      return;
    }
    to.assign(text);
    frame::DecryptLine(to);
  };
  const bool insurer = Left(clientList.CurrentClientFile, 1) == "@";
  const bool quick = editor.FileEditMode == record_editor::kQuickMode;
  // A quick read stops after its lines, an insurer's after its own (fewer of the two).
  const int stopAfter = quick ? kQuickReadLines : (insurer ? kInsurerReadLines : kClientFileLines + 1);

  int count = 1;
  bool early = false;
  if (next < total) {
    readLine(into[1]);
    count = 2;
    bool tail = false;
    while (next < total) {
      readLine(into[count]);
      ++count;
      if (count > stopAfter) {
        early = true;
        break;
      }
      if (next < total && count >= kFirstTailLine) {
        tail = true;
        break;
      }
      if (count == kOldLayoutLines + 1 && next >= total) {
        // The older layout: its last line is the record's element 0.
        --count;
        into[0] = into[kOldLayoutLines];
        break;
      }
    }
    if (tail) {
      // The file's last line, or the one that reaches the record's end, is element 0; each
      // line is read straight into the element it ends in.
      for (;;) {
        if (next + 1 >= total || count == kClientFileLines) {
          readLine(into[0]);
          break;
        }
        readLine(into[count]);
        ++count;
      }
    }
  }
  lineCount = static_cast<int16_t>(count);

  // What the file did not fill must not keep the lines of the record read before.
  for (int n = lineCount; n <= kClientFileLines; ++n) rec[static_cast<size_t>(n)].clear();
  if (early) {
    status = kReadStoppedEarly;
    return;
  }
  FillEmptyUserFees(st.settings.UserData, rec);
}

}  // namespace

void ReadClientFileFrom(frame::FrameState& st, const ClientList& clientList, ClientRecordState& record,
                        const record_editor::EditorState& editor, const ClientFileLoader& load, int16_t& result,
                        int16_t& /*spare*/, int16_t& status, int16_t& lineCount, std::string& text1,
                        std::string& text2) {
  ReadClientFileWith(st, clientList, record, editor, FromLines(load), status, result, lineCount, text1, text2);
}

void ReadClientFile(frame::FrameState& st, const ClientList& clientList, ClientRecordState& record,
                    const record_editor::EditorState& editor, int16_t& result, int16_t& spare, int16_t& status,
                    int16_t& lineCount, std::string& text1, std::string& text2) {
  const std::string name = clientList.CurrentClientFile;
  if (!platform::IsSafeName(name)) {
    // A code that would lead outside the data folder is not opened at all.
    ReadClientFileFrom(
        st, clientList, record, editor,
        [](std::vector<std::string>&) { return platform::IoStatus::Fail(platform::kErrBadFileName, "bad file name"); },
        result, spare, status, lineCount, text1, text2);
    return;
  }
  (void)spare;
  ReadClientFileWith(st, clientList, record, editor, BytesLoader(platform::JoinPath(st.settings.DataFolder, name)),
                     status, result, lineCount, text1, text2);
}

void ReadFoundClientFile(frame::FrameState& st, const ClientList& clientList, ClientRecordState& record,
                         const record_editor::EditorState& editor, const std::string& found, int16_t& status,
                         int16_t& lineCount, std::string& text1, std::string& text2) {
  int16_t result = 0;
  if (!platform::IsSafeName(clientList.CurrentClientFile)) {
    int16_t spare = 0;
    ReadClientFile(st, clientList, record, editor, result, spare, status, lineCount, text1, text2);
    return;
  }
  ReadClientFileWith(st, clientList, record, editor, FoundBytesLoader(found), status, result, lineCount, text1, text2);
}

void ReadMailingAddress(frame::FrameState& st, ClientList& l, ClientRecordState& record, std::string& name,
                        std::string& street, std::string& cityStateZip, std::string& code) {
  int16_t index = -1;
  FindClient(l, *st.screen, code, index, 1);
  if (index < 1 || index > l.ListCount) {
    name = record.ClientLines[kLinePrimaryCarrier];
    street.clear();
    cityStateZip.clear();
    return;
  }
  st.ClearFileError();
  const std::string file = l.ListFiles[static_cast<size_t>(index)] + ".pat";
  const std::string path = st.settings.DataFolder + file;
  std::vector<std::string> lines;
  platform::IoStatus loaded = platform::IoStatus::Fail(platform::kErrBadFileName, "bad file name");
  if (platform::IsSafeName(file)) loaded = LoadWithRetry(FileLoader(path), lines);
  if (!loaded) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    st.screen->Beep();
    frame::AskDialog(st, "", "", path + " not found. KEVRA will use the " + st.settings.ClientTerm + "'s  address instead.",
                     "", 1, "", 12, 1);
    return;
  }
  const auto lineOf = [&](size_t n) {
    std::string work;
    if (n <= lines.size()) work = lines[n - 1];
    frame::DecryptLine(work);
    return work;
  };
  name = lineOf(kLineName);
  street = lineOf(kLineStreet);
  cityStateZip = lineOf(kLineCityStateZip);
  auto& address = record.ClientAddressLines;
  if (address.size() < 16) address.resize(16);
  for (int n = kAddressFirst; n <= kAddressLast; ++n) address[static_cast<size_t>(n)] = lineOf(static_cast<size_t>(n));
  // A short file is a read error for the lines it lacks; they read as empty.
  if (lines.size() < static_cast<size_t>(kAddressLast)) st.SetFileError(frame::FileErrorCode::kFailed);
}

}  // namespace clients
