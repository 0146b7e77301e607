#include "frame/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "frame/frame_state.h"
#include "frame/code_lists.h"
#include "frame/colour_scheme.h"
#include "frame/demo_script.h"
#include "frame/dialog_box.h"
#include "frame/hotsync_line.h"
#include "frame/password.h"
#include "frame/protocol.h"
#include "frame/write_failure.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace frame {

using namespace base;

const char* const kEssentialFilesMissing =
    "Essential files were not found on the current directory. USERDATA.KVR or USERDATA.ORG must be present.";
const char* const kWritableExampleLine =
    "C:\\KEVRA\\INFO) and press <ENTER>.  If this is confusing, just click <CANC> to skip this user.";

namespace {

constexpr int kSettingsLines = 71;
const std::string kEsc(1, static_cast<char>(27));

UserMenuItem& MenuItem(Settings& s, int index) {
  if (index < 0) index = 0;
  if (static_cast<int>(s.UserMenu.size()) <= index) s.UserMenu.resize(index + 1);
  return s.UserMenu[index];
}

// Opens a settings file by name (any letter case); false when it cannot be read.
bool ReadSettingsFile(const std::string& path, std::vector<std::string>& lines) {
  if (!platform::FileExists(path)) return false;
  return static_cast<bool>(platform::ReadTextLines(path, lines));
}

// The first use of a data folder: line 12 and 56 inside the program folder.
void FirstUseOfDataFolder(FrameState& st) {
  Settings& s = st.settings;
  std::string infoName = "info";
  std::string found = platform::FindFileNoCase(s.ProgramFolder, "info");
  if (!found.empty()) infoName = platform::NameOf(found);
  std::string candidate = s.ProgramFolder + infoName + "/";
  s.UserData[12] = candidate;
  s.UserData[56] = s.ProgramFolder + "notes/";
  // The shipped layout has the folder; a bare program folder gets it made before the probe.
  // Whether it could be made, the probe below finds out.
  if (!platform::FolderExists(candidate)) static_cast<void>(platform::MakeFolders(candidate));
  std::string a, b;
  AskWritablePath(st, a, b, candidate);
  s.UserDataChanged = 1;
  if (candidate.empty() || candidate == kEsc) {
    std::string pa = "If you would like to store calendar and " + s.ClientTerm + " files in a directory other";
    std::string pb = "than the one below, input the path for that directory. (For example:";
    std::string answer = s.ProgramFolder;
    AskWritablePath(st, pa, pb, answer);
    s.UserData[12] = answer == kEsc ? s.ProgramFolder : answer;
  } else {
    s.UserData[12] = candidate;
  }
}

}  // namespace

bool IsMainUser(const FrameState& st) { return UCase(st.settings.UserExt) == "KVR"; }

std::string AddFolderSeparator(const std::string& folder) {
  if (folder.empty()) return folder;
  char last = folder.back();
  if (last == '/' || last == '\\') return folder;
  bool windowsText = folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos;
  return folder + (windowsText ? "\\" : "/");
}

std::string UserNameFromLine1(const std::string& line1) {
  int brace = InStr(line1, "{");
  if (brace >= 3) return Left(line1, brace - 1);
  int close = InStr(line1, "}");
  if (close > 0) return Mid(line1, close + 1, 20);
  return Left(line1, 20);
}

void ReadSecurityHotsyncLine(FrameState& st, const std::string& line) {
  Settings& s = st.settings;
  SecurityState& sec = st.security;
  StartSession& session = *st.links.session;
  const std::array<int, 9> c = HotsyncCommas(line);
  auto field = [&line](int k) {
    std::string text;
    HotsyncField(line, k, text);
    return text;
  };
  s.HandheldUser.clear();
  if (s.MonthsBack == 0 && c[1] > 0) s.MonthsBack = ToInt16(Val(field(2)));
  if (s.MonthsAhead == 0 && c[2] > 0) s.MonthsAhead = ToInt16(Val(field(3)));
  if (c[3] > 0 && c[4] > c[3]) s.HandheldUser = field(4);
  if (c[4] > 0) s.PalmFolder = field(5);
  if (c[4] > 0 && c[5] > 0) {
    s.SyncTransferChoice = field(6);
    if (s.SyncTransferChoice == "7") session.SetSyncMode(0);
    if (LTrim(s.SyncTransferChoice).empty() && (session.SyncMode() == 1 || session.SyncMode() == 2) && !s.PalmFolder.empty()) {
      s.SyncTransferChoice = "7";
      session.SetSyncMode(0);
    }
  }
  if (s.SyncSetting7.empty() && c[5] > 0 && c[6] > 0) s.SyncSetting7 = field(7);
  if (c[7] > 0 && c[8] > 0) ReadSecurityFieldAt(line, c[7], sec.SecurityLevel, sec.PasswordDigest);
}

