// The start screen `op_scrn` of the handheld-read test program: dark red, the title labels
// centred, the password row (when a level asks for it), "Click here " and the captionless
// button that ends the program. The buttons post what they ask for; the program's loop
// carries it out.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace handheld_read_test {

struct ReadTest;

enum class StartRequest { kNone, kClickHere, kEnd };

class StartScreen : public QWidget {
  Q_OBJECT

 public:
  explicit StartScreen(ReadTest& t, QWidget* parent = nullptr);

  // What a button asked for since the last call; kNone when nothing.
  StartRequest TakeRequest();
  StartRequest PendingRequest() const { return request_; }

  QLineEdit* passwordBox() const { return password_; }
  QLabel* passwordLabel() const { return passwordLab_; }
  QPushButton* clickHereButton() const { return command1_; }
  QPushButton* endButton() const { return command2_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Bold(QPushButton* on);
  ReadTest& t_;
  QLabel* passwordLab_;
  QLineEdit* password_;
  QPushButton *command1_, *command2_;
  StartRequest request_ = StartRequest::kNone;
};

}  // namespace handheld_read_test
