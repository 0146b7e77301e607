/*
 * Keeps the settings form of the handheld link as plain texts and list indexes, apart from
 * whatever shows it. Open fills them from the settings, the text setters write edits back as they
 * come, Done checks and stores the choices, and Transfer loads a window of months through
 * LoadMonth to bring them to the handheld image. PalmSetupRules changes single steps, so other
 * forms can share the same flow. RunPalmSetup opens the form, hands it to the handler in SyncState
 * and closes it if the handler did not.
 */
#include "handheld_link/palm_setup.h"

#include <algorithm>

#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/password.h"
#include "frame/protocol.h"
#include "frame/settings_file.h"
#include "handheld_link/conversion_link.h"
#include "handheld_link/datebook_load.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/hotsync_init.h"
#include "handheld_link/pilot_data.h"
#include "handheld_link/sync_state.h"
#include "handheld_link/upper_links.h"
#include "frame/calendar_view.h"

namespace handheld_link {

const char* const kFurnishNameGreenBox =
    "KEVRA can not read your handheld until you furnish its name. (You can do this by filling in the green box.)";
const char* const kFurnishNameIncorrect =
    "KEVRA can not read your handheld until you furnish its name. (The one you entered in the green box was "
    "incorrect.)";
const char* const kUntransferredWarning =
    "If you have not transfered your KEVRA calendar appointments to your Palm handheld, you could lose them.  Are "
    "you sure you want to procede?";
const char* const kRestartQuestion =
    "After this operation, you will need to restart Kevra. Do you want to proceed? (Y/N)";
const char* const kMonthsTooMany =
    "The number of previous or future months can be at most 12.  Please type a smaller number.";

namespace {

using base::Val;

constexpr int kCritical = frame::kMbIconStop;
// Zero-based place of "Disable Palm interface" in the transfer list. Stored choices count from 1,
// so the same item is stored as "7".
constexpr int kDisableItem = 6;

int16_t AtLeast(double v, int16_t least) {
  return static_cast<int16_t>(std::clamp(v, static_cast<double>(least), 32767.0));
}

std::string DatebookReadError(const SyncState& sync, const frame::Settings& settings, int status) {
  return "There was an error reading the palm datebook! (2) of '" + sync.HandheldUserFolder + "' at '" +
         settings.PalmFolder + "'" + base::StrNum(status);
}

// A conversion of desktop files: the forms go first (no position they hold may go stale) and
// so does the hold on the datebook file, which the control must have to itself.
int Convert(const frame::Settings& settings, SyncState& sync, HandheldForms& forms, int16_t application) {
  // The hold is not taken back here; Transfer does that once its conversions are over.
  ReleaseUserDatebook(sync);
  UnloadPilotDataM(forms);
  UnloadPilotData(forms);
  return ReadPDB(settings, sync, application, sync.HandheldUserFolder, settings.PalmFolder,
                 settings.DataFolder + kHandheldDatabaseName);
}

void SetBaseYears(HandheldImage& image, frame::MainState& main) {
  // The year is the end of TodayText: a date ending in 2031 gives 31. The image and the main state
  // get the same base.
  const int16_t yy = static_cast<int16_t>(static_cast<int>(Val(base::Right(main.TodayText, 2))) % 100);
  image.HandheldBaseYear = image.HandheldBaseYear2 = yy;
  frame::SetHandheldBaseYears(main, yy);
}

}  // namespace

PalmSetup::PalmSetup(const MonthLoadParts& parts, PalmSetupRules rules) : parts_(parts), rules_(std::move(rules)) {
  // The mode is read when the hook runs, not when it is set, so the RequestLoad just before the
  // call decides how the month is loaded.
  LoadMonth = [](const MonthLoadParts& p) { LoadCalendarFile(p, p.grid.LoadMode); };
}

void PalmSetup::Open() {
  frame::Settings& s = parts_.frame.settings;
  finished_ = closed_ = false;
  if (rules_.resetChoiceWhenLinkOff && parts_.sync.SyncMode == 0) s.SetSyncTransferChoice("0");
  // The boxes show the stored counts; a count below the least becomes it and its box keeps "2".
  const int16_t least = rules_.minimumMonths;
  if (s.MonthsBack >= least) text1_ = base::StrNumNoBlank(s.MonthsBack);
  if (s.MonthsAhead >= least) text2_ = base::StrNumNoBlank(s.MonthsAhead);
  // Raised only after the boxes are filled, because the tests above need the counts as they were
  // stored.
  s.RaiseHandheldMonths(least);
  if (text3_ != s.HandheldUser) SetUserText(s.HandheldUser);
  if (text4_ != s.PalmFolder) SetFolderText(s.PalmFolder);
  const std::string& term = s.ClientTerm;
  transferItems_ = {"All active " + term + "s",
                    "All " + term + "s",
                    "All active " + term + "s & insurance files.",
                    "All " + term + "s & insurance files.",
                    "All",
                    "None",
                    "Disable Palm interface"};
  encryptItems_ = {"No encryption (Maximum speed)", "Decrypt files", "All " + term + " info files",
                   "All files except calendar and notes.", rules_.fifthEncryptionItem};
  if (rules_.sixthEncryptionItem) encryptItems_.push_back(encryptItems_.front());
  const int16_t level = parts_.frame.security.SecurityLevel;
  // A level outside 0 to 4 has no item of its own, so none is shown as chosen.
  encryptIndex_ = level >= 0 && level <= 4 ? level : -1;
  // Stored choices count from 1: "3" selects index 2. "7", "0" and a blank choice select nothing
  // here, and the test further down may then pick the disable item.
  const int choice = static_cast<int>(Val(s.SyncTransferChoice)) - 1;
  transferIndex_ = choice >= 0 && choice <= 5 ? choice : -1;
  // With the link off (the Special menu opens the form to set a password or the level) the
  // list shows it off: DONE then keeps it off unless another item is chosen, instead of taking
  // "All" and asking for the handheld at the next start.
  if (!rules_.resetChoiceWhenLinkOff && parts_.sync.SyncMode == 0 && transferIndex_ == -1)
    transferIndex_ = kDisableItem;
}

void PalmSetup::SetMonthsBackText(const std::string& text) {
  text1_ = text;
  // The two counts are stored as a pair, so the other setter does the checking and storing for
  // both boxes.
  SetMonthsAheadText(text2_);
}

void PalmSetup::SetMonthsAheadText(const std::string& text) {
  text2_ = text;
  // Counts beyond a year are not taken (DONE and the transfer refuse them).
  const double back = Val(text1_), ahead = Val(text2_);
  // One box over the limit holds back both counts, and the settings keep the pair in force.
  if (back <= rules_.largestMonths && ahead <= rules_.largestMonths) {
    parts_.frame.settings.SetHandheldMonths(static_cast<int16_t>(back), static_cast<int16_t>(ahead));
  }
}

void PalmSetup::SetUserText(const std::string& text) {
  text3_ = text;
  parts_.frame.settings.SetHandheldUser(rules_.trimUser ? base::Trim(text) : text);
  Rebuild();
  if (rules_.userChanged) rules_.userChanged(parts_.frame);
}

void PalmSetup::Rebuild() {
  if (rules_.rebuildLine67)
    rules_.rebuildLine67(parts_.frame);
  else
    RebuildHotsyncLine67(parts_.frame);
}

void PalmSetup::SetFolderText(const std::string& text) {
  text4_ = text;
  std::string folder = text;
  // The slash is cut from the setting only; the box still shows what was typed.
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  parts_.frame.settings.SetPalmFolder(folder);
  Rebuild();
}

bool PalmSetup::MonthsRefused() {
  if (Val(text1_) <= rules_.largestMonths && Val(text2_) <= rules_.largestMonths) return false;
  parts_.frame.screen->MessageBox(kMonthsTooMany, frame::kProgramTitle, frame::kMbOk + kCritical);
  return true;
}

void PalmSetup::Done() {
  frame::Settings& s = parts_.frame.settings;
  SyncState& y = parts_.sync;
  // Storing the settings, the handheld's name is asked for only while the link is to stay on
  // (a DONE of its own reads the handheld and always needs it).
  const bool linkOff = !rules_.done && transferIndex_ == kDisableItem;
  if (s.HandheldUser.empty() && !linkOff &&
      parts_.frame.screen->MessageBox(kFurnishNameGreenBox, frame::kProgramTitle, frame::kMbYesNoCancel + kCritical) ==
          frame::kAnswerNo)
    return;
  // All four conditions must hold before the warning is put. A database of 1000 bytes or more, or
  // a Transfer already done, passes without it.
  if (rules_.calendarTransfer && transferIndex_ != kDisableItem && y.HandheldMdbSize < 1000 &&
      y.CalendarPushedToHandheld == 0 &&
      parts_.frame.screen->MessageBox(kUntransferredWarning, frame::kProgramTitle, frame::kMbYesNo + kCritical) ==
          frame::kAnswerNo)
    return;
  // The last way back to the form: up to here nothing has been changed, so each return above
  // leaves the settings as they were.
  if (MonthsRefused()) return;
  s.SetHandheldMonths(AtLeast(Val(text1_), rules_.minimumMonths), AtLeast(Val(text2_), rules_.minimumMonths));
  // Index to stored choice: index 1 becomes "2". With nothing chosen, -1 gives 0, which is turned
  // into 5, the item "All".
  int choice = transferIndex_ + 1;
  if (choice == 0) choice = 5;
  // Without a chosen level the level in force stays (or, by the rules, none is chosen); the
  // sixth item is a second "No encryption".
  if (encryptIndex_ >= 0 && encryptIndex_ <= 4)
    parts_.frame.security.SetLevel(static_cast<int16_t>(encryptIndex_));
  else if (encryptIndex_ == 5)
    parts_.frame.security.SetLevel(0);
  else if (!rules_.keepLevelWhenNoneChosen)
    parts_.frame.security.SetLevel(-1);
  s.SetSyncTransferChoice(std::to_string(choice));
  if (choice == 7) {
    y.SyncMode = 0;
    if (parts_.main.View) parts_.main.View->SetMenuEnabled("spec_palm", false);
  }
  // FillerMark is empty during start-up, as Transfer also takes it, so the caption changes only
  // after that.
  if (!parts_.frame.tables.FillerMark.empty() && parts_.main.View)
    parts_.main.View->SetMenuCaption("spec_palm", "Security and Hotsync Settings");
  if (rules_.done) {
    Rebuild();
    rules_.done(*this);
    return;
  }
  RebuildHotsyncLine67(parts_.frame);
  s.MarkChanged();
  if (!s.UserData[4].empty()) frame::SaveUserData(parts_.frame);
  finished_ = true;
}

void PalmSetup::ChangePassword() {
  std::string text;
  if (rules_.changePassword)
    rules_.changePassword(parts_.frame);
  else
    frame::CheckPasswordAndSecurity(parts_.frame, text, frame::SecurityMode::NewPassword);
  // The level may have changed along with the password, so the list follows it. A level without an
  // item leaves the selection alone.
  const int16_t level = parts_.frame.security.SecurityLevel;
  if (level >= 0 && level <= 4) encryptIndex_ = level;
}

void PalmSetup::Transfer() {
  frame::Settings& s = parts_.frame.settings;
  SyncState& y = parts_.sync;
  calendar_data::MonthGrid& g = parts_.grid;
  if (!rules_.calendarTransfer) return;
  if (MonthsRefused()) return;
  // At least one month each way, whatever minimumMonths says, so the window spans three months or
  // more.
  s.SetHandheldMonths(AtLeast(Val(text1_), 1), AtLeast(Val(text2_), 1));
  SetBaseYears(parts_.image, parts_.main);
  if (s.HandheldUser.empty()) {
    parts_.frame.screen->MessageBox(kFurnishNameGreenBox, frame::kProgramTitle, frame::kMbOk + kCritical);
    return;
  }
  // Emptied first, so that a name left by an earlier lookup cannot pass for the answer of this
  // one.
  y.HandheldUserFolder.clear();
  const int found = GetUserPDB(parts_.frame.settings, parts_.sync, s.HandheldUser, s.PalmFolder, y.HandheldUserFolder);
  if (found != 0 || y.HandheldUserFolder.empty()) {
    parts_.frame.screen->MessageBox(kFurnishNameIncorrect, frame::kProgramTitle, frame::kMbOkCancel + kCritical);
    return;
  }
  if (y.HandheldUserFolder != s.HandheldUser) {
    parts_.frame.screen->MessageBox(
        "The name assigned to your handheld, " + base::UCase(s.HandheldUser) +
            ", is too long for KEVRA. It must be five characters or less. Exit KEVRA now and use "
            "your PALM DESKTOP software to assign a new name.",
        frame::kProgramTitle, frame::kMbOk + kCritical);
    s.ForgetHandheldUser();
    y.HandheldUserFolder.clear();
    return;
  }
  // At start-up the datebook is converted without a question. Later the user must agree to a
  // restart first, and a No returns before any file is converted or calendar saved.
  const bool startUp = parts_.frame.tables.FillerMark.empty();
  if (startUp) {
    const int status = Convert(parts_.frame.settings, parts_.sync, parts_.forms, 2);
    if (status != 0)
      parts_.frame.screen->MessageBox(DatebookReadError(parts_.sync, parts_.frame.settings, status),
                                      frame::kProgramTitle, frame::kMbOk + kCritical);
  } else if (parts_.frame.screen->MessageBox(kRestartQuestion, frame::kProgramTitle, frame::kMbYesNo) ==
             frame::kAnswerNo) {
    return;
  }

  // An empty datebook table has both desktop files converted anew, and the hold is taken after the
  // second one because each conversion releases it.
  if (UsePilotData(parts_.forms, parts_.frame.settings).Data1.RecordCount() <= 0) {
    const int a = Convert(parts_.frame.settings, parts_.sync, parts_.forms, 1);
    const int b = Convert(parts_.frame.settings, parts_.sync, parts_.forms, 2);
    HoldUserDatebook(s, y, s.PalmFolder, y.HandheldUserFolder);
    if (a != 0) parts_.frame.screen->MessageBox(kAddressReadError, frame::kProgramTitle, frame::kMbOk + kCritical);
    if (b != 0) {
      parts_.frame.screen->MessageBox(DatebookReadError(parts_.sync, parts_.frame.settings, b), frame::kProgramTitle,
                                      frame::kMbOk + kCritical);
      s.ForgetHandheldUser();
    }
  } else if (!y.DatebookHold) {
    // The table has rows but the hold is gone, as after the start-up conversion above.
    HoldUserDatebook(s, y, s.PalmFolder, y.HandheldUserFolder);
  }

  if (!startUp) {
    parts_.frame.screen->SetPrompt(1, "Saving calendar data." + base::Space(10));
    // The calendar is saved under both modes before the walk below loads other months into the
    // same grid.
    for (int16_t which : {int16_t{1}, int16_t{2}}) {
      g.RequestLoad(which);
      SaveCalendarFile(parts_.frame, parts_.main, parts_.grid, which);
    }
    g.RequestLoad(3);
  } else {
    frame::SetWeekToShow(parts_.frame.tables, parts_.main.TodayText);
  }
  // The image starts from what the datebook holds, so that the months sent now find the
  // appointments that are already there instead of adding them a second time.
  RebuildImageFromDatebook(parts_.frame, parts_.image, parts_.sync, parts_.forms,
                           (s.MonthsAhead + s.MonthsBack) * 500 + 1000);
  // Set once more because the image has been rebuilt since the first call.
  SetBaseYears(parts_.image, parts_.main);

  // The window of months around today's month.
  const std::string& today = parts_.main.TodayText;
  // The month is the first two characters of TodayText and the year the last four.
  const int m = static_cast<int>(Val(base::Left(today, 2)));
  const int year = static_cast<int>(Val(base::Right(today, 4)));
  // One wrap is enough while the counts are at most 12. In February with 3 months back, 2 - 3 = -1
  // becomes month 11 of the year before; in November with 4 ahead, 15 becomes month 3 of the next
  // year.
  int firstMonth = m - s.MonthsBack, firstYear = year;
  if (firstMonth < 1) {
    firstMonth += 12;
    --firstYear;
  }
  int lastMonth = m + s.MonthsAhead, lastYear = year;
  if (lastMonth > 12) {
    lastMonth -= 12;
    ++lastYear;
  }
  const int16_t savedMonth = g.LoadMonth;
  int month = firstMonth, walkYear = firstYear;
  // Both ends are loaded: from November to March the months are 11, 12, 1, 2 and 3, the year
  // moving on after 12.
  for (;;) {
    g.RequestLoad(4, month, walkYear);
    LoadMonth(parts_);
    if (month == lastMonth && walkYear == lastYear) break;
    // A second stop, should the walk pass the last year without meeting the last month.
    if (walkYear > lastYear) break;
    if (++month > 12) {
      month = 1;
      ++walkYear;
    }
  }
  // The loader leaves its mode as it ended; the month asked before comes back.
  g.RequestLoad(g.LoadMode, savedMonth, walkYear);
  s.MarkChanged();
  RebuildHotsyncLine67(parts_.frame);
  // Set only at the end, so a transfer that returned early does not silence the warning in Done.
  y.CalendarPushedToHandheld = 1;
}

void PalmSetup::Close() {
  frame::Settings& s = parts_.frame.settings;
  // A count beyond the largest is not taken: the count in force stays.
  s.SetHandheldMonths(Val(text1_) <= rules_.largestMonths ? AtLeast(Val(text1_), rules_.closeMinimum) : s.MonthsBack,
                      Val(text2_) <= rules_.largestMonths ? AtLeast(Val(text2_), rules_.closeMinimum) : s.MonthsAhead);
  // The change is only marked here; writing the settings is left to a later save.
  s.MarkChanged();
  Rebuild();
  closed_ = finished_ = true;
}

void RunPalmSetup(const MonthLoadParts& parts, int16_t& calendarPushed) {
  PalmSetup form(parts);
  form.Open();
  if (parts.sync.RunPalmSetupForm) parts.sync.RunPalmSetupForm(form);
  if (!form.Closed()) form.Close();
  // Reports the shared flag, so a transfer from before this form was opened counts as well.
  calendarPushed = parts.sync.CalendarPushedToHandheld;
}

}  // namespace handheld_link
