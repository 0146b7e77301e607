#include "clients/find_client.h"

#include <gtest/gtest.h>

#include "app_state.h"
#include "support/scripted_screen.h"

namespace {

struct Entry {
  std::string last, file;
};

TEST(FindClient, LastNamesFileNamesAndInsurers) {
  const std::vector<Entry> entries = {
      {"Smith", "SMITHJ"}, {"Smithers", "SMITHERS"}, {"Smith", "SMITHA"}, {"@ACME", "@ACME"}, {"Jones", "JONESLONGNAME"}};
  struct Case {
    std::string code;
    int16_t fileNamesOnly;
    std::vector<int> yesNo;  // answers to the insurer question
    int16_t index;
    std::string codeAfter;
    size_t questions;
  };
  const int yes = frame::kAnswerYes, no = frame::kAnswerNo;
  const std::vector<Case> cases = {
      {"smith", 0, {}, 1, "SMITH", 0},             // first in list order
      {"SMI.", 0, {}, 1, "SMI.", 0},               // a prefix
      {"smithers", 1, {}, 2, "SMITHERS", 0},       // file name
      {"SMITHA", 0, {}, 3, "SMITHA", 0},
      {"smith", 1, {}, -1, "SMITH", 0},            // file names only: no last-name match
      {"JONESLONGER", 1, {}, 5, "JONESLONGER", 0}, // the first eight characters
      {"ACME", 0, {yes}, 4, "@ACME", 1},
      {"ACME", 0, {no, no}, -1, "ACME", 2},        // then asked again at the file names
      {"ACME", 1, {yes}, 4, "@ACME", 1},
      {"", 0, {}, -1, "", 0},
      {"nobody", 0, {}, -1, "NOBODY", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " " + std::to_string(c.fileNamesOnly));
    AppState st;
    testing_support::ScriptedScreen screen;
    st.screen = &screen;
    for (size_t i = 0; i < entries.size(); ++i) {
      st.clients.ListLastNames[i + 1] = entries[i].last;
      st.clients.ListFiles[i + 1] = entries[i].file;
    }
    st.clients.ListCount = static_cast<int>(entries.size());
    for (int a : c.yesNo) screen.messageAnswers.push_back(a);
    std::string code = c.code;
    int16_t index = 99;
    clients::FindClient(st, code, index, c.fileNamesOnly);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(code, c.codeAfter);
    ASSERT_EQ(screen.messagesShown.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(screen.messagesShown[0].text, "Is ACME an insurance company?");
    }
  }
}

}  // namespace
