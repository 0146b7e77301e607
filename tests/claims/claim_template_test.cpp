#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "claims/claim_template.h"
#include "support/app_fixture.h"

namespace {

using claims::ClaimTemplate;
using claims::ReadClaimTemplate;
using claims::ReadTemplateNumber;

TEST(ClaimTemplateReader, NumbersOfALine) {
  struct Case {
    std::string line;
    int16_t value;
  } cases[] = {
      {"-1203 comment", -1203},  // six characters for a negative number
      {"10512", 10512},          // five digits from 10000
      {"85123", 8512},           // a five-digit number beginning with 8 is its first four
      {"95123", 9512},
      {"1203 box 12", 1203},
      {"abc", 0},
      {"", 0},
      {"-5", -5},
      {"40000", 32767},          // kept within 16 bits
  };
  for (const auto& c : cases) EXPECT_EQ(ReadTemplateNumber(c.line), c.value) << c.line;
}

std::string Entries(int count, int base) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += std::to_string(base + i) + "\r\n" + std::to_string(i) + "\r\n" + "0\r\n";
  return text;
}

TEST(ClaimTemplateReader, FixedTextsAndShortTemplates) {
  ClaimTemplate t;
  ReadClaimTemplate("-1203 comment\r\n1005\n9005 text\r\n10512\n3\n9065\n", t);
  EXPECT_EQ(t.FormTemplateFields[1].position, -1203);
  EXPECT_EQ(t.FormTemplateFields[1].source, 1005);
  EXPECT_EQ(t.FormTemplateFields[1].kind, 9005);
  EXPECT_EQ(t.TemplateTexts[5], " text");  // from the fifth character, its blank kept
  EXPECT_EQ(t.FormTemplateFields[2].position, 10512);
  EXPECT_EQ(t.FormTemplateFields[2].kind, 9065);
  EXPECT_EQ(t.TemplateTexts[6], "");

  // A template of 20 entries after one of 30 ends where it ends.
  ReadClaimTemplate(Entries(30, 1000), t);
  EXPECT_EQ(t.FormTemplateFields[30].position, 1030);
  ReadClaimTemplate(Entries(20, 2000), t);
  EXPECT_EQ(t.FormTemplateFields[20].position, 2020);
  EXPECT_EQ(t.FormTemplateFields[21], claims::ClaimTemplateEntry{});
  EXPECT_EQ(t.TemplateTexts[5], "");

  // The end of the file inside an entry leaves the rest of that entry empty.
  ReadClaimTemplate("1203\n5", t);
  EXPECT_EQ(t.FormTemplateFields[1].source, 5);
  EXPECT_EQ(t.FormTemplateFields[1].kind, 0);

  // At most 250 entries are read.
  ReadClaimTemplate(Entries(260, 0), t);
  EXPECT_EQ(t.FormTemplateFields[250].position, 250);
}

TEST(ClaimTemplateReader, WrittenTemplateReadsBack) {
  ClaimTemplate t;
  ReadClaimTemplate("-1203 c\n1005\n9005 text\n0\n0\n0\n85123\n-32768\n9015\n", t);
  ClaimTemplate again;
  ReadClaimTemplate(claims::WriteClaimTemplate(t), again);
  EXPECT_EQ(again, t);
}

// The template name of the client line, the file it loads and how the form prints.
class TemplateNames : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    st.settings.MainDataFolder = folder;
    for (const char* name : {"CMS1500M", "HCFA1500M", "USBHM"}) {
      std::ofstream(folder + name + ".frm", std::ios::binary) << std::to_string(100 + name[0]) << "\r\n1\r\n0\r\n";
    }
  }
  struct Result {
    bool loaded;
    std::string name;
    char dateForm;
    bool preprinted;
  };
  Result Load(int line, const std::string& text, bool disk = false) {
    st.record.ClientLines[static_cast<size_t>(line)] = text;
    const claims::TemplateChoice c = claims::ChooseTemplateName(st.record, st.settings, line, disk);
    std::string name = c.name;
    const bool loaded = claims::LoadClaimTemplate(st, st.record, st.claimPrint, name);
    return {loaded, loaded ? st.claimPrint.ClaimTemplateName : std::string(), c.dateForm, c.preprinted};
  }
};

