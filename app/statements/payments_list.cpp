#include "statements/payments_list.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/dates.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "deposits/deposit_store.h"
#include "deposits/statement_form_controls.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/protocol.h"
#include "statements/period_state.h"
#include "statements/statement_deposits.h"
#include "statements/statement_parts.h"
#include "statements/statement_print.h"
#include "statements/statement_state.h"
#include "statements/statement_surface.h"

namespace statements {

using namespace base;

namespace {

constexpr int16_t kListDone = 3;

struct Date {
  int y = 0, m = 0, d = 0;
  bool operator==(const Date&) const = default;
};

// An ordering key of two dates (375 a year, 31 a month), the year left out when either is
// not set.
int Diff(const Date& a, const Date& b) {
  const int years = a.y <= 0 || b.y <= 0 ? 0 : 375 * (a.y - b.y);
  return years + 31 * (a.m - b.m) + (a.d - b.d);
}
bool After(const Date& a, const Date& b) { return Diff(a, b) > 0; }
bool OnOrAfterByParts(const Date& a, const Date& b) {
  if (a.y != b.y) return a.y > b.y;
  if (a.m != b.m) return a.m > b.m;
  return a.d >= b.d;
}

enum class Kind { kOwn, kCash, kAdjust, kInsurance, kInsuranceAdjust };

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `text` at `at` reads `upperCode` in any letter case.
bool NamesAt(std::string_view text, size_t at, std::string_view upperCode) {
  if (at > text.size() || text.size() - at < upperCode.size()) return false;
  for (size_t k = 0; k < upperCode.size(); ++k)
    if (Upper(text[at + k]) != upperCode[k]) return false;
  return true;
}

// Whether a check's text can credit the client of `upperCode` at all: the code alone or
// followed by ":" (after a "$" or "+" too), or ":" code "=" in an insurance check. A run over
// the selection examines every check of the scan for every client, and most checks are
// passed over on this test alone, without the texts being copied.
bool MayNameClient(std::string_view text, std::string_view upperCode) {
  const size_t n = upperCode.size();
  if (text.size() == n && NamesAt(text, 0, upperCode)) return true;
  const size_t o = !text.empty() && (text[0] == '$' || text[0] == '+') ? 1 : 0;
  if (text.size() - o == n && NamesAt(text, o, upperCode)) return true;
  if (NamesAt(text, o, upperCode) && text.size() > o + n && text[o + n] == ':') return true;
  if (text.size() <= o || text[o] != '@') return false;
  for (size_t colon = text.find(':', o); colon != std::string_view::npos; colon = text.find(':', colon + 1))
    if (NamesAt(text, colon + 1, upperCode) && colon + 1 + n < text.size() && text[colon + 1 + n] == '=') return true;
  return false;
}

// Upper-cases like NamesAt, so that a code found by its key is one that MayNameClient accepts.
std::string UpperKey(std::string_view text, size_t at, size_t end) {
  std::string key(text.substr(at, end - at));
  for (char& c : key) c = Upper(c);
  return key;
}

// Every code without ":" or "=" for which MayNameClient(text, code) holds, but the empty
// one: the text whole, the text after "$" or "+", what comes before the first ":" after that
// and, in an insurance check, what lies between each ":" and the "=" after it. A code that
// holds ":" or "=" is looked for in the texts themselves.
void CodesNamedBy(std::string_view text, const std::function<void(std::string)>& add) {
  add(UpperKey(text, 0, text.size()));
  const size_t o = !text.empty() && (text[0] == '$' || text[0] == '+') ? 1 : 0;
  add(UpperKey(text, o, text.size()));
  const size_t first = text.find(':', o);
  if (first != std::string_view::npos) add(UpperKey(text, o, first));
  if (text.size() <= o || text[o] != '@') return;
  for (size_t colon = first; colon != std::string_view::npos;) {
    const size_t next = text.find(':', colon + 1), eq = text.find('=', colon + 1);
    if (eq != std::string_view::npos && (next == std::string_view::npos || eq < next)) add(UpperKey(text, colon + 1, eq));
    colon = next;
  }
}

// Whether the checks by client can answer for `upperCode`.
bool IndexedCode(std::string_view upperCode) {
  return !upperCode.empty() && upperCode.find_first_of(":=") == std::string_view::npos;
}

}  // namespace

// Checks 1 .. end - 1 of the scan's tables as a run over many clients needs them: a client's
// batch examines the first check of each date and the checks that may name the client, and
// passes over the rest without a look at their texts.
struct ChecksByClient {
  // The tables and the end it was made for.
  const deposits::CheckText* texts = nullptr;
  size_t size = 0;
  int end = 0;
  std::vector<int> dateStarts;  // check 1 and each check dated otherwise than the one before
  // Each of them as the batch compares dates, for a quick pass over a run of them: the day
  // counted at 375 a year and 31 a month, the same without the year, and the date by its
  // parts. They serve only when every year is set (the comparisons leave out a year that is
  // not).
  std::vector<int> dayKeys, monthDayKeys;
  std::vector<int64_t> partKeys;
  bool yearsSet = true;
  std::unordered_map<std::string, std::vector<int>> byCode;

