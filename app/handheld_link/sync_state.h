// Which calendar link is in use and what the handheld link keeps while it runs: the start-up
// value comes from the settings, the link set-up and the loader switch it off when no
// handheld user is known, the user declines or the conversion control cannot be loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/lock.h"
#include "handheld_link/month_load_parts.h"
#include "platform/registration.h"

namespace handheld_link {

class PalmSetup;

struct SyncState {
  int16_t SyncMode = 0;         // 0 off, 1 handheld, 2 desktop calendar
  int16_t SyncModeSetting = 0;  // the sync mode chosen in the settings
  int16_t HandheldCategoryState = -1;  // the user's "KEVRA" address category; -1 none found
  std::string HandheldUserFolder;      // the organiser user's desktop folder name
  int32_t HandheldTypedValue = 0;  // a datebook RecordNumber remembered for new rows; 0 none
  int16_t ImageFullTold = 0;       // 1 once the user heard that a slot found no image entry

  // The calendar link is off for the rest of the run.
  void SwitchLinkOff() { SyncMode = 0; }
  // The link chosen in the settings is on again.
  void ResumeChosenLink() { SyncMode = SyncModeSetting; }
  // The client list goes to the address book's general category (no "KEVRA" category).
  void UseGeneralCategory() { HandheldCategoryState = 0; }
  // Remembers the RecordNumber of a datebook row read (number), unless one is remembered
  // already or it is 0.
  void RememberRecordNumber(double number) {
    if (HandheldTypedValue == 0 && number != 0) HandheldTypedValue = static_cast<int32_t>(number);
  }
  // True only the first time: the user hears once that a slot found no image entry.
  bool FirstImageFullNotice() {
    if (ImageFullTold != 0) return false;
    ImageFullTold = 1;
    return true;
  }
  // The calendar form's instance of the conversion control, while the form is loaded and the
  // control could be loaded; every call of the control goes to it.
  std::shared_ptr<platform::LoadedControl> Sorvan101;

  // The link set-up.
  int32_t HandheldCategoryId = 0;     // record number the client-list writer keeps; 0 after a lookup
  int32_t HandheldMdbSize = 0;        // length of palmdate.mdb at the last probe that found it
  int16_t CalendarPushedToHandheld = 0;  // 1 after the settings form sent the calendar over
  // The calendar's sending is dealt with (the program is on its way out).
  void ForgetCalendarPush() { CalendarPushedToHandheld = 0; }
  // The desktop datebook file, held open (shared) from the link set-up until the datebook
  // is next written back or converted: the conversion control's exclusive hold on it then
  // fails, as it must while the file is in use here.
  std::shared_ptr<platform::SharedReadHold> DatebookHold;
  // Runs the settings form `Palmsetup` until the user leaves it (the window sets it; without
  // it the form closes at once, as after the close box).
  std::function<void(PalmSetup&)> RunPalmSetupForm;
  // The link set-up the datebook loader runs before it builds the image; InitHotsync when
  // empty. A run over a database prepared beforehand (no desktop software to read from)
  // puts its own in place.
  std::function<void(const MonthLoadParts&, int16_t&)> LinkSetUp;
};

}  // namespace handheld_link
