#include "deposits/kevra_window_form.h"

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractButton>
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
#include "app_state.h"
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

int Px(int twips) { return (twips + KevraWindow::kTwipsPerPixel / 2) / KevraWindow::kTwipsPerPixel; }

// Where the form's design and its logic park a control out of sight: past the right edge of
// the screens it was drawn for. A wider screen would bring it into sight over the others, so
// a control parked there goes past the window's own right edge, still shown (it may keep the
// focus) but out of sight, whatever the screen's width.
constexpr int kParkedLeft = 20000;

void Place(QWidget* w, const KevraControl& c) {
  int x = Px(c.left);
  if (c.left >= kParkedLeft && w->parentWidget()) x = std::max(x, w->parentWidget()->width());
  const QRect r(x, Px(c.top), std::max(Px(c.width), 1), std::max(Px(c.height), 1));
  if (w->geometry() != r) w->setGeometry(r);
}

void Apply(QWidget* w, const KevraControl& c) {
  Place(w, c);
  // Whether the control is shown on its own: the window itself may not be up yet.
  if (w->isHidden() == c.shown) w->setVisible(c.shown);
}

void SetCaption(QAbstractButton* b, const std::string& caption) {
  const QString q = ToQString(caption);
  if (b->text() != q) b->setText(q);
}

void SetCaption(QLabel* l, const std::string& caption) {
  const QString q = ToQString(caption);
  if (l->text() != q) l->setText(q);
}

// A caption the user cannot change (a label's, a button's): converted and set only when it
// differs from the one last set, which `shown` keeps.
template <typename Widget>
void SetCaption(Widget* w, const std::string& caption, std::string& shown) {
  if (caption == shown) return;
  SetCaption(w, caption);
  shown = caption;
}

void SetText(QLineEdit* e, const std::string& text) {
  const QString q = ToQString(text);
  if (e->text() != q) e->setText(q);
}

// `shown` keeps the items last put in the list; the list is compared with them and rebuilt
// only when they differ, or when the box itself added or lost items since (an editable box
// takes a typed line as an item of its own).
void SetItems(QComboBox* box, const KevraControl& c, std::vector<std::string>& shown) {
  if (box->count() != static_cast<int>(shown.size()) || c.items != shown) {
    QStringList items;
    for (const std::string& i : c.items) items << ToQString(i);
    QStringList now;
    for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
    if (now != items) {
      box->clear();
      for (size_t i = 0; i < c.items.size(); ++i)
        box->addItem(items[static_cast<int>(i)], i < c.itemData.size() ? QVariant(c.itemData[i]) : QVariant());
    }
    shown = c.items;
  }
  if (box->currentIndex() != c.listIndex) box->setCurrentIndex(c.listIndex);
  if (box->isEditable()) {
    const QString t = ToQString(c.text);
    if (box->currentText() != t) box->setEditText(t);
  }
}

// The form lays itself out from the screen's size when it loads: the statement engine loads it
// before any window shows it, so the size is given as soon as the form is connected and again
// before each modal run.
void NoteScreenSize(KevraForm& f) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    f.screenWidth = screen->geometry().width() * KevraWindow::kTwipsPerPixel;
    f.screenHeight = screen->geometry().height() * KevraWindow::kTwipsPerPixel;
  }
}

// A label's caption wraps at word ends when the label is at least two lines high, as the
// designed labels do; a one-line label keeps its caption on its line.
void WrapWhenTall(QLabel* l) {
  const bool wrap = l->height() >= 2 * l->fontMetrics().lineSpacing();
  if (l->wordWrap() != wrap) l->setWordWrap(wrap);
}

QString Colour(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF))
      .name();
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

