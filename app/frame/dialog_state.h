// State shared by the dialog box, its callers and the demonstration replay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/dialog_args.h"

namespace frame {

struct DialogState {
  DialogArgs Args;
  std::vector<std::string> DialogCaptions = std::vector<std::string>(501);
  std::string TypedAnswer;
  int16_t DemoMode = 0;   // 0 normal, 1 demonstration running, -1 box waiting after "#0"
  std::string DepositDateText;
  int16_t KevraMode[2] = {0, 0};
};

}  // namespace frame
