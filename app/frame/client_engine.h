// The statement engine as the subsystems below it reach it. The calendar prices an
// appointment through it, the deposit screen loads a client with it and the print commands
// run statements and day sheets; the engine itself stands above them all, so they call it
// through the engine host that frame's links hold, which the program's state sets to its own
// when it is made.
#pragma once

#include <cstdint>

namespace frame {

struct FrameState;

inline constexpr int16_t kFeeQueryMode = 99;   // the fee of the cursor slot's appointment
inline constexpr int16_t kLoadClientMode = 97; // load the client CurrentClientFile names

class ClientEngineHost {
 public:
  virtual ~ClientEngineHost() = default;
  // The engine's entry: runs one mode, leaving its result in `mode`.
  virtual void RunClientEngine(int16_t& mode) = 0;
};

// Runs the engine in `mode`. Throws std::logic_error when the state has no engine host: a
// program that reaches the engine without its state made is wired wrong, and must not go on
// as if the engine had run.
void RunClientEngine(FrameState& fs, int16_t& mode);

}  // namespace frame
