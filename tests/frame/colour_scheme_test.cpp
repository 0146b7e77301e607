/*
 * Checks the 88-character colour line kept in UserData[26]: its repair, its decoding into
 * ColourTable and its editing through the choice dialog. The line is eleven groups of eight
 * characters; group n starts at character (n-1)*8 and fills table entry 16+n, while the first
 * group is also read digit by digit for the low entries. ApplyColorScheme repairs the line,
 * decodes it and asks for a repaint. ChooseCalendarColors changes table entries as colours are
 * picked, but writes the picks into the line only when the dialog ends with OK.
 */
#include "frame/colour_scheme.h"

#include <gtest/gtest.h>

#include "frame/frame_state.h"
#include "support/scripted_screen.h"

namespace {

using frame::kDefaultColourGroups;
using frame::kDefaultColourLine;
using testing_support::Button;
using testing_support::DialogAnswer;
using testing_support::Escape;
using testing_support::ScriptedScreen;

struct RepairCase {
  const char* name;
  std::string line;
  std::string repaired;
};

// Cases print as their names, so the test list stays the same from one run to the next.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class ColourRepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(ColourRepairTest, RepairsLine26) {
  frame::FrameState st;
  st.settings.UserData[26] = GetParam().line;
  frame::ApplyColorScheme(st);
  EXPECT_EQ(st.settings.UserData[26], GetParam().repaired);
}

// A line of the wrong length keeps its first eight characters and gets the default groups after
// them. Only a line of exactly 88 characters stays whole, as the 8 + 80 of the last row does.
INSTANTIATE_TEST_SUITE_P(
    Lines, ColourRepairTest,
    ::testing::Values(RepairCase{"Empty", "", kDefaultColourLine},
                      RepairCase{"EightDigits", "76543210", std::string("76543210") + kDefaultColourGroups},
                      RepairCase{"EightySeven", std::string(kDefaultColourLine).substr(0, 87), kDefaultColourLine},
                      RepairCase{"NinetyCharacters", std::string(kDefaultColourLine) + "00", kDefaultColourLine},
                      RepairCase{"ValidKept",
                                 std::string("01234567") + std::string(80, 'a'),
                                 std::string("01234567") + std::string(80, 'a')}),
    [](const auto& row) { return std::string(row.param.name); });

struct EntryCase {
  const char* name;
  std::string line;
  int entry;
  uint32_t value;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class ColourDecodeTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ColourDecodeTest, DecodesEntry) {
  frame::FrameState st;
  st.settings.UserData[26] = GetParam().line;
  // The filler shows that an expected 0 was really written by the decoding and is not just an
  // entry nobody touched.
  st.colours.ColourTable.fill(0xDEADBEEF);
  frame::ApplyColorScheme(st);
  EXPECT_EQ(st.colours.ColourTable[static_cast<size_t>(GetParam().entry)], GetParam().value);
}

// The digits run backwards so that a digit's position and its value differ; with digits equal to
// their positions, a mix-up of the two would go unnoticed.
const std::string kReversed = std::string("76543210") + kDefaultColourGroups;

// Digit d, counted from 1, sets entry d to its own palette colour and entry d+8 to the bright one:
// in 76543210 the first digit gives entry 1 palette 7 and entry 9 palette 7+8 = 15. The eighth
// digit supplies entries 0 and 8 without the added 8. In the hex groups, reading stops at the
// first character that is not hex, so 00FFzz00 yields 0xFF and g0FF0000 yields 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, ColourDecodeTest,
    ::testing::Values(
        EntryCase{"DefaultEntry3Cyan", "", 3, frame::PaletteColour(3)},
        EntryCase{"DefaultEntry15White", "", 15, 0xFFFFFF},
        EntryCase{"DefaultEntry18Yellow", "", 18, 0x0000FFFF},
        EntryCase{"DefaultEntry20LightBlue", "", 20, 0x00F0C8A4},
        EntryCase{"DefaultEntry17DigitsAsHex", "", 17, 0x12345670},
        EntryCase{"DefaultEntry27", "", 27, 0x00FFFFC0},
        EntryCase{"DefaultEntry0FromDigit8", "", 0, frame::PaletteColour(0)},
        EntryCase{"DefaultEntry16NotSet", "", 16, 0},
        EntryCase{"DefaultEntry28Zero", "", 28, 0},
        EntryCase{"DefaultEntry32Zero", "", 32, 0},
        EntryCase{"ReversedEntry1Palette7", kReversed, 1, frame::PaletteColour(7)},
        EntryCase{"ReversedEntry9Palette15", kReversed, 9, frame::PaletteColour(15)},
        EntryCase{"ReversedEntry8Palette0", kReversed, 8, 0},
        EntryCase{"ReversedEntry0FromDigit8", kReversed, 0, 0},
        EntryCase{"ReversedEntry15Palette9", kReversed, 15, frame::PaletteColour(9)},
        EntryCase{"NonDigitCountsAsZero", std::string("x2345670") + kDefaultColourGroups, 1, 0},
        EntryCase{"NonHexEndsGroup", std::string("12345670") + "00FFzz00" + std::string(72, '0'), 18, 0xFF},
        EntryCase{"GroupBeginningNonHexIsZero", std::string("12345670") + "g0FF0000" + std::string(72, '0'), 18, 0},
        EntryCase{"LowerAndUpperHex", std::string("12345670") + "00aBcDeF" + std::string(72, '0'), 18, 0x00ABCDEF}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ColourScheme, PaletteHasSixteenDistinctColours) {
  EXPECT_EQ(frame::PaletteColour(0), 0u);
  EXPECT_EQ(frame::PaletteColour(15), 0xFFFFFFu);
  EXPECT_EQ(frame::PaletteColour(12), 0x0000FFu);  // bright red: red byte lowest
  // Indexes past 15 wrap round: 17 - 16 = 1.
  EXPECT_EQ(frame::PaletteColour(17), frame::PaletteColour(1));
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) EXPECT_NE(frame::PaletteColour(a), frame::PaletteColour(b)) << a << " " << b;
}

