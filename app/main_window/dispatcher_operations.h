// The operations the command dispatcher runs in place (screen colours, the info views, the
// cursor moves, the handheld and security settings, the Integrate appts walk, Select All,
// the change menu, the edit prompt's follow-up, the deposit form) and the small slot
// subroutines that the calendar's other operations share. Each operation returns the loop
// entry it continues at.
#pragma once

#include <cstdint>
#include <string>

#include "main_window/loop_state.h"

struct AppState;

namespace main_window {

class KeyReaderHost;

// The cursor slot's text (SlotText at CursorDay, CursorSlot), empty outside the grid.
std::string CursorSlotText(const AppState& st);

// The box the cursor moves to from `selected` for a navigation key (Right 135, Left 133,
// Up 134, Down 136) among `boxes` boxes; the selected box when the move would leave them.
int16_t CursorMoveTarget(int16_t selected, int16_t key, int boxes);

LoopEntry ScreenColours(AppState& st, KeyReaderHost& host);
// step +1 (End, 304) or -1 (Home, 305).
LoopEntry InfoView(AppState& st, LoopState& loop, int step);
LoopEntry CursorMove(AppState& st, LoopState& loop, KeyReaderHost& host, int16_t key);
LoopEntry SecuritySettings(AppState& st, LoopState& loop);
LoopEntry IntegrateWalk(AppState& st);
LoopEntry SelectAll(AppState& st, LoopState& loop);
// key 64 (the Change menu's commands), 99 or 109.
LoopEntry ChangeMenu(AppState& st, LoopState& loop, int16_t key);
LoopEntry EditPromptAndFollowUp(AppState& st, LoopState& loop, KeyReaderHost& host);
LoopEntry DepositForm(AppState& st);
LoopEntry IncomeReport(AppState& st);

// Slot subroutines.
void RefreshSelectedCell(AppState& st);
void PreviousVisitSub(AppState& st, int16_t& code, std::string& entry, int16_t& procedure);
void RenumberVisitsSub(AppState& st, int16_t mode);
void ScheduleForwardSub(AppState& st, int16_t weekSteps);
void SplitNoteSub(AppState& st);

}  // namespace main_window
