#include "chrono_statement/chrono_statement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/money.h"
#include "base/recent_results.h"
#include "base/text.h"
#include "clients/client_record.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/protocol.h"
#include "platform/printer.h"
#include "printing/print_sink.h"
#include "printing/print_steps.h"
#include "printing/statement_letterhead.h"
#include "statements/statement_state.h"
#include "base/clock.h"
#include "chrono_statement/chrono_rows.h"

namespace chrono_statement {

using namespace base;

namespace {

const char* const kMask = "$####.##";

// The page's amounts in their printed form, by the value's bits. A run of statements prints
// the same fees, copays and payments over and over; each value is formatted once.
std::string PageAmount(double value) {
  // Slots for the balances and totals of a run's clients too, not only the few fees.
  // Made at the first use, not held in every thread's static storage (see FixDateEntry).
  thread_local std::unique_ptr<base::RecentResults<uint64_t, 2048>> kept;
  if (!kept) kept = std::make_unique<base::RecentResults<uint64_t, 2048>>();
  base::RecentResults<uint64_t, 2048>& amounts = *kept;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if (const std::string* known = amounts.Find(bits)) return *known;
  return amounts.Keep(bits, FormatStatementAmount(value, kMask));
}
constexpr int kFirstRowY = 5320;
constexpr int kHeadingRuleY = 2000;
constexpr int kBlocksTop = 2200;
constexpr int kAddressTop = 2650;
constexpr int kNotesLines = 6;
constexpr int kAddressLines = 6;
// Pens are counted in printer dots, as a 600-dot printer draws them.
constexpr double kTwipsPerPenDot = 1440.0 / 600.0;

// The column fractions are the single-precision values the layout was drawn with.
struct Columns {
  double dateWidth = static_cast<double>(0.11f);
  double feeLeft = static_cast<double>(0.6f);
  double feeRight = 0;
  double middleRight = 0;  // 0: no middle column
  double amountWidth = 0;
};

Columns ColumnsFor(int16_t mode) {
  Columns c;
  if (mode == 1) {
    c.feeRight = 1.0;
    c.amountWidth = static_cast<double>(0.4f);
  } else if (mode == 2) {
    c.feeRight = static_cast<double>(0.8f);
    c.amountWidth = static_cast<double>(0.2f);
  } else {
    c.feeRight = static_cast<double>(0.7333f);
    c.middleRight = static_cast<double>(0.8666f);
    c.amountWidth = static_cast<double>(0.133f);
  }
  return c;
}

// A printer operation that failed: the page is given up.
struct PrinterFailed {};

// Replaces every "[Tab(" column markup of the notes by one blank. The column number has two
// digits at least, so its ")" is sought from the eighth character of the markup on; a markup
// that never closes is dropped with the rest of the text.
void ReplaceNoteMarkups(std::string& notes) {
  while (true) {
    const int p = InStr(notes, "[Tab(");
    if (p == 0) return;
    const int close = InStr(p + 7, notes, ")");
    if (close == 0) {
      notes = Left(notes, p - 1);
      return;
    }
    notes = Left(notes, p - 1) + " " + Mid(notes, close + 2);
  }
}

// A heading line without its font part: "{" at the first or second character drops the text
// up to the "}"; "{" further on drops the text from there.
std::string WithoutFontPart(const std::string& line) {
  const int p = InStr(line, "{");
  if (p == 0) return line;
  if (p >= 3) return Left(line, p - 1);
  const int close = InStr(p, line, "}");
  return close == 0 ? Left(line, 100) : Mid(line, close + 1, 100);
}

// Today as mm-dd-yyyy (with the separator given). A run prints it on every page; the text
// is made again only when the day or the separator changes.
std::string TodayText(const base::Clock& clock, char separator) {
  const DateTime now = clock.Now();
  const int month = now.month % 100, day = now.day % 100, year = now.year % 10000;
  thread_local struct {
    int month = -1, day = -1, year = -1;
    char separator = 0;
    std::string text;
  } last;
  if (last.month == month && last.day == day && last.year == year && last.separator == separator) return last.text;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", month, separator, day, separator, year);
  last = {month, day, year, separator, buf};
  return last.text;
}

int Round(double twips) { return static_cast<int>(RoundHalfEven(twips)); }

// Settings line n (1 to 9) without its font part. Every page of a run prints the same
// heading: each line is worked out again only when its setting changed. The text returned
// stays as it is until the same line is asked for with another setting.
const std::string& HeadingLine(const std::vector<std::string>& settings, int n) {
  struct Kept {
    std::string setting, line;
    bool made = false;
  };
  thread_local std::array<Kept, 10> kept;
  const std::string& setting = settings[static_cast<size_t>(n)];
  Kept& k = kept[static_cast<size_t>(n)];
  if (!k.made || k.setting != setting) {
    k.setting = setting;
    k.line = WithoutFontPart(setting);
    k.made = true;
  }
  return k.line;
}

class ChronPage {
 public:
  ChronPage(frame::FrameState& st, const clients::ClientRecordState& record,
            const statements::StatementState& statement, ChronFigures& f, const std::string& lineText,
            platform::PrinterDevice& dev)
      : st_(st), record_(record), statement_(statement), f_(f), lineText_(lineText), dev_(dev),
        cols_(ColumnsFor(f.FeeColumnMode)), pageWidth_(dev.PageWidth()) {}

