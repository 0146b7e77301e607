// The hook through which the subsystems below the statement engine run it: a call reaches the
// state's engine host with the caller's mode word, and a state with no host refuses the call
// rather than passing as a run that did nothing.
#include "frame/client_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/frame_state.h"

namespace {

struct RecordingEngine final : frame::ClientEngineHost {
  int calls = 0;
  int16_t seenMode = 0;
  void RunClientEngine(int16_t& mode) override {
    ++calls;
    seenMode = mode;
    mode = 5;  // the engine leaves its result in the mode word
  }
};

TEST(ClientEngineHook, RunsTheStatesEngineAndRefusesWhenItHasNone) {
  frame::FrameState fs;
  RecordingEngine engine;
  fs.links.engine = &engine;
  int16_t mode = frame::kFeeQueryMode;
  frame::RunClientEngine(fs, mode);
  EXPECT_EQ(engine.calls, 1);
  EXPECT_EQ(engine.seenMode, frame::kFeeQueryMode);
  EXPECT_EQ(mode, 5);

  fs.links.engine = nullptr;
  mode = frame::kLoadClientMode;
  EXPECT_THROW(frame::RunClientEngine(fs, mode), std::logic_error);
  EXPECT_EQ(mode, frame::kLoadClientMode);
  EXPECT_EQ(engine.calls, 1);
}

}  // namespace
