#include "printing/statement_letterhead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "frame/frame_state.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "frame/settings.h"
#include "statements/statement_state.h"

namespace printing {

using namespace base;

namespace {

constexpr int kDisplayLength = 100;

const std::string& Line(const frame::Settings& settings, int n) { return settings.UserData[static_cast<size_t>(n)]; }

bool EndsWith(const std::string& s, const std::string& tail) { return Right(s, Len(tail)) == tail; }

// The window layout of settings line 22 (the text after the indent number).
bool FullLetterheadCode(const std::string& l22) { return EndsWith(l22, "\\\\"); }
bool NoWindowCode(const std::string& l22) {
  return l22.empty() || l22 == "\\0" || l22 == "N0" || l22 == "\\" || l22 == "0";
}

std::string TabTo(double column) { return "[Tab(" + StrNum(column) + ");"; }

// The tab that puts a name of this length where the signature block puts the provider.
std::string NameTab(int statementIndent, int nameLength, int width) {
  const int col = std::max(1, width - nameLength - 15);
  return TabTo(statementIndent + 1 + col);
}

void Send(const PrintParts& parts, const std::string& text) { PrintCodedText(parts, text); }

}  // namespace

std::string DisplayFormOfLine(const std::string& line) {
  const int brace = InStr(line, "{");
  if (brace >= 3) return Left(Left(line, brace - 1), kDisplayLength);
  return Mid(line, InStr(line, "}") + 1, kDisplayLength);
}

std::string ProviderDisplayName(const frame::Settings& settings) { return DisplayFormOfLine(Line(settings, 1)); }

namespace {

// What one letterhead line sends to the printer, worked out from the line and the settings it
// reads; `text` comes back as the caller's copy of the line is left (an unclosed font part is
// blanked). Returns false when the line sends nothing.
bool LetterheadLineText(const frame::Settings& settings, const std::string& cr, int statementIndent, std::string& text,
                        int16_t width, int16_t align, std::string& out) {
  const std::string nameTab = NameTab(statementIndent, Len(ProviderDisplayName(settings)), width);

  int s = InStr(text, "{");
  const int e = InStr(text, "}");
  std::string display = text, font;
  if (s > 0 && e == 0) {
    // An unclosed font part prints as text.
    text[static_cast<size_t>(s - 1)] = ' ';
    display = text;
    s = 0;
  } else if (s > 0 && e < s) {
    display = Left(text, s - 1);
    font = Mid(text, s);
  } else if (s == 1) {
    font = Mid(text, 1, e);
    display = Mid(text, e + 1);
  } else if (s >= 2) {
    display = Left(text, s - 1);
    font = Mid(text, s, e - s + 1);
  }

  const std::string& l22 = Line(settings, 22);
  const double left = Val(Line(settings, 18)), indent = Val(l22);
  std::string lineTab;
  if ((EndsWith(l22, "\\\\0") || EndsWith(l22, "\\\\")) && !font.empty()) {
    lineTab.clear();
  } else if (left < indent && (EndsWith(l22, "/") || EndsWith(l22, "*") || EndsWith(l22, "@") || EndsWith(l22, "\\"))) {
    double column = 1;
    if (indent >= 1) column = (1 - left) * 10;
    if (EndsWith(l22, "@\\") || EndsWith(l22, "@")) column = (indent - left) * 10;
    lineTab = TabTo(column);
  } else if (!font.empty() || align == kAlignDoubleWindow) {
    lineTab.clear();
  } else {
    lineTab = nameTab;
  }

  if (align == kAlignUnderName) {
    out = nameTab + display + cr;
  } else if (align == kAlignDoubleWindow) {
    out = lineTab + font + display + cr;
  } else if (display.empty()) {
    return false;
  } else if (!font.empty() && Val(Line(settings, 25)) != 4) {
    // No tab: the interpreter centres the text after the font change.
    out = font + display + cr;
  } else {
    const double c = s >= 2 ? std::floor(width / 2.0 - Len(display) / 2.0) : 1;
    out = TabTo(align * c + statementIndent + 1) + font + display + cr;
  }
  return true;
}

// The letterhead is the same for every statement of a run: its lines are worked out once for
// the settings they read and sent again from here.
struct LetterheadMemo {
  struct Entry {
    std::string text, line1, line18, line22, line25, cr;
    int indent = 0;
    int16_t width = 0, align = 0;
    std::string textAfter, out;
    bool sends = false;
  };
  std::vector<Entry> entries;
  static constexpr size_t kMostEntries = 16;