bool SaveUserDataInto(FrameState& st, const std::string& folder) {
  Settings& s = st.settings;
  const std::string programFolder = s.ProgramFolder;
  s.ProgramFolder = folder;
  const bool ok = SaveUserData(st);
  s.ProgramFolder = programFolder;
  return ok;
}

void Settings::UseDataFolder(const std::string& folder, const std::string& notesFolder) {
  UserData[12] = folder;
  ReturnToDataFolder();
  UserData[56] = notesFolder;
  DataFolder = platform::WithTrailingSlash(platform::MapFolderText(UserData[0], ProgramFolder));
  NotesFolder = platform::WithTrailingSlash(platform::MapFolderText(UserData[56], ProgramFolder));
}

void Settings::TakeSlotTimes() {
  if (Val(UserData[70]) == 0) UserData[70] = "7:00";
  if (Val(UserData[71]) == 0) UserData[71] = "60";
  FirstApptTime = UserData[70];
  SlotMinutes = static_cast<int16_t>(RoundHalfEven(Val(UserData[71])));
}

void Settings::TakeHotsyncField(int k, const std::string& text) {
  switch (k) {
    case 2: MonthsBack = ToInt16(Val(text)); break;
    case 3: MonthsAhead = ToInt16(Val(text)); break;
    case 4: HandheldUser = text; break;
    case 5: PalmFolder = text; break;
    case 6: SyncTransferChoice = text; break;
    case 7: SyncSetting7 = text; break;
    default: break;
  }
}

void RebuildSecurityHotsyncLine(FrameState& st) {
  Settings& s = st.settings;
  s.UserData[67] = BuildSecurityHotsyncLine(st);
  if (IsMainUser(st)) s.MainSettingsLine = s.UserData[67];
}

std::string BuildSecurityHotsyncLine(const FrameState& st) {
  const Settings& s = st.settings;
  const std::string& old = s.UserData[67];
  HotsyncValues v;
  HotsyncField(old, 1, v.fields[1]);
  v.fields[2] = StrNum(s.MonthsBack);
  v.fields[3] = StrNum(s.MonthsAhead);
  v.fields[4] = s.HandheldUser;
  v.fields[5] = s.PalmFolder;
  v.fields[6] = s.SyncTransferChoice;
  v.fields[7] = s.SyncSetting7;
  v.level = st.security.SecurityLevel;
  v.digest = st.security.PasswordDigest;
  return RebuildHotsyncLine(old, v);
}

