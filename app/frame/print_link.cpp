#include "frame/print_link.h"

#include <atomic>
#include <stdexcept>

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
  const auto print = printCodedText.load();
  if (print == nullptr) throw std::logic_error("the print-code interpreter is not connected");
  print(st, text);
}

void EnsurePrinterReady(AppState& st, std::string& command, int16_t& code) {
  const auto ensure = ensurePrinterReady.load();
  if (ensure == nullptr) throw std::logic_error("the printer check is not connected");
  ensure(st, command, code);
}

}  // namespace frame
