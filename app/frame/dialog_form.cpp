#include "frame/dialog_form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <cmath>

#include "frame/modal_stack_qt.h"
#include "frame/frame_state.h"
#include "frame/demo_script.h"
#include "frame/keys_qt.h"
#include "frame/protocol.h"
#include "frame/screen_text_qt.h"
#include "base/text.h"
#include "platform/wait_qt.h"

namespace frame {

using namespace base;

namespace {

std::function<void(DialogForm&)>& WaitingHook() {
  static std::function<void(DialogForm&)> hook;
  return hook;
}

// The drop-down of the client list tells the box before it opens.
class ClientCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> beforePopup;
  void showPopup() override {
    if (beforePopup) beforePopup();
    QComboBox::showPopup();
  }
};

const char* kHighlightStyle = "background-color: rgb(255, 255, 192);";

}  // namespace

void DialogForm::SetWaitingHook(std::function<void(DialogForm&)> hook) { WaitingHook() = std::move(hook); }

DialogForm::DialogForm(FrameState& st, DialogArgs& args)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      st_(st),
      args_(args) {
  setObjectName(QStringLiteral("dialogf"));
  setWindowTitle(QStringLiteral("KEVRA dialog box"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(128, 0, 0));
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(st.dialog.Options.fontPoints);
  f.setBold(true);
  setFont(f);

  for (int i = 0; i < 3; ++i) {
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    labels_[i]->setWordWrap(true);
    labels_[i]->setTextFormat(Qt::PlainText);
    labels_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labels_[i]->hide();
  }
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->hide();
  text1_->installEventFilter(this);

  auto* combo = new ClientCombo(this);
  combo->setObjectName(QStringLiteral("CBOCLIENTS4"));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(0, 255, 0); }"));
  combo->beforePopup = [this] { OnListDropDown(); };
  combo->hide();
  combo->installEventFilter(this);
  combo->view()->installEventFilter(this);
  combo->view()->viewport()->installEventFilter(this);
  list_ = combo;
  connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this](int row) { OnListPicked(row, false); });

  for (int i = 0; i < kMaxShownButtons; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("butarray%1").arg(i));
    b->setAutoDefault(false);
    b->hide();
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, i] { OnButtonClicked(i); });
    buttons_[i] = b;
  }
}

DialogForm::~DialogForm() = default;

bool DialogForm::Replaying() const { return st_.dialog.Options.demonstration && st_.dialog.DemoMode == 1; }

QWidget* DialogForm::MainWindow() const {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->objectName() == QLatin1String("calendar")) return w;
  return nullptr;
}

void DialogForm::Run() {
  if (args_.layout < 0) {
    args_.result = args_.layout;
    return;
  }
  // Opening: main window disabled (never created here), arrow pointer, nothing chosen.
  QWidget* main = MainWindow();
  if (main) main->setEnabled(false);
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  st_.dialog.chosen = 1001;

  LayOut();
  BeforeWait();
  Wait();
  AfterWait();

  args_.result = args_.layout;
  args_.layout = -1;
  hide();
  if (main) main->setEnabled(true);
  ReturnFocusToTop();
  QApplication::restoreOverrideCursor();
  if (endProgram_) st_.input.RequestEnd();
}

