#include "intake_fees/default_procedure_least.h"

namespace intake_fees {

void FindDefaultProcedure(const std::vector<std::string>& userData, int16_t& proc) {
  auto marked = [&](int line) {
    return line < static_cast<int>(userData.size()) && userData[line].find('*') != std::string::npos;
  };
  proc = 1;
  for (int line = 27; line <= 37; ++line) {
    if (marked(line)) {
      proc = static_cast<int16_t>((line == 37 ? 36 : line) - 26);
      return;
    }
  }
  for (int line = 59; line <= 64; ++line) {
    if (marked(line)) {
      proc = static_cast<int16_t>(line - 48);
      return;
    }
  }
}

}  // namespace intake_fees
