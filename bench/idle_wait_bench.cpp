// kevra_idle_bench [SECONDS]
//
// How much of one core the calendar window uses while it waits for a key with nothing
// happening, off screen, next to the floor measured in the same run: a bare local event loop
// of the toolkit waiting just as long. Prints both as a share of one core and their ratio;
// exits 1 when the calendar's wait uses 1% of a core or more. Then the same for the command
// loop holding the Frequency menu's command (its title clicked, no item chosen), which must
// wait in the event loop too: under 2% of a core.
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app_state.h"
#include "frame/application_qt.h"
#include "main_window/calendar_window_form.h"
#include "main_window/key_reader.h"
#include "main_window/run_calendar.h"
#include "platform/wait_qt.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Share {
  double cpu = 0, wall = 0;
  double OfOneCore() const { return wall > 0 ? cpu / wall : 0; }
};

// Runs `wait` and measures it; `wait` returns after about `seconds`.
template <typename F>
Share Measure(F wait) {
  const double c0 = CpuSeconds(), w0 = WallSeconds();
  wait();
  return {CpuSeconds() - c0, WallSeconds() - w0};
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int ms = static_cast<int>(seconds * 1000);
  frame::Application app(argc, argv);

  // The floor: the toolkit's own loop, asleep for the same time.
  const Share floor = Measure([ms] { platform::WaitUntil([] { return false; }, ms); });

  AppState st;
  auto window = std::make_unique<main_window::CalendarWindow>(st);
  window->show();
  st.window.EngineRanOnce = 1;
  window->SelectBox(9);
  platform::WaitUntil([] { return false; }, 200);  // the window settles before the measure
  std::string text;
  int code = -99;
  QTimer::singleShot(ms, window.get(), [&st] { st.input.EndRequested = true; });
  const Share idle = Measure([&] { main_window::GetKey(st, st.main, st.window, st.clients, *window, text, code); });

  std::printf("idle calendar wait: %.3f s cpu in %.3f s = %.3f%% of one core\n", idle.cpu, idle.wall,
              100 * idle.OfOneCore());
  std::printf("floor (bare loop):  %.3f s cpu in %.3f s = %.3f%% of one core\n", floor.cpu, floor.wall,
              100 * floor.OfOneCore());
  const double ratio = floor.cpu > 0 ? idle.cpu / floor.cpu : 0;
  std::printf("ratio to the floor: %.2f\n", ratio);

  // The Frequency title clicked and its menu closed without a choice: the loop holds 403.
  st.input.EndRequested = false;
  st.input.PendingCommand = 403;
  st.input.PendingKey = 1;
  st.main.CommandChoice = -1;
  main_window::LoopState loop;
  QTimer::singleShot(ms, window.get(), [&st] { st.input.EndRequested = true; });
  main_window::LoopEntry next = main_window::LoopEntry::kRefreshMenus;
  const Share held = Measure([&] {
    while (next != main_window::LoopEntry::kEnd) next = main_window::RunLoopEntry(st, loop, *window, next);
  });
  std::printf("held Frequency menu: %.3f s cpu in %.3f s = %.3f%% of one core\n", held.cpu, held.wall,
              100 * held.OfOneCore());
  std::printf("ratio to the floor: %.2f\n", floor.cpu > 0 ? held.cpu / floor.cpu : 0);
  return idle.OfOneCore() < 0.01 && held.OfOneCore() < 0.02 ? 0 : 1;
}
