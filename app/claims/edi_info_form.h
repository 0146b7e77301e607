// The form EDIinfo ("EDI Provider Info"): the window of the EDI Provider Info screen over its
// plain state (edi_screen.h). It is not modal: it waits in the program's one wait, sees every
// key before the control that has the focus, and ends its wait when the user goes to another
// window (its own combo lists do not count).
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace claims {

class EdiScreen;
struct EdiState;

class EdiInfoForm : public QDialog {
  Q_OBJECT

 public:
  explicit EdiInfoForm(EdiScreen& screen, QWidget* parent = nullptr);
  ~EdiInfoForm() override;

  // Shows the opened screen and waits until the screen's wait is over.
  void Run();

  QLineEdit* idBox(int field) const { return id_[static_cast<size_t>(field)]; }
  QCheckBox* providerBox(int i) const { return provider_[static_cast<size_t>(i)]; }
  QLabel* entityLabel(int i) const { return entityLabel_[static_cast<size_t>(i)]; }
  QCheckBox* officeBox(int box) const { return office_[static_cast<size_t>(box - 1)]; }
  QCheckBox* personBox() const { return person_; }
  QComboBox* idTypeBox() const { return idType_; }
  QComboBox* contactTypeBox() const { return contactType_; }
  QComboBox* specialtyBox() const { return specialty_; }
  QLineEdit* ediNumberBox() const { return ediNumber_; }
  QPushButton* doneButton() const { return done_; }
  QLabel* headline() const { return headline_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void reject() override;

 private:
  void Build();
  void Pull();  // the boxes' texts into the screen
  void Push();  // the screen's controls onto the widgets
  template <class F>
  void Act(F&& handler);

  EdiScreen& screen_;
  bool waiting_ = false;
  std::array<QLineEdit*, 10> id_{};
  std::array<QCheckBox*, 6> provider_{};
  std::array<QLabel*, 6> entityLabel_{};
  std::array<QCheckBox*, 3> office_{};
  QCheckBox* person_ = nullptr;
  QComboBox* idType_ = nullptr;
  QComboBox* contactType_ = nullptr;
  QComboBox* specialty_ = nullptr;
  QLineEdit* ediNumber_ = nullptr;
  QLabel* headline_ = nullptr;
  QLabel* contactLabel_ = nullptr;
  QLabel* specialtyLabel_ = nullptr;
  QPushButton* done_ = nullptr;
};

// Sets the program's window of the screen (the state's headless one until then).
void ConnectEdiInfoForm(EdiState& edi);

}  // namespace claims
