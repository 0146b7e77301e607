// What the EDI provider information shares with the rest of the program: the tables of the
// current user, the state of the EDI Provider Info screen while it is shown, and its window.
#pragma once

#include <cstdint>

#include "claims/edi_table.h"

namespace claims {

class EdiScreen;

// The window of the EDI Provider Info screen. The program sets the real one; a state without
// one uses a window that ends the screen at once, as a Done pressed at once would.
struct EdiInfoWindow {
  virtual ~EdiInfoWindow() = default;
  // Shows the opened screen and waits until its wait is over (EdiScreen::WaitOver), handing
  // the user's edits, clicks and keys to the screen as they come.
  virtual void Run(EdiScreen& screen) = 0;
};

EdiInfoWindow& HeadlessEdiInfoWindow();

struct EdiState {
  EdiTables tables;
  int16_t EdiOffice = 0;      // office shown: 0 primary, 1 secondary
  int16_t EdiEntity = 0;      // entity shown, 0..5
  int16_t EdiLastEntity = 5;  // highest entity the screen covers
  // 1: the next entity switch does not copy the boxes into the table (they belong to another
  // office, or are being filled).
  int16_t EdiSkipStore = 0;
  // 1: the office boxes, entity labels and entity check boxes do nothing (held while the
  // screen itself changes those check boxes).
  int16_t EdiClickGuard = 0;
  // The missing taxonomy list has been reported in this run.
  bool TaxonomyMissingTold = false;
  EdiInfoWindow* window = &HeadlessEdiInfoWindow();
};

}  // namespace claims
