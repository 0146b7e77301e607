// The fixture practice of the statement-data tests: the month files JAN05 to APR05 of
// fixtures/statements (March shown, April next), two groups, clients with one and with two
// insurers, and deposit files written here byte by byte in the deposit layout (a 366-record
// index of length and 1-based position, amount and text lines in the data file).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/month_load.h"
#include "statements/statement_work.h"
#include "support/month_fixture.h"

namespace statement_test {

// One deposit day: month, day and its checks (amount, text).
struct DepositDay {
  int month, day;
  std::vector<std::pair<double, std::string>> checks;
  int lengthOverride = 0;  // a block length that runs past the end of the file
};

class StatementFixture : public testing_support::MonthFolderTest {
 protected:
  void SetUp() override {
    Prepare(30);
    for (const char* name : {"JAN05.CAL", "FEB05.CAL", "MAR05.CAL", "APR05.CAL"}) Write(name, Fixture(name));
    st.tables.StartWeekDate() = "03/14/2005";
    Show(1, 3, 2005);
    Show(2, 4, 2005);
    st.main.NextMonth = 4;
    st.main.NextMonthYear = 2005;
    st.record.ClientLines.assign(190, "");
    auto& l = st.clients;
    l.ListCount = 2;
    l.ListFiles.Set(1, "GP:TUES");
    l.ListEntries[1] = "GP:TUES Tuesday group: ABC, ONE";
    l.ListFiles.Set(2, "GP:WED");
    l.ListEntries[2] = "GP:WED ABCDE,TWO";
    screen.messagesShown.clear();
  }

  static std::string Fixture(const std::string& name) {
    std::ifstream f(std::string(KEVRA_FIXTURES) + "/statements/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  void Show(int which, int month, int year) {
    st.grid.LoadMode = static_cast<int16_t>(which);
    st.grid.LoadMonth = static_cast<int16_t>(month);
    st.grid.LoadYear = static_cast<int16_t>(year);
    calendar_data::LoadCalendarFile(st.MonthLoad(), static_cast<int16_t>(which));
  }

  // The period from start to end (four-digit years) of client `code`.
  statements::StatementWork Period(const std::string& code, int sm, int sd, int sy, int em, int ed, int ey) {
    st.statement.EngineClientCode = code;
    statements::StatementWork w;
    w.period.PeriodStartMonth = static_cast<int16_t>(sm);
    w.period.PeriodStartDay = static_cast<int16_t>(sd);
    w.period.PeriodStartYear = static_cast<int16_t>(sy);
    w.PeriodEndMonth = w.ScanEndMonth = static_cast<int16_t>(em);
    w.PeriodEndDay = static_cast<int16_t>(ed);
    w.PeriodEndYear = static_cast<int16_t>(ey);
    w.CutoffMonth = w.PeriodEndMonth;
    w.CutoffDay = w.PeriodEndDay;
    w.CutoffYear = w.PeriodEndYear;
    return w;
  }

  // checks<yy>.dir and checks<yy>.dat as the deposit files lay them out.
  void WriteDeposits(int yy, const std::vector<DepositDay>& days) {
    static constexpr int kStart[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    std::string index(366 * 6, '\0'), data;
    for (const DepositDay& d : days) {
      std::string block;
      for (const auto& [amount, text] : d.checks) block += base::StrNum(amount) + " \r\n" + text + "\r\n";
      const int record = kStart[d.month] + d.day + (d.month > 2 ? 1 : 0);
      const int length = d.lengthOverride ? d.lengthOverride : static_cast<int>(block.size());
      const int position = static_cast<int>(data.size()) + 1;
      char* r = index.data() + (record - 1) * 6;
      r[0] = static_cast<char>(length & 0xFF);
      r[1] = static_cast<char>(length >> 8);
      for (int i = 0; i < 4; ++i) r[2 + i] = static_cast<char>((position >> (8 * i)) & 0xFF);
      data += block;
    }
    const std::string tag = (yy < 10 ? "0" : "") + std::to_string(yy);
    Write("checks" + tag + ".dir", index);
    Write("checks" + tag + ".dat", data);
  }

  // The loaded checks as "m/d/yyyy text" from index 1 to ScanEntryEnd - 1.
  std::vector<std::string> Loaded() const {
    std::vector<std::string> out;
    const auto& s = st.deposits;
    for (int i = 1; i < st.statement.ScanEntryEnd; ++i) {
      const auto k = static_cast<size_t>(i);
      out.push_back(std::to_string(s.CheckMonth[k]) + "/" + std::to_string(s.CheckDay[k]) + "/" +
                    std::to_string(s.CheckYear[k]) + " " + std::string(s.CheckTexts[k]));
    }
    return out;
  }

  int MessagesWith(const std::string& part) const {
    int n = 0;
    for (const auto& m : screen.messagesShown) n += m.text.find(part) != std::string::npos;
    return n;
  }
};

}  // namespace statement_test