  static int DayKey(const Date& d) { return 375 * d.y + 31 * d.m + d.d; }
  static int MonthDayKey(const Date& d) { return 31 * d.m + d.d; }
  static int64_t PartKey(const Date& d) {
    return (static_cast<int64_t>(d.y) << 32) | (static_cast<int64_t>(d.m + 32768) << 16) | (d.d + 32768);
  }

  bool MadeFor(const deposits::DepositStore& store, int scanEnd) const {
    return texts == store.CheckTexts.data() && size == store.CheckTexts.size() && end == scanEnd;
  }

  static std::shared_ptr<const ChecksByClient> Make(const deposits::DepositStore& store, int scanEnd) {
    auto index = std::make_shared<ChecksByClient>();
    index->texts = store.CheckTexts.data();
    index->size = store.CheckTexts.size();
    index->end = scanEnd;
    const int limit = std::min(scanEnd, static_cast<int>(store.CheckTexts.size()));
    int i = 1;
    const auto add = [&index, &i](std::string key) {
      if (key.empty()) return;
      std::vector<int>& checks = index->byCode[std::move(key)];
      if (checks.empty() || checks.back() != i) checks.push_back(i);
    };
    for (; i < limit; ++i) {
      const auto k = static_cast<size_t>(i);
      if (i == 1 || store.CheckDay[k] != store.CheckDay[k - 1] || store.CheckMonth[k] != store.CheckMonth[k - 1] ||
          store.CheckYear[k] != store.CheckYear[k - 1]) {
        const Date d{store.CheckYear[k], store.CheckMonth[k], store.CheckDay[k]};
        if (d.y <= 0) index->yearsSet = false;
        index->dateStarts.push_back(i);
        index->dayKeys.push_back(DayKey(d));
        index->monthDayKeys.push_back(MonthDayKey(d));
        index->partKeys.push_back(PartKey(d));
      }
      CodesNamedBy(store.CheckTexts[k].view(), add);
    }
    return index;
  }
};

namespace {

class PaymentsCollector {
 public:
  PaymentsCollector(const StatementParts& st, StatementWork& w) : st_(st), w_(w), r_(w.payments) {}

  void Run() {
    r_ = PaymentsResult{};
    StatementState& s = st_.statement;
    if (!(s.ScanEntryEnd == 0 && s.DepositScanSkipped == 0)) {
      s.EngineClientCode = UCase(s.EngineClientCode);
      code_ = s.EngineClientCode;
      if (s.DepositScanSkipped == 1) {
        DayByDay();
      } else {
        w_.ScanDay = w_.shared.LastDepDay;
        w_.ScanMonth = w_.shared.LastDepMonth;
        w_.ScanYearLoaded = w_.period.LastDepYear;
        SetThrough(Start());
        if (IndexedCode(code_)) IndexedBatch();
        else Batch();
      }
    }
    if (!r_.PaymentsText.empty()) r_.PaymentsText = "Payments and adjustments: " + std::string("\r") + r_.PaymentsText;
    r_.CollectionState = kListDone;
  }

