/*
 * Drives the in-memory printer that stands in for a real device and pins down how it behaves. One
 * test walks through two pages and ends the document, a second runs a table of set-ups, calls and
 * expected faults on a fresh printer per row, and a third checks page orientation and column tabs.
 * Positions, calls and faults are read back from the same object, so what a check expects depends
 * on the calls made before it.
 */
#include "platform/recording_printer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(RecordingPrinter, RecordsLinesPagesAndPositions) {
  platform::RecordingPrinter p(10000, 2000);
  p.SetFontSize(10);
  p.PrintText("ab", false);
  // Two characters at size 10 advance x by 240, so 120 each. The next text passes true, which ends
  // the line: x goes back to 0 and y moves down by 240.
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

namespace {

// Each refusal keeps the old value and reports kRefused; busy calls do nothing and report
// kBusy; ignored positions report nothing.
TEST(RecordingPrinter, RefusalsBusyAndIgnoredPositions) {
  struct Case {
    const char* name;
    std::function<void(platform::RecordingPrinter&)> arrange, act;
    // What must hold after act. It is not the old value in every row: an unknown font name is kept
    // although kRefused is reported.
    std::function<bool(const platform::RecordingPrinter&)> unchanged;
    platform::PrinterFault fault;
  };
  using P = platform::RecordingPrinter;
  const Case cases[] = {
      {"x", [](P& p) { p.refuseX = true; }, [](P& p) { p.SetCurrentX(500); }, [](const P& p) { return p.CurrentX() == 0; },
       platform::PrinterFault::kRefused},
      {"y ignored", [](P& p) { p.ignoreY = true; }, [](P& p) { p.SetCurrentY(500); },
       [](const P& p) { return p.CurrentY() == 0; }, platform::PrinterFault::kNone},
      {"size", [](P& p) { p.refusedSizes = {14}; }, [](P& p) { p.SetFontSize(14); },
       [](const P& p) { return p.FontSize() == 10; }, platform::PrinterFault::kRefused},
      {"bold", [](P& p) { p.refuseBold = true; }, [](P& p) { p.SetFontBold(true); },
       [](const P& p) { return !p.FontBold(); }, platform::PrinterFault::kRefused},
      {"italic", [](P& p) { p.refuseItalic = true; }, [](P& p) { p.SetFontItalic(true); },
       [](const P& p) { return !p.FontItalic(); }, platform::PrinterFault::kRefused},
      {"orientation", [](P& p) { p.refuseOrientation = true; }, [](P& p) { p.SetOrientation(2); },
       [](const P& p) { return p.Orientation() == 1; }, platform::PrinterFault::kRefused},
      {"unknown font", [](P&) {}, [](P& p) { p.SetFontName("Wingdings"); },
       [](const P& p) { return p.FontName() == "Wingdings"; }, platform::PrinterFault::kRefused},
      {"busy text", [](P& p) { p.busyCalls = 1; }, [](P& p) { p.PrintText("a", false); },
       [](const P& p) { return p.calls.empty(); }, platform::PrinterFault::kBusy},
  };
  for (const Case& c : cases) {
    platform::RecordingPrinter p;
    c.arrange(p);
    c.act(p);
    EXPECT_TRUE(c.unchanged(p)) << c.name;
    // TakeFault clears what it returns, so the second call gives kNone. The state is checked first
    // because it must hold whether or not the fault has been taken.
    EXPECT_EQ(p.TakeFault(), c.fault) << c.name;
    EXPECT_EQ(p.TakeFault(), platform::PrinterFault::kNone) << c.name;
  }
}

TEST(RecordingPrinter, OrientationBelongsToThePageItStartsAndColumnTabUsesTheCell) {
  platform::RecordingPrinter p;
  p.SetFontSize(12);
  p.PrintText("portrait", true);
  p.SetOrientation(2);  // the open page keeps its orientation
  p.NewPage();
  p.PrintText("landscape", true);
  p.NewPage();
  p.NewPage();  // no ink: no page
  EXPECT_EQ(p.PageOrientations(), (std::vector<int>{1, 2}));
  p.ColumnTab(11);
  // Columns count from 1, so ten cells lie before column 11. A cell at size 12 is 144 wide, which
  // gives 1440.
  EXPECT_EQ(p.CurrentX(), 10 * 144);
}

}  // namespace
