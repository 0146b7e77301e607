#pragma once

// A program state on the deposit screen over a temporary data folder, with a scripted screen
// whose dialog box also leaves a typed answer and notes the date labels shown beside each
// box; helpers that save fixture deposits and read the index records back from the files.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "deposits/deposit_days.h"
#include "deposits/deposit_store.h"
#include "record_editor/editor_state.h"
#include "support/temp_folder.h"
#include "support/typing_screen.h"

namespace testing_support {

using Checks = std::vector<std::pair<double, std::string>>;

class LabelScreen : public TypingScreen {
 public:
  LabelScreen(AppState& st) : TypingScreen(st.dialog), st_(st) {}
  // The captions of the shown date labels 1 to 31 and the tops of labels 32 to 34, as each
  // dialog box found them.
  std::vector<std::vector<std::string>> datesAtDialog;
  std::vector<std::vector<int>> monthButtonTopsAtDialog;
  // Button captions 1 and 2 as each dialog box found them.
  std::vector<std::vector<std::string>> captionsAtDialog;
  void RunDialogBox(frame::DialogArgs& args) override {
    captionsAtDialog.push_back({st_.dialog.DialogCaptions[1], st_.dialog.DialogCaptions[2]});
    std::vector<std::string> dates;
    std::vector<int> tops;
    for (int i = 1; i <= 31; ++i)
      if (st_.kevra.DATELABEL[static_cast<size_t>(i)].shown) dates.push_back(st_.kevra.DATELABEL[static_cast<size_t>(i)].caption);
    for (int i = 32; i <= 34; ++i)
      if (st_.kevra.DATELABEL[static_cast<size_t>(i)].shown) tops.push_back(st_.kevra.DATELABEL[static_cast<size_t>(i)].top);
    datesAtDialog.push_back(dates);
    monthButtonTopsAtDialog.push_back(tops);
    TypingScreen::RunDialogBox(args);
  }

 private:
  AppState& st_;
};

// An answer of the program's box as the box gives it ("Y", "N", "1", ...).
inline DialogAnswer Said(const std::string& text) { return {text, 0, 0}; }
// A click on button n of a box with buttons of its own: the box answers with the number.
inline DialogAnswer Pick(int n) { return {std::to_string(n), 0, static_cast<int16_t>(n)}; }

class DepositDaysFixture : public ::testing::Test {
 protected:
  DepositDaysFixture() {
    st.screen = &screen;
    st.settings.DataFolder = folder;
    st.settings.ProgramFolder = program.path();
    base::InitTextTables(st.tables);
    st.tables.StartWeekDate() = "3/1/2005";
    st.editor.FileEditMode = record_editor::kEditDeposit;
    st.kevra.width = 15360;
    st.kevra.height = 11000;
    st.kevra.scroll_entries.Resize(2, 3);
    st.kevra.scroll_entries.colWidths = {700, 3000, 11000};
  }

  // The current deposit: these entries, then the empty entry after them.
  void Entries(const Checks& checks) {
    auto& d = st.deposits;
    for (size_t k = 0; k < d.CheckAmounts.size(); ++k) {
      d.CheckAmounts[k] = 0;
      d.CheckTexts[k].clear();
    }
    int i = 1;
    for (const auto& [amount, text] : checks) {
      d.CheckAmounts[static_cast<size_t>(i)] = amount;
      d.CheckTexts[static_cast<size_t>(i)] = text;
      ++i;
    }
    d.EditEntryCount = static_cast<int16_t>(checks.size() + 1);
  }
  // The entries 1 .. EditEntryCount that hold an amount or a text.
  Checks Current() const {
    Checks v;
    const auto& d = st.deposits;
    for (int i = 1; i <= d.EditEntryCount; ++i) {
      const auto k = static_cast<size_t>(i);
      if (d.CheckAmounts[k] != 0 || !d.CheckTexts[k].empty()) v.emplace_back(d.CheckAmounts[k], std::string(d.CheckTexts[k]));
    }
    return v;
  }
  // A deposit saved in the files as the program saves one.
  void SaveDay(int16_t month, int16_t day, int16_t year, const Checks& checks) {
    Entries(checks);
    ASSERT_TRUE(deposits::SaveDayDeposit(st.deposits, *st.screen, st.settings, 1, month, day, year,
                                         static_cast<int16_t>(checks.size()))
                    .save.io);
    Entries({});
    st.deposits.EditEntryCount = 0;
  }
  std::string Index(int yy = 5) const { return FileBytes(folder + "checks0" + std::to_string(yy) + ".dir"); }
  std::string Data(int yy = 5) const { return FileBytes(folder + "checks0" + std::to_string(yy) + ".dat"); }
  deposits::DayIndexRecord Record(int dayNumber, int yy = 5) const {
    const std::string idx = Index(yy);
    if (idx.size() < static_cast<size_t>(dayNumber) * 6) return {};
    return deposits::DecodeIndexRecord(idx.data() + (dayNumber - 1) * 6);
  }

  TempFolder temp{"kevra_depsave"};
  TempFolder program{"kevra_depsave_prog"};
  const std::string folder = temp.path();
  AppState st;
  LabelScreen screen{st};
};

}  // namespace testing_support
