#include "platform/recording_printer.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingPrinter, RecordsLinesPagesAndPositions) {
  platform::RecordingPrinter p(10000, 2000);
  p.SetFontSize(10);
  p.PrintText("ab", false);
  EXPECT_EQ(p.CurrentX(), 240);
  p.PrintText("cd", true);
  EXPECT_EQ(p.CurrentX(), 0);
  EXPECT_EQ(p.CurrentY(), 240);
  p.NewPage();
  EXPECT_EQ(p.CurrentY(), 0);
  p.PrintText("ef", false);  // not ended: still a line
  p.NewPage();
  EXPECT_TRUE(p.EndDoc());  // right after NewPage: no further page
  EXPECT_EQ(p.PrintedLines(), (std::vector<std::string>{"abcd", "ef"}));
  EXPECT_EQ(p.PageCount(), 2);
  EXPECT_EQ(p.calls[1].x, 240);
  EXPECT_TRUE(p.FontExists("COURIER NEW"));
  EXPECT_FALSE(p.FontExists("Wingdings"));
  EXPECT_FALSE(p.DrawPicture("/no/such/picture.bmp", 0, 0, 10, 10));
  p.failEndDoc = true;
  EXPECT_FALSE(p.EndDoc());
  EXPECT_FALSE(p.ErrorText().empty());
}

}  // namespace
