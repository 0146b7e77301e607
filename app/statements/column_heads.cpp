/*
 * Lays out and prints the heading line above a statement's list of visits. WorkOutColumns chooses
 * the headings and fills a ColumnLayout with column positions and the gaps between them;
 * PrintColumnHeads turns that layout into one line of tab codes and text. An adjusted fee on the
 * client's lines adds a column, and CopayHeadRule decides whether copay gets one.
 */
#include "statements/column_heads.h"

#include "base/text.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "printing/print_parts.h"

namespace statements {

using namespace base;

namespace {

std::string Tab(int column) { return "[Tab(" + StrNum(column) + ");"; }

// Whether any of client lines from..to marks an adjusted fee with a ">".
bool AnyAdjustedFee(const std::vector<std::string>& L, int from, int to) {
  // There is no bounds check: the list must reach beyond line "to", which means at least 117
  // entries for the ranges used below.
  for (int n = from; n <= to; ++n)
    if (L[static_cast<size_t>(n)].find('>') != std::string::npos) return true;
  return false;
}

}  // namespace

bool CopayHeadRule(const std::vector<std::string>& L, double currentCopayShare, const std::string& snapshotCopay) {
  return currentCopayShare != 1 || Val(L[5]) != 1 || Val(snapshotCopay) != 1 || (!L[29].empty() && L[29] != "@");
}

ColumnLayout WorkOutColumns(frame::FrameState& frameState, const clients::ClientRecordState& record,
                            const claims::ClaimPrintState& claimPrint, int indent, double currentCopayShare,
                            const std::string& snapshotCopay, const std::string& descHeadPrefix) {
  ColumnLayout c;
  c.DateHead = "DATE ";
  c.ProcedureHead = " PROCEDURE";
  frameState.settings.PutLine(24, LTrim(UCase(frameState.settings.UserData[24])));
  const std::string& l24 = frameState.settings.UserData[24];
  if (Left(l24, 1) != "N" && claimPrint.WholeFormPrint == 0)
    c.ProcedureHead = descHeadPrefix.empty() ? "SERVICE DESCRIPTION   " : descHeadPrefix + "SERVICE DESCRPT";
  c.FeeHead = "FEE    ";
  const auto& L = record.ClientLines;
  if (AnyAdjustedFee(L, 38, 48) || AnyAdjustedFee(L, 111, 116)) {
    c.FeeHead = "ADJ FEE";
    c.PlainFeeHead = "FEE    ";
    c.FeeColumnMode = 2;
  }
  c.CopayHead = "COPAY";
  c.copayHead = CopayHeadRule(L, currentCopayShare, snapshotCopay);
  const int I = indent, W = kStatementWidth;
  if (c.PlainFeeHead.empty()) {
    c.ProcColumn = c.copayHead ? I + 15 : I + 22;
    c.FeeColumn = c.copayHead ? W - 22 + I : W - 8 + I;
    c.CopayColumn = c.copayHead ? W - 7 + I : W - 8 + I;
    c.AdjFeeColumn = c.CopayColumn;
    c.FeeColumnMode = c.copayHead ? 3 : 1;
  } else {
    c.ProcColumn = I + 11;
    c.FeeColumn = I + 36;
    c.AdjFeeColumn = I + 47;
    c.CopayColumn = W - 8 + I;
    c.FeeColumnMode = c.copayHead ? 3 : 2;
  }
  // With indent 0 and an adjusted fee, "DATE " leaves 11 - 5 = 6 blanks, and the 22-character
  // service heading leaves 36 - 22 - 11 = 3.
  c.DateGap = c.ProcColumn - Len(c.DateHead) - I;
  c.ProcGap = c.FeeColumn - Len(c.ProcedureHead) - c.ProcColumn;
  c.CopayGap = c.CopayColumn - Len(c.FeeHead) - c.FeeColumn;
  if (!c.PlainFeeHead.empty()) {
    // 7 is the length of both "FEE    " and "ADJ FEE". The copay gap is worked out again because
    // copay now follows the adjusted fee.
    c.AdjFeeGap = c.AdjFeeColumn - c.FeeColumn - 7;
    c.CopayGap = c.CopayColumn - c.AdjFeeColumn - 7;
  }
  return c;
}

void PrintColumnHeads(const printing::PrintParts& out, const ColumnLayout& c, int indent, bool anyVisit,
                      const std::string& periodMessage) {
  const std::string& cr = out.frame.tables.CrText;
  if (!anyVisit) {
    printing::PrintCodedText(out, Tab(indent + 1) + "No services provided " + periodMessage + cr);
    return;
  }
  // Layout columns count from 0 and tabs from 1, hence the + 1 throughout.
  std::string line = Tab(indent + 1) + c.DateHead + Tab(c.ProcColumn + 1) + c.ProcedureHead;
  if (c.PlainFeeHead.empty()) line += Tab(c.FeeColumn + 1) + c.FeeHead;
  else line += Tab(c.FeeColumn + 1) + c.PlainFeeHead + Tab(c.AdjFeeColumn + 1) + c.FeeHead;
  if (c.copayHead) line += Tab(c.CopayColumn + 1) + c.CopayHead;
  printing::PrintCodedText(out, line + cr);
}

}  // namespace statements
