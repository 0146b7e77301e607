#include "main_window/calendar_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QComboBox>
#include <QDrag>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <cmath>
#include <functional>
#include <memory>

#include "frame/modal_stack_qt.h"
#include "app_state.h"
#include "backup/restore_dialog.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/engine_move.h"
#include "clients/add_client_dialog.h"
#include "clients/client_combo.h"
#include "clients/list_editor.h"
#include "frame/protocol.h"
#include "frame/colour_scheme_qt.h"
#include "frame/demo_script.h"
#include "frame/keys_qt.h"
#include "frame/password.h"
#include "frame/text_viewer_form.h"
#include "frame/screen_text_qt.h"
#include "base/text.h"
#include "handheld_link/conversion_link.h"
#include "main_window/calendar_window_form.h"
#include "main_window/exit_and_save.h"
#include "main_window/users_menu.h"
#include "main_window/key_translation.h"
#include "main_window/run_calendar.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "frame/colour_scheme.h"
#include "platform/wait_qt.h"

namespace main_window {

using namespace base;

using frame::FromQString;
using frame::ToQString;

namespace {

constexpr double kDesignWidth = 9750;   // twips
constexpr double kDesignHeight = 6510;
constexpr double kTwipsPerPixel = 15;   // at 96 dpi
const int kColumnX[kColumns] = {600, 1920, 3240, 4560, 5880, 7200, 8400};
const char* const kWeekdayCaptions[kColumns] = {"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"};

// Colours as designed, written 00BBGGRR.
QColor Bgr(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
const unsigned kFormBack = 0xFFFFC0, kFormText = 0x000080, kBoxBack = 0xFFFF80, kBoxText = 0x000080;

void Colour(QWidget* w, unsigned back, unsigned text) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Bgr(back));
  p.setColor(QPalette::Base, Bgr(back));
  p.setColor(QPalette::WindowText, Bgr(text));
  p.setColor(QPalette::Text, Bgr(text));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// Lines of the hidden menu pictures shown during the demonstration's prompts.
const std::vector<std::string> kMenuPictureLines[8] = {
    {},
    {},
    {"Client Info       ", "Client Info on CMS ", "Client List           ", "Client Notes      ",
     "User Data        ", "Add Client          ", "Holiday List"},
    {"Ahead 1 week               PgDn", "Back 1 week                 PgUp", "Schedule next week          F1",
     "Rest of info line, fee         End ", "Previous info/comment Home ", "Client $ Status            Ctrl + H ",
     "Jump to new week    Ctrl + F1 ", "Client phone numbers    ", "Change Screen colors    ",
     "Quck Screen Summary    F11 ", "Quick $ Summary            F12", "Elec. Billing not yet sent     ",
     "Elec. Billing History           ", "Total Month's Billing"},
    {"Add New Client/Insur. Co.        Ctrl + A ", "Display/Edit CMS-1500 Form  Ctrl + F",
     "Print Form                                 Ctrl + P", "Print Form to Disk File           Ctrl + F12",
     "Print Insur. Forms for All      Shift + F12", "Print Insur. to Disk for All     "},
    {"Client List                           ", "Statement(s)                                  ",
     "Print Insur. Form                         ", "Check Receiveables ($ Status for 1)  ",
     "Test paper position                 ", "Calendar (Week on 1 Sheet)  ", "Calendar (1 Week)                 ",
     "Calendar (4 weeks)                  ", "Address envelopes/labels               ",
     "Alert Summary                     ", "Statements for all                              ",
     "Fill out Insur. Forms for all             ", "Billing Report                         ",
     "Receiveables Report for all           ", "Receiveables Update Only            ", "Day Sheet                    ",
     "Enable/Disable Printer                ", "Printer Setup                                   ",
     "Set Print Scaling      "},
    {"Set Alert         ", "Select Client      ", "Select All    ", "Cancel Alert    ", "List All Alerts",
     "Set security     ", "Find Appointments"},
    {"Deposit Checks     ", "Income Report"},
};

// The designed captions of the time labels: 7:00 to 12:00, then 1:00 to 11:00.
std::string DesignedTime(int row) {
  int h = 7 + row;
  if (h > 12) h -= 12;
  return base::StrNumNoBlank(h) + ":00";
}

// The client combo, which tells the window when its list is about to drop down.
class ClientCombo : public QComboBox {
 public:
  ClientCombo(QWidget* parent, std::function<void()> dropDown) : QComboBox(parent), dropDown_(std::move(dropDown)) {}
  void showPopup() override {
    if (dropDown_) dropDown_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> dropDown_;
};

}  // namespace

// The list editor's panel over the window's controls. A text or a selection set here runs
// the rule that the same change made by the user runs.
class ListEditorPanelQt : public clients::ListEditorPanel {
 public:
  explicit ListEditorPanelQt(CalendarWindow& w) : w_(w) {}
  std::string Names() const override { return FromQString(w_.text1_->text()); }
  void SetNames(const std::string& text) override { w_.text1_->setText(ToQString(text)); }
  void SetNamesCaption(const std::string& caption) override {
    w_.cEditLabel_[1]->setText(ToQString(base::Replace(caption, "&&", "&")));
  }
  std::string Code() const override { return FromQString(w_.text2_->text()); }
  void SetCode(const std::string& text) override { w_.text2_->setText(ToQString(text)); }
  int BillingIndex() const override { return w_.billingOpts_->currentRow(); }
  void SetBillingIndex(int index) override { w_.billingOpts_->setCurrentRow(index); }
  void SetClosedChecked(bool on) override { w_.inactiveOpt_->setChecked(on); }
  void FocusNames() override {
    if (w_.text1_->isVisible()) w_.text1_->setFocus();
  }
  bool IncludeChecked() const override { return w_.includeOpt_->isChecked(); }
  void SetIncludeChecked(bool on) override { w_.includeOpt_->setChecked(on); }
  bool ClosedChecked() const override { return w_.inactiveOpt_->isChecked(); }
  bool DeleteButtonVisible() const override { return w_.deleteClient_->isVisible(); }
  bool QuitButtonVisible() const override { return w_.clientEditDone_->isVisible(); }

