/*
 * Drives GetKey with a scripted user and, in the second half, with a demonstration script. Reader
 * ties one application state to a fake window, a screen and a combo; a test queues events or
 * script lines, calls Read, then inspects the returned text and code and the pending key and
 * command. When the events run out the fake window requests the end of the program, so
 * EndRequested being true after a plain key test means GetKey was still waiting. In the
 * demonstration tests it can also mean that the script was cancelled or finished.
 */
#include "main_window/key_reader.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <filesystem>
#include <unistd.h>

#include "platform/files.h"

#include "app_state.h"
#include "main_window/key_translation.h"
#include "support/fake_list_panel.h"
#include "support/recording_combo.h"
#include "support/scripted_screen.h"

namespace {

using main_window::GetKey;

// A calendar window that plays the user's part: while a wait waits, the scripted events run
// one by one (posting a key the way the window's handlers do) until what it waits for holds.
// With no event left it gives up and ends the program, so a wrong wait ends the test instead
// of hanging it.
class FakeWindow : public main_window::KeyReaderHost {
 public:
  explicit FakeWindow(AppState& st) : st_(st) {}
  std::deque<std::function<void()>> events;
  bool deleteVisible = false, codeVisible = false;
  std::string codeText;
  int waits = 0, finished = 0;
  std::set<int> picturesShown;
  std::vector<int> picturesWhenPrompted;

  // The condition is tested before each event, so a wait that already holds consumes none, and
  // events behind the one that satisfied it stay queued. `waits` counts calls, not passes of the
  // loop.
  void WaitFor(const std::function<bool()>& ready) override {
    ++waits;
    while (!ready()) {
      if (events.empty()) {
        st_.input.RequestEnd();
        return;
      }
      // Taken off the queue before it runs, so an event may itself queue further events.
      auto e = events.front();
      events.pop_front();
      e();
    }
  }
  void YieldOnce() override {}
  bool DeleteClientVisible() const override { return deleteVisible; }
  bool CodeFieldVisible() const override { return codeVisible; }
  std::string CodeFieldText() const override { return codeText; }
  void ShowMenuPicture(int n, bool show) override {
    if (show) picturesShown.insert(n);
    else picturesShown.erase(n);
  }
  void FinishDemonstration() override { ++finished; }
  testing_support::FakeListPanel listPanel;
  clients::ListEditorPanel& EditorPanel() override { return listPanel; }

  // A key-down as the window's handler receives it.
  void Key(int vk, int shift = 0) {
    events.push_back([this, vk, shift] { st_.input.PostKey(vk, shift); });
  }
  void Post(int16_t key, int16_t command = 0) {
    events.push_back([this, key, command] {
      // Command and key are posted within one event, so the wait never tests its condition between
      // the two. Command 0 means that none is posted.
      if (command) st_.input.PostCommandCode(command);
      st_.input.PostKeyCode(key);
    });
  }
  // Empty events make the wait test its condition again with no new input.
  void Idle(int n = 1) {
    for (int i = 0; i < n; ++i) events.push_back([] {});
  }

 private:
  AppState& st_;
};

// Notes which menu pictures are up while each input box is shown.
struct PromptScreen : testing_support::ScriptedScreen {
  // Has to be set before the first input box is shown, since InputBox reads through it; Reader's
  // constructor does so.
  FakeWindow* win = nullptr;
  std::vector<std::set<int>> picturesAtPrompt;
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& def, int x, int y,
                       bool* cancelled) override {
    // Copied before the answer is given, because the pictures are hidden again by the time GetKey
    // returns.
    picturesAtPrompt.push_back(win->picturesShown);
    return ScriptedScreen::InputBox(prompt, title, def, x, y, cancelled);
  }
};

