// The window of the handheld settings form `Palmsetup` over its plain logic (palm_setup.h):
// dark red with yellow text, the entry boxes and lists light green, shown maximized. It waits
// in the program's one wait until DONE is accepted or the window is closed.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace handheld_link {

class PalmSetup;
struct SyncState;

class PalmSetupWindow : public QDialog {
  Q_OBJECT

 public:
  PalmSetupWindow(PalmSetup& form, QWidget* parent = nullptr);

  // Shows the window and waits until the form is finished.
  void Run();

  QLineEdit* monthsBackBox() const { return text1_; }
  QLineEdit* monthsAheadBox() const { return text2_; }
  QLineEdit* userBox() const { return text3_; }
  QLineEdit* folderBox() const { return text4_; }
  QComboBox* transferList() const { return transfer_; }
  QComboBox* encryptionList() const { return encrypt_; }
  QPushButton* doneButton() const { return done_; }
  QPushButton* transferButton() const { return push_; }
  QPushButton* passwordButton() const { return password_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void ShowForm();
  PalmSetup& form_;
  QLineEdit *text1_, *text2_, *text3_, *text4_;
  QComboBox *transfer_, *encrypt_;
  QPushButton *done_, *push_, *password_;
  bool filling_ = false;
};

// Lets the program's settings form open this window.
void ConnectPalmSetupForm(SyncState& sync);

}  // namespace handheld_link
