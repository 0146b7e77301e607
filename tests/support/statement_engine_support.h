// What engine tests share: the statement form's scripted steps and a client list of bare codes.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app_state.h"
#include "deposits/kevra_screen.h"
#include "statements/statement_engine.h"
#include "statements/statement_state.h"
#include "support/kevra_parts_of.h"

namespace testing_support {

using FormSteps = std::deque<std::function<void(AppState&)>>;

// While the engine waits on the statement form, the queued steps play the user one by one;
// with none left the form is closed, which ends the wait as a closed window does (so a wrong
// wait ends the test instead of hanging it). `waits` counts the waits, `ranDry` those that
// found no step.
inline void PlayFormSteps(AppState& st, FormSteps& steps, int* waits = nullptr, int* ranDry = nullptr) {
  st.kevra.WaitSteps = [&st, &steps, waits, ranDry](int) {
    if (waits) ++*waits;
    if (steps.empty()) {
      if (ranDry) ++*ranDry;
      deposits::KevraUnloadEvent(KevraPartsOf(st));
      return true;
    }
    auto step = steps.front();
    steps.pop_front();
    step(st);
    return true;
  };
}

// The statement period's answers on the form: the start date typed into the date list with
// Enter, then the end date typed and OK.
inline void AnswerPeriod(FormSteps& steps, const std::string& start, const std::string& end) {
  steps.push_back([start](AppState& s) {
    s.kevra.cboDates.text = start;
    deposits::CboDatesKeyDown(s.input, 13);
  });
  steps.push_back([end](AppState& s) {
    s.kevra.Text1.text = end;
    deposits::CheckTypeClick(KevraPartsOf(s), 0);
  });
}

// One call of the engine in `mode` for `code` (empty: the selected clients); the mode as the
// engine leaves it.
inline int16_t RunEngine(AppState& st, int16_t mode, const std::string& code = "") {
  st.statement.EngineClientCode = code;
  statements::ProcessClientData(st, mode);
  return mode;
}

// The calendar most engine tests run on: March 2005 shown (the week of 14 March), April next,
// and the classic statement page.
inline void ShowMarch2005(AppState& st) {
  st.main.ShownMonth = 3;
  st.main.ShownYear = 2005;
  st.main.NextMonth = 4;
  st.main.NextMonthYear = 2005;
  st.tables.StartWeekDate() = "03/14/2005";
  st.statement.StyleChoice = statements::StatementStyle::kClassic;
}

// The client list of these codes, each entry "CODE, X\CODE" with the code as its file.
inline void ListClients(AppState& st, const std::vector<std::string>& codes) {
  clients::ClientList& l = st.clients;
  l.ListCount = 0;
  for (const std::string& code : codes) {
    ++l.ListCount;
    const size_t i = static_cast<size_t>(l.ListCount);
    l.ListEntries[i] = code + ", X\\" + code;
    l.ListFiles.Set(i, code);
    l.ListLastNames.Set(i, code);
  }
}

}  // namespace testing_support
