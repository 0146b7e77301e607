// Box 24 of a claim form: the service lines, one a visit, with their dates, codes, units and
// charges, and boxes 28 to 30, the totals.
#include <cmath>

#include "base/dates.h"
#include "base/text.h"
#include "claims/claim_form_print.h"
#include "claims/claim_form_run.h"
#include "claims/claim_lines.h"
#include "claims/claim_print_state.h"
#include "claims/claim_template.h"
#include "clients/client_record.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/settings.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_entry.h"
#include "intake_fees/procedure_fee.h"
#include "intake_fees/procedure_table.h"
#include "intake_fees/coverage.h"
#include "statements/statement_state.h"

namespace claims {

using base::Asc;
using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::Right;
using base::StrNumNoBlank;
using base::UCase;
using base::Val;

namespace {

bool Blank(const std::string& s) { return s.empty(); }

// The service line `n` of the on-screen claim form as date parts.
void OnScreenLine(ClaimFormRun& run, int n, std::string& day, int& month, int& year, int& time) {
  // An undated or unreadable line comes back with an empty day, which the print tests take as no
  // visit. Without a ":" the time is set to 2358, so "5/12/2024" gives day "12", month 5 and time
  // 2358, while "5/12/2024:1430" gives time 1430.
  std::string date = base::RTrim(run.parts.claimPrint.ServiceLines[static_cast<size_t>(n)][1]);
  const int colon = InStr(date, ":");
  time = colon > 0 ? static_cast<int>(Val(Mid(date, colon + 1))) : 2358;
  int16_t m = 0, d = 0, y = 0;
  base::ParseDateParts(date, m, d, y);
  day = d > 0 ? StrNumNoBlank(d) : std::string();
  month = m;
  year = y;
}

void MarkCursor(ClaimFormRun& run) {
  // Statement runs leave the mark alone, so "cursor" comes from the on-screen form when a row has
  // no day to print.
  if (run.onScreen) run.billedMark = "cursor";
}

// Takes the next line that the insurer pays part of and that has a charge. False past line 13.
// A visit the client pays in full is no claim unless the client's copay is written as 1, the
// rule by which the statement engine puts visits on the claim lines in the first place.
bool Advance(ClaimFormRun& run) {
  const auto& t = run.parts.claimPrint.ClaimLines;
  const double copayLine = Val(run.Client(5));
  for (;;) {
    ++run.counter;
    if (run.counter > 13) {
      // Held at 14 so that further calls fail too, and so that reading the line after the current
      // one stays inside the tables. The day, visit and money of the last line taken stay in the
      // run.
      run.counter = 14;
      return false;
    }
    const size_t i = static_cast<size_t>(run.counter);
    // On-screen lines are taken in order without any filter, empty ones included, so each keeps
    // its own row.
    if (run.onScreen) break;
    // The end mark is taken as it is, so that the lines of an earlier claim after it stay
    // unread.
    if (t.ClaimLineDay[i] == "0") break;
    const int v = t.VisitIndex[i];
    // An unused claim line has visit number 0 and is passed over here; the check also keeps the
    // index within the visit tables.
    if (v < 1 || v > kClaimVisitCount) continue;
    const size_t vi = static_cast<size_t>(v);
    // Charges are stored 100 too high, so 100 means no charge. A client share of 1 is a visit the
    // client pays in full.
    if ((copayLine == 1 || run.clientShares[vi] != 1) && run.charges[vi] != 100) break;
  }
  const size_t i = static_cast<size_t>(run.counter);
  // Makes LineMoney work out the money afresh for the line just taken.
  run.moneyLine = -1;
  if (run.onScreen) {
    run.visit = 0;
    OnScreenLine(run, run.counter, run.day, run.month, run.year, run.time);
    // The row limit comes first because the service lines end at 14. An empty date text after this
    // line counts as the end mark "0", whereas a date without a readable day gives an empty
    // nextDay.
    if (run.counter + 1 <= 14 && !run.parts.claimPrint.ServiceLines[i + 1][1].empty()) {
      std::string d;
      int m = 0, y = 0, tm = 0;
      OnScreenLine(run, run.counter + 1, d, m, y, tm);
      run.nextDay = d;
    } else {
      run.nextDay = "0";
    }
  } else {
    run.visit = t.VisitIndex[i];
    run.day = t.ClaimLineDay[i];
    run.nextDay = t.ClaimLineDay[i + 1];
    run.month = static_cast<int>(t.ClaimLineMonth[i]);
    run.year = t.ClaimLineYear[i];
    run.time = t.ClaimLineTime[i];
  }
  // Done once for both sources, because LineCode compares the year with 2012 and PrintServiceDate
  // prints its last two digits.
  run.year = base::FullYear(run.year);
  return true;
}

// The procedure of the current line: its number, entry text and modifier seed.
std::string LineProcedure(ClaimFormRun& run) {
  // A seed of one blank counts as a modifier already present, so LineCode does not work one out
  // from the provider line for procedures marked -1 or 10.
  std::string seed;
  if (run.onScreen) {
    const auto& line = run.parts.claimPrint.ServiceLines[static_cast<size_t>(run.counter)];
    run.entryText = base::RTrim(line[2]) + intake_fees::PartSeparator;
    run.procedure = -1;
    if (Val(line[4]) == -1 || Val(line[4]) == 10) seed = " ";
  } else {
    const size_t v = static_cast<size_t>(std::clamp(run.visit, 0, kClaimVisitCount));
    run.procedure = run.parts.claimPrint.ClaimLines.VisitProcedure[v];
    run.entryText = run.entries[v];
    if (run.procedure == -1 || run.procedure == 10) seed = " ";
  }
  // The text after the colon holds the number of sessions and, after a dash, the last date. In
  // ":3-5/12" the two characters taken are "3-", cut to a count of "3"; PrintServiceDate reads the
  // "5/12". Without a colon the count is 1.
  const int colon = InStr(run.entryText, ":");
  if (colon > 0) {
    std::string count = Mid(run.entryText, colon + 1, 2);
    if (const int dash = InStr(count, "-"); dash > 0) count = Left(count, dash - 1);
    run.count = count;
  } else {
    run.count = "1";
  }
  return seed;
}

// The procedure code for the current year of service, with its modifier where the provider
// or the insurer wants one.
std::string LineCode(ClaimFormRun& run, int variant) {
  // Besides the seed, this call sets the procedure, entry text and count of the line, which
  // SendUnits, Description and PrintServiceDate read afterwards.
  std::string modifier = LineProcedure(run);
  run.parts.fees.PriceByYear(run.year);
  std::string code;
  if (run.procedure == 10) {
    code = run.Client(47);
  } else {
    run.payorMark = "!";
    std::string entry = StrNumNoBlank(run.procedure) + "!";
    // The entry text has to be handed over before the entry is parsed. On-screen text gets a
    // leading separator here to go with the trailing one added in LineProcedure.
    run.parts.fees.TakeEntry(run.onScreen ? intake_fees::PartSeparator + run.entryText : run.entryText);
    code = base::LTrim(intake_fees::ParseProcedureEntry(
        {run.parts.frame, run.parts.record, run.parts.fees, run.parts.statement, run.parts.claimPrint}, entry));
  }
  // Only the plain code is wanted for variant 0: "90834-AH" becomes "90834" with modifier "AH",
  // and a description after the dash is dropped. Codes that do not start with 1 to 9 are left
  // whole.
  if (variant == 0 && !code.empty() && code[0] >= '1' && code[0] <= '9') {
    size_t digits = 0;
    while (digits < code.size() && code[digits] >= '0' && code[digits] <= '9') ++digits;
    if (digits < code.size() && code[digits] == '-') {
      const std::string after = code.substr(digits + 1, 2);
      code = code.substr(0, digits);
      if (after == "AH" || after == "AJ") modifier = after;
    }
  }
  const std::string provider = base::RTrim(run.Setting(14));
  // The 45-minute psychotherapy code changed with 2013. For Medicare, any other code is by itself
  // reason enough to look for a modifier.
  const std::string code45 = run.year > 2012 ? "90834" : "90806";
  const bool ends = Right(provider, 1) == "!";
  size_t codeDigits = 0;
  while (codeDigits < code.size() && code[codeDigits] >= '0' && code[codeDigits] <= '9') ++codeDigits;
  const std::string number = code.substr(0, codeDigits);
  const bool hasColon = InStr(provider, ":") > 0;
  const int last = Asc(Right(provider, 1));
  // An existing modifier or seed, or an empty engine note text, skips this step. Character codes
  // above 63 take in the letters but not digits, "!" or "-", so a provider line ending in a letter
  // qualifies.
  if (modifier.empty() && !run.parts.statement.EngineNoteText.empty() &&
      (hasColon || last > 63 || ends || (run.medicare && number != code45))) {
    // Here the modifier is derived from the titles in the provider's name lines, with psychologist
    // taking precedence over the social work titles. Otherwise it is read from the end of the
    // provider line.
    if ((InStr(provider, ":!") > 0 || (!hasColon && last <= 63)) && !ends) {
      const std::string names = UCase(run.Setting(1) + run.Setting(2) + run.Setting(3));
      if (InStr(names, "PSYCHOLOGIST") > 0) {
        modifier = "AH";
      } else {
        for (const char* title : {"C.S.W.", "CSW", "SOCIAL WORKER", "LSW", "L.S.W."})
          if (InStr(names, title) > 0) modifier = "AJ";
        if (InStr(run.Client(60), " LISW") > 0) modifier = "AJ";
      }
    } else {
      const std::string tail = Right(provider, 1);
      // A closing "!" or "-" is stepped over: both "12345AH!" and "12345AH" give "AH".
      modifier = (tail == "!" || tail == "-") ? Mid(provider, Len(provider) - 2, 2) : Right(provider, 2);
    }
    // A colon means the two characters reached past the modifier's place, as in "12:!", which
    // yields "2:".
    if (InStr(modifier, ":") > 0) modifier.clear();
  }
  // The procedure entry may have given the code its modifier already.
  const bool has = !base::Trim(modifier).empty() && Right(code, Len(modifier)) == modifier;
  // Whatever was found above reaches the code only when the provider line ends in "!" or the claim
  // is for Medicare.
  if ((ends || run.medicare) && !has) code += modifier;
  return code;
}

void SendUnits(ClaimFormRun& run, int w) {
  const int n = run.procedure;
  std::string t;
  if (n == -1) {
    t = run.entryText;
  } else if (n >= 1 && n <= 9) {
    t = run.Client(n + 37);
    if (InStr(t, ":") == 0) {
      const auto& prompts = run.parts.record.FieldPrompts;
      t = static_cast<size_t>(n + 37) < prompts.size() ? prompts[static_cast<size_t>(n + 37)][0] : std::string();
    }
  } else if (n == 10) {
    t = run.Client(48);
  } else if (n >= 11 && n <= 16) {
    t = run.Client(n + 100);
    if (InStr(t, ":") == 0 && InStr(run.Setting(n + 48), ":") > 0) t = run.Setting(n + 48);
  } else {
    return;
  }
  std::string u;
  if (const int p = InStr(t, ":"); p > 0) {
    u = Mid(t, p + 1);
    if (const int at = InStr(u, "@"); at > 0) u = Left(u, at - 1);
    u = Left(u, w);
    double value = Val(u);
    if (value > 90 && InStr(u, "!") == 0 && InStr(t, "min") == 0) value = std::floor(value * 100) / 100;
    u = StrNumNoBlank(value);
    for (const char* mark : {"R", "#", "!"})
      if (Right(u, 1) == mark) u.pop_back();
    if (Val(u) > 29 || InStr(t, "min") > 0) u = Left(u, w) + " min.";
  } else if (const int at = InStr(t, "min"); at >= 4) {
    // No ":" but a length in words: the three characters before "min" are taken, plus a fourth if
    // it is 1 to 9. In "x 100 min" the cut gives "00 min" and the "1" before it is put back. The
    // test for position 4 keeps the start inside the text.
    u = Mid(t, at - 3, 7);
    if (at >= 5) {
      const std::string before = Mid(t, at - 4, 1);
      if (before >= "1" && before <= "9") u = before + u;
    }
  } else {
    u = "1";
  }
  for (const char* mark : {"#", "!"})
    if (Right(u, 1) == mark) u.pop_back();
  // The line's session count replaces a unit value below 2, so three sessions on one line print 3
  // instead of 1.
  if (Val(run.count) > 1 && Val(u) < 2) u = run.count;
  // In a box under four wide, values above 24 are taken as minutes and turned into half hours,
  // reaching the next half 20 minutes into it: 45 gives 110 / 60, floored to 1, so half an hour;
  // 50 gives 120 / 60 = 2, so one hour.
  if (Val(u) > 24 && w < 4) u = StrNumNoBlank(std::floor(base::RoundHalfEven(Val(u) * 2 + 20) / 60) / 2);
  if (Len(u) == 1) run.Tab(run.x + 1);
  run.Send(Left(u, w));
}

std::string Description(ClaimFormRun& run) {
  const int n = run.procedure;
  // Procedures 1 to 9 are described by the words in brackets in their field prompt; with no
  // closing bracket the rest of the prompt is taken, and with no brackets nothing.
  std::string text;
  if (n >= 1 && n <= 9) {
    const auto& prompts = run.parts.record.FieldPrompts;
    const std::string prompt =
        static_cast<size_t>(n + 37) < prompts.size() ? prompts[static_cast<size_t>(n + 37)][0] : std::string();
    const int open = InStr(prompt, "(");
    const int close = open > 0 ? InStr(open + 1, prompt, ")") : 0;
    text = open > 0 ? Mid(prompt, open + 1, close > 0 ? close - open - 1 : -1) : std::string();
  } else {
    text = base::LTrim(n == -1 ? run.entryText : n == 10 ? run.Client(48) : run.Setting(n + 48));
    if (!text.empty() && text[0] >= '1' && text[0] <= '9') {
      // The leading code or amount and anything from "@" on are removed: "90834 Psychotherapy@80"
      // leaves " Psychotherapy". Fewer than three characters left count as no description.
      size_t digits = 0;
      while (digits < text.size() && ((text[digits] >= '0' && text[digits] <= '9') || text[digits] == '.')) ++digits;
      std::string rest = text.substr(digits);
      if (const int at = InStr(rest, "@"); at > 0) rest = Left(rest, at - 1);
      text = Len(rest) < 3 ? std::string() : rest;
    } else {
      text = Mid(text, 2, 80);
    }
  }
  if (const int colon = InStr(text, ":"); colon > 0) text = Left(text, colon - 1);
  // The on-screen line's own text ends at its separator.
  if (const int sep = InStr(text, intake_fees::PartSeparator); sep > 0) text = Left(text, sep - 1);
  return text;
}

// A typed amount without its "$" and blanks.
double TypedAmount(std::string answer) {
  while (!answer.empty() && (answer[0] == '$' || answer[0] == ' ')) answer.erase(0, 1);
  return Val(answer);
}

void SendMoney(ClaimFormRun& run, double amount, int width) {
  const std::string text = ClaimMoney(amount);
  // Right-aligns the amount: five characters in a width of 9 start four columns further on. Longer
  // text is not cut.
  if (Len(text) < width) run.Tab(run.x + width - Len(text));
  run.Send(text);
}

// The charge, the base of the copay and the copay of the current line, worked out once a line.
void LineMoney(ClaimFormRun& run) {
  // A second pass for the same line would add its copay to paidTotal twice.
  if (run.moneyLine == run.counter) return;
  run.moneyLine = run.counter;
  if (run.onScreen) {
    // The on-screen line holds the procedure, not the money: its charge is the fee typed
    // after its "@", or else the client's fee for its procedure, read as the statement
    // engine reads the fee of a visit.
    const auto& line = run.parts.claimPrint.ServiceLines[static_cast<size_t>(run.counter)];
    std::string text = base::RTrim(line[2]);
    int procedure = static_cast<int>(Val(line[4]));
    // A fee typed in the text takes precedence over the procedure number kept in column 4; the
    // lookup runs only when neither is there.
    if (InStr(text, "@") > 0) {
      procedure = -1;
    } else if (procedure < 1) {
      std::string lookedUp = text, head, feePart;
      intake_fees::ProcedureLookup(run.parts.frame, run.parts.fees, run.parts.record.ClientLines, lookedUp, head, procedure, feePart);
    }
    run.parts.fees.TakeServiceLine(run.year, text);
    intake_fees::FeeCache fees{}, adjustedFees{};
    double fee = 0, adjusted = 0, share = 0;
    // Place 0 keeps nothing in the caches; a fee the client's file leaves open is asked.
    intake_fees::GetProcedureFee({run.parts.frame, run.parts.record, run.parts.fees, run.parts.statement, run.parts.claimPrint},
                                 run.parts.clients, run.parts.appointmentEdit, procedure, 0, fee, adjusted, fees,
                                 adjustedFees, 0, share);
    run.charge = fee;
    run.copayBase = adjusted;
  } else {
    const size_t v = static_cast<size_t>(std::clamp(run.visit, 0, kClaimVisitCount));
    // Takes off the 100 added in storage: 180 is a charge of 80.
    run.charge = run.charges[v] - 100;
    run.copayBase = run.copayBases[v] - 100;
  }
  const std::string line5 = run.Client(5);
  run.copay = 0;
  // The copay is asked for at printing time, and PrintServiceCharge or PrintClaimTotal then adds
  // it to the total.
  if (line5 == "?") return;
  std::string shown = line5;
  intake_fees::FormatCoverage(*run.parts.frame.screen, shown);
  const double c = Val(shown);
  // Up to 1 the value is a share of the base, with a small margin for rounding: 0.2 of 80 is 16,
  // and 1 is the whole base. Above that it is a fixed amount, never more than the base: 25 stays
  // 25 on a base of 80 but becomes 20 on a base of 20.
  if (c <= 1.00001) run.copay = c * run.copayBase;
  else run.copay = run.copayBase > c ? c : run.copayBase;
  run.paidTotal += run.copay;
}

}  // namespace

bool ServiceLinePreTest(ClaimFormRun& run) {
  const bool early = run.counter < 1 || run.counter == 6;
  const bool current = run.day != "0" && (!Blank(run.day) || early);
  const bool next = run.entryRow % 2 == 1 || (run.nextDay != "0" && (!Blank(run.nextDay) || early));
  return current && next;
}

// Tested on the line now current, by the date, procedure and charge boxes alike, so they print or
// stay empty together. An end mark in nextDay holds back even entry rows only.
bool ServiceLinePostTest(ClaimFormRun& run) {
  return !Blank(run.day) && run.day != "0" && (run.nextDay != "0" || run.entryRow % 2 == 1);
}

// Variants 0 and 1 move the run to the next line, so a row's date must print before its procedure,
// units and charge. Variant 2 prints the last date of the same line without moving on.
void PrintServiceDate(ClaimFormRun& run, int variant) {
  if (variant <= 1) {
    if (!ServiceLinePreTest(run)) {
      if (Blank(run.day) && run.counter >= 1 && run.counter <= 5) MarkCursor(run);
      return;
    }
    if (!Advance(run)) return;
  }
  if (!ServiceLinePostTest(run)) {
    if (Blank(run.day)) MarkCursor(run);
    return;
  }
  int month = run.month;
  std::string day = run.day;
  if (variant == 2) {
    // Called for the entry text it leaves in the run; the code itself is not used here.
    LineCode(run, 1);
    if (const int colon = InStr(run.entryText, ":"); colon > 0) {
      const std::string tail = Mid(run.entryText, colon + 1, 13);
      if (const int dash = InStr(tail, "-"); dash > 0) {
        std::string end = Mid(tail, dash + 1);
        int16_t m = 0, d = 0, y = 0;
        base::ParseDateParts(end, m, d, y);
        // An end date without a readable month and day leaves the line's own date in place. The
        // year is the line's in either case.
        if (m > 0 && d > 0) {
          month = m;
          day = StrNumNoBlank(d);
        }
      }
    }
  }
  std::string text = StrNumNoBlank(month) + "/" + day + "/" + Right(StrNumNoBlank(run.year), 2);
  std::string printed;
  if (!day.empty() || (run.onScreen && !run.parts.claimPrint.ServiceLines[1][1].empty())) {
    frame::FixDateEntry(run.parts.frame, text);
    // The mark holds the date and a time one higher than the line's: 1430 gives ":1431", and an
    // on-screen line without a time gives ":2359". A time of 0 gives ":2358".
    run.billedMark = text + (run.time != 0 ? ":" + StrNumNoBlank(run.time + 1) : std::string(":2358"));
    printed = std::string(1, run.choice.dateForm) + text;
    frame::FixDateEntry(run.parts.frame, printed);
  } else {
    MarkCursor(run);
  }
  // Turns "05/12/24" into "05 12 24", unless the template name contains "&". The length check
  // keeps both positions inside the text.
  if (InStr(run.name, "&") == 0 && run.choice.dateForm == '^' && Len(printed) == 8) {
    printed[2] = ' ';
    printed[5] = ' ';
  }
  run.Send(printed);
}

std::string PlaceOfService(ClaimFormRun& run, const std::string& line52) {
  const int slash = InStr(line52, "/");
  const bool hospital = !run.onScreen && run.counter >= 1 &&
                        run.parts.claimPrint.ClaimLines.VisitProcedure[static_cast<size_t>(
                            std::clamp(run.visit, 0, kClaimVisitCount))] == 6;
  if (hospital) {
    if (slash > 0) return Mid(line52, slash + 1);
    if (run.medicare) return line52.empty() ? "11" : line52;
    return "51";
  }
  if (slash > 0) return Left(line52, slash - 1);
  if (!line52.empty()) return line52;
  // The CMS-1500 (02/12) takes a two-digit code: an office visit is 11. The older HCFA-1500
  // keeps its "O" for office.
  return base::UCase(base::Left(run.name, 3)) == "HCF" ? "O " : "11";
}

void PrintServiceProcedure(ClaimFormRun& run, int variant) {
  if (!ServiceLinePostTest(run)) {
    if (Blank(run.day)) MarkCursor(run);
    return;
  }
  // Must come before SendUnits and Description, which depend on the procedure, entry text and
  // count it sets for this line.
  const std::string code = LineCode(run, variant);
  if (variant == 0) {
    // A code that carries its description is kept to its box.
    run.Send(run.w >= 3 ? Left(code, run.w) : code);
    return;
  }
  if (variant == 1) {
    SendUnits(run, run.w);
    return;
  }
  if (run.procedure > 16) return;
  const std::string description = Left(Description(run), run.w);
  run.Send(description + " ");
  // What the description and its trailing blank leave of the box: 14 characters in a width of 20
  // leave 5 for the units. Below 2 the units are left out.
  const int room = run.w - Len(description) - 1;
  if (variant == 2 && room >= 2) SendUnits(run, room);
}

void PrintServiceCharge(ClaimFormRun& run, int variant) {
  if (!ServiceLinePostTest(run)) return;
  LineMoney(run);
  if (variant != 1) {
    SendMoney(run, run.charge, 9);
    // The form's total grows as charges are printed, so a charge box printed twice for one line
    // would count twice.
    run.formTotal += run.charge;
    return;
  }
  if (run.Client(5) == "?") {
    const frame::DialogReply reply = frame::AskDialog(
        run.parts.frame, "What is the copay for this session?", "Fee for this session is " + base::StrNum(run.charge),
        run.parts.frame.settings.ClientTerm + ": " + run.Client(14), "", 2, "", 12, 1);
    run.copay = frame::Cancelled(reply) ? 0 : TypedAmount(reply.answer);
    // LineMoney stops before adding when the copay is "?", so the answer is added here. Cancelling
    // counts as 0.
    run.paidTotal += run.copay;
  }
  SendMoney(run, run.copay, 9);
}

void PrintClaimTotal(ClaimFormRun& run, int variant) {
  double amount = run.formTotal;
  if (variant == 1) {
    // Asks for one sum when no copay was gathered line by line, as on a form without copay boxes.
    // Variant 2 does not ask, so with "?" its balance depends on the copays or this total having
    // been printed first.
    if (run.Client(5) == "?" && run.paidTotal == 0 && run.formTotal != 0) {
      const frame::DialogReply reply = frame::AskDialog(
          run.parts.frame, "What is the total copay for these sessions?", "Total for these sessions is " + base::StrNum(run.formTotal),
          run.parts.frame.settings.ClientTerm + ": " + run.Client(14), "", 2, "", 12, 1);
      run.paidTotal = frame::Cancelled(reply) ? 0 : TypedAmount(reply.answer);
    }
    amount = run.paidTotal;
  } else if (variant == 2) {
    amount = run.formTotal - run.paidTotal;
  }
  SendMoney(run, amount, 10);
}

}  // namespace claims
