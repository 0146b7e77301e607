// The command dispatcher: the second half of every pass of the command loop. It settles the
// pseudo keys and remapped commands, completes a pending move, turns menu commands into key
// codes and runs the one operation that the first matching row of the KeyChain table names.
#pragma once

#include <cstdint>
#include <vector>

#include "main_window/loop_state.h"

struct AppState;

namespace main_window {

class KeyReaderHost;

// What a row does with a key that arrives while a box's typed text is to be entered first.
enum class Held {
  kNone,     // not held: the row runs (rows reached by commands only, and the last row)
  kAs,       // posts heldAs when no command is pending, then the text is entered
  kDropped,  // the text is entered and the key is given up
  kNever,    // the row runs at once
};

enum class RowOp {
  kScreenColours, kMonthBilling, kWeekBilling, kNextInfo, kPreviousInfo, kRight, kLeft,
  kSecuritySettings, kIntegrate, kSelectAll, kUp, kDown, kWeekBack, kWeekAhead, kExitOrJump,
  kUserSwitch, kAlertPrompt, kAlertList, kChangeMenu, kChangeKey99, kChangeKey109, kEdiInfo,
  kEditPrompt, kMove, kScheduleNextWeek, kCancelSkip, kApptMenu, kPermanentCancel,
  kNoShowCharge, kDeposit, kIncomeReport, kFindOrSelect, kPrint, kNoRow,
};

struct CodeRange {
  int16_t first, last;
  bool Holds(int16_t code) const { return code >= first && code <= last; }
};

struct KeyChainRow {
  int number;                      // 1..34, top to bottom
  std::vector<int16_t> keys;       // key codes the row takes
  std::vector<CodeRange> commands; // command codes the row takes
  Held held;
  int16_t heldAs;                  // the command a held key posts (kAs)
  RowOp op;
  bool Takes(int16_t code) const;
};

// The rows in the order they are tested; the last takes every code.
const std::vector<KeyChainRow>& KeyChain();
// The first row that takes the code.
const KeyChainRow& FindKeyChainRow(int16_t code);

// The dispatcher from the given entry (kDispatch, kDispatchFromKey or kKeyChain); returns
// the entry the loop continues at.
LoopEntry CommandDispatcher(AppState& st, LoopState& loop, KeyReaderHost& host, LoopEntry from = LoopEntry::kDispatch);

}  // namespace main_window