 private:
  CalendarWindow& w_;
};

// The client combo cboClients. A text or selection set here goes through the combo's own
// text-change handler, which notes the edit, as the user's typing does.
class ClientComboQt : public clients::ClientCombo {
 public:
  explicit ClientComboQt(CalendarWindow& w) : w_(w) {}
  bool Visible() const override { return w_.cbo_->isVisible(); }
  bool InEditorPosition() const override { return w_.InEditorPosition(); }
  std::string Text() const override { return FromQString(w_.cbo_->currentText()); }
  void SetText(const std::string& text) override { w_.cbo_->setEditText(ToQString(text)); }
  int Index() const override { return w_.cbo_->currentIndex(); }
  void Select(int index) override {
    if (index >= 0 && index < w_.cbo_->count()) w_.cbo_->setCurrentIndex(index);
  }
  void ReloadItems() override { w_.ReloadClientCombo(); }
  void ReplaceItems() override { w_.LoadClientCombo(); }
  int Top() const override { return w_.Tw(w_.cbo_->y()); }
  int Left() const override { return w_.Tw(w_.cbo_->x()); }
  void Place(int left, int top) override {
    QComboBox* c = w_.cbo_;
    c->setGeometry(w_.Px(left), w_.Px(top), c->width(), w_.appt_[0]->height());
    c->show();
    c->raise();
    w_.SelectComboText();
  }
  void SetWidth(int twips) override { w_.cbo_->resize(w_.Px(twips), w_.cbo_->height()); }
  void Focus() override {
    if (w_.cbo_->isVisible()) w_.cbo_->setFocus();
  }

