// Drawing the on-screen claim form into a recording canvas: where boxes, labels, bars and
// values land, how texts are cut, which values a field shows, and when a scroll repaints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_data/month_grid.h"
#include "claims/claim_field_table.h"
#include "claims/claim_form_drawing.h"
#include "claims/claim_form_state.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"

namespace {

// The parts of the program's state these tests use: frame's own, the calendar's main state, the
// client record, the month grid, the claim form, the claim printing state and the File Edit Screen.
struct TestState : frame::FrameState {
  frame::MainState main;
  clients::ClientRecordState record;
  calendar_data::MonthGrid grid;
  claims::ClaimFormState claimForm;
  claims::ClaimPrintState claimPrint;
  record_editor::EditorState editor;
};

using claims::ClaimInk;

struct Drawn {
  std::string what;  // "fill", "rect", "text", "clear"
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  ClaimInk ink = ClaimInk::kRed;
};

// Every character is 100 twips wide (110 in bold).
class RecordingCanvas : public claims::ClaimCanvas {
 public:
  std::vector<Drawn> drawn;
  int scroll = 0;
  int hides = 0;
  void Clear() override { drawn.push_back({"clear", 0, 0, 0, 0, "", ClaimInk::kRed}); }
  void FillRect(int x1, int y1, int x2, int y2, ClaimInk ink) override { drawn.push_back({"fill", x1, y1, x2, y2, "", ink}); }
  void DrawRect(int x1, int y1, int x2, int y2, ClaimInk ink) override { drawn.push_back({"rect", x1, y1, x2, y2, "", ink}); }
  void DrawText(int x, int y, const std::string& text, ClaimInk ink) override {
    drawn.push_back({"text", x, y, 0, 0, text, ink});
  }
  int TextWidth(const std::string& text, bool bold) const override {
    return static_cast<int>(text.size()) * (bold ? 110 : 100);
  }
  int ScrollValue() const override { return scroll; }
  void HideAnswerBox() override { ++hides; }
};

class Drawing : public testing::Test {
 protected:
  TestState st;
  RecordingCanvas canvas;
  void SetUp() override {
    int16_t unused = 0;
    claims::SetClaimFieldPrompts(st.claimForm, st.settings, st.main, st.grid, unused);
    auto& f = st.claimForm;
    f.HcfaColumnWidth = 150.0f;  // a picture 12,000 twips wide
    f.HcfaRowHeight = 240;
    f.HcfaRowsShown = 100;
    f.HcfaFirstLine = 1;
    f.HcfaLinesShown = 70;
    f.HcfaTopOffset = 0;
  }
  int Y(int line) const { return 240 * (line - st.claimForm.HcfaFirstLine); }
  std::vector<Drawn> Texts() const {
    std::vector<Drawn> out;
    for (const auto& d : canvas.drawn)
      if (d.what == "text") out.push_back(d);
    return out;
  }
  std::string ValueOf(int field) {
    canvas.drawn.clear();
    claims::DrawClaimFieldValue({st.claimForm, st.claimPrint, st.editor, st.record, st.settings}, canvas, field);
    const auto texts = Texts();
    return texts.empty() ? "<none>" : texts.back().text;
  }
};

TEST_F(Drawing, LabelsStopWhereAOneLineFieldBegins) {
  // Field 10 (Pt's Birth Date, columns 30..50) stops at column 40, where field 9 (Sex) starts.
  claims::DrawClaimFieldLabel(st.claimForm, canvas, 10);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].x1, 150 * 30 + 21);
  EXPECT_EQ(Texts()[0].y1, Y(8));
  EXPECT_EQ(Texts()[0].text, " Pt's Birth Dat");  // 15 characters fit 10 columns
  EXPECT_EQ(Texts()[0].ink, ClaimInk::kRed);
  // Field 9's label loses its empty last choice.
  canvas.drawn.clear();
  claims::DrawClaimFieldLabel(st.claimForm, canvas, 9);
  EXPECT_EQ(Texts().at(0).text, " Sex (M/F)");
  // The value of field 10 stops at column 40 too: 10 columns hold 13 bold characters.
  st.editor.EditLines[24] = "01/02/1960 and more";
  EXPECT_EQ(ValueOf(10), " 01/02/1960 a");
}

TEST_F(Drawing, OneLineFieldsDrawTheirEnclosingBox) {
  claims::DrawClaimFieldBox(st.claimForm, canvas, 3);
  ASSERT_EQ(canvas.drawn.size(), 1u);
  const Drawn& r = canvas.drawn[0];
  EXPECT_EQ(r.what, "rect");
  EXPECT_EQ(r.x1, 150 * 40);
  EXPECT_EQ(r.y1, Y(2));
  EXPECT_EQ(r.x2, 150 * 80);
  EXPECT_EQ(r.y2, Y(6));
  EXPECT_EQ(r.ink, ClaimInk::kRed);
  // Blanking a one-line field fills its small cell only.
  canvas.drawn.clear();
  claims::DrawClaimFieldBox(st.claimForm, canvas, 1009);
  ASSERT_EQ(canvas.drawn.size(), 1u);
  EXPECT_EQ(canvas.drawn[0].what, "fill");
  EXPECT_EQ(canvas.drawn[0].ink, ClaimInk::kBackground);
  EXPECT_EQ(canvas.drawn[0].x2 - canvas.drawn[0].x1, 600);
  EXPECT_EQ(canvas.drawn[0].y2 - canvas.drawn[0].y1, 480);  // it has a prompt: two lines
}