  void Print(const std::vector<std::string>& payments, int visitCount, int rowCount) {
    rows_ = rowCount;
    (void)dev_.TakeFault();  // a fault of an earlier page is not this one's
    HeadingLines();
    SetFont(12);
    Address();
    NotesBlock();
    TableRows(payments, visitCount);
    Heading();
    Frames();
    Totals();
    dev_.NewPage();
    Check();
    if (!dev_.EndDoc()) throw PrinterFailed{};
    Check();
    st_.screen->YieldEvents();
    dev_.SetCurrentX(0);
    dev_.SetCurrentY(0);
  }

 private:
  // The page's width does not change while the page is laid out: asked of the device once.
  int W() const { return pageWidth_; }
  int Width(const std::string& t) const { return dev_.TextWidth(t); }
  // The widths of "0" and "00" in the font in force, measured again after each font change:
  // every column move and every amount's place is counted from them.
  int Zero() {
    if (zero_ < 0) zero_ = Width("0");
    return zero_;
  }
  int ZeroZero() {
    if (zeroZero_ < 0) zeroZero_ = Width("00");
    return zeroZero_;
  }
  void FontChanged() { zero_ = zeroZero_ = -1; }

  void Check() {
    const platform::PrinterFault fault = dev_.TakeFault();
    if (fault == platform::PrinterFault::kFailed || fault == platform::PrinterFault::kBusy) throw PrinterFailed{};
  }
  void SetFont(double points) {
    dev_.SetFontSize(points);
    FontChanged();
    Check();
  }
  void At(int x, int y) {
    dev_.SetCurrentX(x);
    dev_.SetCurrentY(y);
    Check();
  }
  void X(int x) {
    dev_.SetCurrentX(x);
    Check();
  }
  void Text(const std::string& t, bool endLine) {
    dev_.PrintText(t, endLine);
    Check();
  }
  // The printer's move to a print column, ending the line first when it is already past it.
  void Column(int n) {
    if (dev_.CurrentX() > (n - 1) * Zero()) Text("", true);
    dev_.ColumnTab(n);
    Check();
  }
  void Pen(int dots) {
    penTwips_ = PenTwips(dots);
    dev_.SetLineWidth(penTwips_);
  }
  static int PenTwips(int dots) { return std::max(1, static_cast<int>(std::lround(dots * kTwipsPerPenDot))); }
  // A frame drawn inside its rectangle: its outline is inset by half the pen's width. A
  // rectangle thinner than the pen is filled instead.
  void Frame(double x, double y, double w, double h) {
    const int x1 = Round(x), y1 = Round(y), x2 = Round(x + w), y2 = Round(y + h);
    const int pen = penTwips_;
    if (x2 - x1 <= pen || y2 - y1 <= pen) {
      dev_.DrawBox(x1, y1, x2, y2, true);
    } else {
      const int half = pen / 2;
      dev_.DrawBox(x1 + half, y1 + half, x2 - half, y2 - half, false);
    }
    Check();
  }

