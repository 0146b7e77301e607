/*
 * Checks the rules behind a message box without opening a window: code numbers become buttons and
 * an answer mode, text is joined and split, positions are worked out from given measurements, and
 * a user action becomes an answer. ReadDialogCodes comes first where it is used, since its
 * DialogCodes feed LayOutDialog and WorkOutAnswer; some tests fill a DialogCodes by hand to
 * isolate the later step. Caption arrays count from 1 but button vectors from 0, so an index moved
 * between them shifts by one.
 */
#include "frame/dialog_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace frame;

const std::string kEsc(1, '\x1b');
const std::string kCr(1, '\r');

// Slot 0 stays empty because captions are numbered from 1: first[0] lands in c[1]. The loop has no
// bounds check, so a list may hold at most 500 captions.
std::vector<std::string> Captions(std::vector<std::string> first) {
  std::vector<std::string> c(501);
  for (size_t i = 0; i < first.size(); ++i) c[i + 1] = first[i];
  return c;
}

TEST(DialogCodes, ReadsEveryDigit) {
  struct Case {
    int16_t kind, layout;
    std::string answer;
    std::vector<std::string> custom;
    int mode;
    std::vector<std::string> captions;
    int start, M;
    bool beep, answerBox, list;
    std::string defaultAnswer;
  };
  // Layout digits are read by position: 203 highlights button 2 of set 3, 336 highlights button 3
  // with M 36, and 10001 turns the beep on. With no hundreds digit a custom set starts on its OK
  // caption, so 35 with "OKAY" second gives 2 and 30 without one gives 0. Layout 0 takes the
  // button count from the answer: "12" gives twelve captions and M 120, and the default answer
  // stays empty.
  const std::vector<Case> cases = {
      {1001, 1, "", {}, 1, {"OK"}, 1, 1, false, false, false, ""},
      {1, 10001, "", {}, 1, {"OK"}, 1, 1, true, false, false, ""},
      {1, 1001, "", {}, 1, {"OK"}, 1, 1, false, false, false, ""},
      {1012, 2, "x", {}, 2, {"OK", "Cancel"}, 1, 2, false, true, false, "x"},
      {1, 203, "", {}, 1, {"Yes", "No"}, 2, 3, false, false, false, ""},
      {0, 4, "", {}, 0, {"Yes", "No", "Cancel"}, 1, 4, false, false, false, ""},
      {1, 8, "", {}, 1, {"OK"}, 1, 8, false, false, false, ""},
      {3, 27, "A", {"OK", "CANC"}, 3, {"OK", "CANC"}, 1, 27, false, true, true, "A"},
      {1, 27, "", {"OK", "CANC"}, 1, {"OK", "CANC"}, 1, 27, false, false, false, ""},
      {1, 30, "", {"A", "B", "C"}, 1, {"A", "B", "C"}, 0, 30, false, false, false, ""},
      {1, 35, "", {"A", "OKAY", "C"}, 1, {"A", "OKAY", "C"}, 2, 35, false, false, false, ""},
      {1, 336, "", {"A", "OKAY", "C"}, 1, {"A", "OKAY", "C"}, 3, 36, false, false, false, ""},
      {0, 0, "12", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}, 0,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, 0, 120, false, false, false, ""},
      {0, 0, "", {"x"}, 0, {"OK"}, 1, 0, false, false, false, ""},
      {2, 0, "2.5", {"a", "b", "c"}, 2, {"a", "b"}, 0, 20, false, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("layout " + std::to_string(c.layout) + " answer " + c.answer);
    // Rebuilt for each row because ReadDialogCodes may write standard captions into the array,
    // which would leak into the next row.
    std::vector<std::string> caps = Captions(c.custom);
    DialogCodes d = ReadDialogCodes(c.kind, c.answer, c.layout, caps);
    EXPECT_FALSE(d.negative);
    EXPECT_EQ(d.answerMode, c.mode);
    EXPECT_EQ(d.captions, c.captions);
    EXPECT_EQ(d.startHighlight, c.start);
    EXPECT_EQ(d.M, c.M);
    EXPECT_EQ(d.beep, c.beep);
    EXPECT_EQ(d.answerBox, c.answerBox);
    EXPECT_EQ(d.clientList, c.list);
    EXPECT_EQ(d.defaultAnswer, c.defaultAnswer);
  }
}

