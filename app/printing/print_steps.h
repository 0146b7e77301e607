// The steps the reports and screens around the print engine take on its state: the base font,
// the claim form's page layout, the error slot, the surface the money columns print on, the
// billing report request, the page and claim file of a run and the device failure report.
#pragma once

#include <cstdint>
#include <string>

#include "printing/print_sink.h"

namespace printing {

// The base font `name` at `size` points.
inline void UseBaseFont(PrintState& ps, const std::string& name, int16_t size) {
  ps.PrintFont = name;
  ps.PrintFontSize = size;
}

// The base font plain (neither bold nor italic) at `size` points, named `name`; an empty
// name keeps the font's name.
inline void UsePlainBaseFont(PrintState& ps, const std::string& name, int16_t size) {
  ps.PrintFontBold = 0;
  ps.PrintFontItalic = 0;
  ps.PrintFontSize = size;
  if (!name.empty()) ps.PrintFont = name;
}

// The base font the printer device took, `name` at `size` points, and the character width
// and line height it measured (inches).
inline void UseDeviceFont(PrintState& ps, const std::string& name, int16_t size, double charWidth, double lineHeight) {
  UseBaseFont(ps, name, size);
  ps.PrintStep[0] = charWidth;
  ps.PrintStep[1] = lineHeight;
}

// The pages are laid out on the claim form's own grid from now on; returns whether they were
// already.
inline bool BeginClaimFormPages(PrintState& ps) {
  const bool was = ps.ClaimFormPage;
  ps.ClaimFormPage = true;
  return was;
}

// The claim form is filled: the pages' layout back to what BeginClaimFormPages found
// (`wasFormPage`) and the base font back to `font` at `size` points, not italic.
inline void EndClaimFormPages(PrintState& ps, bool wasFormPage, const std::string& font, int16_t size) {
  ps.ClaimFormPage = wasFormPage;
  UseBaseFont(ps, font, size);
  ps.PrintFontItalic = 0;
}

// The error slot of the print routines: cleared before a step, set back afterwards.
inline void ClearPrintError(PrintState& ps) { ps.ErrNumber = 0; }
inline void RestorePrintError(PrintState& ps, int number) { ps.ErrNumber = number; }

// The status box `box` stands in for the text preview unless another surface already does;
// true when it was put in (RemoveStatusBox then takes it out again).
inline bool InstallStatusBox(PrintState& ps, PreviewBox& box) {
  if (ps.StatusBox) return false;
  ps.StatusBox = &box;
  return true;
}
inline void RemoveStatusBox(PrintState& ps) { ps.StatusBox = nullptr; }

// The text preview emptied to one blank line, unless a status box stands in for it.
inline void ClearTextPreview(PrintState& ps) {
  if (!ps.StatusBox) ps.TextPreview.lines = {std::string()};
}

// The receivables run is asked to print the billing report; ForgetBillingReport asks for the
// plain receivables report again (the runs forget the request when they end).
inline void AskForBillingReport(PrintState& ps) { ps.BillingReportMode = 1; }
inline void ForgetBillingReport(PrintState& ps) { ps.BillingReportMode = 0; }

// A new statement call: the letterhead has not printed the office phone yet.
inline void ForgetLetterheadPhone(PrintState& ps) { ps.LetterheadPhonePrinted = 0; }

// The page being collected is dropped.
inline void DropPage(PrintState& ps) { ps.PageBuffer.clear(); }

// The claim file of the run, when one is open, written out and closed.
inline void CloseClaimFile(PrintState& ps) {
  if (!ps.ClaimFile) return;
  ps.ClaimFile->flush();
  ps.ClaimFile.reset();
}

// The device's failure was reported to the user: the end of the print command reports
// nothing more about it.
inline void NoteDeviceFailureShown(PrintState& ps) { ps.DeviceFailureShown = true; }

// Whether the device's failure is still to be reported in this print command; from now on it
// counts as reported.
inline bool TakeDeviceFailureReport(PrintState& ps) {
  if (ps.DeviceFailureShown) return false;
  ps.DeviceFailureShown = true;
  return true;
}

}  // namespace printing
