// The diagnosis code list: every line of the file up to the list's capacity is an entry as
// it stands, and the entries written back and loaded again are the same list.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/code_lists.h"
#include "fuzz_support.h"
#include "platform/files.h"

// Takes the raw input as the list file, loads it into one state, writes the loaded entries over
// the same file and loads that into a second state. An input that cannot be put in the folder ends
// the run unjudged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  const std::string bytes = fuzz::Bytes(data, size);
  if (!platform::ReplaceFile(fuzz::Folder() + "ICD9CODE", bytes)) return 0;
  fuzz::KeepingScreen screen;
  AppState st;
  st.screen = &screen;
  st.settings.ProgramFolder = fuzz::Folder();
  KEVRA_REQUIRE(frame::LoadDiagnosisList(st), "an existing list loads");
  const std::vector<std::string> lines = platform::SplitLines(bytes);
  const frame::Settings& s = st.settings;
  // Lines past the size of DiagnosisList are dropped, so a file with two lines too many still
  // gives a full list.
  KEVRA_REQUIRE(static_cast<size_t>(s.DiagnosisCount) == std::min(lines.size(), s.DiagnosisList.size()),
                "one entry per line");
  for (int i = 0; i < s.DiagnosisCount; ++i)
    KEVRA_REQUIRE(s.DiagnosisList[static_cast<size_t>(i)] == lines[static_cast<size_t>(i)], "entries as they stand");

  // Copies only the first DiagnosisCount elements, since the unused rest of the list would be
  // written as extra lines.
  std::vector<std::string> entries(s.DiagnosisList.begin(), s.DiagnosisList.begin() + s.DiagnosisCount);
  KEVRA_REQUIRE(platform::WriteTextLines(fuzz::Folder() + "ICD9CODE", entries), "the list is written");
  AppState again;
  again.screen = &screen;
  again.settings.ProgramFolder = fuzz::Folder();
  KEVRA_REQUIRE(frame::LoadDiagnosisList(again), "a written list loads");
  // Checked before the loop, whose bound is the first list's count.
  KEVRA_REQUIRE(again.settings.DiagnosisCount == s.DiagnosisCount, "the same number of entries");
  for (int i = 0; i < s.DiagnosisCount; ++i)
    KEVRA_REQUIRE(again.settings.DiagnosisList[static_cast<size_t>(i)] == s.DiagnosisList[static_cast<size_t>(i)],
                  "entries load back unchanged");
  return 0;
}
