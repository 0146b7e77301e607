// File > Restore Backup File(s) over the small practice: the five-button box, the file dialog,
// chosen files under their own name or a new code, the restore of the last backup and of
// everything, and what is read again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "backup/backup_restore.h"
#include "backup/restore_dialog.h"
#include "backup/restore_transaction.h"
#include "backup_fixture.h"
#include "clients/client_list_file.h"
#include "support/scripted_screen.h"

namespace backup_test {
namespace {

using testing_support::Button;
using testing_support::Escape;
using testing_support::MonthFile;
using testing_support::Rec;

// Answers are queued on the scripted screen first, then the restore runs to its end, and the tests
// look at files, messages and state afterwards. The FLOPPY folder plays the disk the user picks
// files from.
class RestoreDialog : public BackupPractice {
 protected:
  void SetUp() override {
    BackupPractice::SetUp();
    st.settings.DataFolder = data;
    st.settings.UserData[0] = data;
    // The target is set without a closing backslash; the file dialog must still open on the backup
    // folder.
    st.settings.UserData[54] = "C:\\KEVRA\\BACKUP";
    st.settings.NotesFolder = folder + "NOTES/";
    chosen = folder + "FLOPPY/";
    fs::create_directories(chosen);
    // The list loaded here has three entries, so a ListCount other than 3 shows that another list
    // was read.
    clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, data + "Clients.lst");
    // No deposit year is open at the start, so finding 2004 later proves that the restore opened
    // the files again.
    st.deposits.DepositYearOpen = deposits::kNoDepositYear;
  }

  // The box answered with "Select a File to Restore" and the file dialog with `names`.
  void ChooseFiles(const std::vector<std::string>& names, const std::string& from = "") {
    screen.dialogAnswers.push_back(Button(1));
    // An empty `from` means the FLOPPY folder. The folder must end in a slash, because paths are
    // built by appending the name to it.
    screen.fileAnswers.push_back(frame::FileChoice{from.empty() ? chosen : from, names});
    backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  }
  // The whole message must match, so a changed blank or full stop makes the check fail.
  bool Shown(const std::string& text) const {
    return std::any_of(screen.messagesShown.begin(), screen.messagesShown.end(),
                       [&](const auto& m) { return m.text == text; });
  }
  // These are the status texts in the order they were set, including those since replaced, while
  // Prompt(1) is used for the one showing at the end.
  const std::vector<std::string>& StatusLines() const { return screen.promptsSet[1]; }
  // Maps each file below the practice folder to its bytes, with the backup and FLOPPY folders
  // included. Comparing two snapshots finds added, removed and changed files, but not an empty
  // folder.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file()) files[e.path().string()] = FileBytes(e.path().string());
    return files;
  }
  // Whether the grid holds an appointment with this text anywhere.
  bool GridHolds(const std::string& text) const {
    // Grid days count from 1 and rows from 0.
    for (int day = 1; day < calendar_data::kGridDays; ++day)
      for (int row = 0; row < calendar_data::kGridRows; ++row)
        if (st.grid.SlotText(day, row) == text) return true;
    return false;
  }

  std::string chosen;
};

TEST_F(RestoreDialog, TheBoxOffersFourChoicesAndCancelChangesNothing) {
  const auto before = Snapshot();
  // Escape must do the same as the fifth button, Cancel.
  for (const testing_support::DialogAnswer& answer : {Button(5), Escape()}) {
    screen.dialogAnswers.push_back(answer);
    backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  }
  // Cancel in the file dialog: nothing restored, nothing said.
  screen.dialogAnswers.push_back(Button(1));
  // An answer without a value is the file dialog closed by Cancel.
  screen.fileAnswers.push_back(std::nullopt);
  backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(screen.messagesShown.empty());
  // Three runs were made, but just the last one chose a file restore, so the file dialog came up
  // once.
  EXPECT_EQ(screen.fileDialogsShown.size(), 1u);
  EXPECT_EQ(st.main.RedisplayWeek, 0);
  EXPECT_EQ(st.deposits.DepositYearOpen, deposits::kNoDepositYear);

  const frame::DialogArgs& box = screen.dialogsAsked.at(0);
  EXPECT_EQ(box.layout, 50);
  EXPECT_EQ(box.kind, 1);
  EXPECT_EQ(screen.DialogText(0),
            "You can select a specific file to restore or you can restore  all files involved in your last backup "
            "(to the current backup disk).  You can also restore all files involved in your last backup as well as "
            "all  Client patient files currently in your client list.");
  const auto& c = st.dialog.DialogCaptions;
  // The five captions stand in slots 1 to 5, so the copy starts one past the beginning.
  EXPECT_EQ(std::vector<std::string>(c.begin() + 1, c.begin() + 6),
            (std::vector<std::string>{"Select a File to Restore", "Restore files from last backup",
                                      "Restore files from previous backup", "Restore All", "Cancel"}));
  EXPECT_EQ(st.input.PendingKey, 1) << "the loop is woken";
}

