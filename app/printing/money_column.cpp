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

// The preview's form of an amount in a field of w integer digits. A run over all clients
// shows the same few amounts in the same few widths on every client's status rows; each is
// formatted once, kept by the amount's bits for each width.
constexpr int kKeptWidths = 16;
std::string PreviewField(int w, double amount) {
  // One character narrower than MoneyField's: an amount of w integer digits covers the "$".
  const auto make = [&] { return DollarField(1 + FloorDiv3(w - 1) + w + 2, FormatStandard(amount)); };
  if (w < 0 || w >= kKeptWidths) return make();
  using Kept = base::RecentResults<uint64_t, 512>;
  // Made at the first use of a width, not held in every thread's static storage.
  thread_local std::array<std::unique_ptr<Kept>, kKeptWidths> kept;
  std::unique_ptr<Kept>& slot = kept[static_cast<size_t>(w)];
  if (!slot) slot = std::make_unique<Kept>();
  uint64_t bits;
  std::memcpy(&bits, &amount, sizeof bits);
  if (const std::string* known = slot->Find(bits)) return *known;
  return slot->Keep(bits, make());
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
    if (column > 0) {
      std::string tab = "[Tab(" + StrNum(column + 1) + ");";
      PrintCodedText(parts, tab);
    }
    amount = RoundCents(amount);
    std::string field;
    if (width == 5 || width == 7) {
      int16_t w = 5;
      field = MoneyField(t, amount, w);
    } else if (width == 3) {
      if (amount < 1000) {
        int16_t w = 3;
        field = MoneyField(t, amount, w);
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
