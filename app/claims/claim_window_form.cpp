/*
 * Puts the claim editor on Qt widgets: Run() lays the window out, shows it and calls the editor,
 * which draws and asks for input through the overridden methods until it returns. Event handlers
 * write into the shared ClaimFormState and call Post(), which ends the wait in WaitStep().
 * Measures cross the editor's interface in twips and become pixels inside. Two pixmaps of equal
 * size carry the drawing: one with the bare printed form, one with the form plus what the editor
 * drew, so a field is blanked by copying its area from the first to the second.
 */
#include "claims/claim_window_form.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

#include "frame/modal_stack_qt.h"
#include "base/text.h"
#include "claims/claim_field_table.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"
#include "frame/keys_qt.h"
#include "frame/month_picker_form.h"
#include "frame/protocol.h"
#include "frame/screen_text_qt.h"
#include "platform/wait_qt.h"
#include "printing/claim_form_picture.h"
#include "printing/print_command.h"

namespace claims {

namespace {

constexpr int kTwipsPerPixel = 15;  // 1440 twips an inch on a 96-dpi screen
constexpr int kEdgeZone = 200;      // twips near the scroll bar where a held button is let go
// The least width of the picture: 80 columns at which the labels of neighbouring boxes keep
// apart. A narrower window scrolls the picture sideways.
constexpr int kLeastColumnWidth = 19;
constexpr int kLeastPictureWidth = 80 * kLeastColumnWidth;
// Room kept for a window manager's frame and title bar while the window is not yet shown.
constexpr int kAssumedTitleBar = 30;
constexpr int kAssumedFrame = 4;
// The blank entry 0 lets the index equal the item number, 1 to 16. Run() replaces captions 11 to
// 16 with the names in the settings where there are any.
const char* const kProcedureCaptions[17] = {
    "",
    "45-50 Min. Indiv. Psych.",
    "45-50 Min. Marriage or Fam. Thy.",
    "25-30 Min. Indiv. Psych.",
    "Group Psychotherapy",
    "Psych. Testing",
    "Hospital Session",
    "Diagnostic Interview",
    "Special Report",
    "Missed Appointment",
    "Individually User Defined",
    "User Defined 1",
    "User Defined 2",
    "User Defined 3",
    "User Defined 4",
    "User Defined 5",
    "user Defined 6",
};

// The division drops the remainder, so 299 twips give 19 pixels, and turning them back with Tw()
// gives 285.
int Px(int twips) { return twips / kTwipsPerPixel; }

// Focus that goes to the menu bar or to an open menu comes back to the answer box when the
// menu closes: the user has not left the field, and a Procedure item chosen there is for it.
bool ToAMenu(const QFocusEvent& event) {
  return event.reason() == Qt::PopupFocusReason || event.reason() == Qt::MenuBarFocusReason;
}
int Tw(int pixels) { return pixels * kTwipsPerPixel; }

// The background has no fixed colour: it comes from the palette of the widget passed in, so
// callers must pass the picture, whose palette differs from the black window's.
QColor InkColour(ClaimInk ink, const QWidget* w) {
  switch (ink) {
    case ClaimInk::kRed:
      return QColor(255, 0, 0);
    case ClaimInk::kValue:
      return QColor(0, 0, 0);
    case ClaimInk::kNotice:
      return QColor(240, 15, 255);
    case ClaimInk::kBackground:
      break;
  }
  return w->palette().color(QPalette::Window);
}

// Buttons are numbered 1 for left, 2 for right and 4 for middle; a button beyond these three
// counts as left.
int QtButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 1;
  }
}


