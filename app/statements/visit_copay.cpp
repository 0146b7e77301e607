#include "statements/visit_copay.h"

#include <algorithm>
#include <string_view>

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

  // Line 5 is read in place, and rewritten over its own text: what stands before its "+"
  // (trailing blanks dropped) is kept where it is.
  const std::string_view all(line5);
  const int plus = InStr(all, "+");
  const int c = plus > 0 ? plus : Len(all) + 1;
  const std::string_view lead = all.substr(0, static_cast<size_t>(c + 1));
  const bool fullFee = lead.find('F') != std::string_view::npos || lead.find('f') != std::string_view::npos;
  const double t = Val(all);
  const double D = plus > 0 ? Val(all.substr(static_cast<size_t>(plus))) : 0;
  const double base = fullFee ? fee : adjustedFee;
  const float r = static_cast<float>(D - base);
  const auto keepHead = [&](bool leadingBlanksToo) {
    if (c == 1) {
      line5.assign("1");
      return;
    }
    line5.resize(static_cast<size_t>(c - 1));
    const size_t last = line5.find_last_not_of(' ');
    line5.resize(last == std::string::npos ? 0 : last + 1);
    if (leadingBlanksToo) line5.erase(0, std::min(line5.size(), line5.find_first_not_of(' ')));
  };
  // An empty line (or one that begins with "+") keeps the wider form in every case.
  const char* const usedUp = c == 1 ? "    +0 deductible" : "   +0 deductible";
  if (D == 0) {
    keepHead(false);
    line5.append("    +0 deductible");
  } else if (r < 0) {
    amount = static_cast<float>(D);
    if (adjustedFee > 0) share = t <= 1 ? ((adjustedFee - D) * share + D) / adjustedFee : std::max(t, D) / adjustedFee;
    keepHead(false);
    line5.append(usedUp);
  } else if (r == 0) {
    keepHead(false);
    line5.append(usedUp);
    amount = static_cast<float>(adjustedFee);
    if (D > 0) share = 1;
  } else {
    keepHead(true);
    line5.append("   +").append(StrNum(RoundCents(r))).append(" deductible");
    amount = static_cast<float>(adjustedFee);
    share = 1;
  }
}

}  // namespace statements