TEST(ColourScheme, ApplyAsksTheWindowToRepaint) {
  frame::FrameState st;
  int repaints = 0;
  st.colours.Repaint = [&] { ++repaints; };
  frame::ApplyColorScheme(st);
  EXPECT_EQ(repaints, 1);
}

// The width comes back through the dayWidth argument and the colours through the returned value.
// Entries 18 to 21 must be decoded first, hence the ApplyColorScheme call before painting.
TEST(ColourScheme, DayWidthAndPaintedParts) {
  frame::FrameState st;
  frame::ApplyColorScheme(st);
  int16_t dayWidth = 0;
  auto c = frame::PaintCalendarColors(st, dayWidth, 1, 0, 10000, 600);
  EXPECT_EQ(dayWidth, 1218);
  EXPECT_TRUE(c.paintFixedParts);
  EXPECT_EQ(c.labelBack, 0x0000FFFFu);  // entry 18
  EXPECT_EQ(c.windowBack, 0x00F0C8A4u);  // entry 20
  EXPECT_EQ(c.promptText, st.colours.ColourTable[21]);
  EXPECT_EQ(c.timeBack, st.colours.ColourTable[19]);
  EXPECT_EQ(c.firstHeading, 1);
  EXPECT_EQ(c.lastHeading, 7);

  // Not mode 1: nothing fixed is painted and the width is left alone.
  dayWidth = 55;
  c = frame::PaintCalendarColors(st, dayWidth, 0, 1, 10000, 600);
  EXPECT_FALSE(c.paintFixedParts);
  EXPECT_EQ(dayWidth, 55);
  // A first heading above the last one is an empty range, which is how the result says that no
  // headings are to be drawn.
  EXPECT_GT(c.firstHeading, c.lastHeading);
  // Mode 1 from a later column: no headings.
  c = frame::PaintCalendarColors(st, dayWidth, 1, 3, 10000, 600);
  EXPECT_GT(c.firstHeading, c.lastHeading);
}

// A lone carriage return is the answer these tests use for ending the dialog with OK.
DialogAnswer Ok() { return {std::string(1, '\r'), 0, 100}; }

// Plays the user: dialogAnswers scripts the calendar dialog and pickAnswers the colour picker. The
// picker notes the colour it was offered before it changes anything, and leaves that colour alone
// when it declines. Once pickAnswers runs out it declines, so a test that forgets an answer sees a
// cancelled picker.
struct ChoiceFixture : ::testing::Test {
  frame::FrameState st;
  ScriptedScreen screen;
  std::vector<uint32_t> presets;
  std::vector<bool> pickAnswers;  // true: accept with kPicked
  uint32_t picked = 0x000000FF;    // red
  frame::ColourPicker picker = [this](uint32_t& c) {
    presets.push_back(c);
    bool accept = pickAnswers.empty() ? false : pickAnswers.front();
    if (!pickAnswers.empty()) pickAnswers.erase(pickAnswers.begin());
    if (accept) c = picked;
    return accept;
  };
  // The scheme is applied here, before a test installs its Repaint callback, so this first repaint
  // is not counted.
  void SetUp() override {
    st.screen = &screen;
    st.settings.UserData[26] = kDefaultColourLine;
    frame::ApplyColorScheme(st);
  }
};

