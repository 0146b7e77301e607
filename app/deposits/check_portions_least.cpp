// Stand-in: replaced when the check-portion entry lands.
#include "deposits/check_portions_least.h"

#include <cctype>

#include "app_state.h"
#include "base/text.h"
#include "clients/client_matching.h"
#include "deposits/kevra_screen.h"

namespace deposits {

using namespace base;

namespace {

// A lone "@" counts as an insurer, while "@" followed by two blanks does not; "+@" in front counts
// as well.
bool InsuranceText(const std::string& t) {
  return (Left(t, 1) == "@" && Left(t, 3) != "@  ") || Left(t, 2) == "+@";
}

bool RowInTables(const AppState& st, int16_t row) {
  return row >= 0 && static_cast<size_t>(row) < st.deposits.CheckAmounts.size();
}

}  // namespace

// CurrentEntry is emptied before anything else, so a text found in it after the lookup was put
// there by the lookup. A listed or unlisted insurer skips the second note, so `note` stays as the
// caller passed it for a listed insurer.
void CreditCheckPortion(AppState& st, std::string& entryText, int16_t row, double& portion,
                        const std::string& portionNumber, const std::string& prompt1, const std::string& prompt2,
                        std::string& note) {
  (void)portion;
  (void)portionNumber;
  (void)prompt1;
  (void)prompt2;
  clients::ClientList& l = st.clients;
  l.CurrentEntry.clear();
  const std::string code = Trim(l.CurrentCode);
  const unsigned char first = code.empty() ? 0 : static_cast<unsigned char>(code[0]);
  if (std::isdigit(first) || first == '$') {
    st.screen->Beep();
    l.CurrentCode.clear();
    return;
  }
  // One blank, not an empty code, marks "no payor": an empty CurrentCode is what a refusal or a
  // cancel leaves. The zero amount tells the caller to drop the check.
  if (code.empty()) {
    l.CurrentCode = " ";
    if (RowInTables(st, row)) st.deposits.CheckAmounts[static_cast<size_t>(row)] = 0;
    return;
  }
  // The lookup works on a copy, so `code` still holds the typed text if `text` comes back empty.
  std::string text = code;
  int16_t index = -1;
  clients::FindNameInList(st, index, text);
  if (index == clients::kNameCancelled) {
    l.CurrentCode.clear();
    l.CurrentEntry.clear();
    return;
  }
  if (l.CurrentEntry == "@") return;  // the list's matching answered "insurer, none named"
  const bool listed = index >= 1 && index <= l.ListCount;
  std::string name;
  if (listed) {
    const auto k = static_cast<size_t>(index);
    std::string& entry = l.ListEntries[k];
    if (Right(entry, 1) == "*") {
      const int answer = st.screen->MessageBox(
          l.ListFiles[k] + " is a closed account. Reactivate it?", "", frame::kMbYesNoCancel);
      if (answer == frame::kAnswerCancel) {
        l.CurrentCode.clear();
        return;
      }
      // `entry` refers to the list's own element, so the change lasts: "SMITH**" becomes "SMITH".
      // After a No the mark stays and the crediting goes on.
      if (answer == frame::kAnswerYes)
        while (Right(entry, 1) == "*") entry = Left(entry, Len(entry) - 1);
    }
    l.CurrentCode = UCase(l.ListFiles[k]);
    l.CurrentEntry = entry;
    name = entry;
  } else {
    l.CurrentCode = UCase(text.empty() ? code : text);
    l.CurrentEntry = l.CurrentCode;
    note = "=unknown payor";
  }
  // With the term "client", an unlisted JONES gives "JONES= not in client list."; the note is cut
  // to 50 characters.
  if (!l.CurrentCode.empty() && !InsuranceText(l.CurrentCode)) {
    note = listed ? UCase(l.CurrentCode) + " =" + name
                  : l.CurrentCode + "= not in " + st.settings.ClientTerm + " list.";
    note = Left(note, 50);
  }
  entryText = l.CurrentCode;
  if (st.kevra.CboClients2.items.size() != l.cboClients.size() && !l.cboClients.empty()) FillPayorList(st);
}

void fn40180(AppState& st, std::string& sij, std::string& entryText, int16_t& row, double& portion,
             std::string& previousText, std::string& counter) {
  (void)sij;
  (void)entryText;
  (void)previousText;
  (void)counter;
  // One portion: the whole check for the insurer named.
  if (RowInTables(st, row)) portion = st.deposits.CheckAmounts[static_cast<size_t>(row)];
}

}  // namespace deposits