 private:
  CalendarWindow& w_;
};

CalendarWindow::CalendarWindow(AppState& st) : QMainWindow(nullptr), st_(st) {
  listEditor_ = std::make_unique<ListEditorPanelQt>(*this);
  combo_ = std::make_unique<ClientComboQt>(*this);
  setObjectName(QStringLiteral("calendar"));
  // The window list and the title bar name the program, and say when "today" is set by hand.
  const std::string todayMarker = base::TodayMarker(st_.clock);
  setWindowTitle(QStringLiteral("KEVRA") + (todayMarker.empty() ? QString() : QStringLiteral(" ") + ToQString(todayMarker)));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(9.75);
  f.setBold(true);
  setFont(f);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    // Fill the screen with the designed layout, never smaller than designed.
    scale_ = std::max(1.0, std::min(r.width() * kTwipsPerPixel / kDesignWidth,
                                    (r.height() - 60) * kTwipsPerPixel / kDesignHeight));
  }
  BuildControls();
  BuildMenus();
  RefreshUsersMenu();
  // One filter on the application sees every event of the boxes, the combo and the rest of
  // the window; a second filter on a widget would hand each key press over twice.
  qApp->installEventFilter(this);
  st_.main.View = this;
  ConnectHooks();
}

CalendarWindow::~CalendarWindow() {
  qApp->removeEventFilter(this);
  if (st_.main.View == this) st_.main.View = nullptr;
  // The logic must not call into a window that is gone.
  if (st_.clients.combo == combo_.get()) st_.clients.combo = &clients::NoCombo();
  st_.colours.Repaint = nullptr;
}

void CalendarWindow::ConnectHooks() {
  // The matching, the key reader, the week display and the list editor read and move the
  // client combo of this window.
  st_.clients.combo = combo_.get();
  // A changed colour scheme paints the fixed parts at once and the day columns and cells at
  // the next display of the week, which lays the window out anew.
  st_.colours.Repaint = [this] {
    int16_t width = st_.main.DayColumnWidth;
    const int position = TimeLabelWidth(1);
    PaintColours(frame::PaintCalendarColors(st_, width, 1, st_.main.ColourChoiceIndex, ScaleWidth(), position,
                                            st_.settings.DaysShown));
    st_.main.RepaintAll = 1;
  };
}

int CalendarWindow::Tw(int pixels) const {
  return static_cast<int>(std::lround(pixels * kTwipsPerPixel / scale_));
}

int CalendarWindow::Px(double twips) const {
  return static_cast<int>(std::lround(twips * scale_ / kTwipsPerPixel));
}

void CalendarWindow::Place(QWidget* w, double x, double y, double width, double height) {
  w->setGeometry(Px(x), Px(y), std::max(1, Px(width)), std::max(1, Px(height)));
}

void CalendarWindow::BuildControls() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("calendarClient"));
  setCentralWidget(central);
  Colour(central, kFormBack, kFormText);
  Colour(this, kFormBack, kFormText);

  auto label = [&](const QString& name, const QString& text) {
    auto* l = new QLabel(text, central);
    l->setObjectName(name);
    return l;
  };
  for (int i = 1; i <= 10; ++i) label_[i] = label(QStringLiteral("Label%1").arg(i), QString());
  label_[1]->setText(QStringLiteral("Practice KEVRA  -  the office calendar of your practice"));
  label_[1]->setAlignment(Qt::AlignCenter);
  Place(label_[1], 600, 0, 8895, 240);
  label_[2]->setText(QStringLiteral("Calendar for the week"));
  label_[2]->setAlignment(Qt::AlignCenter);
  label_[3]->setText(QStringLiteral("Click on Appt."));
  Place(label_[3], 0, 0, 600, 480);
  label_[3]->setWordWrap(true);
  // Frames and bands around the grid.
  Place(label_[4], 0, 480, 9750, 15);
  Place(label_[5], 0, 5040, 9750, 15);
  Place(label_[6], 540, 480, 45, 4455);
  Place(label_[7], 9495, 480, 45, 4455);
  Place(label_[8], 600, 780, 8895, 45);
  Place(label_[9], 0, 4980, 9750, 45);
  Place(label_[10], 600, 840, 8895, 4095);
  for (int i = 4; i <= 9; ++i) Colour(label_[i], 0x800000, kFormText);
  Colour(label_[10], 0xC0C0C0, kFormText);

  for (int r = 0; r < kRows; ++r) {
    timelabel_[r] = label(QStringLiteral("timelabel%1").arg(r), ToQString(DesignedTime(r)));
    timelabel_[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(timelabel_[r], 0, 840 + 240 * r, 495, 240);
  }
  for (int c = 0; c < kColumns; ++c) {
    weekday_[c] = label(QStringLiteral("Weekday%1").arg(c), QString::fromLatin1(kWeekdayCaptions[c]));
    weekday_[c]->setAlignment(Qt::AlignCenter);
    Place(weekday_[c], kColumnX[c], 480, c < 5 ? 1215 : 1095, 285);
  }
  for (int i = 0; i <= kBoxCount; ++i) {
    auto* b = new QLineEdit(central);
    b->setObjectName(QStringLiteral("appt%1").arg(i));
    b->setReadOnly(true);
    b->setFrame(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAcceptDrops(true);
    b->setContextMenuPolicy(Qt::NoContextMenu);
    Colour(b, kBoxBack, kBoxText);
    b->setCursor(Qt::ArrowCursor);
    appt_[i] = b;
    if (i == kBoxCount) {
      Place(b, 0, -240, 1215, 285);
      b->hide();
      continue;
    }
    const int row = i / kColumns, col = i % kColumns;
    Place(b, kColumnX[col], 840 + 240 * row, col < 5 ? 1215 : 1095, i == 71 ? 360 : 285);
  }
  {
    QPalette p = appt_[0]->palette();
    p.setColor(QPalette::Text, Bgr(0xFF0000));
    appt_[0]->setPalette(p);
  }
  for (int n = 3; n >= 0; --n) {
    dilabel_[n] = label(QStringLiteral("dilabel%1").arg(n), QString());
    dilabel_[n]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dilabel_[n]->setWordWrap(true);
  }
  Place(dilabel_[3], 600, 5100, 8895, 240);
  Place(dilabel_[2], 600, 5340, 8895, 240);
  Place(dilabel_[1], 600, 5580, 8895, 240);
  Place(dilabel_[0], 600, 5820, 8895, 1155);

  xlabel_ = label(QStringLiteral("xlabel"), QString());
  Colour(xlabel_, 0x800000, 0x800000);
  xlabel_->hide();

  cbo_ = new ClientCombo(central, [this] { clients::ComboDropDown(st_, *listEditor_); });
  cbo_->setObjectName(QStringLiteral("cboClients"));
  cbo_->setEditable(true);
  cbo_->setInsertPolicy(QComboBox::NoInsert);
  // What is typed stays as typed: the list's items are not completed into the box (an "@"
  // typed would otherwise become the first insurer's whole list line).
  cbo_->setCompleter(nullptr);
  cbo_->setMaxVisibleItems(20);
  Place(cbo_, 2160, 5160, 1958, 285);
  connect(cbo_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    // Every change of the text counts as an edit; the text typed by the user is kept.
    st_.main.ComboEdited = 1;
    std::string text = FromQString(t);
    if (cbo_->isVisible() && base::InStr(text, "\\") == 0) st_.main.SavedComboText = text;
  });
  connect(cbo_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    st_.main.ListPicked = 1;
    clients::ComboClick(st_, *listEditor_);
  });
  // Typing in the combo is its Change; a selection is its Click.
  connect(cbo_->lineEdit(), &QLineEdit::textEdited, this, [this] { clients::ComboChange(st_, *listEditor_); });
  LoadClientCombo();

  // The client-list editor on the main window, hidden until its editing mode.
  // Each label stands over its own box: "Client Code:" over the code box (which the combo
  // covers), "Names & Phone Nos.:" over the names box, a row lower where a whole names line
  // fits, and "Billing Instructions:" over the billing list.
  text1_ = new QLineEdit(central);
  text1_->setObjectName(QStringLiteral("Text1"));
  Place(text1_, 600, 5685, 3518, 285);
  text2_ = new QLineEdit(central);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setMaxLength(8);
  Place(text2_, 2160, 5160, 1958, 285);
  for (int i = 0; i < 3; ++i) cEditLabel_[i] = label(QStringLiteral("CEditLabel%1").arg(i), QString());
  Place(cEditLabel_[0], 2160, 4935, 1958, 225);
  Place(cEditLabel_[1], 600, 5460, 3518, 225);
  Place(cEditLabel_[2], 6700, 4935, 2700, 225);
  insuranceOpt_ = new QCheckBox(QStringLiteral("Insurance"), central);
  includeOpt_ = new QCheckBox(QStringLiteral("Include in Client Printout"), central);
  inactiveOpt_ = new QCheckBox(QStringLiteral("Closed Account"), central);
  insuranceOpt_->setObjectName(QStringLiteral("InsuranceOpt"));
  includeOpt_->setObjectName(QStringLiteral("IncludeOpt"));
  inactiveOpt_->setObjectName(QStringLiteral("InactiveOpt"));
  Place(insuranceOpt_, 4200, 5160, 1500, 240);
  Place(includeOpt_, 4200, 5400, 2400, 240);
  Place(inactiveOpt_, 4200, 5640, 2000, 240);
  connect(inactiveOpt_, &QCheckBox::clicked, this, [this] { clients::InactiveOptClick(*listEditor_); });
  billingOpts_ = new QListWidget(central);
  billingOpts_->setObjectName(QStringLiteral("BillingOpts"));
  Place(billingOpts_, 6700, 5160, 2700, 900);
  clientEditDone_ = new QPushButton(central);
  clientEditDone_->setObjectName(QStringLiteral("ClientEditDone"));
  Place(clientEditDone_, 600, 6100, 2800, 300);
  deleteClient_ = new QPushButton(central);
  deleteClient_->setObjectName(QStringLiteral("DeleteClient"));
  Place(deleteClient_, 3500, 6100, 2800, 300);
  connect(clientEditDone_, &QPushButton::clicked, this, [this] { clients::ClientEditDoneClick(st_); });
  connect(deleteClient_, &QPushButton::clicked, this, [this] { clients::DeleteClientClick(st_, *listEditor_); });
  connect(text2_, &QLineEdit::textChanged, this, [this] {
    clients::PanelLayout layout;
    if (!clients::Text2Change(st_, *listEditor_, layout)) return;
    deleteClient_->setText(ToQString(layout.deleteCaption));
    for (QWidget* w : std::initializer_list<QWidget*>{includeOpt_, billingOpts_, inactiveOpt_, cEditLabel_[2]})
      w->setVisible(layout.clientControls);
    cbo_->resize(std::max(1, Px(layout.comboWidth)), cbo_->height());
    text2_->resize(std::max(1, Px(layout.codeWidth)), text2_->height());
  });
  for (QWidget* w : std::initializer_list<QWidget*>{text1_, text2_, cEditLabel_[0], cEditLabel_[1], cEditLabel_[2],
                                                     insuranceOpt_, includeOpt_, inactiveOpt_, billingOpts_,
                                                     clientEditDone_, deleteClient_}) {
    w->hide();
  }

  hcfaImag_ = new QLabel(central);
  hcfaImag_->setObjectName(QStringLiteral("HcfaImag"));
  hcfaImag_->hide();

  for (int n = 2; n <= 7; ++n) {
    auto* list = new QListWidget(central);
    list->setObjectName(QStringLiteral("menu%1list").arg(n));
    list->setFocusPolicy(Qt::NoFocus);
    Colour(list, 0xFFFFFF, 0x000000);
    Place(list, 600 + 600 * (n - 2), 240, 4200, 300 * 14);
    list->hide();
    menuPictures_[n] = list;
  }

  // Drawn over the whole window while the week is laid out and the alerts are gathered.
  alerts_ = new QWidget(central);
  alerts_->setObjectName(QStringLiteral("alerts"));
  Colour(alerts_, 0x00FFFF, 0x000000);
  alerts_->hide();
  alertLines_ = new QLabel(alerts_);
  alertLines_->setObjectName(QStringLiteral("alertLines"));
  alertLines_->setTextFormat(Qt::RichText);
  alertLines_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  alertLines_->setFont(QFont(QStringLiteral("Courier New"), 10));
  alertLines_->move(8, 8);

  for (QWidget* w : std::initializer_list<QWidget*>{xlabel_, alerts_}) w->setCursor(Qt::ForbiddenCursor);
  for (QLabel* l : timelabel_) l->setCursor(Qt::ForbiddenCursor);
  for (QLabel* l : weekday_) l->setCursor(Qt::ForbiddenCursor);
  for (int i = 1; i <= 7; ++i) label_[i]->setCursor(Qt::ForbiddenCursor);
  for (int n = 0; n <= 2; ++n) dilabel_[n]->setCursor(Qt::ForbiddenCursor);

  st_.main.ComboTop = 5160;  // the code field Text2's top: the combo's editor position
  st_.main.ComboBaseWidth = 1958;
  // Until the week is shown the combo lies over the first box, the selected one.
  cbo_->setGeometry(appt_[0]->x(), appt_[0]->y(), Px(st_.main.ComboBaseWidth), appt_[0]->height());
  resize(Px(kDesignWidth), Px(kDesignHeight));
}

