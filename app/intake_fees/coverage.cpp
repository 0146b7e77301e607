/*
 * Turns a typed coverage expression into its display form. FormatCoverage first cuts off the
 * deductible, then reads a multiplier, and passes the multiplier and the coverage part separately
 * through Normalise, which beeps and empties a part it rejects. The pieces are joined again as
 * coverage, deductible, multiplier, whatever order they were typed in.
 */
#include "intake_fees/coverage.h"

#include "base/text.h"
#include "frame/screen.h"

namespace intake_fees {

using base::Asc;
using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::Right;
using base::StrNumNoBlank;
using base::Val;

namespace {

void Beep(frame::Screen& screen) {
  screen.Beep();
}

// One amount, percentage, fraction or decimal in its display form. typed is the whole
// expression as the user typed it: a trailing "\" keeps an amount from being marked fixed.
void Normalise(frame::Screen& screen, std::string& t, const std::string& typed) {
  double v = 0;
  bool checkFixed = true;
  const int dollar = InStr(t, "$");
  const int slash = InStr(t, "/");
  if (dollar > 0) {
    v = Val(Mid(t, dollar + 1));
  } else if (slash > 0) {
    int blank = InStr(t, " ");
    // A blank right before the slash, or after it, does not set off a whole number. "1 1/2" gives
    // 1 + 1/2 = 1.5, while "1 /2" gives 0.5.
    if (blank > slash - 2) blank = 0;
    const double whole = blank > 0 ? Val(Left(t, blank)) : 0;
    const double numerator = Val(Mid(t, blank + 1, slash - blank));
    const std::string denominator = Mid(t, slash + 1);
    const double d = Val(denominator);
    if (d == 0) {
      // A typed zero denominator is rejected; an unfinished "1/" stays as typed.
      if (Left(denominator, 1) == "0") {
        Beep(screen);
        t.clear();
      }
      return;
    }
    v = numerator / d + whole;
  } else if (InStr(t, "%") > 0) {
    if (Right(t, 1) == "%") t = Left(t, Len(t) - 1);
    v = Val(t) / 100;
  } else {
    if (t.empty()) return;
    v = Val(t);
    // A decimal with a letter or "\" after it ("2.5\") is kept as typed.
    if (InStr(t, ".") > 0 && Asc(Right(t, 1)) >= 65) checkFixed = false;
  }
  if (checkFixed && v > 1) t = StrNumNoBlank(v);
  if (v > 1 && Right(typed, 1) != "\\") {
    t += " = fixed amt.";
    return;
  }
  if (v < 0) {
    Beep(screen);
    t.clear();
    return;
  }
  // Text ending in a letter is left alone. The trailing "\" is put back because the number
  // replaces the whole text: "25\" becomes 25 and then "25\" again.
  if (Asc(Right(t, 1)) < 65 && (Left(t, 1) == "0" || Val(t) != 0)) {
    t = StrNumNoBlank(v);
    if (Right(typed, 2) == "\\\\") t += "\\\\";
    else if (Right(typed, 1) == "\\") t += "\\";
  }
}

}  // namespace

void FormatCoverage(frame::Screen& screen, std::string& text) {
  std::string t = base::LTrim(text);
  const std::string typed = t;

  std::string deductible;
  // "F+" is looked for before the plain "+", which would otherwise leave the F in the coverage
  // part.
  int p = InStr(t, "F+");
  std::string separator = "  F+";
  int opLength = 2;
  if (p == 0) {
    p = InStr(t, "f+");
    separator = "   f+";
  }
  if (p == 0) {
    p = InStr(t, "+");
    separator = "+";
    opLength = 1;
  }
  if (p > 0) {
    const int dollar = InStr(p, t, "$");
    const int from = dollar > 0 ? dollar + 1 : p + opLength;
    deductible = separator + base::StrNum(Val(Mid(t, from))) + " deductible";
    t = Left(t, p - 1);
  }

  std::string multiplier;
  if (!t.empty() && InStr(t, "?") == 0 && InStr(t, ":") == 0) {
    t = base::UCase(t);
    int x = InStr(t, "X");
    if (x == 0) x = InStr(t, ",");
    // An X counts as a multiplier only before a positive number or a blank, so a word such as
    // "MAX" has none.
    if (x > 0 && (Val(Mid(t, x + 1)) > 0 || Mid(t, x + 1, 1) == " ")) {
      std::string times = " " + Mid(t, x + 1);
      Normalise(screen, times, typed);
      multiplier = " X " + times;
    }
    Normalise(screen, t, typed);
  }
  text = t + deductible + multiplier;
}

}  // namespace intake_fees
