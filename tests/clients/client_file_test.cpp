/*
 * Reads client files into st.record.ClientLines, and mailing addresses into ClientAddressLines,
 * and checks what arrives, what is emptied and what is reported. The record is first filled with a
 * marker text, so anything the read does not overwrite or clear shows up. The tests then write a
 * file into the fixture's folder, read it by name, by path or through a supplied loader, and
 * compare the elements with status, lineCount and st.FileError. Element n holds file line n, while
 * element 0 holds the last line of certain file lengths.
 */
#include "clients/client_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_state.h"
#include "clients/client_list_file.h"
#include "frame/line_cipher.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace {

using clients::kClientFileLines;

const std::string kFixtures = std::string(KEVRA_FIXTURES) + "/client_files/";
// Differs from what the tests expect in the record, so a leftover cannot pass for a correct value.
const std::string kStale = "left from the client read before";

std::string LineText(int n) { return "line " + std::to_string(n) + " text"; }

// Each text contains its own line number, so a line that lands in the wrong element is noticed.
// EncryptLine works in place and reports whether it could scramble the text.
std::vector<std::string> NumberedLines(int count, bool scrambled) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) {
    std::string s = LineText(n);
    if (scrambled) {
      EXPECT_TRUE(frame::EncryptLine(2, s));
    }
    lines.push_back(s);
  }
  return lines;
}

class ClientFileTest : public testing_support::AppFixture {
 protected:
  // Most of these start at values a read is expected to replace, so an output that was never set
  // fails its check.
  int16_t result = -1, spare = 0, status = -1, lineCount = -1;
  std::string text1 = "x", text2 = "y";

  void SetUp() override {
    FillStale();
  }

  void FillStale() {
    for (auto& s : st.record.ClientLines) s = kStale;
  }
  // Takes the name without its ending, while Read takes the full file name. A failed ASSERT here
  // leaves only this helper; the test itself goes on.
  void WriteFile(const std::string& code, const std::vector<std::string>& lines) {
    ASSERT_TRUE(platform::WriteTextLines(folder + code + ".pat", lines));
  }
  void Read(const std::string& clientFile) {
    st.clients.CurrentClientFile = clientFile;
    clients::ReadClientFile(st, st.clients, st.record, st.editor, result, spare, status, lineCount, text1, text2);
  }
  const std::string& El(int n) const { return st.record.ClientLines[static_cast<size_t>(n)]; }
};

struct LengthCase {
  int lines;
  int filledTo;        // elements 1..filledTo hold lines 1..filledTo
  int elementZeroLine; // line held by element 0 (0 = empty)
  int lineCount;
};

// At lengths 111, 133, 150, 188 and 189 the last line goes to element 0 and its own element stays
// empty, and lineCount equals the number of lines. At the other lengths up to 132 element 0 is
// empty and lineCount is one more: 112 lines give 113. Beyond 189 the rest is ignored, so 190 and
// 300 lines give the same result.
TEST_F(ClientFileTest, ReadsEveryFileLengthPlainOrScrambled) {
  const std::vector<LengthCase> cases = {
      {0, 0, 0, 1},       {1, 1, 0, 2},       {12, 12, 0, 13},     {110, 110, 0, 111},
      {111, 110, 111, 111}, {112, 112, 0, 113}, {132, 132, 0, 133},  {133, 132, 133, 133},
      {150, 149, 150, 150}, {188, 187, 188, 188}, {189, 188, 189, 189}, {190, 188, 189, 189},
      {300, 188, 189, 189},
  };
  for (bool scrambled : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.lines) + " lines, " + (scrambled ? "scrambled" : "plain"));
      // Without this, a short file would be read into elements the previous case had already
      // emptied, and a missing clear would go unnoticed.
      FillStale();
      WriteFile("SMITH", NumberedLines(c.lines, scrambled));
      Read("SMITH.pat");
      EXPECT_EQ(status, 0);
      EXPECT_EQ(result, 0);
      EXPECT_EQ(lineCount, c.lineCount);
      EXPECT_EQ(st.FileError, 0);
      EXPECT_EQ(text1, "");
      EXPECT_EQ(text2, ",");
      for (int n = 1; n <= kClientFileLines; ++n) {
        const std::string expected = n <= c.filledTo ? LineText(n) : std::string();
        ASSERT_EQ(El(n), expected) << "element " << n;
      }
      EXPECT_EQ(El(0), c.elementZeroLine ? LineText(c.elementZeroLine) : std::string());
    }
  }
  EXPECT_TRUE(screen.messagesShown.empty());
}