  // The amount text right-aligned to end the width of "00" short of the edge.
  void AmountAt(double edge, const std::string& t, bool endLine) {
    X(Round(edge) - Width(t) - ZeroZero());
    Text(t, endLine);
  }
  double F() const { return W() * cols_.feeRight; }
  double M() const { return cols_.middleRight == 0 ? W() : W() * cols_.middleRight; }
  double R() const { return W(); }
  double Insurance() const { return f_.FeeColumnMode == 2 ? F() : M(); }
  bool HasInsuranceColumn() const { return f_.FeeColumnMode == 2 || f_.FeeColumnMode == 3; }
  int LabelX() { return Round(W() * cols_.dateWidth) + ZeroZero(); }

  // The two texts one after the other, in the page's working text for labels: good until
  // the next label is joined.
  const std::string& Joined(const char* head, const std::string& tail) {
    joined_.assign(head).append(tail);
    return joined_;
  }

  // The date as the date entry shapes it, in the page's one working text: good until the
  // next date is shaped.
  const std::string& Fixed(const std::string& date) {
    shaped_ = date;
    frame::FixDateEntry(st_, shaped_);
    return shaped_;
  }

  void HeadingLines() {
    const auto& u = st_.settings.UserData;
    const auto& lines = record_.ClientLines;
    const bool otherAddress = lines.size() > 10 && Val(lines[10]) == 2;
    for (int i = 0; i < 6; ++i) heading_[i] = &HeadingLine(u, i < 3 || !otherAddress ? i + 1 : i + 4);
    // Every width of the content is measured in this font.
    dev_.SetFontName("Arial");
    FontChanged();
    (void)dev_.TakeFault();  // a printer without Arial prints in its own fallback
  }

  void Address() {
    firstLineY_ = kAddressTop + dev_.TextHeight("0j");
    At(50, firstLineY_);
    const std::string& text = f_.BillTo;
    size_t pos = 0;
    for (int n = 0; n < kAddressLines; ++n) {
      const size_t cr = text.find('\r', pos);
      Column(12);
      Text(text.substr(pos, cr == std::string::npos ? std::string::npos : cr - pos), true);
      if (cr == std::string::npos) break;
      pos = cr + 1;
      if (pos < text.size() && text[pos] == '\n') ++pos;
    }
  }

  // The notes wrapped into the notes frame: lines narrower than 0.37 W, the last part of the
  // text narrower than 0.47 W, six wrapped lines at most. A word wider than the column is
  // broken at the column's width.
  void NotesBlock() {
    const double left = 0.62 * W();
    const double column = 0.37 * W(), last = 0.47 * W();
    At(Round(left), firstLineY_);
    std::string s = f_.Notes;
    int n = 0, k = 0;
    auto next = [&](int from) {
      s = LTrim(Mid(s, from + 1));
      if (Left(s, 1) == "\n") s.erase(0, 1);
      k = 0;
      X(Round(left));
    };
    while (n < kNotesLines) {
      const int blank = InStr(k + 1, s, " ");
      const int cr = InStr(k + 1, s, "\r");
      if (blank == 0 && cr == 0) {
        if (Width(s) < last) {
          Text(s, true);
        } else if (k == 0) {
          // One word too wide for the last part: its share of the column, then what fits.
          const int cut = FittingLength(s, column);
          Text(Left(s, cut), true);
          ++n;
          next(cut);
          continue;
        } else {
          Text(Left(s, k - 1), true);
          X(Round(left));
          Text(Mid(s, k + 1, 35), true);
        }
        ++n;
        break;
      }
      if (cr != 0 && (blank == 0 || cr < blank)) {
        if (Width(Left(s, cr - 1)) < column) k = cr;
      } else if (Width(Left(s, blank - 1)) < column) {
        k = blank;
        continue;
      }
      if (k == 0) {
        // No break point fits: the word is broken at the column's width.
        const int cut = FittingLength(s, column);
        Text(Left(s, cut), true);
        ++n;
        next(cut);
        continue;
      }
      if (k > 1) {
        Text(Left(s, k - 1), true);
        ++n;
      }
      next(k);
    }
  }

