// The forms' names for the Windows-1252 pair, which lives in platform/screen_text_qt.h.
#pragma once

#include "platform/screen_text_qt.h"

namespace frame {

using platform::FromQString;
using platform::ToQString;

}  // namespace frame
