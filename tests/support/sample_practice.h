// The sample practice as scripts/run_sample.sh lays it out: its own files first, then the
// shipped ones that it does not have.
#pragma once

#include <string>

#include "platform/paths.h"

namespace testing_support {

inline bool SeedSamplePractice(const std::string& folder) {
  return platform::SeedProgramFolder(folder, std::string(KEVRA_SHARE_DIR) + "/sample") &&
         platform::SeedProgramFolder(folder, KEVRA_SHARE_DIR);
}

}  // namespace testing_support