namespace {

// Reads the user's settings file, else the file of the padded extension, else the shipped
// defaults (the settings then count as changed). A restore without the user's file reads
// nothing (mode -1, readLines false). False when not even the defaults are there: the
// program ends.
bool ReadUserDataFile(FrameState& st, int16_t& mode, std::vector<std::string>& fileLines, bool& readLines) {
  Settings& s = st.settings;
  bool opened = ReadSettingsFile(s.ProgramFolder + "Userdata." + s.UserExt, fileLines);
  if (!opened) {
    if (mode == kLoadRestore) {
      mode = -1;
      readLines = false;
    } else {
      std::string padded = Right("  " + RTrim(s.UserExt), 3);
      opened = ReadSettingsFile(s.ProgramFolder + "Userdata." + padded, fileLines);
      if (!opened) {
        opened = ReadSettingsFile(s.ProgramFolder + "Userdata.org", fileLines);
        if (!opened) {
          AskDialog(st, "  Click <OK>", kEssentialFilesMissing, "", "", 1, "", 0, 1);
          st.input.RequestEnd();
          st.input.ExitStatus = 1;
          return false;
        }
        s.UserDataChanged = 1;
      }
    }
  }
  return true;
}

// The other users an older file lists in lines 68..71 go into the users menu; true when there
// were any.
bool TakeOlderLayoutUsers(FrameState& st, int16_t mode, bool mainUser) {
  Settings& s = st.settings;
  bool olderUsersFound = false;
  if (Len(s.UserData[68]) > 6) {
    for (int n = 68; n <= 71; ++n) {
      const std::string line = s.UserData[n];
      if (!((!line.empty() && mainUser) || mode == kLoadOpeningScreen)) {
        s.UserAddEnabled = false;
        break;
      }
      if (mode != kLoadRestore && mode != kLoadOpeningScreen) s.UserAddEnabled = true;
      ++s.UsersMenuCount;
      olderUsersFound = true;
      if (!st.tables.FillerMark.empty() && mainUser && mode != kLoadOpeningScreen) {
        UserMenuItem& item = MenuItem(s, s.UsersMenuCount);
        item = UserMenuItem{line, true, true, false};
        s.UserData[n].clear();
        s.OtherUserExts += Chr(180) + Right(line, 3);
      }
    }
    if (mainUser && mode != kLoadOpeningScreen) s.UserAddEnabled = true;
  }
  return olderUsersFound;
}

// The provider's name from line 1 names the current user's menu item; the placeholder name
// takes the menu item's name instead.
void NameCurrentUser(FrameState& st, int16_t mode, bool mainUser) {
  Settings& s = st.settings;
  // The provider's name and the font part of line 1.
  std::string name, fontPart;
  const std::string& line1 = s.UserData[1];
  int brace = InStr(line1, "{");
  if (brace >= 3) {
    name = Left(line1, brace - 1);
    fontPart = Mid(line1, brace, 100);
  } else {
    int close = InStr(line1, "}");
    name = close > 0 ? Mid(line1, close + 1, 100) : Mid(line1, 1, 100);
    fontPart = Left(line1, close);
  }

  // The current user's menu item.
  if (mode != kLoadOpeningScreen) {
    s.UserAddEnabled = mainUser;
    UserMenuItem& current = MenuItem(s, st.links.session->CurrentUser());
    if (Left(name, 10) != "Your Name ") {
      current.caption = name + "=" + s.UserExt;
    } else {
      const std::string& caption = current.caption;
      int plus = InStr(caption, "+");
      std::string base = plus > 0 ? Left(caption, plus - 1) : Left(caption, Len(caption) - 4);
      s.UserData[1] = RTrim(base) + fontPart;
    }
  }
}

}  // namespace

