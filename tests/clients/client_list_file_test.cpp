/*
 * Checks how a client list file becomes the in-memory list. A file is read as pairs of lines,
 * entry text and then file name, and a load by path, by lines or by bytes fills parallel arrays
 * counted from 1 and a combo counted from 0. The arrays follow the sorted combo, so many tests
 * load a list and then compare the two sides. The later tests cover the bounds of the list, the
 * demonstration mode, sorting, and a load that waits until the list is needed. A load does not
 * clear array elements above the new count, so several tests take a fresh AppState for a second
 * list.
 */
#include "clients/client_list_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/list_order.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

// The build has to define KEVRA_FIXTURES as a string literal. The closing slash lets the tests
// append a bare file name.
const std::string kFixtures = std::string(KEVRA_FIXTURES) + "/clients/";

// One expected slot of the list: the values of ListEntries, ListFiles and ListLastNames at the
// same index.
struct Entry {
  std::string line, file, last;
};

// Entry i of the arrays is item i - 1 of the combo.
void ExpectArraysFollowCombo(const AppState& st) {
  const auto& l = st.clients;
  // The loop indexes the combo by ListCount, so unequal sizes must stop here. ASSERT leaves only
  // this helper; the calling test goes on.
  ASSERT_EQ(static_cast<int>(l.cboClients.size()), l.ListCount);
  for (int i = 1; i <= l.ListCount; ++i) {
    const std::string& item = l.cboClients[static_cast<size_t>(i - 1)];
    std::string entry = l.ListEntries[i];
    bool matches = item == clients::MakeComboItem(entry, l.ListFiles[i]);
    // The comma is dropped only after the plain comparison has failed, so an entry whose own comma
    // is in the item still matches. For example, entry "Vacation," with file VACAT belongs to the
    // item " Vacation=VACAT" and matches once the comma is gone.
    if (!matches && !entry.empty() && entry.back() == ',') {
      entry.pop_back();  // the comma that the rebuild appends to a line without comma or blank
      matches = item == clients::MakeComboItem(entry, l.ListFiles[i]);
    }
    EXPECT_TRUE(matches) << "entry " << i << ": " << item;
  }
}

// Adds nothing to AppFixture, which supplies st, screen and folder; it only gives these tests a
// suite name of their own.
class ClientListFileTest : public testing_support::AppFixture {
 protected:
};

void ExpectEntries(const std::vector<Entry>& got, const std::vector<Entry>& want, const std::string& what) {
  // The loop runs to the size of want and indexes got with it, so the sizes have to agree first.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].line, want[i].line) << what << " entry " << i + 1;
    EXPECT_EQ(got[i].file, want[i].file) << what << " entry " << i + 1;
    EXPECT_EQ(got[i].last, want[i].last) << what << " entry " << i + 1;
  }
}

}  // namespace

TEST_F(ClientListFileTest, LoadsFixtureLists) {
  // Written in combo order: client items begin with a blank and come before the insurer's item,
  // which begins with "@".
  const std::vector<Entry> sample = {
      {"Jones, Mary", "MJ", "Jones"},                              // leading blanks dropped
      {"Lee, Ann=Annie\\AL", "AL", "Lee"},                         // "=" before "\" kept
      {"Smith, John 555-1234\\JS", "JS", "Smith"},
      {"Vacation,", "VACAT", "Vacation"},                          // no comma nor blank
      {"@ACME HEALTH, 800-555-1212", "@ACME", "@ACME HEALTH"},     // lower-case insurer
  };
  // The plain and the scrambled file share one expectation, so scrambling must leave no trace in
  // the loaded entries.
  struct Case {
    const char* file;
    std::vector<Entry> entries;
  } cases[] = {
      {"plain.lst", sample},
      {"scrambled.lst", sample},
      {"empty_line.lst",
       {{"Adams, Al", "AA", "Adams"}, {"Brown, Bob", "BB", "Brown"}, {"Smith, John 555-1234\\JS", "JS", "Smith"}}},
      {"missing_last_file_name.lst", {{"Smith, John", "JS", "Smith"}}},
  };
  for (const auto& c : cases) {
    // A state reused from the previous file would still hold that file's entries above the new
    // count and could hide a fault in the load.
    AppState fresh;
    fresh.screen = &screen;
    // The braces bundle the state with parts of that same state, so all seven members must come
    // from one AppState.
    clients::LoadClientList({fresh, fresh.clients, fresh.sync, fresh.record, fresh.editor, fresh.statement, fresh.forms}, kFixtures + c.file);
    std::vector<Entry> got;
    for (int i = 1; i <= fresh.clients.ListCount; ++i)
      got.push_back({fresh.clients.ListEntries[i], fresh.clients.ListFiles[i], fresh.clients.ListLastNames[i]});
    ExpectEntries(got, c.entries, c.file);
    ExpectArraysFollowCombo(fresh);
    EXPECT_FALSE(fresh.clients.ListTruncated) << c.file;
  }
  // The cases share one screen, so this single check after the loop covers the loads of all four
  // files.
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ClientListFileTest, ComboItemsCarryTheLeadingBlankOfClients) {
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, kFixtures + "plain.lst");
  ASSERT_EQ(st.clients.cboClients.size(), 5u);
  // The item is a blank, the entry text, "=" and the file name. An entry that begins with "@" gets
  // no blank, as the last item shows.
  EXPECT_EQ(st.clients.cboClients[0], " Jones, Mary=MJ");
  // The array entry is "Vacation," but the item lacks the comma, which is why
  // ExpectArraysFollowCombo tries a second comparison.
  EXPECT_EQ(st.clients.cboClients[3], " Vacation=VACAT");
  EXPECT_EQ(st.clients.cboClients[4], "@ACME HEALTH, 800-555-1212=@ACME");
}

