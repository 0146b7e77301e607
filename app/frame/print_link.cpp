/*
 * Forwards coded text and the printer check to the print host held in the state's links.
 */
#include "frame/print_link.h"

#include <stdexcept>

#include "frame/frame_state.h"

namespace frame {

namespace {
// The text in what serves the exception alone, naming the service the caller needed.
PrintHost& HostOf(FrameState& fs, const char* what) {
  if (fs.links.print == nullptr) throw std::logic_error(std::string(what) + " is not connected");
  return *fs.links.print;
}
}  // namespace

void PrintCodedText(FrameState& fs, const std::string& text) {
  HostOf(fs, "the print-code interpreter").PrintCodedText(text);
}

void EnsurePrinterReady(FrameState& fs, std::string& command, int16_t& code) {
  HostOf(fs, "the printer check").EnsurePrinterReady(command, code);
}

}  // namespace frame
