/*
 * Sets and returns one text kept in the form; the getter hands out a reference, not a copy.
 */
#include "deposits/date_list_default.h"

#include "deposits/kevra_state.h"

namespace deposits {

void SetDateListDefault(KevraForm& form, const std::string& text) { form.DateListDefault = text; }

const std::string& DateListDefault(const KevraForm& form) { return form.DateListDefault; }

}  // namespace deposits
