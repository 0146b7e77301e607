// The command loop over the sample practice: a started calendar (week of 15 March 2022, the
// window February and March) on a recording view, and a window that plays the user's part.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "app_state.h"
#include "main_window/calendar_start.h"
#include "main_window/fake_calendar_view.h"
#include "main_window/key_reader.h"
#include "main_window/loop_state.h"
#include "platform/paths.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"
#include "support/fake_list_panel.h"
#include "support/sample_practice.h"
#include "support/start_parts_of.h"

namespace main_window_test {

// While a wait waits, the scripted events run one by one until what it waits for holds.
// With no event left it ends the program, so a wrong wait ends the test instead of hanging
// it. `next` (when set) makes events on demand instead of the queue.
class ScriptedHost : public main_window::KeyReaderHost {
 public:
  explicit ScriptedHost(AppState& st) : st_(st) {}
  std::deque<std::function<void()>> events;
  std::function<bool()> next;  // runs one event; false when there are no more
  std::function<void()> onYield;
  int waits = 0, yields = 0, rebuilt = 0;
  std::vector<std::string> longTexts;

  void WaitFor(const std::function<bool()>& ready) override {
    ++waits;
    while (!ready()) {
      if (next) {
        if (!next()) {
          st_.input.RequestEnd();
          return;
        }
        continue;
      }
      if (events.empty()) {
        st_.input.RequestEnd();
        return;
      }
      auto e = events.front();
      events.pop_front();
      e();
    }
  }
  void YieldOnce() override {
    ++yields;
    if (onYield) onYield();
  }
  bool DeleteClientVisible() const override { return false; }
  bool CodeFieldVisible() const override { return false; }
  std::string CodeFieldText() const override { return {}; }
  void ShowMenuPicture(int, bool) override {}
  void FinishDemonstration() override {}
  bool ShowLongText(const std::string&, const std::string& text) override {
    longTexts.push_back(text);
    return true;
  }
  void RebuildWindow() override { ++rebuilt; }
  testing_support::FakeListPanel listPanel;
  clients::ListEditorPanel& EditorPanel() override { return listPanel; }

  // A key-down as the window's handler receives it (Windows virtual-key code).
  void Key(int vk, int shift = 0) {
    events.push_back([this, vk, shift] { st_.input.PostKey(vk, shift); });
  }
  // A command as a menu item posts it.
  void Command(int16_t code, int16_t choice = 0) {
    events.push_back([this, code, choice] {
      st_.input.PostCommandCode(code);
      st_.main.CommandChoice = choice;
      if (st_.input.PendingKey == 0 || st_.input.PendingKey > 256) st_.input.PostKeyCode(1);
    });
  }

 private:
  AppState& st_;
};

// The sample practice copied into a temporary program folder and started on the week of
// Monday 14 March 2022; the view moves the selection as the window's focus handler does.
class StartedCalendar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::SeedSamplePractice(folder));
    st.settings.ProgramFolder = folder;
    st.screen = &screen;
    st.main.View = &view;
    st.clients.combo = &view.combo;
    st.clock.SetFixed(base::DateTime{2022, 3, 16, 9, 0, 0, 4});
    view.onGotFocus = [this](int box) {
      if (box != st.main.SelectedSlot) {
        st.main.PreviousSlotBox = st.main.SelectedSlot;
        st.main.SelectedSlot = static_cast<int16_t>(box);
        st.input.PostKeyCode(253);
      }
    };
    ASSERT_TRUE(main_window::StartCalendar(testing_support::StartPartsOf(st), "3/15/2022"));
    screen.messagesShown.clear();
  }
  // The cursor on box `box`, as a pass computes it.
  void Select(int box) {
    st.main.SelectedSlot = static_cast<int16_t>(box);
    st.main.CursorSlot = static_cast<int16_t>(box / 7);
    st.main.CursorColumn = static_cast<int16_t>(box % 7 + 1);
    st.main.CursorDay =
        static_cast<int16_t>(st.main.WeekStartDay + st.main.CursorColumn - 1 + st.grid.GridDayOffset);
  }
  bool Told(const std::string& part) const {
    for (const auto& m : screen.messagesShown)
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }

  testing_support::TempFolder temp{"kevra_loop"};
  const std::string folder = temp.path();
  AppState st;
  testing_support::ScriptedScreen screen;
  FakeCalendarView view;
  ScriptedHost host{st};
  main_window::LoopState loop;
};

}  // namespace main_window_test
