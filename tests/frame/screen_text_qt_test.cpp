#include "frame/screen_text_qt.h"

#include <gtest/gtest.h>

TEST(ScreenText, EveryByteSurvivesATripThroughTheScreen) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  QString q = frame::ToQString(all);
  EXPECT_EQ(q.size(), 256);
  EXPECT_EQ(frame::FromQString(q), all);
  EXPECT_EQ(q.at(0x80), QChar(0x20AC));  // the euro sign
  EXPECT_EQ(q.at(0x81), QChar(0x0081));  // undefined in the code page: kept as itself
  EXPECT_EQ(q.at(0xE9), QChar(0x00E9));
  EXPECT_EQ(frame::FromQString(QString::fromUtf8("\u00e9\u2019\u4e2d")), std::string("\xE9\x92?"));
}
