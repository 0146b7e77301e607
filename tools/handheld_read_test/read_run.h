// The test program's handheld settings form `Palmsetup` and its read test: the main program's
// form with the test program's rules, whose DONE has the registered conversion control read
// the handheld user's desktop address book and datebook into the data folder's palmdatex.mdb
// and prints the report.
#pragma once

#include <string>

#include "handheld_link/palm_setup.h"
#include "read_test_state.h"

namespace handheld_read_test {

inline constexpr const char* kTestDatabaseName = "palmdatex.mdb";

// The form's rules: at least 2 months, six encryption items, a "new 67: " line on every
// change of the user-name box, no calendar transfer, DONE running the read test.
handheld_link::PalmSetupRules TestProgramRules(ReadTest& t);
// Line 67 anew from the values in memory (fields 1..8, level and digest as plain numbers).
void RebuildTestLine67(ReadTest& t);
// DONE's read test, after the form's choices were taken. Ends the form and the program when
// the reads ran; returns early (the form stays open) when a name or folder is missing.
void RunReadTest(ReadTest& t, handheld_link::PalmSetup& form);

// The messages.
extern const char* const kCreateTestDatabaseError;  // M2
extern const char* const kReadSuccess;              // "palm data read successfully!"

}  // namespace handheld_read_test
