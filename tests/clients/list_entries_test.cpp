/*
 * Checks how a client's list line is split into names and phones, how a list code is derived from
 * it, and how edited items, group lines and selections change the client list. The first tests run
 * tables of plain strings through free functions. The group and selection tests work on a whole
 * TestState whose screen pointer SetUp fills in. Questions that would go to the user are answered
 * by EntryServices callbacks set in the tests, and results are read back from the lists, captions
 * and prompt lines.
 */
#include "clients/list_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "frame/frame_state.h"
#include "support/scripted_screen.h"

namespace {

// The parts of the program's state these tests use: frame's own, the client list.
struct TestState : frame::FrameState {
  clients::ClientList clients;
};

}  // namespace

using clients::CleanNameText;
using clients::MakeListCode;
using clients::SplitListEntry;

namespace {

// Put into the outputs before a split, so that a field still holding it afterwards was never
// written; an empty string could not show that difference.
const char* const kNotSet = "<not set>";
const std::string kMark(1, static_cast<char>(240));

}  // namespace

TEST(SplitListEntry, ExampleLines) {
  // A blank or comma ends a phone, so "(555)123-4567" stays one number while "(555) 123-4567"
  // becomes home "(555)" and work "123-4567". The address puts the first name in front; the sort
  // name keeps the list's order, including the blank before the phone.
  struct Case {
    std::string line, address, sort, home, work;
  } cases[] = {
      {"Smith, John 555-1234, 555-9876", "John Smith", "Smith, John ", "555-1234", "555-9876"},
      {"Smith, John & Mary 555-1234", "John & Mary Smith", "Smith, John & Mary ", "555-1234", kNotSet},
      {"Jones Mary, 555-1212", "Mary Jones ", "Jones Mary", "555-1212", kNotSet},
      {"Jones", "Jones", "Jones", kNotSet, kNotSet},
      {"Smith,", "Smith,", kNotSet, kNotSet, kNotSet},
      {"Smith, John (555)123-4567", "John Smith", "Smith, John ", "(555)123-4567", kNotSet},
      {"Smith, John (555) 123-4567", "John Smith", "Smith, John ", "(555)", "123-4567"},
      {"Smith, John 555-1234, ext 12", "John Smith", "Smith, John ", "555-1234", "ext "},
      {"Smith, John 555-1234\\JS@S", "John Smith", "Smith, John ", "555-1234", kNotSet},
      // Names never keep digits, not even a number suffix.
      {"Smith2, John", "John Smith", "Smith, John", kNotSet, kNotSet},
      // Nothing is set for one character or an insurer.
      {"S", kNotSet, kNotSet, kNotSet, kNotSet},
      {"@Acme, 800-555-1212", kNotSet, kNotSet, kNotSet, kNotSet},
  };
  for (const auto& c : cases) {
    std::string line = c.line, address = kNotSet, sort = kNotSet, home = kNotSet, work = kNotSet;
    SplitListEntry(line, address, sort, home, work);
    EXPECT_EQ(address, c.address) << c.line;
    EXPECT_EQ(sort, c.sort) << c.line;
    EXPECT_EQ(home, c.home) << c.line;
    EXPECT_EQ(work, c.work) << c.line;
  }
}