struct Reader {
  AppState st;
  PromptScreen screen;
  FakeWindow win{st};
  testing_support::RecordingCombo combo;
  Reader() {
    st.screen = &screen;
    st.clients.combo = &combo;
    screen.win = &win;
  }
  ~Reader() { std::filesystem::remove_all(folder); }
  std::string text;
  // An unlikely start value, so a test can see whether GetKey wrote the code.
  int code = -99;
  std::string folder;
  // Writes the demonstration script into a temporary program folder and opens it.
  void Script(const std::vector<std::string>& lines) {
    // The process id keeps parallel test runs apart, and the serial number keeps the readers of
    // one run apart.
    folder = std::filesystem::temp_directory_path() / ("getkey-demo-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(++serial));
    std::filesystem::create_directories(folder);
    std::string path = folder + "/Demokeys";
    // A failed ASSERT leaves only this helper, not the test that called it; the demonstration mode
    // is then not set here.
    ASSERT_TRUE(platform::WriteTextLines(path, lines).ok);
    ASSERT_TRUE(st.dialog.Script.Open(path).ok);
    st.dialog.DemoMode = 1;
  }
  // Counts by reading, so the script is used up afterwards; call it once, after Read.
  size_t LinesLeft() {
    size_t n = 0;
    std::string line;
    while (st.dialog.Script.ReadLine(line)) ++n;
    return n;
  }
  void Read() { GetKey(st, st.main, st.window, st.clients, win, text, code); }
  static inline int serial = 0;
};

// The letters go to the text box and are not returned: after a, b and Enter the text is just "\r".
// Enter also switches text entry off.
TEST(GetKey, TypingDoesNotEndTheWaitButEnterDoes) {
  Reader r;
  r.win.Key(65);  // a
  r.win.Key(66);  // b
  r.win.Key(13);
  r.Read();
  EXPECT_FALSE(r.st.input.EndRequested);
  EXPECT_EQ(r.text, "\r");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.st.window.TextEntryActive, 0);
  EXPECT_EQ(r.st.input.LastKeyCode, 13);
}

// Up and Down end the wait even in the middle of typing, unlike Left and Right in the next test.
// Keys without a character of their own come back as one high character, such as 134 for Up.
TEST(GetKey, KeysThatEndTheWait) {
  struct Case { const char* what; int vk; int shift; bool typingFirst; std::string text; };
  const Case kCases[] = {
      {"Up while typing", 38, 0, true, std::string(1, char(134))},
      {"Down while typing", 40, 0, true, std::string(1, char(136))},
      {"Escape", 27, 0, false, "\x1b"},
      {"F1", 112, 0, false, std::string(1, char(144))},
      {"PgDn", 34, 0, false, std::string(1, char(130))},
  };
  for (const Case& c : kCases) {
    Reader r;
    if (c.typingFirst) r.win.Key(65);
    r.win.Key(c.vk, c.shift);
    r.Read();
    EXPECT_FALSE(r.st.input.EndRequested) << c.what;
    EXPECT_EQ(r.text, c.text) << c.what;
  }
}

TEST(GetKey, LeftAndRightWhileTypingMoveTheCaret) {
  Reader r;
  r.win.Key(65);
  r.win.Key(37);  // Left
  r.win.Key(39);  // Right
  r.win.Idle(3);
  r.Read();
  EXPECT_TRUE(r.st.input.EndRequested);  // still waiting when the fake user gave up
  EXPECT_EQ(r.st.window.TextEntryActive, 1);
}

// With the queue empty after the letter, the requested end is the proof that the letter did not
// satisfy the wait.
TEST(GetKey, LetterAloneKeepsWaiting) {
  Reader r;
  r.win.Key(65);
  r.Read();
  EXPECT_TRUE(r.st.input.EndRequested);
  EXPECT_EQ(r.text, "");
}

TEST(GetKey, NumberPadDigitsAreTyped) {
  Reader r;
  r.win.Key(97);  // keypad 1 with NumLock on
  r.Read();
  EXPECT_TRUE(r.st.input.EndRequested);  // typed into the box, not a week move
  EXPECT_EQ(r.st.input.PendingCommand, 0);
}