namespace {

// The client list's items for the combo, handed over in one insertion: item by item, a list
// of thousands of clients costs the combo's model an update for each.
QStringList ComboItems(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) list.push_back(ToQString(item));
  return list;
}

}  // namespace

void CalendarWindow::LoadClientCombo() {
  cbo_->blockSignals(true);
  cbo_->clear();
  cbo_->addItems(ComboItems(st_.clients.cboClients));
  cbo_->setCurrentIndex(-1);
  cbo_->setEditText(QString());
  cbo_->blockSignals(false);
}

void CalendarWindow::SelectComboText() {
  // A combo laid over a box holds the box's text wholly selected, as a combo that takes the
  // focus does: the first character typed replaces the client's code instead of being added
  // to it, and Left or Right keep the text to edit it.
  if (QLineEdit* edit = cbo_->lineEdit()) edit->selectAll();
}

void CalendarWindow::ReloadClientCombo() {
  const QSignalBlocker block(cbo_);
  const QString text = cbo_->currentText();
  const int index = cbo_->currentIndex();
  cbo_->clear();
  cbo_->addItems(ComboItems(st_.clients.cboClients));
  cbo_->setCurrentIndex(index < cbo_->count() ? index : -1);
  cbo_->setEditText(text);
}

clients::ListEditorPanel& CalendarWindow::ListEditor() { return *listEditor_; }
clients::ClientCombo& CalendarWindow::Combo() { return *combo_; }

void CalendarWindow::ShowClientListEditor() {
  const std::string& term = st_.settings.ClientTerm;
  const clients::PanelCaptions c = clients::CaptionsFor(term);
  comboSlotPlace_ = cbo_->pos();
  cbo_->move(text2_->pos());
  cEditLabel_[0]->setText(ToQString(c.codeLabel));
  cEditLabel_[1]->setText(ToQString(c.namesLabel));
  cEditLabel_[2]->setText(ToQString(c.billingLabel));
  if (billingOpts_->count() == 0) {
    for (const std::string& item : {std::string("Bill neither"), "Bill " + term + " only",
                                    std::string("Bill insurance only"), std::string("Bill Both")})
      billingOpts_->addItem(ToQString(item));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{cEditLabel_[0], cEditLabel_[1], cEditLabel_[2], includeOpt_,
                                                     inactiveOpt_, text1_, text2_, billingOpts_}) {
    w->show();
    w->raise();
  }
  clientEditDone_->setText(ToQString(c.quit));
  deleteClient_->setText(ToQString(c.remove));
  clientEditDone_->show();
  deleteClient_->show();
  cbo_->raise();
  text1_->clear();
  text2_->clear();
}

void CalendarWindow::HideClientListEditor() {
  for (QWidget* w : std::initializer_list<QWidget*>{text1_, text2_, cEditLabel_[0], cEditLabel_[1], cEditLabel_[2],
                                                     includeOpt_, inactiveOpt_, billingOpts_, clientEditDone_,
                                                     deleteClient_})
    w->hide();
  cbo_->move(comboSlotPlace_);
  cbo_->resize(Px(st_.main.ComboBaseWidth), cbo_->height());
}

void CalendarWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  for (const MenuDef& def : CalendarMenus()) {
    QMenu* menu = bar->addMenu(ToQString(def.caption));
    menu->setObjectName(ToQString(def.name));
    menus_[def.name] = menu;
    menu->menuAction()->setVisible(def.visible);
    connect(menu, &QMenu::aboutToShow, this, [this, &def] { OpenMenuTitle(st_.input, def); });
    if (def.name == "Cal_users") usersMenu_ = menu;
    AddItems(menu, def.items);
  }
}

void CalendarWindow::AddItems(QMenu* menu, const std::vector<MenuItemDef>& items) {
  for (const MenuItemDef& item : items) {
    if (item.name == "cal_user") continue;  // built from the settings by RefreshUsersMenu
    if (!item.children.empty()) {
      QMenu* sub = menu->addMenu(ToQString(item.caption));
      sub->setObjectName(ToQString(item.name));
      submenus_[item.name] = sub;
      actions_[{item.name, item.index}] = sub->menuAction();
      // Opening the submenu posts the parent's command with its default sub-selection. The
      // loop runs while the menu is open, so the post waits until the menu has closed: the
      // item chosen in the submenu sets its own sub-selection first, and no question of the
      // command comes up over an open menu.
      connect(sub, &QMenu::aboutToShow, this, [this, &item] {
        OpenSubmenuChoice(st_, item);
        submenuCode_ = item.code;
        if (!submenuPost_) {
          submenuPost_ = new QTimer(this);
          submenuPost_->setInterval(10);
          connect(submenuPost_, &QTimer::timeout, this, [this] {
            if (QApplication::activePopupWidget()) return;
            submenuPost_->stop();
            PostCommand(st_.input, submenuCode_);
          });
        }
        submenuPost_->start();
      });
      AddItems(sub, item.children);
      continue;
    }
    QAction* a = menu->addAction(ToQString(item.caption));
    a->setObjectName(ToQString(item.name + (item.index >= 0 ? "(" + base::StrNumNoBlank(item.index) + ")" : "")));
    if (!item.shortcut.empty()) {
      a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut.c_str())));
      a->setShortcutContext(Qt::WindowShortcut);
      shortcuts_.push_back(a->shortcut());
    }
    a->setVisible(item.visible);
    a->setEnabled(item.enabled);
    if (item.checked) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    actions_[{item.name, item.index}] = a;
    connect(a, &QAction::triggered, this, [this, &item, a] { OnChosen(item, a); });
  }
}

