// The demonstration script Demokeys: whatever it holds, the script gives back the lines of
// the file as given, one per step and in order, and each step does what its line says: a
// "#" and a key code posts that key, "~" and a text puts the text (up to 80 characters) in
// the answer box and pauses, an empty line pauses with Enter, a longer line is shown as the
// prompt, a line of one or two characters types its first.
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "as_read.h"
#include "frame/demo_script.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

// Every prompt is answered, every pause goes on: the script runs to its end.
class WatchingScreen : public fuzz::KeepingScreen {
 public:
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText, int x,
                       int y, bool* cancelled) override {
    inputsAsked.push_back({prompt, title, defaultText, x, y});
    if (cancelled) *cancelled = false;
    return "go";
  }
  int MessageBox(const std::string& text, const std::string& title, int buttons) override {
    messagesShown.push_back({text, title, buttons});
    return frame::kAnswerOk;
  }
};

// The key a "#" line names when its text after the "#" is a plain number; -1 otherwise.
int KeyCode(const std::string& line) {
  if (line.size() < 2 || line.size() > 4 || line.find_first_not_of("0123456789", 1) != std::string::npos) return -1;
  return std::stoi(line.substr(1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::EmptyFolder();
  KEVRA_REQUIRE(platform::ReplaceFile(fuzz::Folder() + "Demokeys", bytes), "the script is written");
  const std::vector<std::string> lines = fuzz::LinesOf(bytes);

  WatchingScreen screen;
  AppState st;
  st.screen = &screen;
  KEVRA_REQUIRE(static_cast<bool>(st.dialog.Script.Open(fuzz::Folder() + "Demokeys")), "a script that is there opens");
  st.dialog.DemoMode = 1;
  std::string answer;
  int16_t firstKey = 0;
  frame::DemoBoxContext box;
  box.answerBoxShown = true;
  box.answerText = &answer;
  box.firstKey = &firstKey;

  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    st.input.PendingKey = 0;
    st.input.PendingCommand = 0;
    st.dialog.DemoMode = 1;
    answer = "before";
    firstKey = 0;
    screen.Clear();
    screen.inputsAsked.clear();
    const frame::DemoStep step = frame::DialogDemoStep(st, box);
    KEVRA_REQUIRE(st.dialog.Script.Position() == i + 1, "each step reads one line");
    KEVRA_REQUIRE(!st.input.EndRequested, "a script that is answered never ends the program");
    const int16_t key = st.input.PendingKey;
    if (line.empty()) {
      KEVRA_REQUIRE(key == 13 && firstKey == 13 && screen.messagesShown.size() == 1, "an empty line pauses with Enter");
    } else if (line[0] == '#') {
      const int code = KeyCode(line);
      if (code == 0) KEVRA_REQUIRE(step == frame::DemoStep::kEndCycle, "#0 ends the cycle");
      if (code >= 1 && code <= 255) KEVRA_REQUIRE(key == code, "a key code posts its key");
      if (code > 255 && code != 321 && code != 322 && code != 323 && code != 335)
        KEVRA_REQUIRE(key == 0, "a code no key has posts nothing");
    } else if (line[0] == '~') {
      KEVRA_REQUIRE(answer == line.substr(1, 80) && key == 13 && screen.messagesShown.size() == 1,
                    "a ~ line fills the answer box and pauses");
    } else if (line.size() > 2) {
      KEVRA_REQUIRE(screen.inputsAsked.size() == 1 && screen.inputsAsked[0].prompt == line && key == 13,
                    "a longer line is the prompt shown");
    } else {
      KEVRA_REQUIRE(key == static_cast<unsigned char>(line[0]) && firstKey == key && screen.inputsAsked.empty() &&
                        screen.messagesShown.empty(),
                    "a short line types its first character");
    }
  }
  std::string after;
  KEVRA_REQUIRE(!st.dialog.Script.ReadLine(after) && after.empty() && st.dialog.Script.AtEnd(),
                "the script ends with the file's last line");
  return 0;
}