// The command stays pending for the caller, and the key posted with it, 1, comes back as the text.
TEST(GetKey, ACommandPostedWhileTypingEndsTheWait) {
  Reader r;
  r.win.Key(65);
  r.win.Post(1, 501);
  r.Read();
  EXPECT_FALSE(r.st.input.EndRequested);
  EXPECT_EQ(r.st.input.PendingCommand, 501);
  EXPECT_EQ(r.text, std::string(1, char(1)));
}

// Key 267 is rewritten to 13 in the pending key as well as in the text, so callers that look at
// either see Enter.
TEST(GetKey, QuitListEditingReturnsAsEnter) {
  Reader r;
  r.win.Post(267);
  r.Read();
  EXPECT_EQ(r.text, "\r");
  EXPECT_EQ(r.st.input.PendingKey, 13);
}

// These two keys end the wait but carry nothing to return; the preset 77 shows that the code is
// not even reset to 0.
TEST(GetKey, DropAndCommittedListEntryLeaveTheKeyCode) {
  for (int16_t key : {996, 998}) {
    Reader r;
    r.code = 77;
    r.win.Post(key);
    r.Read();
    EXPECT_FALSE(r.st.input.EndRequested) << key;
    EXPECT_EQ(r.code, 77) << key;
    EXPECT_EQ(r.text, "") << key;
  }
}

// The named remainders fit division by 8: 368 is 46 * 8 with 0 left, 302 is 37 * 8 with 6 left.
// The code passed in matters as well: Alt+D returns with 5 but not with -99. The marker starts
// with a zero byte, so its string needs the explicit length 2; without it the string would be
// empty. The returned code is the marker's second byte.
TEST(GetKey, HighCodesWithEmptyText) {
  struct Case { const char* what; int vk; int shift; int codeIn; bool returns; std::string text; int codeOut; };
  const Case kCases[] = {
      {"Alt+A, remainder 1, keeps polling", 65, main_window::kAlt, 5, false, "", 5},
      {"Alt+D in a pass without a key keeps polling", 68, main_window::kAlt, -99, false, "", -99},
      {"Alt+D in a pass with a key gives the marker", 68, main_window::kAlt, 5, true, std::string("\0\2", 2), 2},
      {"Alt+F1 (368, remainder 0) keeps polling", 112, main_window::kAlt, 5, false, "", 5},
      {"Delete (302, remainder 6) gives the marker", 46, 0, 0, true, std::string("\0\2", 2), 2},
  };
  for (const Case& c : kCases) {
    Reader r;
    r.code = c.codeIn;
    r.win.Key(c.vk, c.shift);
    r.Read();
    EXPECT_EQ(!r.st.input.EndRequested, c.returns) << c.what;
    EXPECT_EQ(r.text, c.text) << c.what;
    EXPECT_EQ(r.code, c.codeOut) << c.what;
  }
}

// Alt+A alone keeps polling, but it changes what the next letter does: B now ends the wait, where
// a letter typed first would not. The code passed in as 5 comes back as 0.
TEST(GetKey, AltKeyThenALetterReturnsTheLetter) {
  Reader r;
  r.code = 5;
  r.win.Key(65, main_window::kAlt);
  r.win.Idle(2);
  r.win.Key(66);
  r.Read();
  EXPECT_FALSE(r.st.input.EndRequested);
  EXPECT_EQ(r.text, "b");
  EXPECT_EQ(r.code, 0);
}

// Text left over from the caller makes the difference from the cases above: Alt+A now returns at
// once, keeps "xy" and sets the code to its last character.
TEST(GetKey, HighCodeWithTextReturnsAtOnce) {
  Reader r;
  r.text = "xy";
  r.win.Key(65, main_window::kAlt);
  r.Read();
  EXPECT_FALSE(r.st.input.EndRequested);
  EXPECT_EQ(r.text, "xy");
  EXPECT_EQ(r.code, 'y');
}

// The mark is set while the wait is running and no key is posted, so the wait must watch the mark
// too. Text and code stay as the caller passed them.
TEST(GetKey, ClosedWindowCancelledEndsTheWait) {
  Reader r;
  r.text = "keep";
  r.code = 12;
  r.win.events.push_back([&] { r.st.window.ExitCancelMark = "\x1b"; });
  r.Read();
  EXPECT_FALSE(r.st.input.EndRequested);
  EXPECT_EQ(r.text, "keep");
  EXPECT_EQ(r.code, 12);
  EXPECT_EQ(r.win.waits, 1);
}

