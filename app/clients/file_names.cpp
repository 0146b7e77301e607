/*
 * Keeps the file names of list entries distinct and lets the files on disk follow them. A changed
 * code enters through RenameClientFiles with the new name already in ListFiles;
 * MakeUniqueFileNames numbers it past a clash, then the client file and after it the notes file
 * are renamed. When the client file will not move, the user returns to the old name or goes on,
 * and RetireClientFiles then moves a file holding the new name to an archive name. Results travel
 * back through the list's arrays, the base text and the frame's file error.
 */
#include "clients/file_names.h"

#include <algorithm>
#include <set>
#include <vector>

#include "clients/client_list.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "platform/files.h"

namespace clients {

using namespace base;


namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The final "**" or "*" of an entry, or "".
std::string FinalMark(const std::string& entry) {
  // The double mark is tested first, as an entry ending in "**" also ends in "*".
  if (Right(entry, 2) == "**") return "**";
  if (Right(entry, 1) == "*") return "*";
  return "";
}

// The shown file part follows the file name, but only in an entry that ends in a mark.
void RewriteFilePart(std::string& entry, const std::string& file) {
  const int b = InStr(entry, "\\");
  const std::string mark = FinalMark(entry);
  if (b > 0 && !mark.empty()) entry = Left(entry, b) + file + mark;
}

// Cutting the name to seven characters leaves room for the digit within eight: JOHNSTON becomes
// JOHNSTO2.
void StartAtTwo(std::string& entry, std::string& file, const std::string& lastName, int cPos) {
  file = Left(file, 7) + "2";
  entry = lastName + Mid(entry, cPos);
  RewriteFilePart(entry, file);
}

// Swaps the number at the end of the file name, at most two digits of it, for t and keeps up to
// six characters in front. With t = "10", JOHNSTO2 loses its 2, is cut to JOHNST and becomes
// JOHNST10. Unlike RewriteFilePart it also renews the file part of an entry without a mark.
void SetNumber(std::string& entry, std::string& file, const std::string& t) {
  file = Left(file, 8);
  if (Len(file) < 2) {
    file = t;
    return;
  }
  if (IsDigit(file[file.size() - 2])) file = Left(file, Len(file) - 2);
  else if (IsDigit(file.back())) file = Left(file, Len(file) - 1);
  file = Left(file, 6) + t;
  const int b = InStr(entry, "\\");
  if (b > 0) entry = Left(entry, b) + file + FinalMark(entry);
}

// A numbered file name must stay a plain name: only a group's own "GP:" prefix may hold ":".
bool NumberedNameIsSound(const std::string& file) {
  const std::string body = UCase(Left(file, 3)) == "GP:" ? Mid(file, 4) : file;
  if (body.empty()) return false;
  for (unsigned char c : body)
    if (c < 32 || c == ':' || c == '/' || c == '\\' || c == '<' || c == '>' || c == '?' || c == '"' || c == '|')
      return false;
  return body.find("..") == std::string::npos;
}

// Whether another entry than n has the file name `file`.
bool HasClash(const ClientList& l, int n, const std::string& file) {
  for (int k = 1; k <= l.ListCount; ++k)
    if (k != n && l.ListFiles[static_cast<size_t>(k)] == file) return true;
  return false;
}

// Characters the old system's file names could not hold; such suffixes fail and are passed over.
bool SuffixAllowed(char c) { return c != ':' && c != '<' && c != '>' && c != '?'; }

}  // namespace

void NumberOfText(const std::string& text, int& number, std::string& stem) {
  number = 0;
  stem = text;
  for (size_t p = 0; p < text.size(); ++p) {
    const char c = text[p];
    if (c == ',') {
      stem = text.substr(0, p);
      return;
    }
    // A zero does not start a number but counts inside one: "A05" gives 5 with the stem "A0". At
    // most four characters are read, so "12345" gives 1234.
    if (c >= '1' && c <= '9') {
      stem = text.substr(0, p);
      for (size_t q = p; q < text.size() && q < p + 4 && IsDigit(text[q]); ++q) number = number * 10 + (text[q] - '0');
      return;
    }
  }
}

