// The deposit date picker's labels: a click on a day label answers the waiting dialog with its
// date; the month buttons answer with day 0 of the month before, of a typed month, or of the
// month after the one of CheckFieldText, so that the dialog shows that month.
#pragma once

namespace frame {
struct FrameState;
}

namespace deposits {

struct KevraForm;

// The click of DATELABEL(index), 0 to 34: leaves the answer in DepositDateText.
void DateLabelClick(frame::FrameState& st, const KevraForm& kevra, int index);

}  // namespace deposits
