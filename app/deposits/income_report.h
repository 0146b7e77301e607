// The yearly income report: the deposits of a year, or of some of its months, summed by kind
// of income and listed with subtotals per payor in DEPOSITS.<yy> in the data folder, which
// the user may then open in the text viewer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace deposits {

struct DepositStore;

// One line of the listing: a check, or one client's portion of a split insurance check.
struct ReportEntry {
  double amount = 0;
  std::string text;
  int16_t category = 0;  // 0 checks and cash, 1 non-professional income, 2 credit adjustment
  int16_t month = 0, day = 0;
};

// The entries of one stored check; insurance is the amount that counts as insurance.
// byClient: insurance checks that carry crediting notes are split into their portions.
std::vector<ReportEntry> ReportEntriesOf(const std::string& text, double amount, bool byClient, double& insurance);
// The same appended to `out`.
void AppendReportEntries(std::vector<ReportEntry>& out, std::string_view text, double amount, bool byClient,
                         double& insurance);

// "$" and the amount rounded to cents in the standard form, right-aligned in ten; a longer
// amount is printed whole after the "$".
std::string ReportMoney(double amount);

// The whole report file for entries already upper-cased and in listing order.
struct ReportTotals {
  double professional = 0, insurance = 0, cash = 0, adjustments = 0, nonProfessional = 0;
};
std::string ReportFileText(const std::vector<ReportEntry>& ordered, const ReportTotals& totals, int year);

// The report as command 802 runs it. result: 0, then the button chosen in the closing box,
// or the year when the report is viewed. It asks through frame's dialog, reads the year's
// deposits into the store (whose tables keep the report's entries), and sets the calendar
// window's cursor slot and, while the report is viewed, its text-edit flags.
void MakeIncomeReport(frame::FrameState& fs, frame::MainState& main, DepositStore& d, int16_t& result);

}  // namespace deposits
