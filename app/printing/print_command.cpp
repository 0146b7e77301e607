/*
 * Takes one print command from a typed letter, a posted code or a question through to its run.
 * PrintCommand builds a Dispatcher for the call; Run deals with the entries that do not print, and
 * FromClaimFile settles the command and dispatches it. The runs for one client and for all clients
 * fill the shared selection in ClientList and end in RunEngineForSelection, which drives the
 * statement engine. The caller's `command` and `code` double as the answer fields of the
 * questions, so whatever a later step needs from them has to be saved before the next question.
 */
#include "printing/print_command.h"

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_grid.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_matching.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "clients/name_entry_parts.h"
#include "frame/client_engine.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "printing/client_list_printout.h"
#include "printing/day_sheet.h"
#include "printing/electronic_claim_file.h"
#include "printing/print_scaling.h"
#include "printing/print_sink.h"
#include "printing/printer_ready.h"
#include "frame/settings.h"
#include "statements/statement_state.h"

namespace printing {

using namespace base;

namespace {

const std::string kEscape(1, '\x1b');

// Members of ReportFlags.

// Engine modes the commands run.
constexpr int16_t kModeEnvelopes = 1, kModeStatement = 3, kModeReceivablesOne = 11, kModeReceivablesAll = 13,
                  kModeStatementsAll = 14, kModeClaimForm = 23, kModeClaimFormsAll = 34, kModePendingFollowUp = 9;

// How often one command may start over (an empty client answer, a client prompt that found
// nobody) before it gives up, and how often the engine may report pending work in one run.
constexpr int kMaxRestarts = 50;
// The limit is tested after a pass and `repeat` starts at 0, so a run makes at most 21 engine
// passes with 20 follow-up calls between them.
constexpr int kMaxPendingRepeats = 20;

std::string Term(const frame::Settings& settings) { return settings.ClientTerm; }

// A cursor outside the grid gives an empty text, so callers treat it like an empty slot.
std::string CursorEntry(const frame::MainState& main, const calendar_data::MonthGrid& grid) {
  const int day = main.CursorDay, row = main.CursorSlot;
  if (day < 0 || day >= calendar_data::kGridDays || row < 0 || row >= calendar_data::kGridRows) return {};
  return grid.SlotText(day, row);
}

// An empty text gives '\0', which differs from the '>', '.' and '@' tested for; callers therefore
// need no separate check before looking at the first character.
char FirstChar(const std::string& s) { return s.empty() ? '\0' : s[0]; }

// "ABC.PAT" has its dot at position 4 and gives "ABC"; a text without a dot comes back whole.
std::string UpToFirstDot(const std::string& s) {
  const int dot = InStr(s, ".");
  return dot > 0 ? Left(s, dot - 1) : s;
}

// Sets the list's selection and the statement's client together, so that the two name the same
// client when the engine runs.
void SelectOne(clients::ClientList& l, statements::StatementState& statement, const std::string& code) {
  l.SelectOnly(code);
  statement.TakeClient(code);
}

// The question behind the print key: the command letters, or, with the printer marked not
// connected, the one line the user sees then.
void AskForCommandLetter(frame::FrameState& st, std::string& command, int16_t& code, bool notConnected) {
  const std::string term = Term(st.settings);
  std::string l1, l2, l3, l4;
  int16_t kind = 101, layout;
  if (notConnected) {
    // The order of the buttons matters: FromClaimFile tests the answers "1", "2" and "3" by
    // position. "2" means "now connected" here, but Cancel in the two-button form below.
    st.dialog.SetButtons({term + " $ status", "printer is now connected", "Cancel"});
    layout = 130;
    l1 = "Printer was previously indicated to be 'NOT CONNECTED'";
  } else {
    st.dialog.SetButtons({term + " $ status", "Cancel"});
    layout = 120;
    l4 = "Press <C> to print calendar, <L> to print " + term + " List, <U> to Unselect ALL,";
    l3 = "<$> for " + term + " $ status,  <S> to print STATEMENTS, <E> to address ENVELOPES,";
    l2 = "<R> Receivables Report (All),  <P> to print statements for all,  <T> for Test";
    l1 = "<F> to fill out insur. form,  <I> to fill out Insur. form for all " + term + "s.  ";
  }
  // Cleared before the question because the caller reads a 1 in `code` as cancelled, and an
  // earlier question may have left one there.
  code = 0;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, command, code, layout);
}

// The command table's rows.
enum class Row { kNone, kCalendarChoice, kList, kStatement, kClaimForm, kReceivables, kTestMarks, kWeekSheet,
                 kOneWeek, kFourWeeks, kEnvelopes, kStatementsAll, kClaimFormsAll, kReceivablesAll, kScaling,
                 kUnselect };

// Matches the whole command, in any case, against a row's letters or its menu code, so "l" and
// "501" both give kList. An empty or unknown command gives kNone.
Row FindRow(const std::string& command) {
  struct Entry { const char* letter; const char* letter2; const char* code; Row row; };
  static const Entry kRows[] = {
      {"C", nullptr, nullptr, Row::kCalendarChoice}, {"L", nullptr, "501", Row::kList},
      {"S", nullptr, "502", Row::kStatement},        {"F", nullptr, "503", Row::kClaimForm},
      {"$", nullptr, "504", Row::kReceivables},      {"T", nullptr, "505", Row::kTestMarks},
      {"W", nullptr, "506", Row::kWeekSheet},        {"1", nullptr, "507", Row::kOneWeek},
      {"4", nullptr, "508", Row::kFourWeeks},        {"E", nullptr, "509", Row::kEnvelopes},
      {"P", nullptr, "511", Row::kStatementsAll},    {"I", nullptr, "512", Row::kClaimFormsAll},
      {"R", "A", "513", Row::kReceivablesAll},       {nullptr, nullptr, "515", Row::kScaling},
      {"U", nullptr, "704", Row::kUnselect},
  };
  const std::string c = UCase(command);
  // The null tests come first because a std::string must not be compared with a null pointer; the
  // scaling row, for one, has no letter at all.
  for (const Entry& e : kRows)
    if ((e.letter && c == e.letter) || (e.letter2 && c == e.letter2) || (e.code && c == e.code)) return e.row;
  return Row::kNone;
}

// What the client prompt came to.
enum class ClientAnswer {
  kFound,      // a client, insurer or group is selected
  kCancelled,  // the user cancelled: the command ends
  kEmpty,      // nothing usable: the command starts over
  kNoClient,   // the claim form's print has no client to offer and nobody to ask
};

// Carries one command from start to end. It holds references to the caller's `command` and `code`,
// so it must not outlive the call; the restart count and the typed letter survive a restart.
class Dispatcher {
 public:
  Dispatcher(const PrintCommandParts& parts, std::string& command, int16_t& code)
      : parts_(parts), st_(parts.frame), command_(command), code_(code) {}

