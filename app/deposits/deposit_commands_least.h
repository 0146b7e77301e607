// Stand-in: replaced when deposit saving and recall lands.
// The deposit menu's save, recall and void, and the question about unsaved checks: each says
// that it is not available yet.
#pragma once

struct AppState;

namespace deposits {

// Buttons 6 "Save Current Deposit Info", 7 "Recall Previous Deposit(s)", 8 "Void a Previous
// Deposit".
void SaveRecallOrVoid(AppState& st, int index);
// The question whether the unsaved checks of the current deposit are to be saved first.
void AskAboutUnsavedChecks(AppState& st);

}  // namespace deposits
