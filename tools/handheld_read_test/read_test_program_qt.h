// The run of the handheld-read test program with its windows: the start screen, the
// security check of "Click here ", the handheld settings form and its read test.
#pragma once

namespace handheld_read_test {

struct ReadTest;

// Sets the test program's dialog box rules on the shared dialog box.
void UseTestDialogBox(ReadTest& t);
// The whole run, until the program ends; 0, or 1 when no settings file could be read.
int RunReadTestProgram(ReadTest& t);

}  // namespace handheld_read_test
