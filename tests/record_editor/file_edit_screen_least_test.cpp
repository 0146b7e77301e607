/*
 * Checks the edit screen's data handling without a window: the text list of line numbers, and the
 * rows made from a record or the settings. FileEditRows hands out line and value pairs, the caller
 * changes the values, and KeepFileEditRows writes them back under the same sub-mode, with
 * InfoChanged telling whether anything differed.
 */
#include "record_editor/file_edit_screen_least.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"

namespace {

TEST(ToggleLineNumber, AddsRemovesAndDefaults) {
  struct Case {
    std::string list, item, want;
    int changed;
  };
  // Each number in a list has a space before it. A plain item is appended unless present, a minus
  // removes it, and only whole numbers match, so "-1" leaves " 11 2" alone. An empty item brings
  // the default list without setting InfoChanged.
  for (const Case& c : std::vector<Case>{{" 1 2 3", "5", " 1 2 3 5", 1},
                                         {" 1 2 3", "2", " 1 2 3", 0},
                                         {" 1 2 3", "-2", " 1 3", 1},
                                         {" 1 2 3", "-1", " 2 3", 1},
                                         {" 1 2 3", "-3", " 1 2", 1},
                                         {" 1 2 3", "-12", " 1 2 3", 0},
                                         {" 11 2", "-1", " 11 2", 0},
                                         {"", "7", " 7", 1},
                                         {" 9", "", " 1 2 3 5 7 11 12 13 14 15 16 38 39 53 57", 0}}) {
    SCOPED_TRACE(c.list + " / " + c.item);
    AppState st;
    std::string list = c.list;
    record_editor::ToggleLineNumber(st, list, c.item);
    EXPECT_EQ(list, c.want);
    EXPECT_EQ(st.settings.InfoChanged, c.changed);
  }
}

TEST(FileEditRows, SettingsLine67NeverShowsItsSecurityField) {
  AppState st;
  st.settings.UserData[67] = "a,1,2,user,/palm,1,s7,2 4321,";
  st.settings.UserData[5] = "Boston";
  std::vector<record_editor::FileEditRow> rows = record_editor::FileEditRows(st, 1);
  ASSERT_EQ(rows.size(), 71u);
  EXPECT_EQ(rows[66].line, 67);
  EXPECT_EQ(rows[66].value, "a,1,2,user,/palm,1,s7");
  EXPECT_EQ(st.editor.EditLines[5], "Boston");  // the settings sub-mode fills the working lines

  // A security field typed into the row is dropped; the sync fields are kept.
  rows[66].value = "a,1,2,other,/palm,7,s7,0 0";
  rows[4].value = "Salem";
  st.settings.InfoChanged = 0;
  record_editor::KeepFileEditRows(st, 1, rows);
  // The first seven fields come from the row, the tail "2 4321," from the stored line, so the
  // typed "0 0" is lost.
  EXPECT_EQ(st.editor.EditLines[67], "a,1,2,other,/palm,7,s7,2 4321,");
  EXPECT_EQ(st.editor.EditLines[5], "Salem");
  EXPECT_EQ(st.settings.InfoChanged, 1);
}

TEST(FileEditRows, RecordsInsurersAndLists) {
  AppState st;
  st.editor.EditLines[1] = "John Smith";
  st.clients.CurrentClientFile = "SMITJ.pat";
  EXPECT_EQ(record_editor::FileEditRows(st, 0).size(), 118u);
  // The leading @ selects the insurer's shorter set of lines.
  st.clients.CurrentClientFile = "@BLUEC.pat";
  EXPECT_EQ(record_editor::FileEditRows(st, 0).size(), 12u);
  st.editor.EditLines.assign(3002, "");
  st.editor.EditLines[1] = "a";
  st.editor.EditLines[40] = "b";
  const auto rows = record_editor::FileEditRows(st, 3);
  // The last filled line, 40, sets the row count; the empty lines before it still get rows.
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows[39].value, "b");
  // Unchanged rows change nothing.
  st.settings.InfoChanged = 0;
  record_editor::KeepFileEditRows(st, 3, rows);
  EXPECT_EQ(st.settings.InfoChanged, 0);
}

}  // namespace
