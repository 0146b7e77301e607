#include "deposits/kevra_window_form.h"

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include "frame/modal_stack_qt.h"
#include "clients/client_list.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "deposits/date_labels.h"
#include "deposits/deposit_menu.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_screen_parts.h"
#include "frame/keys_qt.h"
#include "frame/screen_text_qt.h"
#include "platform/wait_qt.h"
#include "record_editor/file_edit_grid.h"
#include "statements/statement_surface.h"

namespace deposits {

using frame::FromQString;
using frame::ToQString;

namespace {

constexpr int kGridRowPitchTwips = record_editor::kGridRowPitch;

int Px(int twips) { return KevraWindow::ToPixels(twips); }

// The form lays itself out from the screen's size when it loads: the statement engine loads it
// before any window shows it, so the size is given as soon as the form is connected and again
// before each modal run.
void NoteScreenSize(KevraForm& f) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    f.screenWidth = screen->geometry().width() * KevraWindow::kTwipsPerPixel;
    f.screenHeight = screen->geometry().height() * KevraWindow::kTwipsPerPixel;
  }
}

// The month's deposit dates answer the program's dialog box that asks for a deposit's date
// ("click on its date (above)"), and that box takes all input while it waits, the form under
// it none. The dates' own window therefore belongs to the box while the box is up, so that
// their clicks reach them, and to the form again once the box is gone.
class KeepDatesWithQuestion : public QObject {
 public:
  KeepDatesWithQuestion(QWidget* pad, QWidget* form) : QObject(pad), pad_(pad), form_(form), flags_(pad->windowFlags()) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t != QEvent::Show && t != QEvent::Hide) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w == pad_ || !w->isWindow() || w->objectName() != QLatin1String("dialogf")) return false;
    QWidget* owner = t == QEvent::Show ? w : form_;
    if (pad_->parentWidget() == owner) return false;
    const bool shown = pad_->isVisible();
    const QRect at = pad_->geometry();
    pad_->setParent(owner, flags_);
    pad_->setGeometry(at);
    // Whether a window is blocked is settled when it is shown: the dates come up again once
    // the box is up and modal, which it is only after its show event.
    if (shown) QTimer::singleShot(0, pad_, [pad = pad_, owner = QPointer<QWidget>(owner)] {
      if (!owner || pad->parentWidget() != owner) return;  // the box went meanwhile
      pad->show();
      pad->raise();
    });
    return false;
  }

 private:
  QWidget* pad_;
  QWidget* form_;
  Qt::WindowFlags flags_;
};

}  // namespace

KevraWindow::KevraWindow(const KevraParts& parts, QWidget* parent)
    : QDialog(parent), parts_(parts), kevra_(parts.kevra), frame_(parts.frame), main_(parts.main) {
  setObjectName(QStringLiteral("Kevra"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
  setModal(true);
  setStyleSheet(QStringLiteral("QDialog#Kevra { background: black; } QLabel { color: yellow; }"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  setFont(font);
  BuildGrid();
  BuildEditBox();
  BuildMenuButtons();
  BuildLists();
  BuildPortionAndDateLabels();
  // Key preview: the form sees every key before the control that has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  installEventFilter(this);
  Mirror();
}

// The entries grid: its cell moves and clicks go to the form.
void KevraWindow::BuildGrid() {
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("scroll_entries"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setMouseTracking(true);
  grid_->viewport()->setMouseTracking(true);
  grid_->viewport()->installEventFilter(this);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(Px(kGridRowPitchTwips));
  grid_->horizontalHeader()->setFixedHeight(Px(kGridRowPitchTwips));
  grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The user's moves of the current cell and clicks go to the form; the form's own moves
  // come back through Mirror.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (mirroring_ || row < 0) return;
    kevra_.Post([&f = kevra_, row, col] {
      if (f.GridCellPicked) {
        deposits::KevraGrid& g = f.scroll_entries;
        if (g.row != row + 1 || g.col != std::max(col, 1)) f.GridCellPicked(row + 1, col);
      }
    });
  });
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    kevra_.Post([&f = kevra_, row, col] {
      if (f.GridCellPicked) f.GridCellPicked(row + 1, col);
    });
  });
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!mirroring_) kevra_.scroll_entries.topRow = value + 1;
  });
}

