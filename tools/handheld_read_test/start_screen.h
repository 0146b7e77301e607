// The start screen `op_scrn` of the handheld-read test program as plain logic: the settings
// reader (read once, never written), the split of settings line 67, the numbered listing of
// the settings lines, the password box and the "Click here " button's security check.
#pragma once

#include <string>

#include "read_test_state.h"

namespace handheld_read_test {

// The settings reader: Userdata.kvr of the program folder (else Userdata.org); lines 1..71,
// their defaults, the data folder in element 0, then the security field. False when no
// settings file could be read: the user was told and the program ends.
bool LoadTestSettings(ReadTest& t);
// Fields 2..8 of line 67 into the handheld and security values.
void SplitLine67(ReadTest& t);
// "data line #n: " and line n, for n = 0..40 as one document and 41..67 as a second one that
// stays open for the settings form's lines.
void PrintSettingsListing(ReadTest& t);
// The whole load in its order. False when the program ends before the screen shows.
bool LoadStartScreen(ReadTest& t);

// The password box: a typed character is kept, Backspace takes the last one back (other keys
// add nothing). True when the box already held more than any password can have: the
// "Click here " button presses itself.
bool PasswordKeyTyped(ReadTest& t, const std::string& character, bool backspace);
// "Click here ": checks the typed password as the level asks. False when the program ends
// (a wrong password); true when the settings form opens.
bool ClickHere(ReadTest& t);

}  // namespace handheld_read_test
