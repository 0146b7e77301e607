// The part of the shared state that frame owns, and the few fields and services of the
// subsystems above it that frame's routines reach. Frame may include only base and platform,
// so those are held here as links; AppState (app/app_state.cpp) points every link at its
// owner when it is built, and a test checks that none is left unset. Copying a state copies its
// parts and leaves its links pointing at its own fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/text_tables.h"
#include "frame/colour_state.h"
#include "frame/dialog_state.h"
#include "frame/input_mailbox.h"
#include "frame/month_pick_result.h"
#include "frame/screen.h"
#include "frame/security_state.h"
#include "frame/settings.h"
#include "frame/silent_screen.h"
#include "frame/viewer_state.h"

namespace frame {

// What the text viewer is asked to edit and how, set by the window that opens it.
struct ViewerLinks {
  ViewerLinks() = default;
  ViewerLinks(const ViewerLinks&) {}                                // a copied state keeps its own links
  ViewerLinks& operator=(const ViewerLinks&) { return *this; }
  int16_t* TextEditDirty = nullptr;  // 1 asks an open viewer to end its wait
  int16_t* TextEditMode = nullptr;
  int16_t* TextEditFile = nullptr;
  std::string* TextEditPath = nullptr;
  int16_t* AbortRequest = nullptr;
  std::string* CurrentClientFile = nullptr;  // the client whose notes the viewer edits
  int16_t* DepositYearOpen = nullptr;
  std::string* PrintFont = nullptr;
  // The calendar's cursor day, for the date stamp of a note.
  const int16_t* ShownMonth = nullptr;
  const int16_t* ShownYear = nullptr;
  const int16_t* CursorDay = nullptr;
  const int16_t* NextMonth = nullptr;
  const int16_t* NextMonthYear = nullptr;
  // The print command "*": the printer check, leaving its answer in FieldLinks(1).
  std::function<void()> EnsurePrinterReady;
};

// The client list as the dialog box shows and searches it.
struct ClientListLinks {
  ClientListLinks() = default;
  ClientListLinks(const ClientListLinks&) {}                                // a copied state keeps its own links
  ClientListLinks& operator=(const ClientListLinks&) { return *this; }
  std::vector<std::string>* Items = nullptr;  // the sorted combo's items
  int16_t* PickedListIndex = nullptr;         // row picked in a pick list
  int16_t* ListPick = nullptr;                // row picked with a single click
  int16_t* EditListIndex = nullptr;           // row the list editor works on
  // The 1-based row of the client whose code or name starts the text, below 1 when none.
  std::function<int16_t(const std::string& text)> FindClient;
};

// Fields of the start-up, the settings and the demonstration held by the subsystems above.
struct StartLinks {
  StartLinks() = default;
  StartLinks(const StartLinks&) {}                                // a copied state keeps its own links
  StartLinks& operator=(const StartLinks&) { return *this; }
  int16_t* CurrentUser = nullptr;
  std::string* BackupDayText = nullptr;
  int16_t* SlotsPerDay = nullptr;
  std::vector<std::string>* ClientLines = nullptr;
  int16_t* SyncMode = nullptr;
  int16_t* SyncModeSetting = nullptr;
  int16_t* DemoPromptLeft = nullptr;
  int16_t* ReportFlags = nullptr;  // members 1..4
  int16_t* ClaimFormInfoMode = nullptr;
  // The last click recorded on the claim form (twips); the month picker ends its wait on a new one.
  int32_t* HcfaClickX = nullptr;
  int32_t* HcfaClickY = nullptr;
  // The date under the calendar's cursor as "mm/dd/yyyy" text.
  std::function<std::string()> CursorDateText;
  // Brings the Procedure menu's captions in step with the settings just applied.
  std::function<void()> RefreshProcedureMenu;
};

struct FrameState {
  base::Clock clock;
  // Never null: a silent screen until the program sets its windows (tests set a scripted one).
  Screen* screen = &SilentScreen::Instance();
  int FileError = 0;         // the shared error flag of the procedures' handlers
  // The folders already named to the user as not writable in this run (frame/write_failure.h):
  // each cause is told once, not at every file that meets it.
  std::vector<std::string> FoldersToldNotWritable;

  base::TextTables tables;
  Settings settings;
  InputMailbox input;  // keys and commands posted by the windows, read by the waits
  DialogState dialog;
  SecurityState security;
  ColourState colours;
  MonthPickResult monthPick;
  ViewerState viewer;

  ViewerLinks viewerLinks;
  ClientListLinks clientList;
  StartLinks start;
};

}  // namespace frame