TEST_F(ClientFileTest, EveryLineIsUnscrambledByItself) {
  std::string scrambled2 = "scrambled two";
  ASSERT_TRUE(frame::EncryptLine(2, scrambled2));
  // Empty first line: line 2 is unscrambled, the plain line 3 comes through unchanged.
  WriteFile("A", {"", scrambled2, "plain three"});
  Read("A.pat");
  EXPECT_EQ(El(1), "");
  EXPECT_EQ(El(2), "scrambled two");
  EXPECT_EQ(El(3), "plain three");
  // A plain first line (a name the cipher cannot carry) does not make the rest plain.
  WriteFile("B", {"Jos\xe9 N\xfa\xf1" "ez", scrambled2});
  Read("B.pat");
  // The literal is split because a hex escape takes in every hex digit that follows it, and the e
  // would become part of the character.
  EXPECT_EQ(El(1), "Jos\xe9 N\xfa\xf1" "ez");
  EXPECT_EQ(El(2), "scrambled two");
}

// The record takes the file's lines as the file layer's line reader ends them, whatever
// ends them, through the read by name and the read of a file already found.
TEST_F(ClientFileTest, LinesEndAsTheFileLayerEndsThem) {
  const std::vector<std::string> cases = {
      "one\r\ntwo\r\nthree\r\n", "one\ntwo\nthree", "one\rtwo\r\rfour\r", "\r\n\r\nthree\r\n",
      "one\n\rthree\n",           "\n",                "\r\n",                   "last without its end",
      "a\r\r\nb\n\nc\r",        "",
  };
  // The expected lines come from SplitLines instead of being written out, so the record reader is
  // held to the same line ends as the file layer, including a lone \r and mixed ends.
  for (const std::string& bytes : cases) {
    for (bool found : {false, true}) {
      SCOPED_TRACE(testing::PrintToString(bytes) + (found ? ", found" : ", by name"));
      FillStale();
      const std::string path = folder + "ENDS.pat";
      // Writes the bytes as they are, because the line ends themselves are being tested.
      ASSERT_TRUE(platform::ReplaceFile(path, bytes));
      st.clients.CurrentClientFile = "ENDS.pat";
      if (found)
        clients::ReadFoundClientFile(st, st.clients, st.record, st.editor, path, status, lineCount, text1, text2);
      else
        clients::ReadClientFile(st, st.clients, st.record, st.editor, result, spare, status, lineCount, text1, text2);
      const std::vector<std::string> lines = platform::SplitLines(bytes);
      EXPECT_EQ(lineCount, static_cast<int>(lines.size()) + 1);
      for (size_t n = 1; n <= lines.size(); ++n) EXPECT_EQ(El(static_cast<int>(n)), lines[n - 1]) << "line " << n;
      // The element after the last line must be emptied, not left with the marker text.
      EXPECT_EQ(El(static_cast<int>(lines.size()) + 1), "");
    }
  }
}

TEST_F(ClientFileTest, LetterCaseOfTheFileNameDoesNotMatter) {
  WriteFile("jones", NumberedLines(3, false));
  Read("JONES.PAT");
  EXPECT_EQ(El(3), LineText(3));
  EXPECT_EQ(st.FileError, 0);
}

TEST_F(ClientFileTest, EarlyStopsLeaveNothingOfThePreviousRecord) {
  // An insurer file is read no further than line 19.
  std::vector<std::string> insurer;
  ASSERT_TRUE(platform::ReadTextLines(kFixtures + "@bluecross.pat", insurer));
  // The file must have more than 19 lines, or a read that went on to its end would look the same
  // as one that stopped.
  ASSERT_EQ(insurer.size(), 30u);
  ASSERT_TRUE(platform::CopyFileNoReplace(kFixtures + "@bluecross.pat", folder + "@BLUECROSS.pat"));
  Read("@BLUECROSS.pat");
  EXPECT_EQ(status, clients::kReadStoppedEarly);
  // The count is one past the last line read: 19 lines give 20 here, and the 15 lines of the quick
  // mode give 16 below.
  EXPECT_EQ(lineCount, 20);
  for (int n = 1; n <= 19; ++n) EXPECT_EQ(El(n), insurer[static_cast<size_t>(n - 1)]) << n;
  for (int n = 20; n <= kClientFileLines; ++n) ASSERT_EQ(El(n), "") << n;
  EXPECT_EQ(El(0), "");

  // The quick mode stops after line 15, and the default fees are not filled in then.
  st.settings.UserData[59] = "Group therapy@$45.00";
  FillStale();
  st.editor.FileEditMode = record_editor::kQuickMode;
  WriteFile("SMITH", NumberedLines(189, false));
  Read("SMITH.pat");
  EXPECT_EQ(status, clients::kReadStoppedEarly);
  EXPECT_EQ(lineCount, 16);
  EXPECT_EQ(El(15), LineText(15));
  // This range includes element 111, for which a default fee was set above, so it also shows that
  // the defaults were skipped.
  for (int n = 16; n <= kClientFileLines; ++n) ASSERT_EQ(El(n), "") << n;
  EXPECT_EQ(El(0), "");

  // Outside the quick mode the same file reads whole.
  st.editor.FileEditMode = record_editor::kEditClientRecord;
  Read("SMITH.pat");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lineCount, 189);
}

