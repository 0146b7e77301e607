// The calendar window's menu tree (captions, shortcut keys, command codes) and what choosing
// an item does to the command protocol. Plain logic: the window builds its Qt menus from
// CalendarMenus() and hands every choice to the functions below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/input_mailbox.h"

namespace calendar_data {
struct AppointmentEditBlock;
}  // namespace calendar_data

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace handheld_link {
struct SyncState;
}  // namespace handheld_link

namespace printing {
struct PrintState;
}  // namespace printing

namespace main_window {

struct WindowState;

// What an item sets beside its command code.
enum class MenuExtra {
  kNone,
  kClaimFormInfo,       // ClaimFormInfoMode = 1
  kOtherList,           // asks for the file name of the list to edit
  kPhoneInfo,           // InfoLineIndex = 1
  kQuickFull,           // ReportFlags first = 1
  kQuickDollar,         // ReportFlags 1, 1, -, 0
  kPrintToDisk,         // PrintToDisk = 1
  kTimeChoice,          // CommandChoice = index + 1 (0 for "Other"), no wake-up
  kAskChoice,           // CommandChoice = -1 (the submenu's parent)
  kChoiceIndex,         // CommandChoice = index, no wake-up
  kRegularWeekly,       // CommandChoice = 0
  kIrregular,           // CommandChoice = 7
  kBillingReport,       // BillingReportMode = 1
  kReceivablesReport,   // BillingReportMode = 0
  kUpdateOnly,          // ReceivablesUpdateOnly = 1
  kDaySheet,            // ReportFlags 1, 1, -, 1
  kExit,                // refused while the client-list editor is open
  kSecurityOrHotsync,   // 709 only when a sync mode is chosen, else the security dialog
  kIntegrate,           // IntegrateColumn/Slot/Box from the cursor
  kUserSwitch,          // SwitchUserIndex = index; nothing for the checked user
};

// Items whose handler does the work itself instead of posting a command.
enum class MenuWork {
  kNone,
  kRestoreBackup,
  kSave,
  kAddClient,
  kPrinterSetup,
  kShowClaimFile,      // the electronic claim file waiting to be sent
  kShowFilingRecord,   // the electronic filing record
  kSecurityDialog,
  kAddDeleteUser,
};

struct MenuItemDef {
  std::string name;      // control name; items of a control array share it
  int index = -1;        // element of the control array, -1 for a single item
  std::string caption;   // "&" marks the access letter, "&&" shows one "&"
  std::string shortcut;  // in the toolkit's key-sequence form ("Ctrl+J", "Shift+F6"); "" none
  int16_t code = 0;      // command code posted; 0 for items that work themselves
  MenuExtra extra = MenuExtra::kNone;
  MenuWork work = MenuWork::kNone;
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  std::vector<MenuItemDef> children;  // submenu items
};

struct MenuDef {
  std::string name;
  std::string caption;
  bool titleWakes = false;  // opening the title wakes the loop (Print, Special, Users)
  bool visible = true;
  std::vector<MenuItemDef> items;
};

// The designed menu tree, menus in bar order.
const std::vector<MenuDef>& CalendarMenus();
// The item of that name (and array index), or nullptr.
const MenuItemDef* FindMenuItem(const std::string& name, int index = -1);

// Posts a command code with the wake rule.
void PostCommand(frame::InputMailbox& in, int16_t code);

// What the window knows at the moment of a choice.
struct MenuContext {
  bool listEditorOpen = false;    // the client-list editor's billing list is shown
  bool itemChecked = false;       // the chosen item carries the check mark (Users menu)
  std::string currentCaption;     // the item's caption as shown now (Time submenu)
};

// A menu item was chosen: sets its extra values and posts its code. Returns the work the
// window must do itself (kNone when the item only posts).
MenuWork ChooseMenuItem(frame::FrameState& st, frame::MainState& main, WindowState& window,
                        calendar_data::AppointmentEditBlock& editBlock,
                        printing::PrintState& print, const handheld_link::SyncState& sync, const MenuItemDef& item,
                        const MenuContext& ctx);
// A submenu opened: its parent item posts its command with the default sub-selection.
void OpenSubmenu(frame::MainState& main, frame::InputMailbox& input, const MenuItemDef& parent);
// The same in two steps, for a window whose loop runs while the menu is open: the default
// sub-selection when the submenu opens, the post once the menu has closed (after the item
// chosen in it has set its own sub-selection).
void OpenSubmenuChoice(frame::MainState& main, const MenuItemDef& parent);
// A menu title opened.
void OpenMenuTitle(frame::InputMailbox& input, const MenuDef& menu);

}  // namespace main_window
