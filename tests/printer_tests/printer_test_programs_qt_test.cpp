// The two printer test programs run as they stand, off screen: their pages go into PDF files
// in the program folder, read back with poppler's tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/printer_qt.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace {

using testing_support::HaveTool;
using testing_support::RunTool;

constexpr double kMargin = 0.25;  // the PDF's printable area starts a quarter inch in

// One word of a page with its box in points, 72 to the inch, y counted down from the top of the
// page.
struct Word {
  double xMin, yMin, yMax;
  std::string text;
};

// Reads the first page only. The text stays as pdftotext escapes it, so an ampersand would come
// back as an HTML entity.
std::vector<Word> Words(const std::string& pdf) {
  const std::string html = RunTool("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  std::vector<Word> out;
  const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back({std::stod((*it)[1].str()), std::stod((*it)[2].str()), std::stod((*it)[3].str()), (*it)[4].str()});
  return out;
}

std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileBytes(e.path().string(), bytes));
    out[e.path().filename().string()] = bytes;
  }
  return out;
}

// Counts without overlap, since the search resumes after the end of each hit: 70 digits hold
// "1234567890" 7 times.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Returns what the program writes to standard output; standard error is dropped. The offscreen
// platform lets it run without a display.
std::string RunProgram(const char* program, const std::string& folder) {
  return RunTool("QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '" + std::string(program) +
                 "' --program-folder '" + folder + "' 2>/dev/null");
}

class PrinterTestPrograms : public ::testing::Test {
 protected:
  testing_support::TempFolder dir{"kevra_printer_tests"};
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running.
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils not installed";
  }
};

// The sheet is printed with both multipliers 1 whatever the file holds, and no file of the
// folder changes.
TEST_F(PrinterTestPrograms, QuellbarPrintsTheMeasuringSheet) {
  std::string settings;
  for (int n = 1; n <= 71; ++n) {
    std::string line = n == 17 || n == 19 ? "8.5 X 11" : n == 18 || n == 20 ? ".25" : n == 44 ? "1.02" : n == 45 ? "0.97" : "";
    settings += line + "\r\n";
  }
  ASSERT_TRUE(platform::ReplaceFile(dir.path() + "Userdata.kvr", settings));
  ASSERT_TRUE(platform::ReplaceFile(dir.path() + "Userdata.org", "org\r\n"));
  const auto before = FolderBytes(dir.path());
  const std::string pdf = dir.path() + "Quellbar.pdf";
  const std::string said = RunProgram(KEVRA_QUELLBAR, dir.path());
  EXPECT_NE(said.find(pdf), std::string::npos) << said;
  auto after = FolderBytes(dir.path());
  // The new PDF is taken out first, and erase returning 1 proves it was there; what remains must
  // match the folder byte for byte.
  ASSERT_EQ(after.erase("Quellbar.pdf"), 1u);
  EXPECT_EQ(after, before);

  const std::vector<Word> words = Words(pdf);
  auto first = [&](const std::string& text) -> const Word* {
    for (const Word& w : words)
      if (w.text == text) return &w;
    return nullptr;
  };
  std::vector<double> bars;
  // Looks for two neighbouring bars whose tops differ by less than half a point, which puts them
  // on one line. Writing i + 1 < size keeps an empty list from wrapping around below zero.
  for (size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i].text == "|" && words[i + 1].text == "|" && std::abs(words[i].yMin - words[i + 1].yMin) < 0.5) {
      // Points become inches from the printable edge: an xMin of 25.2 is 0.35 inch on the page and
      // 0.1 after the margin.
      bars = {words[i].xMin / 72 - kMargin, words[i + 1].xMin / 72 - kMargin};
      break;
    }
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_NEAR(bars[0], 0.1, 0.02);
  EXPECT_NEAR(bars[1], 3.1, 0.02);
  const Word* upper = first("___");
  const Word* lower = first("|__");
  ASSERT_TRUE(upper && lower);
  // The margin cancels out in a difference, so it is not subtracted here; 3 inches are 216 points.
  EXPECT_NEAR((lower->yMin - upper->yMin) / 72, 3.0, 0.02);

  const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("1. Measure in inches from the top of this box"), std::string::npos) << text;
  EXPECT_NE(text.find("2. Measure in inches from the left edge of the black box on line #1"), std::string::npos);

  // The square, as tall as "0000000000" in 12-point Courier New, at the printable corner.
  double t = 0;
  {
    // This device only measures the text height, in twips of 1440 to the inch. The folder was
    // compared before this point, so files made from here on cannot upset that check.
    platform::QtPrinterDevice dev("", dir.path() + "unused.pdf");
    dev.SetFontName("Courier New");
    dev.SetFontSize(12);
    t = dev.TextHeight("0000000000") / 1440.0;
  }
  const std::string prefix = dir.path() + "page";
  RunTool("pdftoppm -gray -r 100 -f 1 -l 1 -singlefile '" + pdf + "' '" + prefix + "'");
  std::string pgm;
  ASSERT_TRUE(platform::ReadFileBytes(prefix + ".pgm", pgm));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(pgm, m, std::regex("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s")));
  const int width = std::stoi(m[1].str());
  // The pixels start right after the matched header, so its length is their offset.
  const size_t data = static_cast<size_t>(m.length(0));
  auto at = [&](double x, double y) {
    // The page was drawn at 100 dots per inch with one byte per pixel. For 0.265 inch both ways
    // this reads row 26, column 26. Without the unsigned cast, white could turn negative where
    // char is signed.
    return static_cast<unsigned char>(pgm[data + static_cast<size_t>(static_cast<int>(y * 100) * width + static_cast<int>(x * 100))]);
  };
  // One and a half pixels to either side of an edge, which keeps the probes off its blended
  // pixels: dark just inside two opposite corners, light just beyond the right and lower edges.
  const double px = 0.015;
  EXPECT_LT(at(kMargin + px, kMargin + px), 64);
  EXPECT_LT(at(kMargin + t - px, kMargin + t - px), 64);
  EXPECT_GT(at(kMargin + t + px, kMargin + t / 2), 192);
  EXPECT_GT(at(kMargin + t / 2, kMargin + t + px), 192);
}

