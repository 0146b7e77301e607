/*
 * Keeps the program's users as menu items and moves the running program from one user to another.
 * A user's settings are in a file named "Userdata." plus his code, and the code stands at the end
 * of his menu caption, as in "Ann=ANN". Adding a user leaves an item index and a mark in the
 * window state and posts a command; SwitchUser works from that index and mark and has NewUserSetup
 * ask for the code and folder. The leaving user's data is saved before the current user changes: a
 * save that fails is taken back by UndoSwitch, while after the change the fallback is the main
 * user.
 */
#include "main_window/users_menu.h"

#include <algorithm>
#include <vector>

#include "backup/restore_transaction.h"
#include "base/text.h"
#include "calendar_data/engine_move.h"
#include "claims/edi_table.h"
#include "clients/client_list.h"
#include "clients/client_list_save.h"
#include "frame/colour_scheme.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "handheld_link/datebook_load.h"
#include "main_window/calendar_start.h"
#include "frame/calendar_view.h"
#include "main_window/exit_and_save.h"
#include "main_window/exit_parts.h"
#include "main_window/window_state.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "frame/settings.h"

namespace main_window {

using base::Chr;
using base::InStr;
using base::Left;
using base::Len;
using base::LTrim;
using base::Mid;
using base::Right;
using base::RTrim;
using base::Trim;
using base::UCase;

namespace {

const std::string kEscape = Chr(27);

// Fills up to three characters but cuts nothing, so a longer code stays too long and has to be
// refused by its caller.
std::string PadRight3(std::string code) {
  while (Len(code) < 3) code += " ";
  return code;
}

frame::UserMenuItem& Item(frame::Settings& settings, int i) { return settings.MenuItem(i); }

// The code of a menu item. The main user's item keeps its design caption until his settings
// name him, and his code is "kvr" whatever that caption ends with.
std::string ItemCode(frame::Settings& settings, int i) {
  const std::string& caption = Item(settings, i).caption;
  // A code counts here only when "=" is the fourth character from the end: "Ann=ANN" has it at
  // position 4 of 7. The length test comes first because a shorter caption has no such position.
  if (i == 0 && (Len(caption) < 4 || Mid(caption, Len(caption) - 3, 1) != "=")) return "kvr";
  return UserCodeFromCaption(caption);
}

void Refresh(const frame::MainState& main) {
  if (main.View) main.View->RefreshUsersMenu();
}

// Only the checked item carries the mark, and only the main user may add or delete users.
void MarkCurrentUser(frame::Settings& settings, const frame::MainState& main) { settings.MarkCurrentUser(main.CurrentUser); }

// The Delete User question: the index of the item to delete, 0 for none.
int AskUserToDelete(frame::FrameState& st, int n) {
  // Two to eight users are shown as buttons, any other number as a typed question. The result is
  // -1 when the user backs out and 0 when a typed answer fits nobody; the caller has a message for
  // each.
  if (n >= 2 && n <= 8) {
    std::vector<std::string> buttons;
    // An item with an empty caption still gets its button, so that button k stays item k. The
    // caller turns away an empty caption and an answer above n.
    for (int k = 1; k <= n; ++k) buttons.push_back(Item(st.settings, k).caption);
    buttons.push_back("Cancel");
    st.dialog.SetButtons(buttons);
    const frame::DialogReply r = frame::AskDialog(st, "", "", "", "Click on the user name to Delete:", 1001, "", 0,
                                                  static_cast<int16_t>(n * 10 + 10));
    if (r.answer == kEscape) return -1;
    return static_cast<int>(base::Val(r.answer));
  }
  std::string listed = "1:" + Item(st.settings, 1).caption;
  for (int k = 2; k <= n; ++k)
    if (!Item(st.settings, k).caption.empty()) listed += ", " + base::StrNum(k) + ":" + Item(st.settings, k).caption;
  st.dialog.SetButtons({"OK"});
  const frame::DialogReply r = frame::AskDialog(
      st, "", "",
      "   Type the number of the user you would like to Delete.  Current users (other than main user) are: ", listed,
      1003, "", 0, 1);
  const std::string a = LTrim(r.answer);
  if (a.empty() || a == kEscape) return -1;
  const auto digit19 = [](const std::string& c) { return c.size() == 1 && c[0] >= '1' && c[0] <= '9'; };
  const std::string c2 = Mid(a, 2, 1);
  // Decides between a number and a name that begins with a digit. "3", "12" and "3:Ann" are read
  // as numbers; "3M" has a letter second and no ":" third, so it goes on to the name search.
  if (digit19(Left(a, 1)) && (digit19(c2) || c2 == "0" || c2 == ":" || c2.empty() || Mid(a, 3, 1) == ":"))
    return static_cast<int>(base::Val(a));
  const int eq = InStr(a, "=");
  const std::string name = UCase(eq > 0 ? Left(a, eq - 1) : a);
  int d = 0;
  // The typed name, cut before any "=", is compared with the start of each caption whatever the
  // case. When several captions fit, the highest index is taken; an empty name fits none and
  // leaves 0.
  for (int k = 1; k <= n; ++k)
    if (!name.empty() && UCase(Left(Item(st.settings, k).caption, Len(name))) == name) d = k;
  return d;
}

// A user's settings file: his code as it is, then right-aligned in three characters.
std::string SettingsFileOf(const frame::Settings& settings, const std::string& code) {
  const std::string& folder = settings.ProgramFolder;
  if (platform::FileExists(folder + "Userdata." + code)) return folder + "Userdata." + code;
  // The code "AB " is looked for a second time as " AB". A code of three letters gives the same
  // name again, and an empty result tells the caller that there is no settings file.
  std::string right = RTrim(code);
  while (Len(right) < 3) right = " " + right;
  if (platform::FileExists(folder + "Userdata." + right)) return folder + "Userdata." + right;
  return std::string();
}

// Follows the style of the folder it is given, so that a path built from it does not mix the two
// separators; without a closing backslash it is "/".
std::string FolderSeparator(const std::string& folder) {
  return !folder.empty() && folder.back() == '\\' ? "\\" : "/";
}

// A user without a settings file carries on with the leaving user's settings, his own name,
// data folder and notes folder.
void MakeSettingsFromLeavingUser(frame::FrameState& st, WindowState& w, const std::string& caption,
                                 const std::string& dataFolder, const std::string& fontTag) {
  frame::Settings& s = st.settings;
  st.screen->MessageBox("Data file for " + caption +
                            " could not be found. A new one is being created using data from previous user.",
                        frame::kProgramTitle, frame::kMbOk);
  // The settings in memory are still the leaving user's, so only the lines and folders that differ
  // are replaced. Setting UserSwitchMark makes SwitchUser leave the caption alone and write these
  // settings to a file at its end, unless the main user is current.
  s.MarkChanged();
  w.FirstRunPending = 1;
  w.UserSwitchMark = 1;
  s.PutLine(1, RTrim(w.NewUserName) + fontTag);
  s.PutLine(67, "");
  s.UseDataFolder(dataFolder, dataFolder + "NOTES" + FolderSeparator(dataFolder));
  (void)platform::MakeFolders(s.NotesFolder);
  st.ClearFileError();
}

// Reads the current user's settings (UserExt, CurrentUser set), or makes them.
void ReadUserSettings(frame::FrameState& st, const frame::MainState& main, WindowState& window,
                      const std::string& dataFolder, const std::string& fontTag) {
  frame::Settings& s = st.settings;
  const std::string file = SettingsFileOf(st.settings, s.UserExt);
  if (file.empty()) {
    MakeSettingsFromLeavingUser(st, window, Item(st.settings, main.CurrentUser).caption, dataFolder, fontTag);
    return;
  }
  // Takes the code over as the file on disk spells it. If "Userdata. AB" was found for the code
  // "AB ", UserExt becomes " AB", so that it names the file that was read.
  s.SetUserExt(Mid(file, Len(s.ProgramFolder + "Userdata.") + 1, 3));
  int16_t mode = frame::kLoadFinalSave;
  (void)frame::LoadUserData(st, mode);
}

// What every switch does once the chosen user's settings are in memory.
void AfterSettingsRead(frame::FrameState& st, claims::EdiTables& ediTables) {
  frame::Settings& s = st.settings;
  claims::ReadEdiInfoFile(st, ediTables);
  // A restore of this user cut off by a stop is finished or undone before any of his data
  // files is read, as the start does for the user it opens with.
  backup::FinishInterruptedRestore(st);
  s.ReturnToDataFolder();
  if (s.UserData[68].empty()) s.PutLine(68, "11");
}

// Puts back the user, his backup list, the menu mark and the menu, and drops the pending command.
// It does not bring settings back, so it serves only before SwitchUser starts to overwrite them.
void UndoSwitch(frame::FrameState& st, frame::MainState& main, int16_t previous, const std::string& backupList) {
  frame::BecomeUser(main, previous);
  st.viewer.UseBackupList(backupList);
  MarkCurrentUser(st.settings, main);
  Refresh(main);
  st.input.ClearPendingCommand();
}

}  // namespace

// Both spellings of a short code come out alike: "Ann=AB " and "Ann= AB" each give "AB ".
std::string UserCodeFromCaption(const std::string& caption) {
  return PadRight3(LTrim(Right(caption, 3)));
}

// "ab" becomes "AB ". An answer of blanks becomes three blanks, not an empty text, so a test for a
// missing code has to trim first.
std::string NormaliseUserCode(const std::string& code) { return PadRight3(LTrim(UCase(code))); }

// The code becomes part of a file name and of a folder name, so its characters must be allowed
// there. Blanks around it are padding and are ignored, but one inside, as in "A B", is refused.
bool UserCodeIsSafe(const std::string& code) {
  const std::string letters = Trim(code);
  return Len(letters) <= 3 && platform::IsSafeName(letters) && letters.find(' ') == std::string::npos;
}

// The codes stand in one text, separated by character 180, and are compared without outer blanks
// or case, so "ab" meets a stored "AB ". The piece after the last separator is compared too before
// the answer is no.
bool UserCodeTaken(const std::string& otherUserExts, const std::string& code) {
  const std::string wanted = UCase(Trim(code));
  size_t from = 0;
  for (;;) {
    const size_t sep = otherUserExts.find(Chr(180), from);
    const std::string one = otherUserExts.substr(from, sep == std::string::npos ? std::string::npos : sep - from);
    if (UCase(Trim(one)) == wanted) return true;
    if (sep == std::string::npos) return false;
    from = sep + 1;
  }
}

void AddDeleteUser(frame::FrameState& st, frame::MainState& m, WindowState& w) {
  frame::Settings& s = st.settings;
  st.input.Wake();
  int16_t n = 0;
  // The users are counted only under the main user's code. For anyone else n stays 0, which does
  // no harm because the next line ends the call unless the main user's item is checked.
  if (UCase(s.UserExt) == "KVR") frame::CountUsers(st, n);
  if (!Item(st.settings, 0).checked) return;
  st.dialog.SetButtons({"Add User", "Delete User", "Cancel"});
  const frame::DialogReply choice =
      frame::AskDialog(st, "", "", "", "Add new user name or Delete existing user name?", 1001, "", 0, 30);
  if (choice.answer == kEscape) return;
  s.MarkChanged();
  if (choice.answer == "1") {
    bool cancelled = false;
    const std::string name = st.screen->InputBox("Input the name of the new user: ", frame::kProgramTitle, "", 0, 0, &cancelled);
    if (cancelled || name.empty()) return;
    w.NewUserName = name;
    // An item left by a user deleted in this run belongs to him: the new user gets one of his own.
    int index = n + 1;
    // With two users counted the new index would be 3; if the menu already holds items 0 to 4, it
    // becomes 5 instead.
    if (index < static_cast<int>(s.UserMenu.size())) index = static_cast<int>(s.UserMenu.size());
    s.AddUserItem(index, name);
    // Nothing is created yet beyond the menu item. The index and the mark tell SwitchUser that
    // this item still needs a code and a data folder, and it drops the item again if the user
    // escapes from those questions.
    w.SwitchUserIndex = static_cast<int16_t>(index);
    w.UserSwitchMark = 1;
    st.input.PostCommand(frame::Command::kMainUser);
    Refresh(m);
    return;
  }
  if (n == 0) {
    st.screen->MessageBox("No user was deleted: there is no user other than the main user.", frame::kProgramTitle, frame::kMbOk);
    return;
  }
  const int d = AskUserToDelete(st, n);
  if (d < 0) {
    st.screen->MessageBox("No user was deleted.", frame::kProgramTitle, frame::kMbOk);
    return;
  }
  if (d == 0 || d > n || Item(st.settings, d).caption.empty()) {
    st.screen->MessageBox("No user was deleted: the answer names no user.", frame::kProgramTitle, frame::kMbOk);
    return;
  }
  // The checked user is the one whose data is in memory, so his item has to stay until another
  // user has been switched to.
  if (Item(st.settings, d).checked) {
    st.screen->MessageBox(
        "You can not delete the user whose name is currently checked. First, go to the USERS menu and check another "
        "entry",
        frame::kProgramTitle, frame::kMbOk);
    return;
  }
  s.HideUserItem(d);
  Refresh(m);
}

// The inner loop settles the code, the outer one the folder made from it. Escape at either
// question returns false and leaves caption and code as they came in; dataFolder may already have
// been set by then.
bool NewUserSetup(frame::FrameState& st, LoopState& loop, std::string& caption, std::string& code,
                  std::string& dataFolder) {
  frame::Settings& s = st.settings;
  std::string typed;       // a code given in the folder question, checked as the code question's answer
  bool haveTyped = false;
  std::string c;
  for (;;) {
    std::string errorLine;
    for (;;) {
      std::string answer;
      if (haveTyped) {
        answer = typed;
        haveTyped = false;
      } else {
        // For "Ann" the first default is "ANN"; if that is taken, the third character runs through
        // 1 to 9 and then 0, giving "AN1" to "AN9" and "AN0". When these are taken as well, the
        // default is left empty.
        std::string d = NormaliseUserCode(Left(caption, 3));
        // Ten codes can follow from the same two letters; after them the user types one.
        for (int tries = 0; UserCodeTaken(s.OtherUserExts, d); ++tries) {
          if (tries == 10) {
            d.clear();
            break;
          }
          const std::string last = Right(d, 1);
          const int v = last[0] >= '0' && last[0] <= '9' ? last[0] - '0' : 0;
          d = NormaliseUserCode(Left(d, 2) + (v == 0 ? std::string("1") : std::to_string((v + 1) % 10)));
        }
        st.dialog.SetButtons({"OK"});
        std::string l1, l2 = "Input a code of up to three letters for " + caption + ". Default is " + d +
                                 ".  For Default, just click 'OK'",
                        l3 = errorLine, l4;
        int16_t kind = 1012, layout = 1;
        answer = d;
        frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, loop.LoopKeyCode, layout);
        if (answer == kEscape) return false;
      }
      if (answer.empty()) answer = LTrim(Left(caption, 3));
      // The length is tested before the code is normalised, since padding does not shorten it. The
      // error line set here appears in the question on the next round.
      if (Len(RTrim(answer)) > 3) {
        errorLine = " CODE MUST BE NO MORE THAN 3 CHARACTERS.";
        continue;
      }
      c = NormaliseUserCode(answer);
      if (!UserCodeIsSafe(c) || Trim(c).empty()) {
        errorLine = " A CODE IS MADE OF LETTERS AND DIGITS ONLY.";
        continue;
      }
      if (UserCodeTaken(s.OtherUserExts, c)) {
        st.dialog.SetButtons({"OK"});
        (void)frame::AskDialog(st, "", c + " is already used by another user!", "", "", 1011, "", 0, 1);
        errorLine.clear();
        continue;
      }
      s.AddOtherUserExt(c);
      break;
    }

    std::string main = s.MainDataFolder.empty() ? s.UserData[12] : s.MainDataFolder;
    // The separator is read before the closing one is removed. The code is joined to the folder's
    // own name, so the new folder lies beside the main one: "D:\info\" with the code "ANN" gives
    // "D:\infoANN\".
    const std::string sep = FolderSeparator(main);
    if (!main.empty() && (main.back() == '\\' || main.back() == '/')) main.pop_back();
    const std::string f = main + RTrim(c) + sep;
    dataFolder = f;
    const std::string folder = platform::WithTrailingSlash(platform::MapFolderText(f, s.ProgramFolder));
    st.ClearFileError();
    const std::string probe = folder + "kevra.tmp";
    // Existing is not enough: the folder counts as usable only if an empty probe file can be
    // written into it. A missing folder that can be made ends the questions; one that cannot be
    // made or written to leads back to the code question.
    const bool existed = platform::FolderExists(folder) && static_cast<bool>(platform::ReplaceFile(probe, ""));
    if (!existed) {
      if (!platform::FolderExists(folder) && platform::MakeFolders(folder)) break;
      st.SetFileError(frame::FileErrorCode::kFailed);
      st.screen->MessageBox(dataFolder + " is not an acceptable path.   Input another path.", frame::kProgramTitle, frame::kMbOk);
      continue;
    }
    (void)platform::RemoveFile(probe);
    // The folder was there before, so it may hold somebody's data and the user must agree to it.
    // An empty answer or the same code accepts it.
    st.dialog.SetButtons({"OK"});
    const std::string term = s.ClientTerm;
    std::string l1, l2 = " Otherwise input another code of three letters or less for " + caption + ". Default is " +
                             c + ".  For Default, just click 'OK'  ",
                    l3 = "  Input another code or press <ENTER> to use this existing sub directory. ",
                    l4 = c + " is already being used for another " + term + " or the data directory for this " +
                         term + " has previously been created. ";
    int16_t kind = 1012, layout = 1;
    std::string answer = c;
    frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, loop.LoopKeyCode, layout);
    if (answer == kEscape) return false;
    if (answer.empty() || NormaliseUserCode(answer) == c) break;
    // Another code goes round the outer loop in place of a dialog answer, so it meets the same
    // length, character and duplicate checks.
    typed = answer;
    haveTyped = true;
  }
  st.ClearFileError();
  code = c;
  // This gives the caption the form that ItemCode reads back: "Ann" becomes "Ann=ANN".
  if (!caption.empty()) caption += "=" + c;
  return true;
}