// Red is in the high byte: 0xFF8000 gives 255, 128, 0.
QColor Rgb(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The printed form on the drawing: inches on the paper become the editor's columns and screen
// lines, so each box stands where the fields it holds are laid.
class WindowPen : public printing::FormPen {
 public:
  WindowPen(QPainter& p, const ClaimFormState& f) : p_(p), f_(f) {
    // X() and Y() are linear, so the distance between inch 0 and inch 1 is the scale in pixels per
    // inch, with the page offsets cancelled out. It is worked out once, so a change of the column
    // width or row height needs a new pen.
    perInchX_ = X(1) - X(0);
    perInchY_ = Y(1) - Y(0);
  }
  void Ink(unsigned rgb) override { ink_ = Rgb(rgb); }
  void Band(const printing::FormShade& s) override {
    p_.fillRect(QRectF(QPointF(X(s.x1), Y(s.y1)), QPointF(X(s.x2), Y(s.y2))), ink_);
  }
  void Rule(const printing::FormRule& r) override {
    // A horizontal rule grows thicker downwards and so takes the vertical scale; other rules take
    // the horizontal one. At 96 pixels an inch a 1.5-point rule is 2 pixels wide, and no rule gets
    // thinner than one pixel.
    const double across = r.y1 == r.y2 ? perInchY_ : perInchX_;
    QPen pen(ink_);
    pen.setWidthF(std::max(1.0, r.points / 72.0 * across));
    // Qt's default square cap would carry each rule half its width past its ends, beyond the
    // corners of the boxes.
    pen.setCapStyle(Qt::FlatCap);
    p_.setPen(pen);
    p_.setRenderHint(QPainter::Antialiasing, false);
    // The form's outer frame lies half a column left of the first box edge: on screen it
    // stands at the picture's left edge, so the boxes of column 0 keep their left side.
    const double half = pen.widthF() / 2;
    p_.drawLine(QPointF(std::max(half, X(r.x1)), Y(r.y1)), QPointF(std::max(half, X(r.x2)), Y(r.y2)));
  }
  static constexpr double kFrameInset = 0.04;  // inches between the frame and a label beside it
  void Label(const printing::FormLabel& l) override {
    QFont font(QStringLiteral("Arial"));
    // The size follows the vertical scale: 8 points at 90 pixels an inch make 10 pixels. The lower
    // limit of 1 is there because Qt does not accept a pixel size of zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(l.points / 72.0 * perInchY_))));
    font.setBold(l.bold);
    const QString text = frame::ToQString(l.text);
    const QFontMetricsF metrics(font);
    // The text keeps the paper's proportions where columns are wider or narrower than lines.
    const double stretch = perInchY_ > 0 ? perInchX_ / perInchY_ : 1.0;
    // The paper's margin left of the frame (the service lines' numbers) has no room on screen;
    // a label that starts a little left of the first column starts just inside the frame.
    const double x = X(l.x);
    // A label that ends left of the picture is dropped here; otherwise the max() below would pull
    // it inside the frame, on top of the first column.
    if (x + metrics.horizontalAdvance(text) * stretch <= 0) return;
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setFont(font);
    p_.setPen(ink_);
    // Moving comes before scaling, so the stretch widens the letters but not the distance from the
    // left edge. The save and restore around it keep both from reaching the next band or rule.
    p_.translate(std::max(kFrameInset * perInchX_, x), Y(l.y));
    p_.scale(stretch, 1.0);
    // Text is drawn from its baseline, so the ascent is added to bring the top of the letters to
    // the label's y.
    p_.drawText(QPointF(0, metrics.ascent()), text);
    p_.restore();
  }

 private:
  // Inches are first turned into editor columns, then into twips and pixels. With columns of 285
  // twips, a spot at column 10 lies at 285 * 10 / 15 = 190 pixels.
  double X(double inches) const {
    const double column = (inches - printing::ScreenColumnX(0)) / (printing::ScreenColumnX(1) - printing::ScreenColumnX(0));
    return f_.HcfaColumnWidth * column / kTwipsPerPixel;
  }
  double Y(double inches) const {
    const double line = (inches - printing::ScreenLineY(0)) / (printing::ScreenLineY(1) - printing::ScreenLineY(0));
    return (f_.HcfaTopOffset + f_.HcfaRowHeight * (line - f_.HcfaFirstLine)) / kTwipsPerPixel;
  }

  QPainter& p_;
  const ClaimFormState& f_;
  QColor ink_;
  double perInchX_ = 0, perInchY_ = 0;
};

}  // namespace

