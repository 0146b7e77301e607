// State shared by the dialog box, its callers and the demonstration replay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/demo_script.h"
#include "frame/dialog_args.h"

namespace frame {

// What sets one program's dialog box apart from another's (the defaults: the main program's).
struct DialogBoxOptions {
  double narrowWidth = 0.75;   // share of the screen width for a short message
  double fontPoints = 9.75;    // the box's font size; every height follows from it
  bool alwaysCentred = false;  // never placed low on the screen (no full-screen form, no replay)
  bool listAnswer = true;      // button set 7 lays the client list over the answer box
  bool demonstration = true;   // the replay answers the box while it runs
};

struct DialogState {
  DialogBoxOptions Options;
  DialogArgs Args;
  std::vector<std::string> DialogCaptions = std::vector<std::string>(501);
  std::string TypedAnswer;
  int16_t DemoMode = 0;   // 0 normal, 1 demonstration running, -1 box waiting after "#0"
  std::string DepositDateText;
  int16_t KevraMode[2] = {0, 0};

  // The box's button state, shared with its handlers.
  int16_t chosen = 1001;  // 0-based index of the clicked button; 1001 = none
  int16_t highlight = 0;  // 1-based number of the highlighted button; 0 = none
  // A box is on the screen (a second one asked for meanwhile is refused, never shown over it).
  bool BoxRunning = false;
  int16_t RefusedBoxes = 0;  // boxes refused because one was already open

  // The demonstration: its script and the copy of the sample practice it runs on.
  DemoScript Script;
  std::string DemoFolder;                        // the temporary copy, "" when none
  std::string SavedDataFolder, SavedNotesFolder, SavedUserData0;

  // The captions of the next box's buttons from the first one on; the buttons after them keep
  // the captions they had.
  void SetButtons(const std::vector<std::string>& captions) {
    for (size_t i = 0; i < captions.size() && i + 1 < DialogCaptions.size(); ++i) DialogCaptions[i + 1] = captions[i];
  }
};

}  // namespace frame