void CalendarWindow::RefreshUsersMenu() {
  if (!usersMenu_) return;
  for (auto it = actions_.begin(); it != actions_.end();) {
    if (it->first.first == "cal_user") {
      usersMenu_->removeAction(it->second);
      it->second->deleteLater();
      it = actions_.erase(it);
    } else {
      ++it;
    }
  }
  const MenuItemDef* base = FindMenuItem("cal_user", 0);
  const auto& users = st_.settings.UserMenu;
  userItems_.assign(users.size(), *base);
  for (size_t i = 0; i < users.size(); ++i) {
    MenuItemDef& def = userItems_[i];
    def.index = static_cast<int>(i);
    def.caption = users[i].caption;
    QAction* a = usersMenu_->addAction(ToQString(base::Replace(users[i].caption, "&", "&&")));
    a->setObjectName(QStringLiteral("cal_user(%1)").arg(i));
    a->setCheckable(true);
    a->setChecked(users[i].checked);
    a->setVisible(users[i].visible);
    a->setEnabled(users[i].enabled);
    actions_[{"cal_user", def.index}] = a;
    connect(a, &QAction::triggered, this, [this, i, a] {
      // The check mark is the users menu's state, not the toolkit's toggle.
      const bool wasChecked = i < st_.settings.UserMenu.size() && st_.settings.UserMenu[i].checked;
      a->setChecked(wasChecked);
      MenuContext ctx;
      ctx.itemChecked = wasChecked;
      ChooseMenuItem(st_, userItems_[i], ctx);
    });
  }
  if (QAction* add = Action("User_add")) add->setEnabled(st_.settings.UserAddEnabled);
  if (QAction* holiday = Action("edit_holiday")) holiday->setEnabled(st_.settings.HolidayMenuEnabled);
}

