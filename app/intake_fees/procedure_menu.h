// The user-defined procedures of a visit: the menu that offers procedure 10 (the client's own
// "other" procedure), the six procedures 11 to 16 of settings lines 59 to 64 and any other
// procedure typed into the fee box; and the calendar's Procedure menu items 12 to 17, which
// carry those six descriptions.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace deposits {
struct EntryBoxState;
}
namespace frame {
struct FrameState;
struct MainState;
struct Settings;
}  // namespace frame

namespace intake_fees {

struct FeeBoxState;

// The request that only brings the Procedure menu's captions up to date.
inline const std::string kRefreshProcedureCaptions = std::string(1, '\xFF');
// Starts the result for a procedure typed into the fee box.
inline const std::string kTypedProcedureMark = std::string(1, '\xF1');

// The description of a user procedure's settings line: up to its first "@".
std::string ProcedureDescription(const std::string& line);
// The four message lines of the menu, top line first (items 1 and 2 first).
std::array<std::string, 4> ProcedureMenuLines(const std::vector<std::string>& userData);

// Procedure menu items 12 to 17 get the descriptions of settings lines 59 to 64 and are enabled.
void RefreshProcedureMenu(const frame::MainState& main, const frame::Settings& settings);

// text: in, the request (kRefreshProcedureCaptions only refreshes the captions); out, the
// choice: "10" to "16", empty when cancelled, or kTypedProcedureMark and the procedure typed
// into the fee box (its description, "@" and its fee). A choice from the Procedure menu
// (PendingCommand 406, CommandChoice 12 to 18) is taken without asking. The fee box is shown
// over the deposits' entry-box variables (entryBox), through feeBox.Show.
void ChooseProcedure(frame::FrameState& st, frame::MainState& main, deposits::EntryBoxState& entryBox,
                     const FeeBoxState& feeBox, std::string& text);

}  // namespace intake_fees
