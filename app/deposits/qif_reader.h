// The personal-finance exchange format (QIF) as a deposit: every split of a file becomes one
// entry, its text made from the split's category and memo, its amount from the split's
// amount. The whole file is read and checked before an entry is given back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deposits {

struct QifEntry {
  std::string text;
  double amount = 0;
  bool operator==(const QifEntry&) const = default;
};

struct QifDeposit {
  bool ok = false;
  std::string reason;  // why the file cannot be used (when !ok)
  // The date of the last "D" line that reads as a day ("m/d/yyyy"); empty when none did.
  std::string date;
  // Entries 1..n as the deposit holds them: every amount but the last entry's is not 0; the
  // last one is the entry being made when the file ended (an amount when the file ended on it,
  // else a text without amount, or nothing).
  std::vector<QifEntry> entries;
};

// The entry text that a split category makes: "Client:SMITH/ins" gives "@SMITH:",
// "Client:SMITH/cli cash" and the export's "Client:SMITH/cash" "$SMITH:", the export's
// "Client:SMITH/adjust." "+SMITH:", a category without "/" that holds "non-clin" gives ".".
// A cash or adjustment split of amount 0 whose memo begins with "$" and an amount (as the
// export writes them) takes that amount, and the rest of the memo after one blank as its
// comment.
std::string QifEntryText(const std::string& category);
// A QIF date value as "m/d/yyyy": "3/15/2005", "03/15/05", "3/15'05" and "3/15' 5" all give
// "3/15/2005". Empty when it is no day of a month.
std::string QifDate(const std::string& value);

// Reads a QIF file's bytes. More than `limit` splits, a NUL byte, an amount that is no
// number, no split at all, or no bytes are refused with a reason.
QifDeposit ReadQifDeposit(std::string_view bytes, int limit);
// Bytes that ReadQifDeposit reads as these entries and this date.
std::string WriteQifDeposit(const std::vector<QifEntry>& entries, const std::string& date);

}  // namespace deposits
