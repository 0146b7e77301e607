// The test program's dialog box is the program's own under its options: 0.7 of the screen
// for a short message, 0.95 for a long one or long captions; a layout of 0 counts its buttons
// from the answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dialog_logic.h"

namespace {

TEST(TestDialogBox, WidthFollowsTheMessageAndTheCaptions) {
  struct Case {
    int messageLength;
    int16_t layout;
    std::vector<std::string> captions;  // items 1.. of the caption list
    double ratio;
  } cases[] = {
      {319, 1, {}, 0.7},
      {320, 1, {}, 0.95},
      // Six level buttons of 64 characters in all stay narrow; one more character widens the box.
      {100, 160, {"1234567890", "1234567890", "1234567890", "1234567890", "1234567890", "12345678901234"}, 0.7},
      {100, 160, {"1234567890", "1234567890", "1234567890", "1234567890", "1234567890", "123456789012345"}, 0.95},
      // The security level dialog's own captions are always wide.
      {100, 160, {"No encryption", "Decrypt all files", "All Client info files", "All except notes", "All Files",
                  "Set Password"}, 0.95},
  };
  for (const Case& c : cases) {
    std::vector<std::string> caps(501);
    for (size_t i = 0; i < c.captions.size(); ++i) caps[i + 1] = c.captions[i];
    const frame::DialogCodes codes = frame::ReadDialogCodes(1, "", c.layout, caps);
    frame::DialogMetrics m;
    m.screenWidth = 20000;
    m.screenHeight = 15000;
    m.narrowRatio = 0.7;
    m.captionWidths.assign(codes.captions.size(), 1000);
    const frame::DialogGeometry g = frame::LayOutDialog(codes, c.messageLength, 0, m, false);
    EXPECT_DOUBLE_EQ(g.ratio, c.ratio) << c.messageLength << " / " << c.layout;
    EXPECT_EQ(g.width, static_cast<int>(c.ratio * m.screenWidth));
    EXPECT_EQ(g.left, static_cast<int>((1 - c.ratio) * m.screenWidth / 2));
  }
}

TEST(TestDialogBox, LayoutZeroTakesItsButtonsFromTheAnswer) {
  std::vector<std::string> caps(501);
  caps[1] = "Red";
  caps[2] = "Green";
  caps[3] = "Blue";
  const frame::DialogCodes three = frame::ReadDialogCodes(1, "3", 0, caps);
  EXPECT_EQ(three.captions, (std::vector<std::string>{"Red", "Green", "Blue"}));
  const frame::DialogCodes none = frame::ReadDialogCodes(3, "", 0, caps);
  EXPECT_EQ(none.captions, (std::vector<std::string>{"OK"}));
}

}  // namespace
