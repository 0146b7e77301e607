/*
 * Keeps the preview as growing text lines, with its methods working on the last one, and sets the
 * page-end text.
 */
#include "printing/print_sink.h"

namespace printing {

void TextPreviewBox::TabTo(int column) {
  if (column < 1) column = 1;
  auto want = static_cast<size_t>(column - 1);
  // Column 5 wants four characters before it, so a line of five has passed it.
  if (lines.back().size() > want) lines.emplace_back();
  lines.back().resize(want, ' ');
}

void TextPreviewBox::Print(const std::string& text) { lines.back() += text; }

void TextPreviewBox::EndLine() { lines.emplace_back(); }

void TextPreviewBox::KeepRoomInLastLine(std::size_t room) {
  std::string& last = lines.back();
  if (last.capacity() < room) last.reserve(room);
}

void SetPrinterControlChars(PrintState& ps, int16_t) { ps.FormFeed = std::string(1, '\x0c'); }

}  // namespace printing