// The array is changed in place: a standard set overwrites as many slots as it has buttons, so
// layout 4 fills slots 1 to 3 and leaves "mine4" in slot 4.
TEST(DialogCodes, StandardSetsWriteTheirCaptions) {
  std::vector<std::string> caps = Captions({"mine1", "mine2", "mine3", "mine4"});
  ReadDialogCodes(1, "", 4, caps);
  EXPECT_EQ(caps[1], "Yes");
  EXPECT_EQ(caps[2], "No");
  EXPECT_EQ(caps[3], "Cancel");
  EXPECT_EQ(caps[4], "mine4");
  ReadDialogCodes(1, "", 2, caps);
  EXPECT_EQ(caps[1], "OK");
  EXPECT_EQ(caps[2], "Cancel");
  // A custom set reads and keeps them.
  caps[1] = "Keep";
  ReadDialogCodes(1, "", 10, caps);
  EXPECT_EQ(caps[1], "Keep");
}

TEST(DialogCodes, NegativeLayoutShowsNothing) {
  std::vector<std::string> caps = Captions({"a"});
  DialogCodes d = ReadDialogCodes(1, "", -1, caps);
  EXPECT_TRUE(d.negative);
  EXPECT_TRUE(d.captions.empty());
  EXPECT_EQ(caps[1], "a");
}

