#include "intake_fees/client_info_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "frame/modal_stack_qt.h"
#include "frame/frame_state.h"
#include "frame/keys_qt.h"
#include "frame/screen_text_qt.h"
#include "platform/wait_qt.h"

namespace intake_fees {

namespace {

std::function<void(ClientInfoWindow&)>& WaitingHook() {
  static std::function<void(ClientInfoWindow&)> hook;
  return hook;
}

const char* kBoxStyle = "QLineEdit { background-color: rgb(224, 224, 224); color: black; }";
const char* kInsurerStyle = "QLineEdit { background-color: rgb(128, 255, 128); color: black; }";

QColor ColourOf(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A help text as the line shows it: a doubled ampersand is one.
QString Shown(const std::string& text) { return frame::ToQString(text).replace(QStringLiteral("&&"), QStringLiteral("&")); }

void SetCaption(QLabel* l, const std::string& text) {
  const QString q = frame::ToQString(text);
  if (l->text() != q) l->setText(q);
}

// The form's dark red ground, yellow captions and bold font; the form itself takes the keys.
void GiveFormItsLook(QWidget& form) {
  form.setAutoFillBackground(true);
  QPalette pal = form.palette();
  pal.setColor(QPalette::Window, QColor(128, 0, 0));
  pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
  form.setPalette(pal);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(9.75);
  f.setBold(true);
  form.setFont(f);
  form.setFocusPolicy(Qt::StrongFocus);
}

// A plain-text caption that wraps, in white or in the form's yellow.
QLabel* NewCaption(QWidget* form, const QString& name, bool white) {
  auto* l = new QLabel(form);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (white) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
  }
  return l;
}

// An entry box whose keys the form sees first.
QLineEdit* NewEntryBox(QWidget* form, const QString& name, const char* style) {
  auto* t = new QLineEdit(form);
  t->setObjectName(name);
  t->setStyleSheet(QString::fromLatin1(style));
  t->installEventFilter(form);
  return t;
}

// A tick box with a white caption.
QCheckBox* NewTickBox(QWidget* form, const QString& name) {
  auto* c = new QCheckBox(form);
  c->setObjectName(name);
  QPalette p = c->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  c->setPalette(p);
  return c;
}

// Tab moves from each control to the next one in the list.
void ChainTabOrder(const std::vector<QWidget*>& order) {
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace

void ClientInfoWindow::SetWaitingHook(std::function<void(ClientInfoWindow&)> hook) { WaitingHook() = std::move(hook); }

ClientInfoWindow::ClientInfoWindow(frame::FrameState& st, ClientInfoEntry& entry)
    : QWidget(nullptr, Qt::Window), st_(st), entry_(entry) {
  setObjectName(QStringLiteral("ClientInfo"));
  GiveFormItsLook(*this);
  auto label = [this](const QString& name, bool white) { return NewCaption(this, name, white); };
  auto box = [this](const QString& name, const char* style) { return NewEntryBox(this, name, style); };
  auto check = [this](const QString& name) { return NewTickBox(this, name); };

  for (int i = 0; i < 12; ++i) entryCaptions_[static_cast<size_t>(i)] = label(QStringLiteral("Label1_%1").arg(i), i == 10);
  for (int i = 0; i < 11; ++i) {
    QLineEdit* t = box(QStringLiteral("Text1_%1").arg(i), kBoxStyle);
    entryBoxes_[static_cast<size_t>(i)] = t;
    connect(t, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      if (refreshing_) return;
      entry_.TextChanged(i, frame::FromQString(text));
      After();
    });
  }
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(this);
    o->setObjectName(QStringLiteral("Option1_%1").arg(i));
    QPalette p = o->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
    o->setPalette(p);
    billingChoices_[static_cast<size_t>(i)] = o;
    connect(o, &QRadioButton::clicked, this, [this, i] {
      if (refreshing_) return;
      entry_.OptionClicked(i);
      After();
    });
  }
  insurerCaption_ = label(QStringLiteral("insurcolabel"), false);
  insurerList_ = new QComboBox(this);
  insurerList_->setObjectName(QStringLiteral("cboclients9"));
  insurerList_->setEditable(true);
  insurerList_->setInsertPolicy(QComboBox::NoInsert);
  // Keys typed into the list reach its edit line first.
  insurerList_->lineEdit()->installEventFilter(this);
  connect(insurerList_, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
    if (refreshing_) return;
    entry_.InsurerListClicked(row);
    After();
  });
  connect(insurerList_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (refreshing_) return;
    entry_.InsurerListTextChanged(frame::FromQString(text));
  });
  insurerBox_ = box(QStringLiteral("insurcotext"), kInsurerStyle);
  // The list sits under the box; Tab reaches the list, not the box.
  insurerBox_->setFocusPolicy(Qt::ClickFocus);
  connect(insurerBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (refreshing_) return;
    entry_.InsurerBoxChanged(frame::FromQString(text));
  });
  const std::pair<QCheckBox**, FormCheck> checks[3] = {
      {&facility_, FormCheck::kFacility}, {&useLastName_, FormCheck::kUseLastName}, {&useCode_, FormCheck::kUseCode}};
  const char* checkNames[3] = {"checkoffice1", "UseLast2", "Check2"};
  for (int n = 0; n < 3; ++n) {
    QCheckBox* c = check(QString::fromLatin1(checkNames[n]));
    *checks[n].first = c;
    const FormCheck which = checks[n].second;
    connect(c, &QCheckBox::clicked, this, [this, which](bool ticked) {
      if (refreshing_) return;
      entry_.CheckClicked(which, ticked);
      After();
    });
  }
  helpLine_ = label(QStringLiteral("Codenotes"), false);
  exitButton_ = new QPushButton(this);
  exitButton_->setObjectName(QStringLiteral("Command2"));
  exitButton_->setAutoDefault(false);
  connect(exitButton_, &QPushButton::clicked, this, [this] {
    entry_.ExitClicked();
    After();
  });
  doneButton_ = new QPushButton(this);
  doneButton_->setObjectName(QStringLiteral("Command1"));
  doneButton_->setAutoDefault(false);
  connect(doneButton_, &QPushButton::clicked, this, [this] {
    entry_.Done();
    After();
  });
  for (int i = 0; i < 9; ++i) {
    feeCaptions_[static_cast<size_t>(i)] = label(QStringLiteral("Label2_%1").arg(i), true);
    QCheckBox* c = check(QStringLiteral("Check1_%1").arg(i));
    feeTicks_[static_cast<size_t>(i)] = c;
    connect(c, &QCheckBox::clicked, this, [this, i](bool ticked) { entry_.c.Check1[static_cast<size_t>(i)].value = ticked; });
    QLineEdit* t = box(QStringLiteral("Text2_%1").arg(i), kBoxStyle);
    feeBoxes_[static_cast<size_t>(i)] = t;
    connect(t, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { entry_.c.Text2[static_cast<size_t>(i)].text = frame::FromQString(text); });
  }
  QFont underlined = font();
  underlined.setUnderline(true);
  feeCaptions_[0]->setFont(underlined);
  firstVisitHint_ = label(QStringLiteral("Label3"), true);
  // Tab walks the form as it is read: the left-hand boxes down, then the right-hand ones, the
  // billing choices, the fee boxes and the buttons.
  std::vector<QWidget*> order;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9}) order.push_back(entryBoxes_[static_cast<size_t>(i)]);
  for (QRadioButton* o : billingChoices_) order.push_back(o);
  order.push_back(insurerList_);
  for (QCheckBox* c : {facility_, useLastName_, useCode_}) order.push_back(c);
  for (size_t i = 0; i < 9; ++i) {
    order.push_back(feeTicks_[i]);
    order.push_back(feeBoxes_[i]);
  }
  order.push_back(doneButton_);
  order.push_back(exitButton_);
  ChainTabOrder(order);
  Refresh();
}

