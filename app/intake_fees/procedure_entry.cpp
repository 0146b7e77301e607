/*
 * Turns a procedure entry into the text to print and the fee part that goes with it.
 * ParseProcedureEntry sorts the entry by its first character and length: codes and descriptions
 * end there, "-" has TakeClaimServiceLine fetch the procedure so that the loop reads it again, and
 * numbers up to 99 go to ExpandProcedureNumber for code, modifier and description.
 * ProcedureEntryText is both input and output, so a caller sets it before a "-" entry and reads
 * the fee part before the next call.
 */
#include "intake_fees/procedure_entry.h"

#include "base/text.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/settings.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_table.h"
#include "statements/statement_state.h"

namespace intake_fees {

using base::Asc;
using base::InStr;
using base::Left;
using base::Len;
using base::LTrim;
using base::Mid;
using base::Right;
using base::StrNumNoBlank;
using base::UCase;
using base::Val;

namespace {

constexpr int kMaxProcedureText = 23;
constexpr int kServiceDescriptionsLine = 24;
constexpr int kModifierSettingsLine = 14;
constexpr int kInsuranceTypeLine = 57;
constexpr int kReferringProviderLine = 60;
constexpr int kOtherProcedureLine = 47;
constexpr int kOtherProcedureFeeLine = 48;

std::string& Line(std::vector<std::string>& lines, int n) {
  if (static_cast<int>(lines.size()) <= n) lines.resize(static_cast<size_t>(n) + 1);
  return lines[static_cast<size_t>(n)];
}

// Settings line 24 upper-cased without leading blanks, as every reader of it leaves it.
const std::string& ServiceDescriptionsSetting(frame::Settings& settings) {
  std::string& line = Line(settings.UserData, kServiceDescriptionsLine);
  line = LTrim(UCase(line));
  return line;
}

// The procedure text of a row of the table (1 to 16; anything else is no procedure).
std::string RowText(const ProcedureParts& p, int row, bool codes2013, double minutes, std::string& modifier) {
  // The limits are exclusive: short is 20 to 30 minutes, long is 60 to 80 with the 2013 codes and
  // 75 to 80 before. In row 1 a 60-minute visit is 90837, or 90806 in an earlier year. Other
  // lengths, also 0 for unknown, get the middle code.
  const double longLimit = codes2013 ? 59 : 74;
  const bool shortVisit = minutes > 19 && minutes < 31;
  const bool longVisit = minutes > longLimit && minutes < 81;
  switch (row) {
    case 1:
    case 6:
      if (codes2013) return shortVisit ? "90832" : longVisit ? "90837" : "90834";
      if (row == 1) return shortVisit ? "90804" : longVisit ? "90808" : "90806";
      return shortVisit ? "90816" : longVisit ? "90821" : "90818";
    case 2:
      return "90847";
    case 3:
      // In this row an unknown length gets the short code; the middle one needs 45 to 50 minutes.
      if (minutes > 44 && minutes < 51) return codes2013 ? "90834" : "90806";
      if (longVisit) return codes2013 ? "90837" : "90808";
      return codes2013 ? "90832" : "90804";
    case 4:
      return "90853";
    case 5:
      return "96101";
    case 7:
      return codes2013 ? "90791" : "90801";
    case 8:
      return "99080";
    case 9:
      return "99049 ";
    case 10:
      // The blank counts as a modifier already set, which keeps ApplyModifier from working one out
      // for mark 2.
      modifier = " ";
      return "user def'd";
    default:
      break;
  }
  if (row >= 11 && row <= 16) {
    const std::string text = LTrim(Line(p.frame.settings.UserData, 48 + row));
    const std::string& descriptions = ServiceDescriptionsSetting(p.frame.settings);
    const int sub = p.statement.EngineSubMode;
    const int at = InStr(text, "@");
    const char first = text.empty() ? '\0' : text[0];
    // With descriptions off, a text that starts with a code ends at its first double blank: "90901
    // Biofeedback@120" gives "90901". Otherwise only the part from "@" on is dropped.
    if (Left(descriptions, 1) == "N" && p.claimPrint.WholeFormPrint == 0 && sub != 3 && sub != 11 && sub != 13 &&
        first >= '1' && first <= '9') {
      const int blanks = InStr(text, "  ");
      if (blanks > 0) return Left(text, blanks - 1);
    }
    return at > 0 ? Left(text, at - 1) : text;
  }
  modifier = " ";
  return "";
}

// The fee of a user procedure while billing: the client's, else the settings' default,
// else asked for once. An Escape leaves it empty and stores nothing.
std::string UserProcedureFee(const ProcedureParts& p, int n, const std::string& entry) {
  // A reference, so that the answer assigned at the end lands in the client's lines (111 to 116)
  // and the next call returns it without asking.
  std::string& clientFee = Line(p.record.ClientLines, 100 + n);
  if (!clientFee.empty()) return clientFee;
  const std::string& setting = Line(p.frame.settings.UserData, 48 + n);
  const int at = InStr(setting, "@");
  // A default is returned without being copied to the client. A setting with no "@" counts as fee
  // text itself, so the question comes only when nothing is there.
  std::string fee = at > 0 ? Mid(setting, at + 1, 80) : Left(setting, 80);
  if (!fee.empty()) return fee;
  while (fee.empty()) {
    const frame::DialogReply r =
        frame::AskDialog(p.frame, "", "", "", "What is the fee for: " + setting, 2, entry, 0, 1);
    if (r.answer == base::Chr(27)) return {};
    fee = r.answer;
  }
  clientFee = fee;
  return fee;
}

// Reads the visit length after the first ":" of a fee part. Values below 12 are hours: "120:1.5"
// gives 90 minutes, "120:50" gives 50, and no ":" gives 0.
double VisitMinutes(const std::string& feePart) {
  const int colon = InStr(feePart, ":");
  double m = colon > 0 ? Val(Mid(feePart, colon + 1, 10)) : 0;
  if (m > 0 && m < 12) m *= 60;
  return m;
}

void ApplyModifier(const ProcedureParts& p, std::string& entry, std::string& modifier, int mark, bool codes2013) {
  const std::string L = base::RTrim(Line(p.frame.settings.UserData, kModifierSettingsLine));
  const std::string c = Right(L, 1);
  const int k = Asc(c);
  const bool billing = !p.statement.EngineNoteText.empty();
  const bool T = Val(Line(p.record.ClientLines, kInsuranceTypeLine)) == 1;
  const std::string code45 = codes2013 ? "90834" : "90806";
  const bool colon = InStr(L, ":") > 0;
  const bool runs = mark == 1 || (billing && modifier.empty() &&
                                  (c == "!" || (T && (entry != code45 || c == "-")) || colon || k > 63));
  if (!runs) return;
  // A ":!" in the setting stops the modifier from being worked out, except for a mark 1 entry that
  // begins with "G".
  const bool worked = (InStr(L, ":!") == 0 && billing && (c == "!" || colon || T || k > 63)) ||
                      (mark == 1 && Left(entry, 1) == "G");
  if (worked) {
    if (colon || c == "!" || k > 63) {
      // A closing "-" or "!" is a sign and not part of the modifier: "AJ!" and "AJ" both give
      // "AJ".
      modifier = (c == "-" || c == "!") ? Mid(L, Len(L) - 2, 2) : Right(L, 2);
    } else {
      const std::string titles = UCase(Line(p.frame.settings.UserData, 1) + Line(p.frame.settings.UserData, 2) +
                                       Line(p.frame.settings.UserData, 3));
      if (InStr(titles, "PSYCHOLOGIST") > 0) {
        modifier = "AH";
      } else if (InStr(titles, "CSW") > 0 || InStr(titles, "C.S.W.") > 0 || InStr(titles, "SOCIAL WORKER") > 0 ||
                 InStr(titles, "LSW") > 0 || InStr(titles, "L.S.W.") > 0 ||
                 InStr(Line(p.record.ClientLines, kReferringProviderLine), " LISW") > 0) {
        modifier = "AJ";
      }
    }
    if (InStr(modifier, ":") > 0) modifier.clear();
  }
  // The modifier joins the code without a blank, as in "90834AJ"; without the "!" or insurance
  // type 1 the entry stays as it was.
  if (c == "!" || T) entry += modifier;
}

void AddServiceDescription(const ProcedureParts& p, std::string& entry, int N) {
  const std::string& descriptions = ServiceDescriptionsSetting(p.frame.settings);
  // Both marks come down to the same number here: 23 and 43 give 3. Procedures 11 to 16 fall
  // outside 1 to 10, since their text comes from the settings.
  const int r = N % 20;
  if (Left(descriptions, 1) == "N" || r < 1 || r > 10 || p.claimPrint.WholeFormPrint == 1) return;
  if (r == 10) {
    entry = p.statement.EngineNoteText.empty() ? "Indiv. User Def'd" : Line(p.record.ClientLines, kOtherProcedureLine);
    return;
  }
  const auto& prompts = p.record.FieldPrompts;
  const size_t at = static_cast<size_t>(37 + r);
  const std::string prompt = at < prompts.size() ? prompts[at][0] : std::string();
  const int open = InStr(prompt, "[");
  std::string text;
  if (open > 0) {
    // The text ends at "(" if there is one, so "[Individual (45 min)]" gives "Individual "; else
    // at "]", else at the prompt's end.
    int stop = InStr(open + 1, prompt, "(");
    if (stop == 0) stop = InStr(open + 1, prompt, "]");
    if (stop == 0) stop = Len(prompt) + 1;
    text = Mid(prompt, open + 1, stop - open - 1);
  }
  entry += " " + text;
}

// What follows a claim service line's reading.
enum class ServiceLineStep {
  kFinish,     // the entry stands as it is
  kAgain,      // the entry now holds the line's procedure: read it once more
  kFromStart,  // the entry now holds the procedure's number: read it from the start
};

// Takes the procedure (and its fee part) of a claim service line from ProcedureEntryText.
ServiceLineStep TakeClaimServiceLine(const ProcedureParts& p, std::string& entry, std::string& feePart,
                                     std::string& modifier) {
  std::string& shared = p.fees.ProcedureEntryText;
  const std::string line = shared;
  if (Left(line, 1) != PartSeparator) {
    p.frame.screen->Beep();
    return ServiceLineStep::kFinish;
  }
  const int at = InStr(2, line, "@");
  const int sep = InStr(2, line, PartSeparator);
  modifier = " ";
  if (at > 0 && (sep == 0 || at < sep)) {
    // The fee part keeps its "@": "90834@120" between separators gives entry "90834" and fee part
    // "@120".
    feePart = Mid(line, at, (sep > 0 ? sep : Len(line) + 1) - at);
    entry = Mid(line, 2, at - 2);
    // Clearing the text also ends the loop: if the procedure itself starts with "-", the next pass
    // finds no separator and finishes.
    shared.clear();
    return ServiceLineStep::kAgain;
  }
  RebuildProcedureTable(p.frame, p.fees, p.record.ClientLines);
  const std::string& table = p.frame.settings.ProcedureFeeTable;
  const std::string service = UCase(Mid(line, 2, 500));
  // The first search includes all that follows the procedure, its closing separator too; the
  // second settles for the first five characters.
  int found = InStr(table, service);
  if (found == 0) found = InStr(table, Left(service, 5));
  if (Len(line) <= 3 || found <= 1 || p.claimPrint.PrintFromClaimForm == 0) {
    // "?" marks the fee as missing, which makes GetProcedureFee ask for it or turn to its caches.
    feePart = "?";
    if (sep > 0) {
      entry = Mid(line, 2, sep - 2);
      shared.clear();
      return ServiceLineStep::kAgain;
    }
    p.frame.screen->Beep();
    return ServiceLineStep::kFinish;
  }
  int number = -1;
  const std::string itemFee = TableFeePartAt(table, found, number);
  // Equal only when the line holds a bare five-character code with nothing behind it. Its number
  // is then read from the start, which drops the table's fee part and looks the fee up afresh.
  if (UCase(Mid(line, 2, 20)) == Mid(table, found, 5)) {
    entry = std::to_string(number);
    shared.clear();
    return ServiceLineStep::kFromStart;
  }
  feePart = itemFee;
  entry = Mid(line, 2, (sep > 0 ? sep : Len(line) + 1) - 2);
  shared.clear();
  return ServiceLineStep::kAgain;
}

// Turns a procedure's number (its last two digits, in the row its mark chooses) into the
// procedure's text, with its fee part, modifier and description.
void ExpandProcedureNumber(const ProcedureParts& p, std::string& entry, std::string& feePart, std::string& modifier,
                           int mark, bool codes2013) {
  const int n = static_cast<int>(base::RoundHalfEven(Val(Right(entry, 2))));
  // Mark 1 puts procedure 3 at 23 and mark 2 at 43; both lead back to row 3.
  const int N = n + 20 * mark;
  int row = 0;
  if (N >= 11 && N <= 16) row = N;
  else if (N >= 21 && N <= 36) row = N - 20;
  else if (N >= 41 && N <= 56) row = N - 40;

  if (!p.statement.EngineNoteText.empty()) {
    if (n >= 1 && n <= 9) {
      feePart = Line(p.record.ClientLines, 37 + n);
      // Left in place, ":25" would be read as 25 minutes and choose the short code.
      if (Right(feePart, 3) == ":25") feePart = Left(feePart, Len(feePart) - 3);
    } else if (n == 10) {
      feePart = Line(p.record.ClientLines, kOtherProcedureFeeLine);
    } else if (n >= 11 && n <= 16) {
      feePart = UserProcedureFee(p, n, entry);
    }
  }

  // The fee part must be settled first, because its visit length picks the code. Canadian mode
  // then empties the code before the modifier and description are added, so these can still
  // appear.
  entry = RowText(p, row, codes2013, VisitMinutes(feePart), modifier);
  if (p.frame.settings.CanadianMode == 1) entry.clear();
  feePart = UCase(feePart);
  ApplyModifier(p, entry, modifier, mark, codes2013);
  AddServiceDescription(p, entry, N);
}

}  // namespace

std::string ParseProcedureEntry(const ProcedureParts& p, std::string& entry) {
  std::string& shared = p.fees.ProcedureEntryText;
  const bool codes2013 = CodeYear(p.fees, p.frame.clock) > 2012;
  std::string feePart;
  std::string modifier;
  int mark = 1;
  // Replaces the input in ProcedureEntryText with the fee part, so no return leaves the caller's
  // text there.
  const auto finish = [&]() -> std::string {
    entry = Left(entry, kMaxProcedureText);
    shared = feePart;
    return entry;
  };

  bool fromStart = true;
  for (;;) {
    // Skipped when a service line asks for another pass, so that the fee part it found survives.
    if (fromStart) {
      entry = base::Trim(entry);
      feePart.clear();
      if (entry.empty()) {
        shared.clear();
        return entry;
      }
      fromStart = false;
    }
    const std::string head = Left(entry, 1);
    if (InStr(entry, "@") > 0 && InStr(entry, "!") > 0) entry = Left(entry, InStr(entry, "!") - 1);
    if (Right(entry, 1) == "!") entry = Left(entry, Len(entry) - 1);

    if (head == "-") {
      // A claim service line: the procedure stands in ProcedureEntryText.
      const ServiceLineStep step = TakeClaimServiceLine(p, entry, feePart, modifier);
      if (step == ServiceLineStep::kFinish) return finish();
      if (step == ServiceLineStep::kFromStart) fromStart = true;
      continue;
    }

    // A description is printed as typed.
    if (head.empty() || Asc(head) > 60) return finish();

    // Must come before the length test below, or "12@@" with its four characters would be taken
    // for a code.
    if (Right(entry, 2) == "@@" && Len(entry) <= 4) {
      entry = Left(entry, Len(entry) - 2);
      mark = 2;
    } else {
      mark = 1;
      if (Right(entry, 1) == "@" && Len(entry) <= 3) entry = Left(entry, Len(entry) - 1);
    }

    if (Len(entry) >= 4) {
      const double value = Val(entry);
      // Such a number is moved up by 80000: 10834 becomes 90834. A "-" in sixth place exempts it.
      if (value > 10000 && value < 90000 && Mid(entry, 6, 1) != "-") {
        entry = StrNumNoBlank(value + 80000);
        return finish();
      }
      const std::string& descriptions = ServiceDescriptionsSetting(p.frame.settings);
      if ((Left(descriptions, 1) == "N" || p.claimPrint.WholeFormPrint == 1) && p.statement.EngineSubMode != 11) {
        std::string part = LTrim(entry);
        const int blank = InStr(part, " ");
        if (blank > 0) part = Left(part, blank);
        // Only the leading number stays, so "90834 Individual" gives "90834"; a code with "-" in
        // sixth place keeps everything up to the first blank.
        entry = Mid(entry, 6, 1) == "-" ? LTrim(part) : StrNumNoBlank(Val(part));
      }
      return finish();
    }
    if (Val(entry) > 99) {
      entry = "90" + Right(entry, 3);
      return finish();
    }
    break;
  }

  ExpandProcedureNumber(p, entry, feePart, modifier, mark, codes2013);
  return finish();
}

}  // namespace intake_fees