TEST_F(RestoreDialog, TheFileDialogOpensOnTheTargetWithNothingListedAtFirst) {
  const frame::FileOpenRequest r = backup::RestoreFileRequest(st.settings);
  EXPECT_EQ(r.title, "Select the file(s) you wish to restore.");
  EXPECT_EQ(r.folder, Backup());
  EXPECT_TRUE(r.multiple);
  ASSERT_EQ(r.filters.size(), 7u);
  // The index counts from 1, so this is filters[0], whose pattern is meant to match nothing until
  // the user picks a type.
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.filters[0].caption, "select file type first");
  EXPECT_EQ(r.filters[0].pattern, "*.xxx");
  std::vector<std::string> shown;
  // Caption and pattern are joined so that one comparison covers all the filters and their order.
  for (const auto& f : r.filters) shown.push_back(f.caption + "|" + f.pattern);
  EXPECT_EQ(shown, (std::vector<std::string>{"select file type first|*.xxx", "Clients|*.PAT",
                                             "old Clients w/o codes|*.PBK", "calendars|*.cal", "Client list|*.lst",
                                             "check deposit info|*.d*", "User data|user*.*"}));
}

TEST_F(RestoreDialog, AChosenMonthFileIsCopiedAndTheWeekShownAgain) {
  // January 2019 is made the month on show, so the restored file belongs to what the grid displays
  // and has to be loaded again.
  st.main.ShownMonth = 1;
  st.main.ShownYear = 2019;
  Put(chosen + "JAN19.CAL", MonthFile(Rec(15, 900, "ZED")));
  ChooseFiles({"JAN19.CAL"});
  EXPECT_EQ(FileBytes(data + "JAN19.CAL"), FileBytes(chosen + "JAN19.CAL"));
  ASSERT_GE(StatusLines().size(), 3u);
  // A calendar file counts as non-Client data; a client file gives the other wording, padded with
  // the same 34 blanks.
  EXPECT_EQ(StatusLines()[0], "Restoring non-Client data." + std::string(34, ' '));
  EXPECT_EQ(StatusLines()[1], "Copying " + chosen + "JAN19.CAL to " + data);
  EXPECT_EQ(screen.Prompt(1), "File restored.");
  EXPECT_TRUE(GridHolds("ZED")) << "the shown months are loaded again";
  EXPECT_EQ(st.main.ShownMonth, 1);
  EXPECT_EQ(st.main.RedisplayWeek, 1);
  // The staging folder inside the data folder must be gone once the restore is over.
  EXPECT_FALSE(fs::exists(data + backup::kStagingFolderName));
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(RestoreDialog, TwoFilesAreRestoredInTheOrderChosen) {
  Put(chosen + "MAY04.CAL", MonthFile(Rec(3, 800, "ONE")));
  Put(chosen + "ABC.not", "chosen notes");
  ChooseFiles({"MAY04.CAL", "ABC.not"});
  EXPECT_EQ(FileBytes(data + "MAY04.CAL"), FileBytes(chosen + "MAY04.CAL"));
  EXPECT_EQ(FileBytes(data + "ABC.not"), "chosen notes");
  // Other status texts are set in between, so the copying lines are picked out before their order
  // is compared.
  std::vector<std::string> copying;
  for (const std::string& line : StatusLines())
    if (line.rfind("Copying ", 0) == 0) copying.push_back(line);
  EXPECT_EQ(copying, (std::vector<std::string>{"Copying " + chosen + "MAY04.CAL to " + data,
                                               "Copying " + chosen + "ABC.not to " + data}));
}

// The question is repeated until a code can be used, each time with the reason for the refusal in
// front. Here "s-mi" fails on its hyphen, "cde" is in the client list, "xyz" has a client file,
// "../x" is no valid code, and "smi" is taken and written in capitals as SMI.PAT.
TEST_F(RestoreDialog, AFileWithoutAUsableCodeIsAskedANewOne) {
  // This client has a file but no entry in the list, so looking in the list alone would let its
  // code be taken and the file overwritten.
  Put(data + "XYZ.pat", "a client file not in the list");
  Put(chosen + "OLD.PBK", "archived client");
  screen.inputAnswers = {"s-mi", "cde", "xyz", "../x", "smi"};
  ChooseFiles({"OLD.PBK"});
  EXPECT_EQ(FileBytes(data + "SMI.PAT"), "archived client");
  ASSERT_EQ(screen.inputsAsked.size(), 5u);
  const std::string ask = "Input the code you would like to use for this client.";
  EXPECT_EQ(screen.inputsAsked[0].prompt, ask);
  EXPECT_EQ(screen.inputsAsked[1].prompt,
            "s-mi is unacceptable because it has a hyphen as 2nd character!  Select another code.  " + ask);
  const std::string used = " is already used as a code!  Select another.  If you want to use this code, you can later "
                           "edit the client list and change the code you are about to select to the unavailable code "
                           "that you just selected.  ";
  EXPECT_EQ(screen.inputsAsked[2].prompt, "cde" + used + ask) << "a code of the list";
  EXPECT_EQ(screen.inputsAsked[3].prompt, "xyz" + used + ask) << "a code whose client file exists";
  EXPECT_NE(screen.inputsAsked[4].prompt.find("../x is unacceptable"), std::string::npos);
  // "../x" would have led out of the data folder, to x.PAT in the practice folder above it.
  EXPECT_FALSE(fs::exists(folder + "x.PAT"));
  EXPECT_EQ(StatusLines()[0], "Restoring Client data." + std::string(34, ' '));
  // A file that gets a new code is announced with its full new name; one that keeps its name is
  // announced with the folder alone.
  EXPECT_EQ(StatusLines()[1], "Copying " + chosen + "OLD.PBK to " + data + "SMI.PAT");
  EXPECT_EQ(st.clients.ListCount, 3) << "the new code is not added to the list";
}

TEST_F(RestoreDialog, ACancelledOrEmptyCodeSkipsThatFile) {
  Put(chosen + "OLD.PBK", "archived client");
  // The hyphen as second character makes this name's code unusable, so a .PAT file can be asked
  // about as well as a .PBK file.
  Put(chosen + "A-B.PAT", "hyphen client");
  Put(chosen + "JUN04.CAL", MonthFile(""));
  // The first answer is the Escape character, code 27, and the second is an empty text. Both skip
  // the file without asking again.
  screen.inputAnswers = {std::string(1, static_cast<char>(27)), ""};
  // Taken after the chosen files are in place, so that any difference later comes from the
  // restore.
  const auto before = Snapshot();
  ChooseFiles({"OLD.PBK", "A-B.PAT", "JUN04.CAL"});
  auto after = Snapshot();
  // erase returns 1 if the June file was there. With it taken out, the rest must equal the earlier
  // snapshot.
  EXPECT_EQ(after.erase(data + "JUN04.CAL"), 1u) << "the file after them is restored";
  EXPECT_EQ(after, before) << "no client file was written";
  EXPECT_EQ(screen.inputsAsked.size(), 2u);
}

TEST_F(RestoreDialog, AChosenListAsksFirstAndBecomesTheDataFoldersList) {
  Put(chosen + "Clients.lst", "Zed, Zoe\r\nZED\r\n");
  // After a No, the file on disk and the list in memory must both stay as they were.
  screen.messageAnswers = {frame::kAnswerNo};
  ChooseFiles({"Clients.lst"});
  EXPECT_TRUE(Shown(data + "Clients.lst already exists.  Do you want to overwrite it?"));
  EXPECT_EQ(FileBytes(data + "Clients.lst"), "Able, Bea\r\nABC\r\nCarr, Dan **\r\nCDE\r\n@INSURER\r\n@INS\r\n");
  EXPECT_EQ(st.clients.ListCount, 3);

  // A list under another name is still written as Clients.lst, the file the practice reads, so the
  // overwrite question comes here too.
  Put(chosen + "OLDLIST.LST", "Zed, Zoe\r\nZED\r\n");
  screen.messageAnswers = {frame::kAnswerYes};
  ChooseFiles({"OLDLIST.LST"});
  EXPECT_EQ(FileBytes(data + "Clients.lst"), "Zed, Zoe\r\nZED\r\n");
  EXPECT_EQ(st.clients.ListCount, 1) << "the list in memory is the restored one";
  // Entries count from 1, so this is the first client.
  EXPECT_EQ(st.clients.ListFiles[1], "ZED");
  EXPECT_EQ(screen.Prompt(1), "File restored.");
}

TEST_F(RestoreDialog, ADepositIndexIsCopiedByteForByteAndTheFilesOpenedAgain) {
  std::string index(2196, '\0');
  // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, zero included.
  // The line ends set below add a CR LF pair and a lone LF, which a copy in text mode could
  // change.
  for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<char>((i * 7) % 256);
  index[10] = '\r';
  index[11] = '\n';
  index[20] = '\n';
  Put(chosen + "CHECKS04.DIR", index);
  screen.messageAnswers = {frame::kAnswerYes};
  ChooseFiles({"CHECKS04.DIR"});
  // The question names the file in the letter case of the chosen one, although the file on disk is
  // in small letters.
  EXPECT_TRUE(Shown(data + "CHECKS04.DIR already exists.  Do you want to overwrite it?"));
  EXPECT_EQ(FileBytes(data + "checks04.dir"), index);
  // Where letter case matters, just one of the two names may exist; where it does not, both names
  // lead to the same file. Two separate files would leave it open which index is read.
  EXPECT_FALSE(fs::exists(data + "CHECKS04.DIR") && fs::exists(data + "checks04.dir") &&
               !fs::equivalent(data + "CHECKS04.DIR", data + "checks04.dir"))
      << "the existing file of another letter case is the one replaced";
  EXPECT_EQ(st.deposits.DepositYearOpen, 2004);
  // The index in memory is compared as well, because one read before the restore would no longer
  // fit the file on disk.
  EXPECT_EQ(st.deposits.index, index) << "the shown year's files are read again from disk";
}

TEST_F(RestoreDialog, NoToOneOverwriteStillRestoresTheNext) {
  Put(chosen + "MAR04.CAL", MonthFile(Rec(2, 900, "KEEP")));
  Put(chosen + "APR04.CAL", MonthFile(Rec(2, 900, "NEXT")));
  // March's bytes are kept for comparison, since the No must leave them exactly as they were.
  const std::string march = FileBytes(data + "MAR04.CAL");
  // The answers follow the order of the files: No for March, Yes for April.
  screen.messageAnswers = {frame::kAnswerNo, frame::kAnswerYes};
  ChooseFiles({"MAR04.CAL", "APR04.CAL"});
  EXPECT_EQ(FileBytes(data + "MAR04.CAL"), march);
  EXPECT_EQ(FileBytes(data + "APR04.CAL"), FileBytes(chosen + "APR04.CAL"));
  // The declined file must not stop the months from being loaded again for the one that was
  // restored.
  EXPECT_TRUE(GridHolds("NEXT"));
  EXPECT_EQ(screen.messagesShown.size(), 2u);
}

// The program folder has a settings file of the same name. The restore writes beside the
// practice's data, so the program's own settings stay as they are.
TEST_F(RestoreDialog, ASettingsFileGoesIntoTheDataFolderOnly) {
  Put(chosen + "Userdata.kvr", "settings from the disk");
  const std::string programSettings = FileBytes(folder + "Userdata.kvr");
  ChooseFiles({"Userdata.kvr"});
  EXPECT_EQ(FileBytes(data + "Userdata.kvr"), "settings from the disk");
  EXPECT_EQ(FileBytes(folder + "Userdata.kvr"), programSettings);
  EXPECT_EQ(screen.Prompt(1), "File restored.");
}

TEST_F(RestoreDialog, AnEmptySourceIsNotCopiedAndTheUserIsTold) {
  // A file of one byte counts as empty just as one of no bytes does, and the practice's file must
  // survive both.
  for (const std::string& bytes : {std::string(), std::string("x")}) {
    SCOPED_TRACE(bytes.size());
    Put(chosen + "ABC.pat", bytes);
    screen.messagesShown.clear();
    // Messages and status texts pile up on the screen, so both are cleared for each size;
    // otherwise the second round could pass on what the first one left.
    screen.promptsSet[1].clear();
    ChooseFiles({"ABC.pat"});
    EXPECT_EQ(FileBytes(data + "ABC.pat"), "client file");
    EXPECT_TRUE(Shown(chosen + "ABC.pat is empty, so it was not restored."));
    EXPECT_EQ(std::count(StatusLines().begin(), StatusLines().end(), "File restored."), 0);
  }
}

TEST_F(RestoreDialog, AFileOntoItselfEndsTheRunWhateverTheLetterCase) {
  Put(chosen + "MAY04.CAL", MonthFile(Rec(3, 800, "ONE")));
  Put(chosen + "JUN04.CAL", MonthFile(Rec(3, 800, "TWO")));
  // The link gives the data folder a second path. Comparing path texts would not notice that
  // source and target are one file, and copying a file onto itself could destroy it.
  fs::create_directory_symlink(data, folder + "info_link");
  const auto before = FileBytes(data + "MAR04.CAL");
  // The data folder reached through another name, the file named in other letters.
  screen.dialogAnswers.push_back(Button(1));
  screen.fileAnswers.push_back(frame::FileChoice{folder + "info_link/", {"mar04.cal"}});
  backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  EXPECT_TRUE(Shown("You can not restore a file onto itself!"));
  EXPECT_EQ(FileBytes(data + "MAR04.CAL"), before);

  // Files before it stay restored; those after it are not touched.
  Put(data + "MAY04.CAL", FileBytes(chosen + "MAY04.CAL"));
  screen.messagesShown.clear();
  screen.dialogAnswers.push_back(Button(1));
  // The file already in the data folder comes first in the choice, so the run ends before the
  // second one is reached.
  screen.fileAnswers.push_back(frame::FileChoice{data, {"may04.cal", "JUN04.CAL"}});
  backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  EXPECT_TRUE(Shown("You can not restore a file onto itself!"));
  EXPECT_FALSE(fs::exists(data + "JUN04.CAL"));
}

TEST_F(RestoreDialog, AFailedCopyIsToldAndTheNextFileGoesOn) {
  Put(chosen + "MAY04.CAL", MonthFile(Rec(3, 800, "ONE")));
  Put(chosen + "JUN04.CAL", MonthFile(Rec(3, 800, "TWO")));
  // Only the copy of May fails; the fault goes by the source's name and lets the others through.
  st.backup.CopyFault = [](const std::string& from, const std::string&) {
    return platform::NameOf(from) == "MAY04.CAL" ? platform::IoStatus::Fail(platform::kErrDiskFull, from)
                                                 : platform::IoStatus::Ok();
  };
  // This gives one file of each outcome: May fails while being copied, June is restored, and the
  // last name does not exist. The message for that one names the folder, not the file.
  ChooseFiles({"MAY04.CAL", "JUN04.CAL", "MISSING.CAL"});
  EXPECT_TRUE(Shown("There was an error restoring: MAY04.CAL"));
  EXPECT_TRUE(Shown("There was an error locating a file on " + chosen + "!"));
  // A failed copy leaves nothing behind under the file's real name.
  EXPECT_FALSE(fs::exists(data + "MAY04.CAL"));
  EXPECT_EQ(FileBytes(data + "JUN04.CAL"), FileBytes(chosen + "JUN04.CAL"));
  // The failures have been told to the user and must not stay behind as a pending file error.
  EXPECT_EQ(st.FileError, 0);
}

// The restore of a backup made by the backup itself, from the box.
class RestoreDialogFromBackup : public RestoreDialog {
 protected:
  // A real backup is made first, and then the list and March are changed, so the practice differs
  // from its backup. A restore therefore shows in the bytes, in the list and in the grid.
  void SetUp() override {
    RestoreDialog::SetUp();
    std::string code = "4";
    backup::BackupRestore({st.Appointments(), st.editor, st.deposits, st.backup}, code);
    st.settings.DataFolder = data;
    Put(data + "Clients.lst", "Later, Lou\r\nLLL\r\n");
    Put(data + "MAR04.CAL", MonthFile(Rec(12, 1000, "LLL")));
    // The changed list is loaded so that memory holds one client; a count of 3 later proves it was
    // read again.
    clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, data + "Clients.lst");
    // The backup's own messages are dropped, because the tests count messages from the start of
    // the restore.
    screen.messagesShown.clear();
  }
};

