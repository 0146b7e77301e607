// The opening screen `op_scrn`: the product's name on a dark red screen, the buttons Run and
// Run Automatic Demo, and a password row that stays hidden at every start.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

class OpeningScreen : public QDialog {
  Q_OBJECT

 public:
  // Twips per pixel at 96 dots per inch: the places of the screen are given in twips.
  static constexpr int kTwipsPerPixel = 15;

  // Builds the screen hidden and lays it out over a screen of the given size in pixels
  // (the primary screen's when not given). `onRun` is called after the screen has been
  // taken down by Run or Run Automatic Demo; it shows the main window.
  OpeningScreen(FrameState& st, std::function<void()> onRun, QSize screenSize = QSize());

  QLabel* Label3(int i) const { return label3_[i]; }
  QLabel* Passwordlab() const { return passwordLab_; }
  QLineEdit* Password() const { return password_; }
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2() const { return command2_; }

  // Run (`Command1`) and Run Automatic Demo (`Command2`).
  void RunClicked();
  void RunDemoClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape does not close the opening screen.
  void reject() override {}

 private:
  void LayOut(QSize screenSize);
  // Places a control from twips (left, top, width, height).
  static void Place(QWidget* w, int left, int top, int width, int height);
  void Leave();

  FrameState& st_;
  std::function<void()> onRun_;
  QLabel* label3_[4] = {};
  QLabel* passwordLab_ = nullptr;
  QLineEdit* password_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  bool left_ = false;
};

}  // namespace frame
