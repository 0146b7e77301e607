// The program's connections give the logic its windows: the text screen of the notes and the
// holiday list, and a printer device for every print command.
#include <gtest/gtest.h>

#include "app_state.h"
#include "program_connections_qt.h"

namespace {

TEST(ProgramConnections, SetTheTextScreenAndThePrinter) {
  AppState st;
  EXPECT_FALSE(st.main.RunTextScreen);
  EXPECT_FALSE(st.main.SaveAndExit);
  EXPECT_FALSE(st.print.MakeDevice);
  EXPECT_FALSE(st.editor.PickColour);
  EXPECT_FALSE(st.claimForm.RunClaimForm);
  ConnectSubsystems(st);
  EXPECT_TRUE(st.main.RunTextScreen);
  EXPECT_TRUE(st.main.SaveAndExit);  // a load the user leaves from ends through the window's exit
  EXPECT_TRUE(st.print.MakeDevice);
  EXPECT_TRUE(st.editor.PickColour);  // the screen-colour settings line asks in the colour dialog
  EXPECT_TRUE(st.claimForm.RunClaimForm);  // the claim command shows the claim form window
}

}  // namespace
