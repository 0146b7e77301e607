#include "statements/statement_surface.h"

#include "app_state.h"

namespace statements {

namespace {

// Redraws the form now, or, while a run defers its redraws, notes that it changed.
void Changed(AppState& st, bool statusBox) {
  deposits::KevraForm& k = st.kevra;
  if (!k.Refresh) return;
  RunDisplay& run = CurrentRunDisplay();
  if (run.deferred) {
    run.pending = true;
    run.statusBoxPending = statusBox;
    return;
  }
  k.Refresh();
}

}  // namespace

void SurfaceClear(AppState& st) {
  st.kevra.surfaceLines.clear();
  st.kevra.surfaceCleared = true;
  Changed(st, false);
}

void SurfacePrint(AppState& st, const std::string& line) {
  st.kevra.surfaceLines.push_back(line);
  Changed(st, false);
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
  Changed(st, true);
  box.shown = wasShown;
}

RunDisplay& CurrentRunDisplay() {
  thread_local RunDisplay run;
  return run;
}

void SurfaceRedraw(AppState& st) {
  RunDisplay& run = CurrentRunDisplay();
  if (!run.pending) return;
  run.pending = false;
  const bool statusBox = run.statusBoxPending;
  run.statusBoxPending = false;
  deposits::KevraForm& k = st.kevra;
  if (!k.Refresh) return;
  // The status box shows as it did when it was printed to last, if nothing came after.
  deposits::KevraControl& box = k.statusbox;
  const bool wasShown = box.shown;
  if (statusBox) box.shown = true;
  k.Refresh();
  box.shown = wasShown;
}

}  // namespace statements
