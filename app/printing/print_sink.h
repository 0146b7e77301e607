// Where coded print output goes: the print-code interpreter that every report writes
// through, its page buffer and working state, and the statement preview box.
//
// A report sends its output one string per call: lines ended by chr(13), "[Tab(" n ");" column
// moves, "[" amount "]" money fields, "{" size font "}" font changes, chr(12) page ends,
// chr(11) chr(12) document ends and a few single control characters. The interpreter
// collects a page in PageBuffer and lays it out line by line on the printer device, on the
// plain-text printer or into the claim file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace frame {
struct FrameState;
}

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

// The text preview box, used while no status box is set: character columns counted from 1,
// lines kept as texts. A tab to a column the line has already passed goes to the next line
// first, as a box's tab does.
class TextPreviewBox : public PreviewBox {
 public:
  std::vector<std::string> lines{std::string()};
  void TabTo(int column) override;
  void Print(const std::string& text) override;
  void EndLine() override;
  // Keeps room for `room` characters in the last line, so that a line printed piece by piece
  // grows in place rather than being copied anew.
  void KeepRoomInLastLine(std::size_t room);
};

// Where a page goes, decided for every page.
enum class PrintOutput : int16_t {
  kPagePrinter = 0,   // positioned text on the printer device
  kPagePrinter2 = 2,  // printer codes beginning with 2: the same as 0
  kPlainPrinter = 4,  // printer codes beginning with 4: the printer driven as a line printer
  kClaimFile = 8,     // the electronic claim file
};

// Makes the printer device of one print command (the printer chosen in the run, the default
// printer or a file); set by the program at start-up.
using PrinterFactory = std::function<std::unique_ptr<platform::PrinterDevice>()>;

// How the interpreter works for the program it prints for: the main program keeps the
// defaults; the printer test programs set their own.
struct PrintOptions {
  char PageEnd = '\x0c';        // the code that ends a page; any other chr(12) prints as text
  bool FullFontSetUp = false;   // the font set-up runs three times on every page, printer answer or not
  // The main program's switches apply: the claim file, whole claim forms, upper-cased pages,
  // receivables-only runs, the "no printer" answer, and a bold or italic print font.
  bool ProgramSwitches = true;
};

struct PrintState {
  PrintOptions Options;
  int16_t BillingReportMode = 0;   // 1 while the receivables run prints the billing report
  std::string PrintFont = "Courier New";  // base print font name (also the text viewer's)
  int16_t PrintFontSize = 12;      // base print font size in points
  int16_t PrintFontItalic = 0;     // non-zero: the base font is italic
  int16_t PrintFontBold = 0;       // non-zero: the base font is bold
  PreviewBox* StatusBox = nullptr; // the full-screen form's status box; null: the text preview below
  TextPreviewBox TextPreview;

  PreviewBox& Preview() { return StatusBox ? *StatusBox : TextPreview; }

  // Sees every coded text as a report sends it, before it is interpreted (a test records a
  // report's output this way); unset in the running program.
  std::function<void(const std::string&)> SentTextTap;
  // 1 once the statement letterhead printed the office phone; the engine sets it to 0 at the
  // start of each of its calls, and the signature block then leaves the phone out.
  int16_t LetterheadPhonePrinted = 0;

  // The page being collected, each line ending in chr(13); empty when no page is open.
  std::string PageBuffer;
  std::string FormFeed;            // chr(12) once SetPrinterControlChars ran
  int16_t LandscapeActive = 0;     // 1 while a landscape run opened at a document end is in force

  // The printer device. `Device` is used when set (tests set a recording printer); else the
  // factory makes one for a print command, kept in OwnedDevice until FinishPrintCommand.
  platform::PrinterDevice* Device = nullptr;
  std::string ChosenPrinter;       // the printer picked in the printer dialog of this run
  PrinterFactory MakeDevice;
  std::shared_ptr<platform::PrinterDevice> OwnedDevice;
  bool DeviceFailureShown = false; // the device's failure was reported in this print command

  // The claim file during a claim run (opened and closed by the claim-run code); the engine
  // only writes to it.
  std::shared_ptr<std::ostream> ClaimFile;
  // What the claim-file question decided while the program runs: empty until it was asked
  // (or a first run found no claim file), then "N": later disk runs add to the file unasked.
  std::string ClaimFileDecision;

  // Working values of the interpreter, kept between calls.
  std::string Text;                // the text of the call that printed the last page
  int16_t DocumentEnd = 0;
  int16_t Column = 1;              // 1-based column on the plain outputs
  double LastTab = 0;              // argument of the line's last "[Tab("; 0 = none yet
  int16_t PageNumber = 1;          // physical page within one buffered page
  int16_t SmallFontLine = 0;       // 9 once a small-font tab occurred on the page
  std::string TopMarginText, LeftMarginText;
  double PageWidth = 8.5, WidthFactor = 1, PageHeight = 11;  // inches
  int16_t LineChars = 65;
  int16_t BaseFontSize = 12;
  double TenCharWidth = 1, LineWidth = 6.5, CentreX = 4;     // inches
  int16_t SavedOrientation = 1;
  double ExtraLines = 0;           // vertical offset in lines added by font changes
  // True while a claim form is being filled: its pages hold the form's 66 lines, set on the
  // form's own grid (0.1 inch columns from 0.35 inch, 1/6 inch lines from 0.24 inch).
  bool ClaimFormPage = false;
  PrintOutput OutputKind = PrintOutput::kPagePrinter;  // decided for every page
  std::string ClaimTemplate;       // upper-cased claim template of the current client
  double Row = 0;                  // vertical position of the current line, in lines
  double LastColumn = 0;           // the last column the position was moved to
  // A factor and the horizontal and vertical scale factors (the last two set for every page).
  double PrintScale[3] = {1, 1, 1};
  // Character width and line height in inches, set for every page.
  double PrintStep[2] = {0.1, 0.166666666};
  double CentreOffset = 0;
  int16_t SizeRejected = 0;
  int16_t FontWarned = 0;          // the unknown-font message was shown; stays for the run
  bool PageDropped = false;        // the printer stayed busy: the rest of the page is dropped
  int ErrNumber = 0;
  std::string ErrText;
};

// The printer device of the print command under way: the one set for tests, else the one
// made for this command (made now when there is none yet). Null when none can be made.
platform::PrinterDevice* CommandPrinter(PrintState& ps);

// Prepares the page-end text (FormFeed = chr(12)); the argument is not used.
void SetPrinterControlChars(PrintState& ps, int16_t unused = 0);

// Ends the output of one print command: the device writes what it collected (the PDF file
// holds every page of the command) and is let go; a failure sets frame's error flag and is
// reported on its screen. A printout that went into a file (no printer set up) is named to
// the user.
void FinishPrintCommand(frame::FrameState& fs, PrintState& ps);
std::string PrintoutFileMessage(const std::string& file);

}  // namespace printing
