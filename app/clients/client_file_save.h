// Writing the current client or insurer record to its file DataFolder + CurrentClientFile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "frame/settings.h"

namespace frame {
struct FrameState;
struct Screen;
}  // namespace frame
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace statements {
struct StatementState;
}  // namespace statements

namespace clients {

struct ClientList;
struct ClientRecordState;

// Lines of one save whose stored form does not read back as typed (frame::StoreLine false):
// the save tells the user once, naming the first.
struct LinesNotKept {
  int first = 0;
  int count = 0;
  void Add(int line) {
    if (count++ == 0) first = line;
  }
  void Tell(frame::Screen& screen, const std::string& fileName) const;
};

// The question that asks where the next billing begins.
inline const char* const kBillingStartQuestion = "Enter date to begin this billing (mm/dd/yyyy): ";

// Writes a whole client or insurer file. The mode word chooses the array and the questions:
//   4  ClientLines; asks for the billing start when line 11 is empty and one of month, day,
//      year is 0;
//   5  ClientLines; asks nothing;
//   0  EditLines; asks for the billing start when its line 11 is empty; after the write
//      ClientLines 0..189 become copies of EditLines 0..189;
//   any other value as 0, but asks nothing.
// An insurer file ("@" first) is never asked about. The answer must be a date: the day before
// it goes into the three arguments, StatementState, line 16 when empty and line 11 (mm/dd/yy).
// Modes 4 and 5 fill a line 16 that holds no date from line 11. When the practice has just
// changed its default fees (UpdateBillingAnswer 1) and the record's standard fee is the old
// one, the fee lines take the new defaults and keep the client's own adjustments. Lines 1..188
// and then element 0 are written, each scrambled from security level 2 (the array keeps its
// plain text), and the stem goes to BackupList once. The file is replaced safely: a failed
// write leaves the old file whole, sets FileError to 1, is reported, and nothing counts as
// saved. A name without ".PAT" gets "list error!!", a name that cannot be a file name is
// refused, and so is a file that did not read as text (UndecodableFiles); none writes anything.
// Lines that cannot be kept as typed are told once per save. The pending default-fee update runs after every call.
// spare1 and spare2 are not used.
void SaveClientFile(frame::FrameState& st, const ClientList& list, ClientRecordState& record,
                    record_editor::EditorState& editor, statements::StatementState& statement, int16_t& mode,
                    int16_t& month, int16_t& day, int16_t& year, std::string& spare1, std::string& spare2);

// The position where a fee text's own part begins: its first ">", or its first ":" when that
// comes before any ">" or there is no ">" (0 when it has neither).
int FeeCutPosition(const std::string& fee);

// Writes `lines` as a new client file DataFolder + fileName + ".pat": refuses a name that
// cannot be a file name and never writes over an existing file. The lines are written as
// given (callers scramble what needs scrambling).
platform::IoStatus WriteNewClientFile(frame::Settings& settings, const std::string& fileName, const std::vector<std::string>& lines);

}  // namespace clients
