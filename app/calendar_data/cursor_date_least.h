// The cursor day's date text now lives with the other calendar time helpers.
#pragma once

#include "calendar_data/calendar_time.h"
