/*
 * Checks the texts that pass between calendar slots and the handheld. On the way out,
 * BuildHandheldNote puts procedure, visit number and client information before the slot's note,
 * with HandheldNoteMark between them. On the way back, SplitHandheldEntryText takes a note out of
 * an entry's text and rewrites that text in the image. StoredNote removes the built header again,
 * so a month file keeps the slot's own note and repeated storing doesn't lengthen it.
 */
#include "handheld_merge/entry_texts.h"
#include "handheld_merge/write_back_parts.h"

#include <gtest/gtest.h>

#include "calendar_data/calendar_test_support.h"
#include "calendar_data/month_file.h"
#include "clients/client_list_file.h"

namespace {

using handheld_merge::HandheldNoteMark;

class EntryTexts : public calendar_test::CalendarTest {
 protected:
  void SetUp() override {
    Prepare(30);
    st.clock.SetFixed({2024, 6, 1, 9, 0, 0, 6});
    // List lines alternate with file names. The DOEJ line has no backslash and the LEEK line has
    // one right after its second comma, so neither yields client information.
    clients::LoadClientListLines(st, st.clients,
        {"ROE, ANN, 555-0142 @S\\ROEA", "ROEA", "DOE, JANE, 555-0199 @X", "DOEJ",
         "LEE, KIM,\\LEEK", "LEEK"});
  }
  std::string Note(int day, int row) {
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
    // Filled beforehand, so a builder that appended to the old text or left it alone would fail
    // the comparison.
    std::string note = "stale";
    handheld_merge::BuildHandheldNote(st.WriteBack().Note(), d, r, note);
    return note;
  }
};

TEST_F(EntryTexts, BuiltNotes) {
  const std::string& mark = HandheldNoteMark();
  ASSERT_EQ(mark, std::string(8, '\n') + "\xE9");
  // The visit number keeps a place for its sign: 5 gives "# 5" and -5 gives "#-5". Procedure 834
  // shows as 90834, and 0 drops that part. A text that begins with a dot gets the bare note,
  // whatever its visit and procedure.
  struct Case {
    const char* what;
    std::string text;
    int visit, procedure;
    std::string expected;
  } cases[] = {
      {"procedure, visit and client information", "ROEA", 5, 834,
       "Procedure: 90834,  Visit # 5:  555-0142 " + mark + "bring forms"},
      {"no procedure text of 3 characters", "ROEA", 5, 0, " Visit # 5:  555-0142 " + mark + "bring forms"},
      {"a negative visit number", "ROEA", -5, 0, " Visit #-5:  555-0142 " + mark + "bring forms"},
      {"a list line without a backslash", "DOEJ", 1, 0, " Visit # 1: " + mark + "bring forms"},
      {"the end mark right after the second comma", "LEEK", 2, 0, " Visit # 2: " + mark + "bring forms"},
      {"not a client's file name", "NOBODY", 3, 0, " Visit # 3: " + mark + "bring forms"},
      {"a non-clinical entry", ".lunch", 1, 834, "bring forms"},
  };
  for (const Case& c : cases) {
    Put(10, 4, c.text, 900, 6, c.visit, c.procedure, "bring forms");
    EXPECT_EQ(Note(10, 4), c.expected) << c.what;
  }
  // A pushed month is read from the other-month tables.
  st.grid.LoadMode = 4;
  st.grid.PrevSlotText(3, 2) = "ROEA";
  st.grid.PrevSlotNote(3, 2) = "other";
  st.grid.PrevSlotNums(3, 2, calendar_data::kVisit) = 7;
  st.grid.PrevSlotNums(3, 2, calendar_data::kProcedure) = 0;
  EXPECT_EQ(Note(3, 2), " Visit # 7:  555-0142 " + mark + "other");
  EXPECT_EQ(handheld_merge::BuildVacationNote("VAC", "away"), "VAC" + mark + "away");
}

// The information runs from just after the second comma to the first "@" or backslash, whichever
// comes earlier, and keeps its blanks. A line without a backslash gives nothing, even if it has an
// "@".
TEST(HandheldClientInformation, CutFromTheListLine) {
  EXPECT_EQ(handheld_merge::ClientInformation("ROE, ANN, 555-0142 @S\\ROEA"), " 555-0142 ");
  EXPECT_EQ(handheld_merge::ClientInformation("ROE, ANN, 555-0142 \\ROEA"), " 555-0142 ");
  EXPECT_EQ(handheld_merge::ClientInformation("ROE, ANN, 555\\x@y"), " 555");
  EXPECT_EQ(handheld_merge::ClientInformation("ROE, ANN, 555-0142 @S"), "");
  // Fewer than two commas: the information starts at the beginning of the line.
  EXPECT_EQ(handheld_merge::ClientInformation("LEE, KIM\\LEEK"), "LEE, KIM");
}

// Parts are divided by "..". The note is kept up to the first divider with at least 8 characters
// before it, then the last part is added and what lies between is dropped. In
// "a1..a2..a3..a4..last", "a1..a2" has 6 characters and "a1..a2..a3" has 10, so a4 goes. "a..b..c"
// never reaches 8 and stays whole.
TEST_F(EntryTexts, SplitHandheldEntryTexts) {
  struct Case {
    std::string text, note, rewritten;
  } cases[] = {
      {"ROEA..called to confirm", "called to confirm", "ROEA..called to confirm"},
      {"ROEA..note one..note two..final", "note one..final", "ROEA..note one..final"},
      {"ROEA..a1..a2..a3..a4..last", "a1..a2..a3..last", "ROEA..a1..a2..a3..last"},
      {"ROEA..first part..x..y..z", "first part..z", "ROEA..first part..z"},
      {"ROEA..ab..cd", "ab..cd", "ROEA..ab..cd"},
      {"ROEA..a..b..c", "a..b..c", "ROEA..a..b..c"},  // a note part under 8 characters
      {">ROEA..x", "", ">ROEA..x"},
      {".lunch..x", "", ".lunch..x"},
      {"..typed on the handheld", "", "..typed on the handheld"},  // begins with "."
      {"ROEA", "", "ROEA"},
      {"", "", ""},
  };
  ASSERT_TRUE(handheld_link::CreateHandheldImage(st.image, 10));
  for (const Case& c : cases) {
    int16_t entry = handheld_link::AddImageEntry(st.image, {}, c.text, "n");
    std::string note = "stale";
    handheld_merge::SplitHandheldEntryText(st.image, note, entry);
    EXPECT_EQ(note, c.note) << c.text;
    EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(entry)][0], c.rewritten) << c.text;
    EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(entry)][1], "n");
  }
  // No entry was added at this index, so there is no text to split; the note must still be emptied
  // rather than keep its old value.
  int16_t none = 99;
  std::string note = "stale";
  handheld_merge::SplitHandheldEntryText(st.image, note, none);
  EXPECT_EQ(note, "");
}

