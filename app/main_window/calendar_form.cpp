#include "main_window/calendar_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <cmath>
#include <memory>

#include "app_state.h"
#include "backup/restore_dialog.h"
#include "base/text.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/engine_move.h"
#include "clients/add_client_dialog.h"
#include "clients/client_combo.h"
#include "clients/list_editor.h"
#include "frame/colour_scheme.h"
#include "frame/colour_scheme_qt.h"
#include "frame/demo_script.h"
#include "frame/protocol.h"
#include "frame/screen_text_qt.h"
#include "handheld_link/conversion_link.h"
#include "main_window/calendar_window_form.h"
#include "main_window/exit_and_save.h"
#include "main_window/run_calendar.h"
#include "platform/paths.h"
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

// A label of the window under its object name.
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

CalendarWindow::CalendarWindow(AppState& st)
    : QMainWindow(nullptr),
      frame_(st),
      main_(st.main),
      window_(st.window),
      clients_(st.clients),
      record_(st.record),
      grid_(st.grid),
      editBlock_(st.editBlock),
      appointmentEdit_(st.appointmentEdit),
      print_(st.print),
      sync_(st.sync),
      forms_(st.forms),
      editor_(st.editor),
      statement_(st.statement),
      addClient_([&st] { clients::AddClientFromMenu(st.NameEntry()); }),
      restoreBackup_([&st] { backup::RestoreBackupFiles({st.Appointments(), st.editor, st.deposits, st.backup}); }),
      save_([&st] { CalSave({st, st.main, st.grid, st.clients, st.sync, st.forms}); }),
      unload_([&st] { return WindowUnload({st.Window(), st.editor, st.deposits, st.backup}); }),
      runEngine_([&st] { calendar_data::EditAppointment(st.Engine(), st.editBlock); }),
      putBackWaitingMove_([&st] { calendar_data::PutBackWaitingMove(st.Engine()); }) {
  MakeClientAdapters();
  setObjectName(QStringLiteral("calendar"));
  // The window list and the title bar name the program, and say when "today" is set by hand.
  const std::string todayMarker = base::TodayMarker(frame_.clock);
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
  main_.AttachView(this);
  ConnectHooks();
}

CalendarWindow::~CalendarWindow() {
  qApp->removeEventFilter(this);
  main_.DetachView(this);
  // The logic must not call into a window that is gone.
  clients_.LeaveCombo(combo_.get());
  frame_.colours.ClearRepaint();
}

void CalendarWindow::ConnectHooks() {
  // The matching, the key reader, the week display and the list editor read and move the
  // client combo of this window.
  clients_.ShowInCombo(combo_.get());
  // A changed colour scheme paints the fixed parts at once and the day columns and cells at
  // the next display of the week, which lays the window out anew.
  frame_.colours.SetRepaint([this] {
    int16_t width = main_.DayColumnWidth;
    const int position = TimeLabelWidth(1);
    PaintColours(frame::PaintCalendarColors(frame_, width, 1, main_.ColourChoiceIndex, ScaleWidth(), position,
                                            frame_.settings.DaysShown));
    main_.RequestRelayout();
  });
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
  PresetSchemeColours(central);
  Colour(this, kFormBack, kFormText);
  // Made in this order, which is also the order the controls lie over each other in.
  BuildFrameLabels(central);
  BuildBoxes(central);
  BuildPromptLines(central);
  BuildClientCombo(central);
  BuildClientListEditor(central);
  BuildHiddenHelpers(central);

  for (QWidget* w : std::initializer_list<QWidget*>{xlabel_, alerts_}) w->setCursor(Qt::ForbiddenCursor);
  for (QLabel* l : timelabel_) l->setCursor(Qt::ForbiddenCursor);
  for (QLabel* l : weekday_) l->setCursor(Qt::ForbiddenCursor);
  for (int i = 1; i <= 7; ++i) label_[i]->setCursor(Qt::ForbiddenCursor);
  for (int n = 0; n <= 2; ++n) dilabel_[n]->setCursor(Qt::ForbiddenCursor);

  window_.ComboTop = 5160;  // the code field Text2's top: the combo's editor position
  main_.SetComboBaseWidth(1958);
  // Until the week is shown the combo lies over the first box, the selected one.
  cbo_->setGeometry(appt_[0]->x(), appt_[0]->y(), Px(main_.ComboBaseWidth), appt_[0]->height());
  resize(Px(kDesignWidth), Px(kDesignHeight));
}

bool CalendarWindow::SchemeTable(std::array<uint32_t, 33>& table) const {
  if (frame_.settings.UserData.size() <= 26 || frame_.settings.UserData[26].empty()) return false;
  frame::DecodeColourLine(frame::RepairColourLine(frame_.settings.UserData[26]), table);
  return true;
}

