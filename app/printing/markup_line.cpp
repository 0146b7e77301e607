/*
 * Writes one text to the printer or to the status box and turns bracketed amounts into dollar
 * amounts on both. For the printer, `text` is first rewritten in place with tab codes. A single
 * loop then cuts it into plain runs and amounts and passes them in order to `write`, which picks
 * the target.
 */
#include "printing/markup_line.h"

#include "base/money.h"
#include "base/text.h"
#include "frame/frame_state.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"

namespace printing {

using namespace base;

namespace {

const char* const kIndent = "[Tab(10);";
const char* const kAmountForm = "$##,##0.00";

}  // namespace

void PrintMarkupLine(const PrintParts& parts, const int16_t& target, std::string& text) {
  if (text.empty()) return;
  const std::string& cr = parts.frame.tables.CrText;
  const bool printer = target == kMarkupToPrinter;
  if (printer) {
    if (Left(text, 1) != cr) text = kIndent + text;
    const std::string continuation = cr + Space(9);
    size_t at = 0;
    while ((at = text.find(continuation, at)) != std::string::npos) {
      text.replace(at, continuation.size(), cr + kIndent);
      at += cr.size() + std::string(kIndent).size();
    }
  }

  PreviewBox& box = parts.print.Preview();
  auto write = [&](const std::string& part) {
    if (printer) PrintCodedText(parts, part);
    else box.Print(part);
  };

  size_t partStart = 0, scan = 0;
  for (;;) {
    const size_t open = text.find('[', scan);
    if (open == std::string::npos) break;
    // A "[" before a "T" opens a tab code, not an amount. partStart stays put, so the code goes
    // out inside its plain run.
    if (open + 1 < text.size() && text[open + 1] == 'T') {
      scan = open + 1;
      continue;
    }
    const size_t close = text.find(']', open + 1);
    // An amount that is never closed: the rest goes out as it stands.
    if (close == std::string::npos) break;
    write(text.substr(partStart, open - partStart));
    write(FormatMask(Val(text.substr(open + 1, close - open - 1)), kAmountForm));
    // With "Due [12.5] now", open is 4 and close is 9, so both move to 10 and the next run starts
    // at " now".
    partStart = scan = close + 1;
  }
  write(text.substr(partStart));
  if (printer) PrintCodedText(parts, cr);
  else box.EndLine();
}

}  // namespace printing
