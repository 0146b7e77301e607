// The cursor's commands of the calendar loop: the navigation keys' moves and the Integrate
// appts walk. Each returns the loop entry it continues at.
#pragma once

#include <cstdint>

#include "main_window/loop_state.h"

namespace frame {
struct InputMailbox;
struct MainState;
}  // namespace frame

namespace main_window {

class KeyReaderHost;
struct WindowState;

// The box the cursor moves to from `selected` for a navigation key (Right 135, Left 133,
// Up 134, Down 136) among `boxes` boxes; the selected box when the move would leave them.
int16_t CursorMoveTarget(int16_t selected, int16_t key, int boxes);

LoopEntry CursorMove(frame::MainState& main, frame::InputMailbox& input, LoopState& loop, KeyReaderHost& host,
                     int16_t key);
LoopEntry IntegrateWalk(frame::MainState& main, WindowState& window, frame::InputMailbox& input);

}  // namespace main_window
