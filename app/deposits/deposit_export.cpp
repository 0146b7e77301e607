/*
 * Turns a day's checks into a QIF and an IIF file and keeps the running numbers for the next
 * export. The settings line is parsed into a request and resolved to a folder, with the user asked
 * again while that folder cannot be written to. The checks then pass one by one through a
 * derivation of amount, memo, name and category, and both files are built in memory from the same
 * fields. The new numbers are stored last, so a failed or skipped export leaves them as they were.
 */
#include "deposits/deposit_export.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/dates.h"
#include "base/text.h"
#include "deposits/deposit_store.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "intake_fees/procedure_fee.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "frame/settings.h"

namespace deposits {

namespace {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::UCase;

std::string Padded(double amount) {
  std::string t;
  intake_fees::FormatAmount(amount, t);
  return t;
}

std::string Trimmed(double amount) { return base::LTrim(Padded(amount)); }

// An IIF amount: the importing side reads plain numbers, so no thousands separators.
std::string Plain(const std::string& amountText) {
  std::string t;
  for (char c : amountText)
    if (c != ',') t += c;
  return t;
}

// The same amount with its sign turned ("40.00" and "-40.00"), so that a transaction and its
// split add up to zero whatever the sign of the check.
std::string Negated(const std::string& amountText) {
  return !amountText.empty() && amountText[0] == '-' ? amountText.substr(1) : "-" + amountText;
}

// Rounds to the nearest whole number, so "12.5" gives 13. A value that is negative, not a number
// or above 2e9 restarts the numbering at 1; the upper bound also keeps the cast within a 32-bit
// long.
long ReadNumber(const std::string& text) {
  const double v = std::floor(base::Val(text) + 0.5);
  if (!(v >= 0) || v > 2e9) return 1;
  return static_cast<long>(v);
}

bool EndsWithSeparator(const std::string& s) { return !s.empty() && (s.back() == '\\' || s.back() == '/'); }

// The folder text to write back and the folder of this system it names.
struct ExportFolder {
  std::string text;
  std::string path;
};

// For "Y" or "Y@..." the text shown may be the folder typed in UserData[0], but the path is
// DataFolder either way. Other text gets a closing separator in its own style, a slash if it
// already holds one and a backslash otherwise, before it is mapped to a path.
ExportFolder ResolveFolder(const frame::Settings& settings, const std::string& part) {
  const std::string up = UCase(part);
  if (up == "Y" || Left(up, 2) == "Y@") {
    const std::string& typed = settings.UserData[0];
    return {typed.empty() ? settings.DataFolder : typed, settings.DataFolder};
  }
  std::string text = part;
  if (!EndsWithSeparator(text)) text += text.find('/') != std::string::npos ? "/" : "\\";
  return {text, platform::MapFolderText(text, settings.ProgramFolder)};
}

bool FolderUsable(const std::string& path) {
  return platform::FolderExists(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string Tab(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '\t';
    line += fields[i];
  }
  return line;
}

}  // namespace

ExportRequest ReadExportLine(const std::string& line) {
  ExportRequest r;
  const std::string up = UCase(line);
  // A single character other than Y means no export, as does NO in upper or lower case.
  r.wanted = up == "Y" || (Len(line) >= 2 && up != "NO");
  if (!r.wanted) return r;
  r.folderPart = line;
  // For "C:\Q\@T12 @D15", @T is found at 6, so the transaction is 12 and the folder part is the
  // five characters before it. The search for @D starts behind the @T and gives 15. With nothing
  // after a mark, its default of 1 stays.
  const int t = InStr(line, "@T");
  const bool hasT = t > 0 && Len(line) > t + 1;
  if (hasT) {
    r.transaction = ReadNumber(Mid(line, t + 2, 10));
    r.folderPart = Left(line, t - 1);
  }
  const int d = InStr(hasT ? t + 2 : 2, line, "@D");
  if (d > 0 && Len(line) > d + 1) r.split = ReadNumber(Mid(line, d + 2, 10));
  return r;
}

ExportFields DeriveExportFields(const std::string& original, double amount, bool cashIncluded,
                                const std::string& clientTerm) {
  ExportFields f;
  std::string text = original;
  int start = 1;
  std::string suffix;
  f.amountText = Trimmed(amount);
  const char kind = text.empty() ? '\0' : text[0];
  // For "$Smith:2/28" with 20.00 and cash left out, the amount becomes "0", the memo holds the
  // padded amount and "2/28", the payee is "Smith" and the category is the client term, a colon
  // and "Smith/cash".
  if (kind == '$') {
    suffix = "/cash";
    start = 2;
    if (!cashIncluded) {
      f.memo = "$" + Padded(amount);
      f.amountText = "0";
      f.amountInMemo = true;
    }
  }
  if (kind == '@') {
    suffix = "/ins";
    start = 2;
  }
  const int colon = InStr(text, ":");
  if (colon > 0) {
    // Cash left out of the deposit carries its amount in the memo; a comment goes after it
    // instead of taking its place.
    const std::string comment = Mid(text, colon + 1, 15);
    if (!f.amountInMemo) f.memo = comment;
    else if (!comment.empty()) f.memo += " " + comment;
    text = Left(text, colon - 1);
  }
  std::string head = clientTerm;
  f.name = text;
  // Clearing the text leaves the payee empty, so the category comes out as "non-clin:" and loses
  // its colon below. Name and memo must be taken before that.
  if (kind == '.') {
    suffix.clear();
    start = 2;
    head = "non-clin";
    f.memo = Mid(text, 2, 15);
    f.name = Mid(text, 2, 100);
    text.clear();
  }
  if (kind == '+') {
    suffix = "/adjust.";
    start = 2;
    f.memo = "$" + Padded(amount);
    f.amountText = "0";
    f.amountInMemo = true;
  }
  if (start == 1) suffix = "/clin. check";
  // A name too long for the 15 payee characters ends in a full stop: with start 2, a text over 16
  // characters gets it at index 15, the payee's last place. f.name was copied earlier and stays
  // whole.
  if (Len(text) > start + 14) text[static_cast<size_t>(start + 13)] = '.';
  f.payee = Mid(text, start, 15);
  f.category = head + ":" + f.payee + suffix;
  if (!f.category.empty() && f.category.back() == ':') f.category.pop_back();
  return f;
}

ExportResult ExportDayDeposit(frame::Settings& settings, frame::Screen& screen, const DepositStore& deposits,
                              int16_t first, int16_t count, int16_t month, int16_t day, int16_t year, double total) {
  frame::Settings& s = settings;
  ExportRequest req = ReadExportLine(s.UserData[48]);
  if (!req.wanted) return ExportResult::NotWanted;
  const std::string date = base::TwoDigits(month) + "/" + base::TwoDigits(day) + "/" + std::to_string(year);
  const std::string cash = UCase(s.UserData[49]);
  const bool cashIncluded = cash == "Y";

  ExportFolder folder = ResolveFolder(settings, req.folderPart);
  while (!FolderUsable(folder.path)) {
    screen.MessageBox(folder.text + " is an illegal path!", "", frame::kMbOk);
    bool cancelled = false;
    const std::string answer = screen.InputBox(
        "Press <CANCEL> to skip OR input path for QUICKEN or other Money Manager and then click <OK>.", "",
        folder.text, -1, -1, &cancelled);
    if (cancelled || answer.empty()) return ExportResult::Skipped;
    req.folderPart = answer;
    folder = ResolveFolder(settings, req.folderPart);
  }

  std::string account;
  const std::string& line10 = s.UserData[10];
  const int c10 = InStr(line10, ":");
  if (c10 > 0 && Len(line10) - c10 >= 2) {
    account = Mid(line10, c10 + 1, 90);
  } else if (InStr(UCase(s.UserData[48]), "QUICKBOOKS") > 0) {
    bool cancelled = false;
    const std::string answer = screen.InputBox(
        "To what account name in QUICKBOOKS do you want this deposit to go? (This account name may not "
        "necessarily exist yet in QUICKBOOKS.)",
        "", "", -1, -1, &cancelled);
    if (!cancelled && !answer.empty()) {
      account = answer;
      s.StoreLine(10, (c10 > 0 ? Left(line10, c10 - 1) : line10) + ":" + answer);
    }
  }

  std::vector<std::string> qif = {"!Type:Bank", "T" + Trimmed(total), "D" + date, "PKEVRA DEPOSIT"};
  std::vector<std::string> iif = {
      Tab({"!ACCNT", "NAME", "ACCNTTYPE"}),
      Tab({"ACCNT", "Professional Services", "INC"}),
      Tab({"!ACCNT", "NAME", "ACCNTTYPE"}),
      Tab({"ACCNT", "non-clinical", "INC"}),
      Tab({"!TRNS", "TRNSID", "TRANSTYPE", "DATE", "ACCNT", "NAME", "AMOUNT", "MEMO"}),
      Tab({"!SPL", "SPLID", "TRANSTYPE", "DATE", "ACCNT", "NAME", "AMOUNT", "PAYMETH", "MEMO"}),
      "!ENDTRNS"};
  long trns = req.transaction, spl = req.split;
  const DepositStore& d = deposits;
  // The range includes first + count itself, so it visits count + 1 slots unless the table's
  // bounds cut it short.
  for (int i = std::max<int>(first, 0); i <= first + count && i < kCheckTableSize; ++i) {
    const auto k = static_cast<size_t>(i);
    if (d.CheckAmounts[k] == 0) continue;
    const ExportFields f = DeriveExportFields(d.CheckTexts[k], d.CheckAmounts[k], cashIncluded, s.ClientTerm);
    // The transaction's own category comes from slot first alone, and is left out when that slot's
    // amount is 0.
    if (i == first) qif.push_back("L" + f.category);
    qif.push_back("S" + f.category);
    if (!f.memo.empty()) qif.push_back("E" + f.memo);
    qif.push_back("$" + f.amountText);
    const std::string amount = Plain(f.amountText);
    iif.push_back(Tab({"TRNS", std::to_string(trns), "PAYMENT", date, account, f.name, amount, f.category}));
    iif.push_back(Tab({"SPL", std::to_string(spl), "PAYMENT", date, "Accounts Receivable", f.name, Negated(amount),
                       "CHECK", f.amountInMemo ? f.memo : ""}));
    iif.push_back("ENDTRNS");
    ++trns;
    ++spl;
  }
  qif.push_back("^");

  platform::IoStatus io = platform::WriteTextLines(platform::JoinPath(folder.path, "RAZAVURI.qif"), qif);
  // The second file is tried only after the first was written, so io holds the first failure.
  if (io) io = platform::WriteTextLines(platform::JoinPath(folder.path, "RAZAVURI.iif"), iif);
  if (!io) {
    screen.MessageBox("The deposit of " + date + " was saved, but the export files in " + folder.text +
                          " could not be written: " + io.message + ". The export settings were kept.",
                      "", frame::kMbOk);
    return ExportResult::Failed;
  }
  // trns and spl already stand one past the last numbers used: starting at 12 with three checks
  // stores 15. A line that was "Y" is stored as the folder's text from here on.
  s.StoreLine(48, folder.text + "@T" + base::StrNum(static_cast<double>(trns)) + " @D" +
                      base::StrNum(static_cast<double>(spl)));
  return ExportResult::Written;
}

}  // namespace deposits
