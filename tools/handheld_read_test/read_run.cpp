#include "read_run.h"

#include "base/text.h"
#include "frame/screen.h"
#include "handheld_link/conversion_link.h"
#include "handheld_link/hotsync_init.h"
#include "handheld_link/pilot_data.h"
#include "platform/files.h"
#include "start_screen.h"
#include "test_security.h"

namespace handheld_read_test {

const char* const kCreateTestDatabaseError = "There was an error creating the KEVRA image of the palm datebook!";
const char* const kReadSuccess = "palm data read successfully!";

namespace {

using base::StrNum;

constexpr int kStop = frame::kMbIconStop;
constexpr int kError = frame::kMbOk + kStop;

// The questions and messages it shares with the program's own handheld set-up.
using handheld_link::kAddressReadError;
using handheld_link::kFirstNamePrompt;
using handheld_link::kFolderPrompt;
using handheld_link::kNamePrompt;
using handheld_link::kNotInterested;
const char* const kNameAndFolderIncorrect = handheld_link::kReenterNameQuestion;

const char* const kInstructions =
    " Exit KEVRA now and use your PALM DESKTOP software to assign a new name of no more than 5 characters (See "
    "manual if you need instructions).";

// Cancelling gives the same empty text as an empty answer, so callers need to test for one case
// only.
std::string Ask(ReadTest& t, const std::string& prompt, const std::string& title, const std::string& start) {
  bool cancelled = false;
  std::string answer = t.st.screen->InputBox(prompt, title, start, -1, -1, &cancelled);
  if (cancelled) answer.clear();
  return answer;
}

// The two parts are joined without a separator, so DataFolder has to end in one already.
std::string TestDatabasePath(const ReadTest& t) { return t.st.settings.DataFolder + kTestDatabaseName; }

// The user's name and the Palm Desktop folder, asked of the user; the folder is looked for
// among the usual places unless one was typed.
void AskHandheldUserAndFolder(ReadTest& t) {
  frame::Settings& s = t.st.settings;
  handheld_link::SyncState& y = t.st.sync;
  // Kept because the prompt's answer overwrites the setting, and an unchanged name must still be
  // recognised afterwards.
  const std::string userAtEntry = s.HandheldUser;
  const bool first = s.HandheldUser.empty();
  // With no name stored the box starts with the refusal text, so confirming it as it stands
  // declines the handheld link.
  if (first) s.HandheldUser = kNotInterested;
  s.HandheldUser = Ask(t, first ? kFirstNamePrompt : kNamePrompt, kTitle, s.HandheldUser);
  if (!s.HandheldUser.empty()) {
    // Drops a single trailing character outside the visible ASCII range 33 to 126, so "ANNA "
    // becomes "ANNA". A name of one blank becomes empty and is caught below.
    const unsigned char last = static_cast<unsigned char>(s.HandheldUser.back());
    if (last < 33 || last > 126) s.HandheldUser.pop_back();
  }
  if (s.HandheldUser == kNotInterested) {
    s.SyncTransferChoice = "7";
    y.SyncMode = 0;
    s.HandheldUser.clear();
    s.PalmFolder.clear();
    RebuildTestLine67(t);
    return;
  }
  // The same name again would fail just as it did before, so it counts as no answer. The cleared
  // name makes RunReadTest stop.
  if (s.HandheldUser.empty() || s.HandheldUser == userAtEntry) {
    s.HandheldUser.clear();
    return;
  }
  std::string folder = Ask(t, kFolderPrompt, "", "c:\\palm");
  // Without this, "c:\palm\" would not equal the suggested "c:\palm" and the list of usual folders
  // would be passed over.
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  s.PalmFolder = folder;
  std::vector<std::string> tries;
  // The suggestion left as it was, or an empty answer, means no particular folder, so all the
  // usual ones are tried in order. Any other folder is tried alone.
  if (folder.empty() || folder == "c:\\palm") tries.assign(std::begin(handheld_link::kDefaultPalmFolders),
                                                           std::end(handheld_link::kDefaultPalmFolders));
  else tries.push_back(folder);
  // A name that cannot be part of a path is found nowhere (the probe refuses it).
  for (const std::string& f : tries) {
    // Set before the probe, so on success the setting already names the folder that was found.
    // Copying the user's name to the folder name then makes the two agree, which the read relies
    // on.
    s.PalmFolder = f;
    if (!handheld_link::UserDatebookPath(t.st.settings, f, s.HandheldUser).empty()) {
      y.HandheldUserFolder = s.HandheldUser;
      return;
    }
  }
  t.st.screen->MessageBox("KEVRA could not locate the data file, \\" + s.HandheldUser +
                              "\\datebook\\datebook.dat in any of the following locations: " + tries.front() + ".",
                          kTitle, kError);
  // The empty name reports the failure to RunReadTest. PalmFolder cannot serve for that, as it
  // still holds the last folder tried.
  s.HandheldUser.clear();
  y.HandheldUserFolder.clear();
}

}  // namespace

void RebuildTestLine67(ReadTest& t) {
  const frame::Settings& s = t.st.settings;
  const frame::SecurityState& sec = t.st.security;
  // The level and the digest share the eighth field with nothing between them: level 2 and digest
  // 12345 give "212345". The closing comma matters, since SplitLine67 reads that field only when
  // an eighth comma is there.
  t.st.settings.UserData[67] = t.Field1AtStart + "," + StrNum(s.MonthsBack) + "," + StrNum(s.MonthsAhead) + "," +
                               s.HandheldUser + "," + s.PalmFolder + "," + s.SyncTransferChoice + "," +
                               s.SyncSetting7 + "," + std::to_string(sec.SecurityLevel) +
                               std::to_string(sec.PasswordDigest) + ",";
}

handheld_link::PalmSetupRules TestProgramRules(ReadTest& t) {
  handheld_link::PalmSetupRules r;
  r.minimumMonths = 2;
  r.closeMinimum = 0;
  r.largestMonths = 32767;
  r.trimUser = false;
  r.calendarTransfer = false;
  r.resetChoiceWhenLinkOff = true;
  r.keepLevelWhenNoneChosen = false;
  r.fifthEncryptionItem = "All files except 'Calendar..";
  r.sixthEncryptionItem = true;
  r.introText =
      "Using the text boxes below you can indicate which months of appointments will be transferred and preserved "
      "in the handheld. All notations and appointments in your handheld datebook prior to these months will be "
      "deleted by KEVRA from your handheld. Maintaining the maximum number of months in your handheld's datebook "
      "will slow KEVRA down significantly (default = 2).";
  r.warningText =
      " During normal usage, any appointment deleted from or not found on the handheld will be deleted from KEVRA. "
      "It is important, therefore, to initially transfer your KEVRA calendar appointments to your handheld before "
      "beginning your first hotsync.  Otherwise the appointments on your kevra calendar will not be found on the "
      "handheld and WILL BE DELETED from the KEVRA calendar! To transfer your KEVRA appointments to the handheld, "
      "click on the button below.";
  r.transferCaption = "Which part of your client list would you like transfered to your handheld?";
  // The callbacks keep a reference to t, so the ReadTest must outlive the form that holds these
  // rules.
  r.rebuildLine67 = [&t](frame::FrameState&) { RebuildTestLine67(t); };
  // Printed through the mask, so the digits of the password digest do not reach the paper.
  r.userChanged = [&t](frame::FrameState& st) { PrintLine(t, "new 67: " + MaskedLine67(st.settings.UserData[67])); };
  r.changePassword = [&t](frame::FrameState&) { CheckPasswordAndSecurity(t, SecurityRequest::ChangePassword); };
  r.done = [&t](handheld_link::PalmSetup& form) { RunReadTest(t, form); };
  return r;
}

// The early returns leave the form open for another try. Once the reads have been made, the
// function runs to its end and finishes the form even when a read failed.
void RunReadTest(ReadTest& t, handheld_link::PalmSetup& form) {
  AppState& st = t.st;
  frame::Settings& s = st.settings;
  handheld_link::SyncState& y = st.sync;
  st.FileError = 0;
  int datebookStatus = 0, addressStatus = 0;
  const std::string database = TestDatabasePath(t);
  // An existing database is used again, and the status then stays 0, which stands for success
  // throughout this function.
  if (!platform::FileExists(database)) {
    datebookStatus = handheld_link::CreatePilotMDB(st.sync, database);
    if (datebookStatus != 0) st.screen->MessageBox(kCreateTestDatabaseError, kTitle, kError);
  }
  // With no folder name known yet, the entered name is taken for it, so the comparison further
  // down finds no difference.
  if (y.HandheldUserFolder.empty()) y.HandheldUserFolder = s.HandheldUser;
  if (y.HandheldUserFolder.empty() || datebookStatus != 0) {
    st.screen->MessageBox(kNameAndFolderIncorrect, kTitle, frame::kMbOkCancel + kStop);
    s.HandheldUser.clear();
    y.SyncMode = 0;
    return;
  }
  // The comparison respects case, so "Anna" and "ANNA" differ; the capitals are for the message
  // only. A seven-letter name gets the text about its length, a four-letter one the text about the
  // directory.
  if (y.HandheldUserFolder != s.HandheldUser) {
    const std::string upper = base::UCase(s.HandheldUser);
    st.screen->MessageBox(
        "The name assigned to your handheld, " + upper +
            (s.HandheldUser.size() > 5
                 ? ", may be too long for KEVRA. It must be five characters or less." + std::string(kInstructions)
                 : ", does not match the directory name used by the PALM desktop software. " +
                       std::string(kInstructions)),
        kTitle, kError);
    AskHandheldUserAndFolder(t);
    // Either one missing means the questions led to no datebook. Past this point the user's name
    // and the folder name are equal.
    if (s.HandheldUser.empty() || s.PalmFolder.empty()) {
      s.HandheldUser.clear();
      y.HandheldUserFolder.clear();
      y.SyncMode = 0;
      return;
    }
  }
  handheld_link::UnloadPilotDataM(st.forms);
  handheld_link::UnloadPilotData(st.forms);
  // Kind 1 is the address book and kind 2 the datebook. The second read is made whatever the first
  // returned, so that both statuses can be reported.
  addressStatus = handheld_link::ReadPDB(st.settings, st.sync, 1, y.HandheldUserFolder, s.PalmFolder, database);
  datebookStatus = handheld_link::ReadPDB(st.settings, st.sync, 2, y.HandheldUserFolder, s.PalmFolder, database);
  // The datebook under the folder and the name as typed, read only to see that it is there.
  st.FileError = 0;
  std::string bytes;
  const std::string datebook = handheld_link::UserDatebookPath(st.settings, s.PalmFolder, s.HandheldUser);
  const bool opened = !datebook.empty() && platform::ReadFileBytes(datebook, bytes);
  // The name is cleared before the message is built, which is why the messages and the report line
  // take it from HandheldUserFolder.
  if (!opened || datebookStatus != 0) {
    s.HandheldUser.clear();
    st.screen->MessageBox("There was an error reading the palm datebook! (2) of '" + y.HandheldUserFolder + "' at '" +
                              s.PalmFolder + "'" + StrNum(datebookStatus),
                          kTitle, kError);
  }
  if (addressStatus != 0) {
    s.HandheldUser.clear();
    st.screen->MessageBox(kAddressReadError, kTitle, kError);
  }
  // Printed for failed reads too. UserData[0] shows the data folder as the settings file writes
  // it, while the database itself was reached through the mapped DataFolder.
  PrintLine(t, StrNum(datebookStatus) + StrNum(addressStatus) + "  user name = '" + y.HandheldUserFolder +
                   "':  palm directory = '" + s.PalmFolder + "':  " + s.UserData[0] + kTestDatabaseName);
  // A datebook the control read from another folder than the one the name leads to is not
  // a successful read: the program would not find it there.
  if (datebookStatus == 0 && addressStatus == 0 && opened) PrintLine(t, kReadSuccess);
  // Sends the report to the printer now. The call at the end of main then finds no open document
  // and does nothing.
  EndDocument(t);
  t.ended = true;
  form.Finish();
}

}  // namespace handheld_read_test