  // How many characters of s fit in the width, one at least.
  int FittingLength(const std::string& s, double width) const {
    int n = 1;
    while (n < Len(s) && Width(Left(s, n + 1)) < width) ++n;
    return n;
  }

  void Row(const std::string& date) {
    Column(1);
    Text(date, false);
  }
  void Label(const std::string& label) {
    X(LabelX());
    Text(label, false);
  }
  std::string Amount(double value) { return PageAmount(value); }

  void TableRows(const std::vector<std::string>& lines, int visitCount) {
    At(0, kFirstRowY);
    // First row: the balance brought forward.
    Row(Fixed("#" + f_.PeriodStart));
    Label("Balance from previous billing period");
    if (HasInsuranceColumn()) {
      AmountAt(Insurance(), Amount(f_.BalanceForward + f_.InsurersBalanceForward), false);
      const double right =
          f_.InsurersBalanceForward > 0 ? f_.BalanceForward : f_.BalanceForward + f_.InsurersBalanceForward;
      AmountAt(R(), Amount(right), true);
    } else {
      AmountAt(R(), Amount(f_.BalanceForward), true);
    }

    std::vector<Payment> payments;
    for (const std::string& line : lines) payments.push_back(ReadPayment(line));
    // Visits and payments in date order: a payment dated before a visit comes first, one of
    // the same day after it; a payment without a date waits for the end.
    size_t j = 0;
    for (int i = 1; i <= visitCount; ++i) {
      const std::string& visitDate = Item(f_.VisitDates, i);
      if (Val(visitDate) <= 0) continue;
      while (j < payments.size()) {
        Payment& p = payments[j];
        if (Trim(p.date).empty()) {
          ++j;
          continue;
        }
        // The date entry's comparison of the two days, "-" first when the payment's is earlier.
        shaped_.assign(p.date).append("\\\\").append(visitDate);
        frame::FixDateEntry(st_, shaped_);
        if (shaped_.empty() || shaped_[0] != '-') break;
        PaymentRow(p);
        ++j;
      }
      VisitRow(i);
    }
    for (Payment& p : payments)
      if (!p.printed) PaymentRow(p);

    if (f_.Interest > 0) {
      Row(Fixed(TodayText(st_.clock, '-')));
      Label("Interest on overdue amount of: ");
      Text(Amount(f_.OverdueAmount), false);
      if (HasInsuranceColumn()) AmountAt(Insurance(), Amount(f_.Interest), false);
      AmountAt(R(), Amount(f_.Interest), true);
    }

    X(0);
    Pen(1);
    totalsRuleY_ = dev_.CurrentY();
    Pen(2);

    Label(Joined("Total fees for the period ending ", Fixed(statement_.PeriodEndDate)));
    const bool mode3 = f_.FeeColumnMode == 3;
    AmountAt(F(), Amount(f_.FeesTotal), !HasInsuranceColumn());
    if (HasInsuranceColumn()) AmountAt(M(), Amount(f_.InsurersShareTotal + f_.ClientSharesTotal), !mode3);
    if (mode3) AmountAt(R(), Amount(f_.ClientSharesTotal), true);

    Row(Fixed(statement_.PeriodEndDate));
    Label(Joined("Balances as of ", statement_.PeriodEndDate));
    if (mode3) {
      AmountAt(M(), Amount(f_.AmountDue), false);
      AmountAt(R(), Amount(std::min(f_.AmountDue, f_.SecondAmountDue)), true);
    } else {
      AmountAt(R(), Amount(f_.AmountDue), true);
    }
  }

  void VisitRow(int i) {
    Row(Fixed("#" + Item(f_.VisitDates, i)));
    Label(Item(f_.VisitProcedures, i));
    const std::string& feeText = Item(f_.VisitFees, i);
    const double fee = ReadMoneyText(feeText, false);
    AmountAt(F(), Amount(fee), !HasInsuranceColumn());
    if (!HasInsuranceColumn()) return;
    double adjusted = ReadMoneyText(Item(f_.VisitAdjustedFees, i), true);
    if (adjusted == -1) adjusted = ReadMoneyText(Amount(fee), true);
    const bool mode3 = f_.FeeColumnMode == 3;
    AmountAt(M(), Amount(adjusted), !mode3);
    if (mode3) AmountAt(R(), Amount(ReadMoneyText(Item(f_.VisitCopays, i), false)), true);
  }