QAction* CalendarWindow::Action(const std::string& name, int index) const {
  auto it = actions_.find({name, index});
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* CalendarWindow::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

QMenu* CalendarWindow::Submenu(const std::string& parentName) const {
  auto it = submenus_.find(parentName);
  return it == submenus_.end() ? nullptr : it->second;
}

void CalendarWindow::OnChosen(const MenuItemDef& item, QAction* action) {
  MenuContext ctx;
  ctx.listEditorOpen = billingOpts_->isVisible();
  ctx.currentCaption = FromQString(action->text());
  DoWork(ChooseMenuItem(st_, item, ctx));
}

void CalendarWindow::DoWork(MenuWork work) {
  // These commands ask their questions inside the loop's wait. An Escape that cancelled the
  // last of them was the question's, not the calendar's (read again, it would ask the exit
  // question): the loop only wakes. Any other key they leave goes on to the loop as before.
  const bool asks = work == MenuWork::kAddClient || work == MenuWork::kSecurityDialog ||
                    work == MenuWork::kRestoreBackup || work == MenuWork::kAddDeleteUser;
  const int16_t before = st_.input.PendingKey;
  RunWork(work);
  if (asks && st_.input.PendingKey == frame::Code(frame::PseudoKey::kEscape))
    st_.input.PendingKey = before == 0 || before > 256 ? frame::Code(frame::PseudoKey::kWake) : before;
}

void CalendarWindow::RunWork(MenuWork work) {
  switch (work) {
    case MenuWork::kNone:
      return;
    case MenuWork::kPrinterSetup: {
      QPrinter printer;
      QPrintDialog dialog(&printer, this);
      dialog.exec();
      return;
    }
    case MenuWork::kAddClient:
      clients::AddClientFromMenu(st_);
      ReloadClientCombo();
      return;
    case MenuWork::kSecurityDialog: {
      std::string text;
      frame::CheckPasswordAndSecurity(st_, text, frame::SecurityMode::SecurityDialog);
      return;
    }
    case MenuWork::kShowClaimFile:
    case MenuWork::kShowFilingRecord:
      // The electronic claims waiting to be sent, or the record of those filed.
      st_.main.TextEditMode = work == MenuWork::kShowClaimFile ? 2 : 1;
      frame::RunTextViewer(st_);
      return;
    case MenuWork::kRestoreBackup:
      backup::RestoreBackupFiles(st_);
      ReloadClientCombo();
      return;
    case MenuWork::kSave:
      CalSave(st_);
      return;
    case MenuWork::kAddDeleteUser:
      AddDeleteUser(st_);
      return;
  }
}

bool CalendarWindow::Load() {
  frame::MainState& m = st_.main;
  frame::InputMailbox& in = st_.input;
  // The link in use shows its menu item.
  if (QAction* a = Action("spec_integrate")) a->setVisible(st_.sync.SyncMode != 0);
  FillMenuPictures();
  label_[2]->move(label_[1]->x(), label_[1]->y() + label_[1]->height());
  Place(label_[2], 600, 240, 8895, 240);
  label_[2]->raise();
  label_[1]->raise();

  m.ResizeGuard = 1;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    setGeometry(r.x(), r.y(), r.width(), r.height());
    // Maximised, the window manager fits the window and its title bar into the screen; a
    // window of the screen's own size would have its title bar pushed above the screen.
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  if (st_.dialog.DemoMode == 1) {
    st_.FileError = frame::Code(frame::FileErrorCode::kNone);
    if (!st_.dialog.Script.IsOpen()) {
      std::string why;
      const std::string sample = platform::ShippedFolder() + "sample/INFO";
      if (!frame::StartDemonstration(st_, sample, &why)) {
        st_.screen->MessageBox("The file 'DEMOKEYS' could not be located.  Click OK to end.", frame::kDemoTitle,
                               frame::kMbOkCancel);
        in.EndRequested = true;
        return false;
      }
    }
    if (st_.screen->MessageBox(
            "The following demonstration of some of Practice KEVRA's features runs automatically.  All you need "
            "to do is press the <ENTER> key or click <OK> after you read each prompt.  If the information box "
            "hides a part of the screen, you can move it by clicking on it's title bar and dragging it.  At any "
            "time, you can click on <Cancel> to end the demonstration.",
            frame::kDemoTitle, frame::kMbOkCancel) == frame::kAnswerCancel) {
      frame::EndDemonstration(st_);
      in.EndRequested = true;
      return false;
    }
  }
  alerts_->setGeometry(0, 0, centralWidget()->width(), centralWidget()->height());
  m.DemoPromptLeft = static_cast<int16_t>(width() * kTwipsPerPixel * 2 / 5);
  platform::Yield();
  // The window's first paint shows the week: painting the empty grid while the week is
  // read would only double the work of a start.
  setUpdatesEnabled(false);
  show();
  platform::Yield();
  setUpdatesEnabled(true);
  m.ResizeGuard = 0;
  return true;
}

void CalendarWindow::FillMenuPictures() {
  for (int n = 2; n <= 7; ++n) {
    menuPictures_[n]->clear();
    for (const std::string& line : kMenuPictureLines[n]) menuPictures_[n]->addItem(ToQString(line));
  }
}

bool CalendarWindow::InEditorPosition() const {
  return std::abs(cbo_->y() * kTwipsPerPixel / scale_ - st_.main.ComboTop) < 1 * kTwipsPerPixel;
}

bool CalendarWindow::DragAllowed() const {
  const std::string& line = st_.settings.UserData.size() > 46 ? st_.settings.UserData[46] : std::string();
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
  frame::MainState& m = st_.main;
  frame::InputMailbox& in = st_.input;
  if (m.EngineRanOnce == 0 && !cbo_->isVisible()) return;
  cbo_->resize(Px(m.ComboBaseWidth), cbo_->height());
  if (i == 0 && m.PressMarker == 0 && (m.ClickInProgress == 1 || m.YieldWithSelection == 1)) return;
  if (st_.editBlock.MovePending == 0) m.ApptMouseMoves = 0;
  auto& open = st_.dialog.Args.open;
  if (InEditorPosition() || open == 1) {
    open = 0;
  } else if (m.LastPressedBox != 0 && open != 2 && i == 0 && st_.editBlock.MovePending == 1 &&
             !(in.PendingCommand == frame::Code(frame::Command::kMoveToPreviousDay) && m.SelectedSlot == 1) &&
             !(in.PendingCommand == frame::Code(frame::Command::kMoveToNextDay) && m.SelectedSlot == 7)) {
    cbo_->show();
    cbo_->setFocus();
  } else if (i != m.SelectedSlot || open == 2) {
    open = 0;
    in.PendingKey = frame::Code(frame::PseudoKey::kBoxFocus);
    const int old = m.SelectedSlot;
    SetPointer(old, false);
    m.PreviousSlotBox = static_cast<int16_t>(old);
    if (m.ComboEdited == 1 && old >= 0 && old < kBoxCount) appt_[old]->setText(cbo_->currentText());
    m.ComboEdited = 0;
    if (old >= 0 && old / kColumns < kRows - 1) {
      xlabel_->hide();
      appt_[old + kColumns]->show();
    }
    m.SelectedSlot = static_cast<int16_t>(i);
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
  ++m.FocusCount;
  m.PressMarker = 0;
  m.ClickInProgress = 0;
}

void CalendarWindow::BoxClick(int i) {
  frame::MainState& m = st_.main;
  frame::InputMailbox& in = st_.input;
  m.ApptMouseMoves = 0;
  m.ClickInProgress = 1;
  if (!InEditorPosition() && i != m.SelectedSlot) {
    m.TextEditDirty = 1;
    m.AbortRequest = 1;
    cbo_->resize(Px(m.ComboBaseWidth), cbo_->height());
    if (m.FocusCount > 0 || in.PendingKey == frame::Code(frame::PseudoKey::kSelectionKept)) {
      in.PendingKey = frame::Code(frame::PseudoKey::kBoxClick);
      SetPointer(m.SelectedSlot, false);
      m.SelectedSlot = static_cast<int16_t>(i);
      SetPointer(i, true);
      if (st_.editBlock.MovePending > 0 && in.PendingCommand == frame::Code(frame::Command::kNone)) in.PendingKey = frame::Code(frame::PseudoKey::kDrop);
    }
  } else if (st_.editBlock.MovePending > 0 && in.PendingKey != frame::Code(frame::PseudoKey::kDrop)) {
    in.PendingKey = frame::Code(frame::PseudoKey::kBoxFocus);
  }
}

void CalendarWindow::BoxMouseDown(int i, int button) {
  frame::MainState& m = st_.main;
  if (DragAllowed() && m.DragSourceBox < 1) {
    m.DragStarted = 1;
    m.DragSourceBox = static_cast<int16_t>(i);
  }
  if (m.DragSourceBox != i) m.DragSourceBox = -1;
  if (button == 2) return;
  m.PressMarker = 13;
  // A press that is no drop gives the waiting move up: the appointment goes back.
  if (m.ApptMouseMoves < 5) calendar_data::PutBackWaitingMove(st_);
  if (st_.editBlock.MovePending == 0) m.ApptMouseMoves = 0;
  if (InEditorPosition()) return;
  m.LastPressedBox = i;
  m.DragBoxIndex = -1;
}

void CalendarWindow::BoxMouseUp(int /*i*/) {
  frame::MainState& m = st_.main;
  if (m.DragSourceBox >= 0) m.DragStarted = 0;
  if (InEditorPosition()) st_.screen->Beep();
}

void CalendarWindow::BoxDragDrop(int i) {
  frame::MainState& m = st_.main;
  frame::InputMailbox& in = st_.input;
  if (!DragAllowed()) return;
  if (InEditorPosition()) {
    st_.screen->Beep();
    return;
  }
  // No lift while an engine call waits in a dialog: the drop changes nothing then.
  if (st_.appointmentEdit.EditorBusy) {
    st_.screen->Beep();
    return;
  }
  m.DragBoxIndex = static_cast<int16_t>(i);
  const auto& days = st_.tables.MonthDays;
  const int shown = m.ShownMonth >= 0 && m.ShownMonth <= 13 ? days[m.ShownMonth] : 0;
  m.CursorDay = static_cast<int16_t>(m.CursorColumn + m.WeekStartDay - 1 + st_.grid.GridDayOffset);
  const int monday = m.CursorDay - m.CursorColumn + 1;
  if (monday > shown) {
    st_.grid.GridDayOffset = static_cast<int16_t>(shown);
    m.WeekStartDay = static_cast<int16_t>(monday - shown);
  } else {
    st_.grid.GridDayOffset = 0;
  }
  // The dragged appointment is lifted first; the loop completes the move at the target.
  st_.editBlock.EditOperation = 6;
  calendar_data::EditAppointment(st_, st_.editBlock);
  if (st_.editBlock.MovePending == 0) return;
  in.PendingKey = frame::Code(frame::PseudoKey::kDrop);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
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
      if (clients::Text1KeyDown(st_, frame::VirtualKeyFromQt(*key, &shift))) return true;
      return QMainWindow::eventFilter(watched, event);
    }
    if (type == QEvent::KeyPress && (watched == cbo_ || watched == cbo_->lineEdit()) && key->key() == Qt::Key_Right &&
        (key->modifiers() & Qt::ShiftModifier)) {
      const int border = Tw(label_[5]->x() + label_[5]->width());
      combo_->SetWidth(clients::WidenedComboWidth(combo_->Left(), st_.main.ComboBaseWidth, border));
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
    if (!st_.input.PostKey(vk, shift)) QApplication::beep();
    // The loop moves the selection with these; the combo must not change its item.
    if (watched == cbo_ || watched == cbo_->lineEdit()) {
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
          key->key() == Qt::Key_PageDown)
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
  }
  if (type == QEvent::MouseButtonDblClick && (watched == cbo_ || watched == cbo_->lineEdit())) {
    clients::ComboDblClick(st_, *listEditor_);
  } else if (watched == text2_ && type == QEvent::FocusIn) {
    clients::Text2GotFocus(st_);
  } else if (watched == text2_ && type == QEvent::FocusOut) {
    clients::Text2LostFocus(st_, *listEditor_);
  }
  const int i = BoxIndexOf(watched);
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
      frame::MainState& m = st_.main;
      if ((me->buttons() & Qt::LeftButton) && m.DragStarted == 1 && m.DragSourceBox == i && DragAllowed()) {
        auto* drag = new QDrag(appt_[i]);
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("application/x-kevra-box"), QByteArray::number(i));
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
        m.DragStarted = 0;
        m.DragSourceBox = -1;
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
      st_.main.DragBoxIndex = static_cast<int16_t>(i);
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

void CalendarWindow::closeEvent(QCloseEvent* event) {
  switch (WindowUnload(st_)) {
    case CloseOutcome::kEnd:
      closed_ = true;
      event->accept();
      return;
    case CloseOutcome::kRecover:
      // The calendar is built again on this window: the loop sees the mark and starts over.
    case CloseOutcome::kStay:
      event->ignore();
      return;
  }
}

void CalendarWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (alerts_ && centralWidget()) alerts_->setGeometry(0, 0, centralWidget()->width(), centralWidget()->height());
  frame::MainState& m = st_.main;
  if (m.ResizeGuard == 1 || !isVisible()) return;
  m.ResizeGuard = 1;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    if (!isMaximized() && !isFullScreen()) {
      const int h = r.height() - Px(400) * 1;
      if (y() != r.y() || height() != h) setGeometry(x(), r.y(), width(), std::max(1, h));
    }
  }
  m.ResizeGuard = 0;
}