// A picked line shrinks to the file name between the backslash and the equals sign:
// "...\SMIA=SMIA" becomes "SMIA". Index 0 is a valid pick; -1 is none, and then a text with "=" in
// it is replaced by SavedComboText. While the list editor is open nothing is changed, even for a
// picked line.
TEST(GetKey, ComboTidyUp) {
  struct Case { const char* what; std::string text; int index; int picked; bool deleteShown; std::string after; };
  const Case kCases[] = {
      {"picked line reduced to its file", " Smith, Ann 555-1234\\SMIA=SMIA", 3, 1, false, "SMIA"},
      {"first item can be picked", " Adams, Bo\\ADAB=ADAB", 0, 1, false, "ADAB"},
      {"no item: typed text back", "abc=def", -1, 0, false, "typed"},
      {"plain typed text untouched", "SMI", -1, 0, false, "SMI"},
      {"list editor open: untouched", "x\\y=z", 2, 1, true, "x\\y=z"},
  };
  for (const Case& c : kCases) {
    Reader r;
    r.st.main.SavedComboText = "typed";
    r.st.window.ListPicked = static_cast<int16_t>(c.picked);
    r.combo.text = c.text;
    r.combo.index = c.index;
    r.win.deleteVisible = c.deleteShown;
    // Gives the wait one more pass without a key before Enter arrives.
    r.win.Idle();
    r.win.Key(13);
    r.Read();
    EXPECT_EQ(r.combo.text, c.after) << c.what;
  }
}

// While the code field is visible its text replaces the combo's, so callers can read the combo in
// either case.
TEST(GetKey, CodeFieldTextGoesIntoTheCombo) {
  Reader r;
  r.win.codeVisible = true;
  r.win.codeText = "NEWC";
  r.win.Key(13);
  r.Read();
  EXPECT_EQ(r.combo.text, "NEWC");
}

// The demonstration script: one line per call.
struct DemoCase {
  // The script line, then the pending key and command expected after one call has read it.
  const char* line;
  int16_t key;
  int16_t command;
};

// A single character stands for its own character code, so "5" gives 53, while a longer number is
// the key code itself. After "#" the number selects a step: some keep it as the key with command
// -1, #119 adds a command, and others turn into Enter with or without one. A plain sentence is a
// prompt and ends as Enter.
TEST(GetKeyDemo, LineKinds) {
  const DemoCase kCases[] = {
      {"5", 53, 0},         {"13", 13, 0},        {"a", 97, 0},          {"144", 144, 0},
      {"#133", 133, -1},    {"#996", 996, -1},    {"#119", 119, 201},    {"#321", 13, 502},
      {"#310 Deposit prompt", 13, 801},           {"#311 look", 13, 306}, {"#322 x", 13, 515},
      {"#323 x", 13, 503},  {"#332 edit", 13, 0}, {"#335 print", 13, 0},
      {"This is a prompt line", 13, 0},
  };
  for (const DemoCase& c : kCases) {
    Reader r;
    r.st.dialog.DemoMode = 1;
    r.st.main.DemoPromptLeft = 1234;
    r.Script({c.line});
    // Queued for every line, though not every kind asks; an unused answer does no harm here.
    r.screen.inputAnswers.push_back("Press ENTER or click OK to Continue.");
    r.Read();
    EXPECT_FALSE(r.st.input.EndRequested) << c.line;
    EXPECT_EQ(r.st.input.PendingKey, c.key) << c.line;
    EXPECT_EQ(r.st.input.PendingCommand, c.command) << c.line;
    EXPECT_EQ(r.LinesLeft(), 0u) << c.line;
    EXPECT_TRUE(r.win.picturesShown.empty()) << c.line;
  }
}

