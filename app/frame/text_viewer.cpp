/*
 * Decides which file the viewer works on, loads it into the text box, and saves, appends or prints
 * the text. DecidePath turns the host's edit mode, edit file and client code into a kind and a
 * path, and the kind then governs which menus and commands apply. SetText records each change the
 * viewer makes itself as the baseline, so IsUnsaved can tell the user's typing from it. Quit and
 * CloseWindow go through OfferToSave first, then raise the end request that the wait loop collects
 * with TakeEndRequest. Scrambling is undone line by line in Load and redone in WriteOut, depending
 * on the security level.
 */
#include "frame/text_viewer.h"

#include <algorithm>

#include "frame/frame_state.h"
#include "frame/dialog_box.h"
#include "frame/line_cipher.h"
#include "base/dates.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace frame {

using namespace base;

namespace {

const std::string kCrLf = "\r\n";

// The text box's lines (split at CR LF only).
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t p = text.find(kCrLf, start);
    if (p == std::string::npos) {
      // What follows the last CR LF is a line even when it is empty: "a" with CR LF gives two
      // lines, and empty text gives one. WriteOut relies on this when it drops the final empty
      // line.
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, p - start));
    start = p + 2;
  }
  return lines;
}

// Only the searched text is upper-cased, so `what` must be given in capitals.
bool Contains(const std::string& s, const char* what) { return InStr(UCase(s), what) > 0; }

std::string Esc() { return Chr(27); }

}  // namespace

TextViewer::TextViewer(FrameState& st) : st_(st) {}

void TextViewer::SetText(const std::string& t) {
  text = t;
  baseline_ = t;
}

// True only for Y or y; Escape and No both give false. Callers that must tell a cancel from a No
// pass `answer` and compare it with Esc().
bool TextViewer::Ask(const std::string& message, int16_t layout, std::string* answer) {
  auto r = AskDialog(st_, message, "", "", "", 1, "", 0, layout);
  if (answer) *answer = r.answer;
  return UCase(r.answer) == "Y";
}

void TextViewer::Tell(const std::string& message, int16_t layout) { AskDialog(st_, message, "", "", "", 1, "", 0, layout); }

std::string TextViewer::DateStamp() const {
  const CalendarCursor::Position m = st_.links.cursor->CursorPosition();
  auto daysOf = [&](int month, int year) {
    // A month outside 1 to 12 counts as 31 days, so DaysInMonth is never asked about one.
    return month >= 1 && month <= 12 ? base::DaysInMonth(month, year) : 31;
  };
  int month = m.shownMonth, year = m.shownYear, day = m.day;
  const int days = daysOf(month, year);
  // The cursor's day may run on past the end of the shown month. With January shown, day 33
  // becomes 2 in the next month, and the year is taken from that month too, which matters from
  // December to January.
  if (day > days) {
    day -= days;
    month = m.nextMonth;
    year = m.nextMonthYear;
  }
  // The second remainder keeps the result within 0 to 99 even for a negative year; 2005 gives 5
  // and is shown as 05.
  const int yy = ((year % 100) + 100) % 100;
  return " " + std::to_string(month) + "/" + std::to_string(day) + "/" + (yy < 10 ? "0" : "") + std::to_string(yy) +
         ": ";
}

// The edit mode is tested first, then the edit file, and client notes are what remains. Load and
// Save call this again, so the path follows the host's current values rather than those at
// opening. A refused name sets badName_, which also makes Save and Append return without writing.
bool TextViewer::DecidePath() {
  const ViewerHost& m = *st_.links.viewer;
  const auto& s = st_.settings;
  badName_ = false;
  if (m.EditMode() == 1) {
    kind_ = ViewerKind::FilingRecord;
    path_ = s.ProgramFolder + "E-RECORD.TXT";
    caption_ = "Electronic CMS-1500 Filing Record";
  } else if (m.EditMode() == 2) {
    kind_ = ViewerKind::ClaimFile;
    path_ = s.ProgramFolder + "E-HCFA.TXT";
    caption_ = "E-HCFA file waiting to be transmitted";
  } else if (m.EditMode() == -1) {
    if (m.EditPath().empty()) {
      kind_ = ViewerKind::HolidayList;
      path_ = s.ProgramFolder + "HOLIDAYS";
      caption_ = "HOLIDAYS";
    } else {
      kind_ = ViewerKind::OtherList;
      caption_ = m.EditPath();
      path_ = s.DataFolder + m.EditPath();
      // A typed name stays inside the data folder.
      if (!platform::IsSafeName(m.EditPath())) badName_ = true;
    }
  } else if (m.EditFile() == 1) {
    kind_ = ViewerKind::DepositReport;
    const int yy = ((m.DepositYear() % 100) + 100) % 100;
    caption_ = std::string("DEPOSITS.") + (yy < 10 ? "0" : "") + std::to_string(yy);
    path_ = s.DataFolder + caption_;
  } else {
    kind_ = ViewerKind::Notes;
    const std::string& code = m.NotesClient();
    caption_ = code;
    path_ = s.NotesFolder + code + ".NOT";
    // The code comes from a calendar slot and may hold anything.
    if (code.empty() || !platform::IsSafeName(code + ".NOT")) badName_ = true;
  }
  if (badName_) {
    Tell("The name " + (kind_ == ViewerKind::Notes ? m.NotesClient() + ".NOT" : m.EditPath()) +
         " cannot be used as a file name.  Nothing was opened.");
    return false;
  }
  path_ = platform::ResolvePath(path_);
  return true;
}