// The form's picture: a drawing kept in a pixmap, so what the editor drew stays until it
// clears it. It tracks the pointer with no button held, so every move is seen.
class ClaimPicture : public QWidget {
 public:
  ClaimPicture(HcfaForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
  }
  QPixmap pixmap;
  // Call this before painting into the pixmap. After a resize the old drawing is kept at the top
  // left, new room gets the background colour, and a smaller size cuts the rest off. A picture
  // with no width or height keeps its old pixmap.
  void EnsureSize() {
    if (pixmap.size() != size() && width() > 0 && height() > 0) {
      QPixmap grown(size());
      grown.fill(palette().color(QPalette::Window));
      if (!pixmap.isNull()) {
        QPainter p(&grown);
        p.drawPixmap(0, 0, pixmap);
      }
      pixmap = grown;
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!pixmap.isNull()) p.drawPixmap(0, 0, pixmap);
  }
  void mousePressEvent(QMouseEvent* e) override {
    form_.PictureMouseDown(QtButton(e->button()), Tw(e->position().toPoint().x()), Tw(e->position().toPoint().y()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    form_.PictureMouseUp(QtButton(e->button()), Tw(e->position().toPoint().x()), Tw(e->position().toPoint().y()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    form_.PictureMouseMove(Tw(e->position().toPoint().x()), Tw(e->position().toPoint().y()));
  }
  // The base class would pass a double click on to mousePressEvent(); this override does not, so
  // the second press is not reported as a mouse-down.
  void mouseDoubleClickEvent(QMouseEvent*) override { form_.PictureDoubleClick(); }
  void keyPressEvent(QKeyEvent* e) override { form_.PictureKey(frame::VirtualKeyFromQt(*e)); }

 private:
  HcfaForm& form_;
};

HcfaForm::HcfaForm(const ClaimWindowParts& parts, QWidget* mainWindow)
    : QWidget(nullptr), parts_(parts), st_(parts.command.frame), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("hcfa"));
  setWindowTitle(QStringLiteral("CMS1500 Form"));
  setWindowModality(Qt::ApplicationModal);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  QFont formFont(QStringLiteral("MS Sans Serif"), 10);
  formFont.setPointSizeF(9.75);
  formFont.setBold(true);
  setFont(formFont);

  menuBar_ = new QMenuBar(this);
  // The window's black would hide the menu titles: the bar keeps the usual colours.
  QPalette barPalette = menuBar_->palette();
  const QPalette usual = QApplication::palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
    barPalette.setColor(role, usual.color(role));
  menuBar_->setPalette(barPalette);
  menuBar_->setAutoFillBackground(true);
  QMenu* file = menuBar_->addMenu(QStringLiteral("File"));
  printItem_ = file->addAction(QStringLiteral("Print on Insurance Form"));
  exitItem_ = file->addAction(QStringLiteral("Save and Exit form editing"));
  procedureMenu_ = menuBar_->addMenu(QStringLiteral("Procedure"));
  // The menu stays disabled until EnableProcedureMenu() turns it on.
  procedureMenu_->setEnabled(false);
  for (int i = 1; i <= 16; ++i) {
    procedures_[static_cast<size_t>(i)] = procedureMenu_->addAction(QString::fromLatin1(kProcedureCaptions[i]));
    connect(procedures_[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { ProcedureChosen(i); });
  }
  connect(printItem_, &QAction::triggered, this, [this] { PrintRequest(false); });
  connect(exitItem_, &QAction::triggered, this, [this] {
    parts_.form.ClaimAction = claim_action::kLeave;
    parts_.command.main.RequestAbort();
    Post();
  });

  doneElec_ = new QPushButton(QStringLiteral("Print  Form to disk file"), this);
  donePrint_ = new QPushButton(QStringLiteral("Print Insurance Form"), this);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setRange(0, 100);
  done_ = new QPushButton(QStringLiteral("Done"), this);

  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("formArea"));
  area_->setFrameShape(QFrame::NoFrame);
  area_->setWidgetResizable(false);
  // The form's own scroll bar moves it up and down; the area only scrolls it sideways.
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  picture_ = new ClaimPicture(*this, area_);
  area_->setWidget(picture_);
  // Without a palette of its own the picture would inherit the window's black, which is also the
  // colour EnsureSize() and FormOnPage() fill with.
  QPalette picturePalette = picture_->palette();
  picturePalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  picture_->setPalette(picturePalette);
  QFont pictureFont(QStringLiteral("Arial"), 8);
  picture_->setFont(pictureFont);

  // The input widgets are children of the picture, so they are placed in its coordinates and move
  // along when the area scrolls sideways.
  answer_ = new QLineEdit(QStringLiteral("hcfa resp"), picture_);
  answer_->hide();
  answer_->installEventFilter(this);
  diagnoses_ = new QListWidget(picture_);
  diagnoses_->setStyleSheet(QStringLiteral("background-color: rgb(128, 255, 128);"));
  diagnoses_->hide();
  diagnoses_->installEventFilter(this);
  for (int i = 0; i < 7; ++i) {
    auto* box = new QCheckBox(QStringLiteral("Check1"), picture_);
    box->setStyleSheet(QStringLiteral("color: red;"));
    box->setCursor(Qt::CrossCursor);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    box->setFont(f);
    box->hide();
    box->setChecked(i == 0);
    box->installEventFilter(this);
    // clicked fires for the user's clicks but not for setChecked(), so ShowOption() and
    // SetOptionChecked() can set a box without posting an action. ClickedOption counts from 1
    // while the boxes count from 0.
    connect(box, &QCheckBox::clicked, this, [this, i] {
      parts_.form.ClaimAction = claim_action::kGo;
      parts_.form.ClickedOption = static_cast<int16_t>(i + 1);
      Post();
    });
    options_[static_cast<size_t>(i)] = box;
  }

  // The list and its text line act as one drop-down: a pick shows the entry in the line,
  // typing leaves no entry picked.
  diagnosisText_ = new QLineEdit(picture_);
  diagnosisText_->setStyleSheet(QStringLiteral("background-color: rgb(128, 255, 128);"));
  diagnosisText_->hide();
  diagnosisText_->installEventFilter(this);
  // textEdited reports typing only, so text set through SetDiagnosisText() or by a pick from the
  // list does not count as an edit.
  connect(diagnosisText_, &QLineEdit::textEdited, this, [this] {
    const QSignalBlocker quiet(diagnoses_);
    diagnoses_->setCurrentRow(-1);
    parts_.command.editor.NoteCellEdited();
    Post();
  });
  connect(diagnoses_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that no entry is picked; the text line must then keep what it holds.
    if (row < 0) return;
    diagnosisText_->setText(diagnoses_->item(row)->text());
    Post();
  });
  connect(diagnoses_, &QListWidget::itemDoubleClicked, this, [this] {
    parts_.form.ClaimAction = claim_action::kAnswer;
    Post();
  });
  connect(scroll_, &QScrollBar::valueChanged, this, [this] {
    parts_.form.ClaimAction = claim_action::kScrolled;
    Post();
  });
  connect(done_, &QPushButton::clicked, this, [this] {
    parts_.form.ClaimAction = claim_action::kLeave;
    parts_.command.main.RequestAbort();
    Post();
  });
  // This button asks about the printer first; the disk button and the menu's print item go
  // straight to PrintRequest().
  connect(donePrint_, &QPushButton::clicked, this, [this] { PrinterCheckThenPrint(); });
  connect(doneElec_, &QPushButton::clicked, this, [this] { PrintRequest(true); });
}

HcfaForm::~HcfaForm() = default;

// Defined here because the header only declares ClaimPicture, and turning the pointer into a
// QWidget* needs the whole class.
QWidget* HcfaForm::Picture() const { return picture_; }
const QPixmap& HcfaForm::Drawing() const { return picture_->pixmap; }

// Only a mark is set, so several events before the next wait end just one wait, and the
// ClaimAction set last is the one that remains.
void HcfaForm::Post() { posted_ = true; }

void HcfaForm::Run() {
  ClaimFormState& f = parts_.form;
  // Done, the exit item, a print request and closing the window all raise the abort request, so
  // one left from an earlier run is cleared before the editor starts.
  parts_.command.main.ClearAbortRequest();
  f.ClaimProcedure = 0;
  f.HcfaClicked = false;
  f.HcfaPointerSeen = false;
  f.FormClosing = 0;
  LayOut();
  frame::ShowOnTop(this);
  // This must follow the layout and the showing: both can bring a resize event, which sets
  // kResized, and the editor would then start with an action the user never took.
  f.ClaimAction = claim_action::kNone;
  FillDiagnosisList(st_.settings.DiagnosisList, st_.settings.DiagnosisCount);
  // Items 11 to 16 are the user-defined ones. An item without a name in the settings keeps its
  // stock caption and cannot be chosen.
  for (int i = 1; i <= 6; ++i) {
    const std::string name = ClaimProcedureCaption(st_.settings, 10 + i);
    QAction* item = procedures_[static_cast<size_t>(10 + i)];
    if (!name.empty()) item->setText(frame::ToQString(name));
    item->setEnabled(!name.empty());
  }
  // The call lasts for the whole editing session; the lines below run once the editor has
  // returned.
  OpenClaimFormEditor(parts_.Edit(), *this, parts_.command.editor.EditScrollValue);
  hide();
  f.FormClosing = 0;
  st_.monthPick.EndWait();
}

void HcfaForm::LayOut() {
  // Without a main window, or one that knows its screen, the primary screen is used; with no
  // screen at all a 1024 by 768 area is assumed.
  QScreen* screen = mainWindow_ && mainWindow_->screen() ? mainWindow_->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  QRect area = mainWindow_ ? mainWindow_->geometry() : QRect();
  if (area.isEmpty()) area = available;
  // The window and its frame stay on the screen: the frame's size once shown, else room for one.
  QMargins frame(kAssumedFrame, kAssumedTitleBar, kAssumedFrame, kAssumedFrame);
  // The two geometries are equal until the window manager has framed the window, so a difference
  // between them shows that the real frame can be measured.
  if (isVisible() && frameGeometry() != geometry()) {
    const QRect outer = frameGeometry(), inner = geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  // With a main window and a free screen area of 1024 by 768 and the assumed frame, the width is
  // 1024 - 8 = 1016. The height is the lesser of 768 * 0.96 = 737 and 768 - 34 = 734, so 734.
  const int width = std::min(area.width(), available.width() - frame.left() - frame.right());
  const int height =
      std::min(static_cast<int>(area.height() * 0.96), available.height() - frame.top() - frame.bottom());
  setGeometry(available.left() + frame.left(), available.top() + frame.top(), width, height);
  const int menu = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, width, menu);
  const int button = done_->sizeHint().height();
  const int inner = height - menu;
  // One and a half button heights stay free for the button row, which starts one and a quarter
  // above the bottom. With buttons 24 pixels high that is 36 and 30, leaving 6 pixels above and 6
  // below them.
  const int viewHeight = inner - button * 3 / 2;
  // The scroll bar stands beside the form, not over it.
  const int bar = scroll_->sizeHint().width();
  const int viewWidth = width - bar;
  area_->setGeometry(0, menu, viewWidth, viewHeight);
  scroll_->setGeometry(viewWidth, menu, bar, viewHeight);
  // A view 1000 pixels wide still gets a picture of 1520. The sideways scroll bar then covers part
  // of the view, so the picture is made shorter by that bar's height; its last lines could not be
  // scrolled into sight, as the area has no vertical bar.
  const int pictureWidth = std::max(viewWidth, kLeastPictureWidth);
  const int sideways = pictureWidth > viewWidth ? area_->horizontalScrollBar()->sizeHint().height() : 0;
  picture_->resize(pictureWidth, viewHeight - sideways);
  picture_->EnsureSize();
  const int top = menu + inner - button * 5 / 4;
  done_->setGeometry(8, top, done_->sizeHint().width() + 40, button);
  donePrint_->setGeometry(done_->geometry().right() + 16, top, donePrint_->sizeHint().width() + 20, button);
  doneElec_->setGeometry(donePrint_->geometry().right() + 16, top, doneElec_->sizeHint().width() + 20, button);
}

// mapFrom() takes the sideways scrolling into account: with the picture scrolled 100 pixels, the
// bar lies 100 pixels further right in the picture's coordinates.
QPoint HcfaForm::BarCornerOnPicture() const {
  return picture_->mapFrom(this, QPoint(scroll_->x(), scroll_->y() + scroll_->height()));
}

int HcfaForm::PictureWidth() const { return Tw(picture_->width()); }
int HcfaForm::PictureHeight() const { return Tw(picture_->height()); }
int HcfaForm::AnswerBoxHeight() const { return Tw(answer_->sizeHint().height()); }
int HcfaForm::DigitWidth() const { return Tw(QFontMetrics(picture_->font()).horizontalAdvance(QLatin1Char('0'))); }
int HcfaForm::ScrollBarLeft() const { return Tw(BarCornerOnPicture().x()); }
int HcfaForm::ScrollValue() const { return scroll_->value(); }

// Signals are blocked so that a value set by the program does not come back as a kScrolled action.
void HcfaForm::SetScrollValue(int value) {
  const QSignalBlocker quiet(scroll_);
  scroll_->setValue(value);
}

const QPixmap& HcfaForm::FormOnPage() {
  const ClaimFormState& f = parts_.form;
  // The form of the insurer billed: the older HCFA-1500 when its template says so.
  const size_t entry = f.ClaimInsurer == 2 ? 102 : 101;
  const auto& lines = parts_.command.editor.EditLines;
  const bool hcfa = entry < lines.size() && base::Left(base::UCase(lines[entry]), 3) == "HCF";
  // Whatever changes the drawing must be in this key or in the size test below, or a stale form
  // stays on screen. The height is covered by the size test alone. form_ is the cached pixmap, not
  // the state in parts_.form.
  const std::array<double, 6> key{f.HcfaColumnWidth, static_cast<double>(f.HcfaRowHeight),
                                  static_cast<double>(f.HcfaFirstLine), static_cast<double>(f.HcfaTopOffset),
                                  hcfa ? 1.0 : 0.0, static_cast<double>(picture_->pixmap.width())};
  if (form_.size() == picture_->pixmap.size() && key == formKey_) return form_;
  formKey_ = key;
  form_ = QPixmap(picture_->pixmap.size());
  form_.fill(picture_->palette().color(QPalette::Window));
  // Before the column width and row height are set the scale would be zero, so the page is left as
  // plain background.
  if (f.HcfaColumnWidth > 0 && f.HcfaRowHeight > 0) {
    QPainter p(&form_);
    WindowPen pen(p, f);
    printing::DrawClaimFormPicture(hcfa, pen);
  }
  return form_;
}

// Source and target are the same rectangle, which works because FormOnPage() matches its size to
// the picture's pixmap. Callers run EnsureSize() first.
void HcfaForm::PaintForm(const QRect& area) {
  const QPixmap& form = FormOnPage();
  QPainter p(&picture_->pixmap);
  p.drawPixmap(area, form, area);
}

void HcfaForm::Clear() {
  picture_->EnsureSize();
  PaintForm(picture_->pixmap.rect());
  picture_->update();
}

void HcfaForm::FillRect(int x1, int y1, int x2, int y2, ClaimInk ink) {
  picture_->EnsureSize();
  // The corners may come in either order, since normalized() swaps them. A QRect made of two
  // points includes both, so the pixels at x2 and y2 are painted too.
  const QRect area = QRect(QPoint(Px(x1), Px(y1)), QPoint(Px(x2), Px(y2))).normalized();
  // Background ink brings back the printed form under the area rather than a flat colour, so
  // erasing a value leaves the box lines and labels standing.
  if (ink == ClaimInk::kBackground) {
    PaintForm(area);
  } else {
    QPainter p(&picture_->pixmap);
    p.fillRect(area, InkColour(ink, picture_));
  }
  picture_->update();
}

void HcfaForm::DrawRect(int x1, int y1, int x2, int y2, ClaimInk ink) {
  picture_->EnsureSize();
  QPainter p(&picture_->pixmap);
  p.setPen(InkColour(ink, picture_));
  p.drawRect(QRect(QPoint(Px(x1), Px(y1)), QPoint(Px(x2), Px(y2))).normalized());
  picture_->update();
}

void HcfaForm::DrawText(int x, int y, const std::string& text, ClaimInk ink) {
  picture_->EnsureSize();
  QPainter p(&picture_->pixmap);
  QFont font = picture_->font();
  // Values are drawn bold and other inks regular, so TextWidth() must be asked with the matching
  // flag or the width will not fit the drawn text.
  font.setBold(ink == ClaimInk::kValue);
  p.setFont(font);
  p.setPen(InkColour(ink, picture_));
  p.drawText(Px(x), Px(y) + QFontMetrics(font).ascent(), frame::ToQString(text));
  picture_->update();
}

int HcfaForm::TextWidth(const std::string& text, bool bold) const {
  QFont font = picture_->font();
  font.setBold(bold);
  return Tw(QFontMetrics(font).horizontalAdvance(frame::ToQString(text)));
}

void HcfaForm::HideAnswerBox() {
  // Hiding the focused box would fire its lost-focus event, which is not the user's doing.
  hidingAnswer_ = true;
  answer_->hide();
  hidingAnswer_ = false;
}

void HcfaForm::FillDiagnosisList(const std::vector<std::string>& entries, int count) {
  diagnoses_->clear();
  // The shorter of the count and the list decides; a count of zero or less leaves the list empty.
  for (int i = 0; i < count && static_cast<size_t>(i) < entries.size(); ++i)
    diagnoses_->addItem(frame::ToQString(entries[static_cast<size_t>(i)]));
}

void HcfaForm::ShowAnswerBox(int x, int y, int width, const std::string& text) {
  answer_->setGeometry(Px(x), Px(y), Px(width) > 20 ? Px(width) : 20, answer_->sizeHint().height());
  answer_->setText(frame::ToQString(text));
  // The event filter disables the box when it loses the focus, and a disabled widget cannot take
  // the focus, so it is enabled before setFocus().
  answer_->setEnabled(true);
  answer_->show();
  answer_->raise();
  answer_->setFocus();
  area_->ensureWidgetVisible(answer_);
}

void HcfaForm::SetAnswerText(const std::string& text) { answer_->setText(frame::ToQString(text)); }

void HcfaForm::ShowWindow() {
  if (!isVisible()) frame::ShowOnTop(this);
}

bool HcfaForm::WaitStep() {
  // An event that comes while the editor is working leaves posted_ set, so the next wait ends at
  // once instead of missing it. The limit lets the editor go on without any event. False tells it
  // that the program is quitting.
  platform::WaitUntil([this] { return posted_; }, 100);
  posted_ = false;
  return !platform::QuitRequested();
}

void HcfaForm::ProcessEvents() { platform::Yield(); }

void HcfaForm::ShowMonthPicker() {
  frame::MonthPickerForm picker(st_, this);
  picker.RunUntilDone();
}

std::string HcfaForm::AnswerText() const { return frame::FromQString(answer_->text()); }
bool HcfaForm::AnswerVisible() const { return answer_->isVisible(); }

void HcfaForm::ShowDiagnosisBox(int x, int y, int width, int height, const std::string& text) {
  const int line = answer_->sizeHint().height();
  diagnosisText_->setGeometry(Px(x), Px(y), Px(width), line);
  // The height covers the text line and the list together: a box of 150 pixels with a line of 22
  // leaves 128 for the list, which never gets less than one line.
  diagnoses_->setGeometry(Px(x), Px(y) + line, Px(width), std::max(line, Px(height) - line));
  {
    const QSignalBlocker quiet(diagnoses_);
    diagnoses_->setCurrentRow(-1);
  }
  diagnosisText_->setText(frame::ToQString(text));
  diagnosisText_->setEnabled(true);
  diagnoses_->show();
  diagnosisText_->show();
  diagnoses_->raise();
  diagnosisText_->raise();
  diagnosisText_->setFocus();
}

void HcfaForm::HideDiagnosisBox() {
  diagnoses_->hide();
  diagnosisText_->hide();
}

std::string HcfaForm::DiagnosisText() const { return frame::FromQString(diagnosisText_->text()); }
void HcfaForm::SetDiagnosisText(const std::string& text) { diagnosisText_->setText(frame::ToQString(text)); }
int HcfaForm::DiagnosisIndex() const { return diagnoses_->currentRow(); }

void HcfaForm::SetDiagnosisIndex(int index) {
  // Signals are not blocked here, so a change to another entry posts as a user's pick does. The
  // signal stays silent when the row is already current, which is why the text is set again below.
  diagnoses_->setCurrentRow(index);
  if (index >= 0 && index < diagnoses_->count()) {
    diagnoses_->scrollToItem(diagnoses_->item(index), QAbstractItemView::PositionAtTop);
    diagnosisText_->setText(diagnoses_->item(index)->text());
  }
}

void HcfaForm::ShowOption(int i, const std::string& caption, int x, int y, int width, bool checked) {
  if (i < 0 || i >= static_cast<int>(options_.size())) return;
  QCheckBox* box = options_[static_cast<size_t>(i)];
  box->setText(frame::ToQString(caption));
  // The size hint is read after the caption is set, so a long caption widens the box beyond the
  // width asked for.
  box->setGeometry(Px(x), Px(y), std::max(Px(width), box->sizeHint().width()), answer_->sizeHint().height());
  box->setChecked(checked);
  box->show();
  box->raise();
  // Showing the first box gives it the keyboard, so its keys reach the event filter.
  if (i == 0) box->setFocus();
}

bool HcfaForm::OptionChecked(int i) const {
  return i >= 0 && i < static_cast<int>(options_.size()) && options_[static_cast<size_t>(i)]->isChecked();
}

void HcfaForm::SetOptionChecked(int i, bool checked) {
  if (i >= 0 && i < static_cast<int>(options_.size())) options_[static_cast<size_t>(i)]->setChecked(checked);
}

void HcfaForm::HideOptions() {
  for (QCheckBox* box : options_) box->hide();
}

void HcfaForm::EnableProcedureMenu(bool enabled) { procedureMenu_->setEnabled(enabled); }

void HcfaForm::BringToFront() {
  if (isVisible()) raise();
}

void HcfaForm::PictureMouseDown(int button, int x, int y) {
  ClaimFormState& f = parts_.form;
  // A press is stored negated and a release as it is: the left button gives -1 here and 1 in
  // PictureMouseUp().
  f.HcfaButtonDown = -button;
  f.HcfaClickX = x;
  f.HcfaClickY = y;
  f.HcfaClicked = true;
  f.FormFocusFlag = 1;
  Post();
}

void HcfaForm::PictureMouseUp(int button, int x, int y) {
  ClaimFormState& f = parts_.form;
  f.HcfaButtonUp = button;
  f.HcfaClickX = x;
  f.HcfaClickY = y;
  f.HcfaClicked = true;
  Post();
}

// Moves are recorded without Post(), so they do not cut the editor's wait short; the editor finds
// the latest position when it next looks.
void HcfaForm::PictureMouseMove(int x, int y) {
  ClaimFormState& f = parts_.form;
  f.HcfaPointerX = x;
  f.HcfaPointerY = y;
  f.HcfaPointerSeen = true;
  const QPoint corner = BarCornerOnPicture();
  const int barLeft = Tw(corner.x());
  const int barBottom = Tw(corner.y());
  // 13 pixels from the edge are 195 twips and lie inside the zone, 14 pixels are 210 and lie
  // outside. A pointer beyond the edge gives a negative distance and counts as inside.
  if (barBottom - y < kEdgeZone || barLeft - x < kEdgeZone) f.HcfaButtonUp = 0;
}

void HcfaForm::PictureDoubleClick() {
  st_.monthPick.SetCallerField(-2);
  st_.monthPick.EndWait();
  Post();
}

void HcfaForm::PictureKey(int key) {
  if (key == frame::kVkReturn) {
    parts_.form.ClaimAction = claim_action::kLeave;
    Post();
  }
}

void HcfaForm::mousePressEvent(QMouseEvent* e) {
  parts_.form.HcfaClickX = Tw(e->position().toPoint().x());
  parts_.form.HcfaClickY = Tw(e->position().toPoint().y());
  parts_.form.FormFocusFlag = 1;
}

void HcfaForm::mouseReleaseEvent(QMouseEvent* e) {
  parts_.form.HcfaClickX = Tw(e->position().toPoint().x());
  parts_.form.HcfaClickY = Tw(e->position().toPoint().y());
}

void HcfaForm::closeEvent(QCloseEvent* event) {
  // The abort request and FormClosing tell the editor to end, while ClaimAction is left as it was.
  parts_.command.main.RequestAbort();
  parts_.form.FormClosing = 1;
  Post();
  event->ignore();  // the editor ends and Run() hides the window
}

void HcfaForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No widget is moved here; LayOut() does that when it is called through the window interface.
  parts_.form.ClaimAction = claim_action::kResized;
  Post();
}