KevraWindow::KevraWindow(AppState& st, QWidget* parent) : QDialog(parent), st_(st) {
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
    st_.kevra.Post([row, col](AppState& s) {
      if (s.kevra.GridCellPicked) {
        deposits::KevraGrid& g = s.kevra.scroll_entries;
        if (g.row != row + 1 || g.col != std::max(col, 1)) s.kevra.GridCellPicked(row + 1, col);
      }
    });
  });
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    st_.kevra.Post([row, col](AppState& s) {
      if (s.kevra.GridCellPicked) s.kevra.GridCellPicked(row + 1, col);
    });
  });
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!mirroring_) st_.kevra.scroll_entries.topRow = value + 1;
  });
}

// The edit box over the grid's cell.
void KevraWindow::BuildEditBox() {
  edText_ = new QLineEdit(this);
  edText_->setObjectName(QStringLiteral("EdText"));
  edText_->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
  connect(edText_, &QLineEdit::textEdited, this, [this](const QString& t) {
    KevraForm& form = st_.kevra;
    if (form.EdTextChanged) form.EdTextChanged(FromQString(t));
    else form.EdText.text = FromQString(t);
  });
  connect(edText_, &QLineEdit::returnPressed, this, [this] {
    auto press = [](AppState& s) {
      if (s.kevra.EdTextKeyPress) s.kevra.EdTextKeyPress(13);
    };
    // With key preview on, the form has just posted this Enter's key down.
    if (st_.kevra.keyPreview) st_.kevra.PostWithLast(press);
    else st_.kevra.Post(press);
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
    connect(b, &QPushButton::clicked, this, [this, i] { st_.kevra.Post([i](AppState& s) { LButtonClick(s, i); }); });
    lbutton_[static_cast<size_t>(i)] = b;
    QLabel* l = MakeLabel(("lLabel" + std::to_string(i)).c_str());
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #FFFFC0; color: red;"));
    llabel_[static_cast<size_t>(i)] = l;
  }
  for (int i = 0; i < kCheckTypeButtons; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("checktype%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { st_.kevra.Post([i](AppState& s) { CheckTypeClick(s, i); }); });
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
    if (st_.kevra.DoneButton.caption == kAbortPrinting) DoneButtonClick(st_);
    else st_.kevra.Post(DoneButtonClick);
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
          [this](int i) { st_.kevra.Post([i](AppState& s) { CboClients2Click(s, i); }); });
  connect(cboClients2_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (!mirroring_) st_.kevra.CboClients2.text = FromQString(t);
  });
  dsmText_ = new QLineEdit(this);
  dsmText_->setObjectName(QStringLiteral("DSMbox"));
  dsmList_ = new QListWidget(this);
  dsmList_->setObjectName(QStringLiteral("DSMboxList"));
  connect(dsmText_, &QLineEdit::textEdited, this, [this](const QString& t) {
    KevraForm& form = st_.kevra;
    if (form.DSMboxChanged) form.DSMboxChanged(FromQString(t));
    else form.DSMbox.text = FromQString(t);
  });
  connect(dsmText_, &QLineEdit::returnPressed, this, [this] {
    st_.kevra.Post([](AppState& s) {
      if (s.kevra.DSMboxKeyPress) s.kevra.DSMboxKeyPress(13);
    });
  });
  connect(dsmList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (mirroring_ || row < 0) return;
    st_.kevra.Post([row](AppState& s) {
      if (s.kevra.DSMboxPicked) s.kevra.DSMboxPicked(row);
    });
  });
  connect(dsmList_, &QListWidget::itemDoubleClicked, this, [this] {
    st_.kevra.Post([](AppState& s) {
      if (s.kevra.DSMboxDblClick) s.kevra.DSMboxDblClick();
    });
  });
  cboDeposit2_ = new QListWidget(this);
  cboDeposit2_->setObjectName(QStringLiteral("cboDeposit2"));
  cbovisitdata_ = new QComboBox(this);
  cbovisitdata_->setObjectName(QStringLiteral("cbovisitdata"));
  cbovisitdata_->setEditable(true);
  connect(cbovisitdata_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { st_.kevra.Post([i](AppState& s) { CboVisitDataClick(s, i); }); });
  cboDeposit3_ = new QComboBox(this);
  cboDeposit3_->setObjectName(QStringLiteral("cboDeposit3"));
  cboDeposit3_->setEditable(true);
  cboDates_ = new QComboBox(this);
  cboDates_->setObjectName(QStringLiteral("cboDates"));
  cboDates_->setEditable(true);
  // A pick in the dates list stands for its double-click.
  connect(cboDates_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    st_.kevra.Post([i](AppState& s) {
      s.kevra.cboDates.listIndex = i;
      CboDatesDblClick(s);
    });
  });
  connect(cboDates_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (mirroring_) return;
    st_.kevra.cboDates.text = FromQString(t);
    st_.kevra.Post(CboDatesChange);
  });
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) { st_.kevra.Text1.text = FromQString(t); });
}

