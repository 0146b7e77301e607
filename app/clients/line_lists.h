// Small text routines of the client record that the File Edit Screen and the record
// preparation share: the required-line list, the split of a city, state and zip line, and
// the security field of settings line 67.
#pragma once

#include <cstdint>
#include <string>

namespace clients {

// Adds an item (one number or a group, each with its leading blank) to a required-line list,
// or removes it when it is written with "-" in front; "--5" adds and " -5" removes. The item
// is normalised in place. An occurrence counts only when no digit follows it, so ' 5' is not
// found in ' 53'. An empty item resets the list to the default and leaves infoChanged alone;
// a real change sets infoChanged to 1.
void ToggleLineNumber(int16_t& infoChanged, std::string& list, std::string& item);

// Splits 'City, ST 12345' (or a 10-character zip, or a state without comma) into its parts.
// `line` is consumed; an output the split does not reach keeps the caller's value.
void SplitCityStateZip(std::string& line, std::string& city, std::string& state, std::string& zip);

// Settings line 67 split at its seventh comma: the sync fields and the security field (level
// and password digest; "" when the line has fewer than seven commas).
void SplitSecurityField(const std::string& line67, std::string& shown, std::string& security);

}  // namespace clients
