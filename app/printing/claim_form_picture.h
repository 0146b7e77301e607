// The claim form itself, as the program draws it under the data of a whole form: its rules
// and the printed labels of its boxes, in the form's red, measured in inches from the paper's
// top-left corner on the form's print grid (10 columns and 6 lines an inch; cell 1 of a line
// starts 0.35 inch from the left edge, line 1 0.24 inch from the top).
#pragma once

#include <string>
#include <vector>

namespace printing {

struct FormRule {
  double x1, y1, x2, y2;
  double points;  // line width
};

struct FormLabel {
  double x, y;  // top-left of the text
  double points;
  bool bold;
  std::string text;
};

struct FormShade {
  double x1, y1, x2, y2;  // a lightly tinted band (the shaded half of a service line)
};

struct FormPicture {
  std::vector<FormRule> rules;
  std::vector<FormLabel> labels;
  std::vector<FormShade> shades;
};

// The red of the printed form and the tint of its shaded bands, as 0xRRGGBB.
inline constexpr unsigned kFormRed = 0xD0202A;
inline constexpr unsigned kFormTint = 0xFBE3E4;

// The CMS-1500 (02/12) or, for `hcfa`, the older HCFA-1500: the same boxes, its own title.
const FormPicture& ClaimFormPicture(bool hcfa);

// The first border of a box right of `from` (inches) on form line `line`: where a text that
// starts at `from` must end; the form's right rule when no box border comes before it.
double NextBoxEdge(bool hcfa, int line, double from);

// Grid helpers: the left edge of character cell `column` and the top of line `line`.
double FormColumnX(double column);
double FormLineY(double line);

// The on-screen form lays its fields on 80 columns and screen lines of its own: screen column c
// is the box edge left of print cell c + 1, and screen line s the top of print line s + 1, so
// a field drawn there lies in the box the paper gives it. Inches from the paper's corner.
double ScreenColumnX(double column);
double ScreenLineY(double line);

// What draws the form: the print engine's device or a window's painter. The picture is given
// in one order: the tinted bands, then the red rules, then the red labels.
class FormPen {
 public:
  virtual ~FormPen() = default;
  virtual void Ink(unsigned rgb) = 0;
  virtual void Band(const FormShade& band) = 0;
  virtual void Rule(const FormRule& rule) = 0;
  virtual void Label(const FormLabel& label) = 0;
};
void DrawClaimFormPicture(bool hcfa, FormPen& pen);

}  // namespace printing
