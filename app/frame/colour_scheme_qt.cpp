/*
 * Converts between 00BBGGRR values and Qt colours, and wraps Qt's modal colour dialog as a
 * ColourPicker that leaves the caller's colour unchanged unless one is accepted.
 */
#include "frame/colour_scheme_qt.h"

#include <QColorDialog>

namespace frame {

QColor ToQColor(uint32_t value) {
  // Red is the low byte: 0x000080 becomes QColor(128, 0, 0).
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

uint32_t FromQColor(const QColor& colour) {
  return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
         (static_cast<uint32_t>(colour.blue()) << 16);
}

ColourPicker QtColourPicker(QWidget* parent) {
  return [parent](uint32_t& colour) {
    QColorDialog dlg(ToQColor(colour), parent);
    dlg.setOption(QColorDialog::DontUseNativeDialog, false);
    if (dlg.exec() != QDialog::Accepted) return false;
    QColor c = dlg.selectedColor();
    if (!c.isValid()) return false;
    colour = FromQColor(c);
    return true;
  };
}

}  // namespace frame