// Flags preset to 7 show which ones a step writes: #323 sets the first, second and fourth and
// leaves the third at 7, and #310 touches none. A step without text, like #321 here, shows no
// prompt.
TEST(GetKeyDemo, SpecialStepFlagsAndPrompts) {
  struct Case { const char* line; int16_t flags[4]; const char* prompt; int y; };
  const Case kCases[] = {
      {"#311Quick summary", {1, 1, 7, 0}, "Quick summary", 100},
      {"#321", {1, 0, 1, 0}, nullptr, 0},
      {"#322Scale", {0, 0, 0, 0}, "Scale", 100},
      {"#323Form", {1, 0, 7, 0}, "Form", 100},
      {"#310Deposits", {7, 7, 7, 7}, "Deposits", 2200},
  };
  for (const Case& c : kCases) {
    Reader r;
    r.st.dialog.DemoMode = 1;
    for (int i = 1; i <= 4; ++i) r.st.main.SetReportFlag(i, 7);
    r.Script({c.line});
    r.screen.inputAnswers.push_back("ok");
    r.Read();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.st.main.ReportFlags[i + 1], c.flags[i]) << c.line << " flag " << i + 1;
    if (c.prompt) {
      ASSERT_EQ(r.screen.inputsAsked.size(), 1u) << c.line;
      EXPECT_EQ(r.screen.inputsAsked[0].prompt, c.prompt) << c.line;
      EXPECT_EQ(r.screen.inputsAsked[0].title, "Automated KEVRA Demo");
      EXPECT_EQ(r.screen.inputsAsked[0].defaultText, "Press ENTER or click OK to Continue.");
      EXPECT_EQ(r.screen.inputsAsked[0].y, c.y) << c.line;
    } else {
      EXPECT_TRUE(r.screen.inputsAsked.empty()) << c.line;
    }
  }
}

// Each menu named in capitals adds its picture, here 6 for SPECIAL and 5 for PRINT. The prompt
// stands at 100, although a step showing either picture alone puts it at 2200.
TEST(GetKeyDemo, PromptWithSeveralMenusShowsThemAllAtTheTop) {
  Reader r;
  r.st.dialog.DemoMode = 1;
  r.Script({"Look at the SPECIAL menu and the PRINT menu now"});
  r.screen.inputAnswers.push_back("go");
  r.Read();
  ASSERT_EQ(r.screen.inputsAsked.size(), 1u);
  EXPECT_EQ(r.screen.inputsAsked[0].y, 100);
  EXPECT_EQ(r.screen.inputsAsked[0].prompt, "Look at the SPECIAL menu and the PRINT menu now");
  EXPECT_EQ(r.screen.picturesAtPrompt[0], (std::set<int>{5, 6}));
  EXPECT_TRUE(r.win.picturesShown.empty());  // hidden again afterwards
}

// The text after "~" reaches the combo and the call returns Enter, as if the user had typed the
// code and confirmed it.
TEST(GetKeyDemo, TildeLineTypesIntoTheComboAfterConfirming) {
  Reader r;
  r.st.dialog.DemoMode = 1;
  r.Script({"~SMITH"});
  r.screen.messageAnswers.push_back(frame::kAnswerOk);
  r.Read();
  EXPECT_EQ(r.combo.text, "SMITH");
  EXPECT_EQ(r.text, "\r");
  ASSERT_EQ(r.screen.messagesShown.size(), 1u);
  EXPECT_EQ(r.screen.messagesShown[0].text, "Press <ENTER> or click <OK> to continue.");
  EXPECT_EQ(r.screen.messagesShown[0].buttons, frame::kMbOkCancel);
}

