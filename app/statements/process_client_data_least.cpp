// Stand-in: replaced when the statement engine lands.
#include "statements/process_client_data_least.h"

#include "app_state.h"
#include "base/text.h"
#include "clients/client_file_open.h"
#include "printing/print_sink.h"

namespace statements {

namespace {

constexpr int kTotalsOnly = 4;  // ReportFlags member: the day sheet's totals

bool IsPrintMode(int16_t mode) {
  switch (mode) {
    case 1: case 3: case 11: case 13: case 14: case 23: case 34:
      return true;
    default:
      return false;
  }
}

void RecordCall(AppState& st, int16_t mode) {
  StatementState& s = st.statement;
  EngineCall call;
  call.mode = mode;
  const int n = st.clients.SelectedCount;
  for (int i = 0; i < n; ++i) call.selection.push_back(st.clients.SelectedClients[static_cast<size_t>(i)]);
  call.clientCode = s.EngineClientCode;
  call.runText = s.PrintRunText;
  call.insuranceRun = s.InsuranceRunFlag;
  call.billingReport = st.print.BillingReportMode;
  call.updateOnly = st.main.ReceivablesUpdateOnly;
  call.toDisk = st.main.PrintToDisk;
  s.EngineCalls.push_back(std::move(call));
}

void PrintRun(AppState& st, int16_t mode) {
  StatementState& s = st.statement;
  st.claimPrint.WholeFormPrint = mode == 23 || mode == 34 ? 1 : 0;
  RecordCall(st, mode);
  const int n = st.clients.SelectedCount;
  std::string line = "mode " + base::StrNumNoBlank(mode);
  if (n > 1) line += " " + base::StrNumNoBlank(n) + " clients";
  else if (!s.EngineClientCode.empty()) line += " " + s.EngineClientCode;
  printing::PrintCodedText(st, line + "\r");
  if (st.main.ReportFlags[kTotalsOnly] != 1) printing::PrintCodedText(st, st.print.FormFeed);
  printing::PrintState& ps = st.print;
  if (st.main.PrintToDisk == 1 && (mode == 23 || mode == 34) && ps.ClaimFile) {
    ps.ClaimFile->flush();
    ps.ClaimFile.reset();
  }
}

}  // namespace

bool IsRecordEditorMode(int16_t mode) { return mode == clients::kOpenCheckCurrent || (mode >= 5 && mode <= 10); }

void ProcessClientData(AppState& st, int16_t& mode) {
  if (IsPrintMode(mode)) {
    PrintRun(st, mode);
    return;
  }
  if (mode == 9 && st.statement.StatementsPending != 0) {
    RecordCall(st, mode);
    st.statement.StatementsPending = 0;
    return;
  }
  if (!IsRecordEditorMode(mode)) return;
  if (mode == clients::kOpenApplySettings) st.editor.FileEditMode = record_editor::kEditClientRecord;
  int16_t passThrough = 0, spare4 = 0, spare6 = 0, spare7 = 0;
  clients::OpenClientFile(st, mode, st.editor.FileEditMode, passThrough, spare4, st.statement.EngineAnswerCode, spare6,
                          spare7);
}

}  // namespace statements