// Settings 59 to 64 supply elements 111 to 116 in the same order: 59 gives 111 and 64 gives 116. A
// setting without @ supplies nothing, and of two dollar signs only the first is dropped, so
// Report@$$12 leaves $12 in element 115.
TEST_F(ClientFileTest, DefaultFeesFillOnlyEmptyFeeLines) {
  st.settings.UserData[59] = "Couples session@$95.50";
  st.settings.UserData[60] = "Phone call@40";
  st.settings.UserData[61] = "No fee given";
  st.settings.UserData[62] = "";
  st.settings.UserData[63] = "Report@$$12";
  st.settings.UserData[64] = "Consult@";
  std::vector<std::string> lines = NumberedLines(189, false);
  lines[110].clear();            // line 111 empty
  lines[111].clear();            // line 112 empty
  lines[112].clear();            // line 113 empty
  lines[113].clear();            // line 114 empty
  lines[114].clear();            // line 115 empty
  lines[115] = "own fee 77";     // line 116 holds its own fee
  WriteFile("FEES", lines);
  Read("FEES.pat");
  EXPECT_EQ(El(111), "95.50");
  EXPECT_EQ(El(112), "40");
  EXPECT_EQ(El(113), "");
  EXPECT_EQ(El(114), "");
  EXPECT_EQ(El(115), "$12");
  EXPECT_EQ(El(116), "own fee 77");

  // The older layout: 111..116 are emptied, then take the defaults.
  WriteFile("OLD", NumberedLines(111, false));
  Read("OLD.pat");
  // With 111 lines the last one moves to element 0, which leaves element 111 free for the default
  // of 95.50.
  EXPECT_EQ(El(0), LineText(111));
  EXPECT_EQ(El(111), "95.50");
  EXPECT_EQ(El(116), "");
  EXPECT_EQ(El(117), "");
}

// One $ is dropped only if it directly follows the first @. In A@B@$3 a B stands there, and in x@
// $5 a space, so both keep their dollar sign. Without an @ the result is empty.
TEST(DefaultFeeOf, TakesTheTextAfterTheFirstAt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Family@$80", "80"}, {"Family@80", "80"}, {"Family 80", ""}, {"@$", ""},
      {"A@B@$3", "B@$3"},   {"", ""},            {"x@ $5", " $5"},
  };
  for (const auto& [line, fee] : cases) EXPECT_EQ(clients::DefaultFeeOf(line), fee) << line;
}

TEST_F(ClientFileTest, DiskNotReadyIsRetriedABoundedNumberOfTimes) {
  int calls = 0;
  // Fails twice and succeeds on the third call, so the retries must hide the trouble: no message,
  // no FileError, and the lines in place.
  const clients::ClientFileLoader flaky = [&](std::vector<std::string>& lines) {
    if (++calls <= 2) return platform::IoStatus::Fail(platform::kErrDiskNotReady, "not ready");
    lines = {"A", "B"};
    return platform::IoStatus::Ok();
  };
  clients::ReadClientFileFrom(st, st.clients, st.record, st.editor, flaky, result, spare, status, lineCount, text1,
                              text2);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(El(2), "B");
  EXPECT_EQ(st.FileError, 0);
  EXPECT_TRUE(screen.messagesShown.empty());

  calls = 0;
  FillStale();
  // Never succeeds, which would hang the read if the retries had no limit. The expected calls are
  // the first try plus kDiskNotReadyRetries.
  const clients::ClientFileLoader dead = [&](std::vector<std::string>&) {
    ++calls;
    return platform::IoStatus::Fail(platform::kErrDiskNotReady, "not ready");
  };
  clients::ReadClientFileFrom(st, st.clients, st.record, st.editor, dead, result, spare, status, lineCount, text1,
                              text2);
  EXPECT_EQ(calls, clients::kDiskNotReadyRetries + 1);
  EXPECT_EQ(st.FileError, 1);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "error # 71 in line # 3");
  // No line was read, so the count stays at its starting 1. The record must be empty all the same,
  // so that the previous client's data is not taken for this one's.
  EXPECT_EQ(lineCount, 1);
  for (int n = 1; n <= kClientFileLines; ++n) ASSERT_EQ(El(n), "") << n;
}