  void PaymentRow(Payment& pay) {
    pay.printed = true;
    if (Trim(pay.date).empty()) {
      Row(std::string());
    } else {
      const std::string& date = Fixed(pay.date);
      Row(Trim(date).empty() ? std::string() : date);
    }
    const std::string& d = pay.description;
    const bool adjust = InStr(d, "(Adjust.)") != 0;
    int p = InStr(d, "credited to ");
    if (adjust && p == 0) p = InStr(d, "(Adjust.)") + 9;
    else if (p == 0) p = InStr(d, "insur");
    else p += 13;
    if (p == 0) p = InStr(d, "(@") + 2;
    std::string first, second;
    bool insurance = false;
    if (adjust) {
      first = pay.amount < 0 ? "Debit: " : "Credit: ";
    } else if (pay.amount > 0 && p < 3) {
      first = "Payment";
      second = " - Thank You";
    } else if (p < 3) {
      first = "Debit (charge): ";
      second = d;
    } else {
      first = "Insurance payment";
      second = " (" + Mid(d, p, 20);
      insurance = true;
    }
    const double room = 0.49 * W() - ZeroZero();
    std::string label = first + second;
    for (size_t kept = second.size(); kept > 0 && Width(label) > room; --kept) label.pop_back();
    Label(label);

    std::string t = Amount(pay.amount);
    if (pay.amount >= 0) {
      t = "-" + t;
    } else {
      t = LTrim(t);
      if (Left(t, 1) == "-") t.erase(0, 1);
    }
    const bool onlyInsurance = insurance && HasInsuranceColumn();
    if (f_.FeeColumnMode == 2) AmountAt(F(), t, onlyInsurance);
    else if (f_.FeeColumnMode == 3) AmountAt(M(), t, onlyInsurance);
    if (!onlyInsurance) AmountAt(R(), t, true);
  }

  // The next non-empty heading line after the one printed last, or empty when none is left.
  const std::string& NextHeading() {
    static const std::string none;
    while (nextHeading_ < 6) {
      const std::string& line = *heading_[nextHeading_++];
      if (!line.empty()) return line;
    }
    return none;
  }

  // A cell's caption at 10 pt, centred in the cell.
  void Caption(double left, double width, double top, const std::string& caption) {
    SetFont(10);
    At(Round(left + (width - Width(caption)) / 2), Round(top));
    Text(caption, false);
  }
  void CaptionedCell(double left, double top, double width, const std::string& caption) {
    Frame(left, top, width, 1.3 * L_);
    Caption(left, width, top + 0.15 * L_, caption);
  }

  void Heading() {
    SetFont(18);
    L18_ = dev_.TextHeight("0j");
    T_ = Width("Statement");
    At(0, 0);
    const std::string& first = NextHeading();
    if (!first.empty()) Text(first, false);
    X(W() - T_);
    Text("Statement", true);
    dev_.SetCurrentY(L18_);
    SetFont(12);
    L_ = dev_.TextHeight("0j");
    Text(NextHeading(), true);  // slot 2 always ends its line
    const std::string& third = NextHeading();
    if (!third.empty()) Text(third, false);

    const int y1 = dev_.CurrentY();
    const int w = W();
    Pen(1);
    Frame(w - 2 * T_, y1, T_, L_);
    Frame(w - T_, y1, T_ - 4, L_ - 8);
    SetFont(10);
    At(Round(w - 2 * T_ + (T_ - Width("Date")) / 2.0), y1);
    Text("Date", false);
    At(Round(w - T_ + (T_ - 4 - Width("code")) / 2.0), y1);
    Text("code", false);
    SetFont(12);
    At(0, y1);
    Text("", true);

    const std::string& fourth = NextHeading();
    if (!fourth.empty()) Text(fourth, false);
    const int y2 = dev_.CurrentY();
    Frame(w - 2 * T_, y2, T_, 1.3 * L_);
    Caption(w - 2 * T_, T_, y2 + 0.15 * L_, TodayText(st_.clock, '-'));
    Frame(w - T_, y2, T_ - 4, 1.3 * L_);
    Caption(w - T_, T_ - 4, y2 + 0.15 * L_, f_.ClientFile);
    SetFont(12);
    At(0, y2);
    Text("", true);
    Text(NextHeading(), true);
    Text(NextHeading(), true);

    Pen(7);
    dev_.DrawLine(0, kHeadingRuleY, W(), kHeadingRuleY);
    Check();
    Pen(2);
  }

