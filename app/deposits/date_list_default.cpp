#include "deposits/date_list_default.h"

#include "app_state.h"

namespace deposits {

void SetDateListDefault(AppState& st, const std::string& text) { st.kevra.DateListDefault = text; }

const std::string& DateListDefault(const AppState& st) { return st.kevra.DateListDefault; }

}  // namespace deposits
