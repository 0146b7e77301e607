/*
 * Prints the current deposit by turning its entries into marked-up text sent piece by piece to the
 * print-code interpreter. The first character of an entry's text picks its section: "$" is cash,
 * "." nonprofessional, "+" an adjustment, and other texts count as checks. PrintDepositList makes
 * the passes over the store's entries and keeps the totals, while the smaller functions print the
 * heading, the wrapped texts and the cash part. The store is only read, and the print command is
 * finished after the last line of either list.
 */
#include "deposits/deposit_slip.h"

#include "deposits/deposit_store.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "printing/print_parts.h"
#include "base/money.h"
#include "base/text.h"
#include "printing/print_sink.h"
#include "base/text_tables.h"

namespace deposits {

using namespace base;

namespace {

constexpr const char* kTab13 = "[Tab(13);";
constexpr const char* kTab29 = "[Tab(29);";

void Send(const printing::PrintParts& out, const std::string& text) { printing::PrintCodedText(out, text); }

const std::string& Cr(const base::TextTables& tables) { return tables.CrText; }

std::string Money(const base::TextTables& tables, double amount) {
  int16_t width = 5;
  return MoneyField(tables, amount, width);
}

// The text after the first "}" (all of it when there is none), at most 100 characters.
std::string AfterBraces(const std::string& line) { return Mid(line, InStr(line, "}") + 1, 100); }

// Entries that count in the sections of one kind: an amount, and a text that is neither
// empty nor "0" beginning with `mark`.
bool OfKind(const DepositStore& d, int i, char mark) {
  const std::string_view t = d.CheckTexts[static_cast<size_t>(i)].view();
  return d.CheckAmounts[static_cast<size_t>(i)] != 0 && !t.empty() && t != "0" && t[0] == mark;
}

// Entries are numbered from 1 and the count itself is a valid index, so loops run up to and
// including this value. The clamp keeps them inside the table when the count is larger, and a
// count of 0 gives loops that do not run.
int LastEntry(const DepositStore& d) {
  const int top = static_cast<int>(d.CheckAmounts.size()) - 1;
  return d.EditEntryCount < top ? d.EditEntryCount : top;
}

}  // namespace

// InStr counts from 1 and gives 0 for no match. With at least two characters before the "{", that
// leading text wins: "Smith{b}" gives "Smith". With the brace at position 1 or 2, the text behind
// the braces is taken: "{b}Smith" also gives "Smith".
std::string PlainNameLine(const std::string& line) {
  const int brace = InStr(line, "{");
  if (brace >= 3) return Left(line, brace - 1);
  if (brace == 0 && Len(line) >= 3) return line;
  return AfterBraces(line);
}

// Unlike a name line, a title without "{" still goes through AfterBraces, so it is cut at 100
// characters.
std::string PlainTitleLine(const std::string& line) {
  const int brace = InStr(line, "{");
  if (brace >= 3) return Left(line, brace - 1);
  return AfterBraces(line);
}

// Text before the braces is dropped here, however long: "Main{b}St" gives "St", where
// PlainNameLine gives "Main".
std::string PlainMailLine(const std::string& line) { return AfterBraces(line); }

// At least two characters must follow the colon for the cut: "1234:56" gives "1234", but "12345:6"
// stays whole.
std::string AccountOfLine(const std::string& line) {
  const int colon = InStr(line, ":");
  if (colon > 0 && colon < Len(line) - 1) return Left(line, colon - 1);
  return line;
}

void PrintEntryText(const printing::PrintParts& out, const DepositStore& d, int entry) {
  const base::TextTables& tables = out.frame.tables;
  const std::string s = std::string(d.CheckTexts[static_cast<size_t>(entry)].view()) + Cr(tables);
  Send(out, kTab29 + Mid(s, 1, 55));
  // Continuation pieces start at 56, 111 and so on to 331, so printing stops after character 385.
  // The line end was appended before cutting and counts as part of the text. The test is empty
  // only when the text ends before the piece starts.
  for (int start = 56; start <= 331; start += 55) {
    if (!Mid(s, start, 50).empty()) Send(out, Cr(tables) + kTab29 + Mid(s, start, 55));
  }
}

// Wraps at the first blank at least 16 characters past the line's start, so words are never split;
// without such a blank, the rest goes out as one line.
void PrintDepositMessage(const printing::PrintParts& out) {
  const std::string& message = out.frame.settings.UserData[38];
  if (message.empty()) return;
  const int length = Len(message);
  int pos = 1;
  for (;;) {
    const int blank = InStr(pos + 16, message, " ");
    const int end = blank > 0 ? blank : length;
    Send(out, Mid(message, pos, end - pos + 1) + Cr(out.frame.tables));
    if (end >= length) return;
    // The next line starts at the blank itself, which was also sent as the end of this one. With a
    // blank at 20, the next search starts at 36, so the loop moves forward each time.
    pos = blank;
  }
}

void PrintSlipHeading(const printing::PrintParts& out) {
  const base::TextTables& tables = out.frame.tables;
  const auto& u = out.frame.settings.UserData;
  const std::string seven(7, ' ');
  Send(out, seven + PlainNameLine(u[1]) + Cr(tables));
  Send(out, seven + PlainTitleLine(u[2]) + Cr(tables));
  Send(out, Cr(tables));
  PrintDepositMessage(out);
  Send(out, "." + Cr(tables));
  Send(out, "       Acct #" + AccountOfLine(u[10]) + Cr(tables));
  Send(out, seven + PlainNameLine(u[1]) + Cr(tables));
  Send(out, seven + PlainMailLine(u[15]) + Cr(tables));
  Send(out, seven + PlainMailLine(u[16]) + Cr(tables));
  Send(out, "\n\n\n");
}

double PrintCashEntries(const printing::PrintParts& out, const DepositStore& d, const std::string& mode) {
  const base::TextTables& tables = out.frame.tables;
  double total = 0;
  for (int i = 1; i <= LastEntry(d); ++i) {
    if (!OfKind(d, i, '$')) continue;
    total += d.CheckAmounts[static_cast<size_t>(i)];
    // Mode "P" skips the lines but still adds the amounts, because the slip's combined total needs
    // the sum.
    if (mode != "P") {
      Send(out, kTab13 + Money(tables, d.CheckAmounts[static_cast<size_t>(i)]));
      PrintEntryText(out, d, i);
    }
  }
  Send(out, "              CASH TOTAL = " + Money(tables, total) + Cr(tables));
  return total;
}

void PrintDepositList(const printing::PrintParts& out, const DepositStore& d, KevraForm& f, const std::string& mode) {
  const base::TextTables& tables = out.frame.tables;
  // A single entry without an amount counts as no deposit. Several entries without amounts pass
  // this test and print zero totals.
  if (d.EditEntryCount <= 0 || (d.EditEntryCount == 1 && d.CheckAmounts[1] == 0)) {
    out.frame.screen->MessageBox("No deposit.", "", frame::kMbOk);
    return;
  }
  const bool slip = mode == "P";
  const bool cashToBank = UCase(out.frame.settings.UserData[49]) == "Y";
  if (slip) PrintSlipHeading(out);
  Send(out, Cr(tables));
  int count = 0;
  double checks = 0;
  for (int i = 1; i <= LastEntry(d); ++i) {
    const double amount = d.CheckAmounts[static_cast<size_t>(i)];
    if (amount == 0) continue;
    const std::string_view t = d.CheckTexts[static_cast<size_t>(i)].view();
    const char first = t.empty() ? '\0' : t[0];
    // For 100 "Smith", 40 ".Rent", 20 "$" and 5 "+", the slip counts two checks totalling 140,
    // while the category list counts one of 100 and leaves the 40 to its own section.
    if (slip && first == '$') continue;
    if (first == '+') continue;
    if (!slip && !t.empty() && t != "0" && (first == '$' || first == '.')) continue;
    checks += amount;
    ++count;
    Send(out, "      ");
    Send(out, kTab13 + Money(tables, amount));
    PrintEntryText(out, d, i);
  }
  Send(out, kTab13 + StrNum(count) + " = check count");
  Send(out, slip ? std::string(8, ' ') + Cr(tables) : " (professional)" + Cr(tables));
  Send(out, "   ");
  Send(out, slip ? "          CHECK " : "   PROFESSIONAL ");
  Send(out, "TOTAL = " + Money(tables, checks) + Cr(tables));
  const size_t past = static_cast<size_t>(d.EditEntryCount) + 2;
  if (d.EditEntryCount >= 0 && past < d.CheckAmounts.size() && d.CheckAmounts[past] > 0)
    Send(out, StrNum(d.CheckAmounts[past]) + "LAST CHECK NOT PRINTED OR TOTALED" + Cr(tables));
  const std::string date = std::string(7, ' ') + f.CheckFieldText + Cr(tables);
  if (slip) {
    if (cashToBank) {
      const double cash = PrintCashEntries(out, d, mode);
      Send(out, "        COMBINED TOTAL (EXCLUDING ADJUSTMENTS) = " + Money(tables, checks + cash) + Cr(tables));
    }
    Send(out, date);
    Send(out, "*" + std::string(1, '\f'));
    printing::FinishPrintCommand(out.frame, out.print);
    return;
  }
  double other = 0;
  for (int i = 1; i <= LastEntry(d); ++i) {
    if (!OfKind(d, i, '.')) continue;
    other += d.CheckAmounts[static_cast<size_t>(i)];
    Send(out, kTab13 + Money(tables, d.CheckAmounts[static_cast<size_t>(i)]));
    PrintEntryText(out, d, i);
  }
  Send(out, "   NONPROFESSIONAL TOTAL = ");
  Send(out, Money(tables, other) + Cr(tables));
  const double cash = PrintCashEntries(out, d, mode);
  double adjustments = 0;
  for (int i = 1; i <= LastEntry(d); ++i) {
    if (!OfKind(d, i, '+')) continue;
    adjustments += d.CheckAmounts[static_cast<size_t>(i)];
    Send(out, kTab13 + Money(tables, d.CheckAmounts[static_cast<size_t>(i)]));
    PrintEntryText(out, d, i);
  }
  Send(out, "        ADJUSTMENT TOTAL = " + Money(tables, adjustments) + Cr(tables));
  // When cash goes to the bank too, the combined total below already is the bank's figure, so this
  // line is left out.
  if (!cashToBank) Send(out, "              BANK TOTAL = " + Money(tables, checks + other) + Cr(tables));
  Send(out, "   COMBINED TOTAL (EXCLUDING ADJUSTMENTS) = " + Money(tables, checks + other + cash) + Cr(tables));
  Send(out, date);
  Send(out, "*" + std::string(1, '\f'));
  printing::FinishPrintCommand(out.frame, out.print);
  f.surfaceCleared = true;
}

}  // namespace deposits