TEST_F(EntryTexts, MonthFilesStoreTheSlotNoteOfEveryBuiltNote) {
  const std::string& mark = HandheldNoteMark();
  // The slot note holds chr(233) twice, the same character that ends the mark. Cutting a built
  // note at its last one would lose the user's text.
  Put(10, 4, "ROEA", 900, 6, 5, 834, "caf\xE9 \xE9");
  const std::string withProcedure = Note(10, 4);
  Put(10, 4, "ROEA", 900, 6, 5, 0, "caf\xE9 \xE9");
  const std::string withoutProcedure = Note(10, 4);
  // Makes sure this note really lacks the procedure part, so that the first two cases below test
  // different headers.
  ASSERT_EQ(withoutProcedure.rfind(" Visit #", 0), 0u);
  // Two things let a note be cut: a header such as "Visit #", even where the line feeds have
  // become blanks, or the line feeds of the mark itself, as in the vacation form. With neither, as
  // in the last case, chr(233) after eight blanks counts as the user's own text and stays.
  struct Case {
    const char* what;
    std::string note, stored;
  } cases[] = {
      {"with the procedure part", withProcedure, "caf\xE9 \xE9"},
      {"without it", withoutProcedure, "caf\xE9 \xE9"},
      {"the vacation form", handheld_merge::BuildVacationNote("ROEA", "caf\xE9 \xE9"), "caf\xE9 \xE9"},
      {"a built note with an empty slot note", " Visit # 1: " + mark, ""},
      {"a note of the user's", "caf\xE9 \xE9", "caf\xE9 \xE9"},
      {"an older header", "Procedure: 3, Visit #2: x\xE9note", "note"},
      {"a header whose line feeds became blanks", " Visit # 1: x" + std::string(8, ' ') + "\xE9note", "note"},
      {"blanks and chr(233) in a user's note", "x" + std::string(8, ' ') + "\xE9note", "x" + std::string(8, ' ') + "\xE9note"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calendar_data::StoredNote(c.note), c.stored) << c.what;
    // Stored once more, nothing piles up or goes.
    EXPECT_EQ(calendar_data::StoredNote(calendar_data::StoredNote(c.note)), c.stored) << c.what;
  }
}

}  // namespace
