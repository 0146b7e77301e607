// State shared by the dialog box, its callers and the demonstration replay.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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
  // Asks that the next box stand low on the screen, below a form or list that fills its top
  // (or, with false, be placed as usual); the box takes the request back once it was shown.
  void PlaceNextBoxLow(bool low = true) { KevraMode[1] = low ? 1 : 0; }
  bool NextBoxLow() const { return KevraMode[1] == 1; }
  // Sets the Kevra form's mode word (deposits' KevraModeWord): what the form is while it is
  // loaded, 0 when it is not.
  void SetKevraFormMode(int16_t word) { KevraMode[0] = word; }
  // Sets the text of the box's answer line: preset before the box opens (empty: the line
  // starts blank), or tidied once it closed.
  void SetTypedAnswer(std::string text = {}) { TypedAnswer = std::move(text); }
  // Hands on a date label's text as the answer of the deposit date question that follows
  // (empty: no label was clicked).
  void PostDepositDate(std::string text) { DepositDateText = std::move(text); }
  // Takes the clicked date back, once it was read or no longer applies.
  void ClearDepositDate() { DepositDateText.clear(); }
  // The demonstration's next script line. False once the script has run out: the replay then
  // stops and the user takes over.
  bool NextDemoLine(std::string& line) {
    if (Script.ReadLine(line)) return true;
    DemoMode = 0;
    return false;
  }
};

}  // namespace frame
