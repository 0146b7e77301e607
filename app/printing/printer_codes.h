// Settings line 25, the printer codes, and the interview that writes it: how envelopes go
// into the printer, which way pages come out, whether the printer reaches the bottom line of
// a CMS-1500 and whether claim forms are printed whole.
#pragma once

#include "printing/print_parts.h"

namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace printing {

// Rebuilds settings line 25 from the answers to a few questions, starting from the line in
// element 25 of the record editor's EditLines (which only chooses the highlighted answers).
// Prints a test page for envelopes fed lengthwise and a probe of the printable area. Codes
// the questions never write ("E", "LS", a lone "B", "NF2", "NF14", "BM2", a trailing "A")
// are kept; a line that is exactly "1BT" is kept as it is and nothing is asked. Escape at any
// question, or a test page that fails (reported), leaves the line as the editor gave it.
// The probe of the printable area moves the claim print's state, which the interpreter only reads.
void SetupEnvelopeAndFormPrinting(const PrintParts& parts, claims::ClaimPrintState& claimPrint,
                                  const record_editor::EditorState& editor);

}  // namespace printing
