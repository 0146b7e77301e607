// The small print routines of the classic statement: the money text of its lines, a text of
// several lines printed or listed on the statement form, the client's statement or dunning
// message with the payments list under it, and the one guard that keeps a client's own texts
// from acting as print markup.
#pragma once

#include <cstdint>
#include <string>

namespace deposits {
struct KevraForm;
}  // namespace deposits
namespace printing {
struct PrintParts;
}  // namespace printing

namespace statements {

// A client's text as plain print text: "{" and "}" become "(" and ")", a "[" that would open
// a column tab or a money field becomes "(", and the page, document and job codes (chr(11),
// chr(12), chr(249) to chr(253)) become blanks. Every text of a client file or a deposit that
// a statement prints goes through here.
std::string MarkupSafeText(const std::string& text);

// The 9-character money text of statement lines: two decimals, no thousands separator, a "$"
// before the number ("  $  5.00", "$12345.67"; a number of 9 characters has none).
std::string FormatDollars(double amount);

// Prints `text` line by line (lines end with CR, or CR LF) at the statement's indent when
// target is 1, else adds each line to the statement form's payments list (`kevra`). The first
// line always goes out; the lines go on while any text is left.
void PrintTextLines(const printing::PrintParts& parts, deposits::KevraForm& kevra, const std::string& text,
                    int16_t target);

// The statement message (client line 117) or, when the aging text tells of a balance 60 or 90
// days old, the dunning message after the first "\" of line 118 (the part before it
// otherwise), segment by segment at column 34 or, once a segment does not fit, at the
// indent; then, unless omitted, the payments list.
// The message a statement prints: the dunning part of line 118 (after its "\\") for a balance
// 60 or 90 days old, its ordinary part otherwise, else line 117; a leading "\\" is dropped.
std::string ChooseStatementMessage(const std::string& l117, const std::string& l118, const std::string& statusText);

void PrintStatementMessage(const printing::PrintParts& parts, const std::string& statusText, int16_t omitPayments,
                           const std::string& paymentsText);

}  // namespace statements
