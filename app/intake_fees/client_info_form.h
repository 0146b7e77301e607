// The "Essential Client Info" window: shows the entry form's state (intake_fees/client_info.h)
// at its designed places and passes the user's events to it; its modal entry waits in the
// program's one wait.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "intake_fees/client_info.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace frame {
struct FrameState;
}  // namespace frame

namespace intake_fees {

class ClientInfoWindow : public QWidget {
  Q_OBJECT

 public:
  // The window reads frame's demonstration switch and keys while its modal entry waits.
  ClientInfoWindow(frame::FrameState& st, ClientInfoEntry& entry);
  ~ClientInfoWindow() override;

  // Shows the form's state: places, texts, visibility and ticks.
  void Refresh();
  // The modal entry over this window (ClientInfoEntry::RunModal).
  int16_t RunEntry();

  // Called once the form is on the screen, just before its first wait (tests drive it here).
  static void SetWaitingHook(std::function<void(ClientInfoWindow&)> hook);

  ClientInfoEntry& Entry() { return entry_; }
  QLineEdit* EntryBox(int i) const { return entryBoxes_[static_cast<size_t>(i)]; }
  QLabel* Label1(int i) const { return entryCaptions_[static_cast<size_t>(i)]; }
  QRadioButton* Option1(int i) const { return billingChoices_[static_cast<size_t>(i)]; }
  QLineEdit* Text2(int i) const { return feeBoxes_[static_cast<size_t>(i)]; }
  QCheckBox* Check1(int i) const { return feeTicks_[static_cast<size_t>(i)]; }
  QLineEdit* InsurerBox() const { return insurerBox_; }
  QComboBox* InsurerList() const { return insurerList_; }
  QCheckBox* Facility() const { return facility_; }
  QCheckBox* UseLastName() const { return useLastName_; }
  QCheckBox* UseCode() const { return useCode_; }
  QLabel* HelpLine() const { return helpLine_; }
  QPushButton* DoneButton() const { return doneButton_; }
  QPushButton* ExitButton() const { return exitButton_; }
  static constexpr int kTwipsPerPixel = 15;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Place(QWidget* w, const FormControl& c);
  void FitLabelsOverBoxes();
  void After();  // every handler ends here: the window follows the state

  frame::FrameState& st_;
  ClientInfoEntry& entry_;
  std::array<QLabel*, 12> entryCaptions_{};
  std::array<QLineEdit*, 11> entryBoxes_{};
  std::array<QRadioButton*, 4> billingChoices_{};
  std::array<QLabel*, 9> feeCaptions_{};
  std::array<QCheckBox*, 9> feeTicks_{};
  std::array<QLineEdit*, 9> feeBoxes_{};
  QLabel* firstVisitHint_ = nullptr;
  QLabel* insurerCaption_ = nullptr;
  QLineEdit* insurerBox_ = nullptr;
  QComboBox* insurerList_ = nullptr;
  QCheckBox* facility_ = nullptr;
  QCheckBox* useLastName_ = nullptr;
  QCheckBox* useCode_ = nullptr;
  QLabel* helpLine_ = nullptr;
  QPushButton* doneButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  bool refreshing_ = false;
  bool closed_ = false;
  int raisedSeen_ = 0;
};

// The program's entry form: each entry gets a fresh window.
class QtClientInfoForm : public ClientInfoForm {
 public:
  int16_t RunEntry(const ClientInfoParts& parts) override;
};

// Points the state's entry form at the window.
void ConnectClientInfoForm(ClientInfoState& intake);

}  // namespace intake_fees
