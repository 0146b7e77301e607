// The sample practice's calendar window over a fresh state in a temporary copy of the sample,
// as the form and screenshot tests open it: the clock at Wednesday 16 March 2022, 9:00, the
// window at the top left and the week of `weekDate` shown.
#pragma once

#include <QApplication>
#include <memory>
#include <string>

#include "app_state.h"
#include "main_window/calendar_start.h"
#include "main_window/calendar_window_form.h"
#include "support/sample_practice.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/start_parts_of.h"

namespace testing_support {

class SampleCalendar {
 public:
  explicit SampleCalendar(const std::string& prefix) : temp_(prefix) {}
  ~SampleCalendar() {
    // The window's screen goes with the window; the state keeps the scripted one.
    st.screen = &scripted;
    screen_.reset();
    window_.reset();
  }

  // Seeds the copy, builds the window at `width` x `height`, shows it and starts the calendar.
  bool Open(const std::string& weekDate, int width, int height) {
    if (!SeedSamplePractice(temp_.path())) return false;
    st.screen = &scripted;
    st.settings.ProgramFolder = temp_.path();
    st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
    window_ = std::make_unique<main_window::CalendarWindow>(st);
    screen_ = std::make_unique<main_window::CalendarScreen>(&scripted, window_.get());
    st.screen = screen_.get();
    window_->move(0, 0);
    window_->resize(width, height);
    window_->show();
    QApplication::processEvents();
    if (!main_window::StartCalendar(testing_support::StartPartsOf(st), weekDate)) return false;
    QApplication::processEvents();
    return true;
  }
  main_window::CalendarWindow& window() { return *window_; }
  const std::string& folder() const { return temp_.path(); }

  ScriptedScreen scripted;
  AppState st;

 private:
  TempFolder temp_;
  std::unique_ptr<main_window::CalendarWindow> window_;
  std::unique_ptr<main_window::CalendarScreen> screen_;
};

}  // namespace testing_support