void DialogForm::LayOut() {
  codes_ = ReadDialogCodes(args_.kind, args_.answer, args_.layout, st_.dialog.DialogCaptions);
  const DialogBoxOptions& options = st_.dialog.Options;
  if (!options.listAnswer) codes_.clientList = false;
  st_.dialog.highlight = 0;
  defaultButton_ = -1;

  QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
  const double dpi = scr ? scr->logicalDotsPerInchY() : 96.0;
  tpp_ = static_cast<int>(std::lround(1440.0 / (dpi > 0 ? dpi : 96.0)));
  if (tpp_ <= 0) tpp_ = 15;
  const QRect screenRect = scr ? scr->geometry() : QRect(0, 0, 1024, 768);
  const QFontMetrics fm(font());

  DialogMetrics m;
  m.screenWidth = screenRect.width() * tpp_;
  m.screenHeight = screenRect.height() * tpp_;
  m.p = 15 * tpp_;
  m.narrowRatio = options.narrowWidth;
  m.lineHeight = static_cast<int>(std::lround(font().pointSizeF() * tpp_));
  m.zeroWidth = fm.horizontalAdvance(QStringLiteral("0")) * tpp_;
  const int n = static_cast<int>(codes_.captions.size());
  const std::string pad(CaptionPadding(n), ' ');
  for (const std::string& cap : codes_.captions)
    m.captionWidths.push_back(fm.horizontalAdvance(ToQString(cap + pad)) * tpp_);

  const std::string shown = DialogShownText(args_.line1, args_.line2, args_.line3, args_.line4);
  const std::string measured = DialogMeasuredText(args_.line1, args_.line2, args_.line3, args_.line4);
  // The width the text wraps in is known before the height: the ratio does not depend on it.
  {
    DialogGeometry pre = LayOutDialog(codes_, Len(shown), args_.code, m, false);
    QString mt = ToQString(measured);
    mt.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int wrapPx = std::max(1, pre.message.width / tpp_);
    QRect r = fm.boundingRect(QRect(0, 0, wrapPx, 100000), Qt::TextWordWrap, mt);
    m.messageHeight = r.height() * tpp_;
  }
  const bool placeLow = !options.alwaysCentred && (st_.dialog.KevraMode[1] == 1 || st_.dialog.DemoMode == 1);
  geometry_ = LayOutDialog(codes_, Len(shown), args_.code, m, placeLow);
  const DialogGeometry& g = geometry_;
  auto px = [this](int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / tpp_)); };

  // Message blocks; the rules count the doubled ampersands, the label shows them once.
  const std::vector<std::string> blocks = SplitMessageBlocks(shown);
  int top = g.message.top;
  for (int i = 0; i < 3; ++i) {
    QLabel* l = labels_[i];
    std::string b = i < static_cast<int>(blocks.size()) ? blocks[i] : std::string();
    l->setText(ToQString(Replace(b, "&&", "&")));
    const int w = px(g.message.width);
    const int h = l->heightForWidth(w) > 0 ? l->heightForWidth(w) : l->sizeHint().height();
    l->setGeometry(px(g.message.left), px(top), w, b.empty() ? 0 : h);
    l->setVisible(i == 0 || !b.empty());
    top += b.empty() ? 0 : h * tpp_;
  }
  // The later blocks stay where the first one's own text ends; the first block's area then
  // takes the height of the whole message, which is what the box was sized by.
  labels_[0]->resize(labels_[0]->width(), px(std::max(g.message.height, m.lineHeight)));

  // Answer box and client list.
  if (codes_.answerBox) {
    const QRect ab(px(g.answerBox.left), px(g.answerBox.top), px(g.answerBox.width), px(g.answerBox.height));
    text1_->setText(ToQString(codes_.defaultAnswer));
    text1_->setEchoMode(codes_.masked ? QLineEdit::Password : QLineEdit::Normal);
    text1_->setGeometry(ab);
    if (codes_.clientList) {
      list_->clear();
      for (const std::string& item : st_.links.clients->Items()) list_->addItem(ToQString(item));
      list_->setCurrentIndex(-1);
      list_->setEditText(ToQString(codes_.defaultAnswer));
      list_->setGeometry(ab.x(), ab.y(), ab.width(), list_->sizeHint().height());
      text1_->resize(ab.width(), list_->height());
      // The list takes the answer box's place: the box stays hidden under it, keeping the
      // default answer that the answer rules test. Shown, it would take the focus by Tab and
      // take typing that nobody sees.
      text1_->hide();
      list_->show();
      list_->raise();
    } else {
      text1_->show();
    }
  }

  // Buttons.
  buttonCount_ = codes_.ShownButtons();
  for (int i = 0; i < kMaxShownButtons; ++i) {
    QPushButton* b = buttons_[i];
    if (i < buttonCount_) {
      const DialogRect& r = g.buttons[i];
      b->setText(ToQString(codes_.captions[i]));
      b->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
      b->setStyleSheet(QString());
      b->show();
    } else {
      b->hide();
    }
  }
  if (codes_.startHighlight > 0) SetHighlight(codes_.startHighlight);

  setGeometry(px(g.left), px(g.top), px(g.width), px(g.height));
  laidOutSize_ = size();
}

void DialogForm::BringToFront() {
  // Without a window system there is nothing to stack.
  static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
  if (canRaise) raise();
}

void DialogForm::ColourButton(int number, bool highlighted) {
  if (number < 1 || number > buttonCount_) return;
  buttons_[number - 1]->setStyleSheet(highlighted ? QString::fromLatin1(kHighlightStyle) : QString());
}

void DialogForm::SetHighlight(int number) {
  if (number < 1 || number > buttonCount_) return;
  int16_t& h = st_.dialog.highlight;
  ColourButton(h > 0 ? h : buttonCount_, false);
  ColourButton(number, true);
  h = static_cast<int16_t>(number);
  defaultButton_ = number - 1;
}