void AddToBackupList(frame::ViewerState& viewer, const std::string& name) {
  viewer.AddToBackupList(name);
}

// Works on the entry text in place but on copies of the file name and last name, so giving up only
// has to put the entry text back. The last name is stored even when the file name had no clash.
bool MakeUniqueFileNames(frame::FrameState& st, ClientList& l, int16_t& index) {
  const int n = index;
  if (n < 1 || n > l.ListCount || n >= static_cast<int>(l.ListFiles.size())) return false;
  std::string& entry = l.ListEntries[static_cast<size_t>(n)];
  // The names are worked on here and stored once found: the list's columns change only
  // through Set.
  std::string file = l.ListFiles[static_cast<size_t>(n)];
  std::string last = l.ListLastNames[static_cast<size_t>(n)];
  const std::string oldEntry = entry, oldFile = file;

  const int bPos = InStr(entry, "\\");
  int fNum = 0, lNum = 0;
  std::string stem;
  NumberOfText(file, fNum, stem);
  NumberOfText(last, lNum, stem);
  // The stem of the second call is the one used: "Smith, John" carries no number and becomes
  // "Smith".
  if (lNum == 0) last = stem;

  // Holds the starting name and each name tried after it; a name that comes round again ends the
  // loop, which could otherwise go in circles.
  std::set<std::string> tried{file};
  while (HasClash(l, n, file)) {
    int cPos = InStr(entry, ",");
    // A number in the last name is taken over first: last name Smith3 with file SMITH gives
    // SMITH3. Setting fNum keeps this from happening twice.
    if (fNum == 0 && lNum > 0) {
      file += base::StrNumNoBlank(lNum);
      fNum = lNum;
      if (cPos > 0 && bPos > cPos) RewriteFilePart(entry, file);
    } else {
      if (cPos == 0) {
        cPos = Len(entry) + 1;
        entry = last + ",?\\" + file;
      }
      const char c = file.empty() ? ' ' : file.back();
      if (!IsDigit(c)) {
        StartAtTwo(entry, file, last, cPos);
      } else if (c != '9') {
        const char next = static_cast<char>(c + 1);
        const int b = InStr(entry, "\\");
        const std::string mark = FinalMark(entry);
        const std::string before = Left(entry, Len(entry) - Len(mark));
        // The mark is set aside so that the digit before it can be stepped: "\SMITH2*" becomes
        // "\SMITH3*".
        if (b > 0 && !mark.empty() && !before.empty() && IsDigit(before.back())) {
          entry = Left(before, Len(before) - 1) + std::string(1, next) + mark;
        } else {
          RewriteFilePart(entry, file);
        }
        file.back() = next;
      } else {
        // A carry. With a name part of one character, or a tens digit of 9, the classic
        // carry would put ":" into the name; the name starts over at 10 instead, and a name
        // that was tried before ends the numbering below.
        const std::string dt = cPos > 2 ? Mid(entry, cPos - 2, 1) : std::string();
        const char d = dt.empty() ? ' ' : dt[0];
        if (d >= '1' && d <= '8') {
          SetNumber(entry, file, std::string(1, static_cast<char>(d + 1)) + "0");
        } else {
          StartAtTwo(entry, file, last, cPos);
          SetNumber(entry, file, "10");
        }
      }
    }
    if (!NumberedNameIsSound(file) || !tried.insert(file).second) {
      const std::string tail = file;
      entry = oldEntry;
      st.screen->Beep();
      st.screen->MessageBox("No free file name is left for " + oldFile + " (the numbering came back to " + tail +
                                "). Give this " + st.settings.ClientTerm + " a different code.",
                            "KEVRA", frame::kMbOk);
      return false;
    }
  }
  l.ListFiles.Set(static_cast<size_t>(n), file);
  l.ListLastNames.Set(static_cast<size_t>(n), last);
  return true;
}