void CalendarWindow::PresetSchemeColours(QWidget* central) {
  // The start paints the window's background and text in the colours of the settings'
  // colour line (PaintCalendarColors: entries 20 and 19), and Qt hands a changed palette of
  // the window on to each of the hundreds of controls on it. Given the same colours before
  // the controls are made, the start finds them set and the controls take them as they are
  // made. Without settings read the window keeps its designed colours until it is painted.
  std::array<uint32_t, 33> table{};
  if (!SchemeTable(table)) return;
  QPalette p = central->palette();
  p.setColor(QPalette::Window, frame::ToQColor(table[20]));
  p.setColor(QPalette::WindowText, frame::ToQColor(table[19]));
  central->setPalette(p);
}

void CalendarWindow::BuildFrameLabels(QWidget* central) {
  for (int i = 1; i <= 10; ++i) label_[i] = NamedLabel(central, QStringLiteral("Label%1").arg(i), QString());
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
    timelabel_[r] = NamedLabel(central, QStringLiteral("timelabel%1").arg(r), ToQString(DesignedTime(r)));
    timelabel_[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(timelabel_[r], 0, 840 + 240 * r, 495, 240);
  }
  for (int c = 0; c < kColumns; ++c) {
    weekday_[c] = NamedLabel(central, QStringLiteral("Weekday%1").arg(c), QString::fromLatin1(kWeekdayCaptions[c]));
    weekday_[c]->setAlignment(Qt::AlignCenter);
    Place(weekday_[c], kColumnX[c], 480, c < 5 ? 1215 : 1095, 285);
  }
}

