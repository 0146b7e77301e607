// What the calendar logic (time slots, cells, the week display) draws on: the controls of the
// calendar window as plain operations. Positions and sizes are twips of the designed window.
// The Qt window implements it; tests use a recording one. The client combo is the state's
// ClientList::combo; the menus are the window's MenuControls.
#pragma once

#include <cstdint>
#include <string>

#include "frame/colour_scheme.h"
#include "frame/menu_controls.h"

namespace frame {

class CalendarView : public MenuControls {
 public:
  virtual ~CalendarView() = default;

  // Appointment boxes appt(0..119); 119 is the hidden template box.
  virtual void SetBoxText(int box, const std::string& text) = 0;
  virtual std::string BoxText(int box) const = 0;
  virtual void SetBoxColours(int box, uint32_t text, uint32_t back) = 0;
  virtual int BoxTop(int box) const = 0;
  virtual void SetBoxTop(int box, int top) = 0;
  virtual int BoxLeft(int box) const = 0;
  virtual int BoxWidth(int box) const = 0;
  virtual int BoxHeight(int box) const = 0;
  virtual void SetBoxColumn(int box, int left, int width) = 0;
  virtual void SetBoxVisible(int box, bool visible) = 0;

  // Time labels timelabel(0..16) at the left of the rows.
  virtual void SetTimeLabel(int row, const std::string& caption) = 0;
  virtual int TimeLabelTop(int row) const = 0;
  virtual int TimeLabelWidth(int row) const = 0;

  // Builds the Users menu again from the settings' user items (none in most tests).
  virtual void RefreshUsersMenu() {}

  // The week caption Label2 and the weekday headings Weekday(0..6).
  virtual void SetWeekCaption(const std::string& caption) = 0;
  virtual void SetWeekdayCaption(int column0, const std::string& caption) = 0;
  virtual void SetWeekdayColumn(int column0, int left, int width) = 0;

  // The window's inner width; the frame laid out around the day columns (the bands, the
  // strip right of Sunday from `rightStripLeft`, the prompt lines); the colours painted.
  virtual int ScaleWidth() const = 0;
  virtual void LayOutFrame(int rightStripLeft) = 0;
  virtual void PaintColours(const frame::CalendarColours& colours) = 0;
  virtual void SetAlertsVisible(bool visible) = 0;
  // Lines of the alert panel: emptied, then one line at a time, red when due, else blue.
  virtual void ClearAlertLines() = 0;
  virtual void AddAlertLine(const std::string& text, bool due) = 0;

  // Shows or hides the client combo where it stands (Place shows it at a new place).
  virtual void SetComboVisible(bool visible) = 0;
  // Writes the window's picture, as it stands now, into a PNG file at `path`; its size comes
  // back in twips. False when no picture could be made.
  virtual bool SaveWindowPicture(const std::string& path, int& widthTwips, int& heightTwips) = 0;

  // The box focus steps for a fresh selection of `box`.
  virtual void SelectBox(int box) = 0;
  virtual void ShowWindow() = 0;
  // Hides the window (the demonstration's full-screen form stands alone).
  virtual void HideWindow() {}

  // The box handlers that the command loop runs directly: the focus handler moves the
  // selection to the box (posting 253 when it moved), the click handler notes a click on it.
  virtual void BoxGotFocus(int box) = 0;
  virtual void BoxClick(int box) = 0;
};

}  // namespace frame
