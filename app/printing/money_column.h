// Money printed into report columns, on paper or in the preview box.
#pragma once

#include <cstdint>

#include "printing/print_parts.h"

namespace printing {

// Prints one money field: on paper through PrintCodedText for width codes above 20 when the
// printer answer (FieldLinks(1)) is not "N", else in the preview box. Does nothing while
// BillingReportMode is 1. amount is rounded to cents and width reduced in place.
void PrintMoneyColumn(const PrintParts& parts, double& amount, int16_t& width, const int16_t& column);

}  // namespace printing
