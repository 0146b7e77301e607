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

namespace intake_fees {

class ClientInfoWindow : public QWidget {
  Q_OBJECT

 public:
  ClientInfoWindow(AppState& st, ClientInfoEntry& entry);
  ~ClientInfoWindow() override;

  // Shows the form's state: places, texts, visibility and ticks.
  void Refresh();
  // The modal entry over this window (ClientInfoEntry::RunModal).
  int16_t RunEntry();

  // Called once the form is on the screen, just before its first wait (tests drive it here).
  static void SetWaitingHook(std::function<void(ClientInfoWindow&)> hook);

  ClientInfoEntry& Entry() { return entry_; }
  QLineEdit* EntryBox(int i) const { return entryBoxes_[static_cast<size_t>(i)]; }
  QLabel* Label1(int i) const { return label1_[static_cast<size_t>(i)]; }
  QRadioButton* Option1(int i) const { return option1_[static_cast<size_t>(i)]; }
  QLineEdit* Text2(int i) const { return text2_[static_cast<size_t>(i)]; }
  QCheckBox* Check1(int i) const { return check1_[static_cast<size_t>(i)]; }
  QLineEdit* InsurerBox() const { return insurcotext_; }
  QComboBox* InsurerList() const { return insurerList_; }
  QCheckBox* Facility() const { return checkoffice1_; }
  QCheckBox* UseLastName() const { return useLast2_; }
  QCheckBox* UseCode() const { return check2_; }
  QLabel* HelpLine() const { return codenotes_; }
  QPushButton* DoneButton() const { return command1_; }
  QPushButton* ExitButton() const { return command2_; }
  static constexpr int kTwipsPerPixel = 15;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Place(QWidget* w, const FormControl& c);
  void FitLabelsOverBoxes();
  void After();  // every handler ends here: the window follows the state

  AppState& st_;
  ClientInfoEntry& entry_;
  std::array<QLabel*, 12> label1_{};
  std::array<QLineEdit*, 11> entryBoxes_{};
  std::array<QRadioButton*, 4> option1_{};
  std::array<QLabel*, 9> label2_{};
  std::array<QCheckBox*, 9> check1_{};
  std::array<QLineEdit*, 9> text2_{};
  QLabel* label3_ = nullptr;
  QLabel* insurcolabel_ = nullptr;
  QLineEdit* insurcotext_ = nullptr;
  QComboBox* insurerList_ = nullptr;
  QCheckBox* checkoffice1_ = nullptr;
  QCheckBox* useLast2_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QLabel* codenotes_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  bool refreshing_ = false;
  bool closed_ = false;
  int raisedSeen_ = 0;
};

// The program's entry form: each entry gets a fresh window.
class QtClientInfoForm : public ClientInfoForm {
 public:
  int16_t RunEntry(AppState& st) override;
};

// Points the state's entry form at the window.
void ConnectClientInfoForm(AppState& st);

}  // namespace intake_fees
