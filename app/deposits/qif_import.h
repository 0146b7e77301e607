// A deposit read back from a personal-finance exchange file (QIF) named at the recall dialog.
// The whole file is read and checked before any entry is taken, so a file that cannot be
// used leaves the current deposit as it was.
#pragma once

#include <string>

#include "deposits/qif_reader.h"
#include "frame/settings.h"

namespace frame {
struct Screen;
}

namespace deposits {

struct DepositStore;
struct KevraForm;

// The path of a file name typed at the recall dialog: a full path ("c:\exports\dep.qif", or
// one of this system) through the program's folder mapping, a bare name in the export folder
// of settings line 48. Empty, with `reason` set, for a bare name that would leave that folder.
std::string QifPath(const frame::Settings& settings, const std::string& name, std::string& reason);

// Takes the file named at the recall dialog as the current deposit. False, after a message
// that names the path and the reason, when nothing was taken (the current deposit is then
// left empty).
// The date the file gives goes to the form's CheckFieldText.
bool ImportDepositFile(DepositStore& deposits, KevraForm& kevra, frame::Screen& screen, const frame::Settings& settings,
                       const std::string& name);

}  // namespace deposits
