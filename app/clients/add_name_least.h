// Adding a name to the client list now lives in clients/add_client.h.
#pragma once

#include "clients/add_client.h"