ClientInfoWindow::~ClientInfoWindow() {
  // The children go after this: their last events must not reach the entry.
  refreshing_ = true;
}

void ClientInfoWindow::Place(QWidget* w, const FormControl& c) {
  QRect r(c.left / kTwipsPerPixel, c.top / kTwipsPerPixel, c.width / kTwipsPerPixel, c.height / kTwipsPerPixel);
  // Captions keep their designed place but are never cut: the screen's font may be wider
  // than the one the places were designed for.
  auto* label = qobject_cast<QLabel*>(w);
  const bool oneLine = label && c.height <= 255;
  if (label) label->setWordWrap(!oneLine);
  if (oneLine || qobject_cast<QAbstractButton*>(w)) {
    const QSize hint = w->sizeHint();
    r.setWidth(std::max(r.width(), hint.width()));
    // A check box or option keeps its designed height: its caption fits it, and the style's
    // taller hint would lay it over the line below.
    if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w)) r.setHeight(std::max(r.height(), hint.height()));
  }
  if (w->geometry() != r) w->setGeometry(r);
  if (w->isVisibleTo(this) != c.visible) w->setVisible(c.visible);
}

void ClientInfoWindow::Refresh() {
  refreshing_ = true;
  const ClientInfoControls& c = entry_.c;
  setWindowTitle(frame::ToQString(c.caption));
  setMinimumSize(c.formWidth / kTwipsPerPixel, c.formHeight / kTwipsPerPixel);
  for (size_t i = 0; i < entryCaptions_.size(); ++i) {
    SetCaption(entryCaptions_[i], c.Label1[i].text);
    Place(entryCaptions_[i], c.Label1[i]);
  }
  for (size_t i = 0; i < entryBoxes_.size(); ++i) {
    Place(entryBoxes_[i], c.entryBoxes[i]);
    // A telephone box shows a whole number with its area code ("(217) 555-0111"): it takes
    // the room it needs, up to the next column.
    if ((i == 2 || i == 3) && c.Label1[i].text.find("Telephone") != std::string::npos) {
      QLineEdit* box = entryBoxes_[i];
      const int need = box->fontMetrics().horizontalAdvance(QStringLiteral("(000) 000-0000 ")) + 12;
      const int nextColumn = (i == 2 ? c.entryBoxes[1].left : c.entryBoxes[6].left) / kTwipsPerPixel - 4;
      const int width = std::min(std::max(box->width(), need), std::max(box->width(), nextColumn - box->x()));
      if (width != box->width()) box->resize(width, box->height());
    }
    const QString t = frame::ToQString(c.entryBoxes[i].text);
    if (entryBoxes_[i]->text() != t) entryBoxes_[i]->setText(t);
  }
  for (size_t i = 0; i < billingChoices_.size(); ++i) {
    billingChoices_[i]->setText(frame::ToQString(c.Option1[i].text));
    Place(billingChoices_[i], c.Option1[i]);
    // Options are exclusive by the state, not by the toolkit, so none may be selected.
    billingChoices_[i]->setAutoExclusive(false);
    billingChoices_[i]->setChecked(c.Option1[i].value);
  }
  SetCaption(insurerCaption_, c.insurcolabel.text);
  Place(insurerCaption_, c.insurcolabel);
  Place(insurerList_, c.insurerList);
  if (insurerList_->count() != static_cast<int>(c.insurerItems.size())) {
    insurerList_->clear();
    for (const std::string& item : c.insurerItems) insurerList_->addItem(frame::ToQString(item));
  }
  if (insurerList_->currentText() != frame::ToQString(c.insurerList.text))
    insurerList_->setEditText(frame::ToQString(c.insurerList.text));
  Place(insurerBox_, c.insurcotext);
  if (insurerBox_->text() != frame::ToQString(c.insurcotext.text)) insurerBox_->setText(frame::ToQString(c.insurcotext.text));
  if (c.insurerBoxRaised != raisedSeen_ || c.insurcotext.visible) {
    raisedSeen_ = c.insurerBoxRaised;
    insurerBox_->raise();
  }
  const std::pair<QCheckBox*, const FormControl*> checks[3] = {
      {facility_, &c.checkoffice1}, {useLastName_, &c.UseLast2}, {useCode_, &c.Check2}};
  for (const auto& [box, control] : checks) {
    box->setText(frame::ToQString(control->text));
    Place(box, *control);
    box->setChecked(control->value);
  }
  Place(helpLine_, c.Codenotes);
  const QString help = Shown(c.Codenotes.text);
  if (helpLine_->text() != help) helpLine_->setText(help);
  QPalette p = helpLine_->palette();
  p.setColor(QPalette::WindowText, ColourOf(c.CodenotesColour));
  helpLine_->setPalette(p);
  doneButton_->setText(frame::ToQString(c.Command1.text));
  Place(doneButton_, c.Command1);
  exitButton_->setText(frame::ToQString(c.Command2.text));
  Place(exitButton_, c.Command2);
  for (size_t i = 0; i < 9; ++i) {
    SetCaption(feeCaptions_[i], c.Label2[i].text);
    Place(feeCaptions_[i], c.Label2[i]);
    Place(feeTicks_[i], c.Check1[i]);
    feeTicks_[i]->setChecked(c.Check1[i].value);
    Place(feeBoxes_[i], c.Text2[i]);
    const QString t = frame::ToQString(c.Text2[i].text);
    if (feeBoxes_[i]->text() != t) feeBoxes_[i]->setText(t);
  }
  SetCaption(firstVisitHint_, c.Label3.text);
  Place(firstVisitHint_, c.Label3);
  FitLabelsOverBoxes();
  refreshing_ = false;
}