TEST_F(ChoiceFixture, PickApptBgRedThenOkStoresGroup6) {
  screen.dialogAnswers = {Button(6), Ok()};
  pickAnswers = {true};
  std::string line = st.settings.UserData[26];
  frame::ChooseCalendarColors(st, line, picker);
  ASSERT_EQ(screen.dialogsAsked.size(), 2u);
  const auto& a = screen.dialogsAsked[0];
  EXPECT_EQ(a.line3, "Select the item on the calendar screen for which you wish to change the color.");
  EXPECT_EQ(a.kind, 1001);
  EXPECT_EQ(a.answer, "12");
  EXPECT_EQ(a.layout, 100);
  EXPECT_EQ(st.dialog.DialogCaptions[1], "OK");
  EXPECT_EQ(st.dialog.DialogCaptions[6], "appt Bg");
  EXPECT_EQ(st.dialog.DialogCaptions[12], "CANC");
  // The picker is offered the item's present colour, here entry 16 + 6 = 22 as decoded from the
  // default line.
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets[0], 0x00FFFF80u);  // the default group 6 "00FFFF80"
  // Group 6 starts at (6 - 1) * 8 = 40 and is written back as eight hex digits.
  EXPECT_EQ(line.substr(40, 8), "000000FF");
  EXPECT_EQ(st.settings.UserData[26], line);
  EXPECT_EQ(line.size(), 88u);
  EXPECT_EQ(st.colours.ColourTable[22], 0x000000FFu);  // appointment backgrounds red
  // Nothing else changed.
  EXPECT_EQ(line.substr(0, 40), std::string(kDefaultColourLine).substr(0, 40));
  EXPECT_EQ(line.substr(48), std::string(kDefaultColourLine).substr(48));
}

// The pick has already changed entry 22 when button 12 cancels, so the table must be decoded again
// from the old line to lose it.
TEST_F(ChoiceFixture, PickThenCancButtonKeepsLine) {
  screen.dialogAnswers = {Button(6), Button(12)};
  pickAnswers = {true};
  std::string line = st.settings.UserData[26];
  frame::ChooseCalendarColors(st, line, picker);
  EXPECT_EQ(line, kDefaultColourLine);
  EXPECT_EQ(st.settings.UserData[26], kDefaultColourLine);
  EXPECT_EQ(st.colours.ColourTable[22], 0x00FFFF80u);  // re-decoded from the unchanged line
}

TEST_F(ChoiceFixture, EscapeKeepsLine) {
  screen.dialogAnswers = {Button(3), Escape()};
  pickAnswers = {true};
  // With 89 characters the line has the wrong length. The question mark has to go before the
  // length is repaired, otherwise the eight characters kept would be ?1234567.
  std::string line = "?" + std::string(kDefaultColourLine);
  frame::ChooseCalendarColors(st, line, picker);
  EXPECT_EQ(line, kDefaultColourLine);  // the "?" is dropped
}

// Declining the picker returns straight away, without a third dialog and without decoding the line
// again. Until the next ApplyColorScheme the table can therefore differ from the line, as entry 18
// does here.
TEST_F(ChoiceFixture, CancelledColourDialogEndsAtOnce) {
  screen.dialogAnswers = {Button(2), Button(6)};
  pickAnswers = {true, false};
  int repaints = 0;
  st.colours.Repaint = [&] { ++repaints; };
  std::string line = st.settings.UserData[26];
  frame::ChooseCalendarColors(st, line, picker);
  EXPECT_EQ(screen.dialogsAsked.size(), 2u);
  EXPECT_EQ(line, kDefaultColourLine);
  EXPECT_EQ(repaints, 0);  // nothing applied
  EXPECT_EQ(st.colours.ColourTable[18], 0x000000FFu);  // the earlier pick stays in the table
}

// OK without a pick still stores and applies the line, so the repaired form reaches UserData[26]
// and the table.
TEST_F(ChoiceFixture, ShortLineIsNormalisedBeforeTheChoice) {
  screen.dialogAnswers = {Ok()};
  std::string line = "7654321012";  // 10 characters: first 8 kept
  frame::ChooseCalendarColors(st, line, picker);
  EXPECT_EQ(line, std::string("76543210") + kDefaultColourGroups);
  EXPECT_EQ(st.settings.UserData[26], line);
  EXPECT_EQ(st.colours.ColourTable[1], frame::PaletteColour(7));
}

}  // namespace
