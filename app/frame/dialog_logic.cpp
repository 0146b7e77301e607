/*
 * Turns a kind number, a layout number and the caller's texts into a description of a dialog box,
 * and later turns the key or button that ended its wait into an answer. ReadDialogCodes comes
 * first, because the geometry, highlight and answer rules all work from the DialogCodes it fills.
 * Nothing is kept here between calls, but ReadDialogCodes also writes into the caller's caption
 * list. Captions and highlights count buttons from 1, while the chosen button counts from 0, so
 * WorkOutAnswer converts between them.
 */
#include "frame/dialog_logic.h"

#include <cmath>
#include <cstdlib>

#include "base/money.h"
#include "base/text.h"

namespace frame {

using namespace base;

namespace {

// compare clips the range to the string's length, so a string shorter than the head is simply
// unequal.
bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

}  // namespace

bool CaptionIsOk(const std::string& caption) { return StartsWith(LTrim(caption), "OK"); }
bool CaptionIsOkExact(const std::string& caption) { return StartsWith(caption, "OK"); }
// Leading blanks are not dropped here, unlike in CaptionIsOk, so " Cancel" does not match.
bool CaptionIsCancel(const std::string& caption) { return StartsWith(UCase(caption), "CANC"); }
bool CaptionIsCancelExact(const std::string& caption) { return StartsWith(caption, "CANC"); }

// Each decimal digit of the layout has its own meaning. Layout 10203 gives ones 3, tens 0,
// hundreds 2 and M 3 with the beep on: Yes and No, with No highlighted.
DialogCodes ReadDialogCodes(int16_t kind, const std::string& answer, int16_t layout,
                            std::vector<std::string>& dialogCaptions) {
  DialogCodes c;
  c.defaultAnswer = answer;
  // Returns before the captions are read or written, and the answer mode stays 0, so test negative
  // before using the other fields.
  if (layout < 0) {
    c.negative = true;
    return c;
  }
  c.answerMode = std::abs(static_cast<int>(kind)) % 10;
  // Integer division compares the thousands only, so any kind from 5000 to 5999, of either sign,
  // is masked.
  c.masked = std::abs(static_cast<int>(kind)) / 1000 == kPasswordAnswerKind / 1000;
  c.ones = layout % 10;
  c.tens = (layout / 10) % 10;
  c.hundreds = (layout / 100) % 10;
  c.beep = layout / 10000 == 1;
  c.M = layout % 100;
  c.answerBox = c.answerMode == 2 || c.answerMode == 3;
  // Entry 0 is unused and custom sets read up to entry 500, so the list must hold 501 entries
  // before any caption is touched.
  if (dialogCaptions.size() < 501) dialogCaptions.resize(501);

  auto standard = [&](std::vector<std::string> caps) {
    for (size_t i = 0; i < caps.size(); ++i) dialogCaptions[i + 1] = caps[i];
    c.captions = std::move(caps);
  };
  const int shownCustomMax = 500;
  switch (c.ones) {
    case 1:
    case 8:
    case 9:
      standard({"OK"});
      c.startHighlight = 1;
      break;
    case 2:
      standard({"OK", "Cancel"});
      c.startHighlight = 1;
      break;
    case 3:
      standard({"Yes", "No"});
      c.startHighlight = c.hundreds > 0 ? c.hundreds : 1;
      break;
    case 4:
      standard({"Yes", "No", "Cancel"});
      c.startHighlight = c.hundreds > 0 ? c.hundreds : 1;
      break;
    default: {  // 0, 5, 6, 7: custom captions
      int n = c.tens;
      // With both digits zero the answer text carries the button count, not a default answer, so
      // it is cleared afterwards. M becomes ten times the count: "3" gives M 30, and the non-zero
      // M lets WorkOutAnswer accept a chosen button.
      if (c.ones == 0 && c.tens == 0) {
        double v = RoundHalfEven(Val(answer));
        n = v < 0 ? 0 : v > shownCustomMax ? shownCustomMax : static_cast<int>(v);
        c.countFromAnswer = true;
        c.M = 10 * n;
        c.defaultAnswer.clear();
      }
      for (int i = 1; i <= n; ++i) c.captions.push_back(dialogCaptions[i]);
      // This fallback button is not written to dialogCaptions, unlike the standard sets.
      if (n == 0) c.captions.push_back("OK");
      if (c.ones == 7) {
        c.clientList = c.answerBox;
        c.startHighlight = c.hundreds > 0 ? c.hundreds : 1;
      } else if (c.hundreds > 0) {
        c.startHighlight = c.hundreds;
      } else {
        // Without an "OK" caption among the shown buttons the highlight stays 0, meaning none.
        for (int i = 1; i <= c.ShownButtons(); ++i)
          if (CaptionIsOk(c.Caption(i))) {
            c.startHighlight = i;
            break;
          }
      }
      break;
    }
  }
  // A highlight digit beyond the shown buttons would point at nothing.
  if (c.startHighlight > c.ShownButtons()) c.startHighlight = 1;
  return c;
}

std::string DialogShownText(const std::string& line1, const std::string& line2, const std::string& line3,
                            const std::string& line4) {
  // A fourth line of exactly one NUL character is a marker, distinct from an empty line: the other
  // three are then joined without blanks between them.
  if (line4 == std::string(1, '\0')) return EscapeAmpersands(Trim(line3 + line2 + line1));
  return EscapeAmpersands(Trim(line4 + " " + line3 + " " + line2 + " " + line1));
}

// Each non-empty line ends in a carriage return, so the measured height grows with the number of
// lines used, though the shown text joins them with blanks.
std::string DialogMeasuredText(const std::string& line1, const std::string& line2, const std::string& line3,
                               const std::string& line4) {
  if (line4 == std::string(1, '\0')) return DialogShownText(line1, line2, line3, line4);
  std::string t;
  for (const std::string* l : {&line4, &line3, &line2, &line1})
    if (!l->empty()) t += *l + "\r";
  return t;
}

std::vector<std::string> SplitMessageBlocks(const std::string& shown) {
  std::vector<std::string> blocks;
  size_t pos = 0;
  while (blocks.size() < 3 && pos < shown.size()) {
    size_t rest = shown.size() - pos;
    if (rest <= 254) {
      blocks.push_back(shown.substr(pos));
      pos = shown.size();
      break;
    }
    std::string window = shown.substr(pos, 255);
    // The cut falls after the last blank, which stays with the earlier block; without a blank the
    // block takes all 255 characters. For 300 characters with that blank at index 250, the blocks
    // are 251 and 49 long.
    size_t blank = window.rfind(' ');
    size_t len = blank == std::string::npos ? 255 : blank + 1;
    blocks.push_back(shown.substr(pos, len));
    pos += len;
  }
  return blocks;
}

int CaptionPadding(int buttonCount) { return buttonCount > 6 ? 2 : 6; }

DialogGeometry LayOutDialog(const DialogCodes& codes, int shownLength, int code, const DialogMetrics& m,
                            bool placeLow) {
  DialogGeometry g;
  size_t captionChars = 0;
  for (const std::string& cap : codes.captions) captionChars += cap.size();
  g.ratio = (shownLength > 319 || captionChars > 64) ? 0.95 : m.narrowRatio;
  g.width = static_cast<int>(g.ratio * m.screenWidth);
  g.left = static_cast<int>((1 - g.ratio) * m.screenWidth / 2);
  g.margin = static_cast<int>(0.075 * g.width);
  const int L = m.lineHeight;
  g.buttonHeight = codes.answerMode == 1 ? static_cast<int>(1.6 * 3 * L) : 3 * L;
  const int b = g.buttonHeight;
  const int h = m.messageHeight;
  g.message = {g.margin, m.p, g.width - 2 * g.margin, h};
  g.height = 3 * m.p + 400 + b + h;
  if (codes.answerBox) {
    int w = g.width - 2 * g.margin;
    // A code from 1 to 19 makes the box that many digits wide; any other value keeps the full
    // width between the margins.
    if (code >= 1 && code <= 19) w = code * m.zeroWidth;
    g.answerBox = {g.margin, 2 * m.p + h, w, b};
    g.height += 2 * b + m.p;
  }
  g.top = (m.screenHeight - g.height) / 2;

  const int n = static_cast<int>(codes.captions.size());
  double sum = 0;
  for (int i = 0; i < n && i < static_cast<int>(m.captionWidths.size()); ++i) sum += m.captionWidths[i];
  // The free width is shared among the spaces before, between and after the buttons: 9000 wide
  // with three captions of 1000 gives 6000 / 4 = 1500. Captions too wide for one row make this
  // negative, hence the fixed gap below.
  g.gap = static_cast<int>((g.ratio * m.screenWidth - std::round(sum)) / (n + 1));
  if (g.gap < 0) g.gap = 100;

  int rowTop = static_cast<int>(std::round(static_cast<double>(g.height - b - m.p - 400)));
  int shown = codes.ShownButtons();
  for (int i = 0; i < shown; ++i) {
    int w = i < static_cast<int>(m.captionWidths.size()) ? m.captionWidths[i] : 0;
    DialogRect r{g.gap, rowTop, w, b};
    if (i > 0) {
      const DialogRect& prev = g.buttons.back();
      int x = prev.left + prev.width + g.gap;
      // The extra 10 lets a row that fits exactly stay whole. With width 9000, gap 1500 and three
      // buttons of 1000, the last right edge is 7500 against a limit of 7510; without the 10 it
      // would wrap.
      if (g.width - g.gap + 10 > x + w) {
        r.left = x;
      } else {
        rowTop += b + m.p;
        g.height += b + m.p;
        r.left = g.gap;
      }
      r.top = rowTop;
    }
    g.buttons.push_back(r);
  }
  // Must follow the button loop, since each wrapped row adds to the height.
  if (placeLow) g.top = m.screenHeight - g.height - 300;
  return g;
}

// No highlight counts as the last button. The answer box leaves a highlight on button 2 or later
// alone, while the client list always moves it to the first "OK" button, or to button 1 if there
// is none.
int HighlightOnAnswerFocus(const DialogCodes& codes, int highlight, bool list) {
  const int n = codes.ShownButtons();
  int current = highlight > 0 ? highlight : n;
  if (!list && current >= 2) return current;
  for (int i = 1; i <= n; ++i)
    if (CaptionIsOk(codes.Caption(i))) return i;
  return 1;
}

// WorkOutAnswer reads 13 as the highlighted button, so the highlight must be on the clicked button
// by then; 255 leaves the chosen index in force.
int ButtonClickKey(const std::string& caption) { return CaptionIsOk(caption) ? 13 : 255; }

// "Smith=12=7" gives "7" and "Smith=12" gives "12". A third "=" stays in the result, which is cut
// at 200 characters.
std::string ListAnswerText(const std::string& text) {
  int p = InStr(text, "=");
  if (p == 0) return text;
  if (p < Len(text)) {
    int q = InStr(p + 1, text, "=");
    if (q > 0) p = q;
  }
  return Mid(text, p + 1, 200);
}

DialogOutcome WorkOutAnswer(const DialogCodes& codes, int16_t layoutIn, const DialogAction& a) {
  DialogOutcome out;
  const int mode = codes.answerMode;
  const int K = a.key;
  out.answer = K >= 0 && K <= 255 ? std::string(1, static_cast<char>(K)) : std::string();
  out.code = 0;
  out.layout = layoutIn;
  out.typedAnswer = codes.clientList ? a.listText : a.answerBoxText;

  int chosen = a.chosen;
  if (K == 13) chosen = a.highlight > 0 ? a.highlight - 1 : 0;  // Enter means the highlighted button
  // Both -1 and the 1001 that DialogState uses for no button fail this test.
  const bool hasChosen = chosen >= 0 && chosen < 1001;

  int b = 0;
  bool toAnswerRules = false;
  if (hasChosen && codes.M > 0) {
    b = chosen + 1;
    toAnswerRules = true;
  } else if (mode == 1 && codes.M >= 5) {
    b = 1;
    toAnswerRules = true;
  }

  if (toAnswerRules) {
    // In a demonstration a digit key picks the button directly, so "3" means button 3.
    if (a.demo && mode == 1 && out.answer.size() == 1 && out.answer[0] >= '2' && out.answer[0] <= '9')
      b = out.answer[0] - '0';
    if (out.answer == std::string(1, '\x1b')) {
      for (int i = 1; i <= static_cast<int>(codes.captions.size()); ++i)
        if (CaptionIsCancel(codes.Caption(i))) b = i;
      if (codes.captions.size() == 2) b = a.highlight == 2 ? 1 : 2;
    }
    const std::string cap = codes.Caption(b);
    bool skipToText = false;
    // OK in a text mode goes on to the text rules below. Code and layout 13 mark an OK given with
    // an empty answer box.
    if ((mode == 2 || mode == 3) && CaptionIsOkExact(cap)) {
      if (a.answerBoxText.empty()) {
        out.code = 13;
        out.layout = 13;
      }
      skipToText = true;
    } else if (CaptionIsCancel(cap) && mode >= 1 && mode <= 3) {
      out.answer = std::string(1, '\x1b');
      out.code = 1;
      out.layout = 27;
      return out;
    } else {
      const std::string T = UCase(Left(LTrim(cap), 2));
      const std::string upper = UCase(cap);
      // A typed Y or N wins over the button's caption in mode 1.
      if (mode == 1 && (out.answer == "y" || out.answer == "Y" || out.answer == "n" || out.answer == "N")) {
        out.answer = UCase(out.answer);
      } else if (T == "OK" && mode == 1) {
        out.answer = "\r";
      } else if (upper == "NO" && b <= 5) {
        out.answer = "N";
      } else if (upper == "YES") {
        out.answer = "Y";
      } else if (T == "OK" && (mode == 2 || mode == 3)) {
        // Reached by captions the exact test above misses, such as " OK" or "Ok"; the code then
        // carries the button number.
        out.code = static_cast<int16_t>(b);
        out.answer = a.answerBoxText;
      } else {
        // Other captions answer with their number. In mode 0 this includes Cancel: third of Yes,
        // No, Cancel gives "3" and layout 3.
        out.answer = std::to_string(b);
        out.layout = static_cast<int16_t>(b);
      }
      return out;
    }
    if (!skipToText) return out;
  }

  // Text answers.
  if (codes.clientList) {
    out.answer = ListAnswerText(a.listText);
    out.listTextChanged = true;
  } else if (mode == 2 || mode == 3) {
    out.answer = a.answerBoxText;
  }
  if (codes.M != 0 || mode != 1) {
    // With no button chosen, button 1's caption decides whether an empty answer counts as
    // cancelled.
    int cb = hasChosen ? chosen + 1 : 1;
    if (out.answer.empty() && CaptionIsCancelExact(codes.Caption(cb))) {
      out.answer = std::string(1, '\x1b');
      out.code = 1;
      out.layout = 27;
    }
  }
  return out;
}

}  // namespace frame
