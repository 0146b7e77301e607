// The menu commands the command dispatcher runs in place: the screen colours, the info views,
// the handheld and security settings, Select All, the change menu, the edit prompt's
// follow-up, the deposit form and the income report. Each returns the loop entry it continues
// at.
#pragma once

#include <cstdint>

#include "main_window/loop_state.h"

namespace calendar_data {
enum class EditOp : int16_t;
struct EngineParts;
}  // namespace calendar_data

namespace deposits {
struct DepositStore;
struct KevraParts;
}  // namespace deposits

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace handheld_link {
struct MonthLoadParts;
}  // namespace handheld_link

namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge

namespace printing {
struct PrintCommandParts;
}  // namespace printing

namespace main_window {

class KeyReaderHost;
struct WindowState;

// Runs the appointment engine's operation `op` on the calendar's edit block, as the loop, the
// dispatcher and the menu commands call the engine.
void RunEngineOperation(const calendar_data::EngineParts& engine, calendar_data::EditOp op);

LoopEntry ScreenColours(frame::FrameState& st, frame::MainState& main, KeyReaderHost& host);
// step +1 (End, 304) or -1 (Home, 305).
LoopEntry InfoView(const calendar_data::EngineParts& engine, LoopState& loop, int step);
LoopEntry SecuritySettings(const handheld_link::MonthLoadParts& parts, LoopState& loop);
LoopEntry SelectAll(const printing::PrintCommandParts& command, LoopState& loop);
// key 64 (the Change menu's commands), 99 or 109.
LoopEntry ChangeMenu(const calendar_data::EngineParts& engine, LoopState& loop, int16_t key);
// The edit prompt (edit_prompt.h), then where the loop goes on: the claim form's print when the
// form asked for it, the command of the key that left the prompt, or the week shown again.
LoopEntry EditPromptAndFollowUp(const printing::PrintCommandParts& command,
                                const handheld_merge::AppointmentParts& appointments, WindowState& window,
                                LoopState& loop, KeyReaderHost& host);
LoopEntry DepositForm(const deposits::KevraParts& parts);
LoopEntry IncomeReport(frame::FrameState& st, frame::MainState& main, deposits::DepositStore& deposits);

}  // namespace main_window