bool TextViewer::Open() {
  st_.links.viewer->SetEndRequested(false);
  loadFailed_ = false;
  menus_ = ViewerMenus{};
  if (!DecidePath()) {
    loadFailed_ = true;
    st_.links.viewer->SetEndRequested(true);
    return false;
  }
  switch (kind_) {
    case ViewerKind::HolidayList:
    case ViewerKind::OtherList:
      // Load runs before the save entry is switched on, since it changes the menus itself.
      Load();
      menus_.append = menus_.load = menus_.newItem = false;
      menus_.save = true;
      break;
    case ViewerKind::Notes:
      menus_.save = true;
      menus_.append = false;
      // Notes are not loaded at opening: the box starts with a date stamp alone. If the file
      // exists, the user is offered Append, which keeps the old notes, instead of Save, which
      // replaces them.
      if (platform::FileExists(path_)) {
        menus_.save = false;
        menus_.append = true;
      }
      // As the stamp goes in through SetText, a new note to which nothing was added does not count
      // as unsaved.
      SetText(DateStamp());
      break;
    default:
      Load();
      break;
  }
  return !loadFailed_;
}

void TextViewer::Finish() {
  st_.links.viewer->EndEditMode();
  viewOnly_ = false;
}

bool TextViewer::TakeEndRequest() {
  if (!st_.links.viewer->EndRequested()) return false;
  st_.links.viewer->SetEndRequested(false);
  return true;
}

bool TextViewer::IsUnsaved() const {
  // Modes 0 and -1 pass, so notes and list files can be unsaved; the claim file, the filing record
  // and the deposit report cannot. Emptied text is never reported as unsaved.
  return !text.empty() && text != baseline_ && st_.links.viewer->EditMode() < 1 && st_.links.viewer->EditFile() == 0 &&
         !badName_;
}

void TextViewer::New() {
  if (st_.links.viewer->EditFile() != 0 || st_.links.viewer->EditMode() > 0) return;
  if (IsUnsaved()) {
    std::string a;
    Ask("Text has not been saved.  Save it now? ", 4, &a);
    // Escape leaves everything as it was, while any answer other than Y goes on and discards the
    // text.
    if (a == Esc()) return;
    if (UCase(a) == "Y" && !Save()) return;  // keep the text when it did not reach the file
  }
  menus_.save = false;
  if (st_.links.viewer->EditMode() < 1) menus_.append = true;
  SetText(DateStamp());
}