// With a comma the code is the first-name initials, then the last initial, as in J&MS; a lone word
// gives up to five capitals, as in VACAT. A number after the last name is appended, but 10 and 20
// are dropped there, while an insurer keeps its 20: "@Blue20" gives "@BLU20". Text after a
// backslash replaces the derived code, in capitals and cut at the first blank.
TEST(MakeListCode, ExampleLines) {
  struct Case {
    const char* line;
    const char* code;
  } cases[] = {
      {"Smith, John 555-1234", "JS"},   {"Smith, John & Mary", "J&MS"},     {"Smith2, John", "JS2"},
      {"Smith12, John", "JS12"},        {"Smith10, John", "JS"},            {"Smith20, John", "JS"},
      {"J&M Smith", "J&MSM"},           {"Jones", "JONES"},                 {"Vacation", "VACAT"},
      {"@Acme Health, 800-555-1212", "@ACM"}, {"@Acme2, 800-555-1212", "@ACM2"},
      {"@Blue20, 800-555-1212", "@BLU20"},    {"GROUP Tuesday, JS, MK,", "GP:T"},
      {"Smith, John\\jsmith", "JSMITH"}, {"Smith, John\\ABCDEFGHIJ *", "ABCDEFGHIJ"},
      {"gp:Monday", "GP:MO"},           {"Smith, John\\@blue cross", "@BLUE"},
      {"Smith, John\\", "JS"},          // an empty explicit code: the derived one
  };
  for (const auto& c : cases) {
    // Every line runs a second time with three blanks in front, which must not change its code.
    for (const std::string lead : {"", "   "}) {
      const std::string line = lead + c.line;
      std::string copy = line, code = "before";
      MakeListCode(copy, code);
      EXPECT_EQ(code, c.code) << "'" << line << "'";
      // The line is passed as a modifiable string, so this makes sure that it comes back as it
      // went in, leading blanks included.
      EXPECT_EQ(copy, line);
    }
  }
}

// The text is changed in place. In these rows a period at the very end keeps the rest as typed, so
// "Mr. Smith." stays whole while "St. Johns" loses both its period and its blank.
TEST(CleanNameText, ExampleTexts) {
  struct Case {
    const char* typed;
    const char* cleaned;
  } cases[] = {{"St. Johns", "StJohns"}, {"Smith, J", "SmithJ"}, {"Smi.", "Smi."},
               {"A B", "A B"},           {"J+M Smith", "J&MSmith"}, {"Mr. Smith.", "Mr. Smith."},
               {"A.B Cd", "AB Cd"},  // the blank rule sees the text the period rule shortened
               {"Smith\\JS", "SmithJS"}};
  for (const auto& c : cases) {
    std::string text = c.typed;
    CleanNameText(text);
    EXPECT_EQ(text, c.cleaned) << c.typed;
  }
}

// An item is a list line and its code joined by "=", and the last "=" divides them: "Lee,
// Ann=Annie\AL=AL" keeps its first one in the line. Where a comma is missing between names it
// takes the place of a blank, as in "Smith,John".
TEST(SetClientListEntry, ExampleItems) {
  struct Case {
    std::string item, line, last;
    // False also for "Jones", whose stored line gains a comma while its combo item must stay as it
    // was.
    bool rewritten;
    std::string combo;
  } cases[] = {
      {"Smith John 555-1234=JS", "Smith,John 555-1234", "Smith", true, " Smith,John 555-1234=JS"},
      {"Smith, John=JS", "Smith, John", "Smith", false, ""},
      {"Jones=JONES", "Jones,", "Jones", false, ""},
      {"Mary Ann Smith, 555=MS", "Mary Ann,Smith, 555", "Mary Ann", true, " Mary Ann,Smith, 555=MS"},
      {"@Acme, 800-555-1212=@ACM", "@Acme, 800-555-1212", "@Acme", false, ""},
      {"Acme Health 800=AH", "Acme,Health 800", "Acme", true, " Acme,Health 800=AH"},
      {"Lee, Ann=Annie\\AL=AL", "Lee, Ann=Annie\\AL", "Lee", false, ""},
  };
  for (const auto& c : cases) {
    TestState st;
    st.clients.cboClients = {"untouched", "untouched"};
    st.clients.ListCount = 2;
    // The list arrays count from 1 and the combo from 0, so entry 2 belongs to cboClients[1], and
    // cboClients[0] must stay untouched.
    clients::SetClientListEntry(st.clients, c.item, 2);
    EXPECT_EQ(st.clients.ListEntries[2], c.line) << c.item;
    EXPECT_EQ(st.clients.ListLastNames[2], c.last) << c.item;
    EXPECT_EQ(st.clients.cboClients[1], c.rewritten ? c.combo : "untouched") << c.item;
    EXPECT_EQ(st.clients.cboClients[0], "untouched");
  }
  // An item without "=" is ignored: neither the line nor the code of the entry is written.
  TestState st;
  st.clients.ListEntries[1] = "kept";
  clients::SetClientListEntry(st.clients, "no equals sign", 1);
  EXPECT_EQ(st.clients.ListEntries[1], "kept");
  EXPECT_EQ(st.clients.ListFiles[1], "");
}

