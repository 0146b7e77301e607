#include "frame/qt_screen_qt.h"

#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>
#include <cctype>

#include "frame/frame_state.h"
#include "frame/demo_script.h"
#include "frame/dialog_form.h"
#include "frame/modal_stack_qt.h"
#include "frame/screen_text_qt.h"
#include "platform/print_module_qt.h"
#include "platform/wait_qt.h"

namespace frame {

void QtScreen::RunDialogBox(DialogArgs& args) {
  bool ended = false;
  {
    DialogForm form(st_, args);
    form.Run();
    ended = form.EndedProgram();
  }
  if (!ended) return;
  // The demonstration was cancelled (or the program is quitting) while the box waited: the
  // program ends through the quit flag, so every wait it sits in unwinds and nothing is cut
  // off half done.
  st_.input.RequestEnd();
  if (endProgram) {
    endProgram();
    return;
  }
  EndDemonstration(st_);
  platform::RequestQuit();
}

void QtScreen::SetPrompt(int line, const std::string& text) {
  if (line >= 0 && line < 4) prompts_[line] = text;
}

std::string QtScreen::Prompt(int line) const { return line >= 0 && line < 4 ? prompts_[line] : std::string(); }

int QtScreen::MessageBox(const std::string& text, const std::string& title, int buttons) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  if ((buttons & 0x70) == kMbIconStop) icon = QMessageBox::Critical;
  else if ((buttons & 0x70) == kMbIconExclamation) icon = QMessageBox::Warning;
  // The question (32) and information (64) icons of the classic numbering.
  else if ((buttons & 0x70) == 32) icon = QMessageBox::Question;
  else if ((buttons & 0x70) == 64) icon = QMessageBox::Information;
  buttons &= 0x0f;
  QMessageBox::StandardButtons b = QMessageBox::Ok;
  if (buttons == kMbOkCancel) b = QMessageBox::Ok | QMessageBox::Cancel;
  else if (buttons == kMbYesNo) b = QMessageBox::Yes | QMessageBox::No;
  else if (buttons == kMbYesNoCancel) b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  else if (buttons == kMbRetryCancel) b = QMessageBox::Retry | QMessageBox::Cancel;
  else if (buttons == kMbAbortRetryIgnore) b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  QMessageBox box(icon, ToQString(title), ToQString(text), b);
  const int pressed = box.exec();
  box.hide();
  ReturnFocusToTop();
  switch (pressed) {
    case QMessageBox::Yes: return kAnswerYes;
    case QMessageBox::No: return kAnswerNo;
    case QMessageBox::Cancel: return kAnswerCancel;
    case QMessageBox::Retry: return kAnswerRetry;
    case QMessageBox::Abort: return kAnswerAbort;
    case QMessageBox::Ignore: return kAnswerIgnore;
    default: return kAnswerOk;
  }
}

std::string QtScreen::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                               int x, int y, bool* cancelled) {
  QInputDialog dlg;
  dlg.setWindowTitle(ToQString(title));
  dlg.setLabelText(ToQString(prompt));
  dlg.setTextValue(ToQString(defaultText));
  // A long prompt wraps inside a box that fits the screen, so its buttons stay on it.
  if (QLabel* label = dlg.findChild<QLabel*>()) label->setWordWrap(true);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    dlg.setMaximumWidth(std::max(200, r.width() * 3 / 4));
    dlg.adjustSize();
    // twips to pixels at 96 dpi; a place that would put the box past the screen's edge is
    // moved back onto it.
    if (x >= 0 && y >= 0)
      dlg.move(std::clamp(x / 15, r.left(), std::max(r.left(), r.right() - dlg.width())),
               std::clamp(y / 15, r.top(), std::max(r.top(), r.bottom() - dlg.height())));
  } else if (x >= 0 && y >= 0) {
    dlg.move(x / 15, y / 15);
  }
  bool ok = dlg.exec() == QDialog::Accepted;
  dlg.hide();
  ReturnFocusToTop();
  if (cancelled) *cancelled = !ok;
  return ok ? FromQString(dlg.textValue()) : std::string();
}

