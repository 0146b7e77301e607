// Mailing addresses for the selected clients: envelopes fed one by one with the practice's
// return address, sheets of labels three across, or labels in a single column.
#pragma once

#include <cstdint>
#include <string>

#include "printing/print_parts.h"

namespace printing {

// Addresses the clients of SelectedClients, each client, its insurance carriers or both as
// its bill-to codes (client line 17) say, every addressee at most once a run.
//   kind:        "E" envelopes, "3" labels three across, "L" single-column labels ("L"
//                becomes "3" when settings line 21 holds a "3").
//   cursor:      position in SelectedClients of the next entry; the engine passes its
//                StatementRunValue, which the print engine reads at page ends.
//   labelWidth:  characters kept of each label line; set here (23 or 32).
//   insurerRun:  1 = each client's carriers only; the engine passes WholeFormPrint, which is
//                0 while the addresses print and gets its value back at the end.
// Empties the selection (`list`, the interpreter's client list) and clears the engine mode of
// `statement` (its statement state). The current client record and file name are left as
// they were.
void PrintAddresses(const PrintParts& parts, clients::ClientList& list, statements::StatementState& statement,
                    std::string& kind, int16_t& cursor, int16_t& labelWidth, int16_t fourth,
                    int16_t& insurerRun);

// The statement engine's envelope and label mode: the kind from settings line 21 (upper-cased
// in place): labels three across when it holds a "3", single-column labels when it holds an
// "L", envelopes otherwise; with a letter page (settings line 19 "8.5 X 11") for the length of
// the call. The run's cursor is the engine's StatementRunValue, its insurer switch the claim
// print's WholeFormPrint, which the engine set at the start of its call.
void PrintAddressesForEngine(const PrintParts& parts, clients::ClientList& list, statements::StatementState& statement,
                             claims::ClaimPrintState& claimPrint);

}  // namespace printing
