// Where coded print output and the statement preview go, in the least form the helpers of
// the frame need until the print engine and the full-screen form exist: coded print text is
// collected in a buffer, and the preview box is an interface that the full-screen form's
// status box will implement (a plain text box stands in for it meanwhile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AppState;

namespace printing {

// The status box of the full-screen form as a text surface: its own print operation.
struct PreviewBox {
  virtual ~PreviewBox() = default;
  // Moves the print position to the column (the box's tab to a column).
  virtual void TabTo(int column) = 0;
  // Prints text without ending the line.
  virtual void Print(const std::string& text) = 0;
  virtual void EndLine() = 0;
};

// Stand-in preview box: character columns counted from 1, lines kept as texts. A tab to a
// column the line has already passed goes to the next line first, as a box's tab does.
class TextPreviewBox : public PreviewBox {
 public:
  std::vector<std::string> lines{std::string()};
  void TabTo(int column) override;
  void Print(const std::string& text) override;
  void EndLine() override;
};

struct PrintState {
  int16_t BillingReportMode = 0;   // 1 while the receivables run prints the billing report
  std::string CodedOutput;         // coded print text sent so far (until the print engine exists)
  std::string PrintFont = "Courier New";  // font name of the text viewer's Print
  PreviewBox* StatusBox = nullptr; // the full-screen form's status box; null: the stand-in below
  TextPreviewBox TextPreview;

  PreviewBox& Preview() { return StatusBox ? *StatusBox : TextPreview; }
};

// Sends one string of coded print output ("[Tab(" n ");" markup, CrText line ends, plain
// text) towards the printer. The text is not changed.
void PrintCodedText(AppState& app, std::string& text);

}  // namespace printing
