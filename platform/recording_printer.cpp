#include "platform/recording_printer.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"

namespace platform {

namespace {
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
}  // namespace

RecordingPrinter::RecordingPrinter(int pageWidth, int pageHeight) : pageWidth_(pageWidth), pageHeight_(pageHeight) {}

void RecordingPrinter::SetFontName(const std::string& name) {
  fontName_ = name;
  Call c;
  c.op = "font";
  c.text = name;
  c.size = fontSize_;
  calls.push_back(c);
}

bool RecordingPrinter::FontExists(const std::string& name) const { return installedFonts.count(Lower(name)) > 0; }

int RecordingPrinter::TextWidth(const std::string& text) const {
  return static_cast<int>(std::lround(static_cast<double>(text.size()) * fontSize_ * 20.0 * 0.6));
}

int RecordingPrinter::TextHeight(const std::string&) const {
  return static_cast<int>(std::lround(fontSize_ * 20.0 * 1.2));
}

void RecordingPrinter::PrintText(const std::string& text, bool endLine) {
  Call c;
  c.op = "text";
  c.text = text;
  c.x = x_;
  c.y = y_;
  c.flag = endLine;
  c.size = fontSize_;
  calls.push_back(c);
  pageHasInk_ = true;
  if (endLine) {
    x_ = 0;
    y_ += TextHeight(text);
  } else {
    x_ += TextWidth(text);
  }
}

void RecordingPrinter::DrawLine(int x1, int y1, int x2, int y2) {
  calls.push_back({"line", "", x1, y1, x2, y2, false, fontSize_});
  pageHasInk_ = true;
  x_ = x2;
  y_ = y2;
}

void RecordingPrinter::DrawBox(int x1, int y1, int x2, int y2, bool filled) {
  calls.push_back({"box", "", x1, y1, x2, y2, filled, fontSize_});
  pageHasInk_ = true;
  x_ = x2;
  y_ = y2;
}

bool RecordingPrinter::DrawPicture(const std::string& path, int x, int y, int width, int height) {
  bool ok = FileExists(path);
  calls.push_back({"picture", path, x, y, x + width, y + height, ok, fontSize_});
  if (ok) pageHasInk_ = true;
  return ok;
}

void RecordingPrinter::NewPage() {
  calls.push_back({"newpage", "", 0, 0, 0, 0, false, fontSize_});
  x_ = 0;
  y_ = 0;
  pageHasInk_ = false;
}

bool RecordingPrinter::EndDoc() {
  calls.push_back({"enddoc", "", 0, 0, 0, 0, false, fontSize_});
  x_ = 0;
  y_ = 0;
  pageHasInk_ = false;
  if (failEndDoc) {
    error_ = "The printer did not accept the document.";
    return false;
  }
  return true;
}

void RecordingPrinter::KillDoc() {
  calls.push_back({"killdoc", "", 0, 0, 0, 0, false, fontSize_});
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
    if (c.op == "text" || c.op == "line" || c.op == "box" || (c.op == "picture" && c.flag)) ink = true;
    if (c.op == "newpage") {
      ++pages;
      ink = false;
    } else if (c.op == "enddoc") {
      if (ink) ++pages;
      ink = false;
    } else if (c.op == "killdoc") {
      ink = false;
    }
  }
  return pages;
}

int RecordingPrinter::CallCount(const std::string& op) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
}

}  // namespace platform
