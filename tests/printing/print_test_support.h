// The page the print tests share: letter paper in both orientations, quarter-inch margins,
// printer messages on ("E"), and a printer that answers.
#pragma once

#include <string>

#include "app_state.h"
#include "base/text_tables.h"
#include "printing/print_sink.h"

namespace print_test {

// `lineSpacing` is settings line 44 (1 = six lines an inch).
inline void SetLetterPage(AppState& st, const std::string& lineSpacing = "1") {
  base::InitTextTables(st.tables);
  auto& u = st.settings.UserData;
  u[17] = "8.5 X 11";
  u[18] = ".25";
  u[19] = "8.5 X 11";
  u[20] = ".25";
  u[25] = "E";
  u[44] = lineSpacing;
  u[45] = "1";
  st.tables.PrinterAnswer() = "Y";
  printing::SetPrinterControlChars(st.print);
}

}  // namespace print_test