  void Frames() {
    const double w = W();
    const std::string& term = st_.settings.ClientTerm;
    CaptionedCell(0, kBlocksTop, Round(0.55 * w), lineText_.empty() ? term : std::string("Bill to"));
    SetFont(14);
    Frame(0, kBlocksTop + 1.3 * L_, Round(0.55 * w), 7 * L_);
    Frame(0.2 * w, totalsRuleY_, 0.6 * w, 3);
    CaptionedCell(Round(0.6 * w), kBlocksTop, Round(0.4 * w), lineText_.empty() ? std::string("Notes") : term + "/notes");
    SetFont(14);
    Frame(Round(0.6 * w), kBlocksTop + 1.3 * L_, Round(0.4 * w), 7 * L_);

    tableTop_ = Round(kBlocksTop + 9.3 * L_);
    auto column = [&](double left, double width, const std::string& caption, bool fit) {
      const double l = Round(left), cw = Round(width);
      std::string c = caption;
      if (fit) {
        SetFont(10);
        while (!c.empty() && Width(c) > cw) c.pop_back();
      }
      CaptionedCell(l, tableTop_, cw, c);
      SetFont(14);
      Frame(l, tableTop_ + 1.3 * L_, cw, rows_ * L_);
    };
    column(0, cols_.dateWidth * w, "Date", true);
    column(cols_.dateWidth * w, (cols_.feeLeft - cols_.dateWidth) * w, "Procedure", true);
    column(cols_.feeLeft * w, cols_.amountWidth * w, "Fee", false);
    if (HasInsuranceColumn())
      column(cols_.feeRight * w, cols_.amountWidth * w, f_.FeeColumnMode == 2 ? "Adj. Fee" : "Insur/Adj Fee", false);
    if (f_.FeeColumnMode == 3) column(cols_.middleRight * w, cols_.amountWidth * w, "Copay", false);
  }

  void Totals() {
    const double w = W();
    const int ys = Round(tableTop_ + 3.3 * L_ + rows_ * L_);
    Frame(0, ys, cols_.feeLeft * w, 1.5 * L_);
    Frame(cols_.feeLeft * w, ys, 0.4 * w, 1.5 * L_);
    SetFont(14);
    const int y = Round(ys + 0.2 * L_);
    const std::string& line47 = record_.ClientLines.size() > 47 ? record_.ClientLines[47] : std::string();
    const char lastChar = line47.empty() ? '\0' : line47.back();
    const bool termPrefix = line47.empty() || (lastChar >= '1' && lastChar <= '9' && Val(line47) > 90000);
    At(4, y);
    joined_.clear();
    if (termPrefix) joined_.append(st_.settings.ClientTerm).append(" ");
    joined_.append("Payments made this period: ").append(PageAmount(f_.PaymentsMade));
    Text(joined_, false);

    const double due = f_.AmountDue, second = f_.SecondAmountDue;
    const bool credit = due < 0 && second <= 0;
    std::string label = f_.FeeColumnMode == 3 ? "Total copay due:" : "Total due:";
    if (credit) label = "Credit:";
    At(Round(cols_.feeLeft * w) + ZeroZero(), y);
    Text(label, false);
    std::string t;
    if (credit) {
      // The credit is the larger of the two: the amount the client is owed.
      t = LTrim(Amount(std::min(due, second)));
      if (Left(t, 1) == "-") t.erase(0, 1);
    } else {
      t = Amount(due);
      if (due < 0) t = " $ .00";
      if (due > second) t = Amount(second);
      t = LTrim(t);
    }
    AmountAt(R(), t, false);
  }

