#include "statements/insurance_form_run.h"

#include "base/dates.h"
#include "base/text.h"
#include "claims/claim_form_print.h"
#include "claims/claim_line_fill.h"
#include "claims/claim_lines.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/statement_run_picks.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "statements/period_state.h"
#include "statements/statement_parts.h"
#include "statements/statement_state.h"
#include "statements/statement_surface.h"
#include "statements/visit_walk.h"

namespace statements {

using namespace base;

namespace {

const std::string kPressEnter = "\nPress <ENTER> to continue.";

// The reply "00/00/00" at the end of the period asks for a form without visit lines.
bool FormWithoutVisits(const std::string& reply) {
  if (InStr(reply, "/") == 0) return false;
  std::string parts = reply;
  int16_t m = 0, d = 0, y = 0;
  ParseDateParts(parts, m, d, y);
  return m == 0;
}

}  // namespace

void InsuranceFormLoop(const StatementParts& st, StatementWork& w, InsuranceFormValues& v) {
  claims::ClaimPrintState& cp = st.claimPrint;
  claims::ClaimLineTables& lines = cp.ClaimLines;
  CurrentVisitValues& c = w.current;
  VisitTable& t = w.visits;
  const auto& L = st.record.ClientLines;
  const bool withoutVisits = FormWithoutVisits(w.period.EndDateReply);
  // Service lines the claim-form editor gave: the calendar is not consulted.
  const bool editorLines = !cp.ServiceLines[0][2].empty();
  // Printing started from the on-screen form with its lines filled.
  const bool filledForm = !cp.ServiceLines[1][1].empty() && cp.PrintFromClaimForm > 0;
  // The copay line and its snapshot both 1: the client pays everything and still the visits print.
  const bool copayOne = Val(L[5]) == 1 && Val(w.shared.Snapshot.copay) == 1;

  int n = 0;
  w.VisitCursor = 1;
  // Each line's visit is the next entry of VisitIndex, which the claim printer reads by line.
  if (w.FeePass != 2) t.VisitIndexCount = 0;
  for (;;) {
    ++n;
    bool complete = false;
    for (;;) {
      if (withoutVisits || n > claims::kClaimLinesPerForm) {
        c.CurrentDayText = "0";
      } else if (!editorLines) {
        NextVisit(st, w);
        const auto N = static_cast<size_t>(n);
        claims::NoteClaimLineVisit(lines, N, static_cast<float>(c.CurrentMonth), w.shared.WorkYear, c.CurrentTime,
                                   c.CurrentCopayShareSingle);
        if (Val(c.CurrentDayText) > 0) {
          if (cp.ClaimPostPending == 1)
            claims::PostServiceLine(cp, N,
                                    StrNum(c.CurrentMonth) + "/" + c.CurrentDayText + "/" + StrNum(w.shared.WorkYear) +
                                        ":" + StrNum(c.CurrentTime),
                                    c.CurrentProcText, StrNum(c.CurrentProcedure));
        } else {
          claims::ClearServiceLine(cp, N);
        }
      }
      claims::SetClaimLineDay(lines, static_cast<size_t>(n), c.CurrentDayText);
      if (c.CurrentDayText == "0" || filledForm) {
        complete = true;
        break;
      }
      // The insurer pays part of the fee, or the client file says the client pays it all.
      if (c.CurrentCopayShare != 1 || copayOne) break;
      if (v.CopayWarningShown == 0) {
        st.frame.screen->MessageBox(std::string(kFullCopayWarning) + kPressEnter, frame::kProgramTitle, frame::kMbOk);
        v.CopayWarningShown = 1;
      }
      c.CurrentDayText.clear();
      if (w.FeePass != 2 && t.VisitIndexCount > 0) --t.VisitIndexCount;
      if (editorLines) {
        // No other visit can take the line: the form ends without it.
        claims::SetClaimLineDay(lines, static_cast<size_t>(n), "0");
        complete = true;
        break;
      }
    }
    if (complete) break;
  }

  const bool quickSummary = st.main.ReportFlags[frame::kFlagQuickSummary] == 1;
  float pass = static_cast<float>(w.FeePass);
  if (quickSummary || (n == 1 && !filledForm && !withoutVisits)) {
    const std::string& file = st.clients.CurrentClientFile;
    const int dot = InStr(file, ".");
    std::string text = "No visits found for " + (dot > 0 ? Left(file, dot) : file);
    if (c.ZeroFeeSkipped == 1) text += " except zero-fee visit.";
    if (!quickSummary) StatusBoxPrint(st.kevra, text);
    if (st.clients.SelectedCount < 2 && st.main.ReportFlags[frame::kFlagQuickStatus] != 1)
      st.frame.screen->MessageBox(text + kPressEnter, frame::kProgramTitle, frame::kMbOk);
    // Only a run over the selection takes its clients from it; a single client's run leaves
    // whatever is selected alone.
    const bool overSelection = st.clients.SelectedCount >= 2 || st.statement.EngineClientCode.empty();
    const int at = st.statement.StatementRunValue - 1;
    if (v.CopiesLeft == 1 && overSelection && at >= 0 && static_cast<size_t>(at) < st.clients.SelectedClients.size())
      clients::CrossOffSelectedClient(st.clients, static_cast<size_t>(at));
  } else if (cp.ClaimPostPending != 1) {
    claims::HandOverVisitTables(lines, t.VisitIndex, t.VisitProcedure);
    double work = 0;
    int16_t templateLine = v.CarrierTemplateLine, carrierLine = v.CarrierLine, lastBilledLine = v.LastBilledLine;
    claims::PrintInsuranceForm(
        {st, st.main, st.print, st.clients, st.record, st.statement, st.claimPrint, st.fees, st.appointmentEdit},
        templateLine, carrierLine, lastBilledLine, pass, t.VisitFee, t.VisitAdjFee, t.VisitCopayShare, t.VisitEntry,
        work, w.CptMarker);
    v.CarrierTemplateLine = templateLine;
    v.CarrierLine = carrierLine;
    v.LastBilledLine = lastBilledLine;
  }
  w.FeePass = ToInt16(RoundHalfEven(pass));
}

}  // namespace statements
