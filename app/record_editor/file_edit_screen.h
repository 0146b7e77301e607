// The File Edit Screen: the full-screen form in its editing mode over a client's or
// insurer's record, the therapist's settings, the checks of a deposit or further client
// lines. Its set-up fills the entries grid by sub-mode and waits in the form's key wait; the
// grid's handlers (file_edit_grid.h) edit and commit the lines.
#pragma once

#include <cstdint>
#include <string>

namespace deposits {
struct KevraParts;
}  // namespace deposits

namespace record_editor {

struct EditScreenParts;
struct GridParts;

// Lines of a client record the screen shows.
constexpr int kClientRecordRows = 119;
// Further client lines (sub-mode 4).
constexpr int kFurtherLineRows = 111;

// Description of user procedure fee line i (111..116) from settings line i - 52.
std::string UserFeeDescription(int line, const std::string& settingsLine);
// Whether line `line`'s number is on the required-line list (at a digit boundary).
bool RequiredLine(const std::string& list, int line);

// The screen's set-up and edit wait (mode 5 of the form); true when, in sub-mode 3 without
// entries, it came back for the deposit menu. It runs in the form's wait over the grid's parts
// (file_edit_grid.h) and the form's own (deposits/kevra_parts.h).
bool FileEditSetup(const GridParts& grid, const deposits::KevraParts& screen);

// Shows the screen for `subMode` over EditLines: the form in mode 5, shown modally when the
// program has a window, and unloaded again afterwards.
void RunFileEditScreen(const deposits::KevraParts& screen, int16_t subMode);

// Sets the form's hooks to the screen's handlers and the opener's hook to RunFileEditScreen.
void ConnectFileEditScreen(const EditScreenParts& parts);

}  // namespace record_editor
