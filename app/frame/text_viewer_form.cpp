/*
 * Shows one text in an edit box and leaves it to a TextViewer what the File commands do with it.
 * New, Load, Save, Append and Quit copy the box into the viewer, run one viewer step, copy the
 * text back and set menus, title and wrapping from the viewer's state. RunUntilQuit is the
 * blocking path: it opens the text, waits for the end request and finishes the viewer. During that
 * wait, closing or minimising the window is put to the viewer first, which may keep it open.
 */
#include "frame/text_viewer_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "frame/modal_stack_qt.h"
#include "frame/frame_state.h"
#include "frame/dialog_box.h"
#include "frame/keys_qt.h"
#include "frame/protocol.h"
#include "frame/screen_text_qt.h"
#include "platform/paths.h"
#include "platform/print_module_qt.h"
#include "platform/wait_qt.h"

namespace frame {

std::unique_ptr<platform::PrinterDevice> DefaultPrinter(const FrameState& st, std::string* pdfPath) {
  const std::string name = platform::DefaultPrinterName();
  if (!name.empty()) return platform::NewQtPrinter(name, "");
  std::string pdf = platform::FreeNumberedName(st.settings.ProgramFolder, "PRINTOUT", ".PDF");
  // Filled only on the PDF path, so a path still empty tells OnPrint that there is no file to
  // name.
  if (pdfPath) *pdfPath = pdf;
  return platform::NewQtPrinter("", pdf);
}

TextEdt::TextEdt(FrameState& st, PrinterFactory printers, QWidget* parent)
    : QMainWindow(parent), st_(st), viewer_(st), printers_(std::move(printers)) {
  setWindowTitle(QStringLiteral("Text Edit Screen"));
  setObjectName(QStringLiteral("TextEdt"));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The filter sees a key press before the box handles it, which lets eventFilter post it to the
  // shared input.
  text_->installEventFilter(this);
  setCentralWidget(text_);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  auto add = [this](QMenu* m, const char* name, const QString& caption) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  new_ = add(file, "mnuFileNew", QStringLiteral("New"));
  load_ = add(file, "mnuFileOpen", QStringLiteral("Load"));
  print_ = add(file, "FileMenuPrint", QStringLiteral("Print"));
  append_ = add(file, "mnuFileApnd", QStringLiteral("Append"));
  save_ = add(file, "mnuFileSave", QStringLiteral("Save"));
  quit_ = add(file, "mnuFileExit", QStringLiteral("Quit"));
  editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
  editMenu_->setObjectName(QStringLiteral("MnuEdit"));
  cut_ = add(editMenu_, "mnuEditcut", QStringLiteral("Cut    <Shift>+<Del>"));
  copy_ = add(editMenu_, "mnuEditCopy", QStringLiteral("Copy   <Ctrl>+<Ins>"));
  paste_ = add(editMenu_, "mnuEditPaste", QStringLiteral("Paste  <Shift>+<Ins>"));

  connect(new_, &QAction::triggered, this, [this] { Run([this] { viewer_.New(); }); });
  connect(load_, &QAction::triggered, this, [this] { Run([this] { viewer_.Load(); }); });
  connect(save_, &QAction::triggered, this, [this] { Run([this] { viewer_.Save(); }); });
  connect(append_, &QAction::triggered, this, [this] { Run([this] { viewer_.Append(); }); });
  connect(quit_, &QAction::triggered, this, [this] { Run([this] { viewer_.Quit(); }); });
  connect(print_, &QAction::triggered, this, [this] { OnPrint(); });
  // These three change only the box; the viewer gets the result with the next PullText.
  connect(cut_, &QAction::triggered, text_, &QPlainTextEdit::cut);
  connect(copy_, &QAction::triggered, text_, &QPlainTextEdit::copy);
  connect(paste_, &QAction::triggered, text_, &QPlainTextEdit::paste);
  save_->setVisible(false);
}

QAction* TextEdt::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Rewrites each LF of the box as CR LF, so "a\nb" (3 characters) becomes 4 in the viewer. The
// viewer's text is replaced whole, so this must come before a step that reads it, or typing since
// the last copy is missed.
void TextEdt::PullText() {
  std::string t = FromQString(text_->toPlainText());
  std::string out;
  out.reserve(t.size() + t.size() / 20);
  for (char c : t) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  viewer_.text = out;
}

void TextEdt::PushText() {
  std::string out;
  const std::string& t = viewer_.text;
  for (size_t i = 0; i < t.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR, or one at the very end, is kept.
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
    out += t[i];
  }
  QString q = ToQString(out);
  // setPlainText throws away the undo history, so an unchanged text is left alone; the cursor goes
  // to the end either way.
  if (text_->toPlainText() != q) text_->setPlainText(q);
  text_->moveCursor(QTextCursor::End);
}

void TextEdt::Refresh() {
  const ViewerMenus& m = viewer_.menus();
  new_->setVisible(m.newItem);
  load_->setVisible(m.load);
  print_->setVisible(m.print);
  append_->setVisible(m.append);
  save_->setVisible(m.save);
  quit_->setText(ToQString(m.quitCaption));
  editMenu_->menuAction()->setVisible(m.edit);
  text_->setEnabled(viewer_.textEnabled);
  text_->setReadOnly(viewer_.viewOnly());
  // A text only to be read (a report, the claims file) keeps its columns: its lines scroll
  // sideways instead of wrapping.
  text_->setLineWrapMode(viewer_.viewOnly() ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  if (!viewer_.caption().empty()) setWindowTitle(ToQString(viewer_.caption()));
  if (viewer_.claimFont() || viewer_.kind() == ViewerKind::DepositReport)
    text_->setFont(QFont(QStringLiteral("courier new")));
}

// The order matters: the step works on what was typed, and box and menus then show what it left.
// Without the pull, PushText would put the older text back over the user's typing.
void TextEdt::Run(const std::function<void()>& step) {
  PullText();
  step();
  PushText();
  Refresh();
}

bool TextEdt::Start() {
  bool ok = viewer_.Open();
  PushText();
  Refresh();
  return ok;
}

void TextEdt::OnPrint() {
  PullText();
  std::string pdf;
  // A factory given to the constructor takes the place of DefaultPrinter; pdf then stays empty and
  // no file is announced.
  std::unique_ptr<platform::PrinterDevice> dev = printers_ ? printers_() : DefaultPrinter(st_, &pdf);
  if (!dev) return;
  bool printed = viewer_.Print(*dev);
  dev.reset();  // the document is finished
  if (printed && !pdf.empty()) AskDialog(st_, "The printout was written to " + pdf + ".", "", "", "", 1, "", 0, 1);
}

void TextEdt::RunUntilQuit() {
  if (Start()) {
    st_.dialog.chosen = 20;
    st_.input.ClearPendingKey();
    st_.input.KeyRaw = 0;
    st_.input.LastKeyCode = 0;
    st_.input.ClearPendingCommand();
    // From here closeEvent and changeEvent consult the viewer; outside the wait a close is simply
    // accepted.
    waiting_ = true;
    if (!isVisible()) {
      // Opened without a size of its own, it takes the screen it opens on.
      if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
      ShowOnTop(this, true);
    }
    // Sleeps until the viewer is asked to end; a window that went away without that comes
    // back. The program quitting ends the wait as well.
    bool ended = false;
    while (!ended) {
      const bool woke = platform::WaitUntil([this, &ended] {
        ended = viewer_.TakeEndRequest();
        return ended || (!isVisible() && !isMinimized());
      });
      if (!woke) break;
      if (!ended) ShowOnTop(this);
    }
    waiting_ = false;
  }
  // Runs after a Start that returned false too, so each run closes with Finish.
  viewer_.Finish();
}

void TextEdt::closeEvent(QCloseEvent* event) {
  if (!waiting_) {
    event->accept();
    return;
  }
  PullText();
  bool close = viewer_.CloseWindow();
  PushText();
  if (close) event->accept();
  else event->ignore();
}

void TextEdt::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && waiting_ && isMinimized()) {
    PullText();
    viewer_.Minimised();
    PushText();
    // Reads the flag without taking it, so that the wait in RunUntilQuit still finds the request
    // and ends.
    if (!st_.links.viewer->EndRequested()) showNormal();  // Cancel: the viewer stays with its text
  }
}

bool TextEdt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    int shift = 0;
    int vk = VirtualKeyFromQt(*k, &shift);
    st_.input.PostKeyCode(static_cast<int16_t>(DialogKeyValue(vk, shift)));
  }
  // The key is posted as well as handled: the base result lets it go on to the box, so typing
  // still works.
  return QMainWindow::eventFilter(watched, event);
}

void RunTextViewer(FrameState& st) {
  TextEdt form(st);
  form.resize(1000, 700);
  // Shown before the run, so RunUntilQuit finds the window visible and skips its screen-size step.
  ShowOnTop(&form, true);
  form.RunUntilQuit();
}

}  // namespace frame