// The edit box over the grid's cell.
void KevraWindow::BuildEditBox() {
  edText_ = new QLineEdit(this);
  edText_->setObjectName(QStringLiteral("EdText"));
  edText_->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
  connect(edText_, &QLineEdit::textEdited, this, [this](const QString& t) {
    KevraForm& form = kevra_;
    if (form.EdTextChanged) form.EdTextChanged(FromQString(t));
    else form.EdText.text = FromQString(t);
  });
  connect(edText_, &QLineEdit::returnPressed, this, [this] {
    auto press = [&f = kevra_] {
      if (f.EdTextKeyPress) f.EdTextKeyPress(13);
    };
    // With key preview on, the form has just posted this Enter's key down.
    if (kevra_.keyPreview) kevra_.PostWithLast(press);
    else kevra_.Post(press);
  });
}

// The headline, the total, the menu buttons with their shortcut labels, the check-type
// buttons and Done.
void KevraWindow::BuildMenuButtons() {
  headline_ = MakeLabel("headline");
  headline_->setAlignment(Qt::AlignCenter);
  total_ = MakeLabel("Total");
  total_->setStyleSheet(QStringLiteral("background: #C0FFC0; color: black;"));
  // The caption wraps inside the label, as the designed one does, instead of being cut off.
  total_->setWordWrap(true);
  for (int i = 0; i < kMenuButtons; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("LButton%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { kevra_.Post([p = parts_, i] { LButtonClick(p, i); }); });
    lbutton_[static_cast<size_t>(i)] = b;
    QLabel* l = MakeLabel(("lLabel" + std::to_string(i)).c_str());
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #FFFFC0; color: red;"));
    llabel_[static_cast<size_t>(i)] = l;
  }
  for (int i = 0; i < kCheckTypeButtons; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("checktype%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { kevra_.Post([p = parts_, i] { CheckTypeClick(p, i); }); });
    b->installEventFilter(this);
    checktype_[static_cast<size_t>(i)] = b;
  }
  // The last check-type button only keeps the keyboard focus while the form works: it has no
  // caption and draws nothing, but takes the focus and its click as a button does.
  QPushButton* focusKeeper = checktype_[kCheckTypeButtons - 1];
  focusKeeper->setFlat(true);
  focusKeeper->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; outline: none; }"));
  done_ = new QPushButton(this);
  done_->setObjectName(QStringLiteral("DoneButton"));
  connect(done_, &QPushButton::clicked, this, [this] {
    // A run over the selection only lets the window's events in between its clients and
    // never waits on the form: its stop is asked for at once, as the date labels answer.
    if (kevra_.DoneButton.caption == kAbortPrinting) DoneButtonClick(kevra_, main_, frame_);
    else kevra_.Post([&f = kevra_, &main = main_, &fs = frame_] { DoneButtonClick(f, main, fs); });
  });
}

// The payor list, the diagnosis box and list, the deposit and visit lists, the dates list
// and the box under it.
void KevraWindow::BuildLists() {
  cboClients2_ = new QComboBox(this);
  cboClients2_->setObjectName(QStringLiteral("CboClients2"));
  cboClients2_->setEditable(true);
  cboClients2_->setStyleSheet(QStringLiteral("background: #C0FFC0; color: blue;"));
  connect(cboClients2_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) {
            kevra_.Post([&f = kevra_, &main = main_, &clients = parts_.clients, i] { CboClients2Click(f, main, clients, i); });
          });
  connect(cboClients2_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (!mirroring_) kevra_.CboClients2.text = FromQString(t);
  });
  dsmText_ = new QLineEdit(this);
  dsmText_->setObjectName(QStringLiteral("DSMbox"));
  dsmList_ = new QListWidget(this);
  dsmList_->setObjectName(QStringLiteral("DSMboxList"));
  connect(dsmText_, &QLineEdit::textEdited, this, [this](const QString& t) {
    KevraForm& form = kevra_;
    if (form.DSMboxChanged) form.DSMboxChanged(FromQString(t));
    else form.DSMbox.text = FromQString(t);
  });
  connect(dsmText_, &QLineEdit::returnPressed, this, [this] {
    kevra_.Post([&f = kevra_] {
      if (f.DSMboxKeyPress) f.DSMboxKeyPress(13);
    });
  });
  connect(dsmList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (mirroring_ || row < 0) return;
    kevra_.Post([&f = kevra_, row] {
      if (f.DSMboxPicked) f.DSMboxPicked(row);
    });
  });
  connect(dsmList_, &QListWidget::itemDoubleClicked, this, [this] {
    kevra_.Post([&f = kevra_] {
      if (f.DSMboxDblClick) f.DSMboxDblClick();
    });
  });
  cboDeposit2_ = new QListWidget(this);
  cboDeposit2_->setObjectName(QStringLiteral("cboDeposit2"));
  cbovisitdata_ = new QComboBox(this);
  cbovisitdata_->setObjectName(QStringLiteral("cbovisitdata"));
  cbovisitdata_->setEditable(true);
  connect(cbovisitdata_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { kevra_.Post([p = parts_, i] { CboVisitDataClick(p, i); }); });
  cboDeposit3_ = new QComboBox(this);
  cboDeposit3_->setObjectName(QStringLiteral("cboDeposit3"));
  cboDeposit3_->setEditable(true);
  cboDates_ = new QComboBox(this);
  cboDates_->setObjectName(QStringLiteral("cboDates"));
  cboDates_->setEditable(true);
  // A pick in the dates list stands for its double-click.
  connect(cboDates_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    kevra_.Post([&f = kevra_, i] {
      f.cboDates.listIndex = i;
      CboDatesDblClick(f);
    });
  });
  connect(cboDates_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (mirroring_) return;
    kevra_.cboDates.text = FromQString(t);
    kevra_.Post([&f = kevra_] { CboDatesChange(f); });
  });
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) { kevra_.Text1.text = FromQString(t); });
}