TEST_F(PrinterTestPrograms, DunmorvaPrintsFourDocuments) {
  const std::string said = RunProgram(KEVRA_DUNMORVA, dir.path());
  std::vector<std::string> texts;
  for (int job = 1; job <= 4; ++job) {
    const std::string pdf = dir.path() + "Dunmorva-" + std::to_string(job) + ".pdf";
    EXPECT_NE(said.find(pdf), std::string::npos) << said;
    ASSERT_TRUE(platform::FileExists(pdf)) << pdf;
    texts.push_back(RunTool("pdftotext -layout '" + pdf + "' -"));
  }
  EXPECT_NE(texts[0].find("Four score and seven years ago"), std::string::npos) << texts[0];
  // The page's text device draws a carriage return as nothing: the three parts run on in one
  // line, past the page's edge as the first job's line does.
  EXPECT_NE(texts[1].find("set forthon this continent a new nation conceived in liberty and dedicated"), std::string::npos)
      << texts[1];
  EXPECT_EQ(Count(texts[2], "1234567890TEST"), 4u);
  // Each of the four TEST lines also contains these ten digits, so they are taken off to leave the
  // 28 grid cells.
  EXPECT_EQ(Count(texts[2], "1234567890") - 4, 28u);
  EXPECT_NE(texts[2].find("Now specifying head position:"), std::string::npos);
  EXPECT_EQ(Count(texts[3], "1234567890123456789012345678901234567890123456789012345678901234567890"), 1u);
  // The 70-digit line counts 7 times and the other 43 lines once each.
  EXPECT_EQ(Count(texts[3], "1234567890"), 7u + 43u);
}

}  // namespace
