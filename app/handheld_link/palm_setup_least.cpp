// Stand-in: replaced when the handheld link set-up lands.
#include "handheld_link/palm_setup_least.h"

#include <string>

#include "app_state.h"
#include "frame/not_available.h"
#include "frame/password.h"

namespace handheld_link {

void RunPalmSetup(AppState& st, int16_t& calendarPushed) {
  calendarPushed = 0;
  std::string text;
  frame::CheckPasswordAndSecurity(st, text, frame::SecurityMode::SecurityDialog);
  frame::SayNotAvailable(st, "The handheld and desktop calendar settings");
}

}  // namespace handheld_link
