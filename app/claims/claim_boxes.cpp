// The check boxes of a claim form (an "X" in one of several squares), the letters of the
// diagnoses in box 24E, and the dates, fixed texts and single characters of a template.
#include <cmath>

#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_form_print.h"
#include "claims/claim_form_run.h"
#include "claims/claim_print_state.h"
#include "claims/claim_template.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"

namespace claims {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::UCase;
using base::Val;

namespace {

// Reduces a stored value to what the box rules test: the insurer's half when `mark` is above 0,
// trimmed, in upper case and cut before the first backslash. "y\note" becomes "Y", and a value
// that starts with a backslash becomes empty, so no box is marked.
std::string BoxValue(const ClaimFormRun& run, std::string value, int mark) {
  if (mark > 0) value = InsurerHalf(run, value, mark);
  value = base::Trim(UCase(value));
  if (const int slash = InStr(value, "\\"); slash > 0) value = Left(value, slash - 1);
  return value;
}

// A column past the room of the entry (reaching the next box of the row) is not printed.
void MarkAt(ClaimFormRun& run, double column) {
  if (run.nextRow == run.row && column >= run.nextColumn) return;
  run.Tab(column);
  run.Send("X");
}

// For spacings of 30 and more, `g` is tenths of a column. On disk or from 60 up the offset is
// rounded down to whole columns after adding 0.4: g 65 gives 6 for box 2 and 13 for box 3. Below
// 60 the tenths stay: g 35 puts box 2 at 3.5.
double WideSpacingColumn(ClaimFormRun& run, double v, int g) {
  const double start = run.x + run.half * 0.5;
  double column;
  if (run.disk || g >= 60) {
    column = start + std::floor((v - 1) * g / 10 + 0.4);
  } else {
    column = start + std::floor(v - 1) * g / 10;
  }
  if (v > 2 && run.shifted && column > 1 && !run.disk) column -= 1;
  return column;
}

}  // namespace

void PrintChoiceBox(ClaimFormRun& run, std::string value, int splitMark) {
  value = BoxValue(run, value, splitMark);
  int g = run.kind % 100;
  bool numberOnly = false;
  // Kinds 23 to 29 use the spacings 3 to 9, but longer text marks box 1 instead of being printed.
  if (g >= 23 && g <= 29) {
    g -= 20;
    numberOnly = true;
  }
  if (Len(value) > 1) {
    if (Mid(value, 2, 1) == ":") {
      value = Left(value, 1);  // "3:Child" marks box 3
    } else if (!numberOnly) {
      run.Send(Left(value, run.w));
      return;
    } else {
      value = "1";
    }
  }
  if (value == "Y") value = "1";
  else if (value == "N") value = "2";
  if (value.empty()) return;
  double v = Val(value);
  // The swap comes after Y and N have become 1 and 2, so on a reversed form "Y" marks the second
  // square and "N" the first.
  if (run.reversed) {
    if (v == 1) v = 2;
    else if (v == 2) v = 1;
  }
  if (v == 1) {
    run.Send("X");
    return;
  }
  if (v == 0) return;
  const double start = run.x + run.half * 0.5;
  double column;
  // Below 4 the squares are unevenly spaced, so each box has its own distance in tenths of a
  // column: box 2 lies 7.1 columns from the start, box 3 14.0 and box 4 22.8.
  if (g < 4) {
    int distance = 73;
    switch (static_cast<int>(v)) {
      case 2: distance = 71; break;
      case 3: distance = 70; break;
      case 4: distance = 76; break;
      case 5: distance = 74; break;
      case 6: distance = 76; break;
      default: break;
    }
    column = start + std::floor(v - 1) * distance / 10;
  } else if (g < 30) {
    column = start + (v - 1) * g;
  } else {
    column = WideSpacingColumn(run, v, g);
  }
  MarkAt(run, column);
}

// Works like PrintChoiceBox but ignores `reversed` and has no uneven spacing table. Box 1 is
// marked at the current position without a tab; a value that gives neither a yes nor a number
// above 1 prints nothing.
void PrintYesBox(ClaimFormRun& run, std::string value, int splitMark) {
  value = BoxValue(run, value, splitMark);
  const int g = run.kind % 100;
  if (Len(value) > 1 && Mid(value, 2, 1) != ":") {
    run.Send(Left(value, run.w));
    return;
  }
  if (value == "Y" || Val(value) == 1) {
    run.Send("X");
    return;
  }
  const double v = value == "N" ? 2 : Val(value);
  if (v <= 1) return;
  const double column = g < 30 ? run.x + run.half * 0.5 + (v - 1) * g : WideSpacingColumn(run, v, g);
  MarkAt(run, column);
}

void PrintDiagnosisLetters(ClaimFormRun& run) {
  const bool bare = Left(UCase(run.name), 3) == "CMS" || run.disk;
  if (!run.Client(7).empty()) run.Send("A");
  if (!run.Client(8).empty()) run.Send(bare ? "B" : ",B");
  if (!run.Client(9).empty()) run.Send(bare ? "C" : ",C");
}

void PrintFixedText(ClaimFormRun& run) {
  const int n = run.kind % 100;
  if (n <= 1) {
    const std::string prefix = n == 1 ? "/" : (run.fourDigitYear || run.disk) ? "|" : "^";
    std::string date = prefix + run.parts.frame.tables.StartWeekDate();
    frame::FixDateEntry(run.parts.frame, date);
    run.Send(Left(date, run.w));
  } else if (n <= kTemplateTexts) {
    // The last two digits of the kind select the template text directly; numbers above
    // kTemplateTexts are sent as the character with that code.
    run.Send(Left(run.parts.claimPrint.LoadedTemplate.TemplateTexts[static_cast<size_t>(n)], run.w));
  } else if (!(run.reversed && run.disk)) {
    run.Send(std::string(1, static_cast<char>(n)));
  }
}

}  // namespace claims
