/*
 * Turns the 88-character colour line of the settings into ColourTable, derives the main window's
 * colours from that table, and runs the dialog that edits the line. ApplyColorScheme is the common
 * path: it repairs the line, decodes it, then refreshes the Procedure menu and repaints, in that
 * order, so that both see the new table. ChooseCalendarColors edits a working copy of the line and
 * writes it to the settings only on OK.
 */
#include "frame/colour_scheme.h"

#include <cmath>

#include "frame/frame_state.h"
#include "frame/dialog_box.h"
#include "base/text.h"

namespace frame {

using namespace base;

namespace {

constexpr int kLineLength = 88;

// Positions are 1-based; a position outside the text or a character that is no digit gives 0, so a
// line of any length can be decoded.
int DigitAt(const std::string& line, int pos) {
  if (pos < 1 || pos > Len(line)) return 0;
  char c = line[static_cast<size_t>(pos - 1)];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

// Fills from the right and keeps leading zeros, so the result is exactly one group wide and
// HexGroupValue reads the same value back.
std::string HexText(uint32_t value) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s(8, '0');
  for (int i = 7; i >= 0; --i) {
    s[static_cast<size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return s;
}

// The normalisation of a line handed to the choice: a leading "?" dropped, 8 to 14
// characters keep their first 8 and get the default groups, any other length but 88 becomes
// the default line.
std::string NormaliseChoiceLine(std::string line) {
  if (Left(line, 1) == "?") line = Mid(line, 2);
  // "?12345670" loses its mark, and its 8 digits plus the 80 default characters make 88, which
  // passes the next test.
  if (Len(line) >= 8 && Len(line) <= 14) line = Left(line, 8) + kDefaultColourGroups;
  if (Len(line) != kLineLength) line = kDefaultColourLine;
  return line;
}

}  // namespace

uint32_t PaletteColour(int n) {
  static const uint32_t kPalette[16] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // The remainder of a negative number is negative in C++, hence the added 16: -1 becomes 15, not
  // an index before the array.
  return kPalette[((n % 16) + 16) % 16];
}

uint32_t HexGroupValue(const std::string& line, int start) {
  std::string group = Mid(line, start, 8);
  uint32_t v = 0;
  for (char c : group) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    // Eight digits of four bits fill the 32 bits exactly, so nothing is shifted out.
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  return v;
}

std::string RepairColourLine(const std::string& line) {
  if (Len(line) == 8) return line + kDefaultColourGroups;
  if (Len(line) != kLineLength) return kDefaultColourLine;
  return line;
}

void DecodeColourLine(const std::string& line, std::array<uint32_t, 33>& table) {
  table[0] = PaletteColour(DigitAt(line, 8));
  // The first seven digits serve twice: digit 1 gives palette colour 1 for entry 1 and colour 9
  // for entry 9.
  for (int i = 9; i <= 15; ++i) table[static_cast<size_t>(i)] = PaletteColour(DigitAt(line, i - 8) + 8);
  for (int i = 1; i <= 8; ++i) table[static_cast<size_t>(i)] = PaletteColour(DigitAt(line, i));
  table[16] = 0;
  // Entry 17 starts at character 1, 18 at 9 and 27 at 81. Entries 28 to 31 start past the end of
  // an 88-character line and become 0.
  for (int i = 17; i <= 31; ++i) table[static_cast<size_t>(i)] = HexGroupValue(line, 8 * i - 135);
  table[32] = 0;
}

void ApplyColorScheme(FrameState& st) {
  // A reference, so the repaired line stays in the settings. UserData must hold at least 27 lines.
  std::string& line = st.settings.UserData[26];
  line = RepairColourLine(line);
  DecodeColourLine(line, st.colours.ColourTable);
  if (st.links.session) st.links.session->RefreshProcedureMenu();
  if (st.colours.Repaint) st.colours.Repaint();
}

int16_t CalendarDayWidth(double innerWidth, double timeLabelWidth) {
  double whole = RoundHalfEven(innerWidth - 735 - timeLabelWidth - 135);
  // Whole-number division drops the remainder: 15003 inner and 900 label twips leave 13233, which
  // gives 1890.
  return ToInt16(static_cast<double>(static_cast<long>(whole) / 7));
}

CalendarColours PaintCalendarColors(const FrameState& st, int16_t& dayWidth, int16_t mode, int16_t first,
                                    double innerWidth, double timeLabelWidth, int daysShown) {
  const auto& t = st.colours.ColourTable;
  CalendarColours c;
  c.labelBack = t[18];
  c.label6Back = t[19];
  c.labelText = t[19];
  c.promptBack = t[18];
  c.promptText = t[21];
  c.timeBack = t[19];
  c.timeText = t[18];
  c.windowBack = t[20];
  c.headingBack = t[21];
  c.headingText = t[18];
  // Other modes leave dayWidth alone and the heading range empty. In mode 1 a first column of 0
  // counts as 1, and from 2 on no heading is painted.
  if (mode == 1) {
    c.paintFixedParts = true;
    dayWidth = CalendarDayWidth(innerWidth, timeLabelWidth);
    if (first < 2) {
      c.firstHeading = first < 1 ? 1 : first;
      c.lastHeading = daysShown;
    }
  }
  return c;
}

void ChooseCalendarColors(FrameState& st, std::string& line, const ColourPicker& pickColour) {
  const std::string start = NormaliseChoiceLine(line);
  std::string work = start;
  line = start;
  static const char* const kCaptions[13] = {"",           "OK",           "General Bg",         "General Fg",
                                            "appts backdrop", "messages Fg", "appt Bg",          "reg/weekly appt Fg",
                                            "irreg appt Fg",  "vacat appt Fg", "non-clin appt Fg", "Cal grid Bg",
                                            "CANC"};
  const std::string cr = Chr(13), esc = Chr(27);
  for (;;) {
    auto& caps = st.dialog.DialogCaptions;
    for (int i = 1; i <= 12; ++i) caps[static_cast<size_t>(i)] = kCaptions[i];
    std::string l1, l2 =
        "(Bg=background color, Fg=foreground color.  Note that in FG only the 'solid' part of the color you "
        "select will show.";
    std::string l3 = "Select the item on the calendar screen for which you wish to change the color.", l4;
    int16_t kind = 1001, code = 0, layout = 100;
    std::string answer = "12";
    ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);

    if (answer == "12" || answer == esc || code == 1) {
      // The settings line was not changed in the loop, so applying it again overwrites the picks
      // already put into ColourTable.
      line = start;
      ApplyColorScheme(st);
      return;
    }
    if (answer == "1" || code == 13 || answer == cr || answer.empty()) {
      line = work;
      st.settings.UserData[26] = work;
      ApplyColorScheme(st);
      return;
    }
    double v = Val(answer);
    int k = static_cast<int>(v);
    // The text must match the number's plain form: "2.0" has the value 2 but is asked again.
    if (k < 2 || k > 11 || k != v || Trim(answer) != StrNumNoBlank(v)) continue;  // not a button: ask again

    uint32_t colour = HexGroupValue(work, 8 * k - 7);
    if (!pickColour || !pickColour(colour)) {
      line = start;  // cancelled: no pick of this run is kept
      return;
    }
    // Button k owns the group at character 8k-7: for k = 2 characters 9 to 16 are replaced, and
    // the length stays 88.
    work = Left(work, 8 * k - 8) + HexText(colour & 0xFFFFFFFFu) + Mid(work, 8 * k + 1);
    // Button 2 sets entry 18 and button 11 entry 27. Nothing is repainted here; ApplyColorScheme
    // does that on OK or Cancel.
    st.colours.ColourTable[static_cast<size_t>(k + 16)] = colour;
  }
}

}  // namespace frame