void DialogForm::BeforeWait() {
  platform::Yield();
  if (codes_.answerBox) OnAnswerFocus(codes_.clientList);
  if (defaultButton_ < 0) SetHighlight(1);
  // On top of whatever form asked, and the only window that takes input until answered.
  ShowOnTop(this);
  st_.dialog.chosen = 1001;
  st_.input.ClearPendingKey();
  st_.input.Keys.clear();  // keys typed before the box was up are not its answer
  firstKey_ = 0;
  FocusStart();
  platform::Yield();
  laidOutSize_ = size();
}

void DialogForm::FocusStart() {
  if (codes_.answerBox) {
    if (codes_.clientList) list_->setFocus(Qt::OtherFocusReason);
    else text1_->setFocus(Qt::OtherFocusReason);
  } else if (st_.dialog.highlight >= 1 && st_.dialog.highlight <= buttonCount_) {
    buttons_[st_.dialog.highlight - 1]->setFocus(Qt::OtherFocusReason);
  }
}

void DialogForm::Wait() {
  waiting_ = true;
  if (WaitingHook()) WaitingHook()(*this);
  InputMailbox& in = st_.input;
  int16_t& key = in.PendingKey;
  for (;;) {
    if (Replaying()) {
      // The replay answers the box itself; the events that arrived meanwhile are handled first.
      platform::Yield();
    } else {
      // Sleeps until the user answers: a key, a click, a pick in the list, a resize.
      const bool woke = platform::WaitUntil([this, &in] {
        return in.PendingKey != frame::Code(frame::PseudoKey::kNone) || in.HasKeys() || !st_.dialog.DepositDateText.empty() ||
               Replaying() || closed_;
      });
      if (!woke) {
        // The program is quitting: the box answers as cancelled.
        endProgram_ = true;
        key = 27;
        break;
      }
      KeyPress pressed;
      if (key == 0 && in.TakeKey(pressed)) key = static_cast<int16_t>(DialogKeyValue(pressed.virtualKey, pressed.shift));
    }
    if (closed_) {
      // Its window was closed: the box answers as cancelled (AfterWait).
      key = 27;
      break;
    }
    BringToFront();
    if (Replaying()) {
      DemoBoxContext ctx;
      ctx.answerBoxShown = codes_.answerBox;
      std::string text = FromQString(text1_->text());
      ctx.answerText = &text;
      ctx.firstKey = &firstKey_;
      ctx.showPrintMenu = [this](bool on) {
        for (QWidget* w : QApplication::allWidgets())
          if (w->objectName() == QLatin1String("menu5list")) w->setVisible(on);
      };
      DemoStep step = DialogDemoStep(st_, ctx);
      if (codes_.answerBox && FromQString(text1_->text()) != text) {
        text1_->setText(ToQString(text));
        if (codes_.clientList) list_->setEditText(ToQString(text));
      }
      if (step == DemoStep::kEndProgram) {
        endProgram_ = true;
        key = 27;
        break;
      }
      if (step == DemoStep::kEndCycle) continue;
    }
    if (!st_.dialog.DepositDateText.empty()) {
      key = 13;
      text1_->setText(ToQString(st_.dialog.DepositDateText));
      if (codes_.clientList) list_->setEditText(ToQString(st_.dialog.DepositDateText));
    }
    if (key == 0 && firstKey_ == 0) continue;
    if (firstKey_ == 0) firstKey_ = key;
    if (key == 0) continue;
    if (key == 13 || key == 255 || !codes_.answerBox) break;
    // A character typed into the answer box: it is read, and the wait goes on for the next.
    if (!Replaying()) key = 0;
  }
  waiting_ = false;
}