// The portion boxes and their questions, the portion buttons, the date labels, the drawing
// surface and the status labels.
void KevraWindow::BuildPortionAndDateLabels() {
  for (int i = 0; i < 2; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("InsAmts%1").arg(i));
    connect(e, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { st_.kevra.InsAmts[static_cast<size_t>(i)].text = FromQString(t); });
    connect(e, &QLineEdit::returnPressed, this, [this] { st_.kevra.Post([](AppState& s) { InsAmtsKeyPress(s, 13); }); });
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

// The grid's size, column widths, heads and cells (only those that changed), its current cell
// and its scroll position.
void KevraWindow::MirrorGrid(const KevraForm& f) {
  const KevraGrid& g = f.scroll_entries;
  Apply(grid_, g);
  // The cells last set are kept; a change of the grid's size drops them, so that every cell
  // is looked at again.
  if (grid_->rowCount() != std::max(g.rows - 1, 0) || grid_->columnCount() != g.cols) gridShown_.clear();
  if (grid_->rowCount() != g.rows - 1) grid_->setRowCount(std::max(g.rows - 1, 0));
  if (grid_->columnCount() != g.cols) grid_->setColumnCount(g.cols);
  gridShown_.resize(static_cast<size_t>(std::max(g.rows, 1)));  // the heads' row is there in any case
  for (auto& row : gridShown_) row.resize(static_cast<size_t>(std::max(g.cols, 0)));
  for (int c = 0; c < g.cols; ++c) {
    const auto& widths = g.colWidths;
    if (static_cast<size_t>(c) < widths.size()) {
      const int width = Px(widths[static_cast<size_t>(c)]);
      if (grid_->columnWidth(c) != width) grid_->setColumnWidth(c, width);
    }
    const size_t col = static_cast<size_t>(c);
    if (gridShown_[0][col] != g.cells[0][col]) {
      const QString head = ToQString(g.cells[0][col]);
      QTableWidgetItem* h = grid_->horizontalHeaderItem(c);
      if (!h || h->text() != head) grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(head));
      gridShown_[0][col] = g.cells[0][col];
    }
    for (int r = 1; r < g.rows; ++r) {
      const std::string& cell = g.cells[static_cast<size_t>(r)][col];
      std::optional<std::string>& shown = gridShown_[static_cast<size_t>(r)][col];
      if (shown == cell) continue;
      const QString t = ToQString(cell);
      QTableWidgetItem* item = grid_->item(r - 1, c);
      if (!item) grid_->setItem(r - 1, c, new QTableWidgetItem(t));
      else if (item->text() != t) item->setText(t);
      shown = cell;
    }
  }
  if (g.row >= 1 && g.row < g.rows && (grid_->currentRow() != g.row - 1 || grid_->currentColumn() != g.col))
    grid_->setCurrentCell(g.row - 1, g.col);
  if (grid_->verticalScrollBar()->value() != g.topRow - 1) grid_->verticalScrollBar()->setValue(g.topRow - 1);
}

