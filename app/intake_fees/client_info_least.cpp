// Stand-in: replaced when the new-client form lands.
#include "intake_fees/client_info_least.h"

#include "app_state.h"
#include "clients/client_file_save.h"
#include "clients/client_list_file.h"
#include "clients/file_names.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "clients/list_order.h"
#include "frame/dialog_box.h"
#include "frame/line_cipher.h"
#include "base/text.h"

namespace intake_fees {

using namespace base;

using frame::AskDialog;

namespace {

// Lets the questions after the first be skipped: an Escape there reads as an empty answer, and the
// entry goes on with that field blank.
std::string Answer(const frame::DialogReply& r) { return Cancelled(r) ? std::string() : r.answer; }

// " John Smith" from "Smith, John, 555-1234": the first name part, a blank, the last name.
std::string NameLineOf(const std::string& line) {
  const int c1 = InStr(line, ",");
  if (c1 < 1) return Trim(line);
  int c2 = InStr(c1 + 1, line, ",");
  // Without a second comma the first name ends at the next blank. The search starts two characters
  // after the comma to step over the blank that usually follows it, so "Smith, John 555" still
  // gives " John Smith".
  if (c2 == 0) c2 = InStr(c1 + 2, line, " ");
  if (c2 == 0) c2 = Len(line) + 1;
  if (c2 - c1 < 1) return "";
  return Mid(line, c1 + 1, c2 - c1 - 1) + " " + Left(line, c1 - 1);
}

}  // namespace

// Works in two passes over the list: the line goes in under a provisional code, then again under
// its final file name. Positions found in the first pass do not hold after the second, so the
// index is looked up anew before the record is filled.
void ClientInfo(AppState& st) {
  ClientInfoState& ci = st.intake;
  const std::string typed = ci.ClientInfoArgs[1];
  if (typed.empty() || !ci.ClientInfoArgs[13].empty()) return;
  const std::string term = st.settings.ClientTerm;
  const bool insurer = Left(Trim(typed), 1) == "@";
  const std::string noun = insurer ? "company" : term;

  frame::DialogReply r = AskDialog(st, "", "", "Enter the " + noun + "'s list line: name, first name, home & office phones.",
                                   "", 2, typed, 0, 1);
  if (Cancelled(r)) return;
  // A typed "=" or a second "\\" would move the boundaries of the list line.
  std::string line = Trim(clients::WithoutListSeparators(r.answer, true));
  if (line.empty()) return;
  if (insurer) line = UCase(line);
  const std::string street =
      Answer(AskDialog(st, "", "", "", "Type this " + noun + "'s street address and press <ENTER>.", 1002, "", 0, 1));
  const std::string city = Answer(
      AskDialog(st, "", "", "", "Type this " + noun + "'s city, state and zip code and press <ENTER>.", 2, "", 0, 1));
  std::string insurerCode;
  if (!insurer)
    insurerCode = Trim(Answer(AskDialog(st, "", "", "", "Enter the code of this " + term +
                                                        "'s insurance company (empty for none).", 2, "", 0, 1)));

  clients::ClientList& l = st.clients;
  // Checked before the first change to the list, so a full list is left as it was.
  if (l.ListCount >= clients::ListCapacity) {
    if (st.screen) {
      st.screen->Beep();
      st.screen->MessageBox("NO ROOM LEFT to add new " + term + "s!", "KEVRA", frame::kMbOk);
    }
    return;
  }
  std::string code;
  clients::MakeListCode(line, code);
  code = UCase(code);
  // When no code can be made from the line, its first eight characters serve: "Smith, John" gives
  // "SMITH, J".
  if (code.empty()) code = UCase(Left(Trim(line), 8));
  const std::string item = clients::MakeComboItem(line, code);
  l.cboClients.insert(l.cboClients.begin() + static_cast<std::ptrdiff_t>(clients::ComboInsertPosition(l.cboClients, item)),
                      item);
  l.ListCount = static_cast<int>(l.cboClients.size());
  clients::RebuildListArrays(st);
  int16_t idx = -1;
  // ListCount and idx count from 1 while cboClients counts from 0, hence the k - 1. Of several
  // equal items the last one wins.
  for (int k = 1; k <= l.ListCount; ++k)
    if (l.cboClients[static_cast<size_t>(k - 1)] == item) idx = static_cast<int16_t>(k);
  if (idx < 1) return;
  if (!clients::MakeUniqueFileNames(st, idx)) {
    // Without a unique file name the entry is taken out again and the arrays are rebuilt, so list
    // and arrays stay in step.
    l.cboClients.erase(l.cboClients.begin() + (idx - 1));
    l.ListCount = static_cast<int>(l.cboClients.size());
    clients::RebuildListArrays(st);
    return;
  }
  const std::string file = l.ListFiles[static_cast<size_t>(idx)];
  // The item still carries the provisional code; it is rebuilt with the final file name, which can
  // change its sort position.
  l.cboClients[static_cast<size_t>(idx - 1)] = clients::MakeComboItem(l.ListEntries[static_cast<size_t>(idx)], file);
  clients::SortComboItems(l.cboClients);
  clients::RebuildListArrays(st);
  std::string found = file;
  // Finds the entry by its file name, since the sort may have moved it away from idx.
  clients::FindClient(st, found, idx, 1);
  if (idx < 1) return;
  std::string base;
  clients::RetireClientFiles(st, idx, base);
  l.CurrentCode = file;
  ci.NewClientFields.assign(34, "");
  ci.NewClientFields[0] = file;
  // An insurer's name is the line without its leading "@".
  ci.NewClientFields[1] = insurer ? Mid(Trim(line), 2) : NameLineOf(line);
  ci.NewClientFields[2] = street;
  ci.NewClientFields[3] = city;
  ci.NewClientFields[29] = insurerCode;
  ci.ClientInfoArgs[1] = line;
  if (insurer) {
    // An insurer's header: company name, street and city; the form writes it itself.
    std::vector<std::string> lines(18);
    lines[0] = ci.NewClientFields[1];
    lines[1] = street;
    lines[2] = city;
    // A single blank in base reports that the old files could not be moved aside. Returning here
    // keeps the existing file from being overwritten; the new entry stays in the list.
    if (base == " ") {
      st.FileError = 27;
      if (st.screen)
        st.screen->MessageBox(file + ".pat could not be moved aside, so no new file was written.", "KEVRA", frame::kMbOk);
      return;
    }
    const platform::IoStatus s = clients::WriteNewClientFile(st, file, lines);
    if (!s) {
      st.FileError = 27;
      if (st.screen) st.screen->MessageBox(file + ".pat can not be written: " + s.message, "KEVRA", frame::kMbOk);
    } else {
      // Only a file that was really written goes on the backup list.
      clients::AddToBackupList(st, file);
    }
  }
}

}  // namespace intake_fees
