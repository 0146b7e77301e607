// Stand-in: replaced when the full-screen form lands.
// The full-screen form's items that the unpaid-visit scan reads and changes,
// as plain state, until the form itself exists: the visit list, the payment list, the first
// check-type button and the first question label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AppState;

namespace deposits {

// What check-type button 0 does; the form gives each mode its width.
enum class CheckButtonMode : int16_t {
  kCheckType,            // chooses the kind of check (its caption, "Client Check" at first)
  kFindInsurancePayment  // "Find Ins. Payment": looks for the insurance payment of a visit
};

struct KevraItems {
  // cbovisitdata: one item per visit (date, blank, ..., mark column at 11, "$" amounts).
  std::vector<std::string> visitItems;
  int visitListIndex = -1;  // -1: none selected
  std::string visitText;
  // cboDeposit2: line 0 a heading, then one line per payment or adjustment.
  std::vector<std::string> paymentLines;
  int paymentListIndex = -1;
  // checktype item 0.
  std::string checkCaption = "Client Check";
  CheckButtonMode checkMode = CheckButtonMode::kCheckType;
  int checkLeft = 0, checkTop = 0;
  bool checkVisible = false;
  // InsQues item 0.
  std::string insQuesCaption;
  int insQuesLeft = 0, insQuesTop = 0;
  bool insQuesVisible = false;
};

// A click on visit `index` of the visit list: selects it and looks up its payment.
void ClickVisitItem(AppState& st, int index);
// A click on check-type button 0: while it is the "Find Ins. Payment" button it becomes the
// check-type button again with its caption, hides, and every visit from the selected one is
// checked for an insurance payment.
void ClickCheckTypeButton(AppState& st);

}  // namespace deposits
