// Stand-in: replaced when the EDI provider information lands.
// The EDI provider form `EDIinfo` as the calendar shows it, and the reading of a user's EDI
// provider file when he becomes current. Least form: the form says that it is not available
// yet, and the file is not read (the EDI tables keep what they hold).
#pragma once

struct AppState;

namespace claims {

void ShowEdiInfo(AppState& st);

// Reads ProgramFolder + "ediinfo." + UserExt; reads nothing here.
void ReadEdiInfoFile(AppState& st);

}  // namespace claims