// The portion boxes and their questions, the portion buttons, the date labels, the drawing
// surface and the status labels.
void KevraWindow::BuildPortionAndDateLabels() {
  for (int i = 0; i < 2; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("InsAmts%1").arg(i));
    connect(e, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { kevra_.InsAmts[static_cast<size_t>(i)].text = FromQString(t); });
    connect(e, &QLineEdit::returnPressed, this, [this] { kevra_.Post([p = parts_] { InsAmtsKeyPress(p, 13); }); });
    insAmts_[static_cast<size_t>(i)] = e;
    insQues_[static_cast<size_t>(i)] = MakeLabel(("InsQues" + std::to_string(i)).c_str());
    insQues_[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  whotocredit_ = MakeLabel("whotocredit");
  whotocredit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  next_ = MakeLabel("nextbutton");
  back_ = MakeLabel("backbutton");
  cancel_ = MakeLabel("cancelbutton");
  for (QLabel* l : {next_, back_, cancel_}) {
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #00C000; color: red;"));
  }
  datePad_ = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  datePad_->setObjectName(QStringLiteral("datePad"));
  datePad_->setAttribute(Qt::WA_ShowWithoutActivating);
  datePad_->setStyleSheet(QStringLiteral("QWidget#datePad { background: black; }"));
  new KeepDatesWithQuestion(datePad_, this);
  for (int i = 1; i < kDateLabels; ++i) {
    QLabel* l = MakeLabel(("DATELABEL" + std::to_string(i)).c_str());
    l->setParent(datePad_);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(i <= 31 ? QStringLiteral("background: #FFFFC0; color: black;")
                             : QStringLiteral("background: #0000C0; color: white;"));
    l->setCursor(Qt::PointingHandCursor);
    dateLabel_[static_cast<size_t>(i)] = l;
  }
  surface_ = MakeLabel("surface");
  surface_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  surface_->setFont(QFont(QStringLiteral("Courier New"), 10));
  surface_->lower();  // the form's own drawing lies under its controls
  // The questions of the statement period (the dates asked for) stand on their own label.
  label1_ = MakeLabel("Label1");
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label1_->setWordWrap(true);
  statusbox_ = MakeLabel("statusbox");
  statusbox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // One line at the foot of the form, in the corner, while a run goes over the selection.
  runProgress_ = MakeLabel("runProgress");
  runProgress_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  runProgress_->hide();
}

QLabel* KevraWindow::MakeLabel(const char* name) {
  auto* l = new QLabel(this);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);  // "<I>" is a shortcut label, not a markup tag
  l->installEventFilter(this);  // clicks on labels are the form's
  return l;
}

