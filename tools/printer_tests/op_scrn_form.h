// The splash screen of the printer test programs: shown while the program prints, never
// waited for; its button only closes it.
#pragma once

#include <QWidget>

namespace printer_tests {

class OpScrn : public QWidget {
 public:
  explicit OpScrn(const QString& task, QWidget* parent = nullptr);
};

}  // namespace printer_tests
