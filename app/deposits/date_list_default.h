// The text of the statement-period list cboDates as the period screen saved it when it gave
// the list the focus; the list's change event puts it back when the user empties the list.
#pragma once

#include <string>

namespace deposits {

struct KevraForm;

void SetDateListDefault(KevraForm& form, const std::string& text);
const std::string& DateListDefault(const KevraForm& form);

}  // namespace deposits
