#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "claims/claim_fixture.h"
#include "printing/electronic_claim_file.h"

namespace {

using claims_test::FixturePath;
using claims_test::ReadBytes;
using claims_test::Visible;
using print_test::Count;

class ClaimForm : public claims_test::ClaimFixture {
 protected:
  void SetUp() override {
    ClaimFixture::SetUp();
    const std::string t = ReadBytes(FixturePath("fixture12.frm"));
    Template("HCFA1500M", t);
    Template("CMS1500M", t);
  }
  std::string Run(const std::string& title, const std::string& line101, bool disk, int insurer = 1) {
    st.record.ClientLines[101] = line101;
    st.record.ClientLines[102] = line101;
    st.main.PrintToDisk = disk ? 1 : 0;
    auto file = std::make_shared<std::ostringstream>();
    st.print.ClaimFile = disk ? file : nullptr;
    formCount = 1;
    return "== " + title + "\n" + Visible(Print(insurer));
  }
};

// The whole stream of the fixture template in every mode, checked by hand once: the
// carrier block (blank on paper, at column 40 on disk for settings line 22 "0"), the rooms
// 19, 19 and 39 of row 8, the halves of a split value by insurer digit, the skipped empty
// text on row 13, eight line ends from row 12 to 20, the box of value 5 at 29.6 columns and
// the "N" box five columns right, the letters, character 65, the -1520 entry only on
// preprinted forms and disk, and row 61 dropped by BM2 on paper only.
TEST_F(ClaimForm, MarkupOfTheFixtureTemplate) {
  std::string all;
  all += Run("paper HCFA primary", "HCFA1500", false);
  all += Run("paper HCFA secondary", "HCFA1500", false, 2);
  all += Run("paper CMS primary", "CMS-1500", false);
  all += Run("preprinted HCFA primary", "~HCFA1500", false);
  all += Run("disk primary", "HCFA1500", true);
  ExpectGolden("fixture12_markup.txt", all);
}

TEST_F(ClaimForm, CarrierBlockNeedsRoomAboveTheFirstBox) {
  std::string t = ReadBytes(FixturePath("fixture12.frm"));
  t.replace(0, 3, "710");
  Template("HCFA1500M", t);
  st.settings.UserData[22] = "2";
  const std::string none = Run("", "HCFA1500", false);
  EXPECT_EQ(none.find("Aetna Health"), std::string::npos);
  EXPECT_EQ(none.find("[Tab( 21.5);"), std::string::npos);
  Template("HCFA1500M", ReadBytes(FixturePath("fixture12.frm")));
  const std::string block = Run("", "HCFA1500", false);
  // On paper the block stands in the form's carrier area, from its second line.
  EXPECT_NE(block.find("<CR>\n[Tab( 21.5);\nAetna Health Plans\n<CR>\n[Tab( 21.5);\nPO Box 981106\n"), std::string::npos) << block;
}

TEST_F(ClaimForm, FontsOfTheSettings) {
  std::string font;
  int size = 0;
  st.print.PrintFont = "Times";
  st.print.PrintFontSize = 14;
  st.print.SentTextTap = [&](const std::string&) {
    font = st.print.PrintFont;
    size = st.print.PrintFontSize;
  };
  st.settings.UserData[57] = "12Courier New";
  Run("", "HCFA1500", false);
  EXPECT_EQ(font, "Courier New");
  EXPECT_EQ(size, 12);
  st.settings.UserData[57] = "11Arial";
  st.settings.UserData[24] = "Y*";
  Run("", "HCFA1500", false);
  EXPECT_EQ(font, "Courier New");
  EXPECT_EQ(size, 10);
  // The call's font goes back when the form is done.
  EXPECT_EQ(st.print.PrintFont, "Times");
  EXPECT_EQ(st.print.PrintFontSize, 14);
}

// Later passes of the same claim keep the loaded template with its fixed texts.
TEST_F(ClaimForm, LaterPassesKeepTheTemplateAndItsTexts) {
  Template("HCFA1500M", "1210\r\n0\r\n9005 a fixed text\r\n");
  st.record.ClientLines[101] = "HCFA1500";
  std::string first;
  for (const auto& s : Print(1)) first += s;
  EXPECT_NE(first.find("[Tab( 10); a fixed text"), std::string::npos) << first;
  Template("HCFA1500M", "1210\r\n0\r\n9065\r\n");  // not read again on a later pass
  formCount = 2;
  std::string later;
  for (const auto& s : Print(1)) later += s;
  EXPECT_NE(later.find("[Tab( 10); a fixed text"), std::string::npos) << later;
}

// A check box value with a colon marks the box of its digit; letters print as text.
TEST_F(ClaimForm, ChoiceValues) {
  Template("HCFA1500M", "1233\r\n27\r\n5005\r\n");
  struct Case {
    std::string value, expected;
  } cases[] = {
      {"3:Child", "[Tab( 43);X"}, {"1", "X"}, {"Y", "X"}, {"N", "[Tab( 38);X"}, {"Spouse", "SPOUSE"}, {"0", ""},
  };
  for (const auto& c : cases) {
    st.record.ClientLines[27] = c.value;
    st.record.ClientLines[101] = "HCFA1500";
    std::string joined;
    for (const auto& s : Print(1)) joined += s;
    EXPECT_NE(joined.find("[Tab( 33);" + c.expected + "\f"), std::string::npos) << c.value << ": " << joined;
  }
}

}  // namespace