  void Run();

 private:
  // kRestart goes back to the preparation of the claim file, not to the start of Run.
  enum class Next { kDone, kRestart };

  Next FromClaimFile();
  Next OneClient(int16_t mode);
  Next ReceivablesForAll();
  void AllClients(int16_t mode, char designation);
  void RunEngineForSelection(int16_t mode);
  ClientAnswer AskForClient(char& first);
  void PreselectFromCursor();
  bool Bounded();

  // Gives the shared mailbox itself, not a copy: the command question can post a code and a
  // refused command clears it, so the value has to be read afresh at each test.
  int16_t& Pending() { return st_.input.PendingCommand; }
  int16_t Flag(int member) const { return parts_.main.ReportFlags[member]; }
  bool NotConnected() const { return st_.tables.PrinterAnswer() == "N"; }

  const PrintCommandParts& parts_;
  frame::FrameState& st_;
  std::string& command_;
  int16_t& code_;
  // Needed because command_ holds a client code or another answer by the time OneClient asks
  // whether envelopes were meant.
  std::string typedLetter_;  // the letter typed at the command prompt, for the envelope test
  int restarts_ = 0;

 public:
  bool preparedClaimFile = false;  // this command opened the claim file
};

// Counts Run's restarts and OneClient's extra passes in one counter for the whole command. The
// first 50 calls return true; the 51st beeps, empties the command and ends it.
bool Dispatcher::Bounded() {
  if (++restarts_ <= kMaxRestarts) return true;
  st_.screen->Beep();
  command_.clear();
  return false;
}

// Step 4: the appointment under the cursor becomes the client of the run unless clients are
// selected already and the slot is empty.
void Dispatcher::PreselectFromCursor() {
  clients::ClientList& l = parts_.clients;
  std::string e = CursorEntry(parts_.main, parts_.grid);
  CutCancellationMark(e);
  if (e.empty() && l.SelectedCount >= 1) return;
  // Both branches below need an empty selection, so clients already selected stay as they are
  // here; OneClient decides later whether the cursor's client replaces a single one.
  const char c = FirstChar(e);
  if (c != '>' && c != '.' && l.SelectedCount == 0) {
    l.PutFirstSelected(RTrim(e));
    // A group code is swapped for its members. ExpandGroupSelection reads the code from command_,
    // which is why it is copied there first.
    if (Left(l.SelectedClients[0], 3) == "GP:") {
      command_ = l.SelectedClients[0];
      ExpandGroupSelection(parts_.clients, *st_.screen, command_);
    } else {
      l.KeepSelected(1);
      parts_.statement.TakeClient(l.SelectedClients[0]);
    }
  } else if (l.SelectedCount == 0) {
    l.PutFirstSelected(std::string());
  }
}

// Settles the printer check and the list selection first, since neither needs a claim file or a
// client, and then repeats FromClaimFile until it is done or the restarts run out.
void Dispatcher::Run() {
  // Step 1: the entries that do not print.
  if (command_ == "*" || Pending() == frame::Code(frame::Command::kDisablePrinter)) {
    EnsurePrinterReady(parts_.Print(), command_, code_);
    command_.clear();
    return;
  }
  if (command_ == "^" || Pending() == 707) {
    ChooseListEntries(parts_.Print(), parts_.clients, ListChoiceMode::kSelection, command_, code_);
    // Escape goes back to the caller as the sign of a cancelled choice; any other answer is
    // emptied so that it is not taken for a command.
    if (command_ != kEscape) command_.clear();
    return;
  }
  // Stands before the loop, so a restart prepares the claim file again without repeating the
  // printer check.
  EnsurePrinterReady(parts_.Print(), command_, code_);
  while (FromClaimFile() == Next::kRestart)
    if (!Bounded()) return;
}

// Steps 3 to 10, from the claim file's preparation to the dispatch.
Dispatcher::Next Dispatcher::FromClaimFile() {
  clients::ClientList& l = parts_.clients;
  if (parts_.main.PrintToDisk == 1) {
    if (!PrepareClaimFile(st_, parts_.print, command_, code_)) {
      command_.clear();
      return Next::kDone;
    }
    // Set after the preparation succeeded; PrintCommand relies on it to close a file that the run
    // left open.
    preparedClaimFile = true;
  }
  PreselectFromCursor();
  // A posted command skips the question on the first pass. If it is refused below for want of a
  // printer, the next pass asks.
  for (bool ask = Pending() == 0;; ask = true) {
    if (ask) {
      AskForCommandLetter(st_, command_, code_, NotConnected());
      // The first button and a typed "1" both mean the $ status. Without this change FindRow would
      // take "1" for the one-week calendar.
      if (command_ == "1") {
        command_ = "$";
        st_.input.PostCommandCode(504);
      } else if (NotConnected() && command_ == "2") {
        // Changes the printer answer and ends there: the command that led to the question is not
        // resumed and has to be given again.
        frame::SetPrinterAnswer(st_.tables, "Y");
        command_.clear();
        return Next::kDone;
      } else if (command_ == kEscape || command_ == "3" || code_ == 1 || (!NotConnected() && command_ == "2")) {
        return Next::kDone;
      } else {
        typedLetter_ = UCase(command_);
      }
    }
    parts_.statement.RunOverEveryone();
    // Without a printer only the on-screen $ status of one client runs; forms to disk pass.
    if (!NotConnected() || parts_.main.PrintToDisk != 0) break;
    if (command_ == "$" || command_ == "1" || command_ == "\r" || Pending() == 504) {
      command_ = "$";
      break;
    }
    st_.screen->Beep();
    // A refused code must leave the mailbox, or it would override the next answer: with 502 still
    // posted, a typed "$" would be turned back into "502" below.
    st_.input.ClearPendingCommand();
  }
  // A posted code takes precedence over the letter. It is written without a leading blank because
  // FindRow compares whole texts. 510 and 514 are in the range but have no row, so they end in the
  // beep.
  if (Pending() >= 501 && Pending() <= 515) command_ = StrNumNoBlank(Pending());
  st_.ClearFileError();
  if (Pending() == 704) command_ = "704";

  switch (FindRow(command_)) {
    case Row::kCalendarChoice:
    case Row::kWeekSheet:
    case Row::kOneWeek:
    case Row::kFourWeeks:
      // Calendar printing is left to the caller, which gets the letter even when a code came in:
      // 506 goes back as "W".
      command_ = FindRow(command_) == Row::kCalendarChoice ? "C"
                 : FindRow(command_) == Row::kWeekSheet    ? "W"
                 : FindRow(command_) == Row::kOneWeek      ? "1"
                                                           : "4";
      return Next::kDone;
    case Row::kList:
      ChooseListEntries(parts_.Print(), parts_.clients, ListChoiceMode::kPrintout, command_, code_);
      // A cancelled list returns before the form feed, so no page is ejected for it.
      if (command_ == kEscape) return Next::kDone;
      PrintCodedText(parts_.Print(), parts_.print.FormFeed);
      command_.clear();
      return Next::kDone;
    case Row::kStatement:
      // With the totals flag set, the statement command prints the day sheet and does not reach
      // the engine.
      if (Flag(frame::kFlagTotalsOnly) == 1) {
        PrintDaySheet(parts_.DaySheet(), command_);
        return Next::kDone;
      }
      return OneClient(kModeStatement);
    case Row::kClaimForm:
      return OneClient(kModeClaimForm);
    case Row::kReceivables:
      return OneClient(kModeReceivablesOne);
    case Row::kEnvelopes:
      return OneClient(kModeEnvelopes);
    case Row::kTestMarks:
      PrintTestMarks(parts_.Print(), command_);
      return Next::kDone;
    case Row::kStatementsAll:
      AllClients(kModeStatementsAll, 'S');
      return Next::kDone;
    case Row::kClaimFormsAll:
      AllClients(kModeClaimFormsAll, 'I');
      return Next::kDone;
    case Row::kReceivablesAll:
      return ReceivablesForAll();
    case Row::kScaling: {
      auto& scale = parts_.main.PrintScale;
      CalibratePrinterScaling(parts_.Print(), parts_.claimPrint, parts_.editor, scale[0], scale[1], scale[2]);
      command_.clear();
      return Next::kDone;
    }
    case Row::kUnselect:
      // command_ is left as it is, so the caller receives the letter or "704" and can react to the
      // cleared selection.
      l.ClearSelection();
      return Next::kDone;
    case Row::kNone:
      break;
  }
  // A code no menu posts (500, 516 to 520) or a letter that is no command: nothing runs.
  st_.screen->Beep();
  command_.clear();
  return Next::kDone;
}

// Step 11: a run for the client of the cursor appointment, the selected client or the one
// the user names.
Dispatcher::Next Dispatcher::OneClient(int16_t mode) {
  clients::ClientList& l = parts_.clients;
  // sel[0] is read even while SelectedCount is 0, here and in AskForClient, so the vector must
  // keep at least one element when the selection is cleared.
  std::vector<std::string>& sel = l.SelectedClients;
  char c = '\0';
  for (;;) {
    // Under quick status without totals, several selected clients are dropped, so that the cursor
    // or the prompt settles on one.
    if (Flag(frame::kFlagQuickStatus) == 1 && Flag(frame::kFlagTotalsOnly) == 0 && l.SelectedCount > 1) l.ClearSelection();
    const std::string cursor = CursorEntry(parts_.main, parts_.grid);
    c = FirstChar(cursor);
    if (l.SelectedCount == 0) {
      // An empty slot also passes this test and selects an empty name, which leads to the client
      // prompt further down. Slots starting with '>' or '.' do not name a client, so the claim
      // form's client or an empty entry is used for them.
      if (c != '>' && c != '.') {
        SelectOne(parts_.clients, parts_.statement, RTrim(cursor));
        if (Left(sel[0], 3) == "GP:") {
          command_ = sel[0];
          ExpandGroupSelection(parts_.clients, *st_.screen, command_);
        }
      } else if (parts_.claimPrint.PrintFromClaimForm == 1) {
        l.PutFirstSelected(UpToFirstDot(l.CurrentClientFile));
      } else {
        l.PutFirstSelected(std::string());
      }
    }
    // The client of the appointment under the cursor takes the place of a single selected one.
    if (UCase(sel[0]) != UCase(cursor) && l.SelectedCount == 1 && c != '>' && c != '.' && c != '\0') {
      l.PutFirstSelected(RTrim(cursor));
      parts_.statement.TakeClient(sel[0]);
    }
    // The cursor's text was put in uncut, so "ABC/CANC" becomes "ABC" here, and the statement then
    // takes the client again under the shortened name.
    CutCancellationMark(sel[0]);
    parts_.statement.TakeClient(sel[0]);

    // A named first client or a selection of two or more is enough to run; what remains is an
    // empty single entry, which is cleared before the user is asked.
    if (!sel[0].empty() || l.SelectedCount >= 2) break;
    l.ClearSelection();
    switch (AskForClient(c)) {
      case ClientAnswer::kCancelled:
        return Next::kDone;
      case ClientAnswer::kNoClient:
        st_.screen->MessageBox("No " + Term(st_.settings) + " could be found for this claim form, so nothing was printed.",
                               frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
        command_.clear();
        return Next::kDone;
      case ClientAnswer::kEmpty:
        return Next::kRestart;
      case ClientAnswer::kFound:
        break;
    }
    // Covers a prompt that was answered but selected nobody, such as a group without members.
    if (code_ == 1 || l.SelectedCount == 0 || command_.empty()) return Next::kRestart;
    // Leaves at once because c may come from the claim form's own client; another pass would
    // overwrite it with the cursor's character and miss the insurer run.
    if (c == '@' && l.SelectedCount == 1) break;
    if (!Bounded()) return Next::kDone;
  }

  // For envelopes an "@" entry stays a single selection and is not widened to the insurer's
  // clients.
  const bool envelopes = typedLetter_ == "E" || Pending() == 509;
  if (c == '@' && l.SelectedCount == 1 && !envelopes) {
    // An insurer's entry: the run goes over that insurer's clients.
    statements::StatementState& s = parts_.statement;
    // Has to come before AllClients, which clears the selection that sel[0] belongs to. AllClients
    // does not filter by insurer, so the restriction rests on the statement state set here.
    s.RunOverInsurer(sel[0]);
    const std::string heading = Term(st_.settings) + "s with " + s.PrintRunText + " insurance.";
    if (mode == kModeReceivablesOne) {
      mode = kModeReceivablesAll;
      PrintCodedText(parts_.Print(), heading + "\r");
    } else if (mode == kModeStatement) {
      mode = kModeStatementsAll;
    } else if (mode == kModeClaimForm) {
      mode = kModeClaimFormsAll;
    }
    AllClients(mode, '\0');
    return Next::kDone;
  }
  RunEngineForSelection(mode);
  return Next::kDone;
}

// Step 12: the receivables report over all clients, or the billing report.
Dispatcher::Next Dispatcher::ReceivablesForAll() {
  if (parts_.print.BillingReportMode == 1) {
    // The billing report skips the question and counts as "No".
    command_ = "N";
  } else {
    std::string l1 = "Do you wish to list all visits not yet reimbursed by insurance? ", l2, l3, l4;
    int16_t kind = 1, layout = 4;
    code_ = 0;
    frame::ShowDialogBox(st_, l1, l2, l3, l4, kind, command_, code_, layout);
  }
  // The mark has to be set before the engine starts; RunEngineForSelection takes it back after its
  // first pass.
  if (UCase(command_) == "Y") parts_.statement.MarkInsuranceRun(true);
  if (command_ == kEscape || code_ == 1) return Next::kDone;
  // From here on command_ holds the date for the heading, so the answer must have been used up
  // before.
  calendar_data::CursorDateText(parts_.main, st_.tables, command_);
  if (parts_.print.BillingReportMode == 0 && !NotConnected())
    PrintCodedText(parts_.Print(), "Receiveables report as of " + command_ + "\r\r");
  AllClients(kModeReceivablesAll, '\0');
  return Next::kDone;
}

// Step 13: every client of the list (designated ones for 'S' and 'I', after asking).
void Dispatcher::AllClients(int16_t mode, char designation) {
  clients::ClientList& l = parts_.clients;
  const std::string term = Term(st_.settings);
  bool includeClosed = false, filter = false;
  if (designation != '\0') {
    const std::string what = designation == 'S' ? "statements" : "insurance billing";
    auto ask = [&](const std::string& question) {
      std::string l1 = question, l2, l3, l4;
      int16_t kind = 1001, layout = 4;
      command_.clear();
      // Goes in as 1, which the test after the first question reads as cancelled; a "Y" or "N"
      // there counts only if the dialog has changed it.
      code_ = 1;
      frame::ShowDialogBox(st_, l1, l2, l3, l4, kind, command_, code_, layout);
      command_ = UCase(command_);
    };
    for (;;) {
      ask("Process ONLY " + term + "s designated to receive " + what + "? (Y/N)");
      if (command_ == kEscape || code_ == 1) return;
      // "N" drops the designation filter and skips the second question, so closed accounts stay
      // out of such a run.
      if (command_ == "N") break;
      if (command_ == "Y") {
        filter = true;
        ask("Process ONLY active " + term + "s (whose accounts are NOT closed)" + "? (Y/N)");
        // "N" lets closed accounts in. Apart from a cancel, any other answer counts as yes, and
        // the question is not repeated.
        if (command_ == "N") includeClosed = true;
        else if (command_ == kEscape || code_ == 1) return;
        break;
      }
      st_.screen->Beep();
    }
  }
  // Matters only with the filter on, which needs a designation; a run without one gets "@I" here
  // but does not use it.
  const std::string mark = designation == 'S' ? "@S" : "@I";
  l.ClearSelection();
  // List elements count from 1, and ListEntries and ListFiles share the index. Once the selection
  // is full the loop ends, and the remaining clients are left out without a message.
  for (int i = 1; i <= l.ListCount && l.SelectedCount < clients::ListCapacity; ++i) {
    const std::string& e = l.ListEntries[static_cast<size_t>(i)];
    const std::string& file = l.ListFiles[static_cast<size_t>(i)];
    if (Right(e, 2) == "**" && !includeClosed) continue;
    if (UCase(Left(e, 5)) == "GROUP") continue;
    bool take;
    if (!filter) {
      take = UCase(Left(file, 3)) != "GP:";
    } else {
      // The mark counts outside the code part, which it would follow directly.
      const int p = InStr(4, UCase(e), mark);
      // "ABC @S" has the mark at 5 after a blank and is taken; "ABC\@S" has it at 5 right after
      // the backslash and is not. Only the first mark found from position 4 on is looked at.
      take = p > 0 && Mid(e, p - 1, 1) != "\\";
    }
    if (take) l.AddSelected(file);
  }
  // The engine is started even if no entry was taken.
  RunEngineForSelection(mode);
}

// Step 14: the engine over the selection; pending work gets its follow-up call and the run
// is repeated for the same clients.
void Dispatcher::RunEngineForSelection(int16_t mode) {
  clients::ClientList& l = parts_.clients;
  statements::StatementState& s = parts_.statement;
  const int16_t m = mode;
  // Remembered before the first pass so that KeepSelected can set the same count again ahead of
  // each repeat.
  const int n = l.SelectedCount;
  for (int repeat = 0;; ++repeat) {
    // Posted anew in each pass because the follow-up call at the end of the loop has put its own
    // mode in EngineMode.
    s.PostMode(m);
    l.KeepSelected(n);
    frame::RunClientEngine(st_, s.EngineMode);
    parts_.main.AskReceivablesUpdateOnly(false);
    st_.ClearFileError();
    s.MarkInsuranceRun(false);
    if (s.StatementsPending == 0 || repeat >= kMaxPendingRepeats) {
      if (s.StatementsPending != 0) {
        // Work still pending at the limit is discarded, so that it does not carry over into the
        // next command.
        s.DropPendingWork();
        st_.screen->MessageBox("The run still reported work left after " + StrNumNoBlank(repeat + 1) +
                                   " passes and was stopped.",
                               frame::kShortTitle, static_cast<int>(frame::kMbIconExclamation));
      }
      s.ForgetCopyCount();
      // Replaces whatever answer was left in command_ and tells the caller to show the week again.
      command_ = "U";
      parts_.claimPrint.EndWholeFormPrint();
      return;
    }
    s.PostMode(kModePendingFollowUp);
    frame::RunClientEngine(st_, s.EngineMode);
    st_.ClearFileError();
  }
}

// The client prompt of a one-client run with nothing selected. `first` is the first character
// the run tests for an insurer; the claim form's own client sets it.
ClientAnswer Dispatcher::AskForClient(char& first) {
  clients::ClientList& l = parts_.clients;
  std::vector<std::string>& sel = l.SelectedClients;
  clients::MatchState& match = parts_.record.matching;
  // A reference, so the tests below see what the dialog or ForgetListPick has just stored: -2
  // leads to the typed text being looked up, 0 and above is a picked line.
  const int16_t& listPick = parts_.main.ListPick;
  const std::string term = Term(st_.settings);
  const std::string tail = " Select from pull-down list or input " + term + " code:  ";
  std::string prompt = "Empty " + term + " appointment slot selected." + tail;
  command_.clear();
  int tries = 0;
  for (int round = 0; round < kMaxRestarts; ++round) {
    std::string hint;
    // Searched in upper case so that "abc.pat" matches too: p is 4, and "abc" becomes the
    // suggested answer that a plain <ENTER> accepts.
    const int p = InStr(UCase(l.CurrentClientFile), ".PAT");
    if (p > 0) {
      command_ = Left(l.CurrentClientFile, p - 1);
      hint = "You can also press <ENTER> or click <OK> to accept '" + UCase(command_) + "' as your choice.";
    }
    st_.dialog.SetButtons({"OK", "CANC"});
    bool fromClaimForm = false;
    // Text already in the list's edit field is tried before the user is asked. The limit of three
    // matters: text that is not recognized would otherwise use up the rounds without a question
    // being shown.
    if (sel[0].empty() && l.SelectedCount < 2 && !match.ListEditText.empty() && tries < 3) {
      command_ = match.ListEditText;
      ++tries;
    } else if (sel[0].empty() && parts_.claimPrint.PrintFromClaimForm == 1) {
      // Fills sel[0], so if the name is not recognized the next round fails this branch's test and
      // goes on to the dialog.
      l.PutFirstSelected(UpToFirstDot(l.CurrentClientFile));
      first = FirstChar(l.CurrentClientFile);
      fromClaimForm = true;
    } else {
      code_ = 0;
      // An earlier pick must be forgotten first, or it would be taken for the answer to this
      // question.
      frame::ForgetListPick(parts_.main);
      std::string l2 = prompt, l1 = hint, l3, l4;
      int16_t kind = 12, layout = 27;
      frame::ShowDialogBox(st_, l1, l2, l3, l4, kind, command_, code_, layout);
      if (listPick == -2) {
        l.ResolveCode(command_);
        match.TakeListEditText(command_);
        if (command_.empty() || command_ == kEscape) {
          // A cancelled or empty answer also drops the current client file, so it is not offered
          // as the suggestion again.
          l.NameClientFile(std::string());
        } else {
          l.HandOverSlotText(command_);
          // Stays -1 when the name is not found; command_ then keeps the typed text, which
          // FindClient gets to try below.
          int16_t index = -1;
          clients::FindNameInList(parts_.Names(), index, l.CurrentCode);
          if (index > -1) {
            command_ = l.CurrentCode;
            l.NameClientFile(l.CurrentCode + ".PAT");
          }
          l.ForgetSlotText();
        }
      }
    }
    command_ = UCase(command_);
    if (command_ == kEscape || code_ == 1) {
      l.ClearSelection();
      return ClientAnswer::kCancelled;
    }
    if (command_.empty()) {
      l.ClearSelection();
      // The claim form's client was used without a question, so an empty name is reported as "no
      // client" rather than starting the command over.
      if (fromClaimForm) return ClientAnswer::kNoClient;
      st_.screen->Beep();
      return ClientAnswer::kEmpty;
    }
    if (command_[0] == '@') {
      SelectOne(parts_.clients, parts_.statement, command_);
    } else if (Left(command_, 3) == "GP:") {
      ExpandGroupSelection(parts_.clients, *st_.screen, command_);
    } else {
      int16_t index = 0;
      if (listPick >= 0) {
        // The pick counts from 0 and the list from 1, so the first line, pick 0, is ListFiles[1].
        index = static_cast<int16_t>(listPick + 1);
      } else {
        std::string code = command_;
        clients::FindClient(parts_.clients, *st_.screen, code, index, parts_.claimPrint.PrintFromClaimForm == 1 ? 1 : 0);
      }
      if (index > 0 && index <= l.ListCount) {
        SelectOne(parts_.clients, parts_.statement, l.ListFiles[static_cast<size_t>(index)]);
        l.NameClientFile(sel[0] + ".pat");
      } else {
        // The next question opens with the rejected name. command_ is emptied so that the name
        // does not come back as the default answer.
        prompt = command_ + " was not recognized." + tail;
        command_.clear();
        continue;
      }
    }
    tries = 0;
    frame::ForgetListPick(parts_.main);
    return ClientAnswer::kFound;
  }
  // Reached when the rounds run out without a recognized client; the command then ends as if
  // cancelled.
  l.ClearSelection();
  return ClientAnswer::kCancelled;
}

}  // namespace

bool CutCancellationMark(std::string& entry) {
  // Looks at the last "/". A result of 0 (none) or 1 (first character) is refused, so a cut never
  // leaves an empty entry.
  const int p = InStrRev(entry, "/");
  if (p <= 1) return false;
  const std::string rest = UCase(Mid(entry, p));
  // "ABC/ca" gives rest "/CA", equal to the first three characters of "/CANC", and becomes "ABC".
  // "ABC/CANCEL" is longer than the mark and stays whole. A single "/" at the end is cut as well.
  if (rest != Left("/CANC", Len(rest))) return false;
  entry = Left(entry, p - 1);
  return true;
}

void ExpandGroupSelection(clients::ClientList& l, frame::Screen& screen, std::string& command) {
  // Cleared before the search, so an unknown code or a line that is no group leaves an empty
  // selection, which OneClient answers with a prompt or a restart.
  l.ClearSelection();
  int16_t index = -1;
  clients::FindClient(l, screen, command, index, 0);
  if (index < 1 || index > l.ListCount) return;
  const std::string& e = l.ListEntries[static_cast<size_t>(index)];
  if (UCase(Left(e, 5)) != "GROUP") return;
  // The members stand between commas; the last one ends at the "@" marks or the code part.
  int p = InStr(e, ",");
  bool last = false;
  while (p > 0 && !last && l.SelectedCount < clients::ListCapacity) {
    // In "GROUP X,AB,CD@", p is 8 and q 11, giving "AB"; then no comma follows, q becomes 14 at
    // the "@", and "CD" is the last member.
    int q = InStr(p + 1, e, ",");
    if (q == 0) {
      q = InStr(p + 1, e, "@");
      if (q == 0) q = InStr(p + 1, e, "\\");
      last = true;
    }
    // With neither a comma nor a closing mark q is 0, and the loop ends without taking the rest of
    // the line.
    if (q < 3) return;
    const std::string member = Trim(Mid(e, p + 1, q - p - 1));
    // Two commas in a row give an empty member, which is skipped.
    if (!member.empty()) l.AddSelected(member);
    p = q;
  }
}

// The references are passed by position, so their order must follow NameEntryParts. It is defined
// here because the header only declares that type, and returning it needs the full definition.
clients::NameEntryParts PrintCommandParts::Names() const {
  return {frame, main, grid, clients, record, editor, statement, kevra, intake, fees, entryBox};
}

DaySheetParts PrintCommandParts::DaySheet() const {
  return {frame, main, clients, record, statement, print, claimPrint, grid, fees};
}

// Each call starts with a new Dispatcher, so restart counts and typed letters do not carry over.
// Run's early returns all come back here, which makes this the one place for closing the claim
// file.
void PrintCommand(const PrintCommandParts& parts, std::string& command, int16_t& code) {
  Dispatcher d(parts, command, code);
  d.Run();
  // A claim file the run did not close (the command ended before the engine ran) is closed
  // here, so that nothing is left half-open between commands.
  PrintState& ps = parts.print;
  if (d.preparedClaimFile && ps.ClaimFile) {
    ps.ClaimFile->flush();
    ps.ClaimFile.reset();
  }
}

}  // namespace printing
