// The statement engine as the subsystems below it reach it. The calendar prices an
// appointment through it, the deposit screen loads a client with it and the print commands
// run statements and day sheets; the engine itself stands above them all, so they call it
// through this hook, which the program's state connects when it is made.
#pragma once

#include <cstdint>

struct AppState;

namespace frame {

inline constexpr int16_t kFeeQueryMode = 99;   // the fee of the cursor slot's appointment
inline constexpr int16_t kLoadClientMode = 97; // load the client CurrentClientFile names

// The engine's entry: runs one mode, leaving its result in `mode`.
using ClientEngine = void (*)(AppState& st, int16_t& mode);

// Connects the engine (the shared state does, when it is made).
void SetClientEngine(ClientEngine engine);

// The engine connected, or nullptr.
ClientEngine ConnectedClientEngine();

// Runs the engine in `mode`. Throws std::logic_error when none is connected: a program that
// reaches the engine without its state made is wired wrong, and must not go on as if the
// engine had run.
void RunClientEngine(AppState& st, int16_t& mode);

}  // namespace frame
