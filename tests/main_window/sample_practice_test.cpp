// The sample practice's month files are in the month writer's own format: loading one and
// writing it again gives the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "calendar_data/month_load.h"
#include "calendar_data/month_save.h"
#include "main_window/main_window_test_support.h"
#include "platform/files.h"

namespace {

// Takes each of the two month files through a load and a save and compares the bytes. The file is
// copied into in/ under the temporary folder, loaded into the grid, written to out/ and read back.
// Both rounds share the grid in st, so LoadedHalves is set to 0 before each load and the slots are
// emptied after each comparison.
class SampleMonths : public main_window_test::TempFolderTest {};

TEST_F(SampleMonths, WriteBackByteForByte) {
  calendar_data::BuildTimeSlotTables(st.main, "8:00", 60);  // the sample practice's rows
  for (const char* name : {"FEB22.CAL", "MAR22.CAL"}) {
    SCOPED_TRACE(name);
    std::string original;
    ASSERT_TRUE(platform::ReadFileBytes(std::string(KEVRA_SHARE_DIR) + "/sample/INFO/" + name, original));
    Write(std::string("in/") + name, original);
    st.settings.DataFolder = folder + "in/";
    st.grid.LoadedHalves() = 0;
    st.grid.LoadMode = 1;
    st.grid.LoadMonth = name[0] == 'F' ? 2 : 3;
    st.grid.LoadYear = 2022;
    screen.messagesShown.clear();
    calendar_data::LoadCalendarFile(st.MonthLoad(), 1);
    EXPECT_TRUE(screen.messagesShown.empty());
    std::filesystem::create_directories(folder + "out/");
    // Saving into a different folder means the comparison reads what the writer produced, not the
    // copy that was loaded.
    st.settings.DataFolder = folder + "out/";
    st.grid.CalendarSaveOnly = 1;
    calendar_data::SaveCalendarFile(st, st.main, st.grid, 1);
    st.grid.CalendarSaveOnly = 0;
    EXPECT_EQ(Read(std::string("out/") + name), original);
    for (int d = 0; d < 64; ++d)
      for (int r = 0; r < 18; ++r) calendar_data::EmptySlot(st.grid, d, r);
  }
}

}  // namespace