namespace {

class GroupTest : public ::testing::Test {
 protected:
  TestState st;
  testing_support::ScriptedScreen screen;
  std::vector<std::string> asked;  // members the confirmation was asked about

  void SetUp() override { st.screen = &screen; }
  void Load(const std::string& groupLine) {
    // Lines and codes alternate here, so these six strings make three entries, the group being the
    // last pair.
    clients::LoadClientListLines(st, st.clients, {"Smith, John", "JS", "King, Mary", "MK", groupLine, "GP:TUE"});
  }
  // Looks the group up by its code, so the tests need not assume where loading puts it.
  int16_t GroupIndex() const {
    for (int i = 1; i <= st.clients.ListCount; ++i)
      if (st.clients.ListFiles[i] == "GP:TUE") return static_cast<int16_t>(i);
    return -1;
  }
};

}  // namespace

TEST_F(GroupTest, MembersResolvedAndMarkKept) {
  // The mark is kept when it follows a comma. Directly behind the last member it is dropped, and a
  // closing comma ends the line instead.
  struct Case {
    std::string line, rebuilt;
  } cases[] = {
      {"GROUP Tuesday, JS, MK," + kMark, "GROUP TUESDAY, JS, MK," + kMark},
      {"GROUP Tuesday, js, mk" + kMark, "GROUP TUESDAY, JS, MK,"},   // mark right after the member
      {"GROUP Tuesday,JS,MK", "GROUP TUESDAY, JS,MK"},              // the last stays as written
      {"GROUP Tuesday, JS, MK", "GROUP TUESDAY, JS, MK,"},
  };
  for (const auto& c : cases) {
    TestState fresh;
    // Overwriting the state clears the previous row's list but also the screen pointer, which
    // therefore has to be set again before loading.
    st = fresh;
    st.screen = &screen;
    Load(c.line);
    std::string code = "gp:tue", line;
    int16_t index = -1;
    clients::ExpandGroupEntry(st.clients, *st.screen, code, index, line);
    EXPECT_EQ(line, c.rebuilt) << c.line;
    EXPECT_EQ(index, GroupIndex());
    EXPECT_EQ(code, "GP:TUE");
    // Stops here on a failed lookup, since index - 1 would otherwise become a huge subscript
    // below.
    ASSERT_GE(index, 1);
    EXPECT_EQ(st.clients.ListEntries[index], c.rebuilt);
    EXPECT_EQ(st.clients.cboClients[static_cast<size_t>(index - 1)], " " + c.rebuilt + "=GP:TUE");
  }
}

TEST_F(GroupTest, UnlistedMembersAreAskedAbout) {
  Load("GROUP Tuesday, JS, Zed, Pick, Gone, MK,");
  clients::EntryServices services;
  // The answer lies in what is changed: an empty entry drops the member, an index above 0 picks a
  // listed client, and index 0 asks for the name to be added.
  services.confirmUnlistedName = [&](std::string& entry, std::string& text, int16_t& index) {
    asked.push_back(text);
    if (text == "Gone") {
      entry.clear();  // cancelled
    } else if (text == "Pick") {
      entry = text;
      for (int i = 1; i <= st.clients.ListCount; ++i)
        if (st.clients.ListFiles[i] == "MK") index = static_cast<int16_t>(i);
    } else {
      entry = text;
      index = 0;
    }
  };
  services.addNameToList = [&](std::string& text, int16_t& index) {
    // A name to be added arrives with the index at ListCapacity, not with the 0 set by the
    // confirmation; the text set here becomes the member's code.
    EXPECT_EQ(index, clients::ListCapacity);
    text = "ZED";
  };
  std::string code = "GP:TUE", line;
  int16_t index = -1;
  clients::ExpandGroupEntry(st.clients, *st.screen, code, index, line, services);
  EXPECT_EQ(asked, (std::vector<std::string>{"Zed", "Pick", "Gone"}));
  // Zed was added as ZED, Pick was resolved to MK, and Gone was dropped, so MK appears twice: once
  // for Pick and once for itself.
  EXPECT_EQ(line, "GROUP TUESDAY, JS, ZED, MK, MK,");
}

