// The screen colours: settings line 26, its repair, its decoding into ColourTable, the
// colours of the main window's fixed parts, and the interactive choice.
//
// Line 26 is exactly 88 characters: eight decimal digits (palette colours of entries 1..8,
// their bright forms 9..15 and entry 0), then ten groups of eight hexadecimal digits, each a
// colour 00BBGGRR (entries 18..27). Entry 17 is the first eight characters read as hex.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

inline constexpr const char* kDefaultColourLine =
    "123456700000ffff0000008000F0C8A400FF000000FFFF8000000040000000FF00ffffff0000FFFF00ffffc0";
// The last 80 characters of the default line: the default hexadecimal groups.
inline constexpr const char* kDefaultColourGroups =
    "0000ffff0000008000F0C8A400FF000000FFFF8000000040000000FF00ffffff0000FFFF00ffffc0";

// Colour value (00BBGGRR) of the PC text screen palette colour n (taken modulo 16).
uint32_t PaletteColour(int n);

// Eight characters from the 1-based position `start` read as a hexadecimal number; a
// character that is not a hexadecimal digit ends it; beyond the text's end gives 0.
uint32_t HexGroupValue(const std::string& line, int start);

// Line 26 as ApplyColorScheme repairs it: 8 characters get the default groups appended; any
// length other than 88 becomes the default line.
std::string RepairColourLine(const std::string& line);

// Fills the table from a line (of any length; missing groups read as 0).
void DecodeColourLine(const std::string& line, std::array<uint32_t, 33>& table);

// Repairs settings line 26 in UserData, decodes it into ColourTable and asks the main window
// to repaint (ColourState::Repaint, when set).
void ApplyColorScheme(FrameState& st);

// The colours of the main window's fixed parts, as the window paints them.
struct CalendarColours {
  uint32_t labelBack = 0;      // Label1..Label5, Label7, Label8 (entry 18)
  uint32_t label6Back = 0;     // Label6 (entry 19)
  uint32_t labelText = 0;      // Label1..Label7 (entry 19)
  uint32_t promptBack = 0;     // dilabel(0..3) (entry 18)
  uint32_t promptText = 0;     // dilabel(0..3) (entry 21)
  uint32_t timeBack = 0;       // timelabel(0 .. SlotsPerDay - 1) (entry 19)
  uint32_t timeText = 0;       // (entry 18)
  uint32_t windowBack = 0;     // the window's background (entry 20)
  uint32_t headingBack = 0;    // Weekday headings (entry 21)
  uint32_t headingText = 0;    // (entry 18)
  bool paintFixedParts = false;  // mode 1: everything above but the headings
  // The headings to paint, as day columns firstHeading..lastHeading (heading column - 1);
  // none when firstHeading > lastHeading.
  int firstHeading = 1, lastHeading = 0;
};

// Width of a day column: (inner width - 735 - time label width - 135), rounded to the
// nearest whole number, divided by 7 without remainder.
int16_t CalendarDayWidth(double innerWidth, double timeLabelWidth);

// What PaintCalendarColors paints for this mode and first day column; in mode 1 it also sets
// dayWidth from the window's inner width and time label width (twips).
CalendarColours PaintCalendarColors(const FrameState& st, int16_t& dayWidth, int16_t mode, int16_t first,
                                    double innerWidth, double timeLabelWidth, int daysShown = 7);

// The colour dialog: shows `colour` (00BBGGRR) as the preset and, unless the user cancels,
// returns true with the chosen colour in it.
using ColourPicker = std::function<bool(uint32_t& colour)>;

// "Change Screen Colors": the choice of the main window's colours through the dialog box and
// the colour dialog. `line` is the caller's copy of line 26, in and out.
void ChooseCalendarColors(FrameState& st, std::string& line, const ColourPicker& pickColour);

}  // namespace frame
