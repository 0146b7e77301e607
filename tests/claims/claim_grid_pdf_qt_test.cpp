// The CMS-1500 printed into a PDF lands in the boxes of the real form: each field's first
// word where the form's print grid puts it (within 0.06 inch), on one Letter sheet, on a
// preprinted form and as a whole form over the drawn picture. The pages' pictures are kept
// under the build folder (KEVRA_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app_state.h"
#include "claims/claim_form_print.h"
#include "clients/field_catalog.h"
#include "platform/files.h"
#include "platform/printer_qt.h"
#include "printing/pdf_test_fixture.h"
#include "printing/print_sink.h"
#include "support/run_tool.h"

namespace {

using testing_support::RunTool;

struct Word {
  double x, y, x2;  // inches from the paper's left and top edges
  std::string text;
};

// The lines of a shipped file, numbered from 1.
std::vector<std::string> FileLines(const std::string& path) {
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) ADD_FAILURE() << path;
  std::vector<std::string> lines{""};
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A field: the word it begins with and where the form's grid puts that word.
struct Field {
  const char* box;
  std::string word;
  double x, y;
};

class ClaimGrid : public print_test::PdfTest {
 protected:
  ClaimGrid() : PdfTest("kevra_claim_grid") {}

  void SetUp() override {
    PdfTest::SetUp();
    if (IsSkipped()) return;
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
    const std::string share = KEVRA_SHARE_DIR;
    const auto client = FileLines(share + "/sample/INFO/BAKTL.pat");
    for (size_t n = 1; n < client.size() && n < st.record.ClientLines.size(); ++n) st.record.ClientLines[n] = client[n];
    const auto settings = FileLines(share + "/sample/Userdata.kvr");
    for (size_t n = 1; n < settings.size() && n < st.settings.UserData.size(); ++n) st.settings.UserData[n] = settings[n];
    st.settings.MainDataFolder = dir.path();
    st.settings.DataFolder = dir.path();
    std::string frm;
    ASSERT_TRUE(platform::ReadFileBytes(share + "/CMS1500M.frm", frm));
    ASSERT_TRUE(platform::ReplaceFile(dir.path() + "CMS1500M.frm", frm));
    ASSERT_TRUE(platform::ReadFileBytes(share + "/HCFA1500M.frm", frm));
    ASSERT_TRUE(platform::ReplaceFile(dir.path() + "HCFA1500M.frm", frm));
    st.tables.PrinterAnswer() = "Y";
  }

  // One service line a visit, on the days of March 2022 given.
  void Visits(const std::vector<int>& days) {
    auto& t = st.claimPrint.ClaimLines;
    size_t i = 1;
    for (int day : days) {
      t.ClaimLineDay[i] = std::to_string(day);
      t.ClaimLineMonth[i] = 3;
      t.ClaimLineYear[i] = 2022;
      t.ClaimLineTime[i] = 1000;
      t.VisitIndex[i] = static_cast<int16_t>(i);
      t.VisitProcedure[i] = 2;
      charges[i] = bases[i] = 230;
      shares[i] = 0.25f;
      entries[i] = "2";
      ++i;
    }
    t.ClaimLineDay[i] = "0";
  }

  void Print(bool wholeForm, const std::string& name) {
    st.settings.UserData[25] = wholeForm ? "*" : "";
    st.claimPrint.WholeFormPrint = wholeForm ? 1 : 0;
    double paid = 0;
    std::string mark;
    float formCount = 1;
    int16_t templateLine = 101, carrierLine = 29, lastBilled = 99;
    {
      platform::QtPrinterDevice dev("", pdf);
      st.print.Device = &dev;
      const claims::ClaimFormParts parts{st, st.main, st.print, st.clients,
                                         st.record, st.statement, st.claimPrint, st.fees, st.appointmentEdit};
      claims::PrintInsuranceForm(parts, templateLine, carrierLine, lastBilled, formCount, charges, bases, shares, entries,
                                 paid, mark);
      printing::FinishPrintCommand(st, st.print);
      st.print.Device = nullptr;
    }
    EXPECT_TRUE(screen.messagesShown.empty()) << screen.messagesShown.front().text;
    words_ = Words();
    if (std::getenv("KEVRA_SHOW_PDF")) std::printf("%s\n", RunTool("pdftotext -bbox '" + pdf + "' -").c_str());
    KeepScreenshot(name);
  }