// The lines are joined from the last argument to the first, so "c", "b", "a", "top" show as "top a
// b c", and empty lines add no separator. The measured text ends its lines with a carriage return
// and keeps leading blanks, character 250 and single ampersands, which the shown text changes.
TEST(DialogText, JoinsLinesAndEscapes) {
  struct Case {
    std::string l1, l2, l3, l4, shown, measured;
  };
  // Built by count because the literal "\0" would convert to an empty string, the ordinary case of
  // no fourth line. As l4 this character makes the other lines run together without separators.
  const std::string nul(1, '\0');
  const std::vector<Case> cases = {
      {"one", "", "", "", "one", "one\r"},
      {"ef", "cd", "ab", nul, "abcdef", "abcdef"},
      {"c", "b", "a", "top", "top a b c", "top\ra\rb\rc\r"},
      {"", "mid", "", "", "mid", "mid\r"},
      {"", "x", "", "  a", "a  x", "  a\rx\r"},
      {"Smith & Jones", "", "", "", "Smith && Jones", "Smith & Jones\r"},
      {std::string("a") + char(250) + "b", "", "", "", "a b", std::string("a") + char(250) + "b\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(DialogShownText(c.l1, c.l2, c.l3, c.l4), c.shown);
    EXPECT_EQ(DialogMeasuredText(c.l1, c.l2, c.l3, c.l4), c.measured);
  }
}

TEST(DialogText, SevenHundredCharactersInThreeBlocks) {
  // A word takes six characters with its blank, so blanks end at multiples of six and the last
  // possible cut within 255 characters is at 252.
  auto words = [](size_t n) {
    std::string text;
    while (text.size() < n) text += "word" + std::to_string(text.size() % 10) + " ";
    text.resize(n);
    return text;
  };
  const std::string text = words(700);
  std::vector<std::string> blocks = SplitMessageBlocks(text);
  ASSERT_EQ(blocks.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_LE(blocks[i].size(), 255u);
  // The first two blocks end at a blank; together the blocks are the text.
  EXPECT_EQ(blocks[0].back(), ' ');
  EXPECT_EQ(blocks[1].back(), ' ');
  EXPECT_GT(blocks[0].size(), 245u);
  EXPECT_EQ(blocks[0] + blocks[1] + blocks[2], text);
  // Longer texts lose what follows the third block.
  const std::string longer = words(900);
  std::vector<std::string> cut = SplitMessageBlocks(longer);
  ASSERT_EQ(cut.size(), 3u);
  const std::string shown = cut[0] + cut[1] + cut[2];
  EXPECT_EQ(shown, longer.substr(0, shown.size()));
  // Three blocks of at most 255 hold 765 characters; the rest of the 900 is dropped.
  EXPECT_LT(shown.size(), 766u);
  EXPECT_EQ(cut[2].back(), ' ');

  // Without blanks the blocks are 255 characters each.
  std::vector<std::string> solid = SplitMessageBlocks(std::string(800, 'x'));
  ASSERT_EQ(solid.size(), 3u);
  EXPECT_EQ(solid[0].size(), 255u);
  EXPECT_EQ(solid[2].size(), 255u);
  // 254 characters stay one block; 255 without a blank are cut at 255.
  EXPECT_EQ(SplitMessageBlocks(std::string(254, 'y')).size(), 1u);
  std::vector<std::string> b255 = SplitMessageBlocks(std::string(255, 'y') + "z");
  ASSERT_EQ(b255.size(), 2u);
  EXPECT_EQ(b255[1], "z");
  EXPECT_TRUE(SplitMessageBlocks("").empty());
}

// Fixed measurements replace the real screen and font, making the screen 15360 by 11520. The
// geometry tests repeat 225, 146, 300 and 120 as plain numbers, so a change here must be made
// there too.
DialogMetrics Metrics(size_t buttons, int captionWidth) {
  DialogMetrics m;
  m.screenWidth = 1024 * 15;
  m.screenHeight = 768 * 15;
  m.p = 225;
  m.lineHeight = 146;
  m.messageHeight = 300;
  m.zeroWidth = 120;
  m.captionWidths.assign(buttons, captionWidth);
  return m;
}

// Either of two totals widens the box from 0.75 to 0.95 of the screen: a shown text of 320
// characters, or captions of more than 64 together. Captions of 40 and 25 reach 65 only as a sum.
TEST(DialogGeometry, WidthRatio) {
  struct Case {
    int shownLength;
    std::vector<std::string> captions;
    double ratio;
  };
  const std::vector<Case> cases = {
      {10, {"OK"}, 0.75},
      {319, {"OK"}, 0.75},
      {320, {"OK"}, 0.95},
      {10, {std::string(64, 'c')}, 0.75},
      {10, {std::string(40, 'c'), std::string(25, 'c')}, 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownLength);
    DialogCodes d;
    d.answerMode = 0;
    d.captions = c.captions;
    DialogGeometry g = LayOutDialog(d, c.shownLength, 0, Metrics(c.captions.size(), 600), false);
    EXPECT_DOUBLE_EQ(g.ratio, c.ratio);
    EXPECT_EQ(g.width, static_cast<int>(c.ratio * 1024 * 15));
    EXPECT_EQ(g.left, static_cast<int>((1 - c.ratio) * 1024 * 15 / 2));
  }
  // 200 characters of which 120 are ampersands count as 320 once doubled.
  std::string amp = std::string(120, '&') + std::string(80, 'a');
  EXPECT_EQ(DialogShownText(amp, "", "", "").size(), 320u);
}

TEST(DialogGeometry, HeightsAnswerBoxAndPlacing) {
  DialogCodes one;
  one.answerMode = 1;
  one.captions = {"OK"};
  DialogGeometry g = LayOutDialog(one, 5, 0, Metrics(1, 600), false);
  // The cast drops the fraction of 700.8, so the lone OK button is 700 high, against 438 for the
  // two buttons further down. The box height is then 675 + 400 + 700 + 300 = 2075.
  const int b1 = static_cast<int>(1.6 * 3 * 146);
  EXPECT_EQ(g.buttonHeight, b1);
  EXPECT_EQ(g.height, 3 * 225 + 400 + b1 + 300);
  EXPECT_EQ(g.top, (768 * 15 - g.height) / 2);
  EXPECT_EQ(g.buttons[0].top, g.height - b1 - 225 - 400);

  DialogCodes typed;
  typed.answerMode = 2;
  typed.answerBox = true;
  typed.captions = {"OK", "Cancel"};
  DialogGeometry t = LayOutDialog(typed, 5, 5, Metrics(2, 600), true);
  EXPECT_EQ(t.buttonHeight, 3 * 146);
  // The answer box adds 2 x 438 + 225 = 1101 to the height, giving 2914.
  EXPECT_EQ(t.height, 3 * 225 + 400 + 3 * 146 + 300 + 2 * 3 * 146 + 225);
  EXPECT_EQ(t.answerBox.width, 5 * 120);  // five digit widths
  EXPECT_EQ(t.answerBox.top, 2 * 225 + 300);
  EXPECT_EQ(t.top, 768 * 15 - t.height - 300);  // placed low
  // With 25 instead of 5 as the third argument the answer box is no longer sized by digits, which
  // would give 25 x 120 = 3000, but fills the width between the margins.
  DialogGeometry full = LayOutDialog(typed, 5, 25, Metrics(2, 600), false);
  EXPECT_EQ(full.answerBox.width, full.width - 2 * full.margin);
}

TEST(DialogGeometry, TwelveButtonsInRows) {
  std::vector<std::string> caps = Captions({"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
                                            "Nine", "Ten", "Eleven", "Twelve"});
  DialogCodes d = ReadDialogCodes(0, "12", 0, caps);
  ASSERT_EQ(d.ShownButtons(), 12);
  const int w = 1500;
  DialogGeometry g = LayOutDialog(d, 5, 0, Metrics(12, w), false);
  ASSERT_EQ(g.buttons.size(), 12u);
  EXPECT_EQ(g.gap, 100);  // 12 x 1500 is wider than the screen: the gap falls back to 100
  // A change of top marks a new row, 438 + 225 = 663 lower, which starts again one gap from the
  // left edge. Rows after the first add the same 663 to the box height.
  int rows = 1;
  for (size_t i = 1; i < g.buttons.size(); ++i) {
    const DialogRect& prev = g.buttons[i - 1];
    const DialogRect& r = g.buttons[i];
    if (r.top != prev.top) {
      ++rows;
      EXPECT_EQ(r.top, prev.top + g.buttonHeight + 225);
      EXPECT_EQ(r.left, g.gap);
    } else {
      EXPECT_EQ(r.left, prev.left + prev.width + g.gap);
    }
    EXPECT_LT(r.left + r.width, g.width - g.gap + 10);
  }
  EXPECT_GT(rows, 1);
  const int base = 3 * 225 + 400 + 3 * 146 + 300;
  EXPECT_EQ(g.height, base + (rows - 1) * (3 * 146 + 225));

  // More than 14 captions: only 14 buttons.
  std::vector<std::string> many(501, "Z");
  // Reading keeps all 20 captions; LayOutDialog applies the limit of 14, so buttons can be shorter
  // than captions.
  DialogCodes m = ReadDialogCodes(0, "20", 0, many);
  EXPECT_EQ(m.captions.size(), 20u);
  EXPECT_EQ(LayOutDialog(m, 5, 0, Metrics(20, 100), false).buttons.size(), 14u);
}

TEST(DialogHighlight, AnswerBoxAndListFocus) {
  // Only the captions are set, so the result rests on them, the highlight (from 1, with 0 for
  // none) and the list flag.
  auto codes = [](std::vector<std::string> caps) {
    DialogCodes d;
    d.captions = std::move(caps);
    return d;
  };
  struct Case {
    std::vector<std::string> caps;
    int highlight;
    bool list;
    int expect;
  };
  const std::vector<Case> cases = {
      {{"OK", "Cancel"}, 1, false, 1},
      {{"Yes", "No"}, 2, false, 2},       // button 2 or later stays
      {{"Go", "Stop", "Wait"}, 0, false, 3},  // none: the last one, which stays
      {{"Go", " OK then"}, 1, false, 2},  // button 1 moves to the "OK" button
      {{"Yes", "No"}, 2, true, 1},        // the list always goes to "OK" or button 1
      {{"Go", " OK"}, 0, true, 2},
      {{"Solo"}, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caps[0] + " " + std::to_string(c.highlight));
    EXPECT_EQ(HighlightOnAnswerFocus(codes(c.caps), c.highlight, c.list), c.expect);
  }
  // The caption is trimmed but its case counts: "OK" gives 13, the code of Enter, and "Ok" gives
  // 255. The clicks in the answer table below carry these two values as their key.
  EXPECT_EQ(ButtonClickKey("  OK"), 13);
  EXPECT_EQ(ButtonClickKey("Ok"), 255);
  EXPECT_EQ(ButtonClickKey("Cancel"), 255);
}

// Text without an equals sign is returned whole, and an answer is cut at 200 characters.
TEST(DialogList, AnswerAfterTheEquals) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {" Jones, Jim\\JONES=JONES", "JONES"},
      {"SMITH", "SMITH"},
      {"a=b=c", "c"},  // the second "=" when one follows
      {"abc=", ""},
      {"=X", "X"},
      {"x=" + std::string(250, 'f'), std::string(200, 'f')},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(ListAnswerText(in), out);
  }
}