void CalendarWindow::BuildBoxes(QWidget* central) {
  // Each showing of the week colours every box of the grid as its cell asks (SetBoxColours):
  // the text of a regular appointment in entry 23 of the colour line, on entry 22. A box that
  // has these colours from the start is left alone by the first showing, which would
  // otherwise give each of the boxes a palette of its own a second time. The hidden template
  // box keeps the designed colours, as does every box while no settings are read.
  std::array<uint32_t, 33> table{};
  const bool scheme = SchemeTable(table);
  QPalette schemeBox;
  for (int i = 0; i <= kBoxCount; ++i) {
    auto* b = new QLineEdit(central);
    b->setObjectName(QStringLiteral("appt%1").arg(i));
    b->setReadOnly(true);
    b->setFrame(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAcceptDrops(true);
    b->setContextMenuPolicy(Qt::NoContextMenu);
    if (scheme && i < kBoxCount) {
      if (i == 0) {
        schemeBox = b->palette();
        schemeBox.setColor(QPalette::Window, frame::ToQColor(table[22]));
        schemeBox.setColor(QPalette::Base, frame::ToQColor(table[22]));
        schemeBox.setColor(QPalette::WindowText, Bgr(kBoxText));
        schemeBox.setColor(QPalette::Text, frame::ToQColor(table[23]));
      }
      b->setPalette(schemeBox);
      b->setAutoFillBackground(true);
    } else {
      Colour(b, kBoxBack, kBoxText);
    }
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
  QPalette p = appt_[0]->palette();
  p.setColor(QPalette::Text, Bgr(0xFF0000));
  appt_[0]->setPalette(p);
}

void CalendarWindow::BuildPromptLines(QWidget* central) {
  for (int n = 3; n >= 0; --n) {
    dilabel_[n] = NamedLabel(central, QStringLiteral("dilabel%1").arg(n), QString());
    dilabel_[n]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dilabel_[n]->setWordWrap(true);
  }
  Place(dilabel_[3], 600, 5100, 8895, 240);
  Place(dilabel_[2], 600, 5340, 8895, 240);
  Place(dilabel_[1], 600, 5580, 8895, 240);
  Place(dilabel_[0], 600, 5820, 8895, 1155);

  xlabel_ = NamedLabel(central, QStringLiteral("xlabel"), QString());
  Colour(xlabel_, 0x800000, 0x800000);
  xlabel_->hide();
}

void CalendarWindow::BuildHiddenHelpers(QWidget* central) {
  hcfaImag_ = new QLabel(central);
  hcfaImag_->setObjectName(QStringLiteral("HcfaImag"));
  hcfaImag_->hide();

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
  // Sized by each line added (AddAlertLine). Empty it shows nothing whatever its size: sized
  // here, the cover over a start's first layout does not size it, which would load its font
  // before the week is on screen.
  alertLines_->setGeometry(8, 8, 0, 0);
}

bool CalendarWindow::Load() {
  frame::MainState& m = main_;
  frame::InputMailbox& in = frame_.input;
  // The link in use shows its menu item.
  if (QAction* a = Action("spec_integrate")) a->setVisible(sync_.SyncMode != 0);
  label_[2]->move(label_[1]->x(), label_[1]->y() + label_[1]->height());
  Place(label_[2], 600, 240, 8895, 240);
  label_[2]->raise();
  label_[1]->raise();

  window_.ResizeGuard = 1;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    setGeometry(r.x(), r.y(), r.width(), r.height());
    // Maximised, the window manager fits the window and its title bar into the screen; a
    // window of the screen's own size would have its title bar pushed above the screen.
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  if (frame_.dialog.DemoMode == 1) {
    frame_.ClearFileError();
    if (!frame_.dialog.Script.IsOpen()) {
      std::string why;
      const std::string sample = platform::ShippedFolder() + "sample/INFO";
      if (!frame::StartDemonstration(frame_, sample, &why)) {
        frame_.screen->MessageBox("The file 'DEMOKEYS' could not be located.  Click OK to end.", frame::kDemoTitle,
                               frame::kMbOkCancel);
        in.RequestEnd();
        return false;
      }
    }
    if (frame_.screen->MessageBox(
            "The following demonstration of some of Practice KEVRA's features runs automatically.  All you need "
            "to do is press the <ENTER> key or click <OK> after you read each prompt.  If the information box "
            "hides a part of the screen, you can move it by clicking on it's title bar and dragging it.  At any "
            "time, you can click on <Cancel> to end the demonstration.",
            frame::kDemoTitle, frame::kMbOkCancel) == frame::kAnswerCancel) {
      frame::EndDemonstration(frame_);
      in.RequestEnd();
      return false;
    }
  }
  alerts_->setGeometry(0, 0, centralWidget()->width(), centralWidget()->height());
  m.PlaceDemoPrompts(static_cast<int16_t>(width() * kTwipsPerPixel * 2 / 5));
  platform::Yield();
  // The window's first paint shows the week: painting the empty grid while the week is
  // read would only double the work of a start.
  setUpdatesEnabled(false);
  show();
  platform::Yield();
  setUpdatesEnabled(true);
  window_.ResizeGuard = 0;
  return true;
}

QListWidget* CalendarWindow::MenuPicture(int n) {
  if (n < 2 || n > 7) return nullptr;
  // Only the demonstration shows them: a start does not make six lists that stay hidden. A
  // list raises itself when shown, so one made later lies over the window as one made with it.
  QListWidget*& list = menuPictures_[static_cast<size_t>(n)];
  if (list == nullptr) {
    list = new QListWidget(centralWidget());
    list->setObjectName(QStringLiteral("menu%1list").arg(n));
    list->setFocusPolicy(Qt::NoFocus);
    Colour(list, 0xFFFFFF, 0x000000);
    Place(list, 600 + 600 * (n - 2), 240, 4200, 300 * 14);
    list->hide();
    for (const std::string& line : kMenuPictureLines[n]) list->addItem(ToQString(line));
  }
  return list;
}

bool CalendarWindow::InEditorPosition() const {
  return std::abs(cbo_->y() * kTwipsPerPixel / scale_ - window_.ComboTop) < 1 * kTwipsPerPixel;
}

void CalendarWindow::closeEvent(QCloseEvent* event) {
  switch (unload_()) {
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
  if (window_.ResizeGuard == 1 || !isVisible()) return;
  window_.ResizeGuard = 1;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    if (!isMaximized() && !isFullScreen()) {
      const int h = r.height() - Px(400) * 1;
      if (y() != r.y() || height() != h) setGeometry(x(), r.y(), width(), std::max(1, h));
    }
  }
  window_.ResizeGuard = 0;
}

void CalendarWindow::mousePressEvent(QMouseEvent* event) {
  window_.PressMarker = 13;
  QMainWindow::mousePressEvent(event);
}

void CalendarWindow::mouseMoveEvent(QMouseEvent* event) {
  main_.CountMouseMove();
  QMainWindow::mouseMoveEvent(event);
}

void CalendarWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) frame::ForgetListPick(main_);
  QMainWindow::changeEvent(event);
}

void ShowCalendarWindow(AppState& st) {
  frame::Screen* previous = st.screen;
  auto window = std::make_unique<CalendarWindow>(st);
  CalendarScreen screen(previous, window.get());
  const frame::ScreenScope shown(st, screen);
  // The form's instance of the conversion control; without it the handheld link is off.
  handheld_link::CreateConversionControl(st, st.sync, st.main);
  if (window->Load()) {
    if (QMenu* users = window->Menu("Cal_users")) users->menuAction()->setVisible(true);
    int16_t weekStart = st.main.WeekStartDay, column = st.main.CursorColumn;
    RunCalendar(st, *window, weekStart, column);
  }
  if (st.dialog.DemoMode != 0 || !st.dialog.DemoFolder.empty()) frame::EndDemonstration(st);
  handheld_link::ReleaseConversionControl(st.sync);
}

}  // namespace main_window