TEST_F(ClientListFileTest, APlainFirstLineDoesNotMakeTheLaterScrambledLinesPlain) {
  // Whether a line is scrambled has to be decided line by line. If the first line settled it for
  // the whole file, the second entry would reach the arrays unreadable.
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, kFixtures + "plain_first_line.lst");
  ASSERT_EQ(st.clients.ListCount, 2);
  EXPECT_EQ(st.clients.ListEntries[1], "Brown, Bob");
  EXPECT_EQ(st.clients.ListFiles[1], "BB");
  EXPECT_EQ(st.clients.ListEntries[2], "Smith, John");
  EXPECT_EQ(st.clients.ListFiles[2], "JS");
  EXPECT_FALSE(st.clients.ListUndecodable);
}

TEST_F(ClientListFileTest, MissingOrEmptyFileGivesAnEmptyList) {
  // The old item and count are there to be cleared: a load that returned early on a missing file
  // would leave them standing.
  st.clients.cboClients = {" Old, Entry=OE"};
  st.clients.ListCount = 1;
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, folder + "Clients.lst");
  EXPECT_EQ(st.clients.ListCount, 0);
  EXPECT_TRUE(st.clients.cboClients.empty());
  // Now the file exists but has no lines, which must give the same result as no file.
  ASSERT_TRUE(platform::WriteTextLines(folder + "Clients.lst", {}));
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, folder + "Clients.lst");
  EXPECT_EQ(st.clients.ListCount, 0);
}

TEST_F(ClientListFileTest, FileNameMatchesWhateverItsCase) {
  st.settings.ClientTerm = "Patient";
  // The path built from ClientTerm ends in "Patients.lst" while the file on disk is in capitals.
  // On a file system that tells case apart, the load must look for the name without regard to
  // case.
  ASSERT_TRUE(platform::WriteTextLines(folder + "PATIENTS.LST", {"Smith, John", "js"}));
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, clients::ClientListPath(st.settings));
  EXPECT_EQ(clients::ClientListPath(st.settings), folder + "Patients.lst");
  EXPECT_EQ(st.clients.ListCount, 1);
}

TEST_F(ClientListFileTest, IdenticalEntriesStayTwo) {
  // Both pairs give the same item, " Smith, John=JS". Merging equal items in the combo alone would
  // put the arrays out of step with it.
  clients::LoadClientListLines(st, st.clients, {"Smith, John", "JS", "Smith, John", "JS"});
  EXPECT_EQ(st.clients.ListCount, 2);
  ExpectArraysFollowCombo(st);
}

