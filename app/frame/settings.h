// The current user's settings lines and the folders and words derived from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame {

struct Settings {
  // Lines 1..71 of the settings file; element 0 is the working data folder (trailing "/").
  std::vector<std::string> UserData = std::vector<std::string>(72);
  std::string ProgramFolder;          // trailing "/"
  std::string DataFolder;             // trailing "/"
  std::string NotesFolder;            // trailing "/"
  std::string ClientTerm = "Client";  // "Client" or "Patient" (settings line 43)
  std::string UserExt = "kvr";        // three-letter code of the current user
  int16_t UserDataChanged = 0;
};

}  // namespace frame
