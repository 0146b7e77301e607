// The entry form's take-over of an existing client file: whatever the file holds, a Yes puts
// its street, city, phones and insurer balance into the boxes exactly as the lines read and
// unscramble, and a second take-over of the same file fills the form the same way. A file
// with an empty first line is never offered.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "frame/line_cipher.h"
#include "fuzz_support.h"
#include "intake_fees/client_info.h"
#include "platform/files.h"
#include "support/client_parts.h"

namespace {

const char* const kStem = "FUZZ";

struct Filled {
  std::vector<std::string> boxes;
  std::string answer;
  size_t asked = 0;
};

Filled TakeOver(const std::string& folder) {
  fuzz::KeepingScreen screen;
  screen.dialogAnswers.push_back(testing_support::Typed("Y"));
  AppState st;
  base::InitTextTables(st.tables);
  st.screen = &screen;
  st.settings.DataFolder = folder;
  st.intake.ClientInfoArgs[1] = kStem;
  st.clients.CurrentCode = kStem;
  intake_fees::ClientInfoEntry e(testing_support::ClientInfoPartsOf(st));
  e.Load();
  Filled f;
  for (const auto& box : e.c.entryBoxes) f.boxes.push_back(box.text);
  f.answer = e.TakeOverAnswer;
  f.asked = screen.dialogsAsked.size();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  if (!platform::ReplaceFile(fuzz::Folder() + kStem + ".pat", fuzz::Bytes(data, size))) return 0;
  std::vector<std::string> lines;
  if (!platform::ReadTextLines(fuzz::Folder() + kStem + ".pat", lines)) return 0;
  auto line = [&](size_t n) {
    std::string l = n <= lines.size() ? lines[n - 1] : std::string();
    frame::DecryptLine(l);
    return l;
  };
  const Filled first = TakeOver(fuzz::Folder());
  const bool offered = !lines.empty() && !lines[0].empty();
  KEVRA_REQUIRE(first.asked == (offered ? 1u : 0u), "the question is asked once, only for a named file");
  if (offered) {
    KEVRA_REQUIRE(first.answer == "Y", "the Yes is the form's answer");
    KEVRA_REQUIRE(first.boxes[4] == line(2), "street box holds line 2");
    KEVRA_REQUIRE(first.boxes[5] == line(3), "city box holds line 3");
    KEVRA_REQUIRE(first.boxes[2] == line(22), "home phone box holds line 22");
    KEVRA_REQUIRE(first.boxes[3] == line(23), "work phone box holds line 23");
    KEVRA_REQUIRE(first.boxes[9] == line(18), "insurer balance box holds line 18");
    KEVRA_REQUIRE(first.boxes[7] == line(15), "balance box holds line 15");
  }
  const Filled second = TakeOver(fuzz::Folder());
  KEVRA_REQUIRE(second.boxes == first.boxes, "a second take-over fills the same boxes");
  return 0;
}
