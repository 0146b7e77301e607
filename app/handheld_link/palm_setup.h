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

struct AppState;

namespace handheld_link {

class PalmSetup {
 public:
  explicit PalmSetup(AppState& st);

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
  std::function<void(AppState&)> LoadMonth;

 private:
  bool MonthsRefused();
  AppState& st_;
  std::string text1_ = "2", text2_ = "2", text3_, text4_;
  int transferIndex_ = -1, encryptIndex_ = -1;
  std::vector<std::string> transferItems_, encryptItems_;
  bool finished_ = false, closed_ = false;
};

// Opens the form, waits until the user leaves it and closes it. calendarPushed comes back as
// CalendarPushedToHandheld (1 after the form sent the calendar to the handheld).
void RunPalmSetup(AppState& st, int16_t& calendarPushed);

// Texts of the form.
extern const char* const kFurnishNameGreenBox;
extern const char* const kFurnishNameIncorrect;
extern const char* const kUntransferredWarning;
extern const char* const kRestartQuestion;
extern const char* const kMonthsTooMany;

}  // namespace handheld_link
