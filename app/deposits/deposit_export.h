// The exchange files written after each saved deposit for the practice's money-management
// software: RAZAVURI.qif (one split bank transaction) and RAZAVURI.iif (one payment per
// check), both replacing the previous export. Settings line 48 asks for the export and keeps
// the folder and the running transaction and split numbers; line 10 may name the account.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct Screen;
struct Settings;
}

namespace deposits {

struct DepositStore;

// Settings line 48 read as its parts.
struct ExportRequest {
  bool wanted = false;
  std::string folderPart;  // the folder text as typed ("Y" for the data folder)
  long transaction = 1;
  long split = 1;
};
ExportRequest ReadExportLine(const std::string& line48);

// The fields of one exported check.
struct ExportFields {
  std::string amountText;  // without leading blanks
  // Cash left out of the deposit and adjustments go out with amount 0; their memo then holds
  // "$", the padded amount and, for cash, a blank and the comment ("$    20.00 2/28"). The
  // IIF split carries that memo too.
  bool amountInMemo = false;
  std::string memo;
  std::string name;
  std::string payee;
  std::string category;
};
ExportFields DeriveExportFields(const std::string& text, double amount, bool cashIncluded,
                                const std::string& clientTerm);

enum class ExportResult { NotWanted, Written, Skipped, Failed };

// Writes both files for table entries first..first + count of the deposit of month/day/year
// with the export total. A folder that cannot hold the files is asked for again until the
// user skips; a failed write tells the user that the deposit itself was saved. Line 48 is
// rewritten (and the settings marked changed) only after both files were written.
ExportResult ExportDayDeposit(frame::Settings& settings, frame::Screen& screen, const DepositStore& deposits,
                              int16_t first, int16_t count, int16_t month, int16_t day, int16_t year, double total);

}  // namespace deposits
