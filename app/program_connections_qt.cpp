#include "program_connections_qt.h"

#include "app_state.h"
#include "printing/print_device_qt.h"

void ConnectSubsystems(AppState& st) { printing::ConnectPrinting(st); }