void CalendarWindow::mousePressEvent(QMouseEvent* event) {
  st_.main.PressMarker = 13;
  QMainWindow::mousePressEvent(event);
}

void CalendarWindow::mouseMoveEvent(QMouseEvent* event) {
  if (st_.main.ApptMouseMoves < 31000) ++st_.main.ApptMouseMoves;
  QMainWindow::mouseMoveEvent(event);
}

void CalendarWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) st_.main.ListPick = -2;
  QMainWindow::changeEvent(event);
}

void CalendarWindow::SetBoxText(int box, const std::string& text) {
  if (QLineEdit* b = Box(box)) b->setText(ToQString(text));
}
std::string CalendarWindow::BoxText(int box) const {
  QLineEdit* b = Box(box);
  return b ? FromQString(b->text()) : std::string();
}
void CalendarWindow::SetBoxColours(int box, uint32_t text, uint32_t back) {
  QLineEdit* b = Box(box);
  if (!b) return;
  QPalette p = b->palette();
  p.setColor(QPalette::Text, frame::ToQColor(text));
  p.setColor(QPalette::Base, frame::ToQColor(back));
  p.setColor(QPalette::Window, frame::ToQColor(back));
  b->setPalette(p);
}
int CalendarWindow::BoxTop(int box) const { return Box(box) ? Tw(Box(box)->y()) : 0; }
void CalendarWindow::SetBoxTop(int box, int top) {
  if (QLineEdit* b = Box(box)) b->move(b->x(), Px(top));
}
int CalendarWindow::BoxLeft(int box) const { return Box(box) ? Tw(Box(box)->x()) : 0; }
int CalendarWindow::BoxWidth(int box) const { return Box(box) ? Tw(Box(box)->width()) : 0; }
int CalendarWindow::BoxHeight(int box) const { return Box(box) ? Tw(Box(box)->height()) : 0; }
void CalendarWindow::SetBoxColumn(int box, int left, int width) {
  if (QLineEdit* b = Box(box)) b->setGeometry(Px(left), b->y(), std::max(1, Px(width)), b->height());
}
void CalendarWindow::SetBoxVisible(int box, bool visible) {
  if (QLineEdit* b = Box(box)) b->setVisible(visible);
}
void CalendarWindow::SetTimeLabel(int row, const std::string& caption) {
  if (row >= 0 && row < kRows) timelabel_[row]->setText(ToQString(caption));
}
int CalendarWindow::TimeLabelTop(int row) const {
  return row >= 0 && row < kRows ? Tw(timelabel_[row]->y()) : 0;
}
int CalendarWindow::TimeLabelWidth(int row) const {
  return row >= 0 && row < kRows ? Tw(timelabel_[row]->width()) : 0;
}
void CalendarWindow::SetWeekCaption(const std::string& caption) { label_[2]->setText(ToQString(caption)); }
void CalendarWindow::SetWeekdayCaption(int column0, const std::string& caption) {
  if (column0 >= 0 && column0 < kColumns) weekday_[column0]->setText(ToQString(caption));
}
void CalendarWindow::SetWeekdayColumn(int column0, int left, int width) {
  if (column0 < 0 || column0 >= kColumns) return;
  QLabel* w = weekday_[column0];
  w->setGeometry(Px(left), w->y(), std::max(1, Px(width)), w->height());
}
int CalendarWindow::ScaleWidth() const { return Tw(centralWidget() ? centralWidget()->width() : width()); }
void CalendarWindow::LayOutFrame(int rightStripLeft) {
  const int inner = ScaleWidth();
  // The bands across the window follow its width; the band right of Sunday and the grid's
  // backdrop follow the day columns.
  for (int i : {1, 2, 4, 5, 8, 9}) {
    QLabel* l = label_[i];
    l->setGeometry(i == 8 ? l->x() : 0, l->y(), std::max(1, Px(inner) - (i == 8 ? l->x() : 0)), l->height());
  }
  label_[7]->move(Px(rightStripLeft), label_[7]->y());
  label_[8]->resize(std::max(1, Px(rightStripLeft) - label_[8]->x()), label_[8]->height());
  label_[10]->resize(std::max(1, Px(rightStripLeft) - label_[10]->x()), label_[10]->height());
  for (QLabel* l : dilabel_) l->resize(std::max(1, Px(rightStripLeft) - l->x()), l->height());
}
void CalendarWindow::PaintColours(const frame::CalendarColours& c) {
  auto paint = [](QWidget* w, uint32_t back, uint32_t text) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, frame::ToQColor(back));
    p.setColor(QPalette::WindowText, frame::ToQColor(text));
    w->setPalette(p);
    w->setAutoFillBackground(true);
  };
  if (c.paintFixedParts) {
    for (int i = 1; i <= 8; ++i) paint(label_[i], i == 6 ? c.label6Back : c.labelBack, c.labelText);
    for (QLabel* l : dilabel_) paint(l, c.promptBack, c.promptText);
    for (QLabel* l : timelabel_) paint(l, c.timeBack, c.timeText);
    paint(centralWidget(), c.windowBack, c.labelText);
  }
  for (int k = c.firstHeading; k <= c.lastHeading && k <= kColumns; ++k)
    if (k >= 1) paint(weekday_[k - 1], c.headingBack, c.headingText);
}
void CalendarWindow::SetAlertsVisible(bool visible) {
  alerts_->setVisible(visible);
  if (visible) alerts_->raise();
}
void CalendarWindow::ClearAlertLines() {
  alertHtml_.clear();
  alertLines_->clear();
}
void CalendarWindow::AddAlertLine(const std::string& text, bool due) {
  alertHtml_ += QStringLiteral("<div style=\"white-space:pre; color:%1\">%2</div>")
                    .arg(due ? QStringLiteral("#ff0000") : QStringLiteral("#0000ff"), ToQString(text).toHtmlEscaped());
  alertLines_->setText(alertHtml_);
  alertLines_->adjustSize();
}
void CalendarWindow::SelectBox(int box) {
  if (box < 0 || box >= kBoxCount) return;
  xlabel_->hide();
  BoxGotFocus(box);
}
void CalendarWindow::ShowWindow() {
  if (!isVisible()) show();
}
void CalendarWindow::HideWindow() {
  if (isVisible()) hide();
}

