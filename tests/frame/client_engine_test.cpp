// The hook through which the subsystems below the statement engine run it: a call reaches the
// connected engine with the caller's mode word, and a call with none connected is refused
// rather than passing as a run that did nothing.
#include "frame/client_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app_state.h"

namespace {

AppState* seenState = nullptr;
int16_t seenMode = 0;

void RecordingEngine(AppState& st, int16_t& mode) {
  seenState = &st;
  seenMode = mode;
  mode = 5;  // the engine leaves its result in the mode word
}

// Puts back whatever engine was connected before the test.
struct KeepConnectedEngine {
  frame::ClientEngine before = frame::ConnectedClientEngine();
  ~KeepConnectedEngine() { frame::SetClientEngine(before); }
};

TEST(ClientEngineHook, RunsTheConnectedEngineAndRefusesWhenNoneIs) {
  KeepConnectedEngine keep;
  AppState st;
  frame::SetClientEngine(&RecordingEngine);
  int16_t mode = frame::kFeeQueryMode;
  frame::RunClientEngine(st, mode);
  EXPECT_EQ(seenState, &st);
  EXPECT_EQ(seenMode, frame::kFeeQueryMode);
  EXPECT_EQ(mode, 5);

  frame::SetClientEngine(nullptr);
  mode = frame::kLoadClientMode;
  EXPECT_THROW(frame::RunClientEngine(st, mode), std::logic_error);
  EXPECT_EQ(mode, frame::kLoadClientMode);
}

}  // namespace
