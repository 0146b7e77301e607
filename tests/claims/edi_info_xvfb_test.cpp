// The EDI Provider Info screen on a real X display, showing the submitter of the primary
// office: the picture a person sees, taken back from the display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <filesystem>

#include "app_state.h"
#include "claims/edi_info_form.h"
#include "claims/edi_screen.h"
#include "claims/edi_table.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/xvfb_shot_qt.h"

namespace {

// Shows an EdiInfoForm on the display over an EdiScreen that the test builds itself. Without
// ShowEdiInfo the test has to keep the order: Open before the form is made, CloseStore after it
// has ended. The picture is taken from a timer that fires inside Run, after the click that brings
// up the submitter.
TEST(EdiInfoOnDisplay, TheSubmitterIsDrawnOnTheScreen) {
  ASSERT_TRUE(testing_support::OnXDisplay()) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
  std::string tmpl = (std::filesystem::temp_directory_path() / "kevra_xedi_XXXXXX").string();
  // mkdtemp writes the new name over the X characters, so it needs a writable buffer, and the
  // returned pointer points into that buffer.
  char* made = ::mkdtemp(tmpl.data());
  ASSERT_NE(made, nullptr);
  const std::string folder = std::string(made) + "/";
  ASSERT_TRUE(platform::ReplaceFile(folder + "taxonomy", "Psychologist:103T00000X\r\n"));

  AppState st;
  testing_support::ScriptedScreen scripted;
  st.screen = &scripted;
  st.settings.ProgramFolder = folder;
  st.settings.UserExt = "abc";
  auto& u = st.settings.UserData;
  u[1] = "John A Smith";
  u[4] = "12 Main St";
  u[5] = "Springfield, IL  62701";
  u[6] = "555-1212";
  u[13] = "123-45-6789";
  claims::FillEdiDefaults(st.edi.tables, u);
  claims::EdiScreen screen({st, st.edi, st.entryBox, st.main, st.editor});
  screen.Open({"Psychologist:103T00000X"});
  {
    // The form refers to the screen, so its block ends before CloseStore while the screen lives
    // on.
    claims::EdiInfoForm form(screen);
    QImage shot;
    QTimer::singleShot(0, &form, [&] {
      form.providerBox(1)->click();
      shot = testing_support::ScreenshotFromDisplay(form, "edi_provider_info_submitter");
      form.close();
    });
    form.Run();
    ASSERT_FALSE(shot.isNull()) << "the window was never exposed on the display";
    EXPECT_EQ(shot.size(), form.size());
    EXPECT_GT(testing_support::DistinctColours(shot), 8);
  }
  screen.CloseStore();
  EXPECT_EQ(st.edi.tables.EdiTable(claims::kEdiNotProvider, 0, 1), "1");
  std::error_code ec;
  // With an error code the call does not throw for a file system error, so a failed clean-up does
  // not fail the test.
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
