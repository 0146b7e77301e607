// The field catalogue FieldPrompts: one prompt for every line of a client record and of the
// settings file. Characters 1 to 7 of an entry name the CMS-1500 box the line feeds (blanks
// when none); from character 8 come the line number and the prompt. Readers depend on these
// positions, and on characters 16 to 19 of the client fee entries reading "for ".
#pragma once

#include <string>

namespace frame {
struct FrameState;
}

namespace clients {

struct ClientRecordState;

// Fills the record's FieldPrompts entries of client lines 1..110, 117 and 118 (set 0) and
// settings lines 1..71 (set 1) with the settings' ClientTerm and CanadianMode and the
// procedure codes of the clock's year. Every other entry is left as it is. `unused` is not
// read or changed.
void BuildFieldPrompts(const frame::FrameState& frame, ClientRecordState& record, int& unused);

// Procedure codes that changed in 2013, chosen by the year (a four-digit year).
struct ProcedureCodes {
  std::string individual45, individual30, hospital, diagnostic;
};
ProcedureCodes ProcedureCodesForYear(int year);

}  // namespace clients
