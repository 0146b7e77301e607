// The print commands' tests share one practice: a small client list with the marks the
// commands look at, a loaded week, a printer that records and a statement engine that records its runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "platform/recording_printer.h"
#include "printing/print_command.h"
#include "printing/print_test_support.h"
#include "support/app_fixture.h"
#include "support/recording_engine.h"

namespace print_test {

struct ListLine {
  const char* entry;
  const char* file;
};

// Clients first, then the insurers, as the sorted list keeps them.
inline const std::vector<ListLine>& FixtureList() {
  static const std::vector<ListLine> lines = {
      {"ABLE, ANN 555-0100 @S\\ABC", "ABC"},
      {"BAKER, BO @I", "BAKER"},
      {"CLOSED, CY @S**", "CLOSED"},
      {"DOE, JO 555\\@SDOE", "DOE"},
      {"GROUP SMITHS, ABC, BAKER @S\\GP:SMITHS", "GP:SMITHS"},
      {"NOPRINT, NED @S*", "NOPRINT"},
      {"@INS1 INSURANCE CO", "@INS1"},
  };
  return lines;
}

class PrintCommandFixture : public testing_support::AppFixture {
 protected:
  PrintCommandFixture() {
    st.settings.ProgramFolder = folder;
    SetLetterPage(st);
    st.print.Device = &printer;
    SetList(FixtureList());
    st.main.ShownMonth = 3;
    st.main.ShownYear = 2026;
    st.main.NextMonth = 4;
    st.main.CursorDay = 10;
    st.main.CursorSlot = 2;
    engine.Install(st);
  }

  void SetList(const std::vector<ListLine>& lines) {
    clients::ClientList& l = st.clients;
    l.ListCount = 0;
    for (const ListLine& line : lines) {
      ++l.ListCount;
      const size_t i = static_cast<size_t>(l.ListCount);
      l.ListEntries[i] = line.entry;
      l.ListFiles.Set(i, line.file);
      const std::string e = line.entry;
      const size_t end = e.find_first_of(", ");
      l.ListLastNames.Set(i, e.substr(0, end));
    }
  }

  void Cursor(const std::string& text) { st.grid.SlotText(st.main.CursorDay, st.main.CursorSlot) = text; }

  // Runs a command as the menus post it.
  std::string Run(int16_t pending, const std::string& command = "") {
    st.input.PostCommandCode(pending);
    std::string c = command;
    int16_t code = 0;
    printing::PrintCommand(st.PrintCommand(), c, code);
    return c;
  }

  std::vector<int16_t> Modes() const {
    std::vector<int16_t> m;
    for (const auto& c : engine.calls) m.push_back(c.mode);
    return m;
  }
  std::vector<std::string> Selection(size_t call = 0) const {
    return call < engine.calls.size() ? engine.calls[call].selection
                                                  : std::vector<std::string>{};
  }
  // The texts the printer received, each followed by "|".
  std::string Printed() const {
    std::string all;
    for (const auto& c : printer.calls)
      if (c.op == "text" && !c.text.empty()) all += c.text + "|";
    return all;
  }
  // The n-th question's message as the box shows it.
  std::string Asked(size_t n) const { return base::Trim(screen.DialogText(n)); }

  static testing_support::DialogAnswer Says(const std::string& answer) { return {answer, 0, 0}; }

  platform::RecordingPrinter printer;
  testing_support::RecordingEngine engine;
};

}  // namespace print_test