// Keys are seen here before the widget gets them. Returning true keeps a key from the widget,
// returning false lets it be typed as usual.
bool HcfaForm::eventFilter(QObject* watched, QEvent* event) {
  ClaimFormState& f = parts_.form;
  if (watched == answer_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = frame::VirtualKeyFromQt(*static_cast<QKeyEvent*>(event));
      st_.input.PostKeyCode(static_cast<int16_t>(key));
      if (key == frame::kVkReturn) {
        f.ClaimAction = claim_action::kAnswer;
        f.ClaimAnswerEntered = 1;
      }
      st_.monthPick.EndWait();
      Post();
      if (key == frame::kVkReturn) return true;
    } else if (event->type() == QEvent::FocusOut && !hidingAnswer_ && answer_->isVisible() &&
               !ToAMenu(*static_cast<QFocusEvent*>(event))) {
      // Leaving the field disables the box, so nothing more can be typed into it until
      // ShowAnswerBox() enables it again. HideAnswerBox() and the menus are kept out by the test
      // above.
      f.ClaimAction = claim_action::kFocusLost;
      answer_->setEnabled(false);
      Post();
    }
    return false;
  }
  if ((watched == diagnoses_ || watched == diagnosisText_) && event->type() == QEvent::KeyPress) {
    if (frame::VirtualKeyFromQt(*static_cast<QKeyEvent*>(event)) == frame::kVkReturn) {
      f.ClaimAction = claim_action::kAnswer;
      Post();
      return true;
    }
    return false;
  }
  for (QCheckBox* box : options_) {
    if (watched != box || event->type() != QEvent::KeyPress) continue;
    const int key = frame::VirtualKeyFromQt(*static_cast<QKeyEvent*>(event));
    st_.input.PostKeyCode(static_cast<int16_t>(key));
    if (key == frame::kVkReturn) f.ClaimAction = claim_action::kLeave;
    if (key == frame::kVkTab) f.ClaimAction = claim_action::kTab;
    Post();
    // Return and Tab are held back from the check box, so Qt does not move the focus on Tab and
    // the editor can act on kTab itself. Other keys, such as the space bar, still work the box.
    return key == frame::kVkReturn || key == frame::kVkTab;
  }
  return QWidget::eventFilter(watched, event);
}

