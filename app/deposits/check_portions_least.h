// Stand-in: replaced when the check-portion entry lands.
// The least crediting of a check's payor and the least portion entry of an insurance check:
// the payor is identified in the client and insurer list (with the list's own questions) and
// the payor note written; an insurance check is taken as one portion of its whole amount.
#pragma once

#include <cstdint>
#include <string>

struct AppState;

namespace deposits {

// Works on CurrentCode: a code starting with a digit or "$" is refused (beep, CurrentCode
// emptied); an empty code becomes one blank and the row's amount 0; any other code is
// matched in the list. On return CurrentCode and CurrentEntry hold the payor settled (both
// empty when the user cancelled), `entryText` the code, `note` the payor note.
void CreditCheckPortion(AppState& st, std::string& entryText, int16_t row, double& portion,
                        const std::string& portionNumber, const std::string& prompt1, const std::string& prompt2,
                        std::string& note);

// The portion entry of an insurance check (sij, entry text, row, portion amount, previous
// text, portion counter). Callers read the row's amount afterwards: 0 drops the check.
void fn40180(AppState& st, std::string& sij, std::string& entryText, int16_t& row, double& portion,
             std::string& previousText, std::string& counter);

}  // namespace deposits