bool LoadUserData(FrameState& st, int16_t& mode) {
  Settings& s = st.settings;
  // A loop start counts the users again.
  if (mode == kLoadLoopStart) {
    s.UsersMenuCount = 0;
    st.links.session->SetCurrentUser(0);
  }
  // 2 to 4.
  st.ClearFileError();
  s.ProgramFolder = platform::WithTrailingSlash(s.ProgramFolder.empty() ? std::string(".") : s.ProgramFolder);
  if (s.UserExt.empty()) s.UserExt = "kvr";

  // 5 and 6: the user's file, the padded-code file, then the shipped defaults.
  std::vector<std::string> fileLines;
  bool readLines = true;
  if (!ReadUserDataFile(st, mode, fileLines, readLines)) return false;

  const bool mainUser = IsMainUser(st);
  if (readLines) {
    // Lines 1..71. A short file does not inherit the lines of the user loaded before:
    // the missing lines start empty and get the defaults below.
    for (int n = 1; n <= kSettingsLines; ++n)
      s.UserData[n] = n <= static_cast<int>(fileLines.size()) ? fileLines[n - 1] : std::string();

    // 8.
    if (mainUser && !s.MainSettingsLine.empty()) s.UserData[67] = s.MainSettingsLine;

    // Older layout: the other users in lines 68..71.
    const bool olderUsersFound = TakeOlderLayoutUsers(st, mode, mainUser);

    // Defaults.
    if (s.UserData[68].empty()) s.UserData[68] = "11";
    if (Val(s.UserData[70]) == 0) s.UserData[70] = "7:00";
    if (Val(s.UserData[71]) == 0) s.UserData[71] = "60";
    s.FirstApptTime = s.UserData[70];
    s.SlotMinutes = ToInt16(Val(s.UserData[71]));

    NameCurrentUser(st, mode, mainUser);

    // The other users of the main user's file, once per run.
    if ((s.UsersMenuCount < 1 || olderUsersFound) && mainUser && mode != kLoadOpeningScreen &&
        s.UsersMenuBuilt == 0) {
      for (size_t i = kSettingsLines; i < fileLines.size(); ++i) {
        const std::string& line = fileLines[i];
        if (line.empty()) continue;  // an empty line names no user
        ++s.UsersMenuCount;
        s.UsersMenuBuilt = 1;
        MenuItem(s, s.UsersMenuCount) = UserMenuItem{line, true, true, false};
        s.OtherUserExts += Chr(180) + Right(line, 3);
      }
    }

    // 14.
    for (int n = 0; n <= 72; ++n) s.UserDataCopy[n] = s.UserData[n];

    // 15.
    if (mode != kLoadRestore && mode != kLoadOpeningScreen) {
      ApplyColorScheme(st);
      if (s.Hooks.findDefaultProcedure) s.Hooks.findDefaultProcedure(s.UserData, s.DefaultProcedure);
    }

    // 16 and 17.
    s.ClientTerm = Val(s.UserData[43]) == 1 ? "Patient" : "Client";
    if (Len(s.UserData[39]) > 10) s.UserData[39] = "CMS1500";

    // First use of a data folder.
    if (s.UserData[12].empty() || s.UserData[12] == " ") FirstUseOfDataFolder(st);

    // 19.
    s.UserData[12] = AddFolderSeparator(RTrim(s.UserData[12]));
    s.UserData[0] = s.UserData[12];
    s.DataFolder = platform::MapFolderText(s.UserData[0], s.ProgramFolder);
    s.NotesFolder = platform::MapFolderText(s.UserData[56], s.ProgramFolder);
    KeepDemonstrationFolders(st);

    // 20 to 26.
    st.ClearFileError();
    bool listsNow = true;
    if (st.tables.FillerMark.empty() && mainUser) {
      s.MainDataFolder = s.UserData[12];
      listsNow = false;
    } else {
      for (int n = 0; n <= 72; ++n) s.UserDataCopy[n] = s.UserData[n];
      if (!mainUser) listsNow = false;
    }
    if (listsNow) {
      s.MainDataFolder = s.UserData[12];
      if (!s.MainSettingsLine.empty()) s.UserData[67] = s.MainSettingsLine;
      if (LoadDiagnosisList(st)) LoadHolidayList(st);
    }
  }

  // The security level and digest of line 67, then the procedure table.
  std::string unused;
  CheckPasswordAndSecurity(st, unused, SecurityMode::ParseOnly);
  BuildProcedureFeeTable(st);
  if (s.Hooks.setPrinterControlChars) s.Hooks.setPrinterControlChars();
  // The load names the users and finds the holiday list; a menu built before it shows neither.
  if (s.Hooks.userMenuChanged) s.Hooks.userMenuChanged();
  return true;
}

void CountUsers(const FrameState& st, int16_t& last) {
  const auto& menu = st.settings.UserMenu;
  for (int i = 1; i <= 64 && i < static_cast<int>(menu.size()); ++i) {
    const UserMenuItem& item = menu[i];
    if (!item.caption.empty() && item.visible && item.enabled) last = static_cast<int16_t>(i);
  }
}

void AskWritablePath(FrameState& st, std::string& promptA, std::string& promptB, std::string& path) {
  const std::string first = path;
  std::string answer = path;
  for (;;) {
    if (!promptB.empty()) {
      DialogReply r = AskDialog(st, "", kWritableExampleLine, promptB, promptA, 1002, answer, 0, 2);
      answer = r.answer;
    } else {
      answer = path;
    }
    if (answer == kEsc) {
      path = kEsc;
      break;
    }
    answer = AddFolderSeparator(answer);
    path = answer;
    promptA = "'" + path +
              "' is not a legal path name or the disk can not be WRITTEN to. Try again now or click <CANCEL> and "
              "edit path in USERDATA later";
    promptB = "selecting 'UserData' from the EDIT menu.  To try again, enter path name (for example:";
    st.ClearFileError();
    if (!path.empty()) {
      std::string probe = platform::MapFolderText(path, st.settings.ProgramFolder) + "kevra.tmp";
      int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) {
        st.SetFileError(frame::FileErrorCode::kDeviceTimeout);
      } else {
        ::close(fd);
        ::unlink(probe.c_str());
      }
    }
    if (st.FileError == frame::Code(frame::FileErrorCode::kNone)) break;
    path = first;
    answer = first;
  }
  st.settings.InfoChanged = 1;
}