void TextViewer::Load() {
  if (!DecidePath()) return;
  const bool viewKind =
      kind_ == ViewerKind::DepositReport || kind_ == ViewerKind::FilingRecord || kind_ == ViewerKind::ClaimFile;
  if (viewKind) {
    menus_.append = menus_.load = menus_.save = menus_.newItem = menus_.edit = false;
    menus_.quitCaption = "Quit Viewer";
    viewOnly_ = true;
  }
  if (kind_ == ViewerKind::HolidayList || kind_ == ViewerKind::OtherList)
    menus_.append = menus_.load = menus_.newItem = false;

  std::string bytes;
  platform::IoStatus io = platform::ReadFileBytes(path_, bytes);
  // Only notes and other lists may be created here. A missing holiday list or report, or any other
  // read error, is reported below and ends the viewer.
  if (!io && io.error == platform::kErrFileNotFound &&
      (kind_ == ViewerKind::Notes || kind_ == ViewerKind::OtherList)) {
    st_.SetFileErrorNumber(io.error);
    bool create = Ask("This file, " + path_ + ", was not found.  Do you want to create a new one?", 3);
    // Declining yields a failed status without touching the disk, so the test below treats it like
    // a file that could not be made.
    platform::IoStatus made = create ? platform::ReplaceFile(path_, "") : platform::IoStatus::Fail(0, "");
    // Reading the new file back puts its content in `bytes`, so the rest of Load runs as for a
    // file that was there already.
    if (made) io = platform::ReadFileBytes(path_, bytes);
    if (!create || !made || !io) {
      // loadFailed_ stays false on this way out, so Open returns true and the pending end request
      // is what ends the wait loop.
      st_.links.viewer->RequestAbort();
      st_.links.viewer->SetEndRequested(true);
      return;
    }
  } else if (!io) {
    st_.SetFileErrorNumber(io.error);
    Tell(io.error == platform::kErrFileNotFound ? "This file, " + path_ + ", was not found."
                                                : "This file, " + path_ + ", could not be opened.",
         2);
    st_.links.viewer->SetEndRequested(true);
    loadFailed_ = true;
    return;
  }

  const int size = Len(bytes);
  // Answering No returns before the text is touched, so the box keeps what it held. Answering Yes
  // makes the viewer view-only, and Save then refuses, because writing a portion back would lose
  // the rest. The flag lasts until Finish.
  if (size >= 30000 && !viewOnly_) {
    if (!Ask("This note file, " + path_ +
                 ", is too big to work with this editor.  Use your word processor to replace it with a smaller "
                 "file with recent notes only.  You may still APPEND new notes to this file using this editor. "
                 "Would you like to view (but not edit or save) a portion of this file?",
             3))
      return;
    viewOnly_ = true;
  }

  // Bare line feeds stay inside the lines here, which is how the test below recognises a file
  // divided by them.
  std::vector<std::string> lines = platform::SplitLines(bytes, /*lfEndsLine=*/false);
  size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  std::string buffer;
  if (first < lines.size() && lines[first].find('\n') != std::string::npos) {
    // Lines divided by bare line feeds: shown once, joined by blanks. The line ends the
    // rest of the viewer knows (CR LF, and a lone CR as Load reads it) stay line ends, so
    // that a save and the next load read the same lines.
    // The empty lines before the first go, as below.
    size_t from = 0;
    while (from < bytes.size() && bytes[from] == '\r') {
      ++from;
      if (from < bytes.size() && bytes[from] == '\n') ++from;
    }
    buffer.reserve(bytes.size());
    for (size_t i = from; i < bytes.size(); ++i) {
      const char c = bytes[i];
      // The bytes a LF b CR LF c CR d become "a b", "c" and "d", each divided from the next by CR
      // LF. The LF of a pair is skipped, or it would add a blank at the start of the next line.
      if (c == '\r') {
        buffer += kCrLf;
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      } else {
        buffer += c == '\n' ? ' ' : c;
      }
    }
  } else {
    // The first line kept is not empty, so its first character exists. The cast is needed where
    // char is signed: byte 200 would otherwise compare as -56 and never reach 128.
    const bool scrambled = first < lines.size() && static_cast<unsigned char>(lines[first][0]) >= 128;
    const int level = st_.security.SecurityLevel;
    // The filing record is unscrambled from level 3 up and other files at level 4. The claim file
    // is exempt from the level rule, but a first byte of 128 or more still has any file
    // unscrambled.
    const bool decrypt = (Contains(path_, "E-RECORD.TXT") && level >= 3) ||
                         (!Contains(path_, "E-HCFA.TXT") && level == 4) || scrambled;
    const std::string warning =
        "WARNING: Because this file is longer than 30,000 characters, only the last 30,000 characters are being "
        "displayed!  To view the whole file, use your word processing software to locate and OPEN the following "
        "file: " +
        path_ + ". " + kCrLf + kCrLf;
    for (size_t i = first; i < lines.size(); ++i) {
      std::string line = lines[i];
      if (decrypt) DecryptLine(line);
      buffer += line + kCrLf;
      // Cutting back to 30,000 only once the buffer passes 31,500 saves a copy for every line. A
      // buffer of 31,600 loses its first 1,600 characters, among them the warning from an earlier
      // cut, so with a path of ordinary length the warning appears once. The cut may fall in the
      // middle of a line.
      if (buffer.size() > 31500) buffer = warning + buffer.substr(buffer.size() - 30000);
    }
  }
  SetText(buffer);
  st_.viewer.TextEditSavedLength = Len(text);
  // The box now holds the whole file, so appending it would store the old notes twice; Save
  // replaces the file instead.
  if (kind_ == ViewerKind::Notes) {
    menus_.save = true;
    menus_.append = false;
  }
  // Reached for sizes from 29,001 to 29,999, as larger files are view-only by now. A file of
  // 29,500 bytes leaves 2,500 characters.
  if (size > 29000 && !viewOnly_)
    Tell("This note file, " + path_ +
         ", is almost too big to work with this editor.  Use your word processor to replace it with a smaller file "
         "with recent notes only.  You may still APPEND new notes to this file using this editor.  You may only "
         "insert" +
         StrNum(32000 - size) + " more characters to it!");
}

