// FindClient looks codes up in an index of the list; these tests change the list in each way
// the program does and check every lookup against a plain pass over the entries in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "clients/add_client.h"
#include "clients/client_list_file.h"
#include "clients/find_client.h"
#include "clients/list_editor.h"
#include "clients/list_entries.h"
#include "clients/list_order.h"
#include "support/client_parts.h"
#include "support/fake_list_panel.h"
#include "support/recording_combo.h"
#include "support/scripted_client_info.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using base::Left;
using base::Len;
using base::Mid;
using base::Trim;
using base::UCase;

struct Found {
  int index = -1;
  std::string code;
  int asked = 0;  // insurer questions
  bool operator==(const Found&) const = default;
};

// The lookup as a pass over entries 1..ListCount; question number `yesAt` (1-based) is
// answered Yes, the others No.
Found Scan(const clients::ClientList& l, std::string code, int fileNamesOnly, int yesAt) {
  Found f;
  code = UCase(code);
  f.code = code;
  if (code.empty() || code == ".") return f;
  const auto ask = [&] { return ++f.asked == yesAt; };
  const int count = std::min<int>(l.ListCount, static_cast<int>(l.ListLastNames.size()) - 1);
  const bool prefix = code.back() == '.';
  const int j = Len(code) - (prefix ? 1 : 0);
  const std::string head = Left(code, j);
  if (fileNamesOnly != 1) {
    for (int i = 1; i <= count; ++i) {
      const std::string L = UCase(Trim(l.ListLastNames[static_cast<size_t>(i)]));
      if (Left(L, j) == head) {
        if (Len(L) == j || prefix) {
          f.index = i;
          return f;
        }
      } else if (Left(L, j + 1) == "@" + head && (Len(L) == j + 1 || prefix) && ask()) {
        f.code = "@" + code;
        f.index = i;
        return f;
      }
    }
  }
  for (int i = 1; i <= std::min<int>(count, static_cast<int>(l.ListFiles.size()) - 1); ++i) {
    const std::string& F = l.ListFiles[static_cast<size_t>(i)];
    if (Left(UCase(Trim(F)), 8) == Left(code, 8)) {
      f.index = i;
      return f;
    }
    if (Left(F, 1) == "@" && UCase(Mid(F, 2, 40)) == code && ask()) {
      f.code = "@" + code;
      f.index = i;
      return f;
    }
  }
  return f;
}

// The list editor's panel; Pick is the user's choice of an item.
class Panel : public testing_support::FakeListPanel {
 public:
  explicit Panel(AppState& st) : combo(&st.clients.cboClients), st_(st) {}
  testing_support::RecordingCombo combo;
  void Pick(int i) {
    combo.Select(i);
    clients::ComboClick({st_, st_.clients, st_.main, st_.record, st_.editor, st_.statement}, *this);
  }

 private:
  AppState& st_;
};

class ClientLookupTest : public ::testing::Test {
 protected:
  AppState st;
  testing_support::ScriptedScreen screen;
  testing_support::ScriptedClientInfo form;
  testing_support::TempFolder temp{"kevra_lookup"};
  Panel panel{st};

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.screen = &screen;
    st.intake.form = &form;
    panel.combo.editorPosition = true;
    st.clients.combo = &panel.combo;
    st.settings.DataFolder = temp.path();
    st.settings.NotesFolder = temp.path() + "notes/";
    std::filesystem::create_directory(st.settings.NotesFolder);
    clients::LoadClientListLines(st, st.clients, {"Smith, John", "SMITJ", "Smithers, Al", "AS", "smith, Bea", "BS",
                                      "@ACME, 555-0100", "@ACME", "Acme, Tom", "ACMET", "@@, odd", "@@",
                                      "Brown, Ann", "AB", "Jones, Tom", "TJONESLONGER", "Twin, Bea", "BS"});
  }

  // Every code worth trying on the list as it is, and on entries just past its end.
  std::vector<std::string> Codes() const {
    const auto& l = st.clients;
    std::vector<std::string> codes = {"ZZZ", "@", "@.", "S.", "A.", "@A.", "TJONESLO", "TJONESLONGERX", "."};
    for (int i = 1; i <= l.ListCount + 2 && i < static_cast<int>(l.ListFiles.size()); ++i) {
      for (const std::string& t : {l.ListFiles[static_cast<size_t>(i)], l.ListLastNames[static_cast<size_t>(i)]}) {
        if (t.empty()) continue;
        codes.push_back(t);
        codes.push_back(Left(t, 3) + ".");
        if (t[0] == '@') codes.push_back(Mid(t, 2));
      }
    }
    return codes;
  }

  // Each code by last name and file name, with every insurer question No, then with the
  // first one Yes: FindClient gives what the pass gives.
  void ExpectLookupsRight(const std::string& after) {
    SCOPED_TRACE(after);
    const auto& l = st.clients;
    for (const std::string& code : Codes()) {
      std::vector<int> want;
      for (int i = 1; i <= std::min<int>(l.ListCount, static_cast<int>(l.ListFiles.size()) - 1); ++i)
        if (l.ListFiles[static_cast<size_t>(i)] == code) want.push_back(i);
      EXPECT_EQ(clients::EntriesWithFile(st.clients, code), want) << "entries with file '" << code << "'";
      if (code.size() > 1) {
        EXPECT_EQ(clients::EntriesWithFile(st.clients, " " + base::LCase(code)), std::vector<int>{});
      }
    }
    for (const std::string& code : Codes())
      for (int fileNamesOnly : {0, 1})
        for (int yesAt : {0, 1}) {
          SCOPED_TRACE("code '" + code + "' fileNamesOnly " + std::to_string(fileNamesOnly) + " yes at " +
                       std::to_string(yesAt));
          const Found want = Scan(st.clients, code, fileNamesOnly, yesAt);
          screen.messagesShown.clear();
          screen.messageAnswers.clear();
          for (int q = 1; q <= want.asked; ++q)
            screen.messageAnswers.push_back(q == yesAt ? frame::kAnswerYes : frame::kAnswerNo);
          Found got;
          got.code = code;
          int16_t index = 0;
          clients::FindClient(st.clients, *st.screen, got.code, index, static_cast<int16_t>(fileNamesOnly));
          got.index = index;
          got.asked = static_cast<int>(screen.messagesShown.size());
          EXPECT_EQ(got, want) << "index " << got.index << " want " << want.index << ", code " << got.code
                               << " want " << want.code << ", asked " << got.asked << " want " << want.asked;
        }
  }
};

