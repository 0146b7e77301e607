// The columns of the classic statement's body: the heads (date, procedure or service
// description, fee or fee and adjusted fee, copay), where each stands, and the gaps the
// statement form's visit lines use. Worked out on every pass, printed or not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame {
struct FrameState;
}  // namespace frame
namespace clients {
struct ClientRecordState;
}  // namespace clients
namespace claims {
struct ClaimPrintState;
}  // namespace claims
namespace printing {
struct PrintParts;
}  // namespace printing

namespace statements {

inline constexpr int kStatementWidth = 65;

struct ColumnLayout {
  std::string DateHead, ProcedureHead, PlainFeeHead, FeeHead, CopayHead;
  // Columns counted from 0 (the markup's tab is the column + 1).
  int ProcColumn = 0, FeeColumn = 0, AdjFeeColumn = 0, CopayColumn = 0;
  int DateGap = 0, ProcGap = 0, AdjFeeGap = 0, CopayGap = 0;
  int16_t FeeColumnMode = 1;  // 1 fee only, 2 fee and adjusted fee, 3 with a copay column
  bool copayHead = false;     // the copay column is shown
};

// Whether the statement shows a copay column: a share other than 1, a copay line (now or as
// the period found it) other than 1, or a primary insurer.
bool CopayHeadRule(const std::vector<std::string>& clientLines, double currentCopayShare, const std::string& snapshotCopay);

// The heads and columns for the loaded client; settings line 24 is upper-cased and stripped
// of leading blanks in place (frame's settings are the only part written).
ColumnLayout WorkOutColumns(frame::FrameState& frameState, const clients::ClientRecordState& record,
                            const claims::ClaimPrintState& claimPrint, int indent, double currentCopayShare,
                            const std::string& snapshotCopay, const std::string& descHeadPrefix);

// The head line, or "No services provided " and the period when the period has no visit.
void PrintColumnHeads(const printing::PrintParts& out, const ColumnLayout& c, int indent, bool anyVisit,
                      const std::string& periodMessage);

}  // namespace statements