TEST_F(GroupTest, NothingChangesForOtherCodesAndLines) {
  Load("Tuesday group, JS, MK,");
  // Three reasons to do nothing: JS is no group code, GP:NONE is not listed, and the line of
  // GP:TUE does not begin with GROUP.
  for (std::string code : {std::string("JS"), std::string("GP:NONE"), std::string("GP:TUE")}) {
    std::string line = "before";
    int16_t index = 77;
    auto entries = st.clients.ListEntries;
    clients::ExpandGroupEntry(st.clients, *st.screen, code, index, line);
    EXPECT_EQ(line, "before") << code;
    EXPECT_EQ(index, 77) << code;
    EXPECT_EQ(st.clients.ListEntries, entries) << code;
  }
}

namespace {

class SelectTest : public ::testing::Test {
 protected:
  TestState st;
  testing_support::ScriptedScreen screen;
  std::string slot;  // what the selected slot resolves to
  clients::EntryServices services;

  void SetUp() override {
    st.screen = &screen;
    // Stands in for choosing a slot, and sets the code, the file name and the index together; an
    // empty slot gives index -1.
    services.selectSlotClient = [this](int16_t& index) {
      st.clients.CurrentCode = slot;
      st.clients.CurrentClientFile = slot.empty() ? "" : slot + ".PAT";
      index = slot.empty() ? -1 : 1;
    };
  }
  void Toggle(const std::string& code) {
    slot = code;
    clients::ToggleSelectedClient(st.clients, *st.screen, services);
  }
};

}  // namespace

// Codes are stored in capitals and cut at "/", so "MK/CANC" is kept as MK and "MK/" later removes
// it. Removing JS moves MK down to position 0.
TEST_F(SelectTest, ToggleTwiceLeavesTheSetAsItWas) {
  Toggle("js");
  Toggle("MK/CANC");
  ASSERT_EQ(st.clients.SelectedCount, 2);
  EXPECT_EQ(st.clients.SelectedClients[0], "JS");
  EXPECT_EQ(st.clients.SelectedClients[1], "MK");
  EXPECT_EQ(screen.Prompt(1), "JS,MK,");
  EXPECT_EQ(st.clients.SelectAllCaption, "Unselect All");
  Toggle("JS");
  ASSERT_EQ(st.clients.SelectedCount, 1);
  EXPECT_EQ(st.clients.SelectedClients[0], "MK");
  Toggle("MK/");
  EXPECT_EQ(st.clients.SelectedCount, 0);
  EXPECT_EQ(st.clients.SelectAllCaption, "Select All");
  EXPECT_EQ(screen.Prompt(1), "MK,");  // an empty set leaves the prompt line alone
}

TEST_F(SelectTest, AmpersandsAreDoubledOnThePromptLine) {
  Toggle("J&MS");
  EXPECT_EQ(screen.Prompt(1), "J&&MS,");
}

TEST_F(SelectTest, EmptySlotOrCancelChangesNothing) {
  // The second code is the escape character. It arrives with index 1, like a real client, and
  // still must not be selected.
  for (std::string code : {std::string(""), std::string(1, static_cast<char>(27))}) {
    Toggle(code);
    EXPECT_EQ(st.clients.SelectedCount, 0);
  }
}

TEST_F(SelectTest, CapacityIsKept) {
  // Fills the set directly with distinct codes, none equal to ONEMORE, so the toggle below has to
  // be an addition and not a removal.
  for (int i = 0; i < clients::ListCapacity; ++i) st.clients.SelectedClients[static_cast<size_t>(i)] = "C" + std::to_string(i);
  st.clients.SelectedCount = clients::ListCapacity;
  Toggle("ONEMORE");
  EXPECT_EQ(st.clients.SelectedCount, clients::ListCapacity);
  EXPECT_EQ(screen.Prompt(2), " capacity exceeded.");
}