// Empty and "~" lines confirm through a message box, the others through an input box, so Cancel is
// queued in a different form for each. The second script line must remain unread and no wait may
// start. Cancelling #305 ends the program without FinishDemonstration.
TEST(GetKeyDemo, CancelEndsTheProgram) {
  struct Case { const char* line; bool inputBox; };
  const Case kCases[] = {{"", false}, {"~ABC", false}, {"A long prompt", true}, {"#332 Edit", true}, {"#305 Bye", true}};
  for (const Case& c : kCases) {
    Reader r;
    r.st.dialog.DemoMode = 1;
    r.Script({c.line, "13"});
    if (c.inputBox) r.screen.inputAnswers.push_back("\x1b");
    else r.screen.messageAnswers.push_back(frame::kAnswerCancel);
    r.Read();
    EXPECT_TRUE(r.st.input.EndRequested) << c.line;
    EXPECT_EQ(r.win.waits, 0) << c.line;
    EXPECT_EQ(r.win.finished, 0) << c.line;
    EXPECT_EQ(r.LinesLeft(), 1u) << c.line;
  }
}

// In the second round no script is opened, so the first read finds no line; that finishes the
// demonstration just as step #305 does.
TEST(GetKeyDemo, EndStepAndEndOfScriptFinishTheDemonstration) {
  for (bool endStep : {true, false}) {
    Reader r;
    r.st.dialog.DemoMode = 1;
    if (endStep) r.Script({"#305 That is all"});
    r.screen.inputAnswers.push_back("ok");
    r.Read();
    EXPECT_TRUE(r.st.input.EndRequested);
    EXPECT_EQ(r.win.finished, 1);
  }
}

// The same letter on its own would leave a normal wait running; here it is returned as "a".
TEST(GetKeyDemo, HashZeroWaitsForARealKeyAndEveryKeyEndsTheWait) {
  Reader r;
  r.st.dialog.DemoMode = 1;
  r.Script({"#0"});
  r.win.Idle(2);
  r.win.Key(65);  // a letter ends the wait in the demonstration
  r.Read();
  EXPECT_FALSE(r.st.input.EndRequested);
  EXPECT_EQ(r.text, "a");
}

TEST(GetKeyDemo, PausedReplayReadsNoLine) {
  Reader r;
  r.Script({"5"});
  // Set after Script, which switches the mode to 1. With -1 the key comes from the user, and a
  // single letter is enough to return.
  r.st.dialog.DemoMode = -1;
  r.win.Key(66);
  r.Read();
  EXPECT_EQ(r.text, "b");
  EXPECT_EQ(r.LinesLeft(), 1u);
}

// A base width of 1000 becomes 3000, and the step itself still ends as Enter.
TEST(GetKeyDemo, WidensTheComboForStep324) {
  Reader r;
  r.st.dialog.DemoMode = 1;
  r.st.main.ComboBaseWidth = 1000;
  r.Script({"#324 wide"});
  r.screen.inputAnswers.push_back("ok");
  r.Read();
  EXPECT_EQ(r.combo.width, 3000);
  EXPECT_EQ(r.st.input.PendingKey, 13);
}

}  // namespace

namespace {

// Picture 0 in the table means that none is shown, as for #322. Pictures 5 to 7 move the prompt
// down to 2200; with 2 to 4, or with none, it stays at 100.
TEST(GetKeyDemo, SpecialStepsShowTheirMenuPictureDuringThePrompt) {
  struct Case { const char* line; int picture; int y; };
  const Case kCases[] = {{"#310Dep", 7, 2200}, {"#311Disp", 3, 100}, {"#332Edit", 2, 100},
                         {"#334Form", 4, 100}, {"#335Print", 5, 2200}, {"#336Spec", 6, 2200},
                         {"#337Dep", 7, 2200}, {"#322Scale", 0, 100}};
  for (const Case& c : kCases) {
    Reader r;
    r.st.dialog.DemoMode = 1;
    r.Script({c.line});
    r.screen.inputAnswers.push_back("ok");
    r.Read();
    ASSERT_EQ(r.screen.picturesAtPrompt.size(), 1u) << c.line;
    std::set<int> expected;
    if (c.picture) expected.insert(c.picture);
    EXPECT_EQ(r.screen.picturesAtPrompt[0], expected) << c.line;
    EXPECT_EQ(r.screen.inputsAsked[0].y, c.y) << c.line;
    EXPECT_TRUE(r.win.picturesShown.empty()) << c.line;
  }
}

}  // namespace
