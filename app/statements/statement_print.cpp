#include "statements/statement_print.h"

#include <algorithm>

#include "base/text.h"
#include "clients/client_record.h"
#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"
#include "frame/frame_state.h"
#include "intake_fees/procedure_fee.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "statements/statement_state.h"

namespace statements {

using namespace base;

namespace {

constexpr int kMessageColumn = 34;
constexpr int kMessageRightEdge = 70;

std::string TabTo(int column) { return "[Tab(" + StrNum(column) + ");"; }

bool IsPlainCode(unsigned char c) { return c == 11 || c == 12 || (c >= 249 && c <= 253); }

// Whether the "[" at `open` would be read as a column tab or a money field.
bool OpensMarkup(const std::string& s, size_t open) {
  if (UCase(s.substr(open + 1, 4)) == "TAB(") return true;
  const size_t close = s.find(']', open + 1);
  if (close == std::string::npos) return false;
  bool digit = false;
  for (size_t i = open + 1; i < close; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c > '9') return false;
    if (c >= '0') digit = true;
  }
  return digit;
}

}  // namespace

std::string MarkupSafeText(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c == '{') out[i] = '(';
    else if (c == '}') out[i] = ')';
    else if (IsPlainCode(c)) out[i] = ' ';
    else if (c == '[' && OpensMarkup(out, i)) out[i] = '(';
  }
  return out;
}

std::string FormatDollars(double amount) {
  std::string text = ",";
  intake_fees::FormatAmount(amount, text);
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos && first >= 1) {
    // 1-based p = first + 1; the "$" goes at min(p, 4) - 1.
    const size_t at = std::min<size_t>(first + 1, 4) - 2;
    text[at] = '$';
  }
  return text;
}

namespace {

// Calls `each` with every line of `text`: lines end with CR, or CR LF; the first line always
// comes, and the lines go on while any text is left.
template <class Each>
void ForEachLine(const std::string& text, Each each) {
  // A copy: the text may be one of the items the lines are added to. The lines are taken
  // from it where they stand, not by cutting off each one from the rest.
  const std::string all = text;
  size_t from = 0;
  do {
    const size_t cr = all.find('\r', from);
    each(all.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
    if (cr == std::string::npos) break;
    from = cr + 1;
    if (from < all.size() && all[from] == '\n') ++from;
  } while (from < all.size());
}

// Prints the lines of `text` at the statement's indent.
void PrintLinesAtIndent(const printing::PrintParts& parts, const std::string& text) {
  // The indent's tab is the same for every line: made once.
  const std::string tab = TabTo(parts.statement.StatementIndent + 1);
  ForEachLine(text, [&](const std::string& line) {
    printing::PrintCodedText(parts, tab + LTrim(line) + parts.frame.tables.CrText);
  });
}

}  // namespace

void PrintTextLines(const printing::PrintParts& parts, deposits::KevraForm& kevra, const std::string& text,
                    int16_t target) {
  if (target == 1) {
    PrintLinesAtIndent(parts, text);
    return;
  }
  ForEachLine(text, [&](const std::string& line) { deposits::AddDepositLine(kevra, line); });
}

std::string ChooseStatementMessage(const std::string& l117, const std::string& l118, const std::string& statusText) {
  const int slash = InStr(l118, "\\");
  const auto ordinary = [&] { return Left(l117, 1) == "\\" ? Mid(l117, 2) : l117; };
  std::string message;
  if (!l118.empty() && !statusText.empty()) {
    if (InStr(statusText, "90 days") > 0 || InStr(statusText, "60 days") > 0) {
      message = slash > 0 ? Mid(l118, slash + 1) : l118;
    } else {
      message = slash > 0 ? Left(l118, slash - 1) : l118;
      if (message.empty()) message = ordinary();
    }
  } else {
    message = ordinary();
  }
  if (Left(message, 1) == "\\") message = Mid(message, 2);
  return message;
}

void PrintStatementMessage(const printing::PrintParts& parts, const std::string& statusText, int16_t omitPayments,
                           const std::string& paymentsText) {
  const frame::FrameState& st = parts.frame;
  const auto& L = parts.record.ClientLines;
  auto line = [&](size_t n) { return n < L.size() ? L[n] : std::string(); };
  const std::string& cr = st.tables.CrText;
  std::string message = ChooseStatementMessage(line(117), line(118), statusText);

  if (!message.empty()) {
    int column = kMessageColumn;
    while (!message.empty()) {
      const int next = InStr(message, "\\");
      const std::string segment = next > 0 ? Left(message, next - 1) : message;
      message = next > 0 ? Mid(message, next + 1) : std::string();
      if (Len(segment) + column > kMessageRightEdge) column = parts.statement.StatementIndent + 1;
      printing::PrintCodedText(parts, cr);
      printing::PrintCodedText(parts, TabTo(column) + MarkupSafeText(segment) + cr);
    }
  }

  if (omitPayments != 1) {
    printing::PrintCodedText(parts, cr);
    if (InStr(UCase(st.settings.UserData[19]), "OMIT") > 0) printing::PrintCodedText(parts, cr);
    else PrintLinesAtIndent(parts, paymentsText);
  }
  printing::PrintCodedText(parts, cr + cr);
}

}  // namespace statements
