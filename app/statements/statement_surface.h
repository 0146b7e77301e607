// The Kevra form as the statement engine's display surface: the form's own Print and Cls,
// and the status box's Print. Each printed text is one line of the surface.
#pragma once

#include <chrono>
#include <string>

namespace deposits {
struct KevraForm;
}  // namespace deposits

namespace statements {

void SurfaceClear(deposits::KevraForm& form);
void SurfacePrint(deposits::KevraForm& form, const std::string& line);
// Prints on the status box, made visible for the print and given back its visibility; each
// carriage return in the text begins a new line of the box.
void StatusBoxPrint(deposits::KevraForm& form, const std::string& line);

// Where the run over the selected clients in hand stands, and the redraws it holds back: while
// it goes from client to client, the prints above only note that the form changed, and the
// run draws the form once per client (every wait for an answer draws it first). One run at a
// time goes on the program's thread; the run sets this up and leaves it cleared.
struct RunDisplay {
  std::string progress;  // "Client 3 of 120", on a line of its own; empty outside such a run
  bool deferred = false;
  bool pending = false;  // the form changed since it was drawn
  // The last print went to the status box, which shows while it is printed to and hides at
  // the next redraw.
  bool statusBoxPending = false;
  std::chrono::steady_clock::time_point lastBetweenClients{};  // the last redraw between clients
};
RunDisplay& CurrentRunDisplay();

// Draws the form once for the prints held back (nothing when nothing changed).
void SurfaceRedraw(deposits::KevraForm& form);
// The redraw as the run goes on to its next client: held back while the form's
// RunRedrawGapMs has not passed since the last one, so that the run is not held up by painting.
void SurfaceRedrawBetweenClients(deposits::KevraForm& form);

}  // namespace statements