  std::vector<Word> Words() {
    const std::string html = RunTool("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    std::vector<Word> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
      out.push_back({std::atof((*it)[1].str().c_str()) / 72, std::atof((*it)[2].str().c_str()) / 72,
                     std::atof((*it)[3].str().c_str()) / 72, (*it)[4].str()});
    return out;
  }

  // The word `text` nearest to where it is expected; false when the page has none.
  bool Nearest(const std::string& text, double x, double y, Word& found) const {
    double best = 1e9;
    for (const Word& w : words_) {
      if (w.text != text) continue;
      const double d = std::hypot(w.x - x, w.y - y);
      if (d < best) {
        best = d;
        found = w;
      }
    }
    return best < 1e9;
  }

  void ExpectFields(const std::vector<Field>& fields) {
    for (const Field& f : fields) {
      Word w;
      ASSERT_TRUE(Nearest(f.word, f.x, f.y, w)) << "box " << f.box << ": no word " << f.word;
      EXPECT_NEAR(w.x, f.x, 0.06) << "box " << f.box << " " << f.word;
      EXPECT_NEAR(w.y, f.y, 0.06) << "box " << f.box << " " << f.word;
    }
  }

  // The rightmost end of the words on the line of `y` that start between x1 and x2.
  double LineEnd(double y, double x1, double x2) const {
    double end = 0;
    for (const Word& w : words_)
      if (std::fabs(w.y - y) < 0.06 && w.x >= x1 && w.x < x2) end = std::max(end, w.x2);
    return end;
  }

  std::string Info() { return RunTool("pdfinfo '" + pdf + "'"); }

  void ExpectOneLetterPage() {
    const std::string info = Info();
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
  }

  // The build folder the test runs in: the nearest folder up that holds CMakeCache.txt.
  static std::string BuildFolder() {
    std::filesystem::path p = std::filesystem::current_path();
    for (auto q = p; !q.empty(); q = q.parent_path()) {
      if (std::filesystem::exists(q / "CMakeCache.txt")) return q.string();
      if (q == q.parent_path()) break;
    }
    return p.string();
  }

  void KeepScreenshot(const std::string& name) {
    const char* chosen = std::getenv("KEVRA_SCREENSHOT_DIR");
    const std::string folder = chosen && *chosen ? std::string(chosen) : BuildFolder() + "/screenshots";
    std::filesystem::create_directories(folder);
    RunTool("pdftoppm -png -r 100 -f 1 -l 1 -singlefile '" + pdf + "' '" + folder + "/" + name + "'");
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + name + ".png")) << folder;
  }

  claims::VisitFloats charges{}, bases{}, shares{};
  claims::VisitTexts entries{};
  std::vector<Word> words_;
};

// The form's table: where the first character of each field stands, in inches.
const std::vector<Field> kSampleFields = {
    {"carrier", "BCBSIL", 4.44, 0.43},     {"1a", "XJH884120017", 5.25, 1.40}, {"2", "Baker,", 0.37, 1.73},
    {"4", "Tom", 5.25, 1.73},              {"5", "55", 0.37, 2.06},            {"6 Self", "X", 3.52, 2.06},
    {"5 city", "Chatham,", 0.37, 2.40},    {"21A", "V61.10", 0.55, 6.37},      {"24A", "03", 0.37, 7.37},
    {"24B", "11", 2.17, 7.37},             {"24D", "90847", 2.80, 7.37},       {"24E", "A", 4.68, 7.37},
    {"24F", "130.00", 5.30, 7.37},         {"24G", "1", 6.11, 7.37},           {"25", "37-1234567", 0.43, 9.39},
    {"28", "130.00", 5.35, 9.39},          {"33", "Dr.", 5.26, 9.68},          {"31", "Dr.", 0.37, 9.91},
};

TEST_F(ClaimGrid, SampleClaimLandsInTheBoxesInBothModes) {
  Visits({4});
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole form" : "preprinted form");
    screen.messagesShown.clear();
    Print(whole, whole ? "claim_whole_form" : "claim_preprinted_form");
    ExpectOneLetterPage();
    ExpectFields(kSampleFields);
    // Box 33's telephone whole, right of the box's title.
    Word phone;
    ASSERT_TRUE(Nearest("555-0100", 7.2, 9.57, phone));
    EXPECT_GT(phone.x, 6.7);
  }
}

