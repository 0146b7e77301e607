// The handheld database palmdate.mdb: its twelve tables as the control creates them, the
// completion of an existing file, and the ids that tie a repeating datebook record to its
// exception dates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/jet.h"

namespace conversion_control {

// The tables in their order of creation: per application its data table dX, its category
// table cX (none for the datebook) and its header-row table iX, with dDBEXCEPT after the
// datebook's.
const std::vector<platform::jet::TableDef>& HandheldTables();

// Status of CreatePilotMDB.
constexpr int kCreateDone = 0;
constexpr int kCreateFailed = 3;

// Creates the file when it does not exist and adds every table that has no User field yet,
// field by field, keeping the fields such a table has, with its index. A table that has a
// User field is left alone. Everything happens in one transaction: on any error the result
// is 3 and the file is as it was (a file that did not exist is not left behind).
int CreatePilotMDB(const std::string& mdb);

// Adds 1 to ExceptPointer of the user's iDATEBOOK row and gives the new value. Fails when
// the user has no header row.
platform::IoStatus NextExceptionId(platform::jet::Database& db, const std::string& userKey, int32_t& id);

}  // namespace conversion_control
