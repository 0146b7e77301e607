// Security level and password state of the current settings load.
#pragma once

#include <cstdint>
#include <string>

namespace frame {

struct SecurityState {
  int16_t SecurityLevel = 0;
};

}  // namespace frame
