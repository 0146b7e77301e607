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
  // A carriage return in the text starts a new line of the box, as it does on paper: kept
  // inside one line it would run the rest of the text past the box's right edge.
  size_t from = 0;
  for (;;) {
    const size_t cr = line.find('\r', from);
    box.items.push_back(line.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
    if (cr == std::string::npos) break;
    from = cr + 1;
    if (from < line.size() && line[from] == '\n') ++from;
  }
  if (st.kevra.Refresh) st.kevra.Refresh();
  box.shown = wasShown;
}

}  // namespace statements
