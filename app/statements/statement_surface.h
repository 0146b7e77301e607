// The Kevra form as the statement engine's display surface: the form's own Print and Cls,
// and the status box's Print. Each printed text is one line of the surface.
#pragma once

#include <string>

struct AppState;

namespace statements {

void SurfaceClear(AppState& st);
void SurfacePrint(AppState& st, const std::string& line);
// Prints on the status box, made visible for the print and given back its visibility; each
// carriage return in the text begins a new line of the box.
void StatusBoxPrint(AppState& st, const std::string& line);

}  // namespace statements
