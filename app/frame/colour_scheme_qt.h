// The colour dialog of "Change Screen Colors", and the conversion of the program's colour
// values (00BBGGRR) to Qt colours for the forms that paint from ColourTable.
#pragma once

#include <QColor>
#include <cstdint>

#include "frame/colour_scheme.h"

class QWidget;

namespace frame {

QColor ToQColor(uint32_t value);
uint32_t FromQColor(const QColor& colour);

// A ColourPicker over QColorDialog, fully opened, preset to the given colour.
ColourPicker QtColourPicker(QWidget* parent);

}  // namespace frame
