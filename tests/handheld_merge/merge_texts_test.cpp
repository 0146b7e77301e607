/*
 * Checks the text rules by which calendar notes and handheld entries are joined, with fixed inputs
 * and exact results. A handheld text is a name, two dots and a typed part; single high characters
 * mark where the parts of a note begin and end. Most of these functions work on their arguments
 * alone, but MergeMatchedNote also reads and changes an image entry, so it has a fixture with an
 * image.
 */
#include "handheld_merge/merge_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "handheld_link/handheld_image.h"
#include "support/app_fixture.h"

namespace {

using namespace handheld_merge;

const std::string U = std::string(1, static_cast<char>(250));   // ends a part
const std::string PS = std::string(1, static_cast<char>(240));  // before the handheld part
const std::string E9 = std::string(1, static_cast<char>(233));  // ends a built header

TEST(MergeTexts, NamePartAndCollapsedNotes) {
  struct Name { const char* text; const char* name; int pos; };
  // The position counts from 1 at the first of the two dots, so Smith..call back gives 6. A text
  // that begins with a dot has no name part: it comes back whole with position 0, as does one
  // without dots.
  for (const Name& c : {Name{"Smith..call back", "Smith", 6}, Name{"..note", "..note", 0}, Name{".lunch..x", ".lunch..x", 0},
                        Name{"Jones", "Jones", 0}}) {
    std::string name;
    int pos = -1;
    HandheldNamePart(c.text, name, pos);
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(pos, c.pos) << c.text;
  }
  struct Collapse { const char* note; const char* after; };
  // Of three parts the last one stays; two are left alone. The single dot after the A does not
  // separate anything.
  for (const Collapse& c : {Collapse{"SMITH A. B..one..two..three", "SMITH A. B..three"},
                            Collapse{"A..one..two", "A..one..two"}, Collapse{"no dots at all", "no dots at all"}}) {
    EXPECT_EQ(CollapseDoubleDotParts(c.note), c.after) << c.note;
  }
}

class MergeTextState : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(handheld_link::CreateHandheldImage(st.image, 10));
    handheld_link::ImageNums n{};
    n[handheld_link::kImageState] = 2;
    // The entry must get number 0, since the test addresses it by that index.
    ASSERT_EQ(handheld_link::AddImageEntry(st.image, n, "Smith..call", ""), 0);
  }
};

TEST_F(MergeTextState, AMatchedNoteTakesTheHandheldPartOnce) {
  struct Case { std::string record, entryNote; int16_t state; std::string merged, part, entryAfter; };
  // The typed part goes in right after chr(240), or after chr(250) if there is no chr(240) yet.
  // State 5 leaves the merged note in the entry; states 1 and 2 leave the entry note empty, even
  // in the last case, where the note already held the part and nothing is added.
  const Case cases[] = {
      {"", "", 2, " " + U + "   " + PS + "call", "call", ""},
      {"SMITH " + U + " old", "", 1, "SMITH " + U + "   " + PS + "callold", "call", ""},
      {"SMITH " + U + " x" + PS + "y", "", 5, "SMITH " + U + " x" + PS + "cally", "call", "SMITH " + U + " x" + PS + "cally"},
      {"kept", "call", 2, "kept", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    st.image.HandheldText[0] = {"Smith..call", c.entryNote};
    st.image.HandheldNums[0][handheld_link::kImageState] = c.state;
    std::string record = c.record, slot = "before";
    EXPECT_EQ(MergeMatchedNote(st.image, record, 0, slot), c.part);
    EXPECT_EQ(record, c.merged);
    EXPECT_EQ(slot, c.merged);
    EXPECT_EQ(st.image.HandheldText[0][1], c.entryAfter);
  }
}

TEST(MergeTexts, ChangedAndNewEntries) {
  // Changed on the handheld, no chr(250) in the entry note.
  EntryTakeOver t = TakeOverChangedEntry("Jones..phone her", "hdr" + E9 + "  slot note");
  EXPECT_EQ(t.slotText, "JONES");
  EXPECT_EQ(t.handheldPart, "..phone her");
  EXPECT_EQ(t.slotNote, "JONES: slot note " + U + " ..phone her");
  EXPECT_EQ(t.entryNote, "JONES" + std::string(1, static_cast<char>(232)) + t.slotNote);
  int16_t status = 0;
  ReplaceChangedText("Jones..phone her", t, status);
  // The slot now shows the whole handheld text in capitals, and its earlier name moves into the
  // entry note behind a >.
  EXPECT_EQ(status, 94);
  EXPECT_EQ(t.slotText, "JONES..PHONE HER");
  EXPECT_EQ(t.entryNote, ">JONES" + std::string(1, static_cast<char>(141)) + " " + U + "   " + PS + "..phone her");
  // With chr(250) in the note; the part already there is not taken twice.
  t = TakeOverChangedEntry("Roe..x", "h" + E9 + " roe " + U + " y");
  EXPECT_EQ(t.slotNote, "ROE " + U + "   " + PS + "..x: Y");
  t = TakeOverChangedEntry("Roe..xy", "has xy");
  EXPECT_EQ(t.handheldPart, "");
  // A vacated slot is replaced without keeping it.
  t = TakeOverChangedEntry(">old", "");
  ReplaceChangedText("Lee", t, status);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(t.slotText, "LEE");

  const std::string longNote(60, 'n');
  // The part comes without its dots here, unlike in TakeOverChangedEntry. Of the 60 characters, 50
  // are kept when the entry note has no chr(250), and all 60 when it has one.
  EntryTakeOver n = InsertHandheldEntry("vacation.." + longNote, "");
  EXPECT_EQ(n.slotText, "VACATION");
  EXPECT_EQ(n.handheldPart, longNote.substr(0, 50)) << "cut to 50 without chr(250)";
  EXPECT_EQ(n.slotNote, " " + U + " " + longNote.substr(0, 50) + "  ");
  n = InsertHandheldEntry("Ray.." + longNote, "a" + U + "b" + E9 + "  c");
  EXPECT_EQ(n.handheldPart, longNote) << "kept whole with chr(250)";
  EXPECT_EQ(n.slotNote, " c");
  EXPECT_EQ(n.entryNote, "a" + U + "b" + longNote + "   " + E9 + "  c");
}

TEST(MergeTexts, DeletionMarksListLinesAndNotice) {
  const std::string once = DeletionMarkedNote("SMITH " + U + " note", "SMITH");
  EXPECT_EQ(once, "SMITH " + U + " >deleted: SMITHnote");
  // A second pass over a marked note must leave it as it is, or the mark would pile up with each
  // merge.
  EXPECT_EQ(DeletionMarkedNote(once, "SMITH"), once) << "marked once";
  // Times from the afternoon are turned into 12-hour form with pm, 1400 to 2:00pm; morning times
  // get no suffix. The closing semicolon and space let entries be strung together into one list.
  EXPECT_EQ(MissingListEntry("SMITH", 3, 14, 1400), "SMITH on  3/14 at 2:00pm; ");
  EXPECT_EQ(MissingListEntry("ROE", 11, 5, 930), "ROE on  11/5 at 9:30; ");
  EXPECT_EQ(MultiEntryNotice(1400, 3, 14, "JONES"),
            "Due to multiple entries at the 1400 time slot, on 3/14, the handheld entry 'JONES' will be ignored. "
            "(Press <CANCEL> if you don't want to see this type of message again.)");
}

}  // namespace
