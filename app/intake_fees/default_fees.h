// Carrying changed default fees of the settings into the client files that still hold the
// old default.
#pragma once

struct AppState;

namespace intake_fees {

// Asks which clients or insurance companies to include and rewrites, file by file, every
// fee line whose value is the old default (UserDataCopy) into the new default (UserData),
// keeping the client's adjusted fee, copay, units and trailing mark. Works on a copy of each
// file, so the current record, CurrentClientFile and EngineClientCode are left as they are.
// Each changed file is replaced safely; the files that could not be read or written are
// named in one message. Escape changes nothing and leaves ApplyDefaultFeesPending set, so
// the question comes again; otherwise it is cleared.
void ApplyDefaultFees(AppState& st);

// Connects the settings load and save, which sit below this subsystem, to the default
// procedure and the default-fee update. Run once when the program starts.
void ConnectFeeHooks(AppState& st);

}  // namespace intake_fees