// Nothing is printed here: the request is left in flags, and the editor is told to leave in the
// same way as by Done. The quick-status flag is raised only if the first column of the first
// service line is filled in.
void HcfaForm::PrintRequest(bool toDisk) {
  ClaimFormState& f = parts_.form;
  parts_.command.claimPrint.PrintFromClaimForm = 1;
  if (!parts_.command.claimPrint.ServiceLines[1][1].empty()) parts_.command.main.SetReportFlag(frame::kFlagQuickStatus, 1);
  f.ClaimAction = claim_action::kLeave;
  parts_.command.main.RequestAbort();
  parts_.command.claimPrint.WholeFormPrint = 1;
  if (toDisk) parts_.command.main.SendToDisk(true);
  Post();
}

void HcfaForm::PrinterCheckThenPrint() {
  parts_.command.claimPrint.PrintFromClaimForm = 1;
  std::string command = "*";
  int16_t code = 31001;
  printing::PrintCommand(parts_.command, command, code);
  // On "N" the print mark set above is taken back and no leave action is posted, so the window
  // stays open for editing.
  if (st_.tables.PrinterAnswer() == "N") {
    st_.screen->MessageBox("Can not print until printer is connected.", "", frame::kMbOk);
    parts_.command.claimPrint.PrintFromClaimForm = 0;
    return;
  }
  PrintRequest(false);
}

void HcfaForm::ProcedureChosen(int item) {
  // The chosen item's text replaces what is in the answer box, but nothing is posted, so the user
  // can still change it before pressing Return.
  answer_->setText(frame::ToQString(ClaimProcedureAnswer(st_, parts_.command.claimPrint, parts_.command.record, item, parts_.form.EditingField)));
}

void ConnectClaimForm(const ClaimWindowParts& parts) {
  // The hook keeps its own copy of the parts, but members such as the form state are references,
  // so those objects must outlive the hook. Each call builds a new window that lasts until Run()
  // returns. With no active window the main pointer is null, which LayOut() allows for.
  parts.form.RunClaimForm = [parts] {
    QWidget* main = QApplication::activeWindow();
    HcfaForm form(parts, main);
    form.Run();
  };
}

}  // namespace claims
