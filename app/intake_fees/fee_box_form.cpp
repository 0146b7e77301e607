#include "intake_fees/fee_box_form.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include "frame/modal_stack_qt.h"
#include "record_editor/editor_state.h"
#include "frame/colour_scheme_qt.h"
#include "frame/keys_qt.h"
#include "frame/screen_text_qt.h"
#include "intake_fees/fee_box_session.h"
#include "platform/wait_qt.h"
#include "frame/frame_state.h"
#include "intake_fees/fee_box_state.h"

namespace intake_fees {

namespace {

constexpr int kTwipsPerPixel = 15;
int Px(int twips) { return twips / kTwipsPerPixel; }

enum class Kind { kLabel, kText, kCheck, kList, kButton };

Kind KindOf(FeeControl c) {
  switch (c) {
    case kText1_0: case kText1_1: case kText1_2: case kText1_3: case kText1_4: case kText1_5: case kText1_6:
      return Kind::kText;
    case kOption1: case kOption2: case kOption3: case kDefaultFirstCheck: case kDefaultAllCheck:
      return Kind::kCheck;
    case kInsurerBox:
      return Kind::kList;
    case kDoneButton: case kFontHelpButton:
      return Kind::kButton;
    default:
      return Kind::kLabel;
  }
}

QString Colour(uint32_t value) { return frame::ToQColor(value).name(); }

// The screen's font is wider than the one the box was drawn for: a one-line caption that
// does not fit its label widens the label, towards the left when the caption stands against
// the control on its right.
void FitCaption(QLabel* l) {
  const int need = l->fontMetrics().horizontalAdvance(l->text()) + l->contentsMargins().left() +
                   l->contentsMargins().right() + 2 * l->margin();
  const int more = need - l->width();
  if (more <= 0) return;
  QRect r = l->geometry();
  if (l->alignment() & Qt::AlignRight) r.setLeft(std::max(r.left() - more, 0));
  else r.setWidth(need);
  l->setGeometry(r);
}

// Counts a message or dialog of the box's own, during which its losing the focus is no
// finishing.
struct Asking {
  explicit Asking(int& n) : count(n) { ++count; }
  ~Asking() { --count; }
  Asking(const Asking&) = delete;
  Asking& operator=(const Asking&) = delete;
  int& count;
};

}  // namespace

FeeForm::FeeForm(const FeeBoxParts& parts, QWidget* parent) : QDialog(parent), st_(parts) {
  setObjectName(QStringLiteral("Fee"));
  setWindowTitle(QStringLiteral("Fee Info"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  setFont(font);
  setFixedSize(Px(kFeeBoxWidth), Px(kFeeBoxHeight));
  setStyleSheet(QStringLiteral("QDialog#Fee { background-color: %1; } QLabel, QCheckBox { color: %2; }")
                    .arg(Colour(kFeeBoxBack), Colour(kFeeBoxText)));

  for (int i = 0; i < kFeeControlCount; ++i) {
    const auto c = static_cast<FeeControl>(i);
    QWidget* w = nullptr;
    switch (KindOf(c)) {
      case Kind::kLabel: w = new QLabel(this); break;
      case Kind::kText: {
        auto* edit = new QLineEdit(this);
        connect(edit, &QLineEdit::textEdited, this, [this] {
          Pull();
          ShowEndDateForUnits(box_.view);
          Push();
        });
        w = edit;
        break;
      }
      case Kind::kCheck: {
        auto* check = new QCheckBox(this);
        if (c == kOption1 || c == kOption2)
          connect(check, &QCheckBox::clicked, this, [this, c] {
            Pull();
            ClickServiceOption(box_, c);
            Push();
          });
        w = check;
        break;
      }
      case Kind::kList: {
        insurers_ = new QComboBox(this);
        insurers_->setEditable(true);
        insurers_->setInsertPolicy(QComboBox::NoInsert);
        insurers_->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(Colour(kFeeBoxListBack)));
        insurers_->lineEdit()->installEventFilter(this);
        connect(insurers_->lineEdit(), &QLineEdit::textEdited, this, [this] { InsurerBoxEdited(st_.editor); });
        connect(insurers_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
          Pull();
          InsurerBoxClicked(st_.clients, st_.main, box_, index);
          Push();
        });
        w = insurers_;
        break;
      }
      case Kind::kButton: {
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        w = button;
        break;
      }
    }
    w->setObjectName(QString::fromLatin1(FeeControlName(c)));
    w->installEventFilter(this);
    controls_[static_cast<size_t>(i)] = w;
  }
  // The font name's prompt stands against its box.
  label(kFontNameLabel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  textBox(kText1_4)->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(Colour(kFeeBoxNameBack)));
  done_ = static_cast<QPushButton*>(control(kDoneButton));
  fontHelp_ = static_cast<QPushButton*>(control(kFontHelpButton));
  connect(done_, &QPushButton::clicked, this, [this] { FeeBoxFinished(st_.entryBox); });
  connect(fontHelp_, &QPushButton::clicked, this, [this] {
    Pull();
    {
      Asking asking(asking_);
      FeeBoxFontHelp(*st_.frame.screen, box_);
    }
    Push();
  });
  Push();
}

FeeForm::~FeeForm() = default;

QLineEdit* FeeForm::textBox(FeeControl c) const {
  return KindOf(c) == Kind::kText ? static_cast<QLineEdit*>(control(c)) : nullptr;
}
QCheckBox* FeeForm::checkBox(FeeControl c) const {
  return KindOf(c) == Kind::kCheck ? static_cast<QCheckBox*>(control(c)) : nullptr;
}
QLabel* FeeForm::label(FeeControl c) const {
  return KindOf(c) == Kind::kLabel ? static_cast<QLabel*>(control(c)) : nullptr;
}

void FeeForm::Pull() {
  FeeBoxView& v = box_.view;
  for (int i = 0; i < kFeeControlCount; ++i) {
    const auto c = static_cast<FeeControl>(i);
    switch (KindOf(c)) {
      case Kind::kText: v[c].text = frame::FromQString(textBox(c)->text()); break;
      case Kind::kCheck: v[c].checked = checkBox(c)->isChecked(); break;
      case Kind::kList:
        v.insurerIndex = insurers_->currentIndex();
        v[c].text = frame::FromQString(insurers_->currentText());
        break;
      default: break;
    }
  }
}

void FeeForm::Push() {
  const FeeBoxView& v = box_.view;
  const QString caption = frame::ToQString(v.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  for (int i = 0; i < kFeeControlCount; ++i) {
    const auto c = static_cast<FeeControl>(i);
    const FeeBoxControl& m = v[c];
    QWidget* w = control(c);
    const QSignalBlocker blocker(w);
    w->setGeometry(Px(m.left), Px(m.top), Px(m.width), Px(m.height));
    w->setHidden(!m.visible);
    const QString text = frame::ToQString(m.text);
    switch (KindOf(c)) {
      case Kind::kLabel: {
        QLabel* l = label(c);
        if (l->text() != text) l->setText(text);
        // A label made for more than one line wraps its caption, as the designed one does.
        l->setWordWrap(m.wordWrap || m.height >= 2 * 255);
        // A label without a caption shows nothing, and left up it would lie over the boxes it
        // shares its place with and take their clicks.
        if (text.isEmpty()) l->hide();
        else if (!l->wordWrap()) FitCaption(l);
        break;
      }
      case Kind::kText:
        // Only a changed text is set, so that the cursor stays where the user types.
        if (textBox(c)->text() != text) textBox(c)->setText(text);
        break;
      case Kind::kCheck:
        checkBox(c)->setText(text);
        checkBox(c)->setChecked(m.checked);
        break;
      case Kind::kList: {
        const QSignalBlocker editBlocker(insurers_->lineEdit());
        QStringList items;
        for (const std::string& item : v.insurerItems) items << frame::ToQString(item);
        QStringList shown;
        for (int k = 0; k < insurers_->count(); ++k) shown << insurers_->itemText(k);
        if (shown != items) {
          insurers_->clear();
          insurers_->addItems(items);
        }
        if (insurers_->currentIndex() != v.insurerIndex) insurers_->setCurrentIndex(v.insurerIndex);
        if (insurers_->currentText() != text) insurers_->setEditText(text);
        break;
      }
      case Kind::kButton:
        static_cast<QPushButton*>(w)->setText(text);
        break;
    }
  }
}

FeeKeyPlace FeeForm::PlaceOf(QObject* watched) const {
  if (watched == insurers_) return FeeKeyPlace::kInsurerBox;
  for (int i = 0; i < kFeeControlCount; ++i) {
    const auto c = static_cast<FeeControl>(i);
    if (watched == control(c)) return KindOf(c) == Kind::kText ? FeeKeyPlace::kTextBox : FeeKeyPlace::kOtherControl;
  }
  return FeeKeyPlace::kForm;
}

void FeeForm::HandleKey(FeeKeyPlace place, QKeyEvent* event, bool* consume) {
  int shift = 0;
  const int vk = frame::VirtualKeyFromQt(*event, &shift);
  if (vk == 0) return;
  Pull();
  FeeBoxKeyDown(st_.entryBox, st_.frame.input, st_.feeBox, st_.editor, box_, place, vk, shift);
  // Enter and Escape are the box's own keys, not the dialog's default button or Cancel; the
  // insurer list's moving keys end the box on the company shown, so the list stays on it.
  *consume = vk == frame::kVkReturn || vk == frame::kVkEscape ||
             (place == FeeKeyPlace::kInsurerBox && shift == 0 && (vk == frame::kVkUp || vk == frame::kVkDown));
}

bool FeeForm::eventFilter(QObject* watched, QEvent* event) {
  // The insurer box's keys come to the box itself (its text line is its focus proxy); one that
  // reached the text line first comes on to the box when the line leaves it.
  if (event->type() == QEvent::KeyPress && watched != insurers_->lineEdit()) {
    const FeeKeyPlace place = PlaceOf(watched);
    if (place != FeeKeyPlace::kForm) {
      bool consume = false;
      HandleKey(place, static_cast<QKeyEvent*>(event), &consume);
      if (consume) return true;
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == insurers_->lineEdit()) {
    Pull();
    InsurerBoxDoubleClicked(st_.clients, st_.entryBox, st_.frame.input, box_, insurers_->currentIndex());
    Push();
  }
  return QDialog::eventFilter(watched, event);
}

void FeeForm::keyPressEvent(QKeyEvent* event) {
  // A key a control left unhandled comes on here; it was seen there already.
  QWidget* focus = focusWidget();
  if (focus == nullptr || focus == this) {
    bool consume = false;
    HandleKey(FeeKeyPlace::kForm, event, &consume);
    if (consume) return;
  }
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void FeeForm::closeEvent(QCloseEvent* event) {
  if (waiting_) FeeBoxGivenUp(st_.entryBox);
  event->accept();
}

bool FeeForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate && waiting_ && asking_ == 0) FeeBoxFinished(st_.entryBox);
  return QDialog::event(event);
}

void FeeForm::reject() {
  if (waiting_) FeeBoxGivenUp(st_.entryBox);
}

void FeeForm::FocusFirstBox() {
  FeeControl first = kText1_0;
  switch (box_.where.mode) {
    case FeeBoxMode::kInsurerSelection: first = kInsurerBox; break;
    case FeeBoxMode::kProcedureEntry: first = kText1_4; break;
    case FeeBoxMode::kPrintAppearance: first = box_.where.row == 57 ? kText1_4 : kText1_0; break;
    default: break;
  }
  control(first)->setFocus();
}

void FeeForm::Start() {
  {
    Asking asking(asking_);
    OpenFeeBox(*st_.frame.screen, st_.clients, st_.record, st_.entryBox, st_.editor, st_.main, box_);
  }
  Push();
  // Centred on the window it was opened from.
  QRect owner;
  if (QWidget* active = QApplication::activeWindow(); active && active != this) owner = active->frameGeometry();
  else if (QScreen* s = QGuiApplication::primaryScreen()) owner = s->availableGeometry();
  if (owner.isValid()) move(owner.center() - QPoint(width() / 2, height() / 2));
  frame::ShowOnTop(this);
  FocusFirstBox();
  if (box_.where.mode == FeeBoxMode::kInsurerSelection) st_.editor.ForgetCellEdit();
}

void FeeForm::Run() {
  // FileEditMode goes back to the caller however the box ends, an error included.
  struct CallerModeGuard {
    record_editor::EditorState& editor;
    int16_t callerMode;
    bool closed = false;
    ~CallerModeGuard() {
      if (!closed) editor.EnterMode(callerMode);
    }
  } guard{st_.editor, st_.editor.FileEditMode};
  Start();
  waiting_ = true;
  for (;;) {
    const bool ended = platform::WaitUntil([this] {
      Pull();
      return FeeBoxPass(st_.entryBox, st_.main, box_);
    });
    // The program is quitting: the box gives up like a closed window.
    if (!ended) FeeBoxGivenUp(st_.entryBox);
    bool closed = false;
    {
      Asking asking(asking_);
      closed = CloseFeeBox(st_.frame, st_.entryBox, st_.editor, st_.main, st_.print, st_.feeBox, box_);
    }
    if (closed) break;
    Push();
  }
  guard.closed = true;
  waiting_ = false;
  Push();
  hide();
}

void RunFeeBox(const FeeBoxParts& parts) {
  // The box belongs to the window it was opened from (the File Edit Screen, the claim form):
  // the window system keeps it over that window, and that window's modality does not block it.
  FeeForm form(parts, frame::TopModalWindow());
  form.Run();
}

void ConnectFeeBox(const FeeBoxParts& parts) {
  parts.feeBox.Show = [parts] { RunFeeBox(parts); };
}

}  // namespace intake_fees
