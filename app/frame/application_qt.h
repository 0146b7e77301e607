// The program's QApplication: the one place where an error that escaped an event handler
// stops, is shown to the user, and the program goes on; and where the application quitting
// sets the program-wide quit flag that ends every wait.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace frame {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  // How an error that escaped a handler is shown. By default a message box; the program
  // sets it to its own message, tests record what arrives.
  void SetErrorReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }
  // How many errors the boundary has stopped.
  int ErrorsStopped() const { return errorsStopped_; }

  bool notify(QObject* receiver, QEvent* event) override;

  // The text shown for an error that escaped a handler.
  static std::string ErrorMessage(const std::string& what);

 protected:
  bool event(QEvent* event) override;

 private:
  void Report(const std::string& what);

  std::function<void(const std::string&)> report_;
  int errorsStopped_ = 0;
  bool reporting_ = false;
};

}  // namespace frame