// The answer rules without a window: mode x layout x what the user did.
TEST(DialogAnswer, OutcomeRules) {
  // chosen counts from 0 and is -1 when no button was clicked, while highlight counts from 1, so
  // chosen 0 and highlight 1 both mean the first button.
  struct Case {
    const char* name;
    int16_t kind, layout;
    std::vector<std::string> custom;
    int key, chosen, highlight;
    std::string box, list;
    bool demo;
    std::string answer;
    int16_t code, layoutOut;
  };
  // Code 1 together with layout 27 reports a cancel. Neither is enough alone: the list row with a
  // default returns 27 with code 0, and the trimmed OK row returns code 1 with layout 20. Escape
  // on layout 4 gives code 0 and keeps the layout.
  const std::vector<Case> cases = {
      {"mode 1 OK Enter", 1, 1, {}, 13, -1, 1, "", "", false, kCr, 0, 1},
      {"mode 1 OK Escape", 1, 1, {}, 27, -1, 1, "", "", false, kEsc, 0, 1},
      {"mode 1 OK key", 1, 1, {}, 'k', -1, 1, "", "", false, "k", 0, 1},
      {"mode 1 set 9 key", 1, 9, {}, 'k', -1, 1, "", "", false, kCr, 0, 9},
      {"mode 1 set 8 N", 1, 8, {}, 'N', -1, 1, "", "", false, "N", 0, 8},
      {"mode 1 OK/Cancel Enter on Cancel", 1, 2, {}, 13, -1, 2, "", "", false, kEsc, 1, 27},
      {"mode 1 OK/Cancel click OK", 1, 2, {}, 13, 0, 1, "", "", false, kCr, 0, 2},
      {"mode 1 Yes/No/Cancel Escape", 1, 4, {}, 27, -1, 1, "", "", false, kEsc, 0, 4},
      {"mode 1 custom Escape to the last CANC", 1, 40, {"cancel", "A", "Cancel it", "B"}, 27, -1, 1, "", "", false, kEsc, 1, 27},
      {"mode 1 custom Escape, no cancel", 1, 30, {"A", "B", "C"}, 27, -1, 1, "", "", false, "1", 0, 1},
      {"mode 1 custom NO caption", 1, 30, {"A", "no", "C"}, 255, 1, 1, "", "", false, "N", 0, 30},
      {"mode 1 demo digit", 1, 30, {"A", "B", "C"}, '3', -1, 1, "", "", true, "3", 0, 3},
      {"mode 1 digit outside the demo", 1, 30, {"A", "B", "C"}, '3', -1, 1, "", "", false, "1", 0, 1},
      {"mode 2 OK empty", 2, 2, {}, 13, -1, 1, "", "", false, "", 13, 13},
      {"mode 2 OK typed", 2, 2, {}, 13, -1, 1, "text", "", false, "text", 0, 2},
      {"mode 2 OK-type custom", 2, 10, {"OK go"}, 255, 0, 1, "text", "", false, "text", 0, 10},
      {"mode 2 trimmed OK caption", 2, 20, {" OK", "B"}, 13, 0, 1, "t", "", false, "t", 1, 20},
      {"mode 2 custom Yes", 2, 20, {"Yes", "Later"}, 255, 0, 1, "", "", false, "Y", 0, 20},
      {"mode 2 empty with exact CANC chosen", 2, 20, {"Go", "CANCEL"}, 255, 1, 1, "", "", false, kEsc, 1, 27},
      {"mode 2 list picked", 2, 27, {"OK", "CANC"}, 13, -1, 1, "", " J\\J=JONES", false, "JONES", 13, 13},
      {"mode 2 list with a default", 2, 27, {"OK", "CANC"}, 13, -1, 1, "ADAMS", "x=SMITH", false, "SMITH", 0, 27},
      {"mode 0 Yes", 0, 3, {}, 255, 0, 1, "", "", false, "Y", 0, 3},
      {"mode 0 OK", 0, 2, {}, 13, 0, 1, "", "", false, "1", 0, 1},
      {"mode 0 key", 0, 2, {}, 'q', -1, 1, "", "", false, "q", 0, 2},
      {"mode 0 no count, Enter", 0, 0, {}, 13, -1, 1, "", "", false, kCr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> caps = Captions(c.custom);
    // The answer passed is empty, so the layout 0 row falls back to a single OK. The highlight
    // used below comes from the row, not from startHighlight.
    DialogCodes d = ReadDialogCodes(c.kind, "", c.layout, caps);
    DialogAction a;
    a.key = c.key;
    a.chosen = c.chosen;
    a.highlight = c.highlight;
    a.answerBoxText = c.box;
    a.listText = c.list;
    a.demo = c.demo;
    DialogOutcome o = WorkOutAnswer(d, c.layout, a);
    EXPECT_EQ(o.answer, c.answer);
    EXPECT_EQ(o.code, c.code);
    EXPECT_EQ(o.layout, c.layoutOut);
  }
}

}  // namespace
