// One report text (a client's balance aging) to the printer or to the status box of the
// full-screen form.
#pragma once

#include <cstdint>
#include <string>

#include "printing/print_parts.h"

namespace printing {

// The status box rather than the printer.
constexpr int16_t kMarkupToPrinter = 1;

// Target kMarkupToPrinter: the text is indented by a tab to column 10 at its start and after
// every line break followed by nine blanks (in `text` itself), and each "[" amount "]"
// prints as a dollar amount with two decimals; any other target writes the text unchanged
// on the status box. A line end follows; an empty text prints nothing.
void PrintMarkupLine(const PrintParts& parts, const int16_t& target, std::string& text);

}  // namespace printing