namespace {

// The claim file as the print engine writes it in a disk run.
class ClaimFile : public claims_test::ClaimFixture {
 protected:
  // The statement engine's insurer run prints whole forms.
  std::string DiskRun() {
    st.main.PrintToDisk = 1;
    st.claimPrint.WholeFormPrint = 1;
    auto file = std::make_shared<std::ostringstream>();
    st.print.ClaimFile = file;
    formCount = 1;
    Print(1);
    return file->str();
  }
  // Weekly visits from Monday 3/4/2013, each at an hour later than the one before.
  void SampleVisits(int count = 3) {
    auto& t = st.claimPrint.ClaimLines;
    for (int i = 1; i <= count; ++i) {
      const size_t n = static_cast<size_t>(i);
      const int day = 4 + 7 * (i - 1);
      t.ClaimLineDay[n] = std::to_string(day > 31 ? day - 31 : day);
      t.ClaimLineMonth[n] = static_cast<float>(day > 31 ? 4 : 3);
      t.ClaimLineYear[n] = 2013;
      t.ClaimLineTime[n] = static_cast<int16_t>(900 + 100 * i);
      t.VisitIndex[n] = static_cast<int16_t>(i);
      t.VisitProcedure[n] = 1;
      charges[n] = 220;
      bases[n] = 220;
      shares[n] = 0.2f;
      entries[n] = "1";
    }
    t.ClaimLineDay[static_cast<size_t>(count) + 1] = "0";
  }
  void SampleClient() {
    for (const auto& [n, v] : claims_test::NumberedLines(FixturePath("sample_client.txt")))
      st.record.ClientLines[static_cast<size_t>(n)] = v;
    for (const auto& [n, v] : claims_test::NumberedLines(FixturePath("sample_settings.txt")))
      st.settings.UserData[static_cast<size_t>(n)] = v;
  }
};

TEST_F(ClaimFile, FixtureTemplateByteForByte) {
  Template("HCFA1500M", ReadBytes(FixturePath("fixture12.frm")));
  Template("CMS1500M", ReadBytes(FixturePath("fixture12.frm")));
  ExpectGolden("e-hcfa_fixture12.txt", DiskRun());
}

TEST_F(ClaimFile, ShippedTemplateByteForByte) {
  SampleClient();
  SampleVisits();
  const std::string bytes = DiskRun();
  EXPECT_EQ(st.claimPrint.ClaimTemplateName, "CMS1500M");
  ExpectGolden("e-hcfa_cms1500m.txt", bytes);
}

}  // namespace

namespace {

// What a disk run writes is what the filing record reads back: the insurer of each form, the
// insured's identification number, the client and every date of service with its charge,
// for the two forms that eight visits need.
TEST_F(ClaimFile, TheFilingRecordReadsBackWhatADiskRunWrote) {
  SampleClient();
  SampleVisits(8);
  const std::string bytes = DiskRun();
  ASSERT_TRUE(printing::WriteFilingRecord(st, bytes, "12/15/2026 1:16:57 PM"));
  // Box 2 reaches to the birth date of box 3: the first 29 characters of its line.
  const std::string id = "ID#: XQZ123456789: Smith, Ann  Q                \r\n";
  EXPECT_EQ(ReadBytes(st.settings.ProgramFolder + "E-RECORD.TXT"),
            "LAST MODIFIED (BEFORE TRANSMISSION) ON 12/15/2026  at 1:16:57 PM.\r\n"
            "Aetna Health Plans\r\n" + id +
            "Service Dates: 03 04 13 120.00, 03 11 13 120.00, 03 18 13 120.00, 03 25 13 120.00, "
            "04 01 13 120.00, 04 08 13 120.00\n\r\n"
            "Aetna Health Plans\r\n" + id +
            "Service Dates: 04 15 13 120.00, 04 22 13 120.00\n\r\n");
}

}  // namespace