bool SaveUserData(FrameState& st) {
  Settings& s = st.settings;
  st.ClearFileError();
  // A code given as "=" and the code.
  if (Left(s.UserExt, 1) == "=") s.UserExt = LTrim(Mid(s.UserExt, 2, 3));
  const bool mainUser = IsMainUser(st);
  const std::string fileName = s.ProgramFolder + "userdata." + s.UserExt;

  // The day's backup copy of the main user's file, taken before the file is replaced. It
  // is written only once the new file is in place: a failed save leaves the old backup too.
  std::string backupName, backupBytes;
  if (mainUser) {
    std::string day = st.links.session->BackupDayText();
    if (day.empty()) {
      int d = st.clock.Now().day;
      day = std::string(1, static_cast<char>('0' + d / 10)) + static_cast<char>('0' + d % 10);
    }
    if (platform::FileExists(fileName) && platform::ReadFileBytes(fileName, backupBytes))
      backupName = s.ProgramFolder + "userdata.B" + day;
  }

  // Line 67 from the sync and security values in memory.
  if (!s.HandheldUser.empty() || st.links.session->SyncMode() == 1) {
    s.UserData[67] = BuildSecurityHotsyncLine(st);
    if (mainUser) s.MainSettingsLine = s.UserData[67];
  }

  // Lines 1..71.
  std::vector<std::string> out(s.UserData.begin() + 1, s.UserData.begin() + 1 + kSettingsLines);

  // The current user's menu item.
  {
    UserMenuItem& item = MenuItem(s, st.links.session->CurrentUser());
    std::string name = UserNameFromLine1(s.UserData[1]);
    if (name.empty()) {
      item.caption.clear();
      item.visible = false;
    } else {
      std::string ext = s.UserExt;
      while (Len(ext) < 3) ext += " ";
      item.caption = name + " =" + ext;
    }
  }

  // The other users, in the main user's file only.
  if (mainUser) {
    int16_t n = 0;
    CountUsers(st, n);
    for (int i = 1; i <= n; ++i) {
      const UserMenuItem& item = s.UserMenu[i];
      if (!item.caption.empty() && item.visible && item.enabled) out.push_back(item.caption);
    }
  }

  // 4 and 9. The write itself: a temporary file renamed over the old one.
  std::string target = platform::ResolvePath(fileName);
  platform::IoStatus written = platform::IoStatus::Ok();
  struct stat info {};
  if (!platform::FolderExists(s.ProgramFolder)) {
    written = platform::IoStatus::Fail(platform::kErrPathNotFound, target);
  } else if (::stat(target.c_str(), &info) == 0 && (info.st_mode & 0222) == 0) {
    written = platform::IoStatus::Fail(platform::kErrPermissionDenied, target);
  } else {
    written = platform::WriteTextLines(target, out);
  }
  if (!written) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    if (FolderCannotTakeWrites(written)) {
      // Named once in the run with what to do; the settings stay in memory.
      TellFolderNotWritable(st, target, written);
    } else if (written.error == platform::kErrPathNotFound) {
      st.screen->Beep();
      st.screen->MessageBox("Path not Found for " + target, "KEVRA", kMbOk);
    } else if (written.error == platform::kErrFileNotFound) {
      st.screen->Beep();
      st.screen->MessageBox("File not Found for " + target, "KEVRA", kMbOk);
    } else {
      st.screen->MessageBox("The settings could not be saved to " + target + ": " + written.message +
                                ". They stay in memory; try to save again.",
                            "KEVRA", kMbOk);
    }
    return false;
  }
  if (!backupName.empty()) (void)platform::ReplaceFile(backupName, backupBytes);
  s.UserDataChanged = 0;
  if (st.links.session->CurrentUser() == 1) s.UsersChanged = 0;

  // The settings that depend on the file.
  ApplyColorScheme(st);
  if (s.Hooks.findDefaultProcedure) s.Hooks.findDefaultProcedure(s.UserData, s.DefaultProcedure);
  // Clients who still pay the old default fees get the new ones.
  if (s.ApplyDefaultFeesPending == 1 && s.Hooks.applyDefaultFees) s.Hooks.applyDefaultFees();
  if (s.Hooks.setPrinterControlChars) s.Hooks.setPrinterControlChars();
  return true;
}

void KeepTypedDataFolder(Settings& s, const std::string& folder) {
  s.UserData[0] = folder;
  s.UserData[12] = folder;
  s.DataFolder = platform::WithTrailingSlash(platform::MapFolderText(folder, s.ProgramFolder));
}

void UsePatientList(Settings& s) {
  s.ClientTerm = "patient";
  s.UserData[43] = "1";
}

}  // namespace frame