TEST_F(TemplateNames, NamesOfTheClientLine) {
  Result r = Load(101, "CMS-1500:1");
  EXPECT_TRUE(r.loaded);
  EXPECT_EQ(r.name, "CMS1500M");
  EXPECT_EQ(st.claimPrint.LoadedTemplate.FormTemplateFields[1].position, 100 + 'C');
  EXPECT_EQ(r.dateForm, '^');

  r = Load(102, "", true);  // an empty line on disk takes the standard template and its name
  EXPECT_EQ(r.name, "CMS1500M");
  EXPECT_EQ(st.record.ClientLines[102], "CMS1500");

  r = Load(101, "^HCFA1500");
  EXPECT_EQ(r.name, "HCFA1500M");
  EXPECT_EQ(r.dateForm, '^');
  EXPECT_FALSE(r.preprinted);

  r = Load(101, "~HCFA1500");
  EXPECT_EQ(r.name, "HCFA1500M");
  EXPECT_EQ(r.dateForm, '~');
  EXPECT_TRUE(r.preprinted);

  st.settings.UserData[39] = "~";
  r = Load(101, "HCFA1500");
  EXPECT_EQ(r.name, "HCFA1500M");
  EXPECT_TRUE(r.preprinted);
  st.settings.UserData[39].clear();

  EXPECT_TRUE(screen.messagesShown.empty());
  r = Load(101, "USBH");
  EXPECT_EQ(r.name, "USBHM");
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "Insert USBHM form(s).");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(TemplateNames, MissingTemplateDialog) {
  // The dialog's own example finds CMS1500M.frm.
  screen.dialogAnswers.push_back(testing_support::Typed("CMS1500"));
  Result r = Load(101, "XYZ");
  EXPECT_TRUE(r.loaded);
  EXPECT_EQ(r.name, "CMS1500M");
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(screen.DialogText(0), " " + folder + "XYZM.frm not found. Press <ENTER> or click <OK> for help. "
                                           " or enter the correct Insurance form template (ex: \"CMS1500\") "
                                           "   <CANCEL> to quit insurance form printing.");
  EXPECT_EQ(screen.beeps, 1);

  screen.dialogAnswers.push_back(testing_support::Escape());
  EXPECT_FALSE(Load(101, "XYZ").loaded);

  // Enter on the same name: the help and the file dialog, whose file is the next attempt.
  screen.dialogAnswers.push_back(testing_support::Typed(""));
  screen.dialogAnswers.push_back(testing_support::Typed(""));
  screen.fileAnswers.push_back(frame::FileChoice{folder, {"hcfa1500m.frm"}});
  r = Load(101, "XYZ");
  EXPECT_TRUE(r.loaded);
  EXPECT_EQ(r.name, "HCFA1500M");
  ASSERT_EQ(screen.fileDialogsShown.size(), 1u);
  EXPECT_EQ(screen.fileDialogsShown[0].title, "Select the insurance form you wish to fill out.");
  EXPECT_EQ(screen.fileDialogsShown[0].folder, folder);
  ASSERT_EQ(screen.fileDialogsShown[0].filters.size(), 1u);
  EXPECT_EQ(screen.fileDialogsShown[0].filters[0].pattern, "*.FRM");

  // A cancelled file dialog ends the form.
  screen.dialogAnswers.push_back(testing_support::Typed(""));
  screen.dialogAnswers.push_back(testing_support::Typed(""));
  screen.fileAnswers.push_back(std::nullopt);
  EXPECT_FALSE(Load(101, "XYZ").loaded);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(TemplateNames, NamesStayInTheMainDataFolder) {
  testing_support::TempFolder outside{"kevra_outside"};
  std::ofstream(outside.path() + "XM.frm") << "100\n1\n0\n";
  screen.dialogAnswers.push_back(testing_support::Escape());
  const size_t before = screen.messagesShown.size();
  EXPECT_FALSE(Load(101, "../x").loaded);
  ASSERT_EQ(screen.messagesShown.size(), before + 1);
  EXPECT_NE(screen.messagesShown.back().text.find("not a plain file name"), std::string::npos);
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);

  // A folder part is dropped: the name is looked for in the main data folder.
  EXPECT_TRUE(Load(101, outside.path() + "CMS1500").loaded);
  EXPECT_EQ(st.claimPrint.ClaimTemplateName, "CMS1500M");
}

TEST_F(TemplateNames, ShippedTemplatesAreCopiedInWhenMissing) {
  testing_support::TempFolder data{"kevra_maindata"};
  st.settings.MainDataFolder = data.path();
  std::ofstream(data.path() + "HCFA1500M.frm") << "777\n1\n0\n";
  Result r = Load(101, "CMS1500");
  EXPECT_TRUE(r.loaded);
  EXPECT_GT(st.claimPrint.LoadedTemplate.FormTemplateFields[1].position, 0);
  std::ifstream copied(data.path() + "CMS1500M.frm");
  EXPECT_TRUE(copied.good());
  // The user's own is never written over.
  Load(101, "HCFA1500");
  EXPECT_EQ(st.claimPrint.LoadedTemplate.FormTemplateFields[1].position, 777);
}

// The main data folder as the settings write it names a folder inside the program folder,
// whatever folder the program was started from: a template of that name under the starting
// folder is never read, and nothing is copied there.
TEST_F(TemplateNames, MainDataFolderTextLiesInTheProgramFolder) {
  struct BackTo {
    std::filesystem::path folder = std::filesystem::current_path();
    ~BackTo() { std::filesystem::current_path(folder); }
  } back;
  for (const char* text : {"INFO/", "INFO\\", "C:\\KEVRA\\INFO\\"}) {
    SCOPED_TRACE(text);
    testing_support::TempFolder program{"kevra_program"}, started{"kevra_started_in"};
    std::filesystem::create_directories(program.path() + "INFO");
    std::filesystem::create_directories(started.path() + "INFO");
    std::ofstream(started.path() + "INFO/CMS1500M.frm") << "999\n1\n0\n";
    std::filesystem::current_path(started.path());
    st.settings.ProgramFolder = program.path();
    st.settings.MainDataFolder = text;
    const Result r = Load(101, "CMS1500");
    EXPECT_TRUE(r.loaded);
    const int16_t first = st.claimPrint.LoadedTemplate.FormTemplateFields[1].position;
    EXPECT_GT(first, 0);
    EXPECT_NE(first, 999) << "the template under the starting folder was read";
    EXPECT_TRUE(std::filesystem::exists(program.path() + "INFO/CMS1500M.frm"));
    EXPECT_EQ(claims::ClaimTemplateFolder(st.settings), program.path() + "INFO/");
    std::filesystem::current_path(back.folder);
  }
}

}  // namespace
