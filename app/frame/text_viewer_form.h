// The form TextEdt ("Text Edit Screen"): one text file in a full-window text box with the
// File and Edit menus; the logic is frame::TextViewer.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "frame/text_viewer.h"
#include "platform/printer.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

// Gives the printer the viewer prints on (a new document each time).
using PrinterFactory = std::function<std::unique_ptr<platform::PrinterDevice>()>;

// The system's default printer, or a PDF file in the program folder when none is set up.
std::unique_ptr<platform::PrinterDevice> DefaultPrinter(const FrameState& st, std::string* pdfPath = nullptr);

class TextEdt : public QMainWindow {
  Q_OBJECT

 public:
  TextEdt(FrameState& st, PrinterFactory printers = {}, QWidget* parent = nullptr);

  // The load event up to the wait loop: false when the viewer ends at once.
  bool Start();
  // The whole run as callers use it: Start, the wait loop (100 ms steps) until the viewer is
  // quit, then Finish.
  void RunUntilQuit();

  TextViewer& viewer() { return viewer_; }
  QPlainTextEdit* textBox() const { return text_; }
  QAction* action(const char* name) const;

  // Copies between the text box and the viewer (CR LF in the viewer, LF in the box).
  void PullText();
  void PushText();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  void Run(const std::function<void()>& step);
  void OnPrint();

  FrameState& st_;
  TextViewer viewer_;
  PrinterFactory printers_;
  QPlainTextEdit* text_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QAction *new_ = nullptr, *load_ = nullptr, *print_ = nullptr, *append_ = nullptr, *save_ = nullptr,
          *quit_ = nullptr, *cut_ = nullptr, *copy_ = nullptr, *paste_ = nullptr;
  bool waiting_ = false;
};

// Shows the viewer for the kind the shared values choose and returns when it is quit.
void RunTextViewer(FrameState& st);

}  // namespace frame