  const Entry& Find(const frame::Settings& settings, const std::string& cr, int indent, const std::string& text,
                    int16_t width, int16_t align) {
    for (const Entry& e : entries)
      if (e.width == width && e.align == align && e.indent == indent && e.text == text && e.cr == cr &&
          e.line1 == Line(settings, 1) && e.line18 == Line(settings, 18) && e.line22 == Line(settings, 22) &&
          e.line25 == Line(settings, 25))
        return e;
    if (entries.size() >= kMostEntries) entries.clear();
    Entry& e = entries.emplace_back();
    e.text = text;
    e.line1 = Line(settings, 1);
    e.line18 = Line(settings, 18);
    e.line22 = Line(settings, 22);
    e.line25 = Line(settings, 25);
    e.cr = cr;
    e.indent = indent;
    e.width = width;
    e.align = align;
    e.textAfter = text;
    e.sends = LetterheadLineText(settings, cr, indent, e.textAfter, width, align, e.out);
    return e;
  }
};

}  // namespace

void PrintLetterheadLine(const PrintParts& parts, std::string& text, const int16_t& width, const int16_t& align) {
  thread_local LetterheadMemo memo;
  const LetterheadMemo::Entry& e =
      memo.Find(parts.frame.settings, parts.frame.tables.CrText, parts.statement.StatementIndent, text, width, align);
  if (text != e.textAfter) text = e.textAfter;
  if (e.sends) Send(parts, e.out);
}

namespace {

// What the top of a statement sends, in order, worked out from the settings it reads; the
// same for every statement of a run.
struct HeaderTexts {
  std::vector<std::string> sends;
  int16_t align = 0;              // as the letterhead leaves it
  size_t phoneMarkAt = SIZE_MAX;  // the send before which the office phone counts as printed
};

HeaderTexts ComposeStatementHeader(const frame::Settings& settings, const std::string& cr, int indent,
                                   int16_t office, int16_t align) {
  HeaderTexts h;
  const int16_t width = 65;
  auto blankLines = [&](int n) {
    for (int i = 0; i < n; ++i) h.sends.push_back(cr);
  };
  auto letterheadLine = [&](std::string text) {
    std::string out;
    if (LetterheadLineText(settings, cr, indent, text, width, align, out)) h.sends.push_back(std::move(out));
  };
  const int m = static_cast<int>(std::floor(Val(Line(settings, 20)) * 6 + 0.21)) + 1;
  if (m < 4) blankLines(4 - m);

  const std::string& l42 = Line(settings, 42);
  const std::string& l22 = Line(settings, 22);
  if (Val(l42) > 0 || UCase(Left(l42, 1)) == "Y") {
    // A preprinted letterhead: its height in inches, or 9 lines when only "Y" says so.
    blankLines(Val(l42) > 0 ? static_cast<int>(std::floor(Val(l42) * 6 + 0.1)) : 9);
  } else {
    align = InStr(l22, "/") == 0 ? kAlignCentred : kAlignDoubleWindow;
    if (FullLetterheadCode(l22)) align = kAlignCentred;

    if ((!EndsWith(l22, "\\0") && !EndsWith(l22, "\\")) || align == kAlignCentred) {
      letterheadLine(Line(settings, 1));
    } else {
      blankLines(1);
    }
    const bool main = office == 0 || office == 1;
    if ((align != kAlignDoubleWindow || FullLetterheadCode(l22)) && !EndsWith(l22, "*")) {
      if (align == kAlignDoubleWindow) align = kAlignCentred;
      letterheadLine(Line(settings, 2));
      letterheadLine(Line(settings, 3));
    }
    letterheadLine(Line(settings, main ? 4 : 7));
    letterheadLine(Line(settings, main ? 5 : 8));
    if (align != kAlignDoubleWindow) {
      h.phoneMarkAt = h.sends.size();
      letterheadLine(Line(settings, main ? 6 : 9));
    }
    blankLines(1);
  }
  h.align = align;
  return h;
}

// The last statement top worked out, with what it was worked out from: a run sends the same
// one for every statement.
struct HeaderMemo {
  static constexpr int kLinesRead[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 20, 22, 25, 42};
  std::vector<std::string> lines;
  std::string cr;
  int indent = 0;
  int16_t office = 0, align = 0;
  bool made = false;
  std::shared_ptr<const HeaderTexts> texts;

