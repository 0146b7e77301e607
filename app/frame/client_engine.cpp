#include "frame/client_engine.h"

#include <atomic>
#include <stdexcept>

namespace frame {

namespace {
std::atomic<ClientEngine> connected{nullptr};
}

void SetClientEngine(ClientEngine engine) { connected.store(engine); }

ClientEngine ConnectedClientEngine() { return connected.load(); }

void RunClientEngine(AppState& st, int16_t& mode) {
  const ClientEngine engine = connected.load();
  if (engine == nullptr) throw std::logic_error("the statement engine is not connected");
  engine(st, mode);
}

}  // namespace frame
