#include "deposits/income_report.h"

#include <algorithm>
#include <cstdint>

#include "deposits/deposit_store.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "deposits/deposit_days.h"
#include "frame/dialog_box.h"
#include "platform/files.h"

namespace deposits {

namespace {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;

const std::string kEsc(1, '\x1b');
const std::string kCrLf = "\r\n";

std::string Pad8(const std::string& s) { return Len(s) < 8 ? s + base::Space(8 - Len(s)) : s; }

// The first ":" from `from` on that is not followed by a blank.
int NextColon(const std::string& s, int from) {
  for (int p = InStr(from, s, ":"); p > 0; p = InStr(p + 1, s, ":"))
    if (p == Len(s) || s[static_cast<size_t>(p)] != ' ') return p;
  return 0;
}

// A crediting note: a name, "=" and the amount before any ":".
bool IsCreditNote(const std::string& s) {
  const int q = InStr(s, "=");
  int c = InStr(s, ":");
  if (c == 0) c = Len(s) + 1;
  return q > 1 && q < c;
}

// The first ":" not followed by a blank whose remainder is a crediting note.
int NextNote(const std::string& s) {
  for (int p = NextColon(s, 1); p > 0; p = NextColon(s, p + 1))
    if (IsCreditNote(Mid(s, p + 1))) return p;
  return 0;
}

double PortionAmount(const std::string& u) {
  const int q = InStr(u, "=");
  if (q == 0) return 0;
  std::string rest = Mid(u, q + 1);
  if (!rest.empty() && rest[0] == '$') rest = Mid(rest, 2);
  return base::Val(rest);
}

// The entry's kind from its first character, and its code padded so comments line up.
void FinishEntry(ReportEntry& e) {
  std::string& t = e.text;
  if (!t.empty() && t[0] == '$') {
    t = Mid(t, 2) + "    :cash";
  } else if (!t.empty() && t[0] == '+') {
    t = Mid(t, 2) + "    :adjustment";
    e.category = 2;
  } else {
    t += "    ";
  }
  if (!t.empty() && t[0] == '.') {
    e.category = 1;
    t = Mid(t, 2);
  }
  const int c = InStr(t, ":");
  if (c >= 1 && c <= 8) t = Pad8(Left(t, c - 1)) + Mid(t, c);
}

// ReportMoney appended to `out`.
void AppendReportMoney(std::string& out, double amount) {
  const std::string s = base::FormatStandard(base::RoundCents(amount));
  out += '$';
  if (Len(s) < 10) out.append(static_cast<size_t>(10 - Len(s)), ' ');
  out += s;
}

// Appends the entry's line (and the line of its text past 54 characters) to `out`.
void AppendDetail(std::string& out, const ReportEntry& e, const std::string& yy) {
  if (e.month < 100) out.append(e.month < 10 ? 2 : 1, ' ');
  out += std::to_string(e.month);
  out += '/';
  out += std::to_string(e.day);
  out += '/';
  out += yy;
  out += "  for ";
  AppendReportMoney(out, e.amount);
  out += "    ";
  const std::string_view text = e.text;
  out += text.substr(0, 54);
  out += kCrLf;
  if (text.size() > 54) {
    out.append(23, ' ');
    out += text.substr(54);
    out += kCrLf;
  }
}

std::string Subtotal(int16_t category, const std::string& key, double amount) {
  return base::Space(17) + "Total " + (category == 2 ? "adjustment" : "deposit") + "s for " + key + " = " +
         ReportMoney(amount);
}

const char* const kHeadings[] = {"CHECKS & CASH", "NON-PROFESSIONAL INCOME", "CREDIT ADJUSTMENTS"};

}  // namespace

std::string ReportMoney(double amount) {
  const std::string s = base::FormatStandard(base::RoundCents(amount));
  return "$" + (Len(s) < 10 ? base::Space(10 - Len(s)) : std::string()) + s;
}

void AppendReportEntries(std::vector<ReportEntry>& out, std::string_view checkText, double amount, bool byClient,
                         double& insurance) {
  ReportEntry last{amount, std::string(checkText), 0, 0, 0};
  const std::string& text = last.text;
  if (!text.empty() && text[0] == '@') {
    insurance += amount;
    const int p = byClient ? NextNote(text) : 0;
    if (p > 0) {
      const std::string payer = " from " + Left(text, p - 1);
      std::string u = Mid(text, p + 1);
      for (;;) {
        const double portion = PortionAmount(u);
        const int q = InStr(u, "=");
        int c = InStr(u, ":");
        if (c == 0) c = Len(u) + 1;
        if (q >= 1 && q <= 8) u = Pad8(Left(u, q - 1)) + Mid(u, c);
        const int x = NextNote(u);
        if (x == 0) {
          last.amount = portion;
          last.text = u + payer;
          break;
        }
        out.push_back({portion, Left(u, x - 1) + payer, 0, 0, 0});
        u = Mid(u, x + 1);
      }
      // Only the last portion takes the kind step; the earlier ones keep their texts.
      last.text += "    ";
      const int c = InStr(last.text, ":");
      if (c >= 1 && c <= 8) last.text = Pad8(Left(last.text, c - 1)) + Mid(last.text, c);
      out.push_back(std::move(last));
      return;
    }
  }
  FinishEntry(last);
  out.push_back(std::move(last));
}

std::vector<ReportEntry> ReportEntriesOf(const std::string& text, double amount, bool byClient, double& insurance) {
  std::vector<ReportEntry> out;
  AppendReportEntries(out, text, amount, byClient, insurance);
  return out;
}

namespace {

// The report file's text for the entries in the order `order` gives.
std::string ReportText(const std::vector<ReportEntry>& entries, const std::vector<int16_t>& order,
                       const ReportTotals& t, int year) {
  const std::string yy = YearTag(year);
  const auto at = [&](size_t k) -> const ReportEntry& { return entries[static_cast<size_t>(order[k])]; };
  const auto keyOf = [](const ReportEntry& e) { return std::string_view(e.text).substr(0, 5); };
  std::string out;
  out.reserve(order.size() * 80 + 512);
  size_t s = 0;
  while (s < 5 && s < order.size() && at(s).amount == 0) ++s;
  std::string key = s < order.size() ? std::string(keyOf(at(s))) : "";
  double sub = 0;
  int16_t prevCategory = 0;
  for (size_t k = s; k < order.size(); ++k) {
    const ReportEntry& e = at(k);
    // A group ends where the key or the kind changes, whatever its subtotal.
    if (k > s && (keyOf(e) != key || e.category != prevCategory)) {
      out += Subtotal(prevCategory, key, sub);
      out += kCrLf;
      sub = 0;
      key = keyOf(e);
    }
    if (e.category != prevCategory) {
      out += kHeadings[e.category];
      out += kCrLf;
    }
    sub += e.amount;
    AppendDetail(out, e, yy);
    prevCategory = e.category;
  }
  out += Subtotal(prevCategory, key, sub) + "\r\r\r\n";
  out += ReportMoney(t.professional) + " = Total for professional receipts." + kCrLf;
  out += "  of which insurance was: " + ReportMoney(t.insurance) + "  and cash was: " + ReportMoney(t.cash) + kCrLf;
  out += ReportMoney(t.adjustments) + " = Total for Professional Adjustments:  " + kCrLf;
  out += ReportMoney(t.nonProfessional) + " = Total for non-professional deposits." + kCrLf;
  return out;
}

// Asks for the months of the report: a start and an end, or "start-end" at once. False when
// cancelled.
bool AskMonthRange(frame::FrameState& st, int& startMonth, int& endMonth) {
  frame::DialogReply a;
  for (;;) {
    a = frame::AskDialog(st, "", "Input the number of the month you wish to start with: ", "", "", 2, "1", 0, 2);
    if (a.code == 1 || a.answer == kEsc) return false;
    const std::string s = base::LTrim(a.answer);
    startMonth = static_cast<int>(base::Val(Left(s, 2)));
    const int dash = InStr(s, "-");
    if (dash > 0) {
      endMonth = static_cast<int>(base::Val(Left(base::LTrim(Mid(s, dash + 1, 4)), 2)));
    } else {
      a = frame::AskDialog(st, "", "Input the number of the month you wish to end with: ", "", "", 2, "12", 0, 2);
      if (a.code == 1 || a.answer == kEsc) return false;
      endMonth = static_cast<int>(base::Val(Left(base::LTrim(a.answer), 2)));
    }
    if (startMonth == 0) startMonth = 1;
    if (startMonth >= 1 && startMonth <= 12 && endMonth >= 1 && endMonth <= 12) break;
    st.screen->Beep();  // a month outside the year: asked again
  }
  return true;
}

// Asks whether insurance checks sort by client ("C") or by insurance company ("I"). False
// when cancelled.
bool AskSortChoice(frame::FrameState& st, std::string& choice) {
  frame::DialogReply a;
  for (;;) {
    st.dialog.SetButtons({"Clients", "Insurance Companies", "Cancel"});
    a = frame::AskDialog(st, "", "Sort Insurance Checks by Client or Insurance Company?", "", "", 1, "", 0, 30);
    // Cancel (the third button or Escape) comes back as Escape; a button's number is its code.
    if (a.answer == kEsc) return false;
    choice = a.answer == "1" ? "C" : a.answer == "2" ? "I" : base::UCase(base::LTrim(a.answer));
    if (choice == "C" || choice == "I") break;
    st.screen->Beep();
  }
  return true;
}

// The report's entries of the checks deposited from startMonth to endMonth of `year`, up to
// the check limit (the user is told when checks are left out); the insurance part goes into
// totals.insurance.
std::vector<ReportEntry> CollectYearEntries(DepositStore& d, frame::Screen& screen, int16_t year, int startMonth,
                                            int endMonth, bool byClient, ReportTotals& totals) {
  const size_t capacity = static_cast<size_t>(d.CheckLimit - 1);
  std::vector<ReportEntry> entries, made;
  entries.reserve(capacity);
  bool full = false;
  for (int m = startMonth; m <= endMonth && !full; ++m) {
    const int days = m == 2 ? (year % 4 == 0 ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
    for (int day = 1; day <= days && !full; ++day) {
      (void)VisitDayChecks(d, screen, static_cast<int16_t>(m), static_cast<int16_t>(day),
                           [&](double amount, std::string_view text) {
                             if (full || amount == 0) return;
                             double insurance = 0;
                             made.clear();
                             AppendReportEntries(made, text, amount, byClient, insurance);
                             if (entries.size() + made.size() > capacity) {
                               full = true;
                               screen.Beep();
                               screen.MessageBox("Check limit exceeded. Some checks NOT LOADED! Press <ENTER>.", "",
                                                 frame::kMbOk);
                               return;
                             }
                             totals.insurance += insurance;
                             for (ReportEntry& e : made) {
                               e.month = static_cast<int16_t>(m);
                               e.day = static_cast<int16_t>(day);
                               entries.push_back(std::move(e));
                             }
                           });
    }
  }
  return entries;
}

// Adds the entries up by kind into the totals, each rounded to cents.
void AddUpTotals(const std::vector<ReportEntry>& entries, ReportTotals& totals) {
  for (const ReportEntry& e : entries) {
    if (e.category == 0) {
      totals.professional += e.amount;
      if (base::Right(e.text, 4) == "cash") totals.cash += e.amount;
    } else if (e.category == 1) {
      totals.nonProfessional += e.amount;
    } else {
      totals.adjustments += e.amount;
    }
  }
  for (double* x : {&totals.professional, &totals.insurance, &totals.cash, &totals.adjustments, &totals.nonProfessional})
    *x = base::RoundCents(*x);
}

// The order the report lists the entries in, whose texts are upper case by then.
std::vector<int16_t> ReportOrder(const std::vector<ReportEntry>& entries) {
  // A stable order: entries equal in kind, first five characters and date keep the order in
  // which they were deposited. Each entry's sort key is made once and packed into one
  // number that compares as the fields do, high to low: the kind (a higher one first), the
  // first five bytes and how many there are (which compare as the texts' first five
  // characters do), the month and the day; the entry's place breaks ties.
  struct SortKey {
    uint64_t key;
    int16_t index;
  };
  std::vector<SortKey> keys(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const ReportEntry& e = entries[i];
    const size_t n = std::min<size_t>(e.text.size(), 5);
    uint64_t start = 0;
    for (size_t k = 0; k < 5; ++k)
      start = start << 8 | (k < n ? static_cast<unsigned char>(e.text[k]) : 0u);
    // Kinds 0 to 2, months 1 to 12 and days 1 to 31 fit their 2, 4 and 5 bits.
    const auto kind = static_cast<uint64_t>(2 - e.category);
    keys[i] = {kind << 52 | start << 12 | n << 9 | static_cast<uint64_t>(e.month) << 5 | static_cast<uint64_t>(e.day),
               static_cast<int16_t>(i)};
  }
  std::sort(keys.begin(), keys.end(),
            [](const SortKey& x, const SortKey& y) { return x.key != y.key ? x.key < y.key : x.index < y.index; });
  std::vector<int16_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = keys[i].index;
  return order;
}

}  // namespace

std::string ReportFileText(const std::vector<ReportEntry>& ordered, const ReportTotals& t, int year) {
  std::vector<int16_t> order(ordered.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int16_t>(i);
  return ReportText(ordered, order, t, year);
}

void MakeIncomeReport(frame::FrameState& st, frame::MainState& main, DepositStore& d, int16_t& result) {
  result = 0;
  frame::Screen& screen = *st.screen;
  d.EditEntryCount = 0;
  std::fill(d.CheckAmounts.begin(), d.CheckAmounts.end(), 0.0);
  BeginLoadingRun(d);
  main.PlaceCursorOnRow(13);

  std::string week = st.tables.StartWeekDate();
  int16_t wm = 0, wd = 0, wy = 0;
  base::ParseDateParts(week, wm, wd, wy);
  frame::DialogReply a = frame::AskDialog(st, "", "What year's deposits do you wish to print", "", "", 2,
                                          std::to_string(wy), 0, 2);
  if (a.answer == kEsc || a.code == 1 || a.answer == "2") return;
  int16_t year = base::ToInt16(base::Val(a.answer));
  if (!OpenDepositFiles(d, *st.screen, st.settings.DataFolder, year)) return;
  const std::string yy = YearTag(year);
  const std::string reportPath = st.settings.DataFolder + "DEPOSITS." + yy;
  screen.SetPrompt(1, "Creating ASCII file called " + reportPath + " containing deposit information.");

  int startMonth = 0, endMonth = 0;
  if (!AskMonthRange(st, startMonth, endMonth)) return;

  std::string choice;
  if (!AskSortChoice(st, choice)) return;

  ReportTotals totals;
  std::vector<ReportEntry> entries = CollectYearEntries(d, screen, year, startMonth, endMonth, choice == "C", totals);
  AddUpTotals(entries, totals);
  const std::string cr = st.tables.CrText.empty() ? std::string(1, '\r') : st.tables.CrText;
  st.dialog.SetButtons({"Compile Detailed Report", "Return to Calendar"});
  a = frame::AskDialog(st,
                       "Total for Professional Receipts: " + ReportMoney(totals.professional) + cr +
                           "  of which insurance was: " + ReportMoney(totals.insurance) + cr +
                           "  and cash was: " + ReportMoney(totals.cash) + cr +
                           "Total for Professional Adjustments:  " + ReportMoney(totals.adjustments) + cr +
                           "Total for Non-professional Deposits: " + ReportMoney(totals.nonProfessional),
                       "", "", "", 1, "", 0, 20);
  if (a.answer == "2" || a.answer == kEsc) return;

  for (ReportEntry& e : entries)
    for (char& c : e.text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::vector<int16_t> order = ReportOrder(entries);
  screen.SetPrompt(1, "");
  screen.SetPrompt(0, "All sorting done  Saving to disk.");

  // The tables keep the report's entries for whoever looks at them next; they take the
  // texts once the report's text is made from them.
  const std::string report = ReportText(entries, order, totals, year);
  d.ReportWork.assign(entries.size(), {});
  for (size_t i = 0; i < entries.size(); ++i) {
    d.CheckAmounts[i] = entries[i].amount;
    d.CheckTexts[i] = std::move(entries[i].text);
    d.ReportWork[i] = {entries[i].category, entries[i].month, entries[i].day};
  }
  d.EditEntryCount = static_cast<int16_t>(entries.size());
  d.ReportOrder = std::move(order);

  const platform::IoStatus io = platform::ReplaceFile(reportPath, report);
  if (!io) {
    screen.MessageBox("The income report " + reportPath + " could not be written: " + io.message + ".", "",
                      frame::kMbOk);
    return;
  }

  st.dialog.SetButtons({"Return to Calendar", "View Report"});
  a = frame::AskDialog(st, "",
                       "A disk file of this report called DEPOSITS." + yy + " has been written to the " +
                           st.settings.DataFolder + " directory.",
                       "", "", 1, "", 0, 20);
  result = base::ToInt16(base::Val(a.answer));
  if (result == 2) {
    result = year;
    frame::SetTextEditFile(main, 1);
    if (d.ShowReportViewer) d.ShowReportViewer();
    frame::ForgetTextEdit(main);
  }
}

}  // namespace deposits
