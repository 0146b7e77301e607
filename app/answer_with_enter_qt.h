// Unattended runs (the process tests of the demonstration): every message box, input box
// and dialog box is answered as Enter would answer it, and the calendar window can be closed
// after a given number of answers, as a user closing it in the middle of a run would.
#pragma once

#include <QObject>
#include <QTimer>

namespace frame {
struct FrameState;
}  // namespace frame

namespace program {

class AnswerWithEnter : public QObject {
 public:
  // closeAfter: the calendar window is closed once that many boxes were answered (0: never).
  // One made by AnswerFromTheStart hands over to it: its answers count on, and it stops.
  AnswerWithEnter(const frame::FrameState& st, int closeAfter);
  ~AnswerWithEnter() override;

 private:
  void Look();

  const frame::FrameState& st_;  // the dialog box's state and the key queue it watches
  int closeAfter_;
  int answers_ = 0;
  bool closed_ = false;
  QTimer timer_;
};

// Answers from the moment the application exists, before the program's own answerer is made:
// the start-up asks its questions (another copy already running, among them) before then.
// The answerer made later takes over from this one.
void AnswerFromTheStart(const frame::FrameState& st);

}  // namespace program
