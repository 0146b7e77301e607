// The one pair that turns the program's Windows-1252 byte strings into screen text and back.
// It sits with the platform layer because the printer paints the same bytes the screen shows.
#pragma once

#include <QString>
#include <string>

namespace platform {

// Every byte maps to one character; the five bytes that code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081.. so any byte string survives a round trip.
// chr(127), the separator of the information line, shows as U+2502 (a thin vertical bar).
QString ToQString(const std::string& bytes);
// Characters outside Windows-1252 become "?".
std::string FromQString(const QString& text);

}  // namespace platform
