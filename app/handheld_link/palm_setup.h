// The handheld settings form `Palmsetup` ("Settings for Handheld") as plain logic: the month
// counts, the handheld user name, the Palm Desktop folder, the client-list transfer choice
// and the encryption level of settings line 67, the password change and the first transfer
// of the calendar to the handheld. A window shows the boxes and lists held here and calls the
// handlers; tests call them directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "handheld_link/month_load_parts.h"

namespace handheld_link {

class PalmSetup;

// What sets one program's settings form apart from another's: the main program's form (the
// defaults here) and the handheld-read test program's (which reads the desktop data at DONE
// instead of storing the settings, and has no calendar transfer).
struct PalmSetupRules {
  int16_t minimumMonths = 1;   // the least count the opening shows and DONE takes
  int16_t closeMinimum = 1;    // the least count the closing step takes (0: none)
  int largestMonths = 12;      // counts above this are refused with a message
  bool trimUser = true;        // the user-name box's text is trimmed before it is kept
  bool calendarTransfer = true;  // the transfer and password buttons carry their captions and work
  bool resetChoiceWhenLinkOff = false;  // the opening sets the transfer choice "0" while the link is off
  bool keepLevelWhenNoneChosen = true;  // otherwise no chosen encryption item leaves level -1
  std::string fifthEncryptionItem = "All files except calendar.";
  bool sixthEncryptionItem = false;  // a second "No encryption (Maximum speed)", level 0
  // The window's texts.
  std::string introText =
      "Using the text boxes below you can indicate which months of appointments will be transferred and "
      "preserved in your handheld. All notations and appointments in your handheld datebook prior to these "
      "months will be deleted by KEVRA from your handheld. Maintaining the maximum number of months in your "
      "handheld's datebook will slow KEVRA down significantly (default = 2).";
  std::string warningText =
      " During normal usage, any appointment deleted from or not found on the handheld will be deleted from "
      "KEVRA. It is important, therefore, to initially transfer your KEVRA calendar appointments to your "
      "handheld before beginning your first hotsync.  Otherwise the appointments on your kevra calendar will "
      "not be found on the handheld and WILL BE DELETED from the KEVRA calendar! To transfer your KEVRA "
      "appointments from the above months to the handheld, click on the button below.";
  std::string transferCaption =
      "Which part of your client list would you like transfered initially to your handheld? Select \"Disable "
      "Palm Interface\" to turn off hotsync.";
  // Line 67 built anew from the values in memory (unset: the main program's rebuild).
  std::function<void(frame::FrameState&)> rebuildLine67;
  // Change Password's security dialog (unset: the main program's).
  std::function<void(frame::FrameState&)> changePassword;
  // Runs after the user-name box changed and line 67 was rebuilt.
  std::function<void(frame::FrameState&)> userChanged;
  // Unset: DONE stores the settings and ends the form. Set: DONE runs this after line 67 was
  // rebuilt, and the form ends only when it calls Finish.
  std::function<void(PalmSetup&)> done;
};

class PalmSetup {
 public:
  explicit PalmSetup(const MonthLoadParts& parts, PalmSetupRules rules = {});

  // The opening: boxes and lists filled from the settings.
  void Open();

  // The boxes as typed; each runs the box's change handler.
  void SetMonthsBackText(const std::string& text);
  void SetMonthsAheadText(const std::string& text);
  void SetUserText(const std::string& text);
  void SetFolderText(const std::string& text);
  // Chosen items, -1 for none.
  void ChooseTransfer(int index) { transferIndex_ = index; }
  void ChooseEncryption(int index) { encryptIndex_ = index; }

  // The buttons.
  void Done();
  void ChangePassword();
  void Transfer();
  // The closing step, after DONE or from the window's close box (which ends the wait too).
  void Close();

  bool Finished() const { return finished_; }
  // Ends the form's wait (DONE's own work completed it).
  void Finish() { finished_ = true; }
  const PalmSetupRules& Rules() const { return rules_; }
  bool Closed() const { return closed_; }

  const std::string& MonthsBackText() const { return text1_; }
  const std::string& MonthsAheadText() const { return text2_; }
  const std::string& UserText() const { return text3_; }
  const std::string& FolderText() const { return text4_; }
  int TransferIndex() const { return transferIndex_; }
  int EncryptionIndex() const { return encryptIndex_; }
  const std::vector<std::string>& TransferItems() const { return transferItems_; }
  const std::vector<std::string>& EncryptionItems() const { return encryptItems_; }

  // The month load the transfer runs for each month (the calendar's month loader unless a
  // test puts its own): LoadMode, LoadMonth and LoadYear are set before each call.
  std::function<void(const MonthLoadParts&)> LoadMonth;

 private:
  bool MonthsRefused();
  void Rebuild();
  MonthLoadParts parts_;
  PalmSetupRules rules_;
  std::string text1_ = "2", text2_ = "2", text3_, text4_;
  int transferIndex_ = -1, encryptIndex_ = -1;
  std::vector<std::string> transferItems_, encryptItems_;
  bool finished_ = false, closed_ = false;
};

// Opens the form, waits until the user leaves it and closes it. calendarPushed comes back as
// CalendarPushedToHandheld (1 after the form sent the calendar to the handheld).
void RunPalmSetup(const MonthLoadParts& parts, int16_t& calendarPushed);

// Texts of the form.
extern const char* const kFurnishNameGreenBox;
extern const char* const kFurnishNameIncorrect;
extern const char* const kUntransferredWarning;
extern const char* const kRestartQuestion;
extern const char* const kMonthsTooMany;

}  // namespace handheld_link
