/*
 * Checks that a stored colour number of the form 0x00BBGGRR becomes the right QColor and converts
 * back: 0x00F0C8A4 splits into blue F0, green C8 and red A4, and FromQColor then has to rebuild
 * the same number.
 */
#include "frame/colour_scheme_qt.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourSchemeQt, ColourValuesAreBlueGreenRed) {
  struct Case {
    uint32_t value;
    int r, g, b;
  };
  const Case cases[] = {{0x000000FF, 255, 0, 0},
                        {0x00FF0000, 0, 0, 255},
                        {0x00F0C8A4, 0xA4, 0xC8, 0xF0},
                        {0x0000FFFF, 255, 255, 0}};
  for (const Case& c : cases) {
    QColor q = frame::ToQColor(c.value);
    EXPECT_EQ(q.red(), c.r) << std::hex << c.value;
    EXPECT_EQ(q.green(), c.g) << std::hex << c.value;
    EXPECT_EQ(q.blue(), c.b) << std::hex << c.value;
    EXPECT_EQ(frame::FromQColor(q), c.value);
  }
  // The unused top byte of a stored group does not reach the screen.
  EXPECT_EQ(frame::FromQColor(frame::ToQColor(0x12345678)), 0x00345678u);
}

}  // namespace