 private:
  Date Start() const { return {w_.period.LastDepYear, w_.shared.LastDepMonth, w_.shared.LastDepDay}; }
  Date Through() const { return {w_.PaymentsThroughYear, w_.PaymentsThroughMonth, w_.PaymentsThroughDay}; }
  void SetThrough(const Date& d) {
    w_.PaymentsThroughYear = static_cast<int16_t>(d.y);
    w_.PaymentsThroughMonth = static_cast<int16_t>(d.m);
    w_.PaymentsThroughDay = static_cast<int16_t>(d.d);
  }
  Date LastVisit() const {
    const auto k = static_cast<size_t>(w_.LastPeriodVisit >= 0 && w_.LastPeriodVisit < kVisitSlots ? w_.LastPeriodVisit : 0);
    return {w_.visits.VisitYear[k], w_.visits.VisitMonth[k], w_.visits.VisitDay[k]};
  }
  Date Cutoff() const { return {w_.CutoffYear, w_.CutoffMonth, w_.CutoffDay}; }
  const std::string& Line(size_t n) const { return st_.record.ClientLines[n]; }

  // Checks 1 .. ScanEntryEnd - 1 of the tables. A check that cannot be the client's and
  // bears the date of the check before it changes nothing (the date's effects on the list
  // were had at the first check of that date): it is passed over.
  void Batch() {
    const deposits::DepositStore& store = st_.deposits;
    const int end = st_.statement.ScanEntryEnd;
    bool lastPassed = false;
    for (int i = 1; i < end && i < static_cast<int>(store.CheckTexts.size()); ++i) {
      const auto k = static_cast<size_t>(i);
      const bool names = MayNameClient(store.CheckTexts[k].view(), code_);
      const bool sameDate = i > 1 && store.CheckDay[k] == store.CheckDay[k - 1] &&
                            store.CheckMonth[k] == store.CheckMonth[k - 1] && store.CheckYear[k] == store.CheckYear[k - 1];
      if (!names && sameDate) {
        lastPassed = true;
        continue;
      }
      lastPassed = false;
      if (!Examine(i, names)) return;
    }
    // Every check examined clears the credit of the one before.
    if (lastPassed) r_.CurrentCredit = 0;
  }

  // The same batch over the scan's checks by client, made once for the call: the checks it
  // passes over are those Batch passes over.
  void IndexedBatch() {
    const deposits::DepositStore& store = st_.deposits;
    const int end = st_.statement.ScanEntryEnd;
    const int limit = std::min(end, static_cast<int>(store.CheckTexts.size()));
    if (limit <= 1) return;
    if (!w_.checksByClient || !w_.checksByClient->MadeFor(store, end)) w_.checksByClient = ChecksByClient::Make(store, end);
    const ChecksByClient& index = *w_.checksByClient;
    static const std::vector<int> kNone;
    const auto found = index.byCode.find(code_);
    const std::vector<int>& mine = found == index.byCode.end() ? kNone : found->second;
    size_t a = 0, b = 0;
    const std::vector<int>& dates = index.dateStarts;
    const Date v = LastVisit(), t = Cutoff();
    int last = 0;
    for (;;) {
      // Other clients' dates before the cut-off, while the list is open, change nothing but
      // the date examined, whether a day after the last visit was seen and the date the
      // payments are taken through: a run of them is passed over with a look at its dates
      // alone, and its last date examined, which leaves the list as examining each would.
      if (r_.CollectionState <= 1) {
        const int before = b < mine.size() ? std::min(limit, mine[b]) : limit;
        size_t k = a;
        bool afterVisit = false;
        if (index.yearsSet && t.y > 0) {
          // The same comparisons through the keys: with both years set Diff is the difference
          // of the day keys, with the visit's year not set that of the month-day keys.
          const int cutDay = ChecksByClient::DayKey(t);
          const int64_t cutParts = ChecksByClient::PartKey(t);
          const bool visitYear = v.y > 0;
          const int visitKey = visitYear ? ChecksByClient::DayKey(v) : ChecksByClient::MonthDayKey(v);
          const auto quiet = [&](size_t j) { return index.dayKeys[j] <= cutDay && index.partKeys[j] < cutParts; };
          const auto afterV = [&](size_t j) { return (visitYear ? index.dayKeys[j] : index.monthDayKeys[j]) > visitKey; };
          if (a < dates.size() && dates[a] < before && quiet(a))
            while (k + 1 < dates.size() && dates[k + 1] < before && quiet(k + 1)) {
              afterVisit = afterVisit || afterV(k);
              ++k;
            }
        } else if (a < dates.size() && dates[a] < before && QuietDate(dates[a], t)) {
          while (k + 1 < dates.size() && dates[k + 1] < before && QuietDate(dates[k + 1], t)) {
            afterVisit = afterVisit || After(DateOf(dates[k]), v);
            ++k;
          }
        }
        if (k > a) {
          if (afterVisit) seenAfterVisit_ = true;
          a = k;
        }
      }
      int i = limit;
      if (a < dates.size()) i = std::min(i, dates[a]);
      if (b < mine.size()) i = std::min(i, mine[b]);
      if (i >= limit) break;
      if (a < dates.size() && dates[a] == i) ++a;
      const bool names = b < mine.size() && mine[b] == i;
      if (names) ++b;
      if (!Examine(i, names)) return;
      last = i;
    }
    // As in Batch: the last check passed over clears the credit of the one examined before.
    if (last != limit - 1) r_.CurrentCredit = 0;
  }