bool KevraWindow::PostKey(QKeyEvent* event, QObject* target) {
  KevraForm& f = kevra_;
  int shift = 0;
  const int vk = frame::VirtualKeyFromQt(*event, &shift);
  if (vk == 0) return false;
  f.Post([p = parts_, vk, shift] {
    int16_t key = static_cast<int16_t>(vk);
    KevraKeyDown(p, key, shift);
  });
  // While InputHold holds keys, the control with the focus gets none but Enter; a button
  // never takes a key the form acts on.
  if (vk != 13 && f.InputHold > 0) return true;
  // The grid never moves its own cell by a key: the form's keys move it.
  if (target == grid_ || target == grid_->viewport()) return true;
  return qobject_cast<QAbstractButton*>(target) != nullptr;
}

bool KevraWindow::eventFilter(QObject* watched, QEvent* event) {
  KevraForm& f = kevra_;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched == cboClients2_ || (cboClients2_->lineEdit() && watched == cboClients2_->lineEdit())) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers m = key->modifiers();
        const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
        const int code = key->key() == Qt::Key_Right ? 39 : (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ? 13 : 0;
        if (code != 0) f.Post([&f, &input = frame_.input, code, shift] { CboClients2KeyDown(f, input, code, shift); });
      }
      // A key that the control with the focus keeps (a button's Enter or Space) is still a key
      // the user pressed on the form: the waits that end on any key count it.
      if (!f.keyPreview && watched != this) ++f.KeysPressed;
      if (f.keyPreview && watched != this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((watched == dsmText_ || watched == dsmList_) && key->key() == Qt::Key_Escape)
          f.Post([&f] {
            if (f.DSMboxKeyPress) f.DSMboxKeyPress(27);
          });
        previewed_ = key;
        return PostKey(key, watched);
      }
      break;
    case QEvent::MouseButtonPress:
      if (auto* label = qobject_cast<QLabel*>(watched)) {
        for (int i = 0; i < kMenuButtons; ++i)
          if (label == llabel_[static_cast<size_t>(i)]) f.Post([p = parts_, i] { LLabelClick(p, i); });
        // A date label answers the program's dialog box, which waits meanwhile: the click
        // runs at once instead of waiting for the form's own wait.
        for (int i = 1; i < kDateLabels; ++i)
          if (label == dateLabel_[static_cast<size_t>(i)]) DateLabelClick(frame_, kevra_, i);
        if (label == next_) f.Post([&f, &input = frame_.input] { NextButtonClick(f, input); });
        if (label == back_) f.Post([&f, &input = frame_.input] { BackButtonClick(f, input); });
        if (label == cancel_) f.Post([&f] { CancelButtonClick(f); });
        return false;
      }
      break;
    case QEvent::MouseMove:
      if (watched == grid_->viewport()) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        f.PointerOverGrid[0] = static_cast<float>(p.x() * kTwipsPerPixel);
        f.PointerOverGrid[1] = static_cast<float>(p.y() * kTwipsPerPixel);
      }
      break;
    case QEvent::FocusIn:
      for (int i = 0; i < kCheckTypeButtons; ++i)
        if (watched == checktype_[static_cast<size_t>(i)])
          f.Post([&f, &editor = parts_.editor, i] { CheckTypeGotFocus(f, editor, i); });
      break;
    case QEvent::WindowActivate:
      if (watched == this) f.Post([&entryBox = parts_.entryBox] { KevraFocusGained(entryBox); });
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void KevraWindow::keyPressEvent(QKeyEvent* event) {
  // A key the focused control passed on was posted when the form previewed it.
  if (event != previewed_) PostKey(event, this);
  previewed_ = nullptr;
  event->accept();
}

void KevraWindow::reject() {}

void KevraWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The first show and the window's own layout report sizes too: only a size that differs
  // from the one the form gave itself counts as the user's resize.
  if (!mirroring_ && shownSize_.isValid() && size() != shownSize_) {
    shownSize_ = size();
    kevra_.Post([&f = kevra_, &entryBox = parts_.entryBox, &main = main_, &input = frame_.input] {
      KevraResize(f, entryBox, main, input);
    });
  }
}