void DialogForm::AfterWait() {
  const int K = st_.input.PendingKey;
  platform::Yield();
  if (K == 13) st_.dialog.chosen = static_cast<int16_t>(st_.dialog.highlight > 0 ? st_.dialog.highlight - 1 : 0);
  st_.input.LastKeyCode = firstKey_;

  DialogAction a;
  a.key = K;
  a.chosen = st_.dialog.chosen == 1001 ? -1 : st_.dialog.chosen;
  a.highlight = st_.dialog.highlight;
  a.answerBoxText = codes_.answerBox ? FromQString(text1_->text()) : std::string();
  a.listText = codes_.clientList ? FromQString(list_->currentText()) : std::string();
  a.demo = Replaying();
  DialogOutcome out = WorkOutAnswer(codes_, args_.layout, a);
  st_.dialog.TypedAnswer = out.typedAnswer;
  if (out.listTextChanged) {
    list_->setEditText(ToQString(out.answer));
    text1_->setText(ToQString(out.answer));
  }
  if (endProgram_ || closed_) {
    out.answer = std::string(1, '\x1b');
    out.code = 1;
    out.layout = 27;
  } else if (Replaying() && out.answer.size() == 1 && Val(out.answer) > 0) {
    if (!DemoPause(st_)) {
      endProgram_ = true;
      st_.input.RequestEnd();
    }
  }
  for (QPushButton* b : buttons_) b->hide();
  args_.answer = out.answer;
  args_.code = out.code;
  args_.layout = out.layout;
  st_.dialog.KevraMode[1] = 0;
  if (st_.dialog.DemoMode == -1) st_.dialog.DemoMode = 1;
}

void DialogForm::PostKey(const QKeyEvent& event) {
  int shift = 0;
  const int vk = VirtualKeyFromQt(event, &shift);
  // Tab only moves between the buttons and the answer box.
  if (vk == 0 || vk == kVkTab) return;
  // The wait reads it from the queue, after any key typed before it.
  if (DialogKeyValue(vk, shift) != 0 && !st_.input.PostKey(vk, shift)) QApplication::beep();
}

bool DialogForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched == list_->view() || watched == list_ || watched == text1_ ||
          qobject_cast<QPushButton*>(watched))
        PostKey(*static_cast<QKeyEvent*>(event));
      break;
    case QEvent::FocusIn:
      if (watched == text1_) {
        OnAnswerFocus(false);
      } else if (watched == list_) {
        OnAnswerFocus(true);
      } else {
        for (int i = 0; i < buttonCount_; ++i)
          if (watched == buttons_[i]) OnButtonFocus(i);
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == list_->view()->viewport()) {
        const QModelIndex idx = list_->view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (idx.isValid()) {
          OnListPicked(idx.row(), true);
          list_->hidePopup();
          return true;
        }
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void DialogForm::keyPressEvent(QKeyEvent* event) {
  // Keys that a child already read come here only because the child left them.
  QWidget* f = QApplication::focusWidget();
  if (!f || f == this || !isAncestorOf(f)) PostKey(*event);
  event->accept();
}

void DialogForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The user resizing the box answers it as Enter; the box's own placing does not.
  if (waiting_ && event->size() != laidOutSize_) st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
}

void DialogForm::closeEvent(QCloseEvent* event) {
  // The box has no close button, but the window system can still close it (Alt+F4, the
  // session ending). That ends the wait with the answer of a Cancel button, which every
  // caller reads as cancelled, even in a typed-answer box where Escape alone does not end
  // the wait: closing never chooses a button or takes the typed text. The window stays
  // until the run is over and hides it.
  if (waiting_) closed_ = true;
  event->ignore();
}

void DialogForm::OnButtonClicked(int index) {
  if (index < 0 || index >= buttonCount_) return;
  st_.input.PostKeyCode(static_cast<int16_t>(ButtonClickKey(codes_.captions[index])));
  st_.dialog.chosen = static_cast<int16_t>(index);
}

void DialogForm::OnButtonFocus(int index) { SetHighlight(index + 1); }

void DialogForm::OnAnswerFocus(bool list) {
  const int next = HighlightOnAnswerFocus(codes_, st_.dialog.highlight, list);
  SetHighlight(next);
}

void DialogForm::OnListDropDown() {
  ClientDirectory& directory = *st_.links.clients;
  const std::string text = FromQString(list_->currentText());
  if (!text.empty() && text[0] != '>') {
    const int16_t index = directory.FindClient(text);
    directory.SetEditListIndex(static_cast<int16_t>(index > 0 ? index - 1 : 0));
  } else if (list_->count() > 0 && list_->currentIndex() < 0) {
    list_->setCurrentIndex(0);
    directory.SetEditListIndex(0);
  }
  const int16_t editIndex = directory.EditListIndex();
  if (editIndex >= 0 && editIndex < list_->count()) list_->setCurrentIndex(editIndex);
}

void DialogForm::OnListPicked(int row, bool doubleClick) {
  if (row < 0 || row >= list_->count()) return;
  st_.links.clients->Pick(static_cast<int16_t>(row), doubleClick);
  list_->setCurrentIndex(row);
  list_->setEditText(list_->itemText(row));
  if (doubleClick) st_.input.PostPseudoKey(frame::PseudoKey::kEnter);
}

}  // namespace frame
