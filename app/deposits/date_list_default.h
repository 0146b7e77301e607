// The text of the statement-period list cboDates as the period screen saved it when it gave
// the list the focus; the list's change event puts it back when the user empties the list.
#pragma once

#include <string>

struct AppState;

namespace deposits {

void SetDateListDefault(AppState& st, const std::string& text);
const std::string& DateListDefault(const AppState& st);

}  // namespace deposits