// Tries 1, 2 and so on behind a fixed stem, which is cut further as the number grows: SMITHSON7
// gives SMITHSO1, and from 10 on SMITHS10. The entry's own name is no clash, so an entry may get
// back the name it had.
bool NumberFileNameApart(ClientList& l, int16_t index) {
  const int n = index;
  if (n < 1 || n > l.ListCount || n >= static_cast<int>(l.ListFiles.size())) return false;
  std::string file = l.ListFiles[static_cast<size_t>(n)];
  const std::string prefix = UCase(Left(file, 3)) == "GP:" ? Left(file, 3) : std::string();
  std::string stem = Mid(file, Len(prefix) + 1);
  while (!stem.empty() && IsDigit(stem.back())) stem.pop_back();
  for (int k = 1; k <= 99999; ++k) {
    const std::string digits = std::to_string(k);
    // A "GP:" prefix counts towards the eight characters: k = 12 leaves three for the stem. The
    // floor of one means that a five-digit number behind the prefix can give nine.
    const int room = std::max(1, 8 - Len(prefix) - Len(digits));
    file = prefix + Left(stem, room) + digits;
    if (NumberedNameIsSound(file) && !HasClash(l, n, file)) {
      l.ListFiles.Set(static_cast<size_t>(n), file);
      RewriteFilePart(l.ListEntries[static_cast<size_t>(n)], file);
      return true;
    }
  }
  return false;
}

// Expects ListFiles(index) to hold the new code already and oldName the one the files on disk
// still carry.
void RenameClientFiles(frame::FrameState& st, ClientList& l, std::string& oldName, int16_t& index) {
  const int n = index;
  if (n < 1 || n > l.ListCount) return;
  // Taken before the numbering, which may rewrite both.
  const std::string keptEntry = l.ListEntries[static_cast<size_t>(n)];
  const std::string keptLast = l.ListLastNames[static_cast<size_t>(n)];
  auto restore = [&] {
    l.ListFiles.Set(static_cast<size_t>(n), oldName);
    l.ListEntries[static_cast<size_t>(n)] = keptEntry;
    l.ListLastNames.Set(static_cast<size_t>(n), keptLast);
  };
  if (!MakeUniqueFileNames(st, l, index)) {
    // No unique name for the new code (already told): the entry keeps its old code.
    if (!oldName.empty()) restore();
    return;
  }
  const std::string newName = l.ListFiles[static_cast<size_t>(n)];
  if (oldName.empty() || oldName == newName) return;

  st.ClearFileError();
  const std::string& data = st.settings.DataFolder;
  const std::string& notes = st.settings.NotesFolder;
  bool moved = false;
  if (platform::IsSafeName(oldName) && platform::IsSafeName(newName)) {
    moved = static_cast<bool>(platform::RenameNoReplace(data + oldName + ".pat", data + newName + ".pat"));
    // The notes file follows once the client file has moved; its result is dropped, so an entry
    // without notes raises no question.
    if (moved) (void)platform::RenameNoReplace(notes + oldName + ".not", notes + newName + ".not");
  }
  if (moved) return;
  st.SetFileError(frame::FileErrorCode::kFailed);
  st.screen->Beep();
  std::string l4 = oldName + ".PAT is the data file for this " + st.settings.ClientTerm + ". It cannot be renamed to";
  std::string l3 = newName + ".PAT because a file already exists with this name, or ";
  std::string l2 = oldName + ".PAT could not be found.  Press <ENTER> or click <OK> to procede anyway or";
  std::string l1 = "press <ESC>  or click <CANC> to return to the original code.";
  for (;;) {
    // Set afresh for each round, as an answer that is neither Enter nor a cancel shows the box
    // again.
    int16_t kind = 1001, code = 0, layout = 2;
    std::string answer = Chr(13);
    frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
    const bool cancelled = answer == Chr(27) || layout == 27 || code == 1 || answer == "2";
    if (cancelled) {
      restore();
      return;
    }
    if (answer == Chr(13) || (answer.empty() && code == 13)) {
      std::string base;
      // The entry holds the new name by now, so the file moved aside is the one standing in the
      // way, not the client's old file.
      RetireClientFiles(st, l, index, base);
      if (base == " ") {
        // The file of the new name could not be moved aside: the entry must not point at it.
        restore();
        st.screen->MessageBox(newName + ".PAT could not be moved aside; the original code " + oldName + " is kept.",
                              "KEVRA", frame::kMbOk);
      }
      return;
    }
  }
}