TEST_F(ClientLookupTest, LookupsFollowEveryChangeOfTheList) {
  ExpectLookupsRight("loaded");

  // Add: a new insurer through the add form.
  form.turns = {testing_support::TypeInto(0, "@Aetna"), testing_support::TypeInto(4, "PO Box 1"),
                testing_support::TypeInto(5, "Hartford, CT"), testing_support::ClickDone()};
  std::string name = "@aetna";
  st.clients.CurrentCode = name;
  int16_t index = clients::ListCapacity;
  const int before = st.clients.ListCount;
  clients::AddNameToList(testing_support::NameEntryPartsOf(st), name, index);
  ASSERT_EQ(st.clients.ListCount, before + 1);
  ExpectLookupsRight("an insurer added");

  // Rename: an entry takes a new item (name and file).
  int16_t smith = -1;
  std::string code = "SMITJ";
  clients::FindClient(st.clients, *st.screen, code, smith, 1);
  ASSERT_GE(smith, 1);
  clients::SetClientListEntry(st.clients, " Smyth, John=SMYTJ", smith);
  ExpectLookupsRight("Smith renamed Smyth");
  code = "SMITJ";
  clients::FindClient(st.clients, *st.screen, code, smith, 1);
  EXPECT_EQ(smith, -1);

  // Sort: the combo sorted again and the arrays rebuilt from it.
  clients::SortComboItems(st.clients.cboClients);
  clients::RebuildListArrays(st.clients);
  ExpectLookupsRight("sorted");

  // Delete through the list editor: the entries after it move down.
  st.clients.EditListIndex = -1;
  panel.Pick(0);
  clients::ShowEntryOnPanel(st.clients, st.main, panel, st.clients.cboClients[0]);
  screen.messageAnswers = {frame::kAnswerYes};
  clients::DeleteClientClick({st, st.clients, st.main, st.record, st.editor, st.statement}, panel);
  ASSERT_EQ(st.clients.ListCount, before);
  ExpectLookupsRight("the first entry deleted");

  // A shorter count alone: the entry past it, still in the arrays, is no longer found.
  const std::string last = st.clients.ListFiles[static_cast<size_t>(st.clients.ListCount)];
  --st.clients.ListCount;
  ExpectLookupsRight("the count lowered");
  code = last;
  clients::FindClient(st.clients, *st.screen, code, index, 1);
  EXPECT_EQ(index, -1);

  // Reload: another list replaces it.
  clients::LoadClientListLines(st, st.clients, {"Zed, Amy", "ZEDA", "@ACMEX, 1", "@ACMEX", "Smith, Ed", "SMITJ"});
  ExpectLookupsRight("reloaded");
  EXPECT_EQ(screen.unexpected, 0);
}

