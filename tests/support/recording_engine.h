// A statement engine for the tests of its callers (the print commands, the day sheet): each
// print run is recorded with what it was set to cover and prints one line "mode <n>
// <client>" ("mode <n> <count> clients" over several clients), ended by a page end except
// inside the day sheet; a disk run of claim forms then closes the claim file. The follow-up
// call (mode 9 while StatementsPending is set) is recorded and clears StatementsPending.
// Every other mode goes to the real engine.
#pragma once

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "statements/statement_engine.h"

namespace testing_support {

struct EngineCall {
  int16_t mode = 0;
  std::vector<std::string> selection;  // SelectedClients 0 .. SelectedCount - 1
  std::string clientCode;              // EngineClientCode
  std::string runText;                 // PrintRunText
  int16_t insuranceRun = 0, billingReport = 0, updateOnly = 0, toDisk = 0;
};

class RecordingEngine {
 public:
  std::vector<EngineCall> calls;

  void Install(AppState& st) {
    st.statement.EngineDouble = [this](AppState& s, int16_t& mode) { Call(s, mode); };
  }

 private:
  static bool IsPrintMode(int16_t mode) {
    switch (mode) {
      case 1: case 3: case 11: case 13: case 14: case 23: case 34:
        return true;
      default:
        return false;
    }
  }

  void Record(AppState& st, int16_t mode) {
    statements::StatementState& s = st.statement;
    EngineCall call;
    call.mode = mode;
    for (int i = 0; i < st.clients.SelectedCount; ++i)
      call.selection.push_back(st.clients.SelectedClients[static_cast<size_t>(i)]);
    call.clientCode = s.EngineClientCode;
    call.runText = s.PrintRunText;
    call.insuranceRun = s.InsuranceRunFlag;
    call.billingReport = st.print.BillingReportMode;
    call.updateOnly = st.main.ReceivablesUpdateOnly;
    call.toDisk = st.main.PrintToDisk;
    calls.push_back(std::move(call));
  }

  void Call(AppState& st, int16_t& mode) {
    if (IsPrintMode(mode)) {
      st.claimPrint.WholeFormPrint = mode == 23 || mode == 34 ? 1 : 0;
      Record(st, mode);
      const int n = st.clients.SelectedCount;
      std::string line = "mode " + base::StrNumNoBlank(mode);
      if (n > 1) line += " " + base::StrNumNoBlank(n) + " clients";
      else if (!st.statement.EngineClientCode.empty()) line += " " + st.statement.EngineClientCode;
      printing::PrintCodedText(st.PrintParts(), line + "\r");
      if (st.main.ReportFlags[4] != 1) printing::PrintCodedText(st.PrintParts(), st.print.FormFeed);
      printing::PrintState& ps = st.print;
      if (st.main.PrintToDisk == 1 && (mode == 23 || mode == 34) && ps.ClaimFile) {
        ps.ClaimFile->flush();
        ps.ClaimFile.reset();
      }
      return;
    }
    if (mode == 9 && st.statement.StatementsPending != 0) {
      Record(st, mode);
      st.statement.StatementsPending = 0;
      return;
    }
    auto hook = std::move(st.statement.EngineDouble);
    st.statement.EngineDouble = nullptr;
    statements::ProcessClientData(st, mode);
    st.statement.EngineDouble = std::move(hook);
  }
};

}  // namespace testing_support
