#include "statements/visit_copay.h"

#include <algorithm>

#include "base/text.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"

namespace statements {

using namespace base;

void VisitCopay(frame::FrameState& frameState, std::vector<std::string>& L, const std::string& monthText, double& share, double fee, double adjustedFee, int16_t day,
                const std::string& procedureText, int16_t feePass, float& amount, int16_t workYear) {
  // The deductible is used up, and a "?" copay asked, once: a further copy or the printed
  // pass of a run gives what the first pass gave.
  if (feePass >= 2) return;
  std::string& line5 = L[5];
  if (Left(line5, 1) == "?" && fee != 0) {
    const frame::DialogReply r =
        frame::AskDialog(frameState, "What was " + frameState.settings.ClientTerm + "'s copayment for this visit? ",
                         monthText + "/" + StrNum(day) + "/" + StrNum(workYear) + " for " + procedureText + ".",
                         L[1] + "'s fee was " + StrNum(adjustedFee) + " on ", "", 1002, "$", 0, 1);
    std::string answer = r.answer;
    if (Left(answer, 1) == "$") answer[0] = ' ';
    amount = static_cast<float>(Val(answer));
    if (adjustedFee > 0) share = amount / adjustedFee;
  }

  const int plus = InStr(line5, "+");
  const int c = plus > 0 ? plus : Len(line5) + 1;
  const std::string lead = Left(line5, c + 1);
  const bool fullFee = InStr(lead, "F") > 0 || InStr(lead, "f") > 0;
  const double t = Val(line5);
  const double D = plus > 0 ? Val(Mid(line5, plus + 1)) : 0;
  const double base = fullFee ? fee : adjustedFee;
  const float r = static_cast<float>(D - base);
  const std::string head = c == 1 ? std::string("1") : RTrim(Left(line5, c - 1));
  // An empty line (or one that begins with "+") keeps the wider form in every case.
  const std::string usedUp = c == 1 ? "    +0 deductible" : "   +0 deductible";
  if (D == 0) {
    line5 = head + "    +0 deductible";
  } else if (r < 0) {
    amount = static_cast<float>(D);
    if (adjustedFee > 0) share = t <= 1 ? ((adjustedFee - D) * share + D) / adjustedFee : std::max(t, D) / adjustedFee;
    line5 = head + usedUp;
  } else if (r == 0) {
    line5 = head + usedUp;
    amount = static_cast<float>(adjustedFee);
    if (D > 0) share = 1;
  } else {
    line5 = (c == 1 ? head : Trim(Left(line5, c - 1))) + "   +" + StrNum(RoundCents(r)) + " deductible";
    amount = static_cast<float>(adjustedFee);
    share = 1;
  }
}

}  // namespace statements