void KevraWindow::MirrorSurface(const KevraForm& f) {
  // The drawing and the status box are joined into one text only when their lines changed.
  const QRect whole(0, 0, std::max(Px(f.width), 1), std::max(Px(f.height), 1));
  if (surface_->geometry() != whole) surface_->setGeometry(whole);
  surface_->setVisible(!f.surfaceLines.empty());
  if (f.surfaceLines != surfaceShown_) {
    std::string all;
    for (const std::string& line : f.surfaceLines) all += line + "\n";
    SetCaption(surface_, all);
    surfaceShown_ = f.surfaceLines;
  }
  Apply(statusbox_, f.statusbox);
  if (f.statusbox.items != statusShown_) {
    std::string status;
    for (const std::string& line : f.statusbox.items) status += line + "\n";
    SetCaption(statusbox_, status);
    statusShown_ = f.statusbox.items;
  }
}

// The menu buttons with their colours and shortcut labels, the check-type buttons and Done.
void KevraWindow::MirrorButtons(const KevraForm& f) {
  for (size_t i = 0; i < kMenuButtons; ++i) {
    Apply(lbutton_[i], f.LButton[i]);
    SetCaption(lbutton_[i], f.LButton[i].caption, lbuttonShown_[i]);
    // Qt works out a widget's styles again on every style sheet set, even the same one:
    // a button's colour is set only when it changes.
    const uint32_t colour = f.LButton[i].backColour;
    if (!lbuttonColourSet_[i] || lbuttonColour_[i] != colour) {
      lbutton_[i]->setStyleSheet(colour ? "background: " + Colour(colour) + ";" : QString());
      lbuttonColour_[i] = colour;
      lbuttonColourSet_[i] = true;
    }
    PlaceLabel(llabel_[i], f.lLabel[i]);
    SetCaption(llabel_[i], f.lLabel[i].caption, llabelShown_[i]);
  }
  for (size_t i = 0; i < kCheckTypeButtons; ++i) {
    Apply(checktype_[i], f.checktype[i]);
    SetCaption(checktype_[i], f.checktype[i].caption, checktypeShown_[i]);
  }
  Apply(done_, f.DoneButton);
  SetCaption(done_, f.DoneButton.caption, doneShown_);
}

// The payor list, the diagnosis box and list, the deposit, visit and dates lists and the box
// under them.
void KevraWindow::MirrorLists(const KevraForm& f) {
  Apply(cboClients2_, f.CboClients2);
  SetItems(cboClients2_, f.CboClients2, itemsShown_[0]);
  {
    // The text line over the list, the list below it.
    const KevraControl& d = f.DSMbox;
    KevraControl line = d, list = d;
    line.height = kGridRowPitchTwips;
    list.top = d.top + line.height;
    list.height = std::max(d.height - line.height, kGridRowPitchTwips);
    Apply(dsmText_, line);
    Apply(dsmList_, list);
    SetText(dsmText_, d.text);
    if (dsmList_->count() != static_cast<int>(d.items.size())) {
      dsmList_->clear();
      for (const std::string& i : d.items) dsmList_->addItem(ToQString(i));
    }
    if (dsmList_->currentRow() != d.listIndex) dsmList_->setCurrentRow(d.listIndex);
  }
  Apply(cboDeposit2_, f.cboDeposit2);
  if (cboDeposit2_->count() != static_cast<int>(f.cboDeposit2.items.size())) {
    cboDeposit2_->clear();
    for (const std::string& i : f.cboDeposit2.items) cboDeposit2_->addItem(ToQString(i));
  }
  Apply(cbovisitdata_, f.cbovisitdata);
  SetItems(cbovisitdata_, f.cbovisitdata, itemsShown_[1]);
  Apply(cboDeposit3_, f.cboDeposit3);
  SetItems(cboDeposit3_, f.cboDeposit3, itemsShown_[2]);
  Apply(cboDates_, f.cboDates);
  SetItems(cboDates_, f.cboDates, itemsShown_[3]);
  Apply(text1_, f.Text1);
  SetText(text1_, f.Text1.text);
}

