// A print test that reads back the PDF the printer layer writes, with poppler's tools: a
// temporary program folder, a scripted screen and the shared letter page.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "printing/print_test_support.h"
#include "support/run_tool.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace print_test {

class PdfTest : public ::testing::Test {
 protected:
  // `lineSpacing` is settings line 44, as SetLetterPage takes it.
  explicit PdfTest(const char* folder, std::string lineSpacing = "1")
      : dir{folder}, spacing_(std::move(lineSpacing)) {}

  testing_support::TempFolder dir;
  testing_support::ScriptedScreen screen;
  AppState st;
  std::string pdf = dir.path() + "out.pdf";

  void SetUp() override {
    if (!testing_support::HaveTool("pdftotext") || !testing_support::HaveTool("pdfinfo") ||
        !testing_support::HaveTool("pdftoppm"))
      GTEST_SKIP() << "poppler-utils not installed";
    st.screen = &screen;
    st.settings.ProgramFolder = dir.path();
    SetLetterPage(st, spacing_);
  }

 private:
  std::string spacing_;
};

}  // namespace print_test
