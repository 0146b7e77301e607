// The form Fee: the fee box's window over its plain state (fee_box.h) and session
// (fee_box_session.h). It is not modal: it waits in the program's one wait while the other
// windows go on working, and sees every key before the control that has the focus.
#pragma once

#include <QDialog>
#include <array>

#include "intake_fees/fee_box.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace deposits {
struct EntryBoxState;
}  // namespace deposits
namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace printing {
struct PrintState;
}  // namespace printing
namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace intake_fees {

struct FeeBoxState;

// What the box's window works on: the entry-box variables it opens on and answers in, the
// edit mode and insurer marks of the record editor, the client list and the field prompts of
// the insurer and print-appearance boxes, the printer that is asked about a font, the stop
// request of the main window, the box's own state, and frame's screen, keys and error flag.
struct FeeBoxParts {
  frame::FrameState& frame;
  clients::ClientList& clients;
  const clients::ClientRecordState& record;
  deposits::EntryBoxState& entryBox;
  record_editor::EditorState& editor;
  frame::MainState& main;
  printing::PrintState& print;
  FeeBoxState& feeBox;
};

class FeeForm : public QDialog {
  Q_OBJECT

 public:
  explicit FeeForm(const FeeBoxParts& parts, QWidget* parent = nullptr);
  ~FeeForm() override;

  // The set-up from the entry-box variables, and showing the box; no wait.
  void Start();
  // The whole box as callers use it: Start, the wait, the closing (a font the printer lacks
  // sends it back to waiting). Returns once the result is in GridCellText.
  void Run();

  const FeeBox& box() const { return box_; }
  QWidget* control(FeeControl c) const { return controls_[static_cast<size_t>(c)]; }
  QLineEdit* textBox(FeeControl c) const;
  QCheckBox* checkBox(FeeControl c) const;
  QLabel* label(FeeControl c) const;
  QComboBox* insurerBox() const { return insurers_; }
  QPushButton* doneButton() const { return done_; }
  QPushButton* fontHelpButton() const { return fontHelp_; }
  bool waiting() const { return waiting_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void reject() override;

 private:
  void Pull();
  void Push();
  void HandleKey(FeeKeyPlace place, QKeyEvent* event, bool* consume);
  FeeKeyPlace PlaceOf(QObject* watched) const;
  void FocusFirstBox();

  FeeBoxParts st_;
  FeeBox box_;
  std::array<QWidget*, kFeeControlCount> controls_{};
  QComboBox* insurers_ = nullptr;
  QPushButton* done_ = nullptr;
  QPushButton* fontHelp_ = nullptr;
  bool waiting_ = false;
  int asking_ = 0;  // a message or dialog of the box's own is up: its focus change is no lost focus
};

// Shows the fee box over the entry-box variables and returns when it has closed and is gone.
void RunFeeBox(const FeeBoxParts& parts);

// Lets the logic open the fee box (FeeBoxState::Show).
void ConnectFeeBox(const FeeBoxParts& parts);

}  // namespace intake_fees