  Date DateOf(int i) const {
    const deposits::DepositStore& store = st_.deposits;
    const auto k = static_cast<size_t>(i);
    return {store.CheckYear[k], store.CheckMonth[k], store.CheckDay[k]};
  }
  // A check dated before the cut-off, which Examine takes without a look at the list's state.
  bool QuietDate(int i, const Date& cutoff) const {
    const Date c = DateOf(i);
    return !After(c, cutoff) && !OnOrAfterByParts(c, cutoff);
  }

  // One check; false ends the batch.
  bool Examine(int i, bool names) {
    const deposits::DepositStore& store = st_.deposits;
    const auto k = static_cast<size_t>(i);
    const std::string_view text = store.CheckTexts[k].view();
    const Date c{store.CheckYear[k], store.CheckMonth[k], store.CheckDay[k]};
    const Date v = LastVisit(), t = Cutoff();
    int16_t& state = r_.CollectionState;
    r_.CurrentCredit = 0;
    if (!(c == examined_)) {
      examined_ = c;
      if (After(c, v)) {
        if (After(c, t) && seenAfterVisit_) state = 2;
        seenAfterVisit_ = true;
      }
    }
    if (state > 1 && !(c == Through())) return false;
    bool toMatch = false;
    if (After(c, t)) {
      if (!Trim(w_.shared.PaymentCutoffText).empty()) return false;
      if (state == 0) {
        afterCut_ = 1;
        toMatch = true;
      }
    }
    if (!toMatch && OnOrAfterByParts(c, t)) {
      afterCut_ = 1;
      const Date p = Through();
      const bool keepOn = (state <= 1 && Diff(p, v) <= 0) || c == p;
      if (!keepOn && Diff(t, p) <= 0) return false;
    }
    SetThrough(c);
    if (names) Match(i, std::string(text), Left(text, 1), c);
    return true;
  }

  void Match(int i, const std::string& text, const std::string& first, const Date& c) {
    std::string u = UCase(text);
    const bool cashOrAdjust = first == "$" || first == "+";
    Kind kind = first == "$" ? Kind::kCash : first == "+" ? Kind::kAdjust : Kind::kOwn;
    if (cashOrAdjust) {
      if (Mid(u, 2) == code_) {
        Take(i, c, kind, "", 0);
        return;
      }
      if (Mid(u, 2, 1) == "@") {
        u = Mid(u, 2);
        InsurerSearch(i, c, u, Kind::kInsuranceAdjust);
        return;
      }
    }
    if (u == code_) {
      Take(i, c, kind, "", 0);
      return;
    }
    const int o = cashOrAdjust ? 1 : 0;
    if (Mid(u, o + 1, Len(code_) + 1) == code_ + ":") {
      Take(i, c, kind, Mid(u, o + Len(code_) + 2), 0);
      return;
    }
    if (first == "@") InsurerSearch(i, c, u, Kind::kInsurance);
  }

