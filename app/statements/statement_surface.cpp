#include "statements/statement_surface.h"

#include "app_state.h"

namespace statements {

void SurfaceClear(AppState& st) {
  st.kevra.surfaceLines.clear();
  st.kevra.surfaceCleared = true;
  if (st.kevra.Refresh) st.kevra.Refresh();
}

void SurfacePrint(AppState& st, const std::string& line) {
  st.kevra.surfaceLines.push_back(line);
  if (st.kevra.Refresh) st.kevra.Refresh();
}

void StatusBoxPrint(AppState& st, const std::string& line) {
  deposits::KevraControl& box = st.kevra.statusbox;
  const bool wasShown = box.shown;
  box.shown = true;
  box.items.push_back(line);
  if (st.kevra.Refresh) st.kevra.Refresh();
  box.shown = wasShown;
}

}  // namespace statements
