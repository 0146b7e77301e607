// The sample practice's week of 14 March 2022 printed on one sheet into the PDF file that the
// printer layer writes when no printer is chosen, read back with poppler's tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "app_state.h"
#include "main_window/calendar_start.h"
#include "main_window/calendar_window_form.h"
#include "main_window/loop_state.h"
#include "main_window/week_display.h"
#include "printing/print_device_qt.h"
#include "printing/print_sink.h"
#include "support/run_tool.h"
#include "support/sample_practice.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/start_parts_of.h"

namespace {

class WeekPrintPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveTool("pdftotext") || !testing_support::HaveTool("pdfimages") ||
        !testing_support::HaveTool("pdfinfo"))
      GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_TRUE(testing_support::SeedSamplePractice(folder));
    st.screen = &scripted;
    st.settings.ProgramFolder = folder;
    st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
    printing::ConnectPrinting(st.settings, st.print);
  }
  // Prints the shown week with the answer `button` of the graphic-or-text question.
  void PrintWeek(int button) {
    main_window::CalendarWindow window(st);
    main_window::CalendarScreen screen(&scripted, &window);
    st.screen = &screen;
    window.resize(1300, 900);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(st), "03/15/2022"));
    QApplication::processEvents();
    st.tables.PrinterAnswer() = "Y";
    scripted.dialogAnswers.push_back(testing_support::Button(button));
    main_window::LoopState loop;
    st.main.WeekImageShown = 1;
    ASSERT_TRUE(main_window::ShowWeek(st.Window(), st.print, &loop));
    printing::FinishPrintCommand(st, st.print);
    st.screen = &scripted;
  }
  std::string Pdf() const { return folder + "PRINTOUT.PDF"; }

  testing_support::TempFolder temp{"kevra_weekpdf"};
  const std::string folder = temp.path();
  AppState st;
  testing_support::ScriptedScreen scripted;
};

TEST_F(WeekPrintPdf, TextImageHoldsTheTitleAndTheCount) {
  PrintWeek(2);
  ASSERT_TRUE(std::filesystem::exists(Pdf()));
  const std::string text = testing_support::RunTool("pdftotext -layout '" + Pdf() + "' -");
  EXPECT_NE(text.find("Calendar for the Week of Monday, MAR 14, 2022"), std::string::npos) << text;
  EXPECT_NE(text.find("7 clinical appts. scheduled for this week."), std::string::npos) << text;
  EXPECT_NE(text.find("ANDM"), std::string::npos) << text;
  // The one message is where the printout went; anything else is a fault.
  for (const auto& m : scripted.messagesShown)
    if (m.text.rfind("No printer is set up: the printout was written to", 0) != 0) ADD_FAILURE() << m.text;
}

TEST_F(WeekPrintPdf, GraphicImageIsOnePageWithOnePicture) {
  PrintWeek(1);
  ASSERT_TRUE(std::filesystem::exists(Pdf()));
  const std::string info = testing_support::RunTool("pdfinfo '" + Pdf() + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  // pdfimages -list: two heading lines, then one line per picture.
  const std::string list = testing_support::RunTool("pdfimages -list '" + Pdf() + "' | tail -n +3");
  int pictures = 0;
  for (char c : list) pictures += c == '\n';
  EXPECT_EQ(pictures, 1) << list;
  // The one message is where the printout went; anything else is a fault.
  for (const auto& m : scripted.messagesShown)
    if (m.text.rfind("No printer is set up: the printout was written to", 0) != 0) ADD_FAILURE() << m.text;
}

}  // namespace