void ClientInfoWindow::FitLabelsOverBoxes() {
  // A caption two lines high stands over its answer box, whose top covers the caption's lower
  // part on the designed form. Here the caption ends where the box begins, and when its
  // words need more room it takes it above, so that no word lies under the box.
  const QList<QWidget*> controls = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QLabel* l : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (l->isHidden() || !l->wordWrap() || l->text().isEmpty()) continue;
    QRect r = l->geometry();
    for (QWidget* w : controls) {
      if (w == l || w->isHidden() || qobject_cast<QLabel*>(w)) continue;
      const QRect b = w->geometry();
      if (b.intersects(r) && b.top() > r.top()) r.setBottom(b.top() - 1);
    }
    if (r.bottom() == l->geometry().bottom()) continue;
    const int need = l->heightForWidth(r.width());
    if (need > r.height()) r.setTop(std::max(r.bottom() + 1 - need, 0));
    l->setGeometry(r);
  }
}

void ClientInfoWindow::After() { Refresh(); }

bool ClientInfoWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (refreshing_ || (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress &&
                      type != QEvent::MouseButtonPress))
    return QWidget::eventFilter(watched, event);
  for (int i = 0; i < 11; ++i) {
    if (watched != entryBoxes_[static_cast<size_t>(i)]) continue;
    if (type == QEvent::FocusIn) entry_.TextGotFocus(i);
    else if (type == QEvent::FocusOut) entry_.TextLostFocus(i);
    else if (type == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      const QString text = key->text();
      if (enter || !text.isEmpty()) {
        entry_.TextKeyPress(i, enter ? 13 : static_cast<unsigned char>(frame::FromQString(text.left(1))[0]));
        After();
        if (enter) return true;
      }
      return false;
    }
    After();
    return false;
  }
  if (watched == insurerBox_) {
    if (type == QEvent::MouseButtonPress) entry_.InsurerBoxClicked();
    if (type == QEvent::KeyPress) {
      int shift = 0;
      const int vk = frame::VirtualKeyFromQt(*static_cast<QKeyEvent*>(event), &shift);
      entry_.InsurerBoxKeyDown(vk, shift);
    }
    After();
  } else if (watched == insurerList_->lineEdit() && type == QEvent::KeyPress) {
    int shift = 0;
    const int vk = frame::VirtualKeyFromQt(*static_cast<QKeyEvent*>(event), &shift);
    entry_.InsurerListKeyDown(vk, shift);
    After();
  }
  return QWidget::eventFilter(watched, event);
}