namespace {

// The chosen user's data folder was not given: the main user takes over, with his settings
// and his client list.
void MainUserTakesOver(const UserSwitchParts& parts, const ClientListStartParts& listStart,
                       const std::string& fontTag) {
  frame::FrameState& st = parts.frame;
  frame::Settings& s = st.settings;
  frame::MainState& m = parts.main;
  // The user and his code are set before ReadUserSettings, which finds the file by UserExt and
  // names the user by CurrentUser. The client list is read last, from the folder those settings
  // give.
  frame::BecomeUser(m, 0);
  s.SetUserExt(ItemCode(st.settings, 0));
  s.ForgetSyncChoices();
  st.security.SetLevel(0);
  MarkCurrentUser(s, m);
  ReadUserSettings(st, m, parts.window, s.MainDataFolder, fontTag);
  s.ForgetHandheldUser();
  AfterSettingsRead(st, parts.ediTables);
  parts.clients.ForgetEntries();
  (void)ReadClientListSub(listStart);
}

}  // namespace

LoopEntry SwitchUser(const UserSwitchParts& parts, LoopState& loop) {
  frame::FrameState& st = parts.frame;
  frame::Settings& s = st.settings;
  frame::MainState& m = parts.main;
  WindowState& w = parts.window;
  clients::ClientList& list = parts.clients;
  // The command stays pending while the switch runs; each return below clears it, directly or
  // through UndoSwitch.
  st.input.PostCommand(frame::Command::kMainUser);
  const int16_t previous = m.CurrentUser;
  const int16_t target = w.SwitchUserIndex;
  if (target < 0 || target >= static_cast<int16_t>(s.UserMenu.size()) || target == previous) {
    st.input.ClearPendingCommand();
    return LoopEntry::kTop;
  }
  // A copy is needed because the viewer takes up the target's list two lines further on, and
  // UndoSwitch must be able to give this one back.
  const std::string keptBackupList = st.viewer.BackupList;
  s.KeepBackupList(previous, st.viewer.BackupList);
  st.viewer.UseBackupList(s.BackupListToTakeUp(target));

  std::string newDataFolder;
  if (w.UserSwitchMark == 1) {
    std::string caption = Item(st.settings, target).caption, code;
    if (!NewUserSetup(st, loop, caption, code, newDataFolder)) {
      // Escape gives the new user up: his item goes.
      s.DropUserItem(target);
      w.UserSwitchMark = 0;
      UndoSwitch(st, m, previous, keptBackupList);
      return LoopEntry::kTop;
    }
    // The caption has to carry the new code before ItemCode is asked for it below.
    if (!Item(st.settings, target).caption.empty()) s.CaptionUserItem(target, caption);
  } else if (Len(Item(st.settings, target).caption) > 3) {
    const std::string& caption = Item(st.settings, target).caption;
    // Drops the "=" and the three-character code: "Ann=ANN" has 7 characters, so the first 3
    // remain. The length test above keeps the count from going below zero.
    w.NewUserName = Left(caption, Len(caption) - 4);
  }
  const std::string targetCode = ItemCode(st.settings, target);
  if (!UserCodeIsSafe(targetCode)) {
    st.screen->MessageBox("The user " + Item(st.settings, target).caption + " has a code (" + Trim(targetCode) +
                              ") that cannot name a settings file or a folder.  Nothing was changed.",
                          frame::kProgramTitle, frame::kMbOk);
    UndoSwitch(st, m, previous, keptBackupList);
    return LoopEntry::kTop;
  }
  const std::string& line1 = s.UserData[1];
  const int open = InStr(line1, "{");
  const int close = open > 0 ? InStr(open + 1, line1, "}") : 0;
  const std::string fontTag = open > 0 && close > 0 ? Mid(line1, open, close - open + 1) : std::string();
  // For a user who already has an item this folder matters only if his settings file is missing.
  if (newDataFolder.empty()) newDataFolder = s.ProgramFolder + "info" + Trim(targetCode) + "/";

  // The leaving user's data first; what cannot be written keeps him current with all of it
  // still in memory.
  calendar_data::PutBackWaitingMove(parts);
  if (!SaveShownMonths(st, m, parts.grid) || !frame::SaveUserData(st)) {
    UndoSwitch(st, m, previous, keptBackupList);
    return LoopEntry::kTop;
  }
  w.FirstRunPending = 0;
  // A failed save of the client list is known only from FileError, so an error left from earlier
  // must be cleared first or it would be taken for this save's.
  st.ClearFileError();
  clients::SaveClientList(st, list, parts.sync, parts.forms, m);
  if (st.FileError != frame::Code(frame::FileErrorCode::kNone)) {
    st.ClearFileError();
    UndoSwitch(st, m, previous, keptBackupList);
    return LoopEntry::kTop;
  }
  // From here on there is no way back to the leaving user: the switch ends with the target or with
  // the main user. The handheld is written back while the leaving user is still current.
  loop.StayOnWeek = 0;
  RaiseRestartCount(st.tables);
  WriteHandheldBack(st, m, parts.sync, parts.forms, true);

  // These lines overwrite the leaving user's settings in memory, which is possible only because
  // they were saved above. If no file exists for the new code, MakeSettingsFromLeavingUser builds
  // on them.
  if (w.UserSwitchMark == 1) {
    s.PutLine(12, newDataFolder);
    s.ReturnToDataFolder();
    s.PutLine(1, RTrim(w.NewUserName) + fontTag);
  }
  frame::BecomeUser(m, target);
  MarkCurrentUser(s, m);
  st.ClearFileError();
  s.ForgetSyncChoices();
  st.security.ClearLevelAndPassword();
  s.SetUserExt(ItemCode(st.settings, target));
  ReadUserSettings(st, m, w, newDataFolder, fontTag);
  AfterSettingsRead(st, parts.ediTables);
  // The mark is tested again because ReadUserSettings sets it when it had to make the settings.
  // Otherwise the caption is rebuilt from the file just read; the code is padded to three
  // characters so that "=" stays fourth from the end.
  if (w.UserSwitchMark != 1) {
    const std::string name = frame::UserNameFromLine1(s.UserData[1]);
    s.CaptionUserItem(target, Left(name, 20) + "=" + PadRight3(s.UserExt));
  }
  frame::MarkChecksSaved(m);
  list.ForgetEntries();
  // The statement engine's state that the list's reading resets is the one the engine's
  // parts carry.
  const ClientListStartParts listStart{st,           m,          parts.window, parts.print, list,
                                       parts.record, parts.engineStatement, parts.claimPrint, parts.editor,
                                       parts.engine, parts.sync, parts.forms};
  // If the client list cannot be read, the main user replaces the target, and the steps below then
  // work on his data.
  if (!ReadClientListSub(listStart)) MainUserTakesOver(parts, listStart, fontTag);
  if (list.ListFiles.size() > 1 && list.ListFiles[1].empty()) RebuildListFileNames(st, list);
  RemoveLeftoverTempFiles(st.settings, m);
  frame::ApplyColorScheme(st);
  ClearMonthGrid(parts.grid, m);
  s.TakeSlotTimes();
  // Settings made new exist only in memory until this save. The main user is left out, which also
  // covers a switch that ended with him taking over.
  if (w.UserSwitchMark == 1 && m.CurrentUser != 0) (void)frame::SaveUserData(st);
  frame::SkipDesktopCalendarWrite(m, false);
  handheld_link::LoadHandheldDatebook(parts);
  st.input.ClearPendingCommand();
  Refresh(m);
  // A completed switch restarts the loop, whereas a refused one goes back to its top.
  return LoopEntry::kRestart;
}

void ReloadSettingsKeepingUser(frame::FrameState& st, frame::MainState& main) {
  frame::Settings& s = st.settings;
  const int16_t user = main.CurrentUser;
  // The caption is copied, not referred to, because the load that follows may replace it. It is
  // put back only while another user is current; for the main user the caption as loaded stands.
  const std::string mainCaption = Item(st.settings, 0).caption;
  int16_t mode = frame::kLoadLoopStart;
  frame::LoadUserData(st, mode);
  // The user is put back before MarkCurrentUser, which takes the item to check from CurrentUser.
  frame::BecomeUser(main, user);
  if (user != 0) s.CaptionUserItem(0, mainCaption);
  MarkCurrentUser(st.settings, main);
  (void)s;
}

}  // namespace main_window