  // The entries ":" code "=" amount [" " note] of an insurance check.
  void InsurerSearch(int i, const Date& c, const std::string& u, Kind kind) {
    const std::string key = ":" + code_ + "=";
    int from = 1;
    for (;;) {
      const int p = InStr(from, u, key);
      if (p == 0) return;
      from = p + 1;
      const int amountAt = p + Len(key);
      const int b = InStr(amountAt + 1, u, " ");
      // The amount ends at the blank before its note: the number reader skips blanks, and a
      // note of digits ("96 2/28") would otherwise join the amount.
      const double credit = Val(b > 0 ? Mid(u, amountAt, b - amountAt) : Mid(u, amountAt));
      if (credit == 0) return;
      const int n = Len(u);
      int e = InStr(amountAt + 1, u, "=");
      if (e == 0) e = n + 2;
      int close = b > 0 ? InStr(b + 1, u, ":") : 0;
      if (close == 0) close = n + 1;
      std::string note;
      if (close - b - 1 > 0 && b > 0 && e > b) note = ":" + Mid(u, b + 1, close - b - 1);
      Take(i, c, kind, note, credit, u);
      if (kind != Kind::kInsurance) return;
    }
  }

  void Take(int i, const Date& c, Kind kind, const std::string& note, double credit, const std::string& u = "") {
    const deposits::DepositStore& store = st_.deposits;
    const double amount = store.CheckAmounts[static_cast<size_t>(i)];
    r_.CollectionState = static_cast<int16_t>(r_.CollectionState + afterCut_);
    if (amount == 0 || !After(c, Start())) return;
    SetThrough(c);
    r_.CurrentCredit = credit;
    double shown = amount;
    std::string label;
    if (credit == 0) {
      r_.LastOwnMonth = static_cast<int16_t>(c.m);
      r_.LastOwnDay = static_cast<int16_t>(c.d);
      r_.LastOwnYear = static_cast<int16_t>(c.y);
      r_.ClientPayments += amount;
    } else {
      shown = credit;
      label = CreditInsurer(u, credit);
    }
    // The line is written onto the end of the list itself.
    std::string& line = r_.PaymentsText;
    line.append(static_cast<size_t>(std::max(0, static_cast<int>(st_.statement.StatementIndent))), ' ');
    line += FormatDollars(shown);
    line += " on ";
    line += StrNumNoBlank(c.m);
    line += '/';
    line += StrNumNoBlank(c.d);
    line += '/';
    line += StrNumNoBlank(c.y);
    if (note.empty()) {
      line += ' ';
    } else {
      line += ':';
      line += MarkupSafeText(note);
    }
    switch (kind) {
      case Kind::kInsurance: line += label; break;
      case Kind::kInsuranceAdjust:
        line += label;
        line += " (Adjust.) ";
        break;
      case Kind::kAdjust: line += "(Adjust.) "; break;
      case Kind::kCash: line += "(Cash) "; break;
      case Kind::kOwn: break;
    }
    line += '\r';
  }

  // Adds an insurance credit to insurer #1 or #2 and gives the label of its line.
  std::string CreditInsurer(const std::string& u, double credit) {
    std::vector<std::string>& L = st_.record.ClientLines;
    const std::string payer = Left(u, InStr(u, ":"));
    const std::string l29 = L[29], l67 = L[67];
    std::string label = " (insurance:" + payer + " :credited to Ins. Co." +
                        (!l67.empty() || UCase(L[66]) == "Y" ? " #1)" : ")");
    bool second = false;
    if (Len(l29) < 2) {
      if (!l67.empty()) {
        second = true;
      } else if (l29.empty()) {
        st_.record.MarkUnnamedPrimaryCarrier();
        w_.PrimaryCarrier = "@";
      }
    } else if (Left(u, Len(l29)) == l29) {
      label = "(" + l29 + ") ";
    } else {
      second = !l67.empty();
    }
    if (!second) {
      r_.Ins1Payments += credit;
    } else {
      r_.Ins2Payments += credit;
      label = !l67.empty() && Left(u, Len(l67)) == l67 ? "(" + l67 + ") "
                                                      : " (insurance:" + payer + " :credited to Ins. Co. #2)";
    }
    return MarkupSafeText(label);
  }