void KevraWindow::PlaceLabel(QLabel* l, const KevraControl& c) {
  Place(l, c);
  labelsWanted_.emplace_back(l, c.shown);
}

void KevraWindow::Mirror() {
  mirroring_ = true;
  labelsWanted_.clear();
  const KevraForm& f = st_.kevra;
  const QRect window(Px(f.left), Px(f.top), std::max(Px(f.width), 1), std::max(Px(f.height), 1));
  if (f.loaded && geometry() != window) {
    setGeometry(window);
    shownSize_ = window.size();
  }
  const QString title = ToQString(f.caption);
  if (windowTitle() != title) setWindowTitle(title);

  MirrorGrid(f);
  MirrorSurface(f);
  MirrorDateLabels(f);
  Apply(edText_, f.EdText);
  SetText(edText_, f.EdText.text);
  PlaceLabel(headline_, f.headline);
  SetCaption(headline_, f.headline.caption, headlineShown_);
  PlaceLabel(label1_, f.Label1);
  {
    std::string lines = f.Label1.caption;
    for (char& c : lines)
      if (c == '\r') c = '\n';
    SetCaption(label1_, lines);
  }
  {
    // A label too low for its wrapped caption grows downwards, so that the amount shows.
    KevraControl total = f.Total;
    SetCaption(total_, total.caption, totalShown_);
    const int need = total_->heightForWidth(std::max(Px(total.width), 1)) * kTwipsPerPixel;
    if (need > total.height) total.height = need;
    PlaceLabel(total_, total);
  }
  MirrorButtons(f);
  MirrorLists(f);
  for (size_t i = 0; i < 2; ++i) {
    Apply(insAmts_[i], f.InsAmts[i]);
    SetText(insAmts_[i], f.InsAmts[i].text);
    PlaceLabel(insQues_[i], f.InsQues[i]);
    SetCaption(insQues_[i], f.InsQues[i].caption, insQuesShown_[i]);
  }
  const std::pair<QLabel*, const KevraControl*> labels[] = {
      {whotocredit_, &f.whotocredit}, {next_, &f.nextbutton}, {back_, &f.backbutton}, {cancel_, &f.cancelbutton}};
  for (size_t i = 0; i < std::size(labels); ++i) {
    PlaceLabel(labels[i].first, *labels[i].second);
    SetCaption(labels[i].first, labels[i].second->caption, buttonLabelShown_[i]);
  }
  FitLabels();
  {
    const QString progress = ToQString(statements::CurrentRunDisplay().progress);
    if (runProgress_->text() != progress) runProgress_->setText(progress);
    const bool show = !progress.isEmpty();
    if (show) {
      const QFontMetrics m = runProgress_->fontMetrics();
      const int w = m.horizontalAdvance(progress) + m.averageCharWidth() * 2, h = m.height() + 4;
      const QRect at(std::max(width() - w, 0), std::max(height() - h, 0), w, h);
      if (runProgress_->geometry() != at) runProgress_->setGeometry(at);
      // Raised only when something was stacked over it: a raise repaints the line.
      if (children().isEmpty() || children().constLast() != runProgress_) runProgress_->raise();
    }
    if (runProgress_->isVisible() != show) runProgress_->setVisible(show);
  }
  // The focus the logic gave a control.
  if (f.focus != lastFocus_ || f.focusGiven != lastFocusGiven_) {
    lastFocus_ = f.focus;
    lastFocusGiven_ = f.focusGiven;
    if (QWidget* w = findChild<QWidget*>(ToQString(f.focus)); w && w->isVisible()) w->setFocus();
  }
  mirroring_ = false;
}

