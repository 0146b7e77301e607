#include "statements/statement_surface.h"

#include "deposits/kevra_state.h"
#include "deposits/statement_form_controls.h"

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
  deposits::ClearSurface(k);
  Changed(k, false);
}

void SurfacePrint(deposits::KevraForm& k, const std::string& line) {
  deposits::PrintOnSurface(k, line);
  Changed(k, false);
}

void StatusBoxPrint(deposits::KevraForm& k, const std::string& line) {
  // A carriage return in the text starts a new line of the box, as it does on paper: kept
  // inside one line it would run the rest of the text past the box's right edge.
  deposits::AddStatusLines(k, line);
  k.DrawWithStatusBox(true, [&] { Changed(k, true); });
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
  k.DrawWithStatusBox(statusBox, [&] { k.Refresh(); });
}

}  // namespace statements
