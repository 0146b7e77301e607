// A calendar view that keeps what the logic drew: box texts, colours and positions, the time
// labels, menu items and captions. Rows stand 240 twips apart from 840; boxes are 240 high.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "main_window/calendar_view.h"

namespace main_window_test {

class FakeCalendarView : public main_window::CalendarView {
 public:
  static constexpr int kRowTop = 840, kRowHeight = 240, kBoxWidth = 1200, kScaleWidth = 9750;

  struct Box {
    std::string text;
    uint32_t textColour = 0, back = 0;
    int top = 0, left = 0, width = kBoxWidth;
    bool visible = true;
  };
  std::array<Box, 120> boxes;
  std::array<std::string, 17> timeLabels;
  std::map<std::pair<std::string, int>, std::pair<std::string, bool>> menuItems;
  std::map<std::pair<std::string, int>, bool> menuEnabled;
  std::map<std::string, std::string> menuCaptions;
  std::string weekCaption;
  std::array<std::string, 7> weekdayCaptions;
  std::array<int, 7> weekdayLeft{};
  int comboLeft = -1, comboTop = -1;
  std::string comboText;
  int selected = -1;
  int layouts = 0, paints = 0, alertsShown = 0, shows = 0;
  bool alertsVisible = false;

  FakeCalendarView() {
    for (int i = 0; i < 119; ++i) {
      boxes[static_cast<size_t>(i)].top = kRowTop + kRowHeight * (i / 7);
      boxes[static_cast<size_t>(i)].left = 600 + 1320 * (i % 7);
    }
  }
  Box& At(int column, int row) { return boxes[static_cast<size_t>(row * 7 + column - 1)]; }

  void SetBoxText(int box, const std::string& text) override { boxes[static_cast<size_t>(box)].text = text; }
  std::string BoxText(int box) const override { return boxes[static_cast<size_t>(box)].text; }
  void SetBoxColours(int box, uint32_t text, uint32_t back) override {
    boxes[static_cast<size_t>(box)].textColour = text;
    boxes[static_cast<size_t>(box)].back = back;
  }
  int BoxTop(int box) const override { return boxes[static_cast<size_t>(box)].top; }
  void SetBoxTop(int box, int top) override { boxes[static_cast<size_t>(box)].top = top; }
  int BoxLeft(int box) const override { return boxes[static_cast<size_t>(box)].left; }
  int BoxWidth(int box) const override { return boxes[static_cast<size_t>(box)].width; }
  int BoxHeight(int) const override { return kRowHeight; }
  void SetBoxColumn(int box, int left, int width) override {
    boxes[static_cast<size_t>(box)].left = left;
    boxes[static_cast<size_t>(box)].width = width;
  }
  void SetBoxVisible(int box, bool visible) override { boxes[static_cast<size_t>(box)].visible = visible; }
  void SetTimeLabel(int row, const std::string& caption) override { timeLabels[static_cast<size_t>(row)] = caption; }
  int TimeLabelTop(int row) const override { return kRowTop + kRowHeight * row; }
  int TimeLabelWidth(int) const override { return 495; }
  void SetMenuItem(const std::string& name, int index, const std::string& caption, bool visible) override {
    menuItems[{name, index}] = {caption, visible};
  }
  void SetMenuItemEnabled(const std::string& name, int index, bool enabled) override {
    menuEnabled[{name, index}] = enabled;
  }
  void SetMenuCaption(const std::string& name, const std::string& caption) override { menuCaptions[name] = caption; }
  void SetWeekCaption(const std::string& caption) override { weekCaption = caption; }
  void SetWeekdayCaption(int c, const std::string& caption) override { weekdayCaptions[static_cast<size_t>(c)] = caption; }
  void SetWeekdayColumn(int c, int left, int) override { weekdayLeft[static_cast<size_t>(c)] = left; }
  int ScaleWidth() const override { return kScaleWidth; }
  void LayOutFrame(int) override { ++layouts; }
  void PaintColours(const frame::CalendarColours&) override { ++paints; }
  std::vector<std::pair<std::string, bool>> alertLines;  // text, due
  void ClearAlertLines() override { alertLines.clear(); }
  void AddAlertLine(const std::string& text, bool due) override { alertLines.emplace_back(text, due); }
  void SetAlertsVisible(bool visible) override {
    alertsVisible = visible;
    if (visible) ++alertsShown;
  }
  int ComboTop() const override { return comboTop; }
  int ComboLeft() const override { return comboLeft; }
  void SetComboText(const std::string& text) override { comboText = text; }
  void PlaceCombo(int left, int top) override {
    comboLeft = left;
    comboTop = top;
  }
  void SelectBox(int box) override { selected = box; }
  void ShowWindow() override { ++shows; }
  // The box handlers: what they do is up to the test (the window's selection move, say).
  std::vector<int> focused, clicked;
  std::function<void(int)> onGotFocus;
  void BoxGotFocus(int box) override {
    focused.push_back(box);
    if (onGotFocus) onGotFocus(box);
  }
  void BoxClick(int box) override { clicked.push_back(box); }
  std::map<std::string, bool> menuVisible, singleMenuEnabled;
  std::map<std::pair<std::string, int>, bool> menuChecked;
  void SetMenuVisible(const std::string& name, bool visible) override { menuVisible[name] = visible; }
  void SetMenuEnabled(const std::string& name, bool enabled) override { singleMenuEnabled[name] = enabled; }
  void SetMenuChecked(const std::string& name, int index, bool checked) override {
    menuChecked[{name, index}] = checked;
  }
};

}  // namespace main_window_test
