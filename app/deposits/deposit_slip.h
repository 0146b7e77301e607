// The two printed lists of the current deposit: the bank deposit slip and the list by check
// category. Both go line by line to the print-markup interpreter.
#pragma once

#include <string>

namespace printing {
struct PrintParts;
}  // namespace printing

namespace deposits {

struct DepositStore;
struct KevraForm;

// What a settings line prints when it may carry a font part in braces.
std::string PlainNameLine(const std::string& line);   // settings line 1
std::string PlainTitleLine(const std::string& line);  // settings line 2
std::string PlainMailLine(const std::string& line);   // settings lines 15 and 16
// The account number of settings line 10: the text before a ":" that stands before the last
// two characters, else the whole line.
std::string AccountOfLine(const std::string& line);

// mode "P": the deposit slip; "T": the list by check category. An empty deposit says
// "No deposit." and prints nothing. The output of the print command is finished here. The
// lists print through the print-code interpreter's parts (the office lines and the message
// come from their settings); the form gives the deposit's date and is marked for a redraw.
void PrintDepositList(const printing::PrintParts& out, const DepositStore& d, KevraForm& f, const std::string& mode);

// The pieces, each sending its markup.
void PrintSlipHeading(const printing::PrintParts& out);
void PrintEntryText(const printing::PrintParts& out, const DepositStore& d, int entry);
void PrintDepositMessage(const printing::PrintParts& out);
// Sends the cash entries (unless mode is "P") and the cash total line; returns the total.
double PrintCashEntries(const printing::PrintParts& out, const DepositStore& d, const std::string& mode);

}  // namespace deposits
