// A fresh program state over a temporary data folder with a scripted screen, and month files
// spelled out record by record.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "support/month_fixture.h"

namespace main_window_test {

using testing_support::MonthFile;
using testing_support::Num;
using testing_support::Rec;

class TempFolderTest : public testing_support::MonthFolderTest {
 protected:
  void SetUp() override {
    st.settings.SlotMinutes = 60;
    Prepare(60);
  }
};

}  // namespace main_window_test
