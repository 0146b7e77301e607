#include "statements/statement_surface.h"

#include "deposits/kevra_state.h"

namespace statements {

namespace {

// Redraws the form now, or, while a run defers its redraws, notes that it changed.
void Changed(deposits::KevraForm& k, bool statusBox) {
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

void SurfaceClear(deposits::KevraForm& k) {
  k.surfaceLines.clear();
  k.surfaceCleared = true;
  Changed(k, false);
}

void SurfacePrint(deposits::KevraForm& k, const std::string& line) {
  k.surfaceLines.push_back(line);
  Changed(k, false);
}

void StatusBoxPrint(deposits::KevraForm& k, const std::string& line) {
  deposits::KevraControl& box = k.statusbox;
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
  Changed(k, true);
  box.shown = wasShown;
}

RunDisplay& CurrentRunDisplay() {
  thread_local RunDisplay run;
  return run;
}

void SurfaceRedrawBetweenClients(deposits::KevraForm& k) {
  RunDisplay& run = CurrentRunDisplay();
  if (!run.pending) return;
  if (k.RunRedrawGapMs > 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now - run.lastBetweenClients < std::chrono::milliseconds(k.RunRedrawGapMs)) return;
    run.lastBetweenClients = now;
  }
  SurfaceRedraw(k);
}

void SurfaceRedraw(deposits::KevraForm& k) {
  RunDisplay& run = CurrentRunDisplay();
  if (!run.pending) return;
  run.pending = false;
  const bool statusBox = run.statusBoxPending;
  run.statusBoxPending = false;
  if (!k.Refresh) return;
  // The status box shows as it did when it was printed to last, if nothing came after.
  deposits::KevraControl& box = k.statusbox;
  const bool wasShown = box.shown;
  if (statusBox) box.shown = true;
  k.Refresh();
  box.shown = wasShown;
}

}  // namespace statements
