#include "printing/electronic_claim_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <vector>

#include "base/text.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "printing/print_sink.h"
#include "frame/settings.h"
#include "frame/screen.h"

namespace printing {

using namespace base;

namespace {

const std::string kEscape(1, '\x1b');
const char* const kIncomplete = "E-HCFA.TXT FILE INCOMPLETE. NOT READABLE";
const char* const kCannotWrite = "Unable to write CMS-1500 data to disk for electronic filing.";
constexpr int kMaxQuestions = 10;

// The line of a form image that holds the date of its first service line.
constexpr size_t kFirstServiceRow = 44;
constexpr size_t kIdLine = 8, kClientLine = 10;
constexpr int kIdColumn = 50;
constexpr int kChargeColumn = 49;  // the blank before the charge of box 24F

void Warn(frame::Screen& screen, const std::string& text) {
  screen.MessageBox(text, frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
}

// The program folder as the messages name it, without its trailing separator.
std::string FolderText(const frame::Settings& settings) {
  std::string f = settings.ProgramFolder;
  if (!f.empty() && (f.back() == '/' || f.back() == '\\')) f.pop_back();
  return f;
}

// "date at time": the text up to and including its first blank, " at ", the rest (80 at most).
std::string DateAtTime(const std::string& dateText) {
  const int blank = InStr(dateText, " ");
  if (blank == 0) return dateText + " at ";
  return Left(dateText, blank) + " at " + Left(Mid(dateText, blank + 1), 80);
}

// Creates the file when missing, readable and writable by its owner only, and makes an
// existing one so. A new file is made empty through the platform's writer, so that every
// later lookup of the folder knows it; nothing is in it before it is closed to others.
// 0 or the error number of the failure.
int MakeOwnerOnly(const std::string& path) {
  if (!platform::FileExists(path)) {
    const platform::IoStatus made = platform::ReplaceFile(path, "");
    if (!made) return made.error;
  }
  return ::chmod(platform::ResolvePath(path).c_str(), 0600) == 0 ? 0 : platform::ErrorFromErrno(errno);
}

// Opens the claim file for writing (appending or emptied) as the claim-file channel.
int OpenClaimFile(PrintState& ps, const std::string& path, bool append) {
  if (const int err = MakeOwnerOnly(path)) return err;
  auto f = std::make_shared<std::ofstream>(platform::ResolvePath(path),
                                           std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!*f) return platform::ErrorFromErrno(errno != 0 ? errno : EIO);
  ps.ClaimFile = f;
  return 0;
}

// Reads the lines of the claim file one at a time, as a file read line by line is: a read
// past the end fails.
class LineReader {
 public:
  explicit LineReader(const std::string& bytes) : bytes_(bytes) {}
  bool Read(std::string& line) {
    std::string_view v;
    if (failed_ || !platform::NextLine(bytes_, pos_, v)) {
      failed_ = true;
      return false;
    }
    line.assign(v);
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// The record as it is written: output lines enciphered at security level 3 and above, each
// ended by CR LF.
class RecordWriter {
 public:
  explicit RecordWriter(const frame::SecurityState& security) : level_(security.SecurityLevel) {}
  void Put(const std::string& text) { line_ += text; }
  void End() {
    if (level_ > 2) frame::EncryptLine(level_, line_);
    out_ += line_ + "\r\n";
    line_.clear();
  }
  // The separator after each form: a line feed that is never enciphered, then the line end.
  void Separator() {
    End();
    out_.insert(out_.size() - 2, "\n");
  }
  void Incomplete() {
    Put(kIncomplete);
    End();
  }
  const std::string& Text() const { return out_; }

 private:
  int16_t level_;
  std::string line_, out_;
};

}  // namespace

std::string ClaimFilePath(const std::string& programFolder) {
  return platform::ResolvePath(platform::JoinPath(programFolder, "E-HCFA.TXT"));
}

std::string FilingRecordPath(const std::string& programFolder) {
  return platform::ResolvePath(platform::JoinPath(programFolder, "E-RECORD.TXT"));
}

std::string FileDateTimeText(const std::string& path) {
  struct stat sb {};
  if (::stat(path.c_str(), &sb) != 0) return {};
  std::tm tm{};
  if (!::localtime_r(&sb.st_mtime, &tm)) return {};
  const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, hour12,
                tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

bool WriteFilingRecord(frame::FrameState& st, const std::string& claimBytes, const std::string& dateText) {
  RecordWriter w(st.security);
  LineReader in(claimBytes);
  bool complete = true;
  std::string first;
  if (in.Read(first)) {
    if (!dateText.empty()) {
      w.Put("LAST MODIFIED (BEFORE TRANSMISSION) ON " + DateAtTime(dateText) + ".");
      w.End();
    }
    for (;;) {
      // One form image: from its first line to the line before the form feed that starts the
      // next one. The print engine ends every form with a form feed and no line end, so a
      // form's length follows from its template and is not counted here.
      std::vector<std::string> form{first};
      bool closed = false;
      for (std::string line; in.Read(line);) {
        if (!line.empty() && line[0] == '\f') {
          closed = true;
          first = line;
          break;
        }
        form.push_back(line);
      }
      // A form closed by its form feed lacks nothing: lines it did not print are blank. A file
      // that ends inside a form is incomplete.
      const auto missing = [&](size_t n) { return !closed && form.size() < n; };
      const auto at = [&](size_t n) { return n <= form.size() ? form[n - 1] : std::string(); };

      w.Put(LTrim(Mid(form[0], 3)));
      w.End();
      // Line 8: the identification number (box 1a); line 10: the client (box 2). A form's lines
      // are the claim form's lines.
      if (missing(kIdLine)) {
        complete = false;
        w.Incomplete();
        break;
      }
      w.Put("ID#: " + Mid(at(kIdLine), kIdColumn, 30) + ": ");
      if (missing(kClientLine)) {
        complete = false;
        w.Incomplete();
        break;
      }
      w.Put(Left(at(kClientLine), 29));
      w.End();
      if (missing(kFirstServiceRow - 1)) {
        complete = false;
        w.Incomplete();
        break;
      }
      // The six service rows: the line rule of the claim form puts the dates of service on the
      // form's odd rows, and the form's first row is 4, so they are the even lines 44 to 54.
      w.Put("Service Dates: ");
      for (int row = 0; row < 6; ++row) {
        const size_t n = kFirstServiceRow + 2 * static_cast<size_t>(row);
        if (missing(n + 1)) {
          complete = false;
          break;
        }
        const std::string line = at(n);
        if (Val(Left(line, 8)) > 0) {
          w.Put((row > 0 ? ", " : "") + Left(line, 8) + Mid(line, kChargeColumn, 7));
        } else if (row == 0) {
          w.Put(" NONE!");
        }
      }
      if (!complete) {
        w.Incomplete();
        break;
      }
      w.Separator();
      // The single form feed after the last form ends the file.
      if (!closed || Len(first) <= 3) break;
    }
  } else {
    w.Separator();
  }

  const std::string path = FilingRecordPath(st.settings.ProgramFolder);
  int err = MakeOwnerOnly(path);
  if (err == 0) {
    const int fd = ::open(platform::ResolvePath(path).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
      err = platform::ErrorFromErrno(errno);
    } else {
      const std::string& text = w.Text();
      size_t done = 0;
      while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
          if (errno == EINTR) continue;
          err = platform::ErrorFromErrno(errno);
          break;
        }
        done += static_cast<size_t>(n);
      }
      if (::close(fd) != 0 && err == 0) err = platform::ErrorFromErrno(errno);
    }
  }
  if (err != 0) {
    Warn(*st.screen, "Error #" + StrNum(err) + "! The record of the transmitted CMS-1500 forms could not be written to E-RECORD.TXT.");
    return false;
  }
  return complete;
}

bool PrepareClaimFile(frame::FrameState& st, PrintState& ps, std::string& command, int16_t& code) {
  // Open already from an earlier step of the same command: the run goes on with it.
  if (ps.ClaimFile && *ps.ClaimFile) return true;
  ps.ClaimFile.reset();
  const std::string path = ClaimFilePath(st.settings.ProgramFolder);
  std::string bytes, answer;
  const platform::IoStatus read = platform::ReadFileBytes(path, bytes);
  const bool missing = !read && read.error == platform::kErrFileNotFound;
  if (!read && !missing) {
    Warn(*st.screen, "E-HCFA.TXT could not be read (" + read.message + "), so no CMS-1500 form was written to it.");
    return false;
  }
  std::string dateText;
  if (missing) {
    ps.ClaimFileDecision = "Y";
    frame::AskDialog(st, "will be stored in a file called 'E-HCFA.TXT' in the " + FolderText(st.settings) + "/ directory. ",
                     "An electronic image of your CMS-1500 filing data ", "", "", 1001, "", 0, 1);
    answer = "Y";
  } else {
    dateText = FileDateTimeText(path);
    if (dateText.empty()) {
      Warn(*st.screen, "The date of E-HCFA.TXT could not be read, so no CMS-1500 form was written to it.");
      return false;
    }
    if (ps.ClaimFileDecision.empty()) {
      LineReader in(bytes);
      std::string name = " Can not be determined. ", line;
      // The client's name is box 2's, on the form's line 10.
      for (size_t i = 0; i < kClientLine && in.Read(line); ++i) name = line;
      name = Left(name, 28);
      for (int asked = 0;; ++asked) {
        if (asked >= kMaxQuestions) return false;
        st.dialog.SetButtons({"Yes", "No", "No, but discard old data anyway.", "Cancel"});
        std::string l3 = "CMS-1500/HCFA Electronic filing data was last recorded on " + DateAtTime(dateText) +
                         ". It is in a file called 'E-HCFA.TXT' in the " + FolderText(st.settings) + "/ directory." + "   ";
        std::string l2 = "The first CMS-1500 form in that billing was for: '" + RTrim(name) + "'" + "\r";
        std::string l1 = "Has this information already been electronically transmitted?", l4;
        int16_t kind = 1001, layout = 240;
        code = 0;
        frame::ShowDialogBox(st, l1, l2, l3, l4, kind, command, code, layout);
        answer = UCase(command);
        if (answer == "Y" || answer == "N" || answer == "3" || answer == "4" || answer == kEscape || code == 1) break;
      }
      if (answer == "4" || answer == kEscape || code == 1) return false;
    } else {
      answer = ps.ClaimFileDecision;
    }
  }
  ps.ClaimFileDecision = "N";

  if (answer == "N") {
    if (const int err = OpenClaimFile(ps, path, true)) {
      Warn(*st.screen, "Error #" + StrNum(err) + "! " + kCannotWrite);
      return false;
    }
    return true;
  }
  if (answer == "Y" && !missing && !WriteFilingRecord(st, bytes, dateText)) {
    // The record is short: the forms are emptied only when the user says so.
    if (!frame::AskYesNo(st, "Empty E-HCFA.TXT anyway and start a new electronic filing?",
                         "The record of the forms in E-HCFA.TXT could not be completed.")) {
      ps.ClaimFileDecision.clear();
      return false;
    }
  }
  if (OpenClaimFile(ps, path, false) != 0) {
    Warn(*st.screen, kCannotWrite);
    return false;
  }
  return true;
}

}  // namespace printing