void CalendarWindow::SetComboVisible(bool visible) { cbo_->setVisible(visible); }

bool CalendarWindow::SaveWindowPicture(const std::string& path, int& widthTwips, int& heightTwips) {
  // The window's client area as it is painted now, boxes hidden for the print included.
  QWidget* area = centralWidget() != nullptr ? centralWidget() : this;
  const QPixmap picture = area->grab();
  if (picture.isNull()) return false;
  widthTwips = Tw(area->width());
  heightTwips = Tw(area->height());
  return picture.save(QString::fromLocal8Bit(path.c_str()), "PNG");
}

void CalendarWindow::WaitFor(const std::function<bool()>& ready) {
  if (!platform::WaitUntil(ready)) st_.input.EndRequested = true;
}
void CalendarWindow::YieldOnce() { platform::Yield(); }
bool CalendarWindow::DeleteClientVisible() const { return deleteClient_->isVisible(); }
bool CalendarWindow::CodeFieldVisible() const { return text2_->isVisible(); }
std::string CalendarWindow::CodeFieldText() const { return FromQString(text2_->text()); }

void CalendarWindow::ShowMenuPicture(int n, bool show) {
  if (QListWidget* list = MenuPicture(n)) {
    list->setVisible(show);
    if (show) list->raise();
  }
}

void CalendarWindow::FinishDemonstration() { frame::EndDemonstration(st_); }

bool CalendarWindow::PickColour(uint32_t& colour) { return frame::QtColourPicker(this)(colour); }

bool CalendarWindow::ShowLongText(const std::string& title, const std::string& text) {
  QDialog box(this);
  box.setWindowTitle(ToQString(title));
  auto* layout = new QVBoxLayout(&box);
  auto* view = new QPlainTextEdit(&box);
  view->setObjectName(QStringLiteral("foundText"));
  view->setReadOnly(true);
  view->setFont(QFont(QStringLiteral("Courier New"), 10));
  view->setPlainText(ToQString(base::Replace(text, "\r\n", "\n")));
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  box.resize(Px(6000), Px(4000));
  frame::ShowOnTop(&box);
  // The box waits in the program's one wait, so the quit flag still ends it.
  platform::WaitUntil([&box] { return !box.isVisible(); });
  return true;
}

QAction* CalendarWindow::MenuAction(const frame::MenuRef& item) const {
  if (item.index < 0)
    if (QMenu* menu = Menu(item.name)) return menu->menuAction();
  return Action(item.name, item.index);
}

void CalendarWindow::SetMenuCaption(const frame::MenuRef& item, const std::string& caption) {
  if (QAction* a = MenuAction(item)) a->setText(ToQString(caption));
}

void CalendarWindow::SetMenuVisible(const frame::MenuRef& item, bool visible) {
  if (QAction* a = MenuAction(item)) a->setVisible(visible);
}

void CalendarWindow::SetMenuEnabled(const frame::MenuRef& item, bool enabled) {
  if (QAction* a = MenuAction(item)) a->setEnabled(enabled);
}

void CalendarWindow::SetMenuChecked(const frame::MenuRef& item, bool checked) {
  if (QAction* a = MenuAction(item)) {
    a->setCheckable(checked || a->isCheckable());
    a->setChecked(checked);
  }
}

void CalendarScreen::SetPrompt(int line, const std::string& text) {
  inner_->SetPrompt(line, text);
  // The logic doubles "&" for captions that read it as a mnemonic; the prompt lines print
  // text as it stands, so they show one.
  if (line >= 0 && line < 4 && window_) window_->PromptLine(line)->setText(ToQString(base::Replace(text, "&&", "&")));
}

std::string CalendarScreen::Prompt(int line) const { return inner_->Prompt(line); }

void ShowCalendarWindow(AppState& st) {
  frame::Screen* previous = st.screen;
  auto window = std::make_unique<CalendarWindow>(st);
  CalendarScreen screen(previous, window.get());
  st.screen = &screen;
  // The form's instance of the conversion control; without it the handheld link is off.
  handheld_link::CreateConversionControl(st);
  if (window->Load()) {
    if (QMenu* users = window->Menu("Cal_users")) users->menuAction()->setVisible(true);
    int16_t weekStart = st.main.WeekStartDay, column = st.main.CursorColumn;
    RunCalendar(st, *window, weekStart, column);
  }
  if (st.dialog.DemoMode != 0 || !st.dialog.DemoFolder.empty()) frame::EndDemonstration(st);
  handheld_link::ReleaseConversionControl(st);
  st.screen = previous;
}

}  // namespace main_window
