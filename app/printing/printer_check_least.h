// Stand-in: replaced when the printer readiness check lands.
// The print command's printer check, until the print dispatcher exists.
#pragma once

struct AppState;

namespace printing {

// When the printer-available flag (FieldLinks element 1) is empty, asks whether a printer is
// turned on and connected and records "Y" or "N" (No and Escape give "N").
void CheckPrinterAvailable(AppState& st);

}  // namespace printing
