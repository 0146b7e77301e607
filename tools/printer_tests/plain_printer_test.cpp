/*
 * Prints the fixed test pages one after another through a device the caller supplies for each job.
 * Run holds the contents of the pages as small functions, and Job wraps each with fetching the
 * device, ending the document and checking for faults. Font and Line write to dev_, which Job
 * sets, so they may only be called from inside a page's function.
 */
#include "plain_printer_test.h"

#include "platform/printer.h"

namespace printer_tests {

namespace {

const char* const kFont = "Times New Roman";
const char* const kGettysburg =
    "Four score and seven years ago, our forefathers set forth on this continent a new nation conceived in liberty "
    "and dedicated to the principle that all men are created equal.";
constexpr int kRowTwips = 242, kColumnTwips = 1450;

class Jobs {
 public:
  // Both arguments are kept by reference and must outlive the object; PrintPlainTestPages uses it
  // within a single statement.
  Jobs(const std::function<platform::PrinterDevice*(int)>& deviceFor, std::string& failure)
      : deviceFor_(deviceFor), failure_(failure) {}

  // The && chain sets the order and stops at the first job that returns false, so later pages do
  // not ask for a device.
  bool Run() {
    return Job(1, [&] {
             Font(true);
             Line(kGettysburg);
           }) &&
           Job(2, [&] {
             Font(false);
             Line(std::string("Four score and seven years ago, our forefathers set forth") + '\r' +
                  "on this continent a new nation conceived in liberty and " + '\r' +
                  "dedicated to the principle that all men are created equal.");
           }) &&
           Job(3, [&] {
             Font(false);
             for (const char* text : {"test", "test"}) Line(text);
             for (int i = 0; i < 4; ++i) Line("1234567890TEST");
             for (int i = 0; i < 4; ++i) Line("test");
             Line("");
             Line("");
             Line("Now specifying head position:");
             Font(true);
             for (int r = 14; r <= 20; ++r)
               for (int c = 0; c <= 3; ++c) {
                 // Rows 14 to 20 and columns 0 to 3 give 28 items. Each position is worked out
                 // afresh, not from the last item: row 14 is 3388 twips down and column 3 is 4350
                 // across.
                 dev_->SetCurrentY(r * kRowTwips);
                 dev_->SetCurrentX(c * kColumnTwips);
                 dev_->PrintText("1234567890", false);
               }
           }) &&
           Job(4, [&] {
             Font(false);
             Line("1234567890123456789012345678901234567890123456789012345678901234567890");
             for (int i = 0; i < 43; ++i) Line("1234567890");
           });
  }

 private:
  const std::function<platform::PrinterDevice*(int)>& deviceFor_;
  std::string& failure_;
  platform::PrinterDevice* dev_ = nullptr;

  // The whole font, or (as between the jobs) its name alone.
  void Font(bool whole) {
    dev_->SetFontName(kFont);
    // The name alone leaves size, italic and bold as the device has them.
    if (!whole) return;
    dev_->SetFontSize(12);
    dev_->SetFontItalic(false);
    dev_->SetFontBold(false);
  }
  void Line(const std::string& text) { dev_->PrintText(text, true); }

  template <class F>
  bool Job(int n, F&& body) {
    dev_ = deviceFor_(n);
    if (!dev_) {
      failure_ = "No printer and no print file could be set up for test page " + std::to_string(n) + ".";
      return false;
    }
    // Discards a fault left from before, so the check after EndDoc judges this job alone.
    dev_->TakeFault();
    body();
    dev_->NewPage();
    const bool ended = dev_->EndDoc();
    // A refused font prints in the printer's fall-back; only a failed output stops the run.
    if (ended && dev_->TakeFault() != platform::PrinterFault::kFailed) return true;
    failure_ = "Test page " + std::to_string(n) + " could not be printed" +
               (dev_->ErrorText().empty() ? std::string(".") : ": " + dev_->ErrorText());
    return false;
  }
};

}  // namespace

bool PrintPlainTestPages(const std::function<platform::PrinterDevice*(int job)>& deviceFor, std::string& failure) {
  return Jobs(deviceFor, failure).Run();
}

}  // namespace printer_tests