void KevraWindow::closeEvent(QCloseEvent* event) {
  kevra_.Post([p = parts_] { KevraUnloadEvent(p); });
  event->accept();
}

void KevraWindow::mousePressEvent(QMouseEvent* event) {
  const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
  kevra_.Post([&f = kevra_, button] { KevraMouseDown(f, button); });
  QDialog::mousePressEvent(event);
}

void KevraWindow::mouseReleaseEvent(QMouseEvent* event) {
  kevra_.Post([&f = kevra_] { KevraMouseUp(f); });
  QDialog::mouseReleaseEvent(event);
}

namespace {

// The least time between two redraws of the surface as a run goes from client to client. A
// run over a few clients draws each of them: their redraws cost little in all, and each
// client's position can be followed and stopped at. A longer run is drawn a few times a
// second, as painting the full-screen form takes longer than a client's statement.
constexpr int kRunRedrawGapMs = 100;
constexpr int kClientsDrawnEach = 50;

int RunRedrawGap(const clients::ClientList& clients) {
  return clients.SelectedCount > kClientsDrawnEach ? kRunRedrawGapMs : 0;
}

// One wait step of the form: until it posts an event, the program is to end, or `ms` pass.
std::function<bool(int)> FormWait(const KevraForm& kevra, const frame::InputMailbox& input) {
  return [&kevra, &input](int ms) {
    platform::WaitUntil([&kevra, &input] { return !kevra.posted.empty() || input.EndRequested; }, ms);
    return !platform::QuitRequested();
  };
}

}  // namespace

void ConnectKevraForm(const KevraParts& p) {
  NoteScreenSize(p.kevra);
  p.kevra.ShowModal = [p] {
    KevraWindow window(p);
    KevraForm& f = p.kevra;
    NoteScreenSize(f);
    // A modal run inside the statement engine's surface hands the surface its wait back.
    auto outerRefresh = std::move(f.Refresh);
    auto outerWait = std::move(f.WaitSteps);
    f.Refresh = [&window] { window.Mirror(); };
    f.WaitSteps = FormWait(p.kevra, p.frame.input);
    frame::ShowOnTop(&window);
    RunKevra(p);
    p.kevra.Refresh = std::move(outerRefresh);
    p.kevra.WaitSteps = std::move(outerWait);
    window.hide();
  };
  // The statement engine's surface stays on screen while the engine works and asks.
  auto surface = std::make_shared<std::unique_ptr<KevraWindow>>();
  p.kevra.RunRedrawGapMs = RunRedrawGap(p.clients);
  p.kevra.ShowModeless = [p, surface] {
    // Given again each time the surface comes up: the engine unloads the form before it shows
    // it, and the fresh form would otherwise draw the full-screen window after every client.
    p.kevra.RunRedrawGapMs = RunRedrawGap(p.clients);
    if (!*surface) {
      *surface = std::make_unique<KevraWindow>(p);
      // A run that holds its redraws back still shows where it stands as soon as the program
      // waits for its user (a question on the way, the run's end, the question of a stop):
      // the event loop is then about to sleep. The passes between clients never sleep, so
      // they are not drawn for.
      if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, surface->get(), [p] {
          if (statements::CurrentRunDisplay().pending) statements::SurfaceRedraw(p.kevra);
        });
    }
    KevraWindow* window = surface->get();
    // The selection may be made after the surface came up: each redraw looks at its size.
    p.kevra.Refresh = [window, p] {
      p.kevra.RunRedrawGapMs = RunRedrawGap(p.clients);
      window->Mirror();
    };
    // The engine's questions on the surface wait for its buttons and keys as a modal run does;
    // without a wait they would end at once, as if no window were there to answer.
    p.kevra.WaitSteps = FormWait(p.kevra, p.frame.input);
    window->Mirror();
    frame::ShowOnTop(window);
  };
  p.kevra.HideModeless = [p, surface] {
    if (!*surface) return;
    p.kevra.Refresh = nullptr;
    p.kevra.WaitSteps = nullptr;
    (*surface)->hide();
    surface->reset();
  };
}

}  // namespace deposits
