// A program state for the entry form's tests: a temporary data folder, a scripted screen, a
// small client list with invented insurers, and the calendar cursor on a Monday.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "clients/client_list_file.h"
#include "intake_fees/client_info.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

namespace testing_support {

class ClientInfoTest : public ::testing::Test {
 protected:
  AppState st;
  ScriptedScreen screen;
  TempFolder temp{"kevra_client_info"};
  const std::string folder = temp.path();

  void SetUp() override {
    base::InitTextTables(st.tables);
    st.screen = &screen;
    st.settings.DataFolder = folder;
    st.settings.NotesFolder = folder;
    st.settings.ClientTerm = "Client";
    st.settings.UserData[4] = "12 Main Street{10Arial}";
    st.settings.UserData[69] = "11Rural Health Clinic";
    clients::LoadClientListLines(st, st.clients,
        {"Adams, Ann, 555-1111", "ADAMA", "@Harbor Mutual, 555-0100", "@HARBOR",
         "@Lakeside Benefit Plan", "@LBP"});
    // The cursor on Monday 3/14/2005.
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2005;
    st.main.NextMonth = 4;
    st.main.CursorDay = 14;
  }

  // A form loaded for `typed` as AddNameToList hands it over.
  void Open(intake_fees::ClientInfoEntry& e, const std::string& typed, const std::string& groupPrompt = "") {
    st.intake.ClientInfoArgs.fill("");
    st.intake.ClientInfoArgs[1] = typed;
    st.intake.ClientInfoArgs[13] = groupPrompt;
    st.clients.CurrentCode = typed;
    st.clients.SlotEntryText.clear();
    e.Load();
    e.AfterShow();
  }

  std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::ReadTextLines(path, lines)) << path;
    return lines;
  }
};

}  // namespace testing_support
