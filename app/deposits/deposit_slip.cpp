#include "deposits/deposit_slip.h"

#include "app_state.h"
#include "base/money.h"
#include "base/text.h"
#include "printing/print_sink.h"
#include "base/text_tables.h"

namespace deposits {

using namespace base;

namespace {

constexpr const char* kTab13 = "[Tab(13);";
constexpr const char* kTab29 = "[Tab(29);";

void Send(AppState& st, const std::string& text) { printing::PrintCodedText(st, text); }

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

int LastEntry(const DepositStore& d) {
  const int top = static_cast<int>(d.CheckAmounts.size()) - 1;
  return d.EditEntryCount < top ? d.EditEntryCount : top;
}

}  // namespace

std::string PlainNameLine(const std::string& line) {
  const int brace = InStr(line, "{");
  if (brace >= 3) return Left(line, brace - 1);
  if (brace == 0 && Len(line) >= 3) return line;
  return AfterBraces(line);
}

std::string PlainTitleLine(const std::string& line) {
  const int brace = InStr(line, "{");
  if (brace >= 3) return Left(line, brace - 1);
  return AfterBraces(line);
}

std::string PlainMailLine(const std::string& line) { return AfterBraces(line); }

std::string AccountOfLine(const std::string& line) {
  const int colon = InStr(line, ":");
  if (colon > 0 && colon < Len(line) - 1) return Left(line, colon - 1);
  return line;
}

void PrintEntryText(AppState& st, int entry) {
  const std::string s = std::string(st.deposits.CheckTexts[static_cast<size_t>(entry)].view()) + Cr(st.tables);
  Send(st, kTab29 + Mid(s, 1, 55));
  for (int start = 56; start <= 331; start += 55) {
    if (!Mid(s, start, 50).empty()) Send(st, Cr(st.tables) + kTab29 + Mid(s, start, 55));
  }
}

void PrintDepositMessage(AppState& st) {
  const std::string& message = st.settings.UserData[38];
  if (message.empty()) return;
  const int length = Len(message);
  int pos = 1;
  for (;;) {
    const int blank = InStr(pos + 16, message, " ");
    const int end = blank > 0 ? blank : length;
    Send(st, Mid(message, pos, end - pos + 1) + Cr(st.tables));
    if (end >= length) return;
    pos = blank;
  }
}

void PrintSlipHeading(AppState& st) {
  const auto& u = st.settings.UserData;
  const std::string seven(7, ' ');
  Send(st, seven + PlainNameLine(u[1]) + Cr(st.tables));
  Send(st, seven + PlainTitleLine(u[2]) + Cr(st.tables));
  Send(st, Cr(st.tables));
  PrintDepositMessage(st);
  Send(st, "." + Cr(st.tables));
  Send(st, "       Acct #" + AccountOfLine(u[10]) + Cr(st.tables));
  Send(st, seven + PlainNameLine(u[1]) + Cr(st.tables));
  Send(st, seven + PlainMailLine(u[15]) + Cr(st.tables));
  Send(st, seven + PlainMailLine(u[16]) + Cr(st.tables));
  Send(st, "\n\n\n");
}

double PrintCashEntries(AppState& st, const std::string& mode) {
  const DepositStore& d = st.deposits;
  double total = 0;
  for (int i = 1; i <= LastEntry(d); ++i) {
    if (!OfKind(d, i, '$')) continue;
    total += d.CheckAmounts[static_cast<size_t>(i)];
    if (mode != "P") {
      Send(st, kTab13 + Money(st.tables, d.CheckAmounts[static_cast<size_t>(i)]));
      PrintEntryText(st, i);
    }
  }
  Send(st, "              CASH TOTAL = " + Money(st.tables, total) + Cr(st.tables));
  return total;
}

void PrintDepositList(AppState& st, const std::string& mode) {
  const DepositStore& d = st.deposits;
  if (d.EditEntryCount <= 0 || (d.EditEntryCount == 1 && d.CheckAmounts[1] == 0)) {
    st.screen->MessageBox("No deposit.", "", frame::kMbOk);
    return;
  }
  const bool slip = mode == "P";
  const bool cashToBank = UCase(st.settings.UserData[49]) == "Y";
  if (slip) PrintSlipHeading(st);
  Send(st, Cr(st.tables));
  int count = 0;
  double checks = 0;
  for (int i = 1; i <= LastEntry(d); ++i) {
    const double amount = d.CheckAmounts[static_cast<size_t>(i)];
    if (amount == 0) continue;
    const std::string_view t = d.CheckTexts[static_cast<size_t>(i)].view();
    const char first = t.empty() ? '\0' : t[0];
    if (slip && first == '$') continue;
    if (first == '+') continue;
    if (!slip && !t.empty() && t != "0" && (first == '$' || first == '.')) continue;
    checks += amount;
    ++count;
    Send(st, "      ");
    Send(st, kTab13 + Money(st.tables, amount));
    PrintEntryText(st, i);
  }
  Send(st, kTab13 + StrNum(count) + " = check count");
  Send(st, slip ? std::string(8, ' ') + Cr(st.tables) : " (professional)" + Cr(st.tables));
  Send(st, "   ");
  Send(st, slip ? "          CHECK " : "   PROFESSIONAL ");
  Send(st, "TOTAL = " + Money(st.tables, checks) + Cr(st.tables));
  const size_t past = static_cast<size_t>(d.EditEntryCount) + 2;
  if (d.EditEntryCount >= 0 && past < d.CheckAmounts.size() && d.CheckAmounts[past] > 0)
    Send(st, StrNum(d.CheckAmounts[past]) + "LAST CHECK NOT PRINTED OR TOTALED" + Cr(st.tables));
  const std::string date = std::string(7, ' ') + st.kevra.CheckFieldText + Cr(st.tables);
  if (slip) {
    if (cashToBank) {
      const double cash = PrintCashEntries(st, mode);
      Send(st, "        COMBINED TOTAL (EXCLUDING ADJUSTMENTS) = " + Money(st.tables, checks + cash) + Cr(st.tables));
    }
    Send(st, date);
    Send(st, "*" + std::string(1, '\f'));
    printing::FinishPrintCommand(st);
    return;
  }
  double other = 0;
  for (int i = 1; i <= LastEntry(d); ++i) {
    if (!OfKind(d, i, '.')) continue;
    other += d.CheckAmounts[static_cast<size_t>(i)];
    Send(st, kTab13 + Money(st.tables, d.CheckAmounts[static_cast<size_t>(i)]));
    PrintEntryText(st, i);
  }
  Send(st, "   NONPROFESSIONAL TOTAL = ");
  Send(st, Money(st.tables, other) + Cr(st.tables));
  const double cash = PrintCashEntries(st, mode);
  double adjustments = 0;
  for (int i = 1; i <= LastEntry(d); ++i) {
    if (!OfKind(d, i, '+')) continue;
    adjustments += d.CheckAmounts[static_cast<size_t>(i)];
    Send(st, kTab13 + Money(st.tables, d.CheckAmounts[static_cast<size_t>(i)]));
    PrintEntryText(st, i);
  }
  Send(st, "        ADJUSTMENT TOTAL = " + Money(st.tables, adjustments) + Cr(st.tables));
  if (!cashToBank) Send(st, "              BANK TOTAL = " + Money(st.tables, checks + other) + Cr(st.tables));
  Send(st, "   COMBINED TOTAL (EXCLUDING ADJUSTMENTS) = " + Money(st.tables, checks + other + cash) + Cr(st.tables));
  Send(st, date);
  Send(st, "*" + std::string(1, '\f'));
  printing::FinishPrintCommand(st);
  st.kevra.surfaceCleared = true;
}

}  // namespace deposits