// Single cells changed between lookups, blank and padded ones among them: each lookup after
// a change answers as the pass over the list does, a lookup of a blank file name included.
TEST_F(ClientLookupTest, LookupsFollowEachCellSetBetweenThem) {
  struct Change {
    const char* what;
    size_t entry;
    bool file;  // the file name's cell, else the last name's
    std::string text;
  };
  const size_t past = static_cast<size_t>(st.clients.ListCount) + 1;
  const std::vector<Change> changes = {
      {"a file name emptied", 2, true, ""},
      {"a file name of blanks", 3, true, "   "},
      {"a last name emptied", 1, false, ""},
      {"a last name between blanks", 4, false, "  jones  "},
      {"a lone @ as a file name", 5, true, "@"},
      {"a file name sharing its first eight letters", 7, true, "TJONESLONGERY"},
      {"a file name in mixed letters behind a blank", 8, true, " Bs"},
      {"an insurer's last name in small letters", 6, false, "@acme"},
      {"an entry past the count", past, true, "ZEDA"},
      {"an emptied file name given back", 2, true, "AS"},
  };
  const clients::ClientList& l = st.clients;
  for (const Change& c : changes) {
    (c.file ? st.clients.ListFiles : st.clients.ListLastNames).Set(c.entry, c.text);
    ExpectLookupsRight(c.what);
    for (const std::string& file : {std::string(), std::string("   "), c.text}) {
      std::vector<int> want;
      for (int i = 1; i <= l.ListCount; ++i)
        if (l.ListFiles[static_cast<size_t>(i)] == file) want.push_back(i);
      EXPECT_EQ(clients::EntriesWithFile(st.clients, file), want) << c.what << ": file '" << file << "'";
    }
  }
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(ClientLookupTest, TheIndexIsMadeAgainOnlyAfterAChange) {
  std::string code = "AB";
  int16_t index = -1;
  clients::FindClient(st.clients, *st.screen, code, index, 1);
  const uint64_t builds = st.clients.lookup.Builds();
  // Reading the columns, also through a list that is not const, and setting an element to
  // the text it holds change nothing.
  const clients::ClientList& l = st.clients;
  for (int i = 1; i <= 3; ++i) {
    code = st.clients.ListFiles[static_cast<size_t>(i)];
    clients::FindClient(st.clients, *st.screen, code, index, 0);
    EXPECT_EQ(index, i);
    st.clients.ListLastNames.Set(static_cast<size_t>(i), l.ListLastNames[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(st.clients.lookup.Builds(), builds);
  st.clients.ListFiles.Set(2, "NEWCODE");
  code = "newcode";
  clients::FindClient(st.clients, *st.screen, code, index, 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(st.clients.lookup.Builds(), builds + 1);  // the file names' part only

  // A copy of the list looks up as the list did, and stays apart from it.
  clients::ClientList copy = st.clients;
  st.clients.ListFiles.Clear(2);
  auto other = std::make_unique<AppState>();
  other->screen = &screen;
  other->clients = copy;
  code = "NEWCODE";
  clients::FindClient(other->clients, *other->screen, code, index, 1);
  EXPECT_EQ(index, 2);
  code = "NEWCODE";
  clients::FindClient(st.clients, *st.screen, code, index, 1);
  EXPECT_EQ(index, -1);
}

// The first few lookups by file name after a change pass over the names without making the
// index (the start shows one info line before the week's first paint); the ones after them
// make it, and a current index serves them. Each answers as the pass over the list does.
TEST_F(ClientLookupTest, AFewFileLookupsAfterAChangeMakeNoIndex) {
  const clients::ClientList& l = st.clients;
  const auto expectEntries = [&](const std::string& code, const std::string& when) {
    std::vector<int> want;
    for (int i = 1; i <= l.ListCount; ++i)
      if (l.ListFiles[static_cast<size_t>(i)] == code) want.push_back(i);
    EXPECT_EQ(clients::EntriesWithFile(st.clients, code), want) << "file '" << code << "' " << when;
  };
  const std::vector<std::string> codes = {"BS", "SMITJ", "@ACME", "bs", "NONE", "TJONESLO", "AB", "@@"};
  ASSERT_EQ(static_cast<int>(codes.size()), clients::ClientLookupIndex::kPassesBeforeIndex);
  const uint64_t builds = l.lookup.Builds();
  for (const std::string& code : codes) expectEntries(code, "before any index");
  EXPECT_EQ(l.lookup.Builds(), builds);
  expectEntries("BS", "once the passes are used up");
  EXPECT_EQ(l.lookup.Builds(), builds + 2);  // both parts, as FindClient makes them
  for (const std::string& code : codes) expectEntries(code, "through the index");
  EXPECT_EQ(l.lookup.Builds(), builds + 2);

  // A change of a file name starts the count again; a search by name makes the index current.
  st.clients.ListFiles.Set(3, "BS");
  for (const std::string& code : codes) expectEntries(code, "after the change");
  EXPECT_EQ(l.lookup.Builds(), builds + 2);
  st.clients.ListFiles.Set(3, "XY");
  expectEntries("XY", "after a second change");
  std::string code = "Brown";
  int16_t index = -1;
  clients::FindClient(st.clients, *st.screen, code, index, 0);
  EXPECT_EQ(l.lookup.Builds(), builds + 3);  // the file names' part only
  for (const std::string& c : codes) expectEntries(c, "after the search");
  expectEntries("XY", "after the search");
  EXPECT_EQ(l.lookup.Builds(), builds + 3);
}

}  // namespace
