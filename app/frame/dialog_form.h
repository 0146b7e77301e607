// The program's dialog box form: message, buttons, answer box or client list, and its wait.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "frame/dialog_args.h"
#include "frame/dialog_logic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

class DialogForm : public QWidget {
  Q_OBJECT

 public:
  DialogForm(FrameState& st, DialogArgs& args);
  ~DialogForm() override;

  // The whole dialog: lays the box out, waits for the user and leaves the answer, code and
  // result in the arguments. Returns at once for a negative layout code.
  void Run();

  // Called once the box is on the screen, just before its wait starts (tests drive the box
  // from here).
  static void SetWaitingHook(std::function<void(DialogForm&)> hook);

  int ButtonCount() const { return buttonCount_; }
  int DefaultButton() const { return defaultButton_; }
  int FirstKey() const { return firstKey_; }
  QPushButton* Button(int index) const { return index >= 0 && index < kMaxShownButtons ? buttons_[index] : nullptr; }
  QLineEdit* AnswerBox() const { return text1_; }
  QComboBox* ClientList() const { return list_; }
  QLabel* Block(int index) const { return index >= 0 && index < 3 ? labels_[index] : nullptr; }
  const DialogGeometry& Geometry() const { return geometry_; }
  int TwipsPerPixel() const { return tpp_; }
  // The demonstration asked for the program to end while this box waited.
  bool EndedProgram() const { return endProgram_; }
  // Its window was closed while it waited; it answered as cancelled.
  bool WindowClosed() const { return closed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The demonstration replays into this box (only where the program's box takes a replay).
  bool Replaying() const;
  void LayOut();
  void BeforeWait();
  void Wait();
  void AfterWait();
  void PostKey(const QKeyEvent& event);
  void SetHighlight(int number);
  void ColourButton(int number, bool highlighted);
  void OnButtonClicked(int index);
  void OnButtonFocus(int index);
  void OnAnswerFocus(bool list);
  void OnListDropDown();
  void OnListPicked(int row, bool doubleClick);
  void FocusStart();
  void BringToFront();
  QWidget* MainWindow() const;

  FrameState& st_;
  DialogArgs& args_;
  DialogCodes codes_;
  DialogGeometry geometry_;
  QLabel* labels_[3] = {};
  QPushButton* buttons_[kMaxShownButtons] = {};
  QLineEdit* text1_ = nullptr;
  QComboBox* list_ = nullptr;
  int buttonCount_ = 0;
  int defaultButton_ = -1;
  int16_t firstKey_ = 0;
  int tpp_ = 15;
  bool waiting_ = false;
  bool endProgram_ = false;
  bool closed_ = false;  // its window was closed during the wait
  QSize laidOutSize_;
};

}  // namespace frame
