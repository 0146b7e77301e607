// The screen colours as every painting routine reads them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace frame {

struct ColourState {
  // Colour values 00BBGGRR (blue, green, red bytes), entries 0..32; see colour_scheme.h.
  std::array<uint32_t, 33> ColourTable{};
  // Width of a day column of the main window, as PaintCalendarColors last worked it out.
  int16_t DayWidth = 0;
  // The command loop's first day column to redraw (0 counts as 1).
  int16_t FirstDayToRedraw = 1;
  // Set by the main window: repaints its fixed parts and cells from ColourTable. Called at
  // the end of every ApplyColorScheme, after the Procedure menu captions were refreshed.
  std::function<void()> Repaint;

  // The window that paints from ColourTable: repaint paints it at the end of every scheme change.
  void SetRepaint(std::function<void()> repaint) { Repaint = std::move(repaint); }
  // No window paints from ColourTable any more: a scheme change only fills the table.
  void ClearRepaint() { Repaint = nullptr; }
};

}  // namespace frame