void TextViewer::AddToBackupList(std::string name) {
  const std::string mark = Chr(200);
  std::string& list = st_.viewer.BackupList;
  // Marks on both sides make the search match whole names, so AB in the list does not hide A. The
  // mark put before the list lets its first name match as well.
  if ((mark + list).find(mark + name + mark) == std::string::npos) list += name + mark;
}

// Builds the complete new content in memory and replaces the file in one call, for Append too. It
// changes neither the text nor the baseline, so after a failure the user can try again.
bool TextViewer::WriteOut(bool append) {
  const bool scramble = (Contains(path_, "E-RECORD.TXT") && st_.security.SecurityLevel >= 3) ||
                        (kind_ == ViewerKind::Notes && st_.security.SecurityLevel == 4);
  std::string out;
  bool carried = true;
  // A text that ends with its line's CR LF (as Load leaves every line) holds no line after it.
  std::vector<std::string> lines = TextLines(text);
  // Without this, each load and save would add one more empty line at the end. The size test keeps
  // the single line of an empty text.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  for (std::string line : lines) {
    if (scramble && !EncryptLine(st_.security.SecurityLevel, line)) carried = false;
    out += line + kCrLf;
  }
  if (append) {
    std::string old;
    platform::IoStatus r = platform::ReadFileBytes(path_, old);
    // A file that does not exist yet counts as empty. Any other read error must stop here, since
    // going on would replace the old notes with the new text alone.
    if (!r && r.error != platform::kErrFileNotFound) {
      st_.SetFileErrorNumber(r.error);
      Tell("This file, " + path_ + ", could not be opened.  Nothing was added to it.");
      return false;
    }
    out = old + out;
  }
  platform::IoStatus w = platform::ReplaceFile(path_, out);
  if (!w) {
    st_.SetFileErrorNumber(w.error);
    Tell("This file, " + path_ + ", could not be written (" + w.message + ").  The text is still on the screen.");
    return false;
  }
  // The file has been written by now, so this is only a notice and the result is still true.
  if (!carried)
    Tell("Some characters of this text cannot be stored scrambled; the lines that hold them were stored as far as "
         "they could be carried.");
  return true;
}

bool TextViewer::Save() {
  if (kind_ == ViewerKind::FilingRecord || kind_ == ViewerKind::ClaimFile) return false;
  if (viewOnly_) {
    Tell("This is only a partial file.  It can not be saved, or part of it would be lost.");
    return false;
  }
  if (badName_ || !DecidePath()) return false;
  // List files have edit mode -1 and are overwritten without a question. Declining returns false,
  // which makes New and Quit keep the text.
  if (platform::FileExists(path_) && st_.links.viewer->EditMode() >= 0) {
    if (!Ask("This file already exists.  It will be overwritten.", 3)) return false;
  }
  if (!WriteOut(false)) return false;
  // From level 3 up the readable text does not stay on the screen after a save. Otherwise it stays
  // and becomes the new baseline.
  if (st_.security.SecurityLevel >= 3 && !Contains(path_, "E-HCFA.TXT")) {
    SetText("");
    menus_.save = false;
  } else {
    baseline_ = text;
  }
  st_.links.viewer->SetNotesClient(UCase(st_.links.viewer->NotesClient()));
  const std::string& code = st_.links.viewer->NotesClient();
  if (UCase(Right(path_, 4)) == ".NOT") {
    std::string name = code;
    // A code that carries its extension is cut by four characters, so SMITH.NOT enters the list as
    // SMITH.
    if (InStr(name, ".") > 0 && Len(name) > 4) name = Left(name, Len(name) - 4);
    AddToBackupList(name);
  }
  st_.viewer.TextEditSavedLength = Len(text);
  return true;
}

bool TextViewer::Append() {
  if (kind_ != ViewerKind::Notes || badName_) return false;
  if (!WriteOut(true)) return false;  // a failed Append changes nothing
  AddToBackupList(st_.links.viewer->NotesClient());
  // Emptying the box keeps a second Append from storing the same note again.
  SetText("");
  st_.viewer.TextEditSavedLength = 0;
  textEnabled = true;
  return true;
}