  // After a scan skipped for its length: each deposit day is loaded and examined alone.
  void DayByDay() {
    StatementState& s = st_.statement;
    const int16_t lastDepYear = w_.period.LastDepYear;
    if (w_.PeriodEndYear < w_.shared.WorkYear || w_.PeriodEndYear < lastDepYear) {
      TellIfCursorTooFarBack(st_, w_);
    } else {
      r_.CollectionState = 0;
      s.ScanFromMonth = w_.shared.LastDepMonth;
      s.ScanThroughMonth = w_.ScanEndMonth;
      deposits::LoadNextCheckAt(st_.deposits, 1);
      w_.ScanFirstEntry = 1;
      w_.shared.WorkYear = s.ScanFromYear = s.ScanLastYear = s.ScanYear = lastDepYear;
      w_.ScanDay = 0;
      w_.ScanExtraMonth = 0;
      w_.ScanMonthLimit = static_cast<int16_t>(w_.ScanEndMonth + 12 * (w_.PeriodEndYear - w_.shared.WorkYear));
      std::string week = st_.frame.tables.StartWeekDate();
      int16_t shownMonth = 0, shownDay = 0, shownYear = 0;
      ParseDateParts(week, shownMonth, shownDay, shownYear);
      int16_t m = 0, y = 0;
      for (int i = w_.shared.LastDepMonth; i <= w_.ScanMonthLimit; ++i) {
        MonthOfScanIndex(i, w_.shared.WorkYear, m, y);
        s.ScanYear = s.ScanLastYear = y;
        const int days = base::DaysInMonth(m, y);
        for (int d = 1; d <= days; ++d) ReadDay(m, static_cast<int16_t>(d), y);
      }
      MonthOfScanIndex(w_.ScanMonthLimit + 1, w_.shared.WorkYear, m, y);
      s.ScanYear = y;
      w_.ScanExtraMonth = 1;
      if (!seenAfterVisit_) SetThrough({w_.ScanYearLoaded, w_.ScanMonth, w_.ScanDay});
      if (ReadsFollowingMonth(w_, m, y, shownMonth, shownYear)) {
        s.ScanThroughMonth = m;
        s.ScanLastYear = y;
        const int days = base::DaysInMonth(m, y);
        for (int d = 1; d <= days; ++d)
          if (ReadDay(m, static_cast<int16_t>(d), y)) break;
      }
    }
    if (st_.main.ReportFlags[frame::kFlagQuickSummary] != 1) SurfaceClear(st_.kevra);
  }

  // True when the day had deposits.
  bool ReadDay(int16_t m, int16_t d, int16_t y) {
    if (LoadDepositDay(st_, w_, m, d, y) == DepositDay::kNone) return false;
    // A year whose files did not open loaded nothing for the day.
    if (st_.deposits.EditEntryCount > 1) Batch();
    deposits::LoadNextCheckAt(st_.deposits, 1);
    return true;
  }

  const StatementParts& st_;
  StatementWork& w_;
  PaymentsResult& r_;
  std::string code_;
  Date examined_;
  bool seenAfterVisit_ = false;
  int16_t afterCut_ = 0;
};

}  // namespace

void CollectPaymentsAndAdjustments(const StatementParts& st, StatementWork& w) {
  PaymentsCollector collector(st, w);
  collector.Run();
}

void CollectPaymentsForStatement(const StatementParts& st, StatementWork& w) {
  if (st.claimPrint.WholeFormPrint == 1) {
    w.payments.CollectionState = kListDone;
    return;
  }
  CollectPaymentsAndAdjustments(st, w);
}

}  // namespace statements
