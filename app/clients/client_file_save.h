// Writing the current client or insurer record to its file DataFolder + CurrentClientFile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"

struct AppState;

namespace clients {

// Lines of one save whose stored form does not read back as typed (frame::StoreLine false):
// the save tells the user once, naming the first.
struct LinesNotKept {
  int first = 0;
  int count = 0;
  void Add(int line) {
    if (count++ == 0) first = line;
  }
  void Tell(AppState& st, const std::string& fileName) const;
};

// SaveClientFile in its quick mode (mode word 5): writes ClientLines 1..188 and then element
// 0 as line 189, each line scrambled from security level 2, without asking anything, and
// leaves the mode word at 5. A CurrentClientFile without ".PAT" (any case) shows
// "list error!!" and writes nothing; so does a file that did not read as text
// (UndecodableFiles). Lines that cannot be kept as typed are told once per save. Other mode words belong to the record editor's save and
// write nothing here. The file is replaced safely: a failed write leaves the old file whole,
// sets FileError to 1 and is reported. The month, day and year values and the last two
// arguments are not used by the quick mode.
void SaveClientFile(AppState& st, int16_t& mode, int16_t& month, int16_t& day, int16_t& year, std::string& spare1,
                    std::string& spare2);

// Writes `lines` as a new client file DataFolder + fileName + ".pat": refuses a name that
// cannot be a file name and never writes over an existing file. The lines are written as
// given (callers scramble what needs scrambling).
platform::IoStatus WriteNewClientFile(AppState& st, const std::string& fileName, const std::vector<std::string>& lines);

}  // namespace clients
