// The Kevra window: one full-screen, borderless form whose widgets mirror the plain state of
// deposits::KevraForm. Its events are posted to the form's queue (keys through the one key
// table); the key wait runs them, so no handler waits inside an event.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "deposits/kevra_parts.h"
#include "deposits/kevra_state.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace deposits {

class KevraWindow : public QDialog {
 public:
  static constexpr int kTwipsPerPixel = 15;
  // A length of the form's design, in twips, as the nearest number of pixels.
  static int ToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

  // The window mirrors the form and posts to it, each event bound to the parts of the state
  // its handler works on (the menu's commands, the check kinds, the form's keys and its close
  // work on the screen's parts, kevra_parts.h); Done while printing stops at once (frame's
  // screen and pending key, the calendar window's abort flag), and a date label answers
  // frame's dialog.
  explicit KevraWindow(const KevraParts& parts, QWidget* parent = nullptr);
  // Brings every widget in step with the state.
  void Mirror();

  QPushButton* MenuButton(int i) const { return lbutton_[static_cast<size_t>(i)]; }
  QLabel* ShortcutLabel(int i) const { return llabel_[static_cast<size_t>(i)]; }
  QLabel* DateLabel(int i) const { return dateLabel_[static_cast<size_t>(i)]; }
  QPushButton* CheckType(int i) const { return checktype_[static_cast<size_t>(i)]; }
  QLabel* TotalLabel() const { return total_; }
  QLineEdit* EditBox() const { return edText_; }
  QTableWidget* Grid() const { return grid_; }
  QLineEdit* DiagnosisText() const { return dsmText_; }
  QListWidget* DiagnosisList() const { return dsmList_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void reject() override;  // Esc is the form's key, not the dialog's

 private:
  // Posts the key to the form; true when `target`, the control it was meant for, must not
  // get it.
  bool PostKey(QKeyEvent* event, QObject* target);
  QLabel* MakeLabel(const char* name);
  // The constructor's steps, in the order the controls are made.
  void BuildGrid();
  void BuildEditBox();
  void BuildMenuButtons();
  void BuildLists();
  void BuildPortionAndDateLabels();
  // Mirror's parts.
  void MirrorGrid(const KevraForm& f);
  void MirrorSurface(const KevraForm& f);
  void MirrorButtons(const KevraForm& f);
  void MirrorLists(const KevraForm& f);
  void MirrorDateLabels(const KevraForm& f);
  // Wraps the captions of labels tall enough for two lines and leaves out a label that a
  // control covers whole.
  void FitLabels();
  // Places a label that FitLabels shows or leaves out, with whether the form shows it.
  void PlaceLabel(QLabel* l, const KevraControl& c);

  KevraParts parts_;  // what the posted handlers work on
  KevraForm& kevra_;
  frame::FrameState& frame_;
  frame::MainState& main_;
  QTableWidget* grid_ = nullptr;
  QLineEdit* edText_ = nullptr;
  QLabel* headline_ = nullptr;
  std::array<QPushButton*, kMenuButtons> lbutton_{};
  std::array<QLabel*, kMenuButtons> llabel_{};
  QLabel* total_ = nullptr;
  std::array<QPushButton*, kCheckTypeButtons> checktype_{};
  QPushButton* done_ = nullptr;
  QComboBox* cboClients2_ = nullptr;
  QLineEdit* dsmText_ = nullptr;    // DSMbox: its text line
  QListWidget* dsmList_ = nullptr;  // and its always-shown list
  QListWidget* cboDeposit2_ = nullptr;
  QComboBox* cbovisitdata_ = nullptr;
  QComboBox* cboDeposit3_ = nullptr;
  QComboBox* cboDates_ = nullptr;
  QLineEdit* text1_ = nullptr;
  std::array<QLineEdit*, 2> insAmts_{};
  std::array<QLabel*, 2> insQues_{};
  QLabel* whotocredit_ = nullptr;
  QLabel* next_ = nullptr;
  QLabel* back_ = nullptr;
  QLabel* cancel_ = nullptr;
  std::array<QLabel*, kDateLabels> dateLabel_{};  // 1..31 deposit dates, 32..34 month buttons
  // The date labels stand in a window of their own over the form: the question they answer
  // takes the form's input while it waits, and they go with it (see KeepDatesWithQuestion).
  QWidget* datePad_ = nullptr;
  QLabel* surface_ = nullptr;    // what the form's own Print wrote
  QLabel* label1_ = nullptr;
  QLabel* statusbox_ = nullptr;  // the status box's lines
  QLabel* runProgress_ = nullptr;  // where a run over the selection stands
  // What the last redraws set, so that a redraw converts and sets only what changed since.
  std::vector<std::vector<std::optional<std::string>>> gridShown_;
  std::vector<std::string> surfaceShown_, statusShown_;
  std::array<std::vector<std::string>, 4> itemsShown_;  // CboClients2, cbovisitdata, cboDeposit3, cboDates
  std::array<std::string, kDateLabels> dateShown_;
  std::array<std::string, kMenuButtons> lbuttonShown_, llabelShown_;
  std::array<uint32_t, kMenuButtons> lbuttonColour_{};
  std::array<bool, kMenuButtons> lbuttonColourSet_{};
  std::array<std::string, kCheckTypeButtons> checktypeShown_;
  std::array<std::string, 2> insQuesShown_;
  std::array<std::string, 4> buttonLabelShown_;  // whotocredit, next, back, cancel
  std::string headlineShown_, totalShown_, doneShown_;
  QSize shownSize_;  // the size last seen; only a real change is a resize
  bool mirroring_ = false;
  // The labels this redraw placed, with whether the form shows them; FitLabels decides.
  std::vector<std::pair<QLabel*, bool>> labelsWanted_;
  std::string lastFocus_;                 // the focus the logic last gave, applied once
  int lastFocusGiven_ = 0;
  const QKeyEvent* previewed_ = nullptr;  // the key event the preview posted
};

// Sets the hook through which the Deposit command shows the window and runs its load.
void ConnectKevraForm(const KevraParts& p);

}  // namespace deposits
