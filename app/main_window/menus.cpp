/*
 * Builds the calendar window's menu bar as a constant tree and turns a chosen item into a command
 * for the main loop. One builder per menu describes its items, CalendarMenus keeps the assembled
 * tree, and FindMenuItem hands out pointers into it. ChooseMenuItem then either returns a MenuWork
 * for the window to carry out, or sets the item's extra state and posts its code to the mailbox.
 * Several items share a code, so the extra state tells them apart; except for the time, frequency
 * and procedure choices it is set before the code is posted.
 */
#include "main_window/menus.h"

#include "calendar_data/appointment_engine.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/sync_state.h"
#include "printing/print_sink.h"
#include "frame/protocol.h"
#include "base/text.h"
#include "platform/files.h"
#include "frame/input_mailbox.h"
#include "main_window/window_state.h"
#include "printing/print_steps.h"

namespace main_window {

using namespace base;

namespace {

using E = MenuExtra;
using W = MenuWork;

// Base builder for the other two helpers. It leaves index at -1 and work at kNone, so the result
// is a single item that posts its code when chosen.
MenuItemDef Item(std::string name, std::string caption, std::string shortcut, int16_t code,
                 E extra = E::kNone) {
  MenuItemDef d;
  d.name = std::move(name);
  d.caption = std::move(caption);
  d.shortcut = std::move(shortcut);
  d.code = code;
  d.extra = extra;
  return d;
}

// Code 0 is a filler here: ChooseMenuItem looks at the work first and returns it, so neither the
// code nor an extra of such an item is used.
MenuItemDef Work(std::string name, std::string caption, std::string shortcut, W work) {
  MenuItemDef d = Item(std::move(name), std::move(caption), std::move(shortcut), 0);
  d.work = work;
  return d;
}

// For items that share one name and differ by index. They can be found only by passing that index
// to FindMenuItem, since its default of -1 matches single items.
MenuItemDef Element(std::string name, int index, std::string caption, std::string shortcut,
                    int16_t code, E extra) {
  MenuItemDef d = Item(std::move(name), std::move(caption), std::move(shortcut), code, extra);
  d.index = index;
  return d;
}

// The File menu: jumping to a week, restoring backups, saving and leaving.
MenuDef FileMenu() {
  // The two bare flags in each of these menu initialisers are titleWakes and then visible, in the
  // member order of MenuDef; swapping them still compiles.
  return {"Cal_File", "&File", false, true,
          {Item("Cal_Jump", "&Jump to New Week", "Ctrl+J", 102),
           Work("Cal_restore", "&Restore Backup File(s)", "", W::kRestoreBackup),
           Work("Cal_Save", "&Save", "Ctrl+S", W::kSave),
           Item("Cal_Exit", "Save && E&xit KEVRA", "Ctrl+Q", 103, E::kExit)}};
}

// The Edit menu: the client's information, the lists and the user data.
MenuDef EditMenu() {
  // Where a key is written inside the caption and the shortcut is empty, the key is display text.
  // Ctrl+F and Ctrl+A are bound by the CMS-1500 menu, and Qt treats a key bound to two active
  // actions as ambiguous and triggers neither.
  return {"Cal_edit", "&Edit", false, true,
          {Item("Edit_Info", "Client/Insur. &Info && Fees", "F2", 201),
           Item("Edit_HCFA", "Client Info on &CMS1500              Ctrl+F", "", 201, E::kClaimFormInfo),
           Item("Edit_List", "&Client List", "Ctrl+L", 202),
           Item("Edit_User", "&User Data", "Ctrl+U", 203),
           Item("Edit_Notes", "Client &Notes", "Ctrl+F2", 204),
           Work("edit_add", "&Add Client                       Ctrl+A", "", W::kAddClient),
           Item("edit_holiday", "Holiday List", "", 209),
           Item("edit_otherlist", "Other List", "", 209, E::kOtherList)}};
}

// The Display menu: moving through the weeks and the summaries shown on screen.
MenuDef DisplayMenu() {
  // Code 306 serves three items and 304 two. The plain item sends the bare code, while the others
  // carry an extra that sets report flags or turns the info page first.
  return {"Cal_Disp", "&Display", false, true,
          {Item("Disp_Next", "&Ahead 1 Week                       PgDn", "", 301),
           Item("Disp_Back", "&Back 1 Week                        PgUp", "", 302),
           Item("Disp_Sched", "Schedule &Next Week", "F1", 303),
           Item("Disp_RestInfo", "Rest of Info Line, &Fee              End", "", 304),
           Item("Disp_PrevInfo", "Previous &Info or Comment           Home", "", 305),
           Item("Disp_Status", "Client $ Status", "Ctrl+H", 306),
           Item("Disp_Jump", "Jump to New Week", "Ctrl+F1", 307),
           Item("disp_phone", "Client Phone #'s", "Ctrl+F11", 304, E::kPhoneInfo),
           Item("Disp_color", "Change Screen Colors", "", 309),
           Item("Disp_quick", "Quick Full Summary", "F11", 306, E::kQuickFull),
           Item("disp_Full", "Quick $ Summary", "F12", 306, E::kQuickDollar),
           Work("disp_ehcfa", "Elec. Billing not yet sent", "", W::kShowClaimFile),
           Work("disp_erecord", "Elec. Billing History", "", W::kShowFilingRecord),
           Item("disp_billing", "Total Month's Billing", "", 316)}};
}

// The CMS-1500 menu: showing, printing and filing the claim form.
MenuDef ClaimFormMenu() {
  // This menu owns the working Ctrl+A, Ctrl+F and Ctrl+P bindings that the Edit and Print menus
  // merely mention in their captions. The disk variants post the same codes as the paper ones, 503
  // and 512, after switching the output to disk.
  return {"CAL_HCFA_MAIN", "&CMS-1500", false, true,
          {Work("Cal_Hcfa_add", "Add Client", "Ctrl+A", W::kAddClient),
           Item("Cal_Hcfa_edit", "Display/Edit CMS-1500 form", "Ctrl+F", 201, E::kClaimFormInfo),
           Item("Cal_hcfa_print", "Print form", "Ctrl+P", 503),
           Item("Prnt_elec", "Print form to disk file", "Ctrl+F12", 503, E::kPrintToDisk),
           Item("Cal_hcfa_printall", "Print Insur. forms for ALL", "Shift+F12", 512),
           Item("Prnt_elec_all", "Print Insur. to disk for ALL", "Ctrl+Shift+F12", 512, E::kPrintToDisk)}};
}

// The Change menu: an appointment's name, time, frequency, procedure and comments.
MenuDef ChangeMenu() {
  // Unlike Frequency and Procedure below, Time has no kAskChoice, so opening its submenu posts 402
  // without setting a command variant.
  MenuItemDef time = Item("Chng_Time", "&Time", "", 402);
  // Indexes 4 to 11 start without a caption. The tree is constant, so ChooseMenuItem judges a time
  // item by the caption passed in its context, not by this one.
  const char* timeCaptions[13] = {":00", ":15", ":30", ":45", "", "", "", "", "", "", "", "", "other"};
  for (int i = 0; i <= 12; ++i) {
    std::string key = i == 0 ? "Ctrl+F6" : i == 6 ? "Shift+F6" : "";
    time.children.push_back(Element("newtime", i, timeCaptions[i], key, 402, E::kTimeChoice));
  }
  // kAskChoice makes opening this submenu set variant -1, which stands until one of the children
  // below replaces it with its own index.
  MenuItemDef freq = Item("Chng_Freq", "&Frequency", "", 403, E::kAskChoice);
  // The position is the variant sent with 403. Index 0 (once a week) and index 7 (irregular) must
  // keep their places, because the kRegularWeekly and kIrregular items send 0 and 7 directly.
  const char* freqCaptions[9] = {"regularly 1/WK", "regularly 2/WK", "regularly 3/WK",
                                 "regularly 4/WK", "regularly 5/WK", "regularly 6/WK",
                                 "regularly 7/WK", "Irregular",      "Biweekly"};
  for (int i = 0; i <= 8; ++i) freq.children.push_back(Element("freq", i, freqCaptions[i], "", 403, E::kChoiceIndex));
  MenuItemDef proc = Item("Chng_Proced", "&Procedure", "", 406, E::kAskChoice);
  // The empty first entry makes the array position equal the item index, so the loop starts at 1.
  // "Hospital" at position 6 is item 6 and sends variant 6.
  const char* procCaptions[19] = {"",
                                  "45 min Psychotherapy",
                                  "45 min couples/family therapy",
                                  "30 min individual Psychotherapy",
                                  "Group Psychotherapy",
                                  "Psych. Testing",
                                  "Hospital",
                                  "Initial Sessioin",
                                  "Special Report",
                                  "Non-clinical",
                                  "Individually User defined proc.",
                                  "Late Canc/No Show",
                                  "User defined procedure #1",
                                  "User defined procedure #2",
                                  "User defined procedure #3",
                                  "User defined procedure #4",
                                  "User defined procedure #5",
                                  "User defined procedure #6",
                                  "Other proc. (to specify)"};
  for (int i = 1; i <= 18; ++i) {
    MenuItemDef p = Element("proced", i, procCaptions[i], i == 1 ? "F6" : "", 406, E::kChoiceIndex);
    // Disables exactly the six user defined procedures: #1 sits at index 12 and #6 at 17, while
    // 18, the procedure to specify, stays enabled. Inserting a caption above them means shifting
    // this range.
    p.enabled = !(i >= 12 && i <= 17);  // until the settings define them
    proc.children.push_back(p);
  }
  // The brace list copies time, freq and proc, so their children must be complete by now; a later
  // change to these locals would not reach the menu.
  return {"Cal_Change", "&Change", false, true,
          {Item("Chng_Name", "&Name", "", 401), time, freq,
           Item("Chng_RegW", "&Reg. Weekly Appt", "Ctrl+F9", 403, E::kRegularWeekly),
           Item("Chng_Irreg", "&Irreg Appt", "Shift+F9", 403, E::kIrregular), proc,
           Item("Chng_Visit", "Visit &#", "", 407),
           Item("Chng_Comm1", "Com&ment (1 sess.)", "Ctrl+C", 408),
           Item("Chng_CommA", "&Comment (all sess.)", "", 409)}};
}

// The Print menu: lists, statements, forms, calendars, envelopes and reports.
MenuDef PrintMenu() {
  // Shared codes need care here: 502, 511 and 513 each serve two items. Statement(s) and the Day
  // Sheet both post 502, for instance, and the Day Sheet differs by the three report flags set
  // before the post.
  return {"Cal_Print", "&Print", true, true,
          {Item("Prnt_List", "Client &List", "", 501),
           Item("Prnt_State1", "&Statement(s)", "", 502),
           Item("Prnt_Form1", "&Print Insur. Form                Ctrl+P", "", 503),
           Item("Prnt_Status1", "C&heck Receivables ($ Status for 1)", "", 504),
           Item("Prnt_Test", "&Test Paper Position", "", 505),
           Item("Prnt_CalW", "Calendar (&Week on 1 Sheet)", "", 506),
           Item("Prnt_Cal1", "Calendar (&1 Week)", "", 507),
           Item("Prnt_Cal4", "Calendar (&4 Weeks)", "", 508),
           Item("Prnt_Env", "Address &Envelope(s)/Labels", "", 509),
           Item("Prnt_Alerts", "&Alert Summary", "", 510),
           Item("Prnt_StateA", "State&ments for ALL", "", 511),
           Item("Prnt_FormA", "&Fill out Insur. forms for ALL", "", 512),
           Item("prnt_billing", "Billing Report", "", 513, E::kBillingReport),
           Item("Prnt_StatusA", "&Receivables Report for ALL", "", 513, E::kReceivablesReport),
           Item("Prnt_update", "Receivables &Update Only", "", 511, E::kUpdateOnly),
           Item("Prnt_day", "&Day Sheet", "Shift+F11", 502, E::kDaySheet),
           Item("Prnt_Disable", "Disa&ble Printer", "", 514),
           Work("Prnt_Setup", "Printer Setup", "", W::kPrinterSetup),
           Item("Prnt_Setscale", "Set Print S&caling", "", 515)}};
}

// The Appt. menu: cancelling, moving and rescheduling appointments.
MenuDef AppointmentMenu() {
  // None of these items has an extra or a work, so choosing one goes straight to the final
  // PostCommand with the code given here.
  return {"Cal_appt", "&Appt.", false, true,
          {Item("Appt_NoShow", "Canc/N&o Show", "F4", 601),
           Item("Appt_Skip", "Canc/S&kip (w.o. charge)", "Shift+Del", 602),
           Item("Appt_Term", "Canc Permanently", "Ctrl+F4", 603),
           Item("Appt_Vacat", "&Vacation Day", "Ctrl+V", 604),
           Item("Appt_Move", "Move (perm.)", "F3", 606),
           Item("Appt_ReschT", "Reschedule (temporary)", "Ctrl+F3", 607)}};
}

// The Special menu: alerts, selections, the handheld and finding appointments.
MenuDef SpecialMenu() {
  // Kept in a local because Item has no parameter for visibility. The hidden item is still part of
  // the tree, so FindMenuItem can find it.
  MenuItemDef integrate = Item("spec_integrate", "Integrate appts", "", 711, E::kIntegrate);
  integrate.visible = false;  // shown when a sync mode is active
  return {"Cal_special", "&Special", true, true,
          {Item("Spec_SetAlert", "Set/Edit Alert", "F5", 701),
           Item("Spec_Sel1", "S&elect Client", "F9", 702),
           Item("Spec_UnSel", "Unselect Client", "", 703),
           Item("Spec_UnSelA", "Select All", "", 704),
           Item("Spec_CancAlert", "Cancel Alert", "Shift+F5", 705),
           Item("Spec_Alerts", "List all Alerts", "Ctrl+F5", 706),
           Item("spec_palm", "Initialize Hotsync", "", 709, E::kSecurityOrHotsync),
           Item("spec_find", "Find Appointments", "", 710), integrate}};
}

// The Deposit menu.
MenuDef DepositMenu() {
  return {"Cal_Deposit", "Deposi&t", false, true,
          {Item("Dep_Chks", "&Deposit Checks", "F7", 801),
           Item("Dep_Report", "Income Report", "Ctrl+R", 802)}};
}

// The Users menu: the main user is ticked until another is chosen.
MenuDef UsersMenu() {
  // Index 0 stands for the main user: kUserSwitch copies the item's index into SwitchUserIndex.
  // The tick set here is a starting state, and the later test uses itemChecked from the context.
  MenuItemDef mainUser = Element("cal_user", 0, "Main User", "", 902, E::kUserSwitch);
  mainUser.checked = true;
  // The false flag makes this the one menu that starts hidden, although its title is set to wake
  // the loop when opened.
  return {"Cal_users", "&Users", true, false,
          {Work("User_add", "Add/Delete User", "", W::kAddDeleteUser), mainUser}};
}

std::vector<MenuDef> BuildMenus() {
  return {FileMenu(),  EditMenu(),        DisplayMenu(), ClaimFormMenu(), ChangeMenu(),
          PrintMenu(), AppointmentMenu(), SpecialMenu(), DepositMenu(),   UsersMenu()};
}

// Depth-first search: an item is tested before its children, and its children before the next
// sibling, so the first match in menu order wins. Names compare exactly, including case, and names
// here mix it, as in "Cal_Save" and "Cal_restore".
const MenuItemDef* FindIn(const std::vector<MenuItemDef>& items, const std::string& name, int index) {
  for (const MenuItemDef& it : items) {
    if (it.name == name && it.index == index) return &it;
    if (const MenuItemDef* c = FindIn(it.children, name, index)) return c;
  }
  return nullptr;
}

}  // namespace

const std::vector<MenuDef>& CalendarMenus() {
  // Built on the first call and never changed or destroyed before program exit, so the item
  // pointers given out by FindMenuItem stay valid. Being const, the tree cannot hold live state
  // such as ticks or changed captions; MenuContext brings that in.
  static const std::vector<MenuDef> menus = BuildMenus();
  return menus;
}

// For ("proced", 12) the search passes over the menus before Change, then descends into
// Chng_Proced and returns its child with index 12. An unknown name or index gives nullptr.
const MenuItemDef* FindMenuItem(const std::string& name, int index) {
  for (const MenuDef& m : CalendarMenus()) {
    if (const MenuItemDef* it = FindIn(m.items, name, index)) return it;
  }
  return nullptr;
}

// The code goes in before the wake-up, so that a loop woken by it finds the command already
// waiting.
void PostCommand(frame::InputMailbox& in, int16_t code) {
  in.PostCommandCode(code);
  in.Wake();
}

MenuWork ChooseMenuItem(frame::FrameState& st, frame::MainState& m, WindowState& w,
                        calendar_data::AppointmentEditBlock& editBlock,
                        printing::PrintState& print, const handheld_link::SyncState& sync, const MenuItemDef& item,
                        const MenuContext& ctx) {
  frame::InputMailbox& in = st.input;
  // Work items leave here, before the switch, and post nothing. Three of them also wake the loop;
  // for the rest the returned value is the whole effect.
  if (item.work != MenuWork::kNone) {
    if (item.work == MenuWork::kPrinterSetup || item.work == MenuWork::kShowClaimFile ||
        item.work == MenuWork::kShowFilingRecord) {
      in.Wake();
    }
    return item.work;
  }
  switch (item.extra) {
    case E::kNone:
      break;
    case E::kClaimFormInfo:
      frame::SetClaimFormInfoMode(m, 1);
      break;
    case E::kOtherList: {
      bool cancelled = false;
      std::string name = st.screen->InputBox(
          "Input the full name of the file in the INFO directory (with extension) that you would like to edit.",
          "Practice KEVRA", "", -1, -1, &cancelled);
      // Cancelling is not a refusal: the name becomes empty, passes the check below, is set as the
      // path, and 209 is still posted. Only a rejected name returns early, leaving path and
      // mailbox untouched.
      if (cancelled) name.clear();
      name = base::Trim(name);
      if (!name.empty() && !platform::IsSafeName(name)) {
        // The name becomes a path in the data folder: no folder parts, nothing opened.
        st.screen->MessageBox("'" + name + "' is not a file name of the INFO directory.  Type the name "
                              "alone (for example NOTES.TXT), without a drive or folder.",
                              "Practice KEVRA", frame::kMbOk);
        return MenuWork::kNone;
      }
      frame::SetTextEditPath(m, name);
      break;
    }
    case E::kPhoneInfo:
      editBlock.TurnToInfoPage(1);
      break;
    case E::kQuickFull:
      // Sets this one flag and leaves the other two as they are, unlike the two cases that set all
      // three.
      m.SetReportFlag(frame::kFlagQuickStatus, 1);
      break;
    case E::kQuickDollar:
      m.SetReportFlag(frame::kFlagQuickStatus, 1);
      m.SetReportFlag(frame::kFlagQuickSummary, 1);
      // The zero is written out because the Day Sheet sets the same first two flags and differs
      // just in having this one at 1.
      m.SetReportFlag(frame::kFlagTotalsOnly, 0);
      break;
    case E::kPrintToDisk:
      m.SendToDisk(true);
      break;
    case E::kTimeChoice:
      // Posts the code without a wake-up and returns, bypassing PostCommand at the end. The
      // variant is one above the index unless the caption now reads "Other": ":30" is index 2 and
      // sends 3.
      in.PostCommandCode(item.code);
      frame::ChooseCommandVariant(m, ctx.currentCaption == "Other" ? 0 : item.index + 1);
      return MenuWork::kNone;
    case E::kAskChoice:
      frame::ChooseCommandVariant(m, -1);
      break;
    case E::kChoiceIndex:
      // The index is the variant itself. Opening Frequency has set -1; choosing "regularly 3/WK"
      // replaces it with 2. The wake-up is left to the parent item's own post.
      in.PostCommandCode(item.code);
      frame::ChooseCommandVariant(m, item.index);
      return MenuWork::kNone;
    case E::kRegularWeekly:
      frame::ChooseCommandVariant(m, 0);
      break;
    case E::kIrregular:
      frame::ChooseCommandVariant(m, 7);
      break;
    case E::kBillingReport:
      printing::AskForBillingReport(print);
      break;
    case E::kReceivablesReport:
      // Both reports post 513, so this choice has to clear the billing request explicitly; one
      // left from an earlier choice would otherwise go with the command.
      printing::ForgetBillingReport(print);
      break;
    case E::kUpdateOnly:
      m.AskReceivablesUpdateOnly(true);
      break;
    case E::kDaySheet:
      m.SetReportFlag(frame::kFlagQuickStatus, 1);
      m.SetReportFlag(frame::kFlagQuickSummary, 1);
      m.SetReportFlag(frame::kFlagTotalsOnly, 1);
      break;
    case E::kExit:
      // Returns before the post, so the exit command never reaches the loop while the list editor
      // is open; the beep is the user's sign of that.
      if (ctx.listEditorOpen) {
        st.screen->Beep();
        return MenuWork::kNone;
      }
      break;
    case E::kSecurityOrHotsync:
      // A setting above 0 leads to the normal post of 709. With zero or less nothing is posted and
      // the window is told to open the security dialog.
      if (sync.SyncModeSetting > 0) break;
      return MenuWork::kSecurityDialog;
    case E::kIntegrate:
      // The cursor position is copied at the moment of choosing, so the walk has its own starting
      // column and slot apart from the cursor's fields.
      w.IntegrateColumn = m.CursorColumn;
      w.IntegrateSlot = m.CursorSlot;
      w.IntegrateBox = -1;  // the walk enters box 0 first
      break;
    case E::kUserSwitch:
      // The wake-up comes before the tick is tested, so choosing the current user still wakes the
      // loop although no switch is recorded and no code posted.
      in.Wake();
      if (ctx.itemChecked) return MenuWork::kNone;
      w.SwitchUserIndex = static_cast<int16_t>(item.index);
      w.UserSwitchMark = 0;
      break;
  }
  PostCommand(in, item.code);
  return MenuWork::kNone;
}

// Does nothing for a parent without kAskChoice, such as Time. Call it before a child can be
// chosen, because it overwrites the variant with -1.
void OpenSubmenuChoice(frame::MainState& main, const MenuItemDef& parent) {
  if (parent.extra == E::kAskChoice) frame::ChooseCommandVariant(main, -1);
}

// The variant is set first because PostCommand wakes the loop, which may act on the code at once.
// After a child has been chosen, use PostCommand alone: calling this would put -1 over the child's
// choice.
void OpenSubmenu(frame::MainState& main, frame::InputMailbox& input, const MenuItemDef& parent) {
  OpenSubmenuChoice(main, parent);
  PostCommand(input, parent.code);
}

// Opening a title posts no code; at most it wakes the loop.
void OpenMenuTitle(frame::InputMailbox& input, const MenuDef& menu) {
  if (menu.titleWakes) input.Wake();
}

}  // namespace main_window