  frame::FrameState& st_;
  const clients::ClientRecordState& record_;
  const statements::StatementState& statement_;
  ChronFigures& f_;
  const std::string& lineText_;
  platform::PrinterDevice& dev_;
  Columns cols_;
  const int pageWidth_;
  int zero_ = -1, zeroZero_ = -1;  // the widths of "0" and "00"; -1 until measured in this font
  const std::string* heading_[6] = {};  // the heading lines, kept by HeadingLine
  int nextHeading_ = 0;
  int rows_ = kLeastTableRows;
  int firstLineY_ = 0;
  int totalsRuleY_ = 0;
  int tableTop_ = 0;
  int L_ = 0, L18_ = 0, T_ = 0;
  int penTwips_ = PenTwips(1);  // the pen's width in twips
  std::string shaped_;          // the date shaped last (see Fixed)
  std::string joined_;          // the label joined last (see Joined)
};

void CommonExit(ChronFigures& f, std::string& statementLineText) {
  f.BillTo.clear();
  f.Notes.clear();
  statementLineText.clear();
}

void ReportNotPrinted(frame::Screen& screen, printing::PrintState& print, const ChronFigures& f,
                      const std::string& deviceText) {
  std::string text;
  if (printing::TakeDeviceFailureReport(print)) {
    text = deviceText.empty() ? std::string("The printer did not take the statement.") : deviceText;
    text += " ";
  }
  text += "The statement for " + f.ClientFile + " was not printed.";
  screen.MessageBox(text, frame::kShortTitle, static_cast<int>(frame::kMbIconStop));
}

}  // namespace

std::string FormatStatementAmount(double amount, const std::string& mask) {
  std::string t = FormatMask(amount, mask);
  if (InStr(t, ".") == 0) t += ".00";
  else if (Right(t, 1) == ".") t += "00";
  else if (Mid(t, Len(t) - 1, 1) == ".") t += "0";
  if (Len(t) < 8) t = Space(8 - Len(t)) + t;
  return t;
}

bool ChronPageFits(const std::vector<std::string>& visitDates, const std::string& paymentsList, double interest) {
  return TableRows(CountedVisits(visitDates), PaymentLineCount(paymentsList), interest) <= kMostTableRows;
}

ChronOutcome PrintChronStatement(const printing::PrintParts& parts, ChronFigures& f, std::string& statementLineText) {
  ReplaceNoteMarkups(f.Notes);
  const std::vector<std::string> payments = TakePaymentLines(f.PaymentsList);
  const std::string tail = Right(f.ClientFile, 4);
  if (tail == ".PAT" || tail == ".pat") f.ClientFile.resize(f.ClientFile.size() - 4);
  const int visitCount = CountedVisits(f.VisitDates);
  const int rows = TableRows(visitCount, payments.size(), f.Interest);

  if (rows > kMostTableRows) {
    // The classic page the engine has built is printed in its place.
    int16_t align = f.HeadingAlign;
    printing::PrintProviderHeading(parts, f.HeadingWidth, align, f.HeadingOffice);
    f.HeadingAlign = align;
    CommonExit(f, statementLineText);
    return ChronOutcome::kClassicPrinted;
  }

  platform::PrinterDevice* dev = printing::CommandPrinter(parts.print);
  ChronOutcome outcome = ChronOutcome::kPrinted;
  if (dev == nullptr) {
    ReportNotPrinted(*parts.frame.screen, parts.print, f, "No printer and no print file could be set up.");
    outcome = ChronOutcome::kNotPrinted;
  } else {
    try {
      ChronPage page(parts.frame, parts.record, parts.statement, f, statementLineText, *dev);
      page.Print(payments, visitCount, rows);
    } catch (const PrinterFailed&) {
      const std::string text = dev->ErrorText();
      dev->KillDoc();
      (void)dev->TakeFault();
      ReportNotPrinted(*parts.frame.screen, parts.print, f, text);
      outcome = ChronOutcome::kNotPrinted;
    }
  }
  CommonExit(f, statementLineText);
  return outcome;
}

}  // namespace chrono_statement
