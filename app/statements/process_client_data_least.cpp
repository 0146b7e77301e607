// Stand-in: replaced when the statement engine lands.
#include "statements/process_client_data_least.h"

#include "app_state.h"
#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "clients/client_file.h"
#include "clients/client_file_open.h"
#include "clients/client_file_save.h"
#include "clients/client_record_prepare.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_fee.h"
#include "platform/files.h"
#include "printing/print_sink.h"

namespace statements {

using base::InStr;
using base::Left;
using base::Mid;
using base::UCase;

namespace {

// The file-name stem of the client an entry text names: the text before "/C" or before the
// first blank, whichever comes first.
std::string ClientStemOf(const std::string& entry) {
  // InStr counts from 1 and gives 0 when nothing is found, so a blank replaces the cut when there
  // is no "/C" or when it stands earlier. "Smith/C 50" has "/C" at 6 and the blank at 8, and gives
  // "Smith". A leading blank gives an empty stem.
  int cut = InStr(UCase(entry), "/C");
  const int blank = InStr(entry, " ");
  if (blank > 0 && (cut == 0 || blank < cut)) cut = blank;
  return cut > 0 ? Left(entry, cut - 1) : entry;
}

// The record preparation of a fee query; the file is written back when it changed.
void PrepareForFee(AppState& st, int16_t lineCount) {
  auto& lines = st.record.ClientLines;
  const std::vector<std::string> before = lines;
  std::string command;
  int16_t saveMode = 5;
  if (!lines[1].empty() && lineCount >= 18) {
    command = "3";
  } else if (lines[19] == std::string(1, '\xFC') || lineCount < 20) {
    lines[17] = "0";
    lines[19].clear();
    command = "1";
    saveMode = 4;
  } else {
    return;
  }
  int16_t count = lineCount, prepared = 0;
  clients::PrepareClientRecord(st, command, count, prepared);
  if (lines == before) return;
  int16_t month = 0, day = 0, year = 0;
  std::string spare1, spare2;
  clients::SaveClientFile(st, saveMode, month, day, year, spare1, spare2);
}

// The fee is zeroed first, so each early return below leaves either 0 or a fee set in this call.
// Mode becomes -1 only when the slot or its client file cannot be used; otherwise it stays as
// passed.
void FeeOfCursorSlot(AppState& st, int16_t& mode) {
  StatementState& s = st.statement;
  s.SlotFeeCents = 0;
  const auto& g = st.grid;
  const int day = st.main.CursorDay, row = st.main.CursorSlot;
  if (day < 0 || day >= calendar_data::kGridDays || row < 0 || row >= calendar_data::kGridRows) {
    mode = -1;
    return;
  }
  const std::string entry = g.SlotText(day, row);
  const std::string stem = ClientStemOf(entry);
  // Set before the checks, so the name stays changed even when no such file is found.
  st.clients.CurrentClientFile = stem + ".PAT";
  if (!platform::IsSafeName(stem) ||
      platform::FindFileNoCase(st.settings.DataFolder, st.clients.CurrentClientFile).empty()) {
    mode = -1;
    return;
  }
  int16_t result = 0, spare = 0, status = 0, lineCount = 0;
  std::string text1, text2;
  // Cleared so that the test after the read sees only an error raised by this read.
  st.FileError = 0;
  clients::ReadClientFile(st, result, spare, status, lineCount, text1, text2);
  if (st.FileError != 0) {
    mode = -1;
    return;
  }
  PrepareForFee(st, lineCount);

  const int16_t procedure = g.SlotNums(day, row, calendar_data::kProcedure);
  // Procedure 9 is the exception: a cancellation carrying it goes on to the ordinary fee lookup.
  // In the others a field of 2500 means 2500 cents, and a negative one counts as 0.
  if (InStr(UCase(entry), "/C") > 0 && procedure != 9) {
    // A charged cancellation keeps its charge in cents in the procedure field.
    s.SlotFeeCents = static_cast<float>(procedure > 0 ? procedure : 0);
    return;
  }
  if (procedure == 0 || procedure == 99) return;
  // The fee lookup takes an unlisted procedure's text from this shared field, so the field is
  // borrowed for the call and put back afterwards.
  const std::string keptEntryText = st.fees.ProcedureEntryText;
  if (procedure == -1) {
    // An unlisted procedure keeps "text@fee" between the note's part separators.
    std::string head, tail;
    calendar_data::SplitEntryNote(g.SlotNote(day, row), head, tail);
    // Mid from 2 drops the tail's first character; the text then runs to the next separator, or to
    // the end when there is none.
    const std::string rest = Mid(tail, 2);
    const int end = InStr(rest, intake_fees::PartSeparator);
    st.fees.ProcedureEntryText = end > 0 ? Left(rest, end - 1) : rest;
  }
  double fee = 0, adjusted = 0, share = 0;
  intake_fees::FeeCache fees{}, adjustedFees{};
  intake_fees::GetProcedureFee(st, procedure, -1, fee, adjusted, fees, adjustedFees, 0, share);
  st.fees.ProcedureEntryText = keptEntryText;
  // The adjusted fee is used, not the plain one: 82.5 becomes 8250 cents. An exact half cent goes
  // to the even neighbour, so 0.125 becomes 12.
  s.SlotFeeCents = static_cast<float>(base::RoundHalfEven(adjusted * 100));
}

constexpr int kTotalsOnly = 4;  // ReportFlags member: the day sheet's totals

bool IsPrintMode(int16_t mode) {
  switch (mode) {
    case 1: case 3: case 11: case 13: case 14: case 23: case 34:
      return true;
    default:
      return false;
  }
}

// Takes down the settings as they stand at the call, so state that changes afterwards, such as
// StatementsPending being cleared, does not alter the entry.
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
  // Written on every run, in both directions, so that a claim-form run does not leave its 1 behind
  // for the next statement run.
  st.claimPrint.WholeFormPrint = mode == 23 || mode == 34 ? 1 : 0;
  RecordCall(st, mode);
  const int n = st.clients.SelectedCount;
  std::string line = "mode " + base::StrNumNoBlank(mode);
  if (n > 1) line += " " + base::StrNumNoBlank(n) + " clients";
  else if (!s.EngineClientCode.empty()) line += " " + s.EngineClientCode;
  printing::PrintCodedText(st, line + "\r");
  if (st.main.ReportFlags[kTotalsOnly] != 1) printing::PrintCodedText(st, st.print.FormFeed);
  printing::PrintState& ps = st.print;
  // Comes after the printing above, so the run's text is sent before the file is flushed and let
  // go.
  if (st.main.PrintToDisk == 1 && (mode == 23 || mode == 34) && ps.ClaimFile) {
    ps.ClaimFile->flush();
    ps.ClaimFile.reset();
  }
}

}  // namespace

bool IsRecordEditorMode(int16_t mode) { return mode == clients::kOpenCheckCurrent || (mode >= 5 && mode <= 10); }

void ProcessClientData(AppState& st, int16_t& mode) {
  if (mode == kFeeQueryMode) {
    FeeOfCursorSlot(st, mode);
    return;
  }
  if (IsPrintMode(mode)) {
    PrintRun(st, mode);
    return;
  }
  // Must stand before the record-editor test: 9 lies within 5 to 10, and would otherwise open the
  // client file instead of finishing the pending run.
  if (mode == 9 && st.statement.StatementsPending != 0) {
    RecordCall(st, mode);
    st.statement.StatementsPending = 0;
    return;
  }
  if (!IsRecordEditorMode(mode)) return;
  // The edit mode is an argument of the call below, so it has to be set first.
  if (mode == clients::kOpenApplySettings) st.editor.FileEditMode = record_editor::kEditClientRecord;
  int16_t passThrough = 0, spare4 = 0, spare6 = 0, spare7 = 0;
  clients::OpenClientFile(st, mode, st.editor.FileEditMode, passThrough, spare4, st.statement.EngineAnswerCode, spare6,
                          spare7);
}

}  // namespace statements
