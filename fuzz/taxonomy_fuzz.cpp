// The list of specialties "taxonomy": whatever it holds, the EDI screen offers "Select
// specialty" and then each line of the file as given, in order; a specialty chosen from it is
// stored for the provider as the text after its first ":" (the whole text when it has none),
// at most 100 characters (for a code without a ":" of its own), and the provider file written
// at the close gives that code back.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "as_read.h"
#include "claims/edi_screen.h"
#include "claims/edi_table.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

// Chooses one item of the list shown and presses Done.
class ChoosingWindow : public claims::EdiInfoWindow {
 public:
  size_t choice = 0;
  std::vector<std::string> offered;
  void Run(claims::EdiScreen& screen) override {
    offered = screen.c.specialties;
    if (choice < offered.size()) screen.c.specialty = offered[choice];
    screen.Done();
  }
};

std::string CodeOf(const std::string& item) {
  const size_t colon = item.find(':');
  return colon == std::string::npos ? item.substr(0, 100) : item.substr(colon + 1, 100);
}

void Prepare(AppState& st, fuzz::KeepingScreen& screen) {
  st.screen = &screen;
  st.settings.ProgramFolder = fuzz::Folder();
  st.settings.UserExt = "abc";
  st.settings.UserData[1] = "John A Smith";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::EmptyFolder();
  KEVRA_REQUIRE(platform::ReplaceFile(fuzz::Folder() + "taxonomy", bytes), "the list is written");
  std::vector<std::string> expected = {"Select specialty"};
  for (const std::string& line : fuzz::LinesOf(bytes)) expected.push_back(line);

  // The first few items and the last one.
  std::vector<size_t> choices;
  for (size_t i = 0; i < expected.size() && i < 4; ++i) choices.push_back(i);
  if (expected.size() > 4) choices.push_back(expected.size() - 1);
  for (size_t choice : choices) {
    fuzz::KeepingScreen screen;
    ChoosingWindow window;
    window.choice = choice;
    AppState st;
    Prepare(st, screen);
    st.edi.window = &window;
    claims::FillEdiDefaults(st.edi.tables, st.settings.UserData);
    claims::ShowEdiInfo({st, st.edi, st.entryBox, st.main, st.editor});
    KEVRA_REQUIRE(screen.messagesShown.empty(), "a list that is there is read without a word");
    KEVRA_REQUIRE(window.offered == expected, "every line of the list is offered as given, in order");
    const std::string code = CodeOf(expected[choice]);
    // The screen shows a stored code as the choice and takes the code of that again at the
    // close, so a code that itself holds a ":" is cut there; real codes never hold one.
    if (code.find(':') != std::string::npos) continue;
    KEVRA_REQUIRE(st.edi.tables.EdiTable(claims::kEdiSpecialty, 0, 0) == code, "the chosen specialty's code is stored");

    AppState back;
    Prepare(back, screen);
    claims::ReadEdiInfoFile(back, back.edi.tables);
    KEVRA_REQUIRE(back.FileError == 0, "the provider file reads whole");
    KEVRA_REQUIRE(back.edi.tables.EdiTable(claims::kEdiSpecialty, 0, 0) == code, "the provider file keeps the code");
  }
  return 0;
}
