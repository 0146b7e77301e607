#include "printing/money_column.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/money.h"
#include "base/recent_results.h"
#include "base/text.h"
#include "frame/frame_state.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"

namespace printing {

using namespace base;

namespace {
int FloorDiv3(int a) { return static_cast<int>(std::floor(a / 3.0)); }

// Texts made from an amount, kept by the amount's bits in a table for each kind of text: a
// run over all clients prints the same few amounts in the same few fields on every client's
// rows, and each is formatted once. The kinds: the preview's fields of 0 to 15 integer
// digits, then the paper's two money fields.
constexpr size_t kPreviewWidths = 16;
constexpr size_t kPaperField = kPreviewWidths, kPaperShortField = kPreviewWidths + 1, kKinds = kPreviewWidths + 2;
template <typename Make>
std::string KeptText(size_t kind, double amount, Make&& make) {
  using Kept = base::RecentResults<uint64_t, 512>;
  // Made at the first use of a kind, not held in every thread's static storage.
  thread_local std::array<std::unique_ptr<Kept>, kKinds> kept;
  std::unique_ptr<Kept>& table = kept[kind];
  if (!table) table = std::make_unique<Kept>();
  uint64_t bits;
  std::memcpy(&bits, &amount, sizeof bits);
  if (const std::string* known = table->Find(bits)) return *known;
  return table->Keep(bits, make());
}

// The preview's form of an amount in a field of w integer digits.
std::string PreviewField(int w, double amount) {
  // One character narrower than MoneyField's: an amount of w integer digits covers the "$".
  const auto make = [&] { return DollarField(1 + FloorDiv3(w - 1) + w + 2, FormatStandard(amount)); };
  if (w < 0 || static_cast<size_t>(w) >= kPreviewWidths) return make();
  return KeptText(static_cast<size_t>(w), amount, make);
}

// MoneyField's form of an amount in a field of w integer digits, w 3 or 5 (no line end, so
// the text tables play no part); the amount is rounded to cents in place as MoneyField
// rounds it.
std::string PaperField(const TextTables& t, double& amount, int16_t w) {
  const double given = amount;
  amount = RoundCents(amount);
  return KeptText(w == 3 ? kPaperShortField : kPaperField, given, [&] {
    double a = given;
    int16_t width = w;
    return MoneyField(t, a, width);
  });
}

// The tab to a money column, "[Tab(" and the column in the numeric print form; the few
// columns of a report are each written once.
std::string MoneyColumnTab(int column) {
  const auto make = [&] { return "[Tab(" + StrNum(column) + ");"; };
  thread_local std::array<std::string, 256> kept;
  if (column < 0 || static_cast<size_t>(column) >= kept.size()) return make();
  std::string& tab = kept[static_cast<size_t>(column)];
  if (tab.empty()) tab = make();
  return tab;
}
}  // namespace

void PrintMoneyColumn(const PrintParts& parts, double& amount, int16_t& width, const int16_t& column) {
  if (parts.print.BillingReportMode == 1) return;
  const TextTables& t = parts.frame.tables;
  const bool printerOff = t.PrinterAnswer() == "N";
  bool lineEnd = false;
  if (!printerOff && width > 20) {
    width = static_cast<int16_t>(width - 20);
    if (width > 10) {
      width = static_cast<int16_t>(width - 10);
      lineEnd = true;
    }
    if (column > 0) PrintCodedText(parts, MoneyColumnTab(column + 1));
    amount = RoundCents(amount);
    std::string field;
    if (width == 5 || width == 7) {
      field = PaperField(t, amount, 5);
    } else if (width == 3) {
      if (amount < 1000) {
        field = PaperField(t, amount, 3);
      } else {
        field = FormatMask(amount, "####.##");
      }
    } else {
      field = "$" + FormatStandard(amount);
    }
    PrintCodedText(parts, field);
    if (lineEnd) {
      std::string cr = t.CrText;
      PrintCodedText(parts, cr);
    }
    return;
  }
  if (width > 10) {
    width = static_cast<int16_t>(width - 10);
    lineEnd = true;
  }
  PreviewBox& box = parts.print.Preview();
  if (column > 0) box.TabTo(column);
  amount = RoundCents(amount);
  box.Print(PreviewField(width, amount));
  if (lineEnd) box.EndLine();
}

}  // namespace printing
