#include "frame/client_engine.h"

#include <atomic>

#include "base/connected_link.h"

namespace frame {

namespace {
std::atomic<ClientEngine> connected{nullptr};
}

void SetClientEngine(ClientEngine engine) { connected.store(engine); }

ClientEngine ConnectedClientEngine() { return connected.load(); }

void RunClientEngine(AppState& st, int16_t& mode) {
  base::ConnectedLink(connected, "the statement engine")(st, mode);
}

}  // namespace frame
