#include "clients/client_combo.h"

namespace clients {

ClientCombo& NoCombo() {
  // It holds nothing, so every state may share it.
  static HiddenCombo hidden;
  return hidden;
}

}  // namespace clients
