#include "handheld_link/hotsync_init.h"

#include <array>
#include <cctype>

#include "base/text.h"
#include "frame/frame_state.h"
#include "frame/hotsync_line.h"
#include "frame/main_state.h"
#include "frame/password.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/settings_file.h"
#include "handheld_link/conversion_link.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/palm_setup.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "frame/settings.h"

namespace handheld_link {

// The first folder that holds the user's datebook wins, so the order matters. The first entry is
// also the text offered by the folder prompt.
const char* const kDefaultPalmFolders[7] = {
    "c:\\palm",         "c:\\program files\\palm",     "c:\\program files\\sony handheld",
    "c:\\pilot",        "c:\\program files\\pilot",    "c:\\handspring",
    "c:\\program files\\handspring",
};

const char* const kFirstUseQuestionNew = "Do you want to hotsync KEVRA with OUTLOOK or your PALM handheld?";
const char* const kFirstUseQuestionKnown = "Do you want to hotsync KEVRA with your OUTLOOK or your PALM handheld?";
const char* const kCreateDatabaseError = "There was an error creating the KEVRA image of the palm datebook!";
const char* const kReenterNameQuestion =
    "KEVRA can not read your handheld until you furnish its name and the location of the palm desktop software. "
    "The one you entered was incorrect. Click <CANCEL> to skip the palm-KEVRA interface or <OK> to enter a new "
    "palm username.";
// Both the default answer of the first name prompt and the value the answer is compared with, so
// accepting that prompt unchanged switches the link off.
const char* const kNotInterested = "Not interested in Hotsync Feature";
const char* const kAddressReadError = "There was an error reading the palm address list!";
const char* const kFirstNamePrompt =
    "Click <OK> or press enter if you are not interested in the PALM hotsink feature. Otherwise, input the user "
    "name you have given to your handheld device. (i.e. 'John')  Click <CANC> to skip Hotsync feature "
    "temporarily. If the name you have given your handheld has a space or more than 5 characters, click <CANC>, "
    "exit KEVRA, and then change the name using your Palm desktop software. (See KEVRA manual if you need "
    "directions.)";
const char* const kNamePrompt =
    "Input the user name you have given to your handheld device. (i.e. 'John') Click <CANC> to skip Hotsync "
    "feature temporarily. If the name you have given your handheld has a space or more than 5 characters, click "
    "<CANC>, exit KEVRA, and then change the name using your Palm desktop software. (See KEVRA manual if you need "
    "directions.)";
const char* const kFolderPrompt =
    "Input the path of your palm directory. If you don't know, just press <ENTER> or click <OK>.";

namespace {

using base::InStr;
using base::LTrim;
using base::Mid;
using base::UCase;
using base::Val;

constexpr int kCritical = frame::kMbIconStop;

const char* const kMismatchEnd =
    " Exit KEVRA now and use your PALM DESKTOP software to assign a new name of no more than 5 characters (See "
    "manual if you need instructions).";

// What one call keeps besides the shared settings.
struct CallState {
  // True only when the datebook was found in a folder the user typed, not in one of the defaults.
  // RefreshFromLine67 then saves the settings at once.
  bool foundInTypedFolder = false;
  // savedUser is what an unchanged answer is recognised by; firstTried is the folder named in the
  // not-found message.
  std::string savedUser, savedFolder, firstTried;
};

std::string Mdb(const frame::Settings& settings) { return settings.DataFolder + kHandheldDatabaseName; }

// The database probe: true when palmdate.mdb is there; its length is noted.
bool ProbeDatabase(const frame::Settings& settings, SyncState& sync) {
  std::string bytes;
  const std::string path = Mdb(settings);
  if (!platform::FileExists(path)) return false;
  // A file that is there but cannot be read still counts as present; HandheldMdbSize then keeps
  // its former value. PalmSetup::Done decides on its transfer warning by this size.
  if (platform::ReadFileBytes(path, bytes)) sync.HandheldMdbSize = static_cast<int32_t>(bytes.size());
  return true;
}

// Cancel and an empty answer both come back as an empty string, so the callers treat them alike as
// no answer.
std::string Ask(frame::Screen& screen, const std::string& prompt, const std::string& title, const std::string& start) {
  bool cancelled = false;
  std::string answer = screen.InputBox(prompt, title, start, -1, -1, &cancelled);
  if (cancelled) answer.clear();
  return answer;
}

// Line 67 built anew from the values in memory; the main user's copy follows it.
void RebuildLine67(frame::FrameState& st) {
  frame::RebuildSecurityHotsyncLine(st);
}

void SaveSettings(frame::FrameState& st) {
  st.settings.MarkChanged();
  frame::SaveUserData(st);
}

void SwitchOffForGood(frame::FrameState& st, SyncState& sync) {
  sync.SyncMode = 0;
  st.settings.SetSyncTransferChoice("7");
  RebuildLine67(st);
  SaveSettings(st);
}

// The name and the folder of the handheld user, asked of the user.
void AskHandheldUserAndFolder(frame::FrameState& st, SyncState& y, CallState& c) {
  frame::Settings& s = st.settings;
  c.savedUser = s.HandheldUser;
  c.savedFolder = s.PalmFolder;
  const bool first = s.HandheldUser.empty();
  if (first) s.SetHandheldUser(kNotInterested);
  std::string name = Ask(*st.screen, first ? kFirstNamePrompt : kNamePrompt, "Kevra", s.HandheldUser);
  if (!name.empty()) {
    const unsigned char last = static_cast<unsigned char>(name.back());
    // Cuts one trailing character that is a space, a control code or beyond plain ASCII: "John "
    // becomes "John".
    if (last < 33 || last > 126) name.pop_back();
  }
  s.SetHandheldUser(name);
  // Declining here is as lasting as SwitchOffForGood, and the stored link data is forgotten as
  // well. FindHandheldUser tests for the choice "7" afterwards.
  if (name == kNotInterested) {
    s.SetSyncTransferChoice("7");
    y.SyncMode = 0;
    s.ForgetHandheldLink();
    RebuildLine67(st);
    SaveSettings(st);
    return;
  }
  // No answer, or the same name as before, counts as giving up. Without the second test a name
  // already found wrong could be entered again and again; the callers test for an empty
  // HandheldUser and end the set-up.
  if (name.empty() || name == c.savedUser) {
    s.ForgetHandheldUser();
    return;
  }
  s.MarkChanged();
  std::string folder = Ask(*st.screen, kFolderPrompt, frame::kProgramTitle, "c:\\palm");
  // One trailing backslash goes, so that "c:\palm\" is recognised as the default folder just
  // below.
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();

  std::vector<std::string> tries;
  // An empty or untouched answer means the folder is not known, so the defaults are tried in
  // order. Other text is tried alone, and the comparison minds letter case: "C:\Palm" counts as
  // typed.
  if (folder.empty() || folder == "c:\\palm") {
    for (const char* f : kDefaultPalmFolders) tries.emplace_back(f);
  } else {
    tries.push_back(folder);
  }
  // Both branches above put at least one folder into the list, so front() is valid.
  c.firstTried = tries.front();
  bool found = false;
  // A name that cannot be part of a path is looked for nowhere.
  if (platform::IsSafeName(name)) {
    for (const std::string& f : tries) {
      // The setting follows the search, so that leaving the loop on a hit keeps the matching
      // folder in PalmFolder.
      s.SetPalmFolder(f);
      ReleaseUserDatebook(y);
      if (!UserDatebookPath(st.settings, f, name).empty()) {
        y.HandheldUserFolder = name;
        found = true;
        if (tries.size() == 1 && !(folder.empty() || folder == "c:\\palm")) c.foundInTypedFolder = true;
        break;
      }
    }
  }
  if (!found) {
    st.screen->MessageBox("KEVRA could not locate the data file, \\" + name +
                              "\\datebook\\datebook.dat in any of the following locations: " + c.firstTried + ".",
                          frame::kProgramTitle, frame::kMbOk + kCritical);
    s.ForgetHandheldUser();
    y.HandheldUserFolder.clear();
  }
}

// Step 6: what line 67 holds fills the values still unset.
void RefreshFromLine67(frame::FrameState& st, const CallState& c) {
  frame::Settings& s = st.settings;
  const std::string line = s.UserData[67];
  if (line.empty()) return;
  // k holds the positions of the commas in the line, with 0 for a comma that is not there; hence
  // the tests against 0 before a field is read.
  const auto k = frame::HotsyncCommas(line);
  // Takes the text between two commas: with a at 5 and b at 9 it is 3 characters from position 6.
  // A b of 0 means no closing comma, and the rest of the line is taken.
  auto between = [&line](int a, int b) { return b != 0 ? Mid(line, a + 1, b - a - 1) : Mid(line, a + 1); };
  // A value already in memory wins over the line, so these fields are taken only while their
  // setting is zero or empty. The security field is the exception: it is read whenever its comma
  // is there.
  if (s.MonthsBack == 0 && k[1] != 0) s.TakeHotsyncField(2, Mid(line, k[1] + 1));
  if (s.MonthsAhead == 0 && k[2] != 0) s.TakeHotsyncField(3, Mid(line, k[2] + 1));
  if (k[7] != 0) frame::ReadSecurityFieldAt(line, k[7], st.security.SecurityLevel, st.security.PasswordDigest);
  if (s.HandheldUser.empty() && k[3] != 0 && k[4] != 0) s.TakeHotsyncField(4, between(k[3], k[4]));
  if (s.PalmFolder.empty() && k[4] != 0) s.TakeHotsyncField(5, between(k[4], k[5]));
  if (s.SyncTransferChoice.empty() && k[4] != 0 && k[5] != 0) s.TakeHotsyncField(6, between(k[5], k[6]));
  if (s.SyncSetting7.empty() && k[5] != 0 && k[6] != 0) s.TakeHotsyncField(7, between(k[6], k[7]));
  // A line that lacks one of these two commas has given what it could; it leads to no rebuild and
  // no save.
  if (k[7] == 0 || k[8] == 0) return;
  frame::ReadSecurityFieldAt(line, k[7], st.security.SecurityLevel, st.security.PasswordDigest);
  // Comes after the fields are taken in, because the line is rebuilt from memory and a value not
  // yet read would be lost from it.
  if (c.foundInTypedFolder || s.UserDataChanged == 1) {
    RebuildLine67(st);
    SaveSettings(st);
  }
}

// Moves a data control to its last row and back to the first, when it has rows.
void Reposition(BoundData& d) {
  // A table without rows has nowhere to move to and is left alone.
  if (d.RecordCount() <= 0) return;
  static_cast<void>(d.MoveLast());
  static_cast<void>(d.SetAbsolutePosition(0));
}

constexpr size_t kRecordNumberBox = 4;

// A nonzero number in the current row's box replaces HandheldTypedValue. If the value is still 0
// after that, the first row is tried once more. An empty table, or no number in either place,
// leaves the value as it was.
void TakeRecordNumber(HandheldForms& forms, const frame::Settings& settings, SyncState& sync) {
  PilotData& f = UsePilotData(forms, settings);
  if (f.Data1.RecordCount() <= 0) return;
  const int32_t n = static_cast<int32_t>(Val(f.field[kRecordNumberBox]));
  if (n != 0) sync.HandheldTypedValue = n;
  if (sync.HandheldTypedValue == 0) {
    static_cast<void>(f.Data1.MoveFirst());
    const int32_t again = static_cast<int32_t>(Val(f.field[kRecordNumberBox]));
    if (again != 0) sync.HandheldTypedValue = again;
  }
}

// The user's "KEVRA" address-book category, found or made. A new one takes the next ID free
// among the user's own categories (IDs are kept per user) and is added in one commit.
void FindOrMakeCategory(HandheldForms& forms, const frame::Settings& settings, SyncState& sync) {
  SyncState& y = sync;
  // Any state other than 0 and -1 is the ID of a category found or made before, so the table is
  // not searched again.
  if (y.HandheldCategoryState != 0 && y.HandheldCategoryState != -1) return;
  y.HandheldCategoryId = 0;
  PilotDataM& m = UsePilotDataM(forms, settings);
  if (!m.Ready()) return;
  const std::string user = UCase(y.HandheldUserFolder);
  int nextFree = 1;
  const int rows = m.Data2.RecordCount();
  for (int p = 0; p < rows; ++p) {
    // A row that cannot be reached ends the search without adding anything: the category could be
    // in a row not yet seen and would then exist twice.
    if (!m.Data2.SetAbsolutePosition(p)) return;
    // IDs belong to one user, so rows of other users count neither for the match nor for the next
    // ID.
    if (UCase(m.catfield[1]) != user) continue;
    const int id = static_cast<int>(Val(m.catfield[2]));
    if (UCase(m.catfield[3]) == "KEVRA") {
      y.HandheldCategoryState = static_cast<int16_t>(id);
      return;
    }
    // Stays one above the largest ID seen: IDs 1, 2 and 5 give 6, the gap is not filled, and a
    // user without categories gets 1.
    if (id >= nextFree) nextFree = id + 1;
  }
  if (!m.Data2.AddNew()) return;
  m.catfield[1] = y.HandheldUserFolder;
  m.catfield[2] = std::to_string(nextFree);
  m.catfield[3] = "KEVRA";
  // The state takes the new ID only once the commit has worked. After a failure it stays 0 or -1,
  // and the next call searches again.
  if (m.CommitCategoryRecord()) y.HandheldCategoryState = static_cast<int16_t>(nextFree);
}

void ShowSettingsFormWhileLineEmpty(const MonthLoadParts& parts) {
  if (!parts.frame.settings.UserData[67].empty()) return;
  int16_t pushed = 0;
  RunPalmSetup(parts, pushed);
}

}  // namespace

std::string PalmFolderPath(const frame::Settings& settings, const std::string& folderText) {
  const std::string mapped = platform::MapFolderText(folderText, settings.ProgramFolder);
  const std::string pf = platform::WithTrailingSlash(settings.ProgramFolder);
  // A folder typed in another letter case than the one on disk ("C:\Palm") is the same folder:
  // its parts after the drive are looked up inside the program folder whatever their case, and
  // the spelling on disk is what the later lookups start from.
  std::string rest;
  // The mapping already lies below the program folder, so only the part after it needs matching
  // against the disk.
  if (mapped.compare(0, pf.size(), pf) == 0) {
    rest = mapped.substr(pf.size());
  } else if (folderText.size() >= 2 && std::isalpha(static_cast<unsigned char>(folderText[0])) &&
             folderText[1] == ':') {
    // Drops the drive letter and colon. "C:\Palm" leaves "/Palm"; the loop skips the empty part
    // before the slash, looks up "Palm" and goes on with the spelling found, such as "palm".
    rest = folderText.substr(2);
    for (char& c : rest)
      if (c == '\\') c = '/';
  } else {
    // Neither below the program folder nor on a drive letter: the mapped text is used as it is.
    return mapped;
  }
  std::string at = pf;
  size_t from = 0;
  while (from < rest.size()) {
    const size_t slash = rest.find('/', from);
    const std::string part = rest.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    from = slash == std::string::npos ? rest.size() : slash + 1;
    if (part.empty()) continue;
    const std::string found = platform::FindFileNoCase(at, part);
    // One part that is missing, or is not a folder, gives up the walk. The plain mapping is
    // returned instead, so the caller gets a path that need not exist.
    if (found.empty() || !platform::FolderExists(found)) return mapped;
    at = platform::WithTrailingSlash(found);
  }
  // The slash is added after every step, so the result ends with one. Text without any folder
  // parts gives the program folder itself.
  return at;
}

std::string UserDatebookPath(const frame::Settings& settings, const std::string& folderText, const std::string& user) {
  if (!platform::IsSafeName(user)) return {};
  std::string at = PalmFolderPath(settings, folderText);
  // Each part is looked up inside the path found so far, so the spelling on disk carries over to
  // the next step. The first part not found ends the search.
  for (const std::string& part : {user, std::string("datebook"), std::string("datebook.dat")}) {
    const std::string found = platform::FindFileNoCase(at, part);
    if (found.empty()) return {};
    at = found;
  }
  return platform::FileExists(at) ? at : std::string();
}

bool HoldUserDatebook(const frame::Settings& settings, SyncState& sync, const std::string& folderText,
                      const std::string& user) {
  // The old hold goes first, so that a failure below leaves no hold at all instead of one on
  // another datebook.
  ReleaseUserDatebook(sync);
  const std::string path = UserDatebookPath(settings, folderText, user);
  if (path.empty()) return false;
  auto hold = std::make_shared<platform::SharedReadHold>();
  if (!hold->Acquire(path)) return false;
  // Stored only after Acquire worked, so a filled DatebookHold means the file is held;
  // PalmSetup::Transfer tests it that way.
  sync.DatebookHold = std::move(hold);
  return true;
}

// Does nothing when there is no hold, so callers release without testing first.
void ReleaseUserDatebook(SyncState& sync) { sync.DatebookHold.reset(); }

void RebuildHotsyncLine67(frame::FrameState& fs) { RebuildLine67(fs); }

namespace {

// Asks, the first time the link is used, whether it is set up (the question says whether a
// handheld database was found). False when the user declines.
bool AgreeToFirstUse(frame::FrameState& st, int currentUser, bool databaseThere) {
  frame::Settings& s = st.settings;
  // A stored choice, "7" included, is an answer given before, so the question is not put again.
  if (!LTrim(s.SyncTransferChoice).empty()) return true;
  // With no database only user 0 is asked. Any other user counts as declining without seeing a
  // question, and InitHotsync then stores the link as switched off.
  if (!databaseThere)
    return currentUser == 0 &&
           st.screen->MessageBox(kFirstUseQuestionNew, frame::kProgramTitle, int{frame::kMbYesNo} + frame::kMbIconQuestion) ==
               frame::kAnswerYes;
  if (st.screen->MessageBox(kFirstUseQuestionKnown, frame::kProgramTitle, int{frame::kMbYesNo} + frame::kMbIconQuestion) !=
      frame::kAnswerYes)
    return false;
  // The stored name is dropped so that FindHandheldUser asks for it anew.
  s.ForgetHandheldUser();
  return true;
}

// Finds the handheld's user name and folder (asking for them when none is known or they do not
// fit) and makes the handheld database when there is none. False ends the set-up, the link
// switched off.
bool FindHandheldUser(frame::FrameState& st, SyncState& y, HandheldImage& image, CallState& c, int16_t& status) {
  frame::Settings& s = st.settings;
  // The outer loop asks for a name when none is known; the inner one checks the name in force
  // against the database and the user's folder. askAgain leads back to the outer loop, while
  // continue repeats only the checks.
  for (;;) {
    // The name, asked when none is known.
    const bool wasEmpty = s.HandheldUser.empty();
    if (LTrim(s.HandheldUser).empty()) {
      AskHandheldUserAndFolder(st, y, c);
      if (s.SyncTransferChoice == "7") {
        y.SyncMode = 0;
        s.MarkChanged();
        s.ForgetHandheldLink();
        return false;
      }
      // Cancelled, or no datebook found. SyncMode goes to 0 but the stored choice is not set to
      // "7", so this is not the lasting switch-off.
      if (s.HandheldUser.empty() || s.PalmFolder.empty()) {
        y.SyncMode = 0;
        return false;
      }
    }
    // A name just found in a default folder is saved with the next settings save.
    bool refresh = !(wasEmpty && !c.foundInTypedFolder);
    bool askAgain = false;
    for (;;) {
      if (refresh) RefreshFromLine67(st, c);
      st.ClearFileError();
      status = 0;
      if (!ProbeDatabase(s, y)) {
        status = static_cast<int16_t>(CreatePilotMDB(y, Mdb(st.settings)));
        if (status == 0) {
          // A database just made holds no records to merge, so the loader is told to hand none on.
          // The second probe then notes the new file's size.
          image.HandheldMonthChecked = 1;
          ProbeDatabase(s, y);
        } else {
          st.screen->MessageBox(kCreateDatabaseError, frame::kProgramTitle, frame::kMbOk + kCritical);
        }
      }
      // With no folder name known the user name stands in for it, so the comparison below can only
      // fail for a folder name that was already set.
      if (y.HandheldUserFolder.empty()) y.HandheldUserFolder = s.HandheldUser;
      // A missing name and a failed creation end in the same question. OK forgets the name and
      // starts over at the outer loop; any other answer ends the set-up.
      if (y.HandheldUserFolder.empty() || status != 0) {
        const int answer = st.screen->MessageBox(kReenterNameQuestion, frame::kProgramTitle, frame::kMbOkCancel + kCritical);
        s.ForgetHandheldUser();
        if (answer != frame::kAnswerOk) {
          y.SyncMode = 0;
          return false;
        }
        askAgain = true;
        break;
      }
      if (y.HandheldUserFolder != s.HandheldUser) {
        // The length picks the text: "Johnny" has 6 characters and is told it may be too long,
        // "John" that it does not match the folder.
        const std::string ending =
            base::Len(s.HandheldUser) > 5
                ? std::string(", may be too long for KEVRA. It must be five characters or less.") + kMismatchEnd
                : std::string(", does not match the directory name used by the PALM desktop software. ") +
                      kMismatchEnd;
        st.screen->MessageBox("The name assigned to your handheld, " + UCase(s.HandheldUser) + ending, frame::kProgramTitle,
                              frame::kMbOk + kCritical);
        AskHandheldUserAndFolder(st, y, c);
        if (s.HandheldUser.empty() || s.PalmFolder.empty()) {
          s.ForgetHandheldUser();
          y.HandheldUserFolder.clear();
          y.SyncMode = 0;
          return false;
        }
        refresh = true;
        continue;
      }
      break;
    }
    if (!askAgain) break;
  }
  return true;
}

// Reads the desktop's address book and datebook into the database, the forms unloaded first so
// that no position they hold goes stale; a failure is told and forgets the user's name.
void ReadDesktopFiles(frame::Settings& s, SyncState& y, HandheldForms& forms, frame::Screen& screen, int16_t& status) {
  ReleaseUserDatebook(y);
  UnloadPilotDataM(forms);
  UnloadPilotData(forms);
  // Application 1 is the address book and 2 the datebook. status takes the datebook's result
  // alone; a failed address book shows in its own message.
  const int addressStatus = ReadPDB(s, y, 1, y.HandheldUserFolder, s.PalmFolder, Mdb(s));
  status = static_cast<int16_t>(ReadPDB(s, y, 2, y.HandheldUserFolder, s.PalmFolder, Mdb(s)));
  const bool held = HoldUserDatebook(s, y, s.PalmFolder, s.HandheldUser);
  // A datebook that was converted but cannot be held counts as a failure too; the message then
  // shows a status of 0.
  if (status != 0 || !held) {
    s.ForgetHandheldUser();
    screen.MessageBox("There was an error reading the palm datebook! (2) of '" + y.HandheldUserFolder + "' at '" +
                          s.PalmFolder + "'" + base::StrNum(status),
                      frame::kProgramTitle, frame::kMbOk + kCritical);
  }
  if (addressStatus != 0) {
    s.ForgetHandheldUser();
    screen.MessageBox(kAddressReadError, frame::kProgramTitle, frame::kMbOk + kCritical);
  }
}

// Puts each bound table at its first row (its count of rows known), takes the handheld's
// record number and finds (or makes) the program's address-book category.
void PositionPilotTables(HandheldForms& forms, const frame::Settings& settings, SyncState& sync) {
  PilotDataM& m = UsePilotDataM(forms, settings);
  Reposition(m.Data1);
  Reposition(m.Data2);
  PilotData& d = UsePilotData(forms, settings);
  Reposition(d.Data1);
  // Reads the current row first, which the Reposition before it has made the first one.
  TakeRecordNumber(forms, settings, sync);
  // The category search walks by the row count, so the table is run to its end and back
  // beforehand.
  Reposition(UsePilotDataM(forms, settings).Data2);
  FindOrMakeCategory(forms, settings, sync);
  Reposition(UsePilotDataM(forms, settings).Data1);
}

}  // namespace

void InitHotsync(const MonthLoadParts& parts, int16_t& status) {
  frame::Settings& s = parts.frame.settings;
  SyncState& y = parts.sync;
  // Each call starts from the mode in the settings, whatever SyncMode an earlier call left behind.
  // With a mode other than 1 it returns with status untouched.
  y.SyncMode = s.SyncModeAtStart;
  if (y.SyncMode != 1) return;
  // Without the conversion control there is no link to set up; the user was told when the
  // calendar window came.
  if (parts.main.HandheldLinkOff != 0) {
    y.SyncMode = 0;
    return;
  }
  parts.frame.ClearFileError();
  status = 0;
  CallState c;

  // Probed before the question because the result chooses its wording.
  const bool databaseThere = ProbeDatabase(s, y);
  if (!AgreeToFirstUse(parts.frame, parts.main.CurrentUser, databaseThere)) {
    SwitchOffForGood(parts.frame, y);
    return;
  }
  parts.frame.ClearFileError();
  // Each false return has already set SyncMode to 0, so nothing is left to do here.
  if (!FindHandheldUser(parts.frame, parts.sync, parts.image, c, status)) return;

  // Must come before the tables are positioned, since it unloads the forms and their positions
  // with them. A failed read does not stop the set-up: it forgets the user's name, which the
  // caller tests before loading the image.
  ReadDesktopFiles(parts.frame.settings, parts.sync, parts.forms, *parts.frame.screen, status);
  ShowSettingsFormWhileLineEmpty(parts);
  PositionPilotTables(parts.forms, parts.frame.settings, parts.sync);
  parts.frame.ClearFileError();

  ShowSettingsFormWhileLineEmpty(parts);
}

}  // namespace handheld_link