TEST_F(RestoreDialogFromBackup, TheLastBackupComesBackAndEverythingIsReadAgain) {
  // The first answer picks the restore of the last backup in the box; the others are for questions
  // that come up while it runs.
  screen.dialogAnswers = {Button(2), Button(3), Button(3)};
  screen.messageAnswers = {frame::kAnswerYes, frame::kAnswerNo};
  backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  EXPECT_EQ(FileBytes(data + "Clients.lst"), FileBytes(Backup() + "Clients.lst"));
  EXPECT_EQ(st.clients.ListCount, 3) << "the restored list is read again";
  EXPECT_EQ(st.deposits.DepositYearOpen, 2004);
  // ABC stands in the backed-up March and LLL in the one written afterwards, so the pair shows
  // that the grid comes from the restored file.
  EXPECT_TRUE(GridHolds("ABC"));
  EXPECT_FALSE(GridHolds("LLL"));
  EXPECT_EQ(st.main.ReconcilePending, 0);
  EXPECT_EQ(st.main.RedisplayWeek, 1);
}

TEST_F(RestoreDialogFromBackup, RestoreAllRunsTheCompleteRestoreOnlyAfterTheLastBackupCameBack) {
  // Declined: no complete restore follows, and nothing changed on disk.
  screen.dialogAnswers = {Button(4)};
  screen.messageAnswers = {frame::kAnswerNo};
  backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  EXPECT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(FileBytes(data + "Clients.lst"), "Later, Lou\r\nLLL\r\n");

  // Through: the complete restore asks its own first question, and the list, deposit files
  // and months are read again after it too.
  screen.messagesShown.clear();
  // After the box's own button, the answers are used up in order by the two restores, so an added
  // or dropped question shifts all those behind it.
  screen.dialogAnswers = {Button(4), Button(3), Button(3), Button(3), Button(2)};
  screen.messageAnswers = {frame::kAnswerYes, frame::kAnswerNo, frame::kAnswerNo};
  // The client file is changed after the backup, so finding its old bytes again shows that it was
  // restored.
  Put(data + "ABC.pat", "changed meanwhile");
  backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup});
  ASSERT_GE(screen.messagesShown.size(), 3u);
  // The first two messages belong to the restore of the last backup; the third opens the complete
  // restore, which shows that it came second.
  EXPECT_NE(screen.messagesShown[2].text.find("Older files may also be contained"), std::string::npos);
  EXPECT_EQ(FileBytes(data + "ABC.pat"), "client file");
  EXPECT_EQ(st.clients.ListCount, 3);
  EXPECT_EQ(st.deposits.DepositYearOpen, 2004);
  EXPECT_TRUE(GridHolds("ABC"));
  EXPECT_EQ(st.main.ReconcilePending, 0);
}

}  // namespace
}  // namespace backup_test
