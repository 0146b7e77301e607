#include "frame/screen_text_qt.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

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

TEST(ScreenText, TheInformationLineSeparatorShowsAsAGlyph) {
  const std::string line = std::string("BAKTL") + '\x7F' + "Evans, Tom" + '\x7F' + "555-0111";
  const QString shown = frame::ToQString(line);
  ASSERT_EQ(shown.size(), static_cast<qsizetype>(line.size()));
  EXPECT_EQ(shown.at(5), QChar(0x2502));
  EXPECT_FALSE(shown.contains(QChar(0x7F)));
  // The bytes stay as they were.
  EXPECT_EQ(frame::FromQString(shown), line);
  // Every font the windows use draws it (chr(127) itself has no glyph and shows as a box).
  for (const char* family : {"Arial", "MS Sans Serif", "Courier New", "Times New Roman"}) {
    SCOPED_TRACE(family);
    QFontMetrics m{QFont(QString::fromLatin1(family))};
    EXPECT_TRUE(m.inFont(QChar(0x2502)));
  }
}
