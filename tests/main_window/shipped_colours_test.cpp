// The screen colours the program ships (the new practice's settings and the sample practice's)
// must leave every text readable: at least 4.5:1 between a text's colour and its background,
// by the relative luminance of the web's accessibility guidelines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/colour_scheme.h"
#include "calendar_data/time_slots.h"
#include "frame/frame_state.h"
#include "platform/files.h"

namespace {

// A colour value 00BBGGRR as the settings hold it.
double Luminance(uint32_t colour) {
  auto channel = [](uint32_t byte) {
    const double c = static_cast<double>(byte) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
         0.0722 * channel((colour >> 16) & 0xFF);
}

double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ShippedColours, TheContrastRuleItself) {
  // The figures the issue measured on the old shipped line: yellow, white and red on the
  // appointments' light cyan, black on dark red.
  EXPECT_NEAR(Contrast(0x0000FFFF, 0x00FFFF80), 1.11, 0.01);
  EXPECT_NEAR(Contrast(0x00FFFFFF, 0x00FFFF80), 1.19, 0.01);
  EXPECT_NEAR(Contrast(0x000000FF, 0x00FFFF80), 3.36, 0.01);
  EXPECT_NEAR(Contrast(0x00000000, 0x00000080), 1.92, 0.01);
}

TEST(ShippedColours, EveryTextOfTheCalendarIsReadable) {
  const std::string share = KEVRA_SHARE_DIR;
  for (const std::string file : {"/Userdata.org", "/sample/Userdata.kvr", "/sample/Userdata.bok"}) {
    SCOPED_TRACE(file);
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(share + file, lines));
    ASSERT_GE(lines.size(), 26u);
    const std::string& line = lines[25];
    ASSERT_EQ(frame::RepairColourLine(line), line) << "the shipped line is read as it stands";
    std::array<uint32_t, 33> t{};
    frame::DecodeColourLine(line, t);

    // What the boxes of the week show, each in its own colour on the appointments' background.
    struct Cell {
      const char* what;
      std::string text;
      int16_t status;
    } cells[] = {
        {"regular visit", "BAKTL", 0},  {"irregular visit", "BAKTL", 1}, {"cancelled", "BAKTL/C", 0},
        {"non-clinical", ".lunch", 0},  {"vacation", "", 1000},          {"typed into an empty box", "", 0},
    };
    std::vector<uint32_t> shown;
    for (const Cell& c : cells) {
      const calendar_data::CellLook look = calendar_data::LookOfCell(c.text, c.status);
      const uint32_t fg = t[static_cast<size_t>(look.textColour)];
      shown.push_back(fg);
      EXPECT_GE(Contrast(fg, t[22]), 4.5) << c.what;
    }
    // A cancelled entry still stands apart from the visits that are kept.
    EXPECT_NE(shown[2], shown[0]);
    EXPECT_NE(shown[2], shown[1]);
    EXPECT_NE(shown[1], shown[0]);

    // The fixed parts of the window that carry text.
    int16_t width = 0;
    frame::FrameState st;
    st.colours.ColourTable = t;
    const frame::CalendarColours c = frame::PaintCalendarColors(st, width, 1, 1, 15000, 900);
    EXPECT_GE(Contrast(c.labelText, c.labelBack), 4.5) << "labels";
    EXPECT_GE(Contrast(c.promptText, c.promptBack), 4.5) << "prompt lines";
    EXPECT_GE(Contrast(c.timeText, c.timeBack), 4.5) << "times";
    EXPECT_GE(Contrast(c.headingText, c.headingBack), 4.5) << "day headings";
  }
}

}  // namespace
