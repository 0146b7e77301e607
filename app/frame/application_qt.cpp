#include "frame/application_qt.h"

#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "frame/screen_text_qt.h"
#include "platform/wait_qt.h"

namespace frame {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

std::string Application::ErrorMessage(const std::string& what) {
  return "Practice KEVRA met an unexpected error and stopped what it was doing: " + what +
         ".  Your files were not changed by this step.  You can go on working.";
}

bool Application::notify(QObject* receiver, QEvent* event) {
  // No exception may unwind through the toolkit's event delivery: it would end the program
  // in the middle of a handler. It stops here, is reported, and the event counts as handled.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Report(e.what());
  } catch (...) {
    Report("an error of unknown kind");
  }
  return true;
}

bool Application::event(QEvent* event) {
  // The application asked to quit (the session ending, QApplication::quit): every wait ends.
  if (event->type() == QEvent::Quit) platform::RequestQuit();
  return QApplication::event(event);
}

void Application::Report(const std::string& what) {
  ++errorsStopped_;
  std::fprintf(stderr, "kevrac: %s\n", what.c_str());
  if (reporting_) return;  // an error while the report itself is up is only logged
  reporting_ = true;
  try {
    if (report_) {
      report_(ErrorMessage(what));
    } else {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Practice KEVRA"), ToQString(ErrorMessage(what)),
                      QMessageBox::Ok);
      box.exec();
    }
  } catch (...) {
    std::fprintf(stderr, "kevrac: the error could not be shown\n");
  }
  reporting_ = false;
}

}  // namespace frame
