// Which calendar link is in use. Least form: the handheld link set-up fills these from
// settings line 67; until then both stay 0 (no link).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/registration.h"

namespace handheld_link {

struct SyncState {
  int16_t SyncMode = 0;         // 0 off, 1 handheld, 2 desktop calendar
  int16_t SyncModeSetting = 0;  // the sync mode chosen in the settings
  int16_t HandheldCategoryState = -1;  // the user's "KEVRA" address category; -1 none found
  std::string HandheldUserFolder;      // the organiser user's desktop folder name
  int32_t HandheldTypedValue = 0;  // a datebook RecordNumber remembered for new rows; 0 none
  int16_t ImageFullTold = 0;       // 1 once the user heard that a slot found no image entry
  // The calendar form's instance of the conversion control, while the form is loaded and the
  // control could be loaded; every call of the control goes to it.
  std::shared_ptr<platform::LoadedControl> Sorvan101;
};

}  // namespace handheld_link
