// The printer as the print engine and the text viewer use it: a page measured in twips
// (1/1440 inch) with a current position, a current font, text, lines, boxes, pictures, and
// page and document control. Texts are Windows-1252 bytes, as everywhere in the program.
//
// Two devices implement it: one paints on a real printer or a PDF file (printer_qt.h), one
// records every call so that tests can see what would have been printed (recording_printer.h).
#pragma once

#include <string>

namespace platform {

// What went wrong with the last operations, as the print engine sorts it: the printer was
// busy (the operation did not happen and may be tried again), it refused a value (a font,
// size, style, position or orientation it does not accept; the old value stays), or the
// output failed (ErrorText says why).
enum class PrinterFault { kNone, kBusy, kRefused, kFailed };

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;

  // Printable area of the page, in twips, measured from its top-left printable corner.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;

  // The current position: where the next text starts (its top edge) and where lines and
  // boxes are measured from.
  virtual int CurrentX() const = 0;
  virtual int CurrentY() const = 0;
  virtual void SetCurrentX(int twips) = 0;
  virtual void SetCurrentY(int twips) = 0;

  // The current font. A name that no installed font answers to keeps the name (so a caller
  // can read it back) but prints in the device's fallback; FontExists tells the truth.
  virtual std::string FontName() const = 0;
  virtual void SetFontName(const std::string& name) = 0;
  virtual double FontSize() const = 0;  // points
  virtual void SetFontSize(double points) = 0;
  virtual bool FontBold() const = 0;
  virtual void SetFontBold(bool on) = 0;
  virtual bool FontItalic() const = 0;
  virtual void SetFontItalic(bool on) = 0;
  virtual bool FontUnderline() const = 0;
  virtual void SetFontUnderline(bool on) = 0;
  // Whether a font of that family is installed (or the system names a metric twin for it).
  virtual bool FontExists(const std::string& name) const = 0;

  // Size of a text in the current font, in twips.
  virtual int TextWidth(const std::string& text) const = 0;
  virtual int TextHeight(const std::string& text) const = 0;

  // Prints `text` at the current position and moves the position to the end of it. With
  // `endLine` the position then goes to the start of the next line (x 0, y + line height).
  virtual void PrintText(const std::string& text, bool endLine) = 0;
  // A straight line, and a rectangle (outlined, or filled with the line colour).
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
  virtual void DrawBox(int x1, int y1, int x2, int y2, bool filled) = 0;
  virtual void SetLineWidth(int twips) = 0;
  // The colour (0xRRGGBB) of the texts, lines and boxes drawn from now on; black at first.
  virtual void SetInk(unsigned rgb) = 0;
  // Paints the picture file scaled into the given rectangle; false when it cannot be read.
  virtual bool DrawPicture(const std::string& path, int x, int y, int width, int height) = 0;

  // Ends the page (the position goes back to the top-left corner).
  virtual void NewPage() = 0;
  // Ends the document: the pages go to the printer (or the file). Returns false when the
  // output could not be produced; ErrorText then says why.
  virtual bool EndDoc() = 0;
  // Drops the document being built without printing it.
  virtual void KillDoc() = 0;
  virtual std::string ErrorText() const = 0;

  // The worst fault since the last call, cleared by the call (a busy printer counts over a
  // refusal, a failure over both).
  virtual PrinterFault TakeFault() = 0;

  // 1 portrait, 2 landscape. A change applies to the next page that is started; a page
  // already holding ink keeps the orientation it began with.
  virtual int Orientation() const = 0;
  virtual void SetOrientation(int orientation) = 0;
  // The paper size in inches (portrait measures), for the pages started from now on.
  virtual void SetPageSize(double widthInches, double heightInches) = 0;
  // The printer's own column tab: moves the current X to the start of character cell
  // `column` (from 1) of the current font, cells being the width of "0".
  virtual void ColumnTab(int column) = 0;
  // Ends the output of one print command: a device that collects every job of a command in
  // one file writes it now. Returns false when that fails (ErrorText says why).
  virtual bool Close() { return true; }
  // The file the output went to when the device prints into a file and has written one
  // (after Close); empty for a printer or when nothing was written.
  virtual std::string WrittenFile() const { return {}; }
};

}  // namespace platform
