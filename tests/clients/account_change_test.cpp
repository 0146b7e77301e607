/*
 * Runs requests against a client's stored history, one table row at a time, to check how a letter
 * with its marks brings an old record back into the client's lines or drops the newer part of the
 * history. Each row starts from the same seeded lines, makes one ApplyAccountChangeRecord call and
 * compares the arguments it changed, the statement state and the client lines with the row's
 * expectations. Lines a row does not mention are compared too, so a stray write fails it. A second
 * test pins the line numbers of the history records, which the seeding itself relies on.
 */
#include "clients/account_change.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "statements/statement_state.h"

namespace {

// The parts of the program's state these tests use: frame's own, the client record and the
// statement's state.
struct TestState : frame::FrameState {
  clients::ClientRecordState record;
  statements::StatementState statement;
};

using clients::AccountChangeDataLine;
using clients::AccountChangeDatesLine;
using clients::kClientFileLines;
using Lines = std::map<int, std::string>;

const std::string E = base::Chr(250);

// A data line: seven ":" fields, then the copay and the sixteen fees each ended by chr(250),
// then the insurer #2 portion.
std::string Data(const std::string& head, const std::string& copay, const std::vector<std::string>& fees,
                 const std::string& tail) {
  // An empty fee still gets its chr(250), so the fees after it keep their places.
  std::string s = head + ":" + copay + E;
  for (const auto& f : fees) s += f + E;
  return s + tail;
}
std::vector<std::string> Fees(std::string f38, std::string f39, std::string f48, std::string f111) {
  std::vector<std::string> v(16);
  v[0] = f38, v[1] = f39, v[9] = f48, v[10] = f111;
  return v;
}

const Lines kRecord = {
    {5, "20%"},       {11, "05/31/10"}, {15, "100"},   {16, "05/31/10"}, {18, "50"},   {19, "0"},
    {20, "500"},      {21, "0"},        {29, "@BLUEC"}, {30, "PO Box 9"}, {31, "Albany"}, {38, "90"},
    {39, "75"},       {47, "90801"},    {48, "150"},   {49, "0"},        {67, "@MEDI"}, {68, "1 Gov St"},
    {69, "Capital"}, {73, "05/31/10"}, {111, "55"}};

// The history: A to E and the three oldest records 29 to 31.
Lines History() {
  Lines h;
  auto put = [&](int k, const std::string& dates, const std::string& data) {
    h[AccountChangeDatesLine(k)] = dates;
    h[AccountChangeDataLine(k)] = data;
  };
  put(1, "05/01/10:04/30/10:04/30/10:90802:April" + E + ":@AETNA:@MEDICARE",
      Data("40:100:0:50:0:400:0", "25%", Fees("80>70", "60:5", "140", "50"), ""));
  put(2, "04/01/10:03/31/10:03/30/10:90803:March" + E + ":@bluec:@",
      Data("30:80:10:20:5:300:100", "20%+100", Fees("85", "70", "150", "56"), "0.5" + E));
  put(3, "03/01/10:02/28/10:02/28/10::Feb" + E, Data("20:60:5:0:0:0:0", "", Fees("", "", "", ""), ""));
  // The leading 9 here and in the next record must be recalculated by a move: C-- expects 170 (200
  // less 30) and then 50 (100 less 30 and 20).
  put(4, "02/01/10:01/31/10::::", "9:200:30:0:0:0:0:");
  put(5, "01/01/10:12/31/09::::", "9:100:20:0:0:0:0:");
  put(29, "old 29", "1:70:10:0:0:0:0:");
  put(30, "old 30", "1:40:50:0:0:0:0:");
  // Without a colon there are no fields to recalculate, so a move must carry this line over
  // unchanged.
  put(31, "old 31", "no colon here");
  return h;
}

// A wantBalance of -1 means the balance is left alone, because the test starts it at -1. A
// wantFlag of -1 is a real result, because the flag starts at the row's own value.
struct ChangeCase {
  const char* what;
  std::string request;
  double flag;
  std::string wantRequest;
  double wantFlag, wantBalance;
  int16_t wantChanged;
  std::string wantText;  // the statement text afterwards
  Lines want;            // lines that must hold these values
  bool historyMoved;     // history lines not in `want` are empty (else: as before)
};

TEST(ApplyAccountChangeRecord, OneHistory) {
  const double R = clients::kRestoreEverything;
  const Lines bRestored = {{5, "20%+100"}, {38, "85"}, {39, "70"}, {40, ""}, {48, "150"}, {111, "56"}, {49, "0.5"}};
  // The first map is taken by value, so bRestored stays intact for the next row. On a shared line
  // the second map wins.
  auto with = [](Lines a, const Lines& b) {
    for (const auto& [n, v] : b) a[n] = v;
    return a;
  };
  const std::vector<ChangeCase> cases = {
      {"B with dates and balances", "B", R, "04/01/2010", 80, 80, 1, "March",
       with(bRestored, {{16, "04/01/10"}, {11, "03/31/10"}, {73, "03/30/10"}, {15, "80"}, {18, "20"}, {19, "5"},
                        {20, "300"}, {21, "100"}, {47, "90803"}, {29, "@BLUEC"}, {30, "PO Box 9"}, {67, "@MEDI"},
                        {68, "1 Gov St"}}),
       false},
      {"B with another flag", "B", 7, "04/01/2010", 7, -1, 1, "March",
       with(bRestored, {{47, "90803"}, {16, "05/31/10"}, {15, "100"}}), false},
      {"B- restores copay and fees", "B-", R, "04/01/2010", -1, -1, 1, "current", with(bRestored, {{47, "90801"}}),
       false},
      {"A changes both carriers", "A", 0, "05/01/2010", 0, -1, 1, "April",
       {{29, "@AETNA"}, {30, ""}, {31, ""}, {67, "@MEDICARE"}, {68, ""}, {69, ""}, {5, "25%"}, {38, "80>70"},
        {39, "60:5"}, {48, "140"}, {111, "50"}, {47, "90802"}, {49, ""}},
       false},
      {"B@ takes neither carriers nor data", "B@", R, "04/01/2010", -1, -1, 1, "March",
       {{16, "04/01/10"}, {11, "03/31/10"}, {73, "03/30/10"}, {47, "90801"}, {38, "90"}, {15, "100"}}, false},
      {"B@- changes nothing", "B@-", R, "04/01/2010", -1, -1, 0, "current", {}, false},
      {"C-- moves D up to A", "C--", 0, "00/01/00", 0, -1, 0, "current",
       {{103, "02/01/10:01/31/10::::"}, {104, "170:200:30:0:0:0:0:"}, {105, "01/01/10:12/31/09::::"},
        {106, "50:100:20:0:0:0:0:"}, {177, "old 29"}, {178, "1:70:10:0:0:0:0:"}, {179, "old 30"},
        {180, "1:40:50:0:0:0:0:"}, {181, "old 31"}, {182, "no colon here"}},
       true},
      {"^-- keeps the three oldest as A to C", "^--", 0, "00/01/00", 0, -1, 0, "current",
       {{103, "old 29"}, {104, "60:70:10:0:0:0:0:"}, {105, "old 30"}, {106, "0:40:50:0:0:0:0:"}, {107, "old 31"},
        {108, "no colon here"}},
       true},
      {"a lower-case letter changes nothing", "b", R, "", R, -1, 0, "current", {}, false},
      {"a mark below A changes nothing", "1--", R, "", R, -1, 0, "current", {}, false},
      {"an empty request does nothing", "", R, "", R, -1, 0, "current", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestState st;
    base::InitTextTables(st.tables);
    // Element n holds line n, so one element more than the line count is needed and element 0 is
    // no line.
    st.record.ClientLines.assign(kClientFileLines + 1, "");
    for (const auto& [n, v] : kRecord) st.record.ClientLines[n] = v;
    for (const auto& [n, v] : History()) st.record.ClientLines[n] = v;
    // This has to be a copy, since the call changes ClientLines in place.
    const std::vector<std::string> before = st.record.ClientLines;
    st.statement.GroupMemberList = "current";
    std::string request = c.request;
    double flag = c.flag, balance = -1, primary = -1, secondary = -1;
    clients::ApplyAccountChangeRecord(st, st.record.ClientLines, st.statement, request, flag, balance, primary,
                                      secondary);
    EXPECT_EQ(request, c.wantRequest);
    EXPECT_EQ(flag, c.wantFlag);
    EXPECT_EQ(balance, c.wantBalance);
    // 20 and 5 are the fourth and fifth fields of record 2's data line.
    EXPECT_EQ(primary, c.wantBalance == 80 ? 20 : -1);
    EXPECT_EQ(secondary, c.wantBalance == 80 ? 5 : -1);
    EXPECT_EQ(st.statement.ClientFeesChanged, c.wantChanged);
    EXPECT_EQ(st.statement.GroupMemberList, c.wantText);
    for (int n = 0; n <= kClientFileLines; ++n) {
      const auto w = c.want.find(n);
      if (w != c.want.end()) {
        EXPECT_EQ(st.record.ClientLines[n], w->second) << "line " << n;
      } else {
        const bool history = (n >= 103 && n <= 108) || n >= 133;
        EXPECT_EQ(st.record.ClientLines[n], c.historyMoved && history ? std::string() : before[n]) << "line " << n;
      }
    }
  }
}

TEST(ApplyAccountChangeRecord, RecordPlaces) {
  const std::vector<std::pair<int, int>> cases = {{1, 103}, {2, 105}, {3, 107}, {4, 133}, {26, 177}, {31, 187}};
  for (const auto& [k, line] : cases) {
    EXPECT_EQ(AccountChangeDatesLine(k), line) << k;
    EXPECT_EQ(AccountChangeDataLine(k), line + 1) << k;
  }
}

}  // namespace
