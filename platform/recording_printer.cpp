/*
 * Stands in for a printer by appending print and page calls to one record, calls, while keeping
 * the position, font and page state that a real device would answer with. Calls that can be held
 * up ask Busy first, so a dropped call leaves neither a record nor a change. Refusals go through
 * Fault and wait there until TakeFault collects them. Ink ties the page state to the record:
 * NewPage and EndDoc store what it noted, and PrintedLines, PageCount and PageOrientations work
 * their answers out afterwards from the record alone.
 */
#include "platform/recording_printer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/files.h"

namespace platform {

namespace {
// Folds ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
}  // namespace

RecordingPrinter::RecordingPrinter(int pageWidth, int pageHeight) : pageWidth_(pageWidth), pageHeight_(pageHeight) {}

// With busyCalls at 2, two calls report kBusy and return true, and the third goes through.
bool RecordingPrinter::Busy() {
  if (busyCalls <= 0) return false;
  --busyCalls;
  Fault(PrinterFault::kBusy);
  return true;
}

void RecordingPrinter::Fault(PrinterFault f) {
  // The highest fault since the last TakeFault wins, so this relies on PrinterFault listing its
  // values in rising order of severity.
  if (static_cast<int>(f) > static_cast<int>(fault_)) fault_ = f;
}

PrinterFault RecordingPrinter::TakeFault() {
  PrinterFault f = fault_;
  fault_ = PrinterFault::kNone;
  return f;
}

void RecordingPrinter::Ink() {
  // The first ink fixes the page's orientation; a SetOrientation after it counts for the next
  // page.
  if (!pageHasInk_) pageOrientation_ = orientation_;
  pageHasInk_ = true;
}

void RecordingPrinter::SetCurrentX(int twips) {
  // Busy comes first, so even an ignored position uses up one busy call; ignoring takes precedence
  // over refusing.
  if (Busy() || ignoreX) return;
  if (refuseX) return Fault(PrinterFault::kRefused);
  x_ = twips;
}

void RecordingPrinter::SetCurrentY(int twips) {
  if (Busy() || ignoreY) return;
  if (refuseY) return Fault(PrinterFault::kRefused);
  y_ = twips;
}

void RecordingPrinter::SetFontName(const std::string& name) {
  if (Busy()) return;
  // The name is kept and recorded before the check, so a refused font still shows in the record.
  fontName_ = name;
  Add("font").text = name;
  if (!FontExists(name)) Fault(PrinterFault::kRefused);
}

void RecordingPrinter::SetFontSize(double points) {
  if (Busy()) return;
  // Sizes are matched exactly as doubles; 9.75 in refusedSizes does not refuse 9.7.
  if (points <= 0 || refusedSizes.count(points) > 0) return Fault(PrinterFault::kRefused);
  fontSize_ = points;
}

void RecordingPrinter::SetFontBold(bool on) {
  if (Busy()) return;
  if (refuseBold) return Fault(PrinterFault::kRefused);
  bold_ = on;
}

void RecordingPrinter::SetFontItalic(bool on) {
  if (Busy()) return;
  if (refuseItalic) return Fault(PrinterFault::kRefused);
  italic_ = on;
}

void RecordingPrinter::SetOrientation(int orientation) {
  if (Busy()) return;
  if (refuseOrientation || (orientation != 1 && orientation != 2)) return Fault(PrinterFault::kRefused);
  orientation_ = orientation;
  Add("orientation", orientation);
}

void RecordingPrinter::SetPageSize(double widthInches, double heightInches) {
  if (widthInches <= 0 || heightInches <= 0) return Fault(PrinterFault::kRefused);
  // The printable area leaves out 360 twips, a quarter inch, at each edge: Letter, 8.5 by 11
  // inches, gives 11520 by 15120, the constructor's defaults. The record below gets the full paper
  // size instead.
  pageWidth_ = static_cast<int>(std::lround(widthInches * 1440)) - 2 * 360;
  pageHeight_ = static_cast<int>(std::lround(heightInches * 1440)) - 2 * 360;
  Add("pagesize", static_cast<int>(std::lround(widthInches * 1440)), static_cast<int>(std::lround(heightInches * 1440)));
}

void RecordingPrinter::ColumnTab(int column) {
  if (Busy()) return;
  // Columns count from 1 and anything lower lands at 0. At 10 points a column is 120 twips, so
  // column 5 starts at 480.
  x_ = (column < 1 ? 0 : column - 1) * TextWidth("0");
  Add("tab", x_, y_, column).text = fontName_;
}

bool RecordingPrinter::Close() {
  Add("close");
  return true;
}

// Only the name asked for is folded, so entries in installedFonts must be in lower case to be
// found.
bool RecordingPrinter::FontExists(const std::string& name) const { return installedFonts.count(Lower(name)) > 0; }

int RecordingPrinter::TextWidth(const std::string& text) const {
  // A point is 20 twips, so three characters at 10 points are 360 twips wide. The length counts
  // bytes.
  return static_cast<int>(std::lround(static_cast<double>(text.size()) * fontSize_ * 20.0 * 0.6));
}

int RecordingPrinter::TextHeight(const std::string&) const {
  return static_cast<int>(std::lround(fontSize_ * 20.0 * 1.2));
}

void RecordingPrinter::PrintText(const std::string& text, bool endLine) {
  if (Busy()) return;
  // Recorded before the position moves, so x and y tell where the text starts. The reference stays
  // valid because nothing else is added meanwhile.
  Call& c = Add("text", x_, y_, 0, 0, endLine);
  c.text = text;
  c.bold = bold_;
  c.italic = italic_;
  if (!text.empty()) Ink();  // an empty text leaves no ink
  if (endLine) {
    x_ = 0;
    y_ += TextHeight(text);
  } else {
    x_ += TextWidth(text);
  }
}

void RecordingPrinter::DrawLine(int x1, int y1, int x2, int y2) {
  Add("line", x1, y1, x2, y2);
  Ink();
  x_ = x2;
  y_ = y2;
}

void RecordingPrinter::DrawBox(int x1, int y1, int x2, int y2, bool filled) {
  Add("box", x1, y1, x2, y2, filled);
  Ink();
  x_ = x2;
  y_ = y2;
}

bool RecordingPrinter::DrawPicture(const std::string& path, int x, int y, int width, int height) {
  bool ok = FileExists(path);
  // The flag tells whether the file was there, which PageCount needs to know if the picture left
  // ink. Unlike a line or box, a picture leaves the current position alone.
  Add("picture", x, y, x + width, y + height, ok).text = path;
  if (ok) Ink();
  return ok;
}

void RecordingPrinter::NewPage() {
  if (Busy()) return;
  // A page without ink is recorded as 0, which PageOrientations skips; real orientations are 1 or
  // 2.
  Add("newpage", pageHasInk_ ? pageOrientation_ : 0);
  x_ = 0;
  y_ = 0;
  pageHasInk_ = false;
}

bool RecordingPrinter::EndDoc() {
  if (Busy()) return false;
  Add("enddoc", pageHasInk_ ? pageOrientation_ : 0);
  x_ = 0;
  y_ = 0;
  pageHasInk_ = false;
  // The failure comes after the record and the reset, so a document that fails still counts in
  // PageCount and the next starts at the top.
  if (failEndDoc) {
    error_ = "The printer did not accept the document.";
    Fault(PrinterFault::kFailed);
    return false;
  }
  return true;
}

void RecordingPrinter::KillDoc() {
  Add("killdoc");
  x_ = 0;
  y_ = 0;
  pageHasInk_ = false;
}

std::vector<std::string> RecordingPrinter::PrintedLines() const {
  std::vector<std::string> lines;
  std::string cur;
  bool open = false;
  for (const Call& c : calls) {
    if (c.op != "text") continue;
    cur += c.text;
    open = true;
    // Texts "A" and "B", the second ending its line, then an open "C" give "AB" and "C".
    if (c.flag) {
      lines.push_back(cur);
      cur.clear();
      open = false;
    }
  }
  if (open) lines.push_back(cur);
  return lines;
}

int RecordingPrinter::PageCount() const {
  // A page counts when something ended it: NewPage, or EndDoc after ink on the last page.
  int pages = 0;
  bool ink = false;
  for (const Call& c : calls) {
    // These conditions must match the calls that reach Ink, or the count drifts from the recorded
    // orientations.
    if ((c.op == "text" && !c.text.empty()) || c.op == "line" || c.op == "box" || (c.op == "picture" && c.flag)) ink = true;
    if (c.op == "newpage") {
      if (ink) ++pages;
      ink = false;
    } else if (c.op == "enddoc") {
      if (ink) ++pages;
      ink = false;
    } else if (c.op == "killdoc") {
      // Only the unfinished page is dropped; pages ended earlier stay counted.
      ink = false;
    }
  }
  return pages;
}

std::vector<int> RecordingPrinter::PageOrientations() const {
  std::vector<int> out;
  for (const Call& c : calls)
    if ((c.op == "newpage" || c.op == "enddoc") && c.x != 0) out.push_back(c.x);
  return out;
}

int RecordingPrinter::CallCount(const std::string& op) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
}

}  // namespace platform