// Six service lines, a secondary insurer, and names longer than their boxes: every field in
// place, the long ones cut at the edge of their box.
TEST_F(ClaimGrid, FullClaimKeepsLongValuesInsideTheirBoxes) {
  auto& c = st.record.ClientLines;
  c[14] = "Longfellow-Worthington, Maximiliana Bartholomea";
  c[24] = "04/12/1970";
  c[25] = "F";
  c[32] = "Longfellow-Worthington, Bartholomew Maximilian\\Secondaryinsured, Alexandra";
  c[34] = "GRP-778899\\SEC-1122";
  c[57] = "5\\1";
  c[67] = "@MEDB";
  c[68] = "P.O. Box 1";
  c[69] = "Springfield, IL 62701";
  c[84] = "BAKTL-ACCT";
  c[91] = "55 Cedar Court\\";
  c[96] = "Springfield Counseling Center Annex Building Number Two";
  Visits({1, 3, 8, 10, 15, 17});
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole form" : "preprinted form");
    screen.messagesShown.clear();
    Print(whole, whole ? "claim_six_lines_whole_form" : "claim_six_lines_preprinted_form");
    ExpectOneLetterPage();
    std::vector<Field> fields = {
        {"1 group", "X", 3.31, 1.41},   {"2", "Longfellow-Worthington,", 0.37, 1.73},
        {"3", "04", 3.33, 1.74},  {"4", "Longfellow-Worthington,", 5.25, 1.73},
        {"7", "55", 5.25, 2.06},        {"9", "Secondaryinsured,", 0.37, 3.05},
        {"11", "GRP-778899", 5.25, 3.05}, {"26", "BAKTL-ACCT", 2.51, 9.39},
        {"28", "780.00", 5.35, 9.39},   {"32", "Springfield", 2.52, 9.74},
    };
    for (int k = 0; k < 6; ++k) {
      const double y = 7.37 + k * 2 / 6.0;
      fields.push_back({"24A", "03", 0.37, y});
      fields.push_back({"24B", "11", 2.17, y});
      fields.push_back({"24D", "90847", 2.80, y});
      fields.push_back({"24F", "130.00", 5.30, y});
    }
    ExpectFields(fields);
    // Box 2 stops before box 3, box 4 before the form's right edge, box 32 before box 33.
    EXPECT_LT(LineEnd(1.73, 0.3, 3.2), 3.28);
    EXPECT_LT(LineEnd(1.73, 5.2, 8.3), 8.30);
    EXPECT_LT(LineEnd(9.74, 2.4, 5.1), 5.18);
    EXPECT_GT(LineEnd(1.73, 0.3, 3.2), 2.5);  // cut, not dropped
  }
}

// The older HCFA-1500 has no published grid here; its template's first lines are the
// reference. Every box stands as many lines below box 2 as its template row lies below box
// 2's row, boxes 25 to 33 at the foot of the form included.
TEST_F(ClaimGrid, HcfaBoxesStandOnTheLinesOfTheirRows) {
  st.record.ClientLines[101] = "HCFA1500";
  Visits({4});
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole form" : "preprinted form");
    screen.messagesShown.clear();
    Print(whole, whole ? "hcfa_whole_form" : "hcfa_preprinted_form");
    ExpectOneLetterPage();
    Word name;
    ASSERT_TRUE(Nearest("Baker,", 0.37, 1.73, name));
    // The row of box 2 in the template, and the rows and first words of the others.
    constexpr int kNameRow = 13;
    struct Box {
      const char* box;
      const char* word;
      int row;
      double x;
    };
    const Box boxes[] = {{"1a", "XJH884120017", 11, 5.25}, {"5", "55", 15, 0.37},      {"21A", "V61.10", 41, 0.55},
                         {"24D", "90847", 47, 2.80},       {"24F", "130.00", 47, 5.30}, {"25", "37-1234567", 59, 0.43},
                         {"28", "130.00", 59, 5.35},       {"33", "Dr.", 61, 5.26},     {"31", "Dr.", 62, 0.37}};
    std::vector<Field> fields;
    for (const Box& b : boxes) fields.push_back({b.box, b.word, b.x, name.y + (b.row - kNameRow) / 6.0});
    ExpectFields(fields);
  }
}

// A template entry as the shipped file gives it.
struct Entry {
  int row = 0, column = 0, digit = 0, source = 0, kind = 0;
};