bool TextViewer::OfferToSave() {
  if (!IsUnsaved()) return true;
  std::string a;
  Ask("Text has not been saved.  Save it now? ", 4, &a);
  if (a == Esc()) return false;
  // A No counts as consent to lose the text, and the callers then clear it. For a Yes, the save
  // menu entry decides between replacing the file and appending to it.
  if (UCase(a) != "Y") return true;
  // A text that did not reach the file stays on the screen.
  return menus_.save ? Save() : Append();
}

bool TextViewer::Quit() {
  if (!OfferToSave()) return false;
  SetText("");
  st_.links.viewer->SetEndRequested(true);
  st_.links.viewer->ClearEditPath();
  return true;
}

bool TextViewer::CloseWindow() {
  if (!OfferToSave()) return false;
  SetText("");
  st_.links.viewer->SetEndRequested(true);
  // Unlike Quit, closing the window leaves a cancelled status behind and does not clear the edit
  // path.
  st_.SetFileError(frame::FileErrorCode::kCancelled);
  return true;
}

void TextViewer::Minimised() {
  // If the user cancels, no key is posted and the viewer goes on waiting.
  if (!Quit()) return;
  st_.links.viewer->SetEndRequested(true);
  st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
}

bool TextViewer::Print(platform::PrinterDevice& printer) {
  // The printer is asked for only while no answer is kept; a kept answer other than Y ends the
  // print before the font is changed.
  if (st_.tables.PrinterAnswer().empty()) st_.links.viewer->EnsurePrinterReady();
  if (st_.tables.PrinterAnswer() != "Y") return false;
  const std::string keptFont = printer.FontName();
  printer.SetFontName(st_.links.viewer->PrintFont());
  const double limit = 0.85 * printer.PageWidth();
  auto emit = [&](const std::string& line) {
    // The test for a position above 0 keeps a line taller than the page from throwing an empty
    // page first.
    if (printer.CurrentY() > 0 && printer.CurrentY() + printer.TextHeight(line) > printer.PageHeight())
      printer.NewPage();
    printer.PrintText(line, true);
  };
  const std::string& s = text;
  const int n = Len(s);
  int lineStart = 1;  // 1-based
  int accepted = 0;   // last accepted break in this line, 0 = none
  auto isBreak = [&](int p) {
    char c = s[static_cast<size_t>(p - 1)];
    return c == ' ' || c == '\t' || c == '\r';
  };
  int p = lineStart;
  // Each turn finds the next blank, tab or CR and measures the line up to it; a break that still
  // fits is remembered in `accepted`. If ten characters fit, "alpha beta gamma" accepts the breaks
  // at 6 and 11. No further break follows and the whole is too wide, so "alpha beta" is printed,
  // then "gamma".
  for (;;) {
    int b = 0;
    for (int q = std::max(p, lineStart); q <= n; ++q)
      if (isBreak(q)) {
        b = q;
        break;
      }
    if (b == 0) {
      std::string rest = Mid(s, lineStart);
      if (accepted >= lineStart && printer.TextWidth(rest) > limit) {
        emit(Mid(s, lineStart, accepted - lineStart));
        rest = Mid(s, accepted + 1);
      }
      emit(rest);
      break;
    }
    std::string candidate = Mid(s, lineStart, b - lineStart);
    if (printer.TextWidth(candidate) > limit && accepted >= lineStart) {
      emit(Mid(s, lineStart, accepted - lineStart));
      // The scan restarts just after the break used. With `accepted` at 0 the next candidate
      // cannot be split again before a new break is accepted, so the loop always moves forward.
      lineStart = accepted + 1;
      p = lineStart;
      accepted = 0;
      continue;
    }
    if (s[static_cast<size_t>(b - 1)] == '\r') {
      emit(candidate);
      lineStart = b + 1;
      // The LF after a CR belongs to the same line end and must not open the next line.
      if (lineStart <= n && s[static_cast<size_t>(lineStart - 1)] == '\n') ++lineStart;
      p = lineStart;
      accepted = 0;
      continue;
    }
    // A word wider than the line on its own is printed on a line of its own.
    accepted = b;
    p = b + 1;
  }
  printer.NewPage();
  bool ok = printer.EndDoc() && printer.Close();
  // The earlier font is put back whether or not the document was finished.
  printer.SetFontName(keptFont);
  if (!ok) Tell("The text could not be printed: " + printer.ErrorText());
  return ok;
}

}  // namespace frame
