// Carrying changed default fees of the settings into the client files that still hold the
// old default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame {
struct FrameState;
struct Settings;
}  // namespace frame
namespace clients {
struct ClientList;
}  // namespace clients

namespace intake_fees {

// Asks which clients or insurance companies to include and rewrites, file by file, every
// fee line whose value is the old default (UserDataCopy) into the new default (UserData),
// keeping the client's adjusted fee, copay, units and trailing mark. Works on a copy of each
// file, so the current record, CurrentClientFile and EngineClientCode are left as they are.
// Each changed file is replaced safely; the files that could not be read or written are
// named in one message. Escape changes nothing and leaves ApplyDefaultFeesPending set, so
// the question comes again; otherwise it is cleared.
void ApplyDefaultFees(frame::FrameState& st, const clients::ClientList& list);

// The steps of the update on one file.
//
// A client file's lines as a record of 190 elements: lines 1..188 in elements 1..188, the
// 189th line in element 0 (in the older 111-line layout the 111th), unscrambled when the
// file's first line is empty or begins with a code of 128 or more; lines after the 189th
// are not part of a record.
std::vector<std::string> RecordFromFileLines(std::vector<std::string> lines);
// The 189 lines of a file for `record`, scrambled from security level 2. False when the
// lines would not read back as the record (the file would then be damaged by writing them).
bool FileLinesFromRecord(const std::vector<std::string>& record, int16_t securityLevel,
                         std::vector<std::string>& lines);
// Moves the fee lines of `record` (190 elements) that hold an old default to the new one;
// true when a default they use changed, that is when the file is to be written.
bool UpdateFeeLines(const frame::Settings& s, std::vector<std::string>& record);

// Connects the settings load and save, which sit below this subsystem, to the default
// procedure and the default-fee update. Run once when the program starts.
void ConnectFeeHooks(frame::FrameState& st, const clients::ClientList& list);

}  // namespace intake_fees
