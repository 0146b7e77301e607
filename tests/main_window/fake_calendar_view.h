// A calendar view that keeps what the logic drew: box texts, colours and positions, the time
// labels, menu items and captions, and (in `combo`, once a test makes it the state's combo) the
// client combo, hidden until a test shows it. Rows stand 240 twips apart from 840; boxes are
// 240 high unless a test makes them taller. Its window picture is a small file (or none).
#pragma once

#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/calendar_view.h"
#include "support/recording_combo.h"

namespace main_window_test {

class FakeCalendarView : public frame::CalendarView {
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
  // Menu states by name and index (-1 for a single item or a whole menu).
  using MenuKey = std::pair<std::string, int>;
  std::map<MenuKey, std::string> menuCaptions;
  std::map<MenuKey, bool> menuVisible, menuEnabled, menuChecked;
  std::string weekCaption;
  std::array<std::string, 7> weekdayCaptions;
  std::array<int, 7> weekdayLeft{};
  testing_support::RecordingCombo combo;
  int selected = -1;
  int layouts = 0, paints = 0, alertsShown = 0, shows = 0;
  bool alertsVisible = false;

  FakeCalendarView() {
    combo.visible = false;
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
  int boxHeight = kRowHeight;
  int BoxHeight(int) const override { return boxHeight; }
  void SetBoxColumn(int box, int left, int width) override {
    boxes[static_cast<size_t>(box)].left = left;
    boxes[static_cast<size_t>(box)].width = width;
  }
  void SetBoxVisible(int box, bool visible) override { boxes[static_cast<size_t>(box)].visible = visible; }
  void SetTimeLabel(int row, const std::string& caption) override { timeLabels[static_cast<size_t>(row)] = caption; }
  int TimeLabelTop(int row) const override { return kRowTop + kRowHeight * row; }
  int TimeLabelWidth(int) const override { return 495; }
  void SetMenuCaption(const frame::MenuRef& item, const std::string& caption) override {
    menuCaptions[{item.name, item.index}] = caption;
  }
  void SetMenuVisible(const frame::MenuRef& item, bool visible) override {
    menuVisible[{item.name, item.index}] = visible;
  }
  void SetMenuEnabled(const frame::MenuRef& item, bool enabled) override {
    menuEnabled[{item.name, item.index}] = enabled;
  }
  void SetMenuChecked(const frame::MenuRef& item, bool checked) override {
    menuChecked[{item.name, item.index}] = checked;
  }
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
  void SetComboVisible(bool visible) override { combo.visible = visible; }
  // The picture: `pictureMade` false makes none; `pictureWritten` false claims one without
  // writing the file (a picture the printer cannot take). Each call notes which boxes and
  // whether the combo were visible at that moment.
  bool pictureMade = true, pictureWritten = true;
  struct Picture {
    std::array<bool, 120> visible{};
    bool comboVisible = false;
    std::string prompt0, prompt1;
  };
  std::vector<Picture> pictures;
  std::function<void(Picture&)> onPicture;
  bool SaveWindowPicture(const std::string& path, int& widthTwips, int& heightTwips) override {
    Picture p;
    for (size_t i = 0; i < boxes.size(); ++i) p.visible[i] = boxes[i].visible;
    p.comboVisible = combo.visible;
    if (onPicture) onPicture(p);
    pictures.push_back(p);
    if (!pictureMade) return false;
    if (pictureWritten) std::ofstream(path, std::ios::binary) << "picture";
    widthTwips = kScaleWidth;
    heightTwips = 6000;
    return true;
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
};

}  // namespace main_window_test
