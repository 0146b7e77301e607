// The lists that belong to the settings: the diagnosis code list, the holiday list and the
// procedure table text. LoadUserData loads them; they have no callers of their own.
#pragma once

#include <string>
#include <vector>

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

struct Settings;

// Loads "ICD9CODE" ("DSMCODES" while the demonstration runs) from the program folder into
// DiagnosisList. False when the file is missing (the user was told); the holiday list is
// then not loaded in that load. The list is emptied first, so no entry of an earlier load
// survives; lines beyond the list's capacity are dropped and the user is told.
bool LoadDiagnosisList(FrameState& st);

// Reads the code list `name` of the program folder into DiagnosisList (the settings load and
// the claim form share it): emptied first, filled to its capacity (the user is told when
// lines were dropped), DiagnosisListFile set to the name. A missing file changes nothing.
enum class CodeListRead { kLoaded, kMissing };
CodeListRead ReadDiagnosisList(FrameState& st, const std::string& name);

// Loads "holidays" (or, when missing, "holidays.org", offering to copy it to "holidays")
// into HolidayNames and HolidayDays. Disables the Holiday List menu item when neither
// exists. The tables are emptied before each load.
void LoadHolidayList(FrameState& st);

// Empties the holiday tables and stores the holiday lines (the list ends at the first empty
// line). Each month keeps at most 32 entries.
void StoreHolidayLines(Settings& s, const std::vector<std::string>& lines);

// ProcedureFeeTable from the current year (CPT codes changed in 2013), the current client
// record's fee lines and the user-defined procedures of settings lines 59..64.
void BuildProcedureFeeTable(FrameState& st);
std::string ProcedureFeeTableText(int year, const std::vector<std::string>& clientLines,
                                  const std::vector<std::string>& userData);
// ProcedureFeeTable for `year` from the given client's fee lines and the settings' own
// procedures; the table is returned as it is kept.
const std::string& BuildProcedureFeeTableFor(Settings& s, int year, const std::vector<std::string>& clientLines);
// The CPT code of standard procedure 1..9 in `year` ("" for another number).
std::string ProcedureCode(int year, int procedure);

}  // namespace frame