PrinterDialogResult QtScreen::ChoosePrinter(std::string& printerName) {
  // The demonstration does not stop at the system's dialog: the printer stays.
  if (st_.dialog.DemoMode != 0) return PrinterDialogResult::kCancelled;
  const std::unique_ptr<QDialog> dialog = platform::NewPrintDialog(printerName, nullptr);
  if (!dialog) return PrinterDialogResult::kCancelled;
  QDialog& dlg = *dialog;
  dlg.setWindowTitle(QStringLiteral("Print Setup"));
  bool finished = false;
  QObject::connect(&dlg, &QDialog::finished, [&finished](int) { finished = true; });
  dlg.open();
  // The one wait of the program, as every other dialog of the logic waits.
  if (!platform::WaitUntil([&finished] { return finished; })) {
    dlg.reject();
    return PrinterDialogResult::kCancelled;
  }
  dlg.hide();
  ReturnFocusToTop();
  if (dlg.result() != QDialog::Accepted) return PrinterDialogResult::kCancelled;
  printerName = platform::DialogPrinterName(dlg);
  return PrinterDialogResult::kChosen;
}

bool QtScreen::ChooseFont(const std::string& title, FontChoice& choice) {
  QFont start(ToQString(choice.name));
  if (choice.size > 0) start.setPointSizeF(choice.size);
  start.setBold(choice.bold);
  start.setItalic(choice.italic);
  bool ok = false;
  const QFont picked = QFontDialog::getFont(&ok, start, QApplication::activeWindow(), ToQString(title));
  if (!ok) return false;
  choice.name = FromQString(picked.family());
  choice.size = picked.pointSizeF();
  choice.bold = picked.bold();
  choice.italic = picked.italic();
  return true;
}

bool QtScreen::ChooseFolder(const std::string& title, std::string& folder) {
  // The demonstration does not stop at the system's dialog.
  if (st_.dialog.DemoMode != 0) return false;
  const QString picked = QFileDialog::getExistingDirectory(QApplication::activeWindow(), ToQString(title),
                                                           ToQString(folder));
  if (picked.isEmpty()) return false;
  folder = FromQString(picked);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return true;
}

namespace {

// A pattern as the file dialog matches it on a file system that tells letter cases apart:
// each letter as a class of both cases ("*.PAT" as "*.[pP][aA][tT]"), so that it finds the
// files whatever their case, as the patterns are meant.
QString AnyCasePattern(const std::string& pattern) {
  QString out;
  for (char c : pattern) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u) && u < 128) {
      out += QLatin1Char('[');
      out += QLatin1Char(static_cast<char>(std::tolower(u)));
      out += QLatin1Char(static_cast<char>(std::toupper(u)));
      out += QLatin1Char(']');
    } else {
      out += QLatin1Char(c);
    }
  }
  return out;
}

}  // namespace

bool QtScreen::ChooseFiles(const FileOpenRequest& request, FileChoice& choice) {
  // The demonstration does not stop at the system's dialog.
  if (st_.dialog.DemoMode != 0) return false;
  QFileDialog dlg(QApplication::activeWindow(), ToQString(request.title), ToQString(request.folder));
  dlg.setObjectName(QStringLiteral("fileOpenDialog"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  QStringList filters;
  for (const FileFilter& f : request.filters)
    filters << ToQString(f.caption) + QStringLiteral(" (") + AnyCasePattern(f.pattern) + QStringLiteral(")");
  dlg.setNameFilters(filters);
  const int index = request.filterIndex - 1;
  if (index >= 0 && index < filters.size()) dlg.selectNameFilter(filters[index]);
  bool finished = false;
  QObject::connect(&dlg, &QDialog::finished, [&finished](int) { finished = true; });
  dlg.open();
  // The one wait of the program, as every other dialog of the logic waits.
  if (!platform::WaitUntil([&finished] { return finished; })) {
    dlg.reject();
    return false;
  }
  dlg.hide();
  ReturnFocusToTop();
  if (dlg.result() != QDialog::Accepted) return false;
  const QStringList files = dlg.selectedFiles();
  if (files.isEmpty()) return false;
  FileChoice picked;
  for (const QString& file : files) {
    const std::string path = FromQString(file);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (picked.names.empty()) picked.folder = folder;
    else if (folder != picked.folder) continue;  // the files of one folder only
    picked.names.push_back(path.substr(slash == std::string::npos ? 0 : slash + 1));
  }
  choice = picked;
  return true;
}

void QtScreen::Beep() { QApplication::beep(); }

void QtScreen::YieldEvents() { platform::Yield(); }

}  // namespace frame
