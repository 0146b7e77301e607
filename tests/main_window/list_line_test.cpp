// A list line made from the editor's panel, shown on the panel again and made anew, comes
// out as it went in, for every billing instruction and mark, for groups and insurers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "clients/client_list.h"
#include "clients/list_editor.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "main_window/edit_prompt.h"
#include "support/fake_list_panel.h"
#include "support/recording_combo.h"

namespace {

// The parts of the program's state these tests use: frame's own, the client list and the calendar's
// main state.
struct TestState : frame::FrameState {
  clients::ClientList clients;
  frame::MainState main;
};

using Panel = testing_support::FakeListPanel;

struct Kind {
  const char* name;
  std::string names, code, head, mark;
};

TEST(ListLine, RoundTripsThroughThePanel) {
  const std::string f0 = base::Chr(240);
  const std::vector<Kind> kinds = {
      {"client", "Le=Roy, Ann 555-0100", "LEROYA", "", ""},
      {"group", " LEROYA, DOEJ=X", "GP:LEROY", "GROUP LE=ROYS,", f0},
      {"insurer", "Blue = Shield 555-0199", "@BLUESH", "", ""},
  };
  for (const Kind& k : kinds) {
    for (int billing = 0; billing <= 3; ++billing) {
      for (bool include : {true, false}) {
        for (bool closed : {false, true}) {
          SCOPED_TRACE(std::string(k.name) + " billing " + std::to_string(billing) + (include ? " include" : "") +
                       (closed ? " closed" : ""));
          const std::string line = clients::ComposeListLine(k.names, billing, k.code, include, closed, k.head, k.mark);
          ASSERT_EQ(line.find('='), std::string::npos) << line;

          TestState st;
          base::InitTextTables(st.tables);
          testing_support::RecordingCombo combo;
          st.clients.combo = &combo;
          st.clients.cboClients = {line + "=" + k.code};
          st.clients.EditListIndex = 0;
          Panel panel;
          panel.billing = -1;  // so that a box the entry leaves unset shows
          panel.include = false;
          EXPECT_TRUE(main_window::ShowListEntry(st.clients, st.main, st.input, panel));
          EXPECT_EQ(combo.text, k.code);
          EXPECT_EQ(panel.billing, billing);
          EXPECT_EQ(panel.closed, closed);
          // A closed account is never in the printout, whatever the box showed.
          EXPECT_EQ(panel.include, include && !closed);
          const clients::ListEditorFields& f = st.clients.listEditor;
          const std::string again =
              clients::ComposeListLine(panel.names, panel.billing, combo.text, panel.include, panel.closed,
                                       f.GroupEntryHead, f.GroupEntryMark);
          EXPECT_EQ(again, line);
        }
      }
    }
  }
}

}  // namespace
