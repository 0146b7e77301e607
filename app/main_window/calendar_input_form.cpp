// What the user does on the calendar window: the focus, clicks, presses and drags on the
// appointment boxes, and the keys, which go to the key reader's queue.
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <cmath>

#include "base/text.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/month_grid.h"
#include "clients/client_combo.h"
#include "clients/client_list_file.h"
#include "clients/list_editor.h"
#include "frame/frame_state.h"
#include "frame/keys_qt.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "main_window/calendar_window_form.h"

namespace main_window {

namespace {

bool TakesInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CalendarWindow::DragAllowed() const {
  const std::string& line = frame_.settings.UserData.size() > 46 ? frame_.settings.UserData[46] : std::string();
  return base::Right(line, 1) != "*";
}

int CalendarWindow::BoxIndexOf(QObject* o) const {
  for (int i = 0; i < kBoxCount; ++i)
    if (appt_[i] == o) return i;
  return -1;
}

void CalendarWindow::SetPointer(int i, bool ibeam) {
  if (i >= 0 && i < kBoxCount) appt_[i]->setCursor(ibeam ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void CalendarWindow::BoxGotFocus(int i) {
  frame::MainState& m = main_;
  frame::InputMailbox& in = frame_.input;
  if (window_.EngineRanOnce == 0 && !cbo_->isVisible()) return;
  cbo_->resize(Px(m.ComboBaseWidth), cbo_->height());
  if (i == 0 && window_.PressMarker == 0 && (m.ClickInProgress == 1 || m.YieldWithSelection == 1)) return;
  if (editBlock_.MovePending == 0) m.ForgetMouseMoves();
  const auto& open = frame_.dialog.Args.open;
  if (InEditorPosition() || open == 1) {
    frame_.dialog.Args.ForgetOpenMark();
  } else if (m.LastPressedBox != 0 && open != 2 && i == 0 && editBlock_.MovePending == 1 &&
             !(in.PendingCommand == frame::Code(frame::Command::kMoveToPreviousDay) && m.SelectedSlot == 1) &&
             !(in.PendingCommand == frame::Code(frame::Command::kMoveToNextDay) && m.SelectedSlot == 7)) {
    cbo_->show();
    cbo_->setFocus();
  } else if (i != m.SelectedSlot || open == 2) {
    frame_.dialog.Args.ForgetOpenMark();
    in.PostPseudoKey(frame::PseudoKey::kBoxFocus);
    const int old = m.SelectedSlot;
    SetPointer(old, false);
    if (m.ComboEdited == 1 && old >= 0 && old < kBoxCount) appt_[old]->setText(cbo_->currentText());
    m.ForgetComboEdit();
    if (old >= 0 && old / kColumns < kRows - 1) {
      xlabel_->hide();
      appt_[old + kColumns]->show();
    }
    m.SelectBoxAfter(i);
    if (i / kColumns < kRows - 1) {
      QLineEdit* below = appt_[i + kColumns];
      if (below->y() + Px(20) < appt_[i]->y() + timelabel_[0]->height()) {
        const int top = appt_[i]->y() + appt_[i]->height();
        xlabel_->setGeometry(appt_[i]->x(), top, below->width(), std::max(1, below->y() + below->height() - top));
        xlabel_->show();
        xlabel_->raise();
        below->hide();
      }
    }
    SetPointer(i, true);
    cbo_->blockSignals(true);
    cbo_->setCurrentIndex(-1);
    cbo_->setEditText(appt_[i]->text());
    cbo_->blockSignals(false);
    int left = appt_[i]->x();
    if (i % kColumns == 6) left -= static_cast<int>(std::floor(0.45 * appt_[0]->width()));
    // Typing goes into the combo laid over the box; the focus moving there is no box focus.
    placingCombo_ = true;
    cbo_->setGeometry(left, appt_[i]->y(), cbo_->width(), appt_[i]->height());
    cbo_->show();
    cbo_->raise();
    cbo_->setFocus();
    SelectComboText();
    placingCombo_ = false;
  }
  window_.PressMarker = 0;
  m.CountFocusTaken();
}

void CalendarWindow::BoxClick(int i) {
  frame::MainState& m = main_;
  frame::InputMailbox& in = frame_.input;
  m.StartBoxClick();
  if (!InEditorPosition() && i != m.SelectedSlot) {
    frame::AskTextViewerToEnd(m);
    m.RequestAbort();
    cbo_->resize(Px(m.ComboBaseWidth), cbo_->height());
    if (m.FocusCount > 0 || in.PendingKey == frame::Code(frame::PseudoKey::kSelectionKept)) {
      in.PostPseudoKey(frame::PseudoKey::kBoxClick);
      SetPointer(m.SelectedSlot, false);
      m.SelectBox(i);
      SetPointer(i, true);
      if (editBlock_.MovePending > 0 && in.PendingCommand == frame::Code(frame::Command::kNone)) in.PostPseudoKey(frame::PseudoKey::kDrop);
    }
  } else if (editBlock_.MovePending > 0 && in.PendingKey != frame::Code(frame::PseudoKey::kDrop)) {
    in.PostPseudoKey(frame::PseudoKey::kBoxFocus);
  }
}

void CalendarWindow::BoxMouseDown(int i, int button) {
  frame::MainState& m = main_;
  m.PressForDrag(i, DragAllowed());
  if (button == 2) return;
  window_.PressMarker = 13;
  // A press that is no drop gives the waiting move up: the appointment goes back.
  if (m.ApptMouseMoves < 5) putBackWaitingMove_();
  if (editBlock_.MovePending == 0) m.ForgetMouseMoves();
  if (InEditorPosition()) return;
  m.NoteBoxPressed(i);
}

void CalendarWindow::BoxMouseUp(int /*i*/) {
  frame::MainState& m = main_;
  m.ReleaseDragButton();
  if (InEditorPosition()) frame_.screen->Beep();
}

void CalendarWindow::BoxDragDrop(int i) {
  frame::MainState& m = main_;
  frame::InputMailbox& in = frame_.input;
  if (!DragAllowed()) return;
  if (InEditorPosition()) {
    frame_.screen->Beep();
    return;
  }
  // No lift while an engine call waits in a dialog: the drop changes nothing then.
  if (appointmentEdit_.EditorBusy) {
    frame_.screen->Beep();
    return;
  }
  m.DropOnBox(i);
  const auto& days = frame_.tables.MonthDays;
  const int shown = m.ShownMonth >= 0 && m.ShownMonth <= 13 ? days[m.ShownMonth] : 0;
  frame::PlaceCursorInWeek(m, grid_.GridDayOffset);
  const int monday = m.CursorDay - m.CursorColumn + 1;
  if (monday > shown) {
    grid_.AddressSecondHalf(shown);
    m.StartWeekOnDay(monday - shown);
  } else {
    grid_.AddressFirstHalf();
  }
  // The dragged appointment is lifted first; the loop completes the move at the target.
  editBlock_.Ask(calendar_data::EditOp::kMove);
  runEngine_();
  if (editBlock_.MovePending == 0) return;
  in.PostPseudoKey(frame::PseudoKey::kDrop);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Typing, a click or the wheel on the combo may choose among its items: they are put in
  // first when the start still holds them back.
  if ((pendingComboItems_ || clients::ListLoadPending(clients_)) && (watched == cbo_ || watched == cbo_->lineEdit()) && TakesInput(type))
    FillPendingComboItems();
  if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || (QApplication::focusWidget() && w != QApplication::focusWidget())) {
      return QMainWindow::eventFilter(watched, event);
    }
    // Keys that move through the menus belong to the menus: the menu bar takes the focus while
    // it is worked from the keyboard, and an open menu hands the keys it does not use (Left,
    // Right to the next title) on to it. Posted to the loop as well, they would move the
    // selected slot under the command about to be chosen.
    if (qobject_cast<QMenuBar*>(watched) || qobject_cast<QMenu*>(watched) || QApplication::activePopupWidget())
      return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress && watched == text1_) {
      // The names field hands its keys to the loop; Enter makes no line break.
      int shift = 0;
      if (clients::Text1KeyDown(frame_.input, frame::VirtualKeyFromQt(*key, &shift))) return true;
      return QMainWindow::eventFilter(watched, event);
    }
    if (type == QEvent::KeyPress && (watched == cbo_ || watched == cbo_->lineEdit()) && key->key() == Qt::Key_Right &&
        (key->modifiers() & Qt::ShiftModifier)) {
      const int border = Tw(label_[5]->x() + label_[5]->width());
      combo_->SetWidth(clients::WidenedComboWidth(combo_->Left(), main_.ComboBaseWidth, border));
    }
    if (type == QEvent::ShortcutOverride) {
      // The menu's shortcut keys win over the text boxes' own use of them.
      const QKeySequence seq(key->keyCombination());
      for (const QKeySequence& s : shortcuts_)
        if (s == seq) return true;
      return QMainWindow::eventFilter(watched, event);
    }
    // The key waits in the queue until the key reader takes it: two keys typed before it
    // looks are both read, in order.
    int shift = 0;
    const int vk = frame::VirtualKeyFromQt(*key, &shift);
    if (!frame_.input.PostKey(vk, shift)) QApplication::beep();
    // The loop moves the selection with these; the combo must not change its item.
    if (watched == cbo_ || watched == cbo_->lineEdit()) {
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
          key->key() == Qt::Key_PageDown)
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
  }
  if (type == QEvent::MouseButtonDblClick && (watched == cbo_ || watched == cbo_->lineEdit())) {
    clients::ComboDblClick(clients_, main_, frame_.input, *listEditor_);
  } else if (watched == text2_ && type == QEvent::FocusIn) {
    clients::Text2GotFocus(clients_);
  } else if (watched == text2_ && type == QEvent::FocusOut) {
    clients::Text2LostFocus(clients_, main_, *listEditor_);
  }
  // Only these events of the boxes are handled here; the many others (paints, moves, the
  // start's layouts) need no search for the box.
  const bool boxEvent = type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                        type == QEvent::MouseButtonRelease || type == QEvent::DragEnter || type == QEvent::DragMove ||
                        type == QEvent::Drop;
  const int i = boxEvent ? BoxIndexOf(watched) : -1;
  if (i < 0) return QMainWindow::eventFilter(watched, event);
  switch (type) {
    case QEvent::FocusIn:
      if (!placingCombo_) BoxGotFocus(i);
      break;
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      BoxMouseDown(i, me->button() == Qt::RightButton ? 2 : me->button() == Qt::MiddleButton ? 4 : 1);
      break;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      frame::MainState& m = main_;
      if ((me->buttons() & Qt::LeftButton) && m.DragStarted == 1 && m.DragSourceBox == i && DragAllowed()) {
        auto* drag = new QDrag(appt_[i]);
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("application/x-kevra-box"), QByteArray::number(i));
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
        m.EndDrag();
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      BoxMouseUp(i);
      BoxClick(i);
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* de = static_cast<QDropEvent*>(event);
      main_.DropOnBox(i);
      if (de->mimeData()->hasFormat(QStringLiteral("application/x-kevra-box")) && DragAllowed()) de->acceptProposedAction();
      else de->ignore();
      return true;
    }
    case QEvent::Drop:
      BoxDragDrop(i);
      static_cast<QDropEvent*>(event)->acceptProposedAction();
      return true;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace main_window