TEST_F(ClientFileTest, MissingOrUnsafeFilesAreReported) {
  Read("NOBODY.pat");
  EXPECT_EQ(st.FileError, 1);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_EQ(screen.messagesShown[0].text, "error # 53 in line # 3");
  EXPECT_EQ(El(1), "");

  // A name that leads outside the data folder is never opened.
  const std::string outside = folder + "../kevra_outside_" + std::to_string(getpid()) + ".pat";
  ASSERT_TRUE(platform::WriteTextLines(outside, {"not this one"}));
  // The name leads to a file that does exist, so a read that followed it would succeed and bring
  // its text into element 1.
  Read("../" + platform::NameOf(outside));
  std::filesystem::remove(outside);
  EXPECT_EQ(st.FileError, 1);
  EXPECT_EQ(El(1), "");
}

class MailingAddressTest : public ClientFileTest {
 protected:
  void SetUp() override {
    // GoogleTest calls only the most derived SetUp, so the base version, which fills the record
    // with the marker text, has to be called here.
    ClientFileTest::SetUp();
    // The list comes in pairs, a name and then its code. No file is written for ga, which makes it
    // the listed client whose file is missing.
    clients::LoadClientListLines(st, st.clients, {"Smith, John", "js", "@blue cross", "@bluecross", "Gone, Al", "ga"});
  }
};

TEST_F(MailingAddressTest, ReturnsTheFirstThreeLinesOfTheListedFile) {
  std::vector<std::string> lines = NumberedLines(13, false);
  lines[1] = "Box 9";
  ASSERT_TRUE(frame::EncryptLine(2, lines[1]));
  lines[4] = "fee 80";
  ASSERT_TRUE(frame::EncryptLine(2, lines[4]));
  WriteFile("@BLUECROSS", lines);
  std::string name, street, city, code = "@bluecross";
  clients::ReadMailingAddress(st, st.clients, st.record, name, street, city, code);
  EXPECT_EQ(code, "@BLUECROSS");
  EXPECT_EQ(name, LineText(1));
  EXPECT_EQ(street, "Box 9");
  EXPECT_EQ(city, LineText(3));
  EXPECT_EQ(st.record.ClientAddressLines[4], LineText(4));
  EXPECT_EQ(st.record.ClientAddressLines[5], "fee 80");
  EXPECT_EQ(st.record.ClientAddressLines[13], LineText(13));
  EXPECT_EQ(st.FileError, 0);
  EXPECT_TRUE(screen.dialogsAsked.empty());

  // A shorter file: what it lacks is empty, not the previous file's lines.
  WriteFile("JS", {"John Smith", "1 Elm St"});
  code = "JS";
  clients::ReadMailingAddress(st, st.clients, st.record, name, street, city, code);
  EXPECT_EQ(name, "John Smith");
  EXPECT_EQ(street, "1 Elm St");
  EXPECT_EQ(city, "");
  for (int n = 4; n <= 13; ++n) EXPECT_EQ(st.record.ClientAddressLines[static_cast<size_t>(n)], "") << n;
  // The name and street are returned although the file ends early, but FileError is set, unlike
  // after the full 13 lines above.
  EXPECT_EQ(st.FileError, 1);
}

// An unlisted code opens no dialog: the name becomes element 29 of the current record, and street
// and city are emptied. The code is still put in capitals.
TEST_F(MailingAddressTest, UnlistedCodeUsesTheCurrentCarrierLine) {
  st.record.ClientLines[29] = "@ACME";
  std::string name = "n", street = "s", city = "c", code = "nobody";
  clients::ReadMailingAddress(st, st.clients, st.record, name, street, city, code);
  EXPECT_EQ(name, "@ACME");
  EXPECT_EQ(street, "");
  EXPECT_EQ(city, "");
  EXPECT_EQ(code, "NOBODY");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

// Unlike an unlisted code, a listed one without a file leaves name, street and city as the caller
// had them, beeps once and tells the user.
TEST_F(MailingAddressTest, ListedFileThatIsMissingIsToldAndChangesNothing) {
  std::string name = "n", street = "s", city = "c", code = "GA";
  clients::ReadMailingAddress(st, st.clients, st.record, name, street, city, code);
  EXPECT_EQ(name, "n");
  EXPECT_EQ(street, "s");
  EXPECT_EQ(city, "c");
  EXPECT_EQ(st.FileError, 1);
  EXPECT_EQ(screen.beeps, 1);
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  const auto& d = screen.dialogsAsked[0];
  // The message carries the full path of the file, and the two spaces before "address" are part of
  // the compared text.
  EXPECT_EQ(d.line3, folder + "GA.pat not found. KEVRA will use the Client's  address instead.");
  EXPECT_EQ(d.line1 + d.line2 + d.line4, "");
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.code, 12);
  EXPECT_EQ(d.layout, 1);
}

}  // namespace