TEST_F(ClientListFileTest, EntriesWithoutCommaTakeNoSlot) {
  std::vector<std::string> lines = {"Vacation", "VACAT", "Meeting", "MEET"};
  for (int i = 0; i < clients::ListCapacity; ++i) {
    lines.push_back("Name" + std::to_string(i) + ", A");
    lines.push_back("F" + std::to_string(i));
  }
  clients::LoadClientListLines(st, st.clients, lines);
  // The lines hold ListCapacity + 2 entries. The two without a comma do not use up the capacity,
  // but the arrays end at ListCapacity + 1, so one entry is lost and the list is marked as cut.
  EXPECT_EQ(st.clients.ListCount, clients::ListCapacity + 1);  // bounded by the arrays
  EXPECT_TRUE(st.clients.ListTruncated);
  ExpectArraysFollowCombo(st);

  // Removes "Meeting" and its file name. The remaining ListCapacity + 1 entries just fit, so
  // nothing is cut.
  lines.erase(lines.begin() + 2, lines.begin() + 4);  // only one entry without comma
  AppState fresh;
  fresh.screen = &screen;
  // The cut list above was reported on this same screen; without clearing it the last check would
  // see that old dialog.
  screen.dialogsAsked.clear();
  clients::LoadClientListLines(fresh, fresh.clients, lines);
  EXPECT_EQ(fresh.clients.ListCount, clients::ListCapacity + 1);
  EXPECT_FALSE(fresh.clients.ListTruncated);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(ClientListFileTest, LongerListIsReportedAndMarked) {
  std::vector<std::string> lines;
  for (int i = 0; i < clients::ListCapacity + 5; ++i) {
    lines.push_back("Name" + std::to_string(i) + ", A");
    lines.push_back("F" + std::to_string(i));
  }
  clients::LoadClientListLines(st, st.clients, lines);
  EXPECT_EQ(st.clients.ListCount, clients::ListCapacity);
  EXPECT_TRUE(st.clients.ListTruncated);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  // The figure is a literal here and is not derived from ListCapacity, so a change to the capacity
  // or the message has to be carried over by hand.
  EXPECT_NE(screen.DialogText(0).find("3000"), std::string::npos);

  // Trailing empty lines alone do not count as more entries.
  lines.resize(static_cast<size_t>(clients::ListCapacity) * 2);
  // The resize has kept exactly ListCapacity pairs, so the list is full. These two lines would
  // form one more pair if empty lines counted.
  lines.push_back("");
  lines.push_back("");
  AppState fresh;
  clients::LoadClientListLines(fresh, fresh.clients, lines);
  EXPECT_EQ(fresh.clients.ListCount, clients::ListCapacity);
  EXPECT_FALSE(fresh.clients.ListTruncated);
}

TEST_F(ClientListFileTest, ElementsAboveTheCountAreLeftAlone) {
  // Index 3 lies above the new count of 1. Code that reads the arrays must stop at ListCount,
  // because old text can stand beyond it.
  st.clients.ListEntries[3] = "kept";
  clients::LoadClientListLines(st, st.clients, {"Smith, John", "JS"});
  EXPECT_EQ(st.clients.ListCount, 1);
  EXPECT_EQ(st.clients.ListEntries[3], "kept");
}

TEST_F(ClientListFileTest, DemonstrationSetsTheSampleClientAside) {
  const std::string code = clients::kDemoSampleCode;
  ASSERT_TRUE(platform::WriteTextLines(folder + code + ".pat", {"Sample client"}));
  st.dialog.DemoMode = 1;
  clients::LoadClientListLines(st, st.clients, {"Smith, John", "JS", "Sample, Demo", code});
  EXPECT_EQ(st.FileError, 0);
  EXPECT_TRUE(platform::FileExists(folder + code + "~.pat"));
  EXPECT_FALSE(platform::FileExists(folder + code + ".pat"));
  // The sample client was read second but sorts first, since "Sample" comes before "Smith". Its
  // file name in the list has to follow the renamed file.
  EXPECT_EQ(st.clients.ListFiles[1], code + "~");
  EXPECT_EQ(st.clients.ListFiles[2], "JS");

  AppState again;  // nothing left to set aside: the flag says so and the list still loads
  // No such folder was created, so there is no sample file to rename. The lines do not name the
  // sample client either: the attempt depends on the mode, not on the list.
  again.settings.DataFolder = folder + "none/";
  again.dialog.DemoMode = 1;
  clients::LoadClientListLines(again, again.clients, {"Smith, John", "JS"});
  EXPECT_EQ(again.FileError, 1);
  EXPECT_EQ(again.clients.ListCount, 1);
}

// A list out of order is sorted into combo order whatever its items have in common: long
// shared beginnings, letters that differ only in case, bytes above 127, items that are the
// start of others and items that are equal; equal items keep the order they were read in.
// The file is read with every kind of line end, and gives what its lines give.
TEST_F(ClientListFileTest, AListOutOfOrderIsSortedAsTheComboOrdersItsItems) {
  // The literal with \xE9 is split before "an" because a hex escape takes in all hex digits that
  // follow, and "a" is one. In \xE1 the next letter is "r", so no split is needed.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"anderson, Mary (217) 555-0009", "AND9"}, {"Anderson, Mary (217) 555-0009", "AND9"},
      {"Anderson, Mary (217) 555-0001", "AND1"}, {"Anderson, Mary (217) 555-000", "AND0"},
      {"Anderson, Maryann", "AND7"},             {"ANDERSON, MARY (217) 555-0001", "AND1"},
      {"@ZETA INS, 800", "@ZETA"},               {"Baker, Al", "BAK"},
      {"Anderson, Mary (217) 555-0001", "AND1"}, {"Emile, J\xE9" "an", "EMI"},
      {"Anders", "ANDS"},                        {"@ACME, 800", "@ACME"},
      {"Anderson, M\xE1ry", "AND6"},             {"Abbot, Al", "ABB"},
  };
  std::vector<std::string> lines;
  std::string bytes;
  const char* const ends[] = {"\r\n", "\n", "\r"};
  for (size_t i = 0; i < pairs.size(); ++i) {
    lines.push_back(pairs[i].first);
    lines.push_back(pairs[i].second);
    // The line ends rotate within and between pairs: pair 0 uses CRLF then LF, pair 1 LF then CR,
    // pair 2 CR then CRLF. No line is empty, so a lone CR is not followed directly by LF and
    // cannot be taken for a CRLF.
    bytes += pairs[i].first + ends[i % 3] + pairs[i].second + ends[(i + 1) % 3];
  }
  std::vector<std::string> want;
  for (const auto& p : pairs) want.push_back(clients::MakeComboItem(p.first, p.second));
  clients::SortComboItems(want);  // the stable sort every other part of the program uses

  clients::LoadClientListLines(st, st.clients, lines);
  EXPECT_EQ(st.clients.cboClients, want);
  ExpectArraysFollowCombo(st);

  AppState fromBytes;
  fromBytes.screen = &screen;
  // Raw bytes are written because WriteTextLines would put its own line ends in place of the mixed
  // ones.
  ASSERT_TRUE(platform::ReplaceFile(folder + "Clients.lst", bytes));
  clients::LoadClientList({fromBytes, fromBytes.clients, fromBytes.sync, fromBytes.record, fromBytes.editor, fromBytes.statement, fromBytes.forms}, folder + "Clients.lst");
  EXPECT_EQ(fromBytes.clients.cboClients, want);
  ExpectArraysFollowCombo(fromBytes);
  for (int i = 1; i <= st.clients.ListCount; ++i) {
    EXPECT_EQ(fromBytes.clients.ListEntries[i], st.clients.ListEntries[i]) << i;
    EXPECT_EQ(fromBytes.clients.ListFiles[i], st.clients.ListFiles[i]) << i;
    EXPECT_EQ(fromBytes.clients.ListLastNames[i], st.clients.ListLastNames[i]) << i;
  }
}

