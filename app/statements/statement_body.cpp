#include "statements/statement_body.h"

#include <algorithm>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_print_state.h"
#include "clients/account_change.h"
#include "clients/aging.h"
#include "clients/client_file.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/list_entries.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "frame/settings.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_entry.h"
#include "printing/money_column.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/statement_letterhead.h"
#include "statements/payments_list.h"
#include "statements/period_state.h"
#include "statements/statement_parts.h"
#include "statements/statement_print.h"
#include "statements/statement_surface.h"
#include "statements/visit_copay.h"
#include "statements/visit_walk.h"

namespace statements {

using namespace base;

namespace {

constexpr int16_t kChargedCancellation = 9;
constexpr int16_t kOtherProcedure = 10;
constexpr int kFindButtonWidth = 1800;

std::string Tab(int column) { return "[Tab(" + StrNum(column) + ");"; }
double Cents(double x) { return FloorWhole(x * 100 + 0.5) / 100; }
bool HasInsurer(const std::string& l29) { return !l29.empty() && l29 != "@"; }
bool DigitOneToNine(const std::string& s) { return !s.empty() && s[0] >= '1' && s[0] <= '9'; }

// The amount text placed so that its last character stands in column c + 7.
std::string Placed(const std::string& text, int c) { return Tab(c + 1 - (Len(text) - 7)) + text; }

void Send(const printing::PrintParts& out, const std::string& text) { printing::PrintCodedText(out, text); }

bool Quick(const frame::MainState& main) { return main.ReportFlags[frame::kFlagQuickSummary] == 1; }

// The screen's money field: width 3, or 4 for an amount above 999.
std::string ScreenMoney(const base::TextTables& tables, double amount) {
  int16_t width = amount > 999 ? 4 : 3;
  return MoneyField(tables, amount, width);
}

// A money column on paper (width code 23: the statement's 9-character field).
void PaperMoney(const printing::PrintParts& out, double amount) {
  int16_t width = 23;
  const int16_t column = 0;
  printing::PrintMoneyColumn(out, amount, width, column);
}

bool IsClaimTemplate(const std::string& line) {
  const std::string head = UCase(Left(line, 4));
  return head == "HCFA" || head == "USBH" || Left(head, 3) == "CMS";
}

// The client's own name before the other procedure: a line 47 that is empty or names a code.
bool TermBeforeClient(const std::string& l47, bool byFirstCharacter) {
  if (l47.empty()) return true;
  const std::string probe = byFirstCharacter ? LTrim(l47) : Right(l47, 1);
  return DigitOneToNine(probe) && Val(l47) > 90000;
}

void StatementTitle(const BodyParts& p, StatementBody& b, const BodyRun& r) {
  const auto& U = p.frame.settings.UserData;
  if (InStr(UCase(U[42]), "PER") > 0 || r.printHeading != 1 || b.ClassicPageDropped) return;
  const std::string font = "{" + U[57] + "}";
  const std::string& cr = p.frame.tables.CrText;
  const printing::PrintParts out = p.Print();
  Send(out, font + "STATEMENT" + cr);
  Send(out, font + " For The Period of " + cr);
  Send(out, font + b.w.period.PeriodStartCaption + " Through " + p.statement.PeriodEndDate + cr);
  Send(out, cr);
}

void PrintedHeading(const BodyParts& p, StatementBody& b, const BodyRun& r) {
  const auto& L = p.record.ClientLines;
  const auto& U = p.frame.settings.UserData;
  const std::string& cr = p.frame.tables.CrText;
  const printing::PrintParts out = p.Print();
  // A page that is thrown away gets none of its lines, and their texts are not made; what
  // the heading works out is kept.
  const bool printed = !b.ClassicPageDropped;
  const int I = r.indent;
  int16_t office = b.w.Office;
  printing::PrintStatementHeader(out, office, b.HeadingAlign, !b.ClassicPageDropped);

  // Bill-to party.
  b.MiscAddress = 0;
  std::string entry = L[14], readingName, sortName, home, work;
  clients::SplitListEntry(entry, readingName, sortName, home, work);
  b.chron = ChronHeadingTexts{};
  b.chron.BillToName = L[1];
  b.chron.BillToStreet = L[2];
  b.chron.BillToCity = L[3];
  std::string billTo = LTrim(L[1]);
  if (Left(billTo, 1) == "*") billTo = Mid(billTo, 2);
  const bool otherParty = billTo != readingName;
  if (otherParty) {
    if (printed) Send(out, Tab(I + 1) + "Bill to:" + cr);
    if (IsClaimTemplate(L[101]) && IsClaimTemplate(L[102])) b.MiscAddress = 1;
    b.PatientLinePending = -1;
    std::string label = p.frame.settings.ClientTerm + ": ";
    label = UCase(Left(label, 1)) + Mid(label, 2);
    b.chron.BillToLabel = label;
    b.chron.StatementLineText = L[14];
    b.chron.ClientStreet = L[2];
    b.chron.ClientCity = L[3];
  }

  // Title above or below the address.
  const std::string& l22 = U[22];
  const bool noWindow = l22.empty() || l22 == "\\" || l22 == "N0";
  if (noWindow) {
    StatementTitle(p, b, r);
    b.HeadingAlign = 0;
    if (!otherParty && TermBeforeClient(L[47], true) && Len(Trim(U[43])) == 1)
      if (printed) Send(out, Tab(I + 1) + p.frame.settings.ClientTerm + ":" + cr);
  } else {
    b.AddressIndent = ToInt16(RoundHalfEven((Val(l22) - Val(U[18])) * 10));
    b.HeadingAlign = 0;
    b.AddressIndent = b.AddressIndent > I ? static_cast<int16_t>(b.AddressIndent - I) : int16_t{0};
    b.PatientLinePending = -1;
  }
  b.LineCount = 0;
  if (!noWindow) {
    if (printed) Send(out, cr);
    if (printed && InStr(l22, "*") == 0) Send(out, cr + cr + cr);
  }

  // Address block, the primary insurer beside it when line 1 begins with "*".
  const bool insurerBeside = Left(L[1], 1) == "*";
  const std::string left = printed ? Tab(I + 1 + b.AddressIndent) : std::string(),
                    right = printed ? Tab(I + 40) : std::string();
  if (printed) Send(out, left + MarkupSafeText(L[4]));
  if (printed && !L[4].empty()) Send(out, " ");
  b.BillToBlock = L[1];
  if (printed) Send(out, MarkupSafeText(LTrim(L[1])));
  b.InsurerName.clear();
  b.InsurerStreet.clear();
  b.InsurerCity.clear();
  if (insurerBeside) {
    std::string name, street, city, code = L[29];
    clients::ReadMailingAddress(p.frame, p.clients, p.record, name, street, city, code);
    if (name.empty()) name = L[29];
    if (!L[30].empty()) street = L[30];
    if (!L[31].empty()) city = L[31];
    b.InsurerName = name;
    b.InsurerStreet = street;
    b.InsurerCity = city;
    if (printed) Send(out, right + MarkupSafeText(b.InsurerName) + cr);
  } else {
    if (printed) Send(out, cr);
  }
  const std::string street = b.MiscAddress == 1 ? L[74] : L[2];
  if (printed) Send(out, left);
  b.BillToBlock += "\r" + street;
  if (printed) Send(out, MarkupSafeText(street));
  if (printed) Send(out, insurerBeside ? right + MarkupSafeText(b.InsurerStreet) + cr : cr);
  const std::string city = b.MiscAddress == 1 ? L[75] : L[3];
  if (printed) Send(out, left);
  b.BillToBlock += "\r" + city;
  if (printed) Send(out, MarkupSafeText(city));
  if (printed) Send(out, insurerBeside ? right + MarkupSafeText(b.InsurerCity) + cr : cr);
  if (insurerBeside) {
    const int slash = InStr(L[28], "\\");
    if (printed) Send(out, right + "ID#: " + MarkupSafeText(slash > 0 ? Left(L[28], slash - 1) : L[28]) + cr);
  }
  if (!l22.empty() && l22 != "\\" && l22 != "N0" && l22 != "\\0") {
    if (printed) Send(out, cr + cr);
    StatementTitle(p, b, r);
  }

  // The client line when the statement goes to someone else or into a window.
  if (b.PatientLinePending < 0) {
    b.PatientLinePending = 0;
    if (printed) Send(out, cr);
    if (printed) Send(out, Tab(I + 1));
    if (printed && TermBeforeClient(L[47], false)) Send(out, p.frame.settings.ClientTerm + ": ");
    if (printed) Send(out, MarkupSafeText(L[14]) + cr);
  }
  if (printed) Send(out, std::string(1, '\n') + cr);

  const int colon = InStr(L[60], ":");
  const std::string physician = colon > 0 ? Left(L[60], colon - 1) : L[60];
  if (!physician.empty() && !(physician[0] >= 'a' && physician[0] <= 'z'))
    if (printed) Send(out, Tab(I + 1) + "Referring physician: " + MarkupSafeText(physician) + cr + cr);
  if (b.DiagnosisFlag > 4) {
    if (printed) Send(out, Tab(I + 1) + "DIAGNOSIS:  ");
    if (printed) Send(out, MarkupSafeText(L[7]));
    if (printed && !L[8].empty()) Send(out, "; " + MarkupSafeText(L[8]));
    if (printed && !L[9].empty()) Send(out, "; " + MarkupSafeText(L[9]));
    if (printed) Send(out, cr + cr);
    if (printed) Send(out, cr);
  }
}

// The procedure text of a visit line: line 47 for the other procedure, else the procedure
// entry's text; a code gets the CPT label before it.
std::string ProcedureTextOf(const BodyParts& p, StatementBody& b, int16_t procedure, const std::string& entry) {
  std::string text;
  if (procedure == kOtherProcedure) {
    text = p.record.ClientLines[47];
  } else {
    p.fees.TakeEntry(entry);
    std::string number = LTrim(Right(StrNum(procedure), 4)) + b.w.CptMarker;
    text = intake_fees::ParseProcedureEntry({p.frame, p.record, p.fees, p.statement, p.claimPrint}, number);
  }
  if (procedure < 1) {
    if (Left(text, 1) == " ") text = Mid(text, 2);
    if (DigitOneToNine(text) && Val(text) > 90000) text = b.w.CptLabel + text;
    return text;
  }
  text = LTrim(text);
  if (DigitOneToNine(text)) text = b.w.CptLabel + text;
  return text;
}

// What every visit line of one statement reads, and the visit being worked on.
struct VisitLineRun {
  const StatementParts& st;
  StatementBody& b;
  const BodyRun& r;
  bool repeat = false, claims = false, quick = false, copayRule = false;
};

// A visit as its line shows it: the table slot, the day, the texts and the amounts shown
// (-1: the column is not shown).
struct VisitLine {
  size_t J = 0;
  int16_t day = 0;
  int16_t procedure = 0;
  std::string monthName, procText, dateText;
  double share = 0;
  double adjShown = -1, copayShown = -1;
};

// The i-th visit's table slot and day text: a repeat pass takes them from the caches, a first
// pass from the walk (noting them). False when the claim-form path takes the visits itself.
bool TakeVisit(VisitLineRun& v, int i, size_t& J, std::string& dayText) {
  StatementWork& w = v.b.w;
  VisitTable& t = w.visits;
  CurrentVisitValues& c = w.current;
  int j = 0;
  if (v.repeat && !v.claims) {
    j = t.VisitIndex[static_cast<size_t>(i)];
    dayText = v.b.VisitDayText[static_cast<size_t>(j)];
  } else {
    // The claim-form path takes its visits on its own.
    if (v.claims || v.st.claimPrint.ClaimPostPending == 1) return false;
    NextVisit(v.st, w);
    // The walk noted the visit (or the end mark) it handed out as the i-th.
    j = t.VisitIndexCount >= i ? t.VisitIndex[static_cast<size_t>(i)] : 0;
    dayText = c.CurrentDayText;
    v.b.VisitDayText[static_cast<size_t>(j)] = dayText;
    t.VisitDay[static_cast<size_t>(j)] = ToInt16(Val(dayText));
  }
  J = static_cast<size_t>(j);
  if (c.CurrentMonth == 13 && w.ScanEndMonth < 13) {
    c.CurrentMonth = 1;
    ++w.shared.WorkYear;
  }
  if (v.repeat && !v.claims) {
    c.CurrentMonth = t.VisitMonth[J];
    c.CurrentTime = t.VisitTime[J];
    w.shared.WorkYear = t.VisitYear[J];
    c.CurrentFee = t.VisitFee[J] - 100;
    c.CurrentAdjFee = t.VisitAdjFee[J] - 100;
    c.CurrentProcedure = t.VisitProcedure[J];
    c.CurrentCopayShare = t.VisitCopayShare[J];
  }
  return true;
}

// Before the first visit line: the form's list is cleared and shows the column heads, or the
// status box tells that the statement is printing.
void ShowVisitHeads(VisitLineRun& v) {
  SurfaceClear(v.st.kevra);
  if (v.r.printHeading == 1) {
    StatusBoxPrint(v.st.kevra, "printing: ");
    return;
  }
  const ColumnLayout& col = v.b.columns;
  // Made in a working text kept from one call to the next: every client's list starts with
  // these heads, and the list takes a copy.
  thread_local std::string heads;
  heads.assign(6, ' ').append(col.DateHead).append(static_cast<size_t>(std::max(0, col.DateGap - 1)), ' ');
  heads.append(col.ProcedureHead).append(static_cast<size_t>(std::max(0, col.ProcGap + 1)), ' ');
  heads.append(col.PlainFeeHead).append(static_cast<size_t>(std::max(0, col.AdjFeeGap)), ' ').append(col.FeeHead);
  if (col.copayHead && col.CopayGap >= 1) heads.append(static_cast<size_t>(col.CopayGap), ' ').append("COPAY");
  SurfacePrint(v.st.kevra, heads);
}

// The visit's procedure text, copay share and the amounts its line shows; on a first pass its
// fees and copay go into the totals.
void PriceVisit(VisitLineRun& v, VisitLine& line) {
  const StatementParts& st = v.st;
  StatementBody& b = v.b;
  StatementWork& w = b.w;
  VisitTable& t = w.visits;
  CurrentVisitValues& c = w.current;
  StatementTotals& tot = b.totals;
  const size_t J = line.J;
  line.procedure = c.CurrentProcedure;
  const int16_t procedure = line.procedure;
  // The pricing left the share in force; a negative one means none was given.
  const bool shareGiven = c.CurrentCopayShare >= 0;
  if (!shareGiven) c.CurrentCopayShare = b.CurrentCopayShare;
  // A repeat pass whose page is thrown away neither prints nor shows the line, and asks
  // nothing (the copay step only asks on a first pass): its texts are not made.
  const bool lineUsed = !v.repeat || (v.r.printHeading == 1 && !b.ClassicPageDropped);
  if (lineUsed) {
    line.procText = !v.repeat && procedure >= 1 && procedure != kOtherProcedure
                        ? c.ProcedureText
                        : ProcedureTextOf(st, b, procedure, t.VisitEntry[J]);
  }
  if (!v.repeat) {
    tot.TotalAdjFees += c.CurrentAdjFee;
    tot.TotalFees += c.CurrentFee;
  }
  double share = c.CurrentCopayShare;
  VisitCopay(st, st.record.ClientLines, line.monthName, share, c.CurrentFee, c.CurrentAdjFee, line.day, line.procText, w.FeePass,
             b.VisitCopayAmount[J], w.shared.WorkYear);
  c.CurrentCopayShare = share;
  t.VisitCopayShare[J] = static_cast<float>(share);
  b.CurrentCopayShare = share;
  line.share = share;

  const double dollars = Val(st.record.ClientLines[5]);
  const bool dollarCopay = dollars > 1.0004 && !shareGiven;
  if (!v.repeat) {
    if (procedure == kChargedCancellation) {
      tot.TotalCopay += c.CurrentAdjFee;
    } else {
      const double due = dollarCopay ? std::min(dollars, c.CurrentAdjFee) : Cents(c.CurrentAdjFee * share);
      tot.TotalCopay += due;
      ++tot.CopayVisitCount;
    }
    tot.TotalCopay = Cents(tot.TotalCopay);
  }

  if (lineUsed)
    line.dateText = base::TwoDigits(c.CurrentMonth) + "/" + base::TwoDigits(line.day) + "/" +
                    base::TwoDigits(w.shared.WorkYear % 100);
  if (procedure >= 1 && (t.VisitFee[J] != 0 || procedure >= 17)) {
    t.VisitFee[J] = static_cast<float>(100 + c.CurrentFee);
    t.VisitAdjFee[J] = static_cast<float>(100 + c.CurrentAdjFee);
    t.VisitCopayShare[J] = static_cast<float>(share);
  }

  if (!b.columns.PlainFeeHead.empty()) line.adjShown = c.CurrentAdjFee;
  if (v.copayRule) {
    if (procedure == kChargedCancellation) line.copayShown = c.CurrentAdjFee;
    else if (dollarCopay) line.copayShown = std::min(dollars, c.CurrentAdjFee);
    else line.copayShown = c.CurrentAdjFee * share;
  }
}

// The visit's line on paper.
void PrintVisitLine(VisitLineRun& v, const VisitLine& line) {
  const printing::PrintParts out = v.st.Print();
  const ColumnLayout& col = v.b.columns;
  const double fee = v.b.w.current.CurrentFee;
  Send(out, Tab(v.r.indent + 1) + line.dateText + Tab(col.ProcColumn + 1) + MarkupSafeText(line.procText));
  Send(out, Tab(col.FeeColumn + 1));
  PaperMoney(out, fee);
  ++v.b.LineCount;
  if (line.adjShown != -1) {
    Send(out, Tab(col.AdjFeeColumn + 1));
    PaperMoney(out, line.adjShown);
  }
  if (line.copayShown != -1) {
    Send(out, Tab(col.CopayColumn + 1));
    PaperMoney(out, line.copayShown);
  }
  Send(out, v.st.frame.tables.CrText);
}

// The visit's row of the chronological layout and, unless the run is a quick summary, its
// line in the form's visit list (with the Find button of a single client's run).
void ShowVisitLine(VisitLineRun& v, const VisitLine& line) {
  const StatementParts& st = v.st;
  StatementBody& b = v.b;
  const ColumnLayout& col = b.columns;
  const double fee = b.w.current.CurrentFee;
  ChronRows& rows = b.rows;
  // The amounts' screen fields, made once for the row and the list line both.
  const std::string* feeField = nullptr;
  const std::string* adjField = nullptr;
  const std::string* copayField = nullptr;
  if (rows.LineCount < kVisitSlots) {
    const auto n = static_cast<size_t>(rows.LineCount);
    rows.Dates[n] = line.dateText;
    rows.Procedures[n] = line.procText;
    rows.Fees[n] = ScreenMoney(st.frame.tables, fee);
    rows.AdjFees[n] = ScreenMoney(st.frame.tables, line.adjShown);
    rows.Copays[n] = ScreenMoney(st.frame.tables, line.copayShown);
    feeField = &rows.Fees[n];
    adjField = &rows.AdjFees[n];
    copayField = &rows.Copays[n];
    ++rows.LineCount;
    rows.Used = std::max(rows.Used, rows.LineCount);
  }
  if (v.quick) return;
  // The list line is put together in a working text kept from one call to the next, blanks
  // and fields appended; the list takes a copy.
  thread_local std::string text;
  const auto blanks = [&](int n) { text.append(static_cast<size_t>(std::max(0, n)), ' '); };
  const auto field = [&](const std::string* made, double amount) {
    if (made) text.append(*made);
    else text.append(ScreenMoney(st.frame.tables, amount));
  };
  text.assign(line.dateText);
  blanks(col.ProcColumn - Len(line.dateText) - v.r.indent);
  text.append(line.procText);
  blanks(std::max(1, col.FeeColumn - Len(line.procText) - col.ProcColumn));
  field(feeField, fee);
  if (line.adjShown != -1) {
    blanks(col.AdjFeeColumn - col.FeeColumn - 7);
    field(adjField, line.adjShown);
  }
  if (line.copayShown != -1) {
    const int gap = !col.PlainFeeHead.empty() ? col.CopayColumn - col.AdjFeeColumn - 7
                                               : col.CopayColumn - col.FeeColumn - 7;
    blanks(gap);
    field(copayField, line.copayShown);
  }
  deposits::AddVisitLine(st.kevra, text);
  if (v.r.subMode != 11) return;
  const auto& button = st.kevra.checktype[0];
  if (!b.findButtonSaved) {
    b.findButtonSaved = true;
    b.findButtonCaption = button.caption;
    b.findButtonWidth = button.width;
  }
  deposits::OfferFindInsPayments(st.kevra, kFindButtonWidth, st.clients.SelectedCount < 2);
}

}  // namespace

BodyParts::BodyParts(const StatementParts& st)
    : frame(st), print(st.print), main(st.main), clients(st.clients), record(st.record), statement(st.statement),
      claimPrint(st.claimPrint), fees(st.fees) {}

printing::PrintParts BodyParts::Print() const { return {frame, print, main, clients, record, statement, claimPrint}; }

printing::PrintParts StatementParts::Print() const {
  return {frame, print, main, clients, record, statement, claimPrint};
}

bool CopayRule(const std::vector<std::string>& L, const std::string& snapshotCopay) {
  return Val(L[5]) != 1 || Left(L[5], 1) == "?" || Val(snapshotCopay) != 1 || HasInsurer(L[29]);
}

void StatementHeading(const BodyParts& p, StatementBody& b, const BodyRun& r) {
  const auto& L = p.record.ClientLines;
  if (InStr(L[14], "&") > 0) {
    b.DiagnosisFlag = 0;
  } else if (b.DiagnosisFlag < 2) {
    b.DiagnosisFlag = 0;
  } else if (b.DiagnosisFlag < 5) {
    b.DiagnosisFlag = 5;
  }
  if (L[6] == "Y" || L[6] == "y") {
    b.DiagnosisFlag = 5;
    b.ReservedLines = 41;
  } else {
    b.ReservedLines = 38;
  }
  b.KeptWorkMonth = b.w.shared.WorkMonth;
  b.KeptWorkYear = b.w.shared.WorkYear;
  if (r.printHeading == 1) PrintedHeading(p, b, r);
  else b.LineCount = 0;

  b.columns = WorkOutColumns(p.frame, p.record, p.claimPrint, r.indent, b.CurrentCopayShare, b.w.shared.Snapshot.copay,
                             r.descHeadPrefix);
  if (r.printHeading != 1 || b.ClassicPageDropped) return;
  const printing::PrintParts out = p.Print();
  PrintColumnHeads(out, b.columns, r.indent, b.w.visits.VisitDay[1] != 0, b.w.PeriodMessage);
  Send(out, p.frame.tables.CrText);
}

void StatementVisitLines(const StatementParts& st, StatementBody& b, const BodyRun& r) {
  VisitLineRun v{st, b, r};
  v.repeat = b.w.FeePass == 2;
  v.claims = st.claimPrint.WholeFormPrint == 1;
  v.quick = Quick(st.main);
  v.copayRule = CopayRule(st.record.ClientLines, b.w.shared.Snapshot.copay);
  const CurrentVisitValues& c = b.w.current;
  for (int i = 1; i < kVisitSlots; ++i) {
    VisitLine line;
    std::string dayText;
    if (!TakeVisit(v, i, line.J, dayText)) return;
    line.day = ToInt16(Val(dayText));
    if (line.day == 0) break;
    // Only a first pass asks for a copay, naming the month.
    if (!v.repeat)
      line.monthName =
          c.CurrentMonth >= 1 && c.CurrentMonth <= 12 ? st.frame.tables.MonthNames[static_cast<size_t>(c.CurrentMonth)] : "";
    if (i == 1 && !v.quick) ShowVisitHeads(v);
    PriceVisit(v, line);
    if (r.printHeading == 1 && b.ClassicPageDropped) ++b.LineCount;
    else if (r.printHeading == 1) PrintVisitLine(v, line);
    if (v.repeat) continue;
    ShowVisitLine(v, line);
  }
  if (!v.quick) StatusBoxPrint(st.kevra, "");
}

void StatementMoney(const StatementParts& st, StatementBody& b, const BodyRun& /*r*/) {
  StatementWork& w = b.w;
  StatementTotals& t = b.totals;
  auto& L = st.record.ClientLines;
  const bool repeat = w.FeePass == 2;
  if (!repeat) {
    if (w.payments.CollectionState == 0) CollectPaymentsForStatement(st, w);
    // The history records this statement supersedes leave the record.
    std::string request = w.shared.RegeneratedLetter + "--";
    clients::ApplyAccountChangeRecord(st, st.record.ClientLines, st.statement, request, w.period.PeriodStartBalance,
                                      w.shared.BalanceForward, w.period.PeriodStartIns1Balance,
                                      w.period.PeriodStartIns2Balance);
    double interest = 0;
    if (w.shared.OmitSummaryAndPayments != 1) {
      AgingFigures& f = st.statement.Aging;
      f.closeMonth = w.PeriodEndMonth;
      f.closeDay = w.PeriodEndDay;
      f.closeYear = static_cast<int16_t>(base::FullYearFrom1980(w.PeriodEndYear));
      f.depositMonth = w.PaymentsThroughMonth;
      f.depositDay = w.PaymentsThroughDay;
      f.depositYear = w.PaymentsThroughYear != 0 ? static_cast<int16_t>(base::FullYearFrom1980(w.PaymentsThroughYear)) : int16_t{0};
      double spare = 0;
      clients::AgingBreakdown(st.frame.tables, st.record.ClientLines, st.statement, w.payments.ClientPayments,
                              w.period.PeriodStartBalance, t.TotalCopay, b.AgingText, interest, spare, b.OverdueAmount);
    }
    AddInterest(t, interest);
  }
  if (repeat && b.ClassicPageDropped) {
    // A thrown-away page prints no totals: only the walk's month and year are put back.
    w.shared.WorkYear = b.KeptWorkYear;
    w.shared.WorkMonth = b.KeptWorkMonth;
    return;
  }
  b.TotalFeesText = LTrim(FormatDollars(t.TotalFees));
  b.TotalAdjText = LTrim(FormatDollars(t.TotalAdjFees));
  b.CopayTotalText = LTrim(FormatDollars(t.TotalCopay));
  w.shared.WorkYear = b.KeptWorkYear;
  w.shared.WorkMonth = b.KeptWorkMonth;
  b.TotalsLabel = statements::TotalsLabel(st.record.ClientLines, b.CurrentCopayShare, w.shared.Snapshot.copay);
  if (b.TotalsLabel != "Totals: ") b.CopayTotalText.clear();
  b.TotalsLine = statements::TotalsLine(t, b.columns, b.TotalsLabel);
  if (repeat) return;

  b.Ins2Known = L[49] == "?" ? 0 : 1;
  float firstAdj = w.visits.VisitAdjFee[1];
  SplitAndBalance(st.record.ClientLines, st.statement.Totals, t, b.CurrentCopayShare, firstAdj, w.period.PeriodStartBalance, w.period.PeriodStartIns1Balance,
                  w.period.PeriodStartIns2Balance, w.payments);
  std::string start = StrNum(w.period.PeriodStartMonth) + "/" + StrNum(w.period.PeriodStartDay) + "/" +
                      StrNum(w.period.PeriodStartYear);
  frame::FixDateEntry(st, start);
  b.PeriodStartTextAgain = start;
  // With line 49 "?" both insurers' payments were made the sum of the two: they count once.
  const PaymentsResult& p = w.payments;
  b.TotalPayments = p.ClientPayments + (b.Ins2Known == 0 ? p.Ins1Payments : p.Ins1Payments + p.Ins2Payments);
}

void PrintInterestAndTotals(const BodyParts& p, StatementBody& b, const BodyRun& r) {
  if (p.frame.tables.PrinterAnswer() != "Y" || r.printHeading != 1 || p.claimPrint.WholeFormPrint == 1 ||
      b.ClassicPageDropped)
    return;
  const ColumnLayout& c = b.columns;
  const std::string& cr = p.frame.tables.CrText;
  const printing::PrintParts out = p.Print();
  if (b.totals.Interest > 0) {
    std::string line = Tab(c.FeeColumn + kStatementWidth - 76) + "Interest: " + Placed(b.totals.InterestText, c.FeeColumn);
    if (c.AdjFeeColumn < c.CopayColumn && c.AdjFeeColumn >= 1) line += Placed(b.totals.InterestText, c.AdjFeeColumn);
    if (b.CurrentCopayShare != 1) line += Placed(b.totals.InterestText, c.CopayColumn);
    Send(out, line);
  }
  Send(out, cr);
  if (b.w.visits.VisitDay[1] >= 1) Send(out, Tab(c.FeeColumn - Len(b.TotalsLabel) - 2) + b.TotalsLine + cr);
}

void FinishBalances(std::vector<std::string>& L, StatementBody& b) {
  StatementWork& w = b.w;
  const StatementTotals& t = b.totals;
  const PaymentsResult& p = w.payments;
  const bool nothingHeld = !HasInsurer(L[29]) && L[67].empty() && Val(L[18]) == 0 && Val(L[19]) == 0 &&
                           p.Ins1Payments == 0 && p.Ins2Payments == 0;
  w.Ins1Balance = Val(L[18]);
  w.Ins2Balance = Val(L[19]);
  if (!nothingHeld) {
    w.Ins1Balance += t.Ins1Part - p.Ins1Payments;
    w.Ins2Balance += t.Ins2Part - p.Ins2Payments;
    L[18] = StrNum(w.Ins1Balance);
    L[19] = StrNum(w.Ins2Balance);
  }
  w.BalanceForward = Cents(t.TotalCopay + w.period.PeriodStartBalance - p.ClientPayments);
  if (p.LastOwnMonth >= 1) {
    b.LastDepMonth = p.LastOwnMonth;
    b.LastDepDay = p.LastOwnDay;
  }
}

}  // namespace statements