  std::shared_ptr<const HeaderTexts> Find(const frame::Settings& settings, const std::string& crText, int indentNow,
                          int16_t officeNow, int16_t alignNow) {
    bool same = made && indent == indentNow && office == officeNow && align == alignNow && cr == crText;
    for (size_t i = 0; same && i < std::size(kLinesRead); ++i) same = lines[i] == Line(settings, kLinesRead[i]);
    if (same) return texts;
    lines.clear();
    for (const int n : kLinesRead) lines.push_back(Line(settings, n));
    cr = crText;
    indent = indentNow;
    office = officeNow;
    align = alignNow;
    made = true;
    texts = std::make_shared<const HeaderTexts>(ComposeStatementHeader(settings, crText, indentNow, officeNow, alignNow));
    return texts;
  }
};

}  // namespace

void PrintStatementHeader(const PrintParts& parts, const int16_t& office, int16_t& align, bool send) {
  PrintState& ps = parts.print;
  thread_local HeaderMemo memo;
  if (!send) {
    const std::shared_ptr<const HeaderTexts> held =
        memo.Find(parts.frame.settings, parts.frame.tables.CrText, parts.statement.StatementIndent, office, align);
    align = held->align;
    if (held->phoneMarkAt != SIZE_MAX) ps.LetterheadPhonePrinted = 1;
    return;
  }
  // Only an error of this heading is reported at its end, never one left from before.
  const int earlierError = ps.ErrNumber;
  const std::string earlierText = ps.ErrText;
  ps.ErrNumber = 0;
  ps.ErrText.clear();

  // Held while they are sent: a send may print a page, and nothing that happens meanwhile
  // may change what is left to send.
  const std::shared_ptr<const HeaderTexts> held =
      memo.Find(parts.frame.settings, parts.frame.tables.CrText, parts.statement.StatementIndent, office, align);
  const HeaderTexts& texts = *held;
  align = texts.align;
  for (size_t i = 0; i < texts.sends.size(); ++i) {
    if (i == texts.phoneMarkAt) ps.LetterheadPhonePrinted = 1;
    Send(parts, texts.sends[i]);
  }
  if (texts.phoneMarkAt == texts.sends.size()) ps.LetterheadPhonePrinted = 1;

  if (ps.ErrNumber != 0) {
    parts.frame.screen->MessageBox("Error # " + StrNumNoBlank(ps.ErrNumber) + " was generated by " + frame::kShortTitle +
                                       parts.frame.tables.CrText + ps.ErrText,
                                   frame::kShortTitle, frame::kMbOk);
  } else {
    ps.ErrNumber = earlierError;
    ps.ErrText = earlierText;
  }
}

void PrintProviderHeading(const PrintParts& parts, const int16_t& width, int16_t& align, const int16_t& office) {
  const frame::Settings& settings = parts.frame.settings;
  const std::string name = ProviderDisplayName(settings);
  const std::string nameTab = NameTab(parts.statement.StatementIndent, Len(name), width);
  const std::string& l22 = Line(settings, 22);
  if (!FullLetterheadCode(l22) && !NoWindowCode(l22)) {
    Send(parts, nameTab);
    Send(parts, name + parts.frame.tables.CrText);
    if (align == kAlignDoubleWindow) align = kAlignUnderName;
    std::string title1 = Line(settings, 2), title2 = Line(settings, 3);
    PrintLetterheadLine(parts, title1, width, align);
    PrintLetterheadLine(parts, title2, width, align);
    std::string phone = Line(settings, office == 0 || office == 1 ? 6 : 9);
    if (parts.print.LetterheadPhonePrinted == 0) PrintLetterheadLine(parts, phone, width, align);
    if (align == kAlignUnderName || align == kAlignDoubleWindow) align = kAlignCentred;
  } else if (Val(Line(settings, 42)) > 0) {
    Send(parts, nameTab);
    Send(parts, name + parts.frame.tables.CrText);
  }
  Send(parts, parts.print.FormFeed);
}

}  // namespace printing