namespace {

// Whether a list file holds an entry, as the load counts them: a line that is not empty and
// the line after it (the file name).
TEST(ListBytesHoldEntries, CountsAsTheLoadDoes) {
  struct Case {
    const char* name;
    std::string bytes;
    bool holds;
  };
  // Empty lines before an entry are skipped, and the last file name needs no line end. A text line
  // with nothing after it is not an entry.
  const Case cases[] = {
      {"empty file", "", false},
      {"only empty lines", "\r\n\r\n\n", false},
      {"a line without its file name", "Smith, Ann\r\n", false},
      {"an entry", "Smith, Ann\r\nSMITHA\r\n", true},
      {"an entry after empty lines", "\r\n\r\nSmith, Ann\r\nSMITHA", true},
      {"an entry without a comma still counts", "Smith\nSMITH\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clients::ListBytesHoldEntries(c.bytes), c.holds);
    // The load agrees.
    AppState st;
    // These are plain TEST cases without a fixture, so the state needs a screen of its own.
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    clients::LoadClientListBytes(st, st.clients, c.bytes);
    EXPECT_EQ(st.clients.ListCount > 0, c.holds);
  }
}

// A list whose load still waits is read by whatever needs it first, once; a list read in
// the meantime takes its place.
TEST(PendingListLoad, RunsOnceAndALoadInTheMeantimeTakesItsPlace) {
  AppState st;
  testing_support::ScriptedScreen screen;
  st.screen = &screen;
  int loads = 0;
  // The callback calls the same load that discards a waiting one further down, so LoadPendingList
  // has to work even when pendingLoad is reset from within its own callback.
  st.clients.pendingLoad = [&] {
    ++loads;
    clients::LoadClientListBytes(st, st.clients, "Smith, Ann\r\nSMITHA\r\n");
  };
  EXPECT_TRUE(clients::ListLoadPending(st.clients));
  clients::LoadPendingList(st.clients);
  // The second call finds nothing waiting, so the counter stays at 1.
  clients::LoadPendingList(st.clients);
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(clients::ListLoadPending(st.clients));
  EXPECT_EQ(st.clients.ListCount, 1);

  // This callback only counts. If the direct load below failed to discard it, LoadPendingList
  // would raise the counter to 2.
  st.clients.pendingLoad = [&] { ++loads; };
  clients::LoadClientListBytes(st, st.clients, "Jones, Bob\r\nJONESB\r\n");
  EXPECT_FALSE(clients::ListLoadPending(st.clients));
  clients::LoadPendingList(st.clients);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(st.clients.ListEntries[1], "Jones, Bob");
}

}  // namespace