std::string ArchiveBaseOf(const std::string& nameLine) {
  std::string t = nameLine;
  for (char& c : t) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Characters that cannot stand in a file name are made "-" as well.
    if (c == ' ' || c == ',' || c == '.' || c == '\'' || c == '/' || c == '\\' || c == ':' || u < 32) c = '-';
  }
  // For "Smith, John A" the text is now "Smith--John-A"; p starts at 6 and moves to 7, the last
  // hyphen of the run, and the first five characters with the two from p give "Smith-J".
  int p = InStr(t, "-");
  if (p == 0) return t;
  while (p < Len(t) && t[static_cast<size_t>(p)] == '-') ++p;
  return Left(t, 5) + Mid(t, p, 2);
}

void RetireClientFiles(frame::FrameState& st, ClientList& l, int16_t& index, std::string& base) {
  st.ClearFileError();
  const int i = index;
  base.clear();
  if (i < 1 || i > l.ListCount) return;
  const std::string file = l.ListFiles[static_cast<size_t>(i)];
  if (!platform::IsSafeName(file)) return;
  const std::string& data = st.settings.DataFolder;
  const std::string& notes = st.settings.NotesFolder;
  const std::string patPath = data + file + ".pat";
  std::vector<std::string> lines;
  if (!platform::FileExists(patPath) || !platform::ReadTextLines(patPath, lines)) return;
  const size_t want = Left(file, 1) == "@" ? 1 : 14;
  if (lines.empty()) return;
  std::string nameLine = lines.size() >= want ? lines[want - 1] : lines.back();
  if (nameLine.empty()) return;
  frame::DecryptLine(nameLine);
  base = ArchiveBaseOf(nameLine);

  // The codes from "0" to "Z" take in punctuation too; without the four that SuffixAllowed
  // refuses, 39 suffixes remain to try.
  for (int code = '0'; code <= 'Z'; ++code) {
    const char c = static_cast<char>(code);
    const std::string archive = base + std::string(1, c);
    if (!SuffixAllowed(c) || !platform::IsSafeName(archive + ".pbk")) {
      st.SetFileError(frame::FileErrorCode::kNotWritten);
      continue;
    }
    // The rename itself finds out whether a suffix is free, so an archive already there is not
    // replaced.
    if (!platform::RenameNoReplace(patPath, data + archive + ".pbk")) {
      st.SetFileError(frame::FileErrorCode::kNotWritten);
      continue;
    }
    // The notes file takes the suffix the client file has just got, which keeps the pair together;
    // if it cannot move, the client file stays archived.
    if (platform::FileExists(notes + file + ".not")) {
      if (platform::RenameNoReplace(notes + file + ".not", notes + archive + ".nbk")) AddToBackupList(st.viewer, archive + ".nbk");
      else st.SetFileError(frame::FileErrorCode::kNotWritten);
    }
    AddToBackupList(st.viewer, archive + ".pbk");
    return;
  }
  // Every archive name is taken: the file stays where it is, and the caller must not write a
  // new file over it.
  st.SetFileError(frame::FileErrorCode::kNotWritten);
  base = " ";
}

}  // namespace clients
