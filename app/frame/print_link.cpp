#include "frame/print_link.h"

#include <atomic>

#include "base/connected_link.h"

namespace frame {

namespace {
std::atomic<decltype(PrintLinks::printCodedText)> printCodedText{nullptr};
std::atomic<decltype(PrintLinks::ensurePrinterReady)> ensurePrinterReady{nullptr};
}  // namespace

void ConnectPrintLinks(const PrintLinks& links) {
  printCodedText.store(links.printCodedText);
  ensurePrinterReady.store(links.ensurePrinterReady);
}

PrintLinks ConnectedPrintLinks() { return {printCodedText.load(), ensurePrinterReady.load()}; }

void PrintCodedText(AppState& st, const std::string& text) {
  base::ConnectedLink(printCodedText, "the print-code interpreter")(st, text);
}

void EnsurePrinterReady(AppState& st, std::string& command, int16_t& code) {
  base::ConnectedLink(ensurePrinterReady, "the printer check")(st, command, code);
}

}  // namespace frame
