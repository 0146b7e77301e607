// Stand-in: replaced when the calendar print commands lands.
#include "main_window/print_link_least.h"

#include "app_state.h"
#include "frame/not_available.h"

namespace main_window {

LoopEntry CalendarPrintLink(AppState& st, LoopState& /*loop*/) {
  frame::SayNotAvailable(st, "Printing from the calendar");
  return LoopEntry::kTop;
}

}  // namespace main_window
