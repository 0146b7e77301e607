// Recalling the deposit of a day or of a range of days into the current deposit, voiding the
// deposit of a day, and the month's deposit dates shown as clickable date labels.
#pragma once

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace deposits {

struct DepositStore;
struct KevraForm;

// Where the date labels stand: rows of six from the top of the form.
constexpr int kDateLabelLeft = 240;
constexpr int kDateLabelTop = 840;
constexpr int kDateLabelPitchX = 1560;
constexpr int kDateLabelPitchY = 420;
// The row of the month buttons when the dates fill most of the rows.
constexpr int kMonthButtonsRow = 6;

// Shows the deposit dates of the month of CheckFieldText as the date labels 1 to 31 under a
// heading on the form's surface, and the month buttons 32 to 34. A text that is no date of a
// month shows the remembered month instead (with a beep).
void ShowMonthDepositDates(frame::FrameState& fs, KevraForm& f, DepositStore& d);
// Empties and hides the date labels and the month buttons.
void HideDateLabels(KevraForm& kevra);

// Menu buttons 7 and 8: after offering to save unsaved entries, the dialog that retrieves a
// day or a range, voids a day, reads an exchange file, or steps through the months. Ends with
// the menu's total recomputed.
void RecallOrVoid(frame::FrameState& fs, frame::MainState& main, KevraForm& f, DepositStore& d);

}  // namespace deposits
