// The plain printer test program's four fixed test pages, each a print job of its own: a
// long unwrapped line, text with carriage returns inside one item, test lines and text at
// given positions, and a page of digit lines.
#pragma once

#include <functional>
#include <string>

namespace platform {
class PrinterDevice;
}

namespace printer_tests {

constexpr int kPlainTestJobs = 4;

// Prints the four jobs in order; `deviceFor` gives the printer of job 1 to 4 (the same one
// for all, or one a job). Stops at the first printer operation that fails, leaving the jobs
// already ended as they are; returns false and says why in `failure`.
bool PrintPlainTestPages(const std::function<platform::PrinterDevice*(int job)>& deviceFor, std::string& failure);

}  // namespace printer_tests
