/*
 * Checks the visits of the deposit screen against its payment lines, starting at the selected
 * visit. For each visit the payment list is walked from its item 1: a line is read for its insurer
 * mark and date, an insurance line's service list is split into dates and ranges, missing years
 * are filled in, and the dates are compared with the visit's. ScanFlag chooses between a scan,
 * which marks or prints uncovered visits, and a find, which stops at a client payment. The found
 * indexes in UnpaidVisitsState outlive the call, so repeating a find can go past its last hit.
 * Text positions count from 1, and 0 means not found.
 */
#include "clients/unpaid_visits.h"

#include <algorithm>

#include "clients/client_list.h"
#include "clients/unpaid_visits_state.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "base/dates.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "frame/print_link.h"
#include "frame/main_state.h"
#include "statements/statement_state.h"

namespace clients {

using namespace base;


namespace {

bool StartsWithDigit(const std::string& s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

// Everything after the first blank (nothing when there is none).
std::string DropFirstWord(const std::string& s) {
  int b = InStr(s, " ");
  return b == 0 ? std::string() : Trim(Mid(s, b + 1));
}

// The earliest of the given texts in s (searched upper-cased); 0 when none.
int Earliest(const std::string& s, std::initializer_list<const char*> finds, int& length) {
  std::string u = UCase(s);
  int best = 0;
  for (const char* f : finds) {
    int p = InStr(u, f);
    // On equal positions the text listed first wins; `length` is written only on a hit, so callers
    // set it beforehand.
    if (p > 0 && (best == 0 || p < best)) {
      best = p;
      length = static_cast<int>(std::char_traits<char>::length(f));
    }
  }
  return best;
}

// A year of 0 counts as no year. The optional outputs come in the order year, day, month, unlike
// ParseDateParts.
bool HasYear(const std::string& date, int16_t* yearOut = nullptr, int16_t* dayOut = nullptr,
             int16_t* monthOut = nullptr) {
  std::string d = date;
  int16_t m = 0, dd = 0, y = 0;
  base::ParseDateParts(d, m, dd, y);
  if (yearOut) *yearOut = y;
  if (dayOut) *dayOut = dd;
  if (monthOut) *monthOut = m;
  return y != 0;
}

// The sign of a comparison request: "-" first before second, "=" the same day.
char CompareDates(frame::FrameState& st, const std::string& first, const std::string& second) {
  std::string req = first + "\\\\" + second;
  frame::FixDateEntry(st, req);
  // FixDateEntry leaves its answer in `req`. The payment walk tests for '-' and '=' alone, so '?'
  // acts there like '+'.
  if (req.empty()) return '?';
  return req[0] == '-' || req[0] == '=' ? req[0] : '+';
}

// The visit item's amount after the n-th "$" (up to 10 characters); false when it has none.
bool AmountAfterDollar(const std::string& item, int n, double& value) {
  int p = 0;
  for (int i = 0; i < n; ++i) {
    // Starting at p + 1 steps past the "$" found before; `value` stays untouched when the n-th is
    // missing.
    p = InStr(p + 1, item, "$");
    if (p == 0) return false;
  }
  value = Val(Mid(item, p + 1, 10));
  return true;
}

}  // namespace

PaymentLineInfo ReadPaymentLine(const std::string& line) {
  PaymentLineInfo info;
  std::string u = UCase(line);
  int at = InStr(line, "@");
  int unkn = InStr(u, "(UNKN");
  info.insurance = at > 0 || unkn > 0;
  // "@" takes precedence over "(UNKN"; a client payment gets position 0.
  info.markPosition = at > 0 ? at : unkn;
  int on = InStr(u, " ON ");
  if (on > 0) {
    int colon = InStr(on + 4, line, ":");
    if (colon > 0) {
      // The date is what lies between " on " and the next ":". In "CK 5 ON 3/4/2024:" the word is
      // found at 5 and the colon at 17, so 17 - 5 - 4 = 8 characters are taken from position 9.
      std::string date = Mid(line, on + 4, colon - on - 4);
      base::ParseDateParts(date, info.month, info.day, info.year);
      info.hasDate = true;
    }
  }
  return info;
}

std::string ServiceListOf(const std::string& line) {
  int lastAt = 0;
  // A ":" directly followed by "@" introduces the insurer, not the dates, so the search goes on to
  // the next colon: "12:@A:1/5/24" gives "1/5/24". When no later colon follows, the text from that
  // "@" on is returned; a line without a colon comes back whole.
  int pos = InStr(2, line, ":");
  if (pos == 0) return Trim(line);
  while (pos > 0) {
    int q = pos;
    while (Mid(line, q + 1, 1) == ":") ++q;  // a run of ":" counts as one
    if (Mid(line, q + 1, 1) == "@") {
      lastAt = q;
      pos = InStr(q + 1, line, ":");
      continue;
    }
    return Trim(Mid(line, q + 1));
  }
  return lastAt > 0 ? Trim(Mid(line, lastAt + 1)) : std::string();
}

std::string ClientPaymentDate(const std::string& line) {
  int on = InStr(line, " on ");
  if (on == 0) return {};
  // The date is looked for in the 15 characters after a lower-case " on " and ends at a colon or,
  // failing that, at a blank.
  std::string d = Mid(line, on + 4, 15);
  int colon = InStr(d, ":");
  if (colon > 0) return Trim(Left(d, colon - 1));
  int blank = InStr(d, " ");
  return Trim(blank > 0 ? Left(d, blank - 1) : d);
}

// A range fills both start and end, a single date before a divider fills start alone, and the last
// single date fills end alone. "1/5/24, 1/12/24" gives start 1/5/24, then end 1/12/24.
// "1/5/24-1/19/24 (@ABC)" gives one range; the leftover "(@ABC)" has no blank, so dropping its
// first word empties it and ends the loop.
std::vector<ServiceElement> ParseServiceList(const std::string& list) {
  std::vector<ServiceElement> out;
  std::string rest = Trim(list);
  // Each round consumes at least one character, so the loop ends.
  for (int guard = 0; !rest.empty() && guard < 1000; ++guard) {
    std::string cur = rest;
    const std::string before = rest;
    int t = InStr(cur, "@");
    if (t == 0) t = InStr(UCase(cur), "(UNKN");

    // A range separator before the insurer mark, followed by a date.
    int sep = 0, sepLen = 0;
    {
      std::string u = UCase(cur);
      for (const char* s : {" -", "-", " TO ", " THRU ", " THROUGH "}) {
        int p = InStr(u, s);
        int len = static_cast<int>(std::char_traits<char>::length(s));
        // With no insurer mark left in the text t is 0 and no separator qualifies. The digit test
        // keeps a hyphen inside a name from being read as a range.
        if (p > 0 && p <= t && StartsWithDigit(LTrim(Mid(cur, p + len)))) {
          sep = p;
          sepLen = len;
          break;
        }
      }
    }
    // Words are dropped here only when there is no range, because sep is a position in cur and
    // would no longer fit. A range's start loses its leading word further down.
    if (sep == 0 && !StartsWithDigit(cur)) {
      cur = DropFirstWord(cur);
      if (cur.empty()) break;
    }

    // A divider between single dates: a comma, or a joining word.
    int divLen = 0;
    int comma = InStr(cur, ", ");
    int commaLen = 2;
    if (comma == 0) {
      comma = InStr(cur, ",");
      commaLen = 1;
    }
    int joinLen = 0;
    int join = Earliest(cur, {" AND ", " & ", " + "}, joinLen);
    int div = comma;
    divLen = commaLen;
    // Whichever divider comes first in the text ends the element.
    if (join > 0 && (div == 0 || join < div)) {
      div = join;
      divLen = joinLen;
    }

    ServiceElement e;
    // A divider ahead of the range separator splits off a single date first; the range stays in
    // `rest` for the next round.
    if (div > 0 && (sep == 0 || div < sep)) {
      e.start = Left(cur, div - 1);
      rest = Mid(cur, div + divLen);
    } else if (sep > 0) {
      e.start = Left(cur, sep - 1);
      std::string after = LTrim(Mid(cur, sep + sepLen));
      int cut = 0;
      // The end date stops at the first blank that does not follow a "/", so "1/ 9/24" stays in
      // one piece.
      for (int i = 2; i <= Len(after); ++i)
        if (after[static_cast<size_t>(i - 1)] == ' ' && after[static_cast<size_t>(i - 2)] != '/') {
          cut = i;
          break;
        }
      if (cut == 0) {
        std::string ua = UCase(after);
        // These marks are tried in the listed order, not by position. The mark itself stays at the
        // head of `rest`.
        for (const char* s : {" + ", ", ", " AND ", "(@", "(UNKN", "(+", "+", "("}) {
          int p = InStr(ua, s);
          if (p > 0) {
            cut = p;
            break;
          }
        }
      }
      if (cut == 0) {
        e.end = after;
        rest.clear();
      } else {
        e.end = Left(after, cut - 1);
        rest = Mid(after, cut);
      }
    } else {
      std::string single = cur;
      int paren = InStr(single, "(");
      // Text from "(" on is cut away, and whatever follows a colon is read as a further element.
      if (paren > 0) single = Left(single, paren - 1);
      int colon = InStr(single, ":");
      if (colon > 0) {
        e.end = Left(single, colon - 1);
        rest = Mid(single, colon + 1);
      } else {
        e.end = single;
        rest.clear();
      }
    }
    if ((div > 0 && (sep == 0 || div < sep)) || sep > 0) {
      // Takes a leading word off the start, so "DOS 1/5/24" becomes "1/5/24"; with neither a blank
      // nor a ")" to cut at, the start is emptied.
      if (!e.start.empty() && !StartsWithDigit(Trim(e.start))) {
        std::string s = Trim(e.start);
        int b = InStr(s, " ");
        if (b == 0) b = InStr(s, ")");
        e.start = b == 0 ? std::string() : Mid(s, b + 1);
      }
    }
    e.start = Trim(e.start);
    e.end = Trim(e.end);
    rest = Trim(rest);
    if (!e.start.empty() || !e.end.empty()) out.push_back(e);
    if (rest == before) break;  // nothing consumed: no further element can be read
  }
  return out;
}

// Completes the element in place. False means that no year could be derived, and the payment walk
// then gives up the rest of that line.
bool FillMissingYears(ServiceElement& e, const PaymentLineInfo& payment) {
  int16_t endYear = 0, endMonth = 0, startYear = 0, startDay = 0;
  bool endHas = HasYear(e.end, &endYear, nullptr, &endMonth);
  bool startHas = HasYear(e.start, &startYear, &startDay);
  if (!endHas && !startHas) {
    if (!(Val(e.end) > 0) || !payment.hasDate || InStr(e.start, "/") == 0 || InStr(e.end, "/") == 0) return false;
    int year = payment.year;
    // Services precede their payment, so an end month later than the payment's belongs to the year
    // before: 12/3-12/20 paid in 1/2024 ends in 12/20/23. Reading the end again supplies the year
    // for the start.
    if (endMonth > payment.month) --year;
    e.end += "/" + base::LastTwoDigits(year);
    endHas = HasYear(e.end, &endYear);
  }
  if (endHas && !startHas && !e.start.empty()) {
    int slashes = static_cast<int>(std::count(e.start.begin(), e.start.end(), '/'));
    // A start that yields no day is dropped, which leaves the end as a single date.
    if (slashes < 2 && startDay == 0) {
      e.start.clear();
    } else {
      // Cuts at the second slash before adding the year: in "3/4/" it is at 4, so "3/4" remains.
      if (slashes >= 2) e.start = Left(e.start, InStr(InStr(e.start, "/") + 1, e.start, "/") - 1);
      e.start += "/" + std::to_string(endYear);
    }
  } else if (!endHas && startHas && InStr(e.end, "/") > 0) {
    e.end += "/" + std::to_string(startYear);
  }
  return true;
}

namespace {

// What the walk over the payment lines found for one visit.
enum class VisitWalk {
  kNotCovered,  // no payment covers the visit
  kCovered,     // an insurance payment's service dates cover it
  kFindHit,     // a find stopped at the next client payment after it
  kStop,        // a find ran off the end of the payments: the whole walk stops
};

// Walks the payment lines for one visit: in scan mode the insurance payments whose service
// dates cover it, otherwise (a find) the first client payment not before it.
VisitWalk WalkPaymentsForVisit(frame::FrameState& st, deposits::KevraControl& payments, UnpaidVisitsState& u,
                               int16_t visitIndex, const std::string& visitDate) {
  const int paymentCount = static_cast<int>(payments.items.size());
  // A repeated hit is judged against the payment selected as the walk begins, while
  // FoundVisitIndex still comes from the earlier hit.
  u.FoundPaymentIndex = static_cast<int16_t>(payments.listIndex);
  // A local copy: switching to scan mode below holds for this visit alone and leaves ScanFlag as
  // it was.
  bool scan = u.ScanFlag == 1;

  for (int j = 1;; ++j) {
    // A mark that the walk began, not a counter; OfferFindInsurancePayment requires it to be 1.
    u.PaymentsExamined = 1;
    // Item 0 is never read as a payment, so a list of one item ends here at once. A find that
    // switched to scan mode reports the visit as not covered instead of stopping everything.
    if (j >= paymentCount) {
      st.screen->Beep();
      return scan ? VisitWalk::kNotCovered : VisitWalk::kStop;
    }
    payments.Select(j);
    const std::string& line = payments.items[static_cast<size_t>(j)];
    const PaymentLineInfo info = ReadPaymentLine(line);

    std::vector<ServiceElement> elements;
    bool serviceList = false;
    if (info.insurance) {
      if (!scan) continue;
      int on = InStr(line, " on ");
      int from = InStr(on + 1, line, ":");
      // Without a colon the search begins beyond the payment's own date: the slashes of
      // "12/12/2024" lie at on + 6 and on + 9. A line with no slash between there and the insurer
      // mark names no service dates and is skipped.
      if (from == 0) from = on + 10;
      int slash = InStr(std::max(from, 1), line, "/");
      if (slash == 0 || slash > info.markPosition) continue;
      elements = ParseServiceList(ServiceListOf(line));
      serviceList = true;
    } else {
      if (scan) continue;
      elements.push_back({"", ClientPaymentDate(line)});
    }

    bool retryLine = false;
    for (ServiceElement e : elements) {
      if (serviceList && !FillMissingYears(e, info)) break;  // give up this line
      // An element that ended before the visit cannot cover it; an empty end passes this test.
      if (!e.end.empty() && CompareDates(st, e.end, visitDate) == '-') continue;
      if (!scan) {
        if (visitIndex == u.FoundVisitIndex && j == u.FoundPaymentIndex) {
          scan = true;  // the same hit again: go on to the insurance payments
          retryLine = true;
          break;
        }
        u.FoundPaymentIndex = static_cast<int16_t>(j);
        u.FoundVisitIndex = visitIndex;
        payments.Select(j);
        return VisitWalk::kFindHit;
      }
      if (!e.start.empty()) {
        char c = CompareDates(st, e.start, visitDate);
        if (c == '-' || c == '=') {
          u.FoundPaymentIndex = static_cast<int16_t>(j);
          u.FoundVisitIndex = visitIndex;
          // The end is already known not to lie before the visit, so an earlier start covers it:
          // 1/5/24-1/19/24 covers 1/12/24. A start without an end covers its own day alone.
          if (c == '=' || !e.end.empty()) return VisitWalk::kCovered;
        }
        continue;
      }
      if (CompareDates(st, e.end, visitDate) == '=') return VisitWalk::kCovered;
    }
    if (retryLine) --j;  // the same line once more, now in scan mode
  }
}

// Turns the first check button into Find Ins. Payment after a find stopped at a payment.
void OfferFindInsurancePayment(deposits::KevraForm& k, UnpaidVisitsState& u, int selectedCount) {
  const deposits::KevraControl& firstButton = k.checktype[0];
  if (firstButton.shown || u.PaymentsExamined != 1) return;
  // Saved once until the caption is cleared, so a repeated offer does not overwrite the original
  // caption with the replaced one.
  if (u.SavedCaption.empty()) {
    u.SavedCaption = firstButton.caption;
    u.SavedWidth = firstButton.width;
  }
  k.OfferFindInsPayment(!(selectedCount > 1));
}

// Tells the user what a scan found: the unpaid dates marked, or every visit reimbursed.
void TellScanResult(frame::FrameState& st, deposits::KevraForm& k, UnpaidVisitsState& u, bool marked, bool insuranceRun) {
  if (marked && !insuranceRun) {
    // A find keeps silent here. After a scan the flag returns to 0, so the next call is a find
    // unless a scan is requested again or an insurance run forces one.
    if (u.ScanFlag == 0) return;
    frame::AskDialog(st, "", "The unpaid service dates will have an 'X' next to them.",
                     "To review them, first press <ENTER> or click <OK> to close this box and then click the grey down "
                     "arrow to the right of the 'dates of service' box to view visit dates.",
                     "Service date(s) were found without insurance reimbursement. ", 1, "", 0, 1);
    u.ScanFlag = 0;
    return;
  }
  if (u.ScanFlag == 1 && !insuranceRun) {
    k.TellAllVisitsReimbursed();
  }
  u.ScanFlag = 0;
}

}  // namespace

// `count` comes back as the index where the walk stopped: the visit of a find hit, or the number
// of visits when all were passed. It is left unchanged when the quick-status flag is set.
void FindUnpaidInsuranceVisits(const UnpaidScanParts& parts, int16_t& count) {
  frame::FrameState& st = parts.frame;
  deposits::KevraForm& kevra = parts.kevra;
  deposits::KevraControl& visitList = kevra.cbovisitdata;
  UnpaidVisitsState& u = parts.unpaid;
  if (parts.main.ReportFlags[frame::kFlagQuickStatus] == 1) return;
  const bool insuranceRun = parts.statement.InsuranceRunFlag == 1;
  u.PaymentsExamined = 0;
  if (insuranceRun) u.ScanFlag = 1;
  // The loop increments first, so selection 3 gives 2 and starts at 3; no selection (-1) is raised
  // from -2 to -1 and starts at 0.
  count = static_cast<int16_t>(std::max(visitList.listIndex - 1, -1));
  bool marked = false;
  bool findHit = false;
  const int visits = static_cast<int>(visitList.items.size());

  for (;;) {
    ++count;
    if (count >= visits) break;
    std::string& item = visitList.items[static_cast<size_t>(count)];
    int blank = InStr(item, " ");
    // The visit date is the text before the first blank; an item without one ends the whole walk.
    if (blank == 0) break;
    const VisitWalk walk = WalkPaymentsForVisit(st, kevra.cboDeposit2, u, count, Left(item, blank - 1));
    findHit = walk == VisitWalk::kFindHit;
    if (findHit || walk == VisitWalk::kStop) break;
    if (walk == VisitWalk::kCovered) continue;

    // Not covered: settled when a third amount equals the second.
    double second = 0, third = 0;
    bool hasSecond = AmountAfterDollar(item, 2, second);
    bool hasThird = AmountAfterDollar(item, 3, third);
    // Both amounts must be present: "1/5/24 $100 $80 $80" is settled. Exact comparison works
    // because both numbers are read from text in the same way.
    if (hasThird && hasSecond && third == second) continue;
    // An insurance run prints the visit with ":unpaid" and leaves the combo unmarked.
    if (insuranceRun) {
      std::string text = item + ":unpaid" + st.tables.CrText;
      frame::PrintCodedText(st, text);
    } else {
      kevra.MarkVisitUnpaid(count);
    }
    marked = true;
  }

  if (findHit) OfferFindInsurancePayment(kevra, u, parts.clients.SelectedCount);
  kevra.PromptForVisitDates();
  // Comes last because it resets ScanFlag.
  TellScanResult(st, kevra, u, marked, insuranceRun);
}

}  // namespace clients
