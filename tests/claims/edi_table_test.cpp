/*
 * Checks the two sources of the EDI tables: FillEdiDefaults, which builds them from the user's
 * settings lines, and ReadEdiInfoFile, which reads the user's ediinfo file and falls back to the
 * defaults when there is none. The file holds one value a line, 200 lines an office: nine entities
 * of 21 fields make 189, and 11 numbers follow. A full file has 400 lines, and a shorter one is
 * reported through st.FileError. Tests on files use EdiFileTest with its temporary folder, while
 * the others need only a vector of settings.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "claims/edi_state.h"
#include "claims/edi_table.h"
#include "frame/frame_state.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using claims::EdiTables;

TEST(EdiDefaults, ProviderNameSplits) {
  const struct {
    const char* line1;
    const char* first;
    const char* middle;
    const char* last;
  } cases[] = {
      {"John A Smith", "John", "A", "Smith"},
      {"John Smith, Ph.D.", "John", "", "Smith, Ph.D."},  // the blank after the comma is a title's
      {"Smith,John A", "Smith", "John", "A"},            // a comma before the first blank
      {"Smith", "Smith", "", ""},
      {"Mary Jones{12Arial}", "Mary", "", "Jones"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> u(72);
    u[1] = c.line1;
    EdiTables t;
    claims::FillEdiDefaults(t, u);
    // The same name goes to every party of both offices, so all of them are checked.
    for (int office = 0; office < claims::kEdiOffices; ++office)
      for (int entity = 0; entity < claims::kEdiEntities; ++entity) {
        EXPECT_EQ(t.EdiTable(claims::kEdiFirstName, office, entity), c.first) << c.line1;
        EXPECT_EQ(t.EdiTable(claims::kEdiMiddleInitial, office, entity), c.middle) << c.line1;
        EXPECT_EQ(t.EdiTable(claims::kEdiLastName, office, entity), c.last) << c.line1;
      }
    // The contact name is not split; it is the whole text part of the line.
    EXPECT_EQ(t.EdiTable(claims::kEdiContactName, 0, 0), claims::SettingsTextPart(c.line1));
  }
}

TEST(EdiDefaults, CityLines) {
  std::string city, state, zip;
  claims::SplitCityLine("Springfield, IL  62701", city, state, zip);
  EXPECT_EQ(city, "Springfield");
  EXPECT_EQ(state, "IL");
  EXPECT_EQ(zip, "62701");
  // The strings still hold the first result, so this also shows that state and zip are cleared
  // when the line has no comma.
  claims::SplitCityLine("Springfield", city, state, zip);
  EXPECT_EQ(city, "Springfield");
  EXPECT_EQ(state, "");
  EXPECT_EQ(zip, "");
}

TEST(EdiDefaults, OfficesAndNumberKinds) {
  std::vector<std::string> u(72);
  u[1] = "Ann Lee";
  u[4] = "12 Main St{10}";
  u[5] = "Town, ST 11111";
  u[6] = "555-1212";
  u[7] = "9 Other Rd";
  u[8] = "Village, VT 22222";
  u[9] = "555-9999";
  u[13] = "12-3456789";
  u[14] = "2";
  EdiTables t;
  // These values are set beforehand to show what the defaults overwrite: the person flag survives,
  // the specialty and the numbers are emptied.
  t.EdiTable(claims::kEdiPersonFlag, 1, 4) = "2";
  t.EdiTable(claims::kEdiSpecialty, 0, 0) = "old";
  t.EdiNumbers(3, 1) = "old";
  claims::FillEdiDefaults(t, u);
  EXPECT_EQ(t.EdiTable(claims::kEdiStreet, 0, 0), "12 Main St");
  EXPECT_EQ(t.EdiTable(claims::kEdiStreet, 1, 5), "9 Other Rd");
  EXPECT_EQ(t.EdiTable(claims::kEdiCity, 1, 5), "Village");
  EXPECT_EQ(t.EdiTable(claims::kEdiState, 1, 5), "VT");
  EXPECT_EQ(t.EdiTable(claims::kEdiZip, 1, 5), "22222");
  // The main office's telephone for both offices.
  EXPECT_EQ(t.EdiTable(claims::kEdiContactNumber, 1, 5), "555-1212");
  EXPECT_EQ(t.EdiTable(claims::kEdiIdNumber, 1, 8), "12-3456789");
  EXPECT_EQ(t.EdiTable(claims::kEdiContactType, 0, 3), "TE");
  // The "2" in u[14] gives "24" for every party; the "1" set further down gives "34".
  for (int e = 0; e < claims::kEdiEntities; ++e) EXPECT_EQ(t.EdiTable(claims::kEdiIdType, 1, e), "24");
  EXPECT_EQ(t.EdiTable(claims::kEdiPersonFlag, 1, 4), "2");  // kept
  EXPECT_EQ(t.EdiTable(claims::kEdiSpecialty, 0, 0), "");
  EXPECT_EQ(t.EdiNumbers(3, 1), "");
  u[14] = "1";
  claims::FillEdiDefaults(t, u);
  EXPECT_EQ(t.EdiTable(claims::kEdiIdType, 0, 0), "34");
}

class EdiFileTest : public ::testing::Test {
 protected:
  testing_support::TempFolder dir{"kevra_edi"};
  testing_support::ScriptedScreen screen;
  frame::FrameState st;
  claims::EdiState edi;
  void SetUp() override {
    st.screen = &screen;
    st.settings.ProgramFolder = dir.path();
    st.settings.UserExt = "abc";
  }
  // Each line carries its own number, so a value read back tells which line it came from.
  std::string Numbered(int from, int to) {
    std::string text;
    for (int n = from; n <= to; ++n) text += "line " + std::to_string(n) + "\r\n";
    return text;
  }
};

TEST_F(EdiFileTest, ShortFileFillsItsLinesAndKeepsTheRest) {
  ASSERT_TRUE(platform::ReplaceFile(dir.path() + "ediinfo.abc", Numbered(1, 250)));
  auto& t = edi.tables;
  // Marks every place, so that those the short file does not reach can be told from those it
  // fills.
  t.table.fill("kept");
  t.numbers.fill("kept");
  claims::ReadEdiInfoFile(st, edi.tables);
  // 250 lines are fewer than 400, which counts as an error even though the lines present are used.
  EXPECT_EQ(st.FileError, 1);
  for (int o = 0; o < 2; ++o)
    for (int e = 0; e < 9; ++e)
      for (int f = 0; f < 21; ++f) {
        const int line = 200 * o + 21 * e + f + 1;
        EXPECT_EQ(t.EdiTable(f, o, e), line <= 250 ? "line " + std::to_string(line) : "kept") << o << e << f;
      }
  // The numbers start after the 189 lines of the entities.
  EXPECT_EQ(t.EdiNumbers(0, 0), "line 190");
  EXPECT_EQ(t.EdiNumbers(10, 0), "line 200");
  EXPECT_EQ(t.EdiNumbers(0, 1), "kept");
  // Office 1: entities 0 and 1 and fields 0 to 7 of entity 2.
  EXPECT_EQ(t.EdiTable(7, 1, 2), "line 250");
  EXPECT_EQ(t.EdiTable(8, 1, 2), "kept");
}

TEST_F(EdiFileTest, FileWrittenBackIsTheSameBytesForItsOwnerOnly) {
  std::string text = Numbered(1, 400);
  text.replace(0, 6, "  lead");  // blanks are part of a value
  const std::string path = dir.path() + "ediinfo.abc";
  ASSERT_TRUE(platform::ReplaceFile(path, text));
  claims::ReadEdiInfoFile(st, edi.tables);
  EXPECT_EQ(st.FileError, 0);
  EXPECT_EQ(edi.tables.EdiTable(0, 0, 0), "  lead");
  // 200 lines of the first office, 189 of the second one's entities, and the next is its first
  // number.
  EXPECT_EQ(edi.tables.EdiNumbers(0, 1), "line 390");
  ASSERT_TRUE(claims::WriteEdiInfoFile(st, edi.tables));
  std::string back;
  ASSERT_TRUE(platform::ReadFileBytes(path, back));
  // Byte for byte, so line ends and leading blanks have to survive reading and writing.
  EXPECT_EQ(back, text);
  struct stat info{};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A new user's file is made so from the start.
  st.settings.UserExt = "new";
  ASSERT_TRUE(claims::WriteEdiInfoFile(st, edi.tables));
  ASSERT_EQ(::stat((dir.path() + "ediinfo.new").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(EdiFileTest, NoFileGivesTheUsersDefaults) {
  st.settings.UserData[1] = "John A Smith";
  // An old error number is set first, to show that reading resets it.
  st.SetFileErrorNumber(5);
  claims::ReadEdiInfoFile(st, edi.tables);
  EXPECT_EQ(st.FileError, 0);
  EXPECT_EQ(edi.tables.EdiTable(claims::kEdiLastName, 1, 3), "Smith");
  // A user without a file is a normal case, so nothing is shown on the screen.
  EXPECT_TRUE(screen.messagesShown.empty());
}

}  // namespace
