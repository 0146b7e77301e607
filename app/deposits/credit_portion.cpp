/*
 * Turns the typed CurrentCode into a settled payor and, for a portion of an insurance check, has
 * the crediting confirmed. CreditCheckPortion runs the steps in order: lookup, missing address,
 * payor list, reactivation, prefix, secondary insurer, dates of service, confirmation. Two of
 * these steps read a client file through the engine, which works on shared state, so
 * ReadClientFile saves and restores what the later steps rely on. Callers must test CurrentCode as
 * well as the returned index, because a cancelled reactivation or confirmation empties the code
 * but still returns the index found.
 */
#include "deposits/credit_portion.h"

#include <cctype>

#include "base/text.h"
#include "calendar_data/appointment_edit_state.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "calendar_data/calendar_prompts.h"
#include "clients/client_file_save.h"
#include "clients/client_list_file.h"
#include "clients/list_entries.h"
#include "clients/client_matching.h"
#include "clients/find_client.h"
#include "deposits/check_portions.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_state.h"
#include "deposits/payor_parts.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/client_engine.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "intake_fees/client_info_state.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_fee.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"

namespace deposits {

using namespace base;

namespace {

// Serves both as the editor's sub-mode and as the mode handed to SaveClientFile.
constexpr int16_t kSaveWithoutAsking = 5;

bool Dismissed(const frame::DialogReply& r) { return frame::Cancelled(r); }

bool InsuranceCheck(const std::string& text) { return Left(text, 1) == "@" || Left(text, 2) == "+@"; }

// Returns a reference, so assigning to it changes the record in memory; CompleteAddress uses 1 as
// the name, 2 as the street and 3 as the city line.
std::string& Line(clients::ClientRecordState& record, int n) { return record.ClientLines[static_cast<size_t>(n)]; }

// What a payor's file read through the engine works on: the engine's mode and client, the
// list's current code and file, the record read, the editor's sub-mode, the fee question's
// flag, the deposits' address question and the new-client fields the read fills.
struct ClientReadParts {
  frame::FrameState& frame;
  clients::ClientList& clients;
  clients::ClientRecordState& record;
  record_editor::EditorState& editor;
  statements::StatementState& statement;
  calendar_data::AppointmentEditState& appointmentEdit;
  DepositStore& deposits;
  intake_fees::ClientInfoState& intake;
};

// The engine's read of one client file (mode 97); the first word of KevraMode, CurrentCode
// and the deposit screen's sub-mode (which the read resets) come back as they were. False
// when the file does not exist.
bool ReadClientFile(const ClientReadParts& p, const std::string& file, bool feeAskDone) {
  frame::FrameState& st = p.frame;
  // Copied before the engine runs, as the read changes these shared values and the caller goes on
  // working with them.
  const std::string code = p.clients.CurrentCode;
  const int16_t modeWord = st.dialog.KevraMode[0];
  const int16_t subMode = p.editor.FileEditMode;
  // The file name and the mode must both be set before the engine is started, since it is passed
  // neither of them here apart from the mode word.
  p.clients.NameClientFile(file);
  p.statement.PostMode(frame::kLoadClientMode);
  // Only switched on here; CompleteAddress switches it off again after the read.
  if (feeAskDone) p.appointmentEdit.PriceWithoutAsking(true);
  // The engine gets a local copy by reference and reports through it: -1 means the file was not
  // there. The value is posted back before the other settings are restored.
  int16_t mode = p.statement.EngineMode;
  frame::RunClientEngine(st, mode);
  p.statement.PostMode(mode);
  st.dialog.SetKevraFormMode(modeWord);
  p.clients.ResolveCode(code);
  p.editor.EnterMode(subMode);
  return mode != -1;
}

// Step 3: the street and city lines of the payor's file, asked for once a run.
void CompleteAddress(const ClientReadParts& p, const std::string& file) {
  frame::FrameState& st = p.frame;
  DepositStore& d = p.deposits;
  const bool read = ReadClientFile(p, file, true);
  // Done before the test of `read`, so the flag is taken off and the file error cleared even when
  // the file was missing.
  p.appointmentEdit.PriceWithoutAsking(false);
  st.ClearFileError();
  if (!read) return;
  // Copies, not references: they are the defaults of the two questions and are compared with the
  // lines afterwards to see whether anything changed.
  const std::string street = Line(p.record, 2), city = Line(p.record, 3);
  if (!street.empty() && !city.empty()) return;
  st.screen->Beep();
  const std::string name = Line(p.record, 1);
  frame::DialogReply r = frame::AskDialog(
      st, "", "Click <CANCEL> to eliminate this message  for the rest of this session.",
      "Input the street address for " + name + ". (Press <ENTER> to leave as is)", "", 3, street, 0, 2);
  // A cancel sets the flag that CreditCheckPortion tests before it calls this function, so no
  // further payor is asked about while the flag stands.
  if (Dismissed(r)) d.AddressAskOff = 1;
  else Line(p.record, 2) = r.answer;
  // A cancel at the street question skips the city question too. A street typed before a cancel at
  // the city question is still saved below.
  if (d.AddressAskOff != 1) {
    r = frame::AskDialog(st, "", "Click <CANCEL> to eliminate this message for the rest of this session.",
                         "Input the City, State, and Zip Code for " + name + ". (Press <ENTER> to leave as is)", "",
                         3, city, 0, 2);
    if (Dismissed(r)) d.AddressAskOff = 1;
    else Line(p.record, 3) = r.answer;
  }
  // Pressing Enter on both questions leaves the lines equal, and the file is then not written.
  if (Line(p.record, 2) == street && Line(p.record, 3) == city) return;
  // The save needs its own sub-mode; the one in force before is put back afterwards. The date and
  // spare arguments only fill the call and are not read later.
  const int16_t kept = p.editor.FileEditMode;
  p.editor.EnterMode(kSaveWithoutAsking);
  int16_t mode = kSaveWithoutAsking, m = 0, dd = 0, y = 0;
  std::string spare1, spare2;
  clients::SaveClientFile(st, p.clients, p.record, p.editor, p.statement, mode, m, dd, y, spare1, spare2);
  p.editor.EnterMode(kept);
}

// Step 5: a retired entry made active again; false when the user cancelled. The entry's "*"
// marks come off in the client list and its main-window item, and the payor list follows.
bool Reactivate(frame::Screen& screen, clients::ClientList& l, KevraForm& kevra, int16_t index) {
  int16_t which = 0;
  calendar_data::ClearCalendarPrompts(screen, which);
  screen.Beep();
  const int answer =
      screen.MessageBox("Do you want to change the status of " + UCase(l.CurrentCode) +
                                " to ACTIVE?  (Y/N or CANCEL to redo)",
                            "Kevra", static_cast<int>(frame::kMbYesNoCancel) + frame::kMbIconQuestion);
  // Cancel makes the caller empty CurrentCode and stop. No returns true like Yes, so the crediting
  // continues with the entry still marked retired.
  if (answer == frame::kAnswerCancel) return false;
  if (answer != frame::kAnswerYes) return true;
  l.ReactivateByItemText(index);
  RefillPayorListIfChanged(kevra, l);
  return true;
}

// Step 8: whether the client has a secondary insurer that the check's payer is primary for.
bool SecondaryInsurance(const ClientReadParts& p, const std::string& payer) {
  frame::FrameState& st = p.frame;
  clients::ClientList& l = p.clients;
  // A local copy of the code, as the lookup takes a variable and the file is then named from it.
  std::string file = l.CurrentCode;
  int16_t index = -1;
  clients::FindClient(p.clients, *st.screen, file, index, 1);
  if (index == -1) return false;
  l.NameClientFile(file);
  p.statement.TakeClient(file);
  // The presets belong to the record read: without a read the lines stay as they were.
  const std::string line29 = Line(p.record, 29), line5 = Line(p.record, 5);
  // Both lines are preset before the read, and the old values are kept so that a missing file
  // leaves the record as it was.
  Line(p.record, 29).clear();
  Line(p.record, 5) = "1";
  p.intake.ForgetClientRead();
  // A reference, so the test after the read sees the values the read has filled in.
  const auto& fields = p.intake.NewClientFields;
  if (!ReadClientFile(p, file, false)) {
    Line(p.record, 29) = line29;
    Line(p.record, 5) = line5;
    return false;
  }
  // Field 35 is the primary insurer and 36 the secondary. With 35 "@INSCO" and 36 "@MAPLE", a
  // check from "@INSCO" gives true; an empty 36 gives false. The comparison is exact, capitals
  // included.
  return fields[35] == payer && !fields[36].empty();
}

// Step 11: the dates of service, checked until they can be read or the user gives up.
void CheckServiceDates(frame::FrameState& frame, KevraForm& kevra) {
  std::string& box = kevra.InsAmts[1].text;
  for (;;) {
    // Normalising works on a copy, so a text that can't be read is offered again just as it was
    // typed.
    std::string text = box;
    if (NormaliseServiceDates(frame, text)) {
      box = text;
      return;
    }
    const frame::DialogReply r = frame::AskDialog(
        frame, "Otherwise, individual dates can be listed in the form mm/dd/yyyy separated by commas.",
        "A period of time is indicated by two dates separated by a hyphen.",
        "Dates of service must be indicated in the form mm/dd/yyyy.", "", 3, box, 0, 2);
    // Giving up empties the box, which the confirmation then shows as no dates specified.
    if (Dismissed(r)) {
      box.clear();
      return;
    }
    box = r.answer;
    if (box.empty()) return;
  }
}

}  // namespace

bool NormaliseServiceDates(frame::FrameState& frame, std::string& text) {
  // UCase serves only to find the word; positions are the same in `text`. " TO " is four
  // characters, hence p + 4: "1/5/2004 to 1/9/2004" becomes "1/5/2004-1/9/2004".
  for (int p = InStr(UCase(text), " TO "); p > 0; p = InStr(UCase(text), " TO "))
    text = Left(text, p - 1) + "-" + Mid(text, p + 4);
  if (text.empty()) return true;
  if (const int dash = InStr(text, "-"); dash > 0) {
    // Only one hyphen is allowed, so a date written "1-5-2004" is refused, as is a period with
    // three ends.
    if (InStr(dash + 1, text, "-") > 0) return false;
    std::string from = Left(text, dash - 1), to = Mid(text, dash + 1);
    // FixDateEntry works in place, and a date left empty by it is taken as unreadable.
    frame::FixDateEntry(frame, from);
    if (from.empty()) return false;
    frame::FixDateEntry(frame, to);
    if (to.empty()) return false;
    text = from + "-" + to;
    return true;
  }
  std::string out;
  // Positions count from 1. In "1/5/2004,1/7/2004" the comma is at 9, so the second date starts at
  // 10; no further comma ends the loop. `text` is replaced only when every part could be read.
  int start = 1;
  for (;;) {
    const int comma = InStr(start, text, ",");
    std::string part = comma > 0 ? Mid(text, start, comma - start) : Mid(text, start);
    frame::FixDateEntry(frame, part);
    if (part.empty()) return false;
    out += part;
    if (comma == 0) break;
    out += ",";
    start = comma + 1;
  }
  text = out;
  return true;
}

void RefillPayorListIfChanged(KevraForm& kevra, const clients::ClientList& clientList) {
  const KevraControl& list = kevra.CboClients2;
  const clients::ClientList& l = clientList;
  size_t expected = 0;
  bool same = true;
  // Element 0 is not used; the size test keeps the loop inside ListEntries should ListCount be
  // larger.
  for (int i = 1; i <= l.ListCount && static_cast<size_t>(i) < l.ListEntries.size(); ++i) {
    const std::string& e = l.ListEntries[static_cast<size_t>(i)];
    // Clients are shown with a blank in front and insurers without, and itemData must hold the
    // entry's list index; an item with the right text but another index counts as different.
    const std::string item = Left(e, 1) == "@" ? e : " " + e;
    bool found = false;
    for (size_t j = 0; j < list.items.size() && !found; ++j)
      found = list.items[j] == item && j < list.itemData.size() && list.itemData[j] == i;
    if (!found) same = false;
    ++expected;
  }
  // The count catches leftover items: three entries that are all found among four items still lead
  // to a refill.
  if (same && expected == list.items.size()) return;
  KevraControl& target = kevra.CboClients2;
  const std::string text = target.text;
  FillPayorList(kevra, clientList);
  target.text = text;  // the name being typed stays
}

int16_t CreditCheckPortion(const PayorParts& st, std::string& payor, int16_t jent, double& amount, int16_t portion) {
  KevraForm& f = st.kevra;
  DepositStore& d = st.deposits;
  clients::ClientList& l = st.clients;
  frame::FrameState& fs = st.frame;
  const ClientReadParts reads{fs,           st.clients,         st.record,   st.editor,
                              st.statement, st.appointmentEdit, st.deposits, st.intake};
  const unsigned char first = l.CurrentCode.empty() ? 0 : static_cast<unsigned char>(l.CurrentCode[0]);
  // A digit or "$" looks like an amount, not a payor. The code is dropped and -1 returned before
  // the lookup or any question.
  if (std::isdigit(first) || first == '$') {
    l.ForgetCode();
    fs.screen->Beep();
    return -1;
  }
  // 2. the lookup
  st.clients.HandOverSlotText(l.CurrentCode);
  int16_t index = -1;
  std::string text = l.CurrentCode;
  clients::FindNameInList({fs, st.main, st.grid, st.clients, st.record, st.editor, st.statement, st.kevra, st.intake,
                          st.fees, st.entryBox}, index, text);
  // `payor` and `amount` are still untouched here; the caller sees the cancel by the returned
  // value.
  if (index == clients::kNameCancelled) {
    clients::ClearCurrentClient(l);
    return index;
  }
  if (l.CurrentEntry == "@") return index;  // "insurer, none named": the caller takes the typed text
  const bool listed = index >= 1 && index <= l.ListCount;
  // Element 0 merely stands in for an unlisted payor; `k` is used only where `listed` holds.
  const auto k = static_cast<size_t>(listed ? index : 0);
  if (listed) {
    clients::SetCurrentClient(l, UCase(l.ListFiles[k]), l.ListEntries[k]);
  } else {
    const std::string code = UCase(text.empty() ? l.CurrentCode : text);
    clients::SetCurrentClient(l, code, code);
  }
  // 3. missing address lines
  if (listed && Left(l.ListFiles[k], 3) != "GP:" && d.AddressAskOff == 0) CompleteAddress(reads, l.ListFiles[k]);
  // 4. the name list
  RefillPayorListIfChanged(st.kevra, st.clients);
  // 5. a retired entry
  if (listed && index < clients::ListCapacity && Right(l.ListEntries[k], 1) == "*" &&
      !Reactivate(*fs.screen, st.clients, st.kevra, index))
    l.ForgetCode();
  // Reached with an empty code when the reactivation was cancelled; `payor` keeps the typed text
  // because it is set only below.
  if (l.CurrentCode.empty()) return index;
  // 7. the adjustment prefix
  l.MarkInsurerAdjustment(UCase(CheckBaseText(payor)));
  // Must follow the prefix step, which still needs the payor text as typed.
  payor = l.CurrentCode;
  // A row outside the table gives an empty text, which is no insurance check, so the function ends
  // after the crediting line is shown.
  const bool rowOk = jent >= 0 && static_cast<size_t>(jent) < d.CheckTexts.size();
  const std::string checkText = rowOk ? std::string(d.CheckTexts[static_cast<size_t>(jent)].view()) : std::string();
  const bool insurance = InsuranceCheck(checkText);
  // 8. the secondary insurer
  std::string note;
  // The code is known not to be empty here, so its first character may be read.
  if (insurance && static_cast<unsigned char>(l.CurrentCode[0]) >= 32 &&
      SecondaryInsurance(reads, CheckBaseText(checkText))) {
    note = " (NOTE: There is Secondary Insurance!) ";
    // A cancel stores 2, which silences the message box for later portions, while the note still
    // goes into the crediting line.
    if (d.SecondaryReminderAnswer != 2) {
      const auto& fields = st.intake.NewClientFields;
      const int answer = fs.screen->MessageBox(
          "Primary insurance, " + fields[35] + ", has paid. This " + fs.settings.ClientTerm + " has " + fields[36] +
              " as secondary insurance, which you may need to bill now. (Click CANCEL to skip this type of message "
              "today.)",
          "", static_cast<int>(frame::kMbOkCancel) + frame::kMbIconExclamation);
      d.SecondaryReminderAnswer = static_cast<int16_t>(answer == frame::kAnswerCancel ? 2 : 1);
    }
  }
  // 9. the crediting line
  f.scroll_entries.shown = true;
  // From here on only portions of insurance checks are handled; other checks are credited without
  // the confirmation.
  if (!insurance) return index;
  std::string formatted;
  intake_fees::FormatAmount(amount, formatted);
  std::string line = "\rCrediting Portion #" + StrNum(portion) + ", " + note + formatted + ", to: " + UCase(l.CurrentCode);
  // 10. a portion confirmed again unchanged
  const PortionTables& t = f.portions;
  // Portions outside 1 to 30 have no stored entries to compare with and go straight on to the
  // confirmation.
  if (portion >= 1 && portion <= kMaxPortions) {
    const auto p = static_cast<size_t>(portion);
    // Amounts are compared by value, so "50" equals "50.00", and payors without regard to
    // capitals, but dates must match as texts. An empty stored amount means there is nothing to
    // compare with, so the portion is confirmed.
    if (!t.PortionAmounts[p].empty() && Val(f.InsAmts[0].text) == Val(t.PortionAmounts[p]) &&
        UCase(t.PortionPayors[p]) == UCase(l.CurrentCode) && f.InsAmts[1].text == t.PortionDates[p])
      return index;
  }
  // 11 and 12. the payor's dates of service
  std::string datesLine;
  if (listed) {
    line += "\r=" + l.ListLastNames[k];
    // Runs before the box is read for the message, so the user confirms the normalised dates.
    CheckServiceDates(fs, st.kevra);
    const std::string& dates = f.InsAmts[1].text;
    datesLine = dates.empty() ? " NO DATES OF SERVICE ARE SPECIFIED! " : "for the following dates of service: " + dates;
  } else {
    datesLine = "This person is not in the " + fs.settings.ClientTerm + " list.";
  }
  // 13. the confirmation
  const frame::DialogReply r = frame::AskDialog(fs, "\rClick on <OK> if OK or <CANC> to make corrections.", datesLine,
                                                line, "", 1, "", 0, 2);
  // Only CurrentCode and CurrentEntry show the caller that the confirmation was refused: `payor`
  // keeps the settled code and the index is returned as usual.
  if (Dismissed(r)) {
    clients::ClearCurrentClient(l);
    amount = RoundCents(amount);
  }
  return index;
}

}  // namespace deposits
