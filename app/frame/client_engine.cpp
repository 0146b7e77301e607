/*
 * Hands a mode to the engine host in the state's links; the host writes its result back.
 */
#include "frame/client_engine.h"

#include <stdexcept>

#include "frame/frame_state.h"

namespace frame {

void RunClientEngine(FrameState& fs, int16_t& mode) {
  if (fs.links.engine == nullptr) throw std::logic_error("the statement engine is not connected");
  fs.links.engine->RunClientEngine(mode);
}

}  // namespace frame