// The date labels at their places on the form, in their window sized to the ones shown.
void KevraWindow::MirrorDateLabels(const KevraForm& f) {
  QRect around;
  for (size_t i = 1; i < kDateLabels; ++i) {
    const KevraControl& c = f.DATELABEL[i];
    SetCaption(dateLabel_[i], c.caption, dateShown_[i]);
    if (c.shown) around |= QRect(Px(c.left), Px(c.top), std::max(Px(c.width), 1), std::max(Px(c.height), 1));
  }
  const bool shown = !around.isEmpty() && isVisible();
  for (size_t i = 1; i < kDateLabels; ++i) {
    const KevraControl& c = f.DATELABEL[i];
    const QRect r = QRect(Px(c.left), Px(c.top), std::max(Px(c.width), 1), std::max(Px(c.height), 1))
                        .translated(-around.topLeft());
    if (dateLabel_[i]->geometry() != r) dateLabel_[i]->setGeometry(r);
    if (dateLabel_[i]->isHidden() == c.shown) dateLabel_[i]->setVisible(c.shown);
  }
  if (shown) {
    const QRect at(mapToGlobal(around.topLeft()), around.size());
    if (datePad_->geometry() != at) datePad_->setGeometry(at);
  }
  if (datePad_->isVisible() != shown) {
    datePad_->setVisible(shown);
    if (shown) datePad_->raise();
  }
}

void KevraWindow::FitLabels() {
  // The date labels stand in their own window over the form: nothing of the form covers them.
  for (size_t i = 1; i < kDateLabels; ++i) WrapWhenTall(dateLabel_[i]);
  // The controls that draw over the form; a label lies under them, so a label that one of
  // them covers whole cannot be seen (the statement's dates line under its payments list).
  std::vector<QWidget*> covering = {grid_,         edText_, done_,  cboClients2_, dsmText_, dsmList_,
                                    cboDeposit2_, cbovisitdata_, cboDeposit3_, cboDates_, text1_, statusbox_};
  covering.insert(covering.end(), lbutton_.begin(), lbutton_.end());
  covering.insert(covering.end(), checktype_.begin(), checktype_.end());
  covering.insert(covering.end(), insAmts_.begin(), insAmts_.end());
  for (const auto& [l, wanted] : labelsWanted_) {
    // The deposit total always wraps, and grows to hold its caption.
    if (l != total_) WrapWhenTall(l);
    bool show = wanted;
    for (size_t i = 0; show && i < covering.size(); ++i)
      if (!covering[i]->isHidden() && covering[i]->geometry().contains(l->geometry())) show = false;
    // Shown or hidden only when that changes: each change makes Qt ask the X server where the
    // pointer is, and a label shown and at once covered again would cost that on every redraw.
    if (l->isHidden() == show) l->setVisible(show);
  }
}

bool KevraWindow::PostKey(QKeyEvent* event, QObject* target) {
  KevraForm& f = st_.kevra;
  int shift = 0;
  const int vk = frame::VirtualKeyFromQt(*event, &shift);
  if (vk == 0) return false;
  f.Post([vk, shift](AppState& s) {
    int16_t key = static_cast<int16_t>(vk);
    KevraKeyDown(s, key, shift);
  });
  // While InputHold holds keys, the control with the focus gets none but Enter; a button
  // never takes a key the form acts on.
  if (vk != 13 && f.InputHold > 0) return true;
  // The grid never moves its own cell by a key: the form's keys move it.
  if (target == grid_ || target == grid_->viewport()) return true;
  return qobject_cast<QAbstractButton*>(target) != nullptr;
}

