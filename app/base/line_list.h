// Numbered lines held in a vector (an edited record, a form's entry lines): access that never
// reaches past either end. A negative number names no line in any list.
#pragma once

#include <string>
#include <vector>

namespace base {

// The line `n`, or an empty text when the list has no such line.
const std::string& LineOrEmpty(const std::vector<std::string>& lines, int n);

// The line `n` when the list has it. Any other number gets a scratch text, emptied each time
// it is handed out, so what is written there goes nowhere; the list is left as it is.
std::string& LineOrScratch(std::vector<std::string>& lines, int n);

// The line `n`, the list first grown with empty lines to hold it. A negative `n` is refused:
// it gets the scratch text and the list is left as it is.
std::string& GrownLine(std::vector<std::string>& lines, int n);

}  // namespace base