std::vector<Entry> TemplateEntries(const std::string& path) {
  const auto lines = FileLines(path);
  std::vector<Entry> out;
  for (size_t i = 1; i + 2 < lines.size(); i += 3) {
    const int position = std::atoi(lines[i].c_str());
    if (position == 0) break;
    const int p = std::abs(position);
    out.push_back({p % 10000 / 100, p % 100, p / 10000, std::atoi(lines[i + 1].c_str()), std::atoi(lines[i + 2].c_str())});
  }
  return out;
}

// Every plain text box of both forms given a value far longer than the box: each value
// stops before the next box of its line begins, or before the form's right edge, and where
// the form has a box the template leaves empty, before that box's border.
TEST_F(ClaimGrid, EveryTextBoxCutsALongValueAtItsEdge) {
  for (const char* form : {"CMS1500", "HCFA1500"}) {
    const auto boxes = TemplateEntries(std::string(KEVRA_SHARE_DIR) + "/" + form + "M.frm");
    auto& c = st.record.ClientLines;
    auto& u = st.settings.UserData;
    c[101] = form;
    // Each source's value: words naming the source ("Q14A Q14B ..."), some 80 characters.
    std::map<std::string, int> wordSource;
    for (const Entry& e : boxes) {
      const int s = e.source;
      const bool client = s > 0 && s < 1000, settings = s > 1000 && s < 2000;
      if (e.kind != 0 || e.digit > 1 || !(client || settings)) continue;
      const int line = client ? s : s - 1000;
      const std::string& prompt = st.record.FieldPrompts[static_cast<size_t>(line)][client ? 0 : 1];
      if (prompt.find("DATE") != std::string::npos || prompt.find("MM/DD") != std::string::npos) continue;
      if (client && (s == 29 || s == 52 || s == 57 || s == 67 || s == 74 || (s >= 7 && s <= 9))) continue;
      std::string value;
      for (char k = 'A'; k <= 'P'; ++k) {
        const std::string word = "Q" + std::to_string(s) + k;
        wordSource[word] = s;
        value += word + " ";
      }
      (client ? c[static_cast<size_t>(line)] : u[static_cast<size_t>(line)]) = value;
    }
    Visits({4});
    for (bool whole : {false, true}) {
      SCOPED_TRACE(std::string(form) + (whole ? " whole form" : " preprinted form"));
      screen.messagesShown.clear();
      Print(whole, std::string(form) + (whole ? "_long_whole_form" : "_long_preprinted_form"));
      // Box 2's row is the reference for the rows of the others.
      Word first;
      ASSERT_TRUE(Nearest("Q14A", 0.37, 1.73, first));
      int checked = 0;
      for (const Word& w : words_) {
        const auto found = wordSource.find(w.text);
        if (found == wordSource.end()) continue;
        const int row = 13 + static_cast<int>(std::lround((w.y - first.y) * 6));
        // The box this word is in: its source's entry on the word's row; its edge, the start
        // of the next box to its right on that row (0.35 inch and a tenth an inch a column
        // from the template's column 3), else the form's right edge.
        double start = -1, edge = 8.3;
        for (const Entry& e : boxes)
          if (e.row == row && e.source == found->second && e.digit <= 1) start = 0.37 + (e.column - 3) * 0.1;
        ASSERT_GE(start, 0) << w.text << " on row " << row;
        for (const Entry& e : boxes) {
          const double x = 0.37 + (e.column - 3) * 0.1;
          if (e.row == row && e.digit <= 1 && x > start + 0.05) edge = std::min(edge, x);
        }
        EXPECT_LE(w.x2, edge - 0.02) << w.text << " on row " << row << " runs into the box at " << edge;
        ++checked;
      }
      EXPECT_GT(checked, 20);
      // Boxes whose neighbour on the form has no box in the template stop at the form's
      // border between them: the patient's city before the state, box 14 before box 15, box
      // 19 before box 20; cut there, not dropped.
      struct Border {
        const char* box;
        int row;
        double start, border;
      };
      for (const Border& b : {Border{"5 city", 17, 0.3, 2.80}, Border{"14", 35, 0.3, 3.30}, Border{"19", 39, 0.3, 5.20}}) {
        const double y = first.y + (b.row - 13) / 6.0;
        EXPECT_LT(LineEnd(y, b.start, b.border), b.border - 0.02) << "box " << b.box;
        EXPECT_GT(LineEnd(y, b.start, b.border), b.border - 1.0) << "box " << b.box;
      }
    }
  }
}

}  // namespace