TEST_F(Drawing, BarsAtTheHead) {
  st.claimForm.HcfaFirstLine = 0;
  const struct {
    int field;
    int top, right, bottom;
  } cases[] = {
      {84, 120, 150 * 35 - 120, 240},        // line 0, half a line down
      {85, 240 + 120, 150 * 35 - 120, 480},  // line 1
      {86, 480 + 120, 150 * 35 - 120, 720},  // line 2
      {87, 5 * 240 + 216, 150 * 80 - 216, 6 * 240},  // a thin bar across on line 5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    canvas.drawn.clear();
    claims::DrawClaimFieldLabel(st.claimForm, canvas, c.field);
    ASSERT_EQ(canvas.drawn.size(), 1u);
    const Drawn& d = canvas.drawn[0];
    EXPECT_EQ(d.what, "fill");
    EXPECT_EQ(d.ink, ClaimInk::kRed);
    EXPECT_EQ(d.x1, 150 * 5 * (c.field == 87 ? 0 : 1));
    EXPECT_EQ(d.y1, c.top);
    EXPECT_EQ(d.x2, c.right);
    EXPECT_EQ(d.y2, c.bottom);
  }
}

TEST_F(Drawing, ValuesByTheirSource) {
  auto& lines = st.editor.EditLines;
  st.claimForm.HcfaColumnWidth = 600.0f;  // wide, so nothing is cut
  // The template flags, and field 1's insurer as its choice text.
  const struct {
    const char* templ;
    const char* box29;
    const char* box31;
  } flags[] = {{"CMS1500", " Y     ", " Y     "}, {"CMSALT", " N     ", " Y     "},
               {"HCFAALX", " N     ", " N     "}, {"CMS1500X", " Y     ", " N     "}};
  for (const auto& c : flags) {
    lines[101] = c.templ;
    EXPECT_EQ(ValueOf(67), c.box29) << c.templ;
    EXPECT_EQ(ValueOf(69), c.box31) << c.templ;
  }
  EXPECT_EQ(ValueOf(1), " PRIMARY       ");
  st.claimForm.ClaimInsurer = 2;
  EXPECT_EQ(ValueOf(1), " SECONDARY        ");
  st.claimForm.ClaimInsurer = 0;  // taken as the primary
  EXPECT_EQ(ValueOf(1), " PRIMARY       ");
  EXPECT_EQ(st.claimForm.ClaimInsurer, 1);

  // A stored choice number shows as its choice.
  lines[25] = "2";
  EXPECT_EQ(ValueOf(9).substr(0, 2), " F");
  // The other insured (source 2032): the half that is not this insurer's.
  lines[32] = "Smith, Ann\\Smith, Bob";
  EXPECT_EQ(ValueOf(26), " Smith, Bob     ");
  st.claimForm.ClaimInsurer = 2;
  EXPECT_EQ(ValueOf(26), " Smith, Ann     ");
  lines[32] = "Smith, Ann";
  EXPECT_EQ(ValueOf(26), " Smith, Ann     ");
  st.claimForm.ClaimInsurer = 1;
  EXPECT_EQ(ValueOf(26), "<none>");
  // Settings lines lose their font part at either end.
  st.settings.UserData[1] = "{12Arial}Dr. Lee";
  EXPECT_EQ(ValueOf(73), " Dr. Lee     ");
  st.settings.UserData[1] = "Dr. Lee{12Arial}";
  EXPECT_EQ(ValueOf(73), " Dr. Lee     ");
  // The template line shows its name; the code-list field the digit after ":".
  lines[101] = "CMS1500:1";
  EXPECT_EQ(ValueOf(83), " CMS1500     ");
  EXPECT_EQ(ValueOf(104), " DSM     ");  // the digit shows as its choice
  lines[101] = "CMS1500";
  EXPECT_EQ(ValueOf(104), " ICD10     ");
  // Service lines.
  st.claimPrint.ServiceLines[2][1] = "3/4/2005";
  st.claimPrint.ServiceLines[2][2] = "90834";
  EXPECT_EQ(ValueOf(93), " 3/4/2005     ");
  EXPECT_EQ(ValueOf(94), " 90834     ");
  // Box 19 shows only a text that starts with a blank.
  lines[51] = "note";
  EXPECT_EQ(ValueOf(53), "<none>");
  lines[51] = " note";
  EXPECT_EQ(ValueOf(53), " note     ");
  // A label has no value.
  EXPECT_EQ(ValueOf(17), "<none>");
}

TEST_F(Drawing, ScrollingRepaintsOnlyWhenTheFirstLineChanges) {
  st.claimForm.HcfaLinesShown = 30;
  canvas.scroll = 100;
  claims::RedrawClaimFormPage({st.claimForm, st.claimPrint, st.editor, st.record, st.settings}, canvas);
  EXPECT_EQ(st.claimForm.HcfaFirstLine, 34);
  ASSERT_FALSE(canvas.drawn.empty());
  EXPECT_EQ(canvas.drawn[0].what, "clear");
  EXPECT_EQ(canvas.hides, 1);
  // Field 8 (line 8) lies above the lines shown and is not drawn.
  for (const auto& d : Texts()) EXPECT_NE(d.text, " Patient's Name (Last, First, Mid. Init.)");
  canvas.drawn.clear();
  claims::RedrawClaimFormPage({st.claimForm, st.claimPrint, st.editor, st.record, st.settings}, canvas);
  EXPECT_TRUE(canvas.drawn.empty());
  EXPECT_EQ(canvas.hides, 2);
}

TEST_F(Drawing, TheNoticeIsPrintedWholeInItsOwnColour) {
  st.claimForm.HcfaFirstLine = 40;
  claims::DrawClaimFieldLabel(st.claimForm, canvas, 105);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].ink, ClaimInk::kNotice);
  EXPECT_EQ(Texts()[0].text, st.claimForm.HcfaFieldPrompt[105]);
}

}  // namespace
