// Loading a client for a statement: the file found and read, a missing file asked about, the
// record prepared, its billing values and history, the edit question and the carrier; the fee
// modes, which stop after the dates; and the client summary the loading shows.
#include "clients/statement_run_picks.h"
#include "deposits/statement_form_controls.h"
#include "frame/protocol.h"
#include "statements/statement_engine.h"

#include "statements/engine_run.h"

namespace statements {

using namespace base;

namespace engine {

// --- fee modes

void EngineRun::FeeModes() {
  // LoadClient and ConvertRecord test sub_, so it is set before the load: with kFeeQueryMode
  // LoadClient stops after TakeBillingValues and the edit and history questions are not asked.
  sub_ = kFeeQueryMode;
  s_.EngineSubMode = sub_;
  const int day = st_.main.CursorDay, row = st_.main.CursorSlot;
  const bool cursorOk = day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows;
  // A fee query names the client from the slot under the cursor; another mode keeps the current
  // client file. Further down passed_ is tested rather than mode_, because mode_ is kFeeQueryMode
  // in both cases by then.
  std::string file = st_.clients.CurrentClientFile;
  if (mode_ == kFeeQueryMode) {
    file = cursorOk ? st_.grid.SlotText(day, row) : std::string();
  } else {
    mode_ = kFeeQueryMode;
  }
  // Only a beginning of /CANC, down to a bare /C, counts as the marker. AB12/CAN gives p = 5 and
  // the name AB12; AB12/COX sets p back to 0 and is cut only at a blank. Below, p is still the
  // sign of a marked cancellation.
  int p = InStr(file, "/C");
  if (p >= 1) {
    const std::string tail = Mid(file, p);
    if (Left("/CANC", Len(tail)) != tail) p = 0;
  }
  const int q = p >= 1 ? p : InStr(file, " ");
  if (q >= 1) file = Left(file, q - 1);
  const std::string stem = file;
  file += ".PAT";
  clients::NameCurrentClientFile(st_.clients, file);

  if (!platform::IsSafeName(stem) || stem.empty()) {
    // A slot text that cannot be a file name reads nothing.
    if (!stem.empty()) Message("'" + stem + "' cannot be the name of a client file.", frame::kMbIconExclamation);
    s_.FeeResult = 0;
    s_.SlotFeeCents = 0;
    mode_ = -1;
    return;
  }
  // A fee query after one that saved a converted record would otherwise read only the
  // record's first lines (the reader's quick mode).
  st_.editor.EnterMode(record_editor::kEditClientRecord);
  // The value 99 keeps OpenAndRead and MissingFile from showing messages or asking, and makes
  // LoadClient turn a skipped client into mode_ -1. It goes back to 1 right after the load, or
  // later loads would stay silent too.
  feePass_ = 99;
  LoadClient();
  feePass_ = 1;
  if (mode_ == -1) {
    s_.FeeResult = 0;
    s_.SlotFeeCents = 0;
    return;
  }
  // A fee query without a valid slot had an empty name and has left above, so only another mode
  // gets here. Its client is loaded, hence mode_ 1 with a zero fee.
  if (!cursorOk) {
    s_.FeeResult = 0;
    s_.SlotFeeCents = 0;
    mode_ = 1;
    return;
  }

  const std::string note = st_.grid.SlotNote(day, row);
  int16_t procedure = st_.grid.SlotNums(day, row, calendar_data::kProcedure);
  visitFee_[1] = 0;
  visitAdjFee_[1] = 0;
  const bool byMarker = procedure != 9 && p >= 1;
  const bool byNote = InStr(note, "CANCELLED - CHARGE") > 0;
  if (byMarker) {
    // The slot's procedure number holds the charge in hundredths here: 2500 puts 25 + 100 = 125
    // into both visit fields, while the result further down is 25.0005 * 100, about 2500.
    visitFee_[1] = visitAdjFee_[1] = static_cast<float>(procedure / 100.0 + 100);
    visitCopayShare_[1] = 1.0f;
  }
  // The client's other procedure; a charged cancellation keeps its charge in the field.
  if (!byMarker && !byNote &&
      static_cast<float>(Val(Line(48))) == static_cast<float>((procedure % 10000) + 90000))
    procedure = 10;
  visitProcedure_[1] = procedure;

  std::string entry, tail;
  // The entry is kept with both its separators: writing | for the separator, |abc|rest gives
  // |abc|. Without a second one the whole tail is kept, and a tail that does not open with the
  // separator gives an empty entry.
  calendar_data::SplitEntryNote(note, entry, tail);
  const std::string& sep = intake_fees::PartSeparator;
  if (Left(tail, 1) == sep) {
    const int end = InStr(2, tail, sep);
    visitEntry_[1] = end > 0 ? Left(tail, end) : tail;
  } else {
    visitEntry_[1].clear();
  }
  st_.fees.TakeEntry(visitEntry_[1]);

  double currentFee = 0, currentAdjFee = 0;
  // A cancellation takes its charge straight from the slot, without a fee lookup; the added 0.0005
  // keeps the amount slightly above the cent. When neither branch runs, the result is zero.
  if (byNote || byMarker) {
    currentAdjFee = procedure / 100.0 + 0.0005;
  } else if (passed_ == kFeeQueryMode) {
    intake_fees::GetProcedureFee({st_, st_.record, st_.fees, st_.statement, st_.claimPrint}, st_.clients,
                                 st_.appointmentEdit, procedure, 0, currentFee, currentAdjFee, visitFee_, visitAdjFee_,
                                 intake_fees::kFeeCacheStore, currentCopayShare_);
  }
  visitCopayShare_[1] = static_cast<float>(currentCopayShare_);
  s_.FeeResult = static_cast<float>(currentAdjFee * 100);
  s_.SlotFeeCents = s_.FeeResult;
  mode_ = 1;
}

// --- loading the client

std::string EngineRun::SelectionFile(const std::string& file) {
  const clients::ClientList& l = st_.clients;
  const int index = s_.StatementRunValue - 1;
  if (!OverSelection() || l.SelectedCount < 2 || index < 0 || index >= l.SelectedCount) return {};
  // The folder is searched once for the whole selection, when the first client asks. An empty
  // return is no failure: OpenAndRead then searches for the one file itself.
  if (!selectionLookedUp_) {
    selectionLookedUp_ = true;
    std::vector<std::string> names(static_cast<size_t>(l.SelectedCount));
    for (size_t i = 0; i < names.size(); ++i) names[i] = l.SelectedClients[i] + ".PAT";
    selectionFiles_ = platform::FindFilesNoCase(st_.settings.DataFolder, names);
  }
  const auto i = static_cast<size_t>(index);
  // Only the file of the selected client in hand, as it was named when the run looked.
  if (i >= selectionFiles_.size() || file != l.SelectedClients[i] + ".PAT") return {};
  return selectionFiles_[i];
}

// LoadClient tells three outcomes apart: true when the record was read, false with kSkipClient
// when the name is unusable or the read failed, and false without that error when no file was
// found, which is the case for MissingFile.
bool EngineRun::OpenAndRead(int16_t& lineCount, int16_t& status) {
  const std::string& file = st_.clients.CurrentClientFile;
  const std::string stem = Left(file, InStr(file, ".") > 0 ? InStr(file, ".") - 1 : Len(file));
  if (!platform::IsSafeName(stem) || stem.empty()) {
    if (feePass_ != 99) Message("'" + stem + "' cannot be the name of a client file.", frame::kMbIconExclamation);
    SetError(EngineError::kSkipClient);
    return false;
  }
  std::string found = SelectionFile(file);
  if (found.empty()) found = platform::FindFileNoCase(st_.settings.DataFolder, file);
  if (found.empty()) return false;
  std::string text1 = s_.GroupMemberList, text2 = s_.GroupsAttendedList;
  clients::ReadFoundClientFile(st_, st_.clients, st_.record, st_.editor, found, status, lineCount, text1, text2);
  s_.GroupMemberList = text1;
  s_.GroupsAttendedList = text2;
  if (st_.FileError != frame::Code(frame::FileErrorCode::kNone)) {
    SetError(EngineError::kSkipClient);
    return false;
  }
  return true;
}

// Answers through an error that LoadClient acts on: kSkipClient leaves the client out, kRetryOpen
// goes round its loop again, and kCreateFile ends the load with the error standing. repeatTries
// belongs to LoadClient, so the count lasts through the whole load.
void EngineRun::MissingFile(int& repeatTries) {
  st_.screen->Beep();
  if (feePass_ == 99) {
    SetError(EngineError::kSkipClient);
    return;
  }
  const std::string& file = st_.clients.CurrentClientFile;
  const int dot = InStr(file, ".");
  const std::string code = dot > 0 ? Left(file, dot - 1) : file;
  s_.EngineClientCode = code;
  const std::string text = ": File for '" + code + "' not found on disk.";
  if (sub_ == 13 && st_.clients.SelectedCount >= 2)
    printing::PrintCodedText(Out(), text + "\r");
  else
    Message(code + text);
  if (OverSelection()) {
    SetError(EngineError::kSkipClient);
    return;
  }
  // A later pass offers no choice: it retries the open until repeatTries reaches kRepeatOpenTries
  // and then skips the client, which bounds the loop in LoadClient.
  if (feePass_ > 1) {
    Message("Unknown ERROR - 0045", frame::kMbIconExclamation);
    SetError(++repeatTries >= kRepeatOpenTries ? EngineError::kSkipClient : EngineError::kRetryOpen);
    return;
  }
  std::string current = code;
  clients::NameCurrentCode(st_.clients, current);
  int16_t index = -1;
  clients::FindClient(st_.clients, *st_.screen, current, index, 1);
  // A listed client may be given a new file with answer 3; for an unlisted one that answer only
  // brings the question back.
  const bool listed = index >= 1;
  for (;;) {
    st_.dialog.SetButtons({"SKIP", "Retry", "Create NEW " + Term() + " file"});
    const std::string line2 = listed ? " " : current + " is also not on your " + Term() + " list.";
    st_.main.ClearAbortRequest();
    const frame::DialogReply r = Ask("No data file for " + current + " has been found.", line2, "", "", 1001,
                                     listed ? 30 : 20);
    std::string answer = r.answer;
    // An interruption outranks what was typed. It counts as Retry, so LoadClient looks for the
    // file again and may come back here, whereas a closing form skips the client.
    if (st_.FileError == static_cast<int>(EngineError::kCancelled) || st_.main.AbortRequest == 1 ||
        st_.kevra.FormClosing == 1) {
      // A closed form cannot be answered again: the client is skipped.
      answer = st_.kevra.FormClosing == 1 ? "1" : "2";
    } else if (r.answer == kEsc) {
      answer = "1";  // Escape leaves the client out rather than asking for ever
    }
    missingFileAnswer_ = UCase(answer);
    if (missingFileAnswer_ == "1") {
      SetError(EngineError::kSkipClient);
      return;
    }
    if (missingFileAnswer_.empty() || missingFileAnswer_ == kEnterKey || missingFileAnswer_ == "2" ||
        missingFileAnswer_ == "?") {
      // "?" asks for the read again; with no file open that is a retry of the open.
      SetError(EngineError::kRetryOpen);
      return;
    }
    if (missingFileAnswer_ == "3" && listed) {
      SetError(EngineError::kCreateFile);
      return;
    }
  }
}

// Brings one client's record into memory and carries it on to the billing history: read,
// ConvertRecord, TakeBillingValues, then EditQuestion, which leads to CodeStyle and
// BillingHistory. When StatementsPending is 1 the record comes from the editor's lines instead,
// because a new read would replace the edits with what is on disk. A client that was skipped,
// cancelled or is to be created is reported by the error left set.
void EngineRun::LoadClient() {
  st_.ClearFileError();
  if (s_.StatementsPending == 1) {
    RestoreEditedRecord();
    TakeBillingValues();
    s_.EngineMark.clear();
    CodeStyle();
    return;
  }
  int16_t lineCount = 0, status = 0;
  int repeatTries = 0;
  for (;;) {
    if (OpenAndRead(lineCount, status)) break;
    if (!ErrorIs(EngineError::kSkipClient)) MissingFile(repeatTries);
    if (ErrorIs(EngineError::kSkipClient)) {
      if (feePass_ == 99) mode_ = -1;
      return;
    }
    // An error other than the two retries is left standing for the caller. Before a retry it is
    // cleared, since OpenAndRead would take a leftover error for a failed read.
    if (!ErrorIs(EngineError::kRetryOpen) && !ErrorIs(EngineError::kRetryRead)) return;  // create
    st_.ClearFileError();
  }
  if (status == 185) {
    st_.ClearFileError();
    if (st_.clients.SelectedCount >= 2) deposits::ShowDoneButton(st_.kevra);
    return;
  }
  const std::string ten = Line(10);
  const int colon = InStr(ten, ":");
  s_.ClientLineSuffix = colon > 0 ? Mid(ten, colon) : std::string();
  st_.intake.NoteCarriers(Line(29), Line(67));
  ConvertRecord(lineCount);

  // Without a slash in either line the record has no date to start a period from, and the client
  // is skipped after a message. A file whose name begins with @ is not skipped, but it leaves here
  // before its billing values are taken.
  if (InStr(Line(11), "/") == 0 && InStr(Line(16), "/") == 0) {
    if (Left(st_.clients.CurrentClientFile, 1) != "@") {
      st_.screen->MessageBox("Check lines #11 and #16 of " + st_.clients.CurrentClientFile, frame::kProgramTitle, frame::kMbOkCancel);
      SetError(EngineError::kSkipClient);
    } else {
      LineRef(13).clear();
    }
    return;
  }
  TakeBillingValues();
  if (sub_ == kFeeQueryMode) return;
  EditQuestion();
}

void EngineRun::ConvertRecord(int16_t lineCount) {
  // A checked record is written here only by the fee queries and for the older 111-line
  // layout, and only when the preparation changed it: only then is the record as read kept
  // to compare (copied over the last client's, whose strings it reuses). A statement's own
  // changes wait for the update at its end.
  const bool checked = !Line(1).empty() && lineCount >= 18;
  const bool compare = checked && (sub_ == kFeeQueryMode || lineCount == kOlderLayoutLines);
  std::vector<std::string>& before = recordAsRead_;
  if (compare) before.assign(L_.begin(), L_.end());
  int16_t count = lineCount, changed = 0, saveMode = 5;
  std::string command;
  if (checked) {
    command = "3";
  } else {
    if (Line(19) == Chr(252) || lineCount < 20) {
      LineRef(17) = "0";
      LineRef(19).clear();
    }
    command = "1";
    saveMode = 4;
  }
  clients::PrepareClientRecord({st_, st_.main, st_.grid, st_.clients, st_.record, st_.editor, st_.statement, st_.intake},
                               command, count, changed);
  if (saveMode == 5) {
    // A checked record that changed is written at once by the fee queries; a statement keeps
    // its changes in memory for the update at its end, except the conversion of the older
    // 111-line layout, which is saved before the statement.
    if (!compare || L_ == before) return;
    // The editor stays in quick mode after this, which is why FeeModes enters kEditClientRecord
    // before it loads.
    if (sub_ == kFeeQueryMode) st_.editor.EnterMode(record_editor::kQuickMode);
  } else {
    st_.editor.EnterMode(saveMode);
  }
  int16_t m = 0, d = 0, y = 0;
  std::string spare1, spare2;
  clients::SaveClientFile(st_, st_.clients, st_.record, st_.editor, st_.statement, saveMode, m, d, y, spare1, spare2);
}

// Derives the billing fields from the record lines and tidies some of those lines in memory. It
// runs after a read and again after an edit, so the values must come from the current lines.
void EngineRun::TakeBillingValues() {
  currentCopayShare_ = Val(Line(5));
  s_.StatementCopay = Line(5);
  if (!Line(6).empty()) LineRef(6) = UCase(Line(6));
  // Each client's own line 6 decides; an empty one never takes the previous client's.
  diagnosisFlag_ = 0;
  if (Line(6) == "Y") diagnosisFlag_ = 5;
  if (Line(6) == "N") diagnosisFlag_ = 0;
  std::string end = Line(11);
  ParseDateParts(end, lastEndMonth_, lastEndDay_, lastEndYear_);
  if (lastEndMonth_ == 0) lastEndMonth_ = ToInt16(Val(Line(11)));
  if (lastEndDay_ == 0) lastEndDay_ = ToInt16(Val(Line(12)));
  if (lastEndYear_ == 0) {
    lastEndYear_ = ToInt16(Val(Line(13)));
    // Only a record that really keeps the three parts is rebuilt: an empty line 11 stays
    // empty, so that the begin date is asked for.
    if (lastEndYear_ != 0 && lastEndMonth_ >= 1 && lastEndDay_ >= 1) {
      std::string rebuilt = StrNum(lastEndMonth_) + "/" + StrNum(lastEndDay_) + "/" + StrNum(lastEndYear_);
      frame::FixDateEntry(st_, rebuilt);
      LineRef(11) = rebuilt;
    }
  }
  office_ = ToInt16(RoundHalfEven(Val(Line(10))));
  if (office_ == 0) office_ = 1;
  if (office_ == 9) office_ = 2;
  // A year still at 0 here makes BillingHistory ask for it when no selection is being run.
  workYear_ = lastEndYear_;
  balanceForward_ = RoundCents(Val(Line(15)));
  if (!Line(15).empty()) LineRef(15) = StrNum(balanceForward_);
  std::string dep = Line(16);
  ParseDateParts(dep, lastDepMonth_, lastDepDay_, lastDepYear_);
  if (lastDepDay_ == 0 && st_.editor.FileEditMode == 4) LineRef(16) = RTrim(Line(11));
  primaryCarrier_ = Line(29);
  secondaryCarrier_ = Line(67);
  s_.Month = lastDepMonth_;
  s_.Day = lastDepDay_;
  s_.Year = lastEndYear_;
  s_.Balance = balanceForward_;
}

// Offers to edit the record, or passes without a question in a quiet run. The ways that go on with
// the statement end in CodeStyle; cancelling sets kCancelled and gives up the selection, and
// choosing to edit pauses the statement.
void EngineRun::EditQuestion() {
  const bool quiet = sub_ >= 13 || st_.clients.SelectedCount >= 2 || s_.StatementsPending == 1 ||
                     st_.editor.FileEditMode == 5;
  if (quiet) {
    StatusBoxPrint(st_.kevra, st_.clients.CurrentClientFile);
    CodeStyle();
    return;
  }
  if (st_.main.ReportFlags[frame::kFlagQuickSummary] != 1) {
    int16_t unused = 0;
    ShowClientSummary(st_.Statements(), balanceForward_, unused);
  }
  st_.dialog.PlaceNextBoxLow();
  for (;;) {
    std::string answer = "N";
    if (st_.main.ReportFlags[frame::kFlagQuickStatus] != 1 && st_.claimPrint.PrintFromClaimForm != 1) {
      const frame::DialogReply r = Ask(
          "", st_.clients.CurrentClientFile + ": Do you want to edit data for this " + Term() + "? (Y/N) Default = 'N' ",
          "", "", 1011, 204);
      answer = Interrupted(r) ? kEsc : r.answer;
    }
    if (answer == kEsc) {
      SetError(EngineError::kCancelled);
      clients::GiveUpSelection(st_.clients);
      return;
    }
    if (answer == "N" || answer == "n" || answer.empty() || answer == kEnterKey) {
      if (st_.main.ReportFlags[frame::kFlagQuickSummary] != 1) SurfaceClear(st_.kevra);
      CodeStyle();
      return;
    }
    StatusBoxPrint(st_.kevra, "");
    if (answer == "Y" || answer == "y") {
      for (int n = 0; n <= kLastRecordLine; ++n) st_.editor.TakeLine(n, Line(n));
      s_.EngineMark = "!";
      s_.StatementsPending = 1;
      return;
    }
  }
}

void EngineRun::RestoreEditedRecord() {
  const auto& edit = st_.editor.EditLines;
  for (int n = 0; n <= kLastRecordLine; ++n) LineRef(n) = edit[static_cast<size_t>(n)];
}

void EngineRun::CodeStyle() {
  // Ends an edit pause; left at 1, the next load would take the editor's lines again instead of
  // reading a file.
  s_.StatementsPending = 0;
  // The last three characters of the fee line can carry letters: 85G gives the marker @, 85R or
  // 85N gives @@. G is tested first and wins when both occur.
  const std::string fee = UCase(Right(Line(38), 3));
  if (InStr(fee, "G") > 0 || Val(Line(57)) == 1) {
    cptMarker_ = "@";
  } else if (Right(fee, 1) == "R" || Right(fee, 1) == "N" || UCase(Right(st_.settings.UserData[27], 1)) == "N") {
    cptMarker_ = "@@";
  } else {
    cptMarker_.clear();
  }
  cptLabel_ = st_.settings.CanadianMode == 1 ? "" : "C.P.T. ";
  // The other procedure's code refines the labels.
  const std::string other = LTrim(Line(47));
  // This branch takes codes that start with a letter or a zero. G0123 gets the marker @ and a
  // label, unless the marker is already @@; other codes of this kind, and a G0 code under @@, lose
  // marker, label and prefix.
  if (!other.empty() && (other[0] < '1' || other[0] > '9')) {
    if (Left(other, 2) == "G0" && cptMarker_ != "@@") {
      cptMarker_ = "@";
      cptLabel_ = st_.settings.CanadianMode == 1 ? "" : "C.P.T. ";
      descHeadPrefix_.clear();
    } else {
      descHeadPrefix_.clear();
      cptLabel_.clear();
      cptMarker_.clear();
    }
  } else if (!other.empty() && static_cast<float>(Val(other)) < 90000.0f) {
    descHeadPrefix_.clear();
    cptLabel_.clear();
    cptMarker_.clear();
  } else if (Left(st_.settings.UserData[24], 1) != "N" && st_.claimPrint.WholeFormPrint == 0) {
    descHeadPrefix_ = cptLabel_;
    cptLabel_.clear();
  } else {
    descHeadPrefix_.clear();
  }
  BillingHistory();
}

// Completes what the record lacks for the start of the period. A selection run takes defaults and
// asks nothing. A single client is asked for the year alone when workYear_ is 0, otherwise for
// whichever of balance, begin date and deposit date is missing.
void EngineRun::BillingHistory() {
  if (OverSelection()) {
    HistoryDefaults();
  } else if (workYear_ == 0) {
    const frame::DialogReply r = Ask("", "", "Year of last date of service on last statement was ", "", 1022, 1);
    if (!Interrupted(r)) workYear_ = ToInt16(RoundHalfEven(Val(r.answer)));
    if (st_.clients.SelectedCount >= 2) deposits::ShowDoneButton(st_.kevra);
    return;
  } else {
    if (Line(15).empty()) {
      const frame::DialogReply r = Ask("", "", "Current balance owed = ", "", 1022, 1);
      if (Interrupted(r)) {
        if (st_.clients.SelectedCount >= 2) deposits::ShowDoneButton(st_.kevra);
        return;
      }
      balanceForward_ = periodStartBalance_ = Val(r.answer);
      // A receivables line for one client checks line 15: the typed balance stays there.
      if (sub_ == 11 || sub_ == 12) LineRef(15) = StrNum(balanceForward_);
    }
    if (Line(11).empty()) {
      const std::string begin = AskBillingStartDate();
      if (begin != kEsc) {
        LineRef(11) = begin;
        std::string parts = begin;
        ParseDateParts(parts, lastEndMonth_, lastEndDay_, lastEndYear_);
      }
    }
    if (lastDepMonth_ == 0 || lastDepDay_ == 0) {
      const frame::DialogReply r = Ask("", "", "Date of last deposit on last statement (mm/dd/yy)?", "", 1022, 1);
      if (Interrupted(r)) {
        if (st_.clients.SelectedCount >= 2) deposits::ShowDoneButton(st_.kevra);
        return;
      }
      std::string answer = r.answer;
      int16_t m = 0, d = 0, y = 0;
      ParseDateParts(answer, m, d, y);
      lastDepMonth_ = m;
      lastDepDay_ = d;
      if (Line(16).empty()) {
        const std::string year = y != 0 ? Right(StrNumNoBlank(y), 2) : Right(Line(13), 2);
        LineRef(16) = StrNumNoBlank(lastDepMonth_) + "/" + StrNumNoBlank(lastDepDay_) + "/" + year;
      }
    }
  }
  st_.ClearFileError();
  if (st_.clients.SelectedCount >= 2) deposits::ShowDoneButton(st_.kevra);
}

void EngineRun::HistoryDefaults() {
  if (Line(15).empty()) balanceForward_ = periodStartBalance_ = 0;
  if (Line(11).empty() && s_.ScanFromMonth != 0) {
    // The default end date lies in the month before the scan: ScanFromMonth 1 with an end year of
    // 1999 gives month 12 of 1998. An unknown year stays 0 instead of turning negative.
    int month = s_.ScanFromMonth - 1, year = lastEndYear_;
    if (month == 0) {
      // The month before January is December of the year before.
      month = 12;
      if (year > 0) --year;
    }
    std::string text = StrNum(month) + "/" + StrNum(lastEndDay_) + "/" + StrNum(year);
    frame::FixDateEntry(st_, text);
    LineRef(11) = text;
  }
  if (lastDepMonth_ == 0 && s_.ScanFromMonth != 0) {
    lastDepMonth_ = s_.ScanFromMonth;
    lastDepDay_ = 1;
  }
}

std::string EngineRun::AskBillingStartDate() {
  for (;;) {
    const frame::DialogReply r = Ask("", "", clients::kBillingStartQuestion, "", 1022, 1);
    if (Interrupted(r)) return kEsc;
    lastEndMonth_ = ToInt16(RoundHalfEven(Val(r.answer)));
    if (Len(r.answer) < 6) continue;
    std::string text = r.answer;
    frame::PreviousDayText(st_, text);
    text = LTrim(text);  // m/d/yyyy, without the blank the day's text form puts before a month
    std::string parts = text;
    int16_t m = 0, d = 0, y = 0;
    ParseDateParts(parts, m, d, y);
    if (d == 0) continue;
    return text;
  }
}

void EngineRun::ChooseCarrier() {
  queriesOff_ = 0;
  // The qualified name is required: inside the class the plain name finds this member, which hides
  // the free function.
  const CarrierLines c = statements::ChooseCarrier(st_.Statements(), sub_);
  carrierChoice_ = c.choice;
  carrierLine_ = c.carrierLine;
  lastBilledLine_ = c.lastBilledLine;
  carrierTemplateLine_ = c.templateLine;
}

}  // namespace engine

using namespace engine;


// The choices follow the buttons: 1 primary, 2 secondary, 3 both, 4 neither. A single named
// carrier is taken without a question. Two of them lead to the dialog, except in sub-mode 14 with
// a whole form, which takes both.
CarrierLines ChooseCarrier(const StatementParts& st, int16_t subMode) {
  const auto& L = st.record.ClientLines;
  CarrierLines c;
  std::string line3, line4;
  const bool primary = !L[29].empty() && L[29] != "@";
  const bool secondary = !L[67].empty();
  if (primary) {
    c.choice = 1;
    line4 = "Primary Insurance Carrier: " + L[29];
  }
  if (secondary) {
    c.choice = 2;
    line3 = "Secondary Insurance Carrier: " + L[67];
  }
  st.editor.ClearMiscCaptions();
  if (primary && secondary) {
    if (subMode == 14 && st.claimPrint.WholeFormPrint == 1) {
      c.choice = 3;
    } else {
      st.frame.dialog.SetButtons({"primary carrier", "secondary carrier", "both", "neither"});
      const frame::DialogReply r =
          frame::AskDialog(st, "", "Which carrier do you wish to bill? ", line3, line4, 1001, "", 0, 340);
      const bool interrupted = r.answer == kEsc || st.frame.FileError == static_cast<int>(EngineError::kCancelled) ||
                               st.main.AbortRequest == 1 || st.kevra.FormClosing == 1;
      // An interruption becomes 4, neither carrier; an empty answer gives 0 and is caught by the
      // range test.
      c.choice = ToInt16(RoundHalfEven(Val(interrupted ? "4" : r.answer)));
      if (c.choice < 1 || c.choice > 4) c.choice = 3;  // Enter or another key: both
    }
  }
  if (c.choice == 2) {
    // Only the secondary carrier is billed (chosen, or the only one named).
    c.carrierLine = 67;
    c.lastBilledLine = 100;
    c.templateLine = 102;
  }
  return c;
}

void ShowClientSummary(const StatementParts& st, double& balanceForward, int16_t& /*unused*/) {
  const auto& L = st.record.ClientLines;
  // A line past the end of the record reads as empty, so a short record can still be shown.
  auto line = [&](int n) { return static_cast<size_t>(n) < L.size() ? L[static_cast<size_t>(n)] : std::string(); };
  auto money = [&](int n) {
    double amount = Val(line(n));
    int16_t width = 6;
    return MoneyField(st.frame.tables, amount, width);
  };
  // The second part of a line begins at column 40.
  auto at40 = [](const std::string& first, const std::string& second) {
    // A first part of 20 characters gets 19 blanks; one of 39 or more gets a single blank and
    // pushes the second part to the right.
    const int pad = 39 - Len(first);
    return first + Space(pad > 1 ? pad : 1) + second;
  };
  auto orNone = [&](int n) { return line(n).empty() ? std::string("none") : line(n); };
  const std::string& term = st.frame.settings.ClientTerm;
  SurfaceClear(st.kevra);
  SurfacePrint(st.kevra, "");
  SurfacePrint(st.kevra, at40("1: Name = " + line(14), "First seen: " + line(53)));
  SurfacePrint(st.kevra, "2: Street = " + line(2));
  SurfacePrint(st.kevra, "3: City, state and zip = " + line(3));
  SurfacePrint(st.kevra, at40("4: Fee for 45 min. psych. = $" + line(38), "Copay: " + line(5)));
  SurfacePrint(st.kevra, "5: " + term + "'s portion (copay) = " + line(5));
  SurfacePrint(st.kevra, at40("6: Day last billed =" + line(11), "Last billing to primary insur. Co. = " + line(99)));
  SurfacePrint(st.kevra, "7: " + term + " balance (from last statement) = " + money(15));
  SurfacePrint(st.kevra, "8: Primary diagnosis = " + line(7));
  SurfacePrint(st.kevra, "9: Date of last check deposit considered in balances = " + line(16));
  SurfacePrint(st.kevra, "10: Primary insurance Co. = " + orNone(29));
  SurfacePrint(st.kevra, "11: Current balance owed by primary insurance Co. = " + money(18));
  SurfacePrint(st.kevra, "12: Secondary insurance Co. = " + orNone(67));
  SurfacePrint(st.kevra, "13: Last date billed to secondary insurance Co. = " + line(100));
  SurfacePrint(st.kevra, "14: Office code = " + line(10));
  SurfacePrint(st.kevra, "15: billing address = " + line(17));
  balanceForward = FloorWhole(balanceForward * 100 + 0.5) / 100;
}

}  // namespace statements