bool KevraWindow::eventFilter(QObject* watched, QEvent* event) {
  KevraForm& f = st_.kevra;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched == cboClients2_ || (cboClients2_->lineEdit() && watched == cboClients2_->lineEdit())) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers m = key->modifiers();
        const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
        const int code = key->key() == Qt::Key_Right ? 39 : (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ? 13 : 0;
        if (code != 0) f.Post([code, shift](AppState& s) { CboClients2KeyDown(s, code, shift); });
      }
      // A key that the control with the focus keeps (a button's Enter or Space) is still a key
      // the user pressed on the form: the waits that end on any key count it.
      if (!f.keyPreview && watched != this) ++f.KeysPressed;
      if (f.keyPreview && watched != this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((watched == dsmText_ || watched == dsmList_) && key->key() == Qt::Key_Escape)
          f.Post([](AppState& s) {
            if (s.kevra.DSMboxKeyPress) s.kevra.DSMboxKeyPress(27);
          });
        previewed_ = key;
        return PostKey(key, watched);
      }
      break;
    case QEvent::MouseButtonPress:
      if (auto* label = qobject_cast<QLabel*>(watched)) {
        for (int i = 0; i < kMenuButtons; ++i)
          if (label == llabel_[static_cast<size_t>(i)]) f.Post([i](AppState& s) { LLabelClick(s, i); });
        // A date label answers the program's dialog box, which waits meanwhile: the click
        // runs at once instead of waiting for the form's own wait.
        for (int i = 1; i < kDateLabels; ++i)
          if (label == dateLabel_[static_cast<size_t>(i)]) DateLabelClick(st_, i);
        if (label == next_) f.Post(NextButtonClick);
        if (label == back_) f.Post(BackButtonClick);
        if (label == cancel_) f.Post(CancelButtonClick);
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
        if (watched == checktype_[static_cast<size_t>(i)]) f.Post([i](AppState& s) { CheckTypeGotFocus(s, i); });
      break;
    case QEvent::WindowActivate:
      if (watched == this) f.Post(KevraFocusGained);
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
    st_.kevra.Post(KevraResize);
  }
}

void KevraWindow::closeEvent(QCloseEvent* event) {
  st_.kevra.Post(KevraUnloadEvent);
  event->accept();
}

void KevraWindow::mousePressEvent(QMouseEvent* event) {
  const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
  st_.kevra.Post([button](AppState& s) { KevraMouseDown(s, button); });
  QDialog::mousePressEvent(event);
}

void KevraWindow::mouseReleaseEvent(QMouseEvent* event) {
  st_.kevra.Post(KevraMouseUp);
  QDialog::mouseReleaseEvent(event);
}

namespace {

// One wait step of the form: until it posts an event, the program is to end, or `ms` pass.
std::function<bool(int)> FormWait(AppState& st) {
  return [&st](int ms) {
    platform::WaitUntil([&st] { return !st.kevra.posted.empty() || st.input.EndRequested; }, ms);
    return !platform::QuitRequested();
  };
}

}  // namespace

void ConnectKevraForm(AppState& st) {
  NoteScreenSize(st.kevra);
  st.kevra.ShowModal = [&st] {
    KevraWindow window(st);
    KevraForm& f = st.kevra;
    NoteScreenSize(f);
    // A modal run inside the statement engine's surface hands the surface its wait back.
    auto outerRefresh = std::move(f.Refresh);
    auto outerWait = std::move(f.WaitSteps);
    f.Refresh = [&window] { window.Mirror(); };
    f.WaitSteps = FormWait(st);
    frame::ShowOnTop(&window);
    RunKevra(st);
    st.kevra.Refresh = std::move(outerRefresh);
    st.kevra.WaitSteps = std::move(outerWait);
    window.hide();
  };
  // The statement engine's surface stays on screen while the engine works and asks.
  auto surface = std::make_shared<std::unique_ptr<KevraWindow>>();
  st.kevra.ShowModeless = [&st, surface] {
    if (!*surface) *surface = std::make_unique<KevraWindow>(st);
    KevraWindow* window = surface->get();
    st.kevra.Refresh = [window] { window->Mirror(); };
    // The engine's questions on the surface wait for its buttons and keys as a modal run does;
    // without a wait they would end at once, as if no window were there to answer.
    st.kevra.WaitSteps = FormWait(st);
    window->Mirror();
    frame::ShowOnTop(window);
  };
  st.kevra.HideModeless = [&st, surface] {
    if (!*surface) return;
    st.kevra.Refresh = nullptr;
    st.kevra.WaitSteps = nullptr;
    (*surface)->hide();
    surface->reset();
  };
}

}  // namespace deposits