void ClientInfoWindow::keyPressEvent(QKeyEvent* event) {
  // Escape leaves the form as its EXIT button does: nothing is added to the list.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && entry_.EntryState == 0) {
    entry_.ExitClicked();
    After();
    return;
  }
  int shift = 0;
  const int vk = frame::VirtualKeyFromQt(*event, &shift);
  entry_.FormKeyDown(vk, shift);
  After();
}

void ClientInfoWindow::closeEvent(QCloseEvent* event) {
  // Closing the window runs the close checks (and Done while the entry is open); it is
  // never refused.
  closed_ = true;
  entry_.Unload();
  if (entry_.EntryState == 0) entry_.ExitClicked();
  event->accept();
}

int16_t ClientInfoWindow::RunEntry() {
  bool first = true;
  return entry_.RunModal(
      [this] {
        Refresh();
        frame::ShowOnTop(this, true);
        entryBoxes_[0]->setFocus(Qt::OtherFocusReason);
        entry_.TextGotFocus(0);
        Refresh();
      },
      [this, &first] {
        if (first) {
          // The first turn acts on what the load left: a taken-over file runs Done at once.
          first = false;
          Refresh();
          if (WaitingHook()) WaitingHook()(*this);
          return !platform::QuitRequested();
        }
        Refresh();
        if (closed_ && entry_.EntryState == 0) entry_.ExitClicked();
        if (st_.dialog.DemoMode == 1) {
          // The replay acts by itself; the events that arrived meanwhile are handled first.
          platform::Yield();
          return !platform::QuitRequested();
        }
        const int16_t seen = st_.input.PendingKey;
        return platform::WaitUntil([this, seen] {
          return st_.input.PendingKey != seen || entry_.EntryState != 0 || closed_ || st_.dialog.DemoMode == 1;
        });
      });
}

int16_t QtClientInfoForm::RunEntry(const ClientInfoParts& parts) {
  ClientInfoEntry entry(parts);
  ClientInfoWindow window(parts.frame, entry);
  const int16_t state = window.RunEntry();
  window.hide();
  return state;
}

void ConnectClientInfoForm(ClientInfoState& intake) {
  static QtClientInfoForm form;
  intake.form = &form;
}

}  // namespace intake_fees
