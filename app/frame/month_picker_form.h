// The form monthx ("Click a date"): the month picker's grid of day cells with Prev and Next;
// the logic is in month_picker.h.
#pragma once

#include <QDialog>
#include <array>

#include "frame/month_picker.h"

class QLabel;
class QPushButton;

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

class MonthPickerForm : public QDialog {
  Q_OBJECT

 public:
  explicit MonthPickerForm(FrameState& st, QWidget* parent = nullptr);

  // The load event up to the wait loop.
  void Start();
  // Start, then wait in 100 ms steps until done is 1 or the claim form's picture is clicked.
  void RunUntilDone();

  const MonthPickerView& view() const { return view_; }
  QPushButton* dateId() const { return dateId_; }
  QPushButton* prevButton() const { return prev_; }
  QPushButton* nextButton() const { return next_; }
  QLabel* cell(int i) const { return cells_[static_cast<size_t>(i)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* e) override;
  void reject() override;

 private:
  void Show();

  FrameState& st_;
  MonthPickerView view_;
  QPushButton *dateId_ = nullptr, *prev_ = nullptr, *next_ = nullptr;
  QLabel* label1_ = nullptr;
  std::array<QLabel*, 49> cells_{};
  bool waiting_ = false;
};

// Shows the picker and returns when a day is picked or it is left (MonthPickResult).
void RunMonthPicker(FrameState& st);

}  // namespace frame
