// Records every coded text a report sends to the print engine, for tests of report writers.
#pragma once

#include <string>
#include <vector>

#include "app_state.h"
#include "platform/recording_printer.h"
#include "printing/print_test_support.h"
#include "support/scripted_screen.h"

namespace print_test {

struct SendsFixture {
  testing_support::ScriptedScreen screen;
  AppState st;
  platform::RecordingPrinter rec;
  std::vector<std::string> sent;

  SendsFixture() {
    st.screen = &screen;
    SetLetterPage(st);
    st.print.Device = &rec;
    st.print.SentTextTap = [this](const std::string& t) { sent.push_back(t); };
  }
  std::string Joined(size_t from = 0) const {
    std::string all;
    for (size_t i = from; i < sent.size(); ++i) all += sent[i];
    return all;
  }
};

inline std::string Crs(int n) { return std::string(static_cast<size_t>(n), '\r'); }

// Occurrences of `what` in `text`.
inline int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace print_test
