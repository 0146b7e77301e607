// The practice's letterhead at the top of a classic statement and the provider's signature
// block that ends its page, both made of the identity lines of the settings (provider name,
// two title lines, two offices with street, city and phone).
#pragma once

#include <cstdint>
#include <string>
#include "frame/settings.h"
#include "printing/print_parts.h"

namespace printing {

// Placement of letterhead lines, handed from the statement engine through both operations.
enum LetterheadAlign : int16_t {
  kAlignDoubleWindow = 0,  // placed for a double window envelope (settings lines 18 and 22)
  kAlignCentred = 1,
  kAlignUnderName = 2,     // at the column of the provider's name
};

// A settings line without its font part: the text before "{" when "{" is at the third
// character or later, otherwise the text after the first "}"; at most 100 characters. The
// provider display name is this of settings line 1; envelopes show their return address so.
std::string DisplayFormOfLine(const std::string& line);
std::string ProviderDisplayName(const frame::Settings& settings);

// Prints one line of the letterhead or signature block: the font part moved to the front,
// the line placed at a tab, centred or under the provider's name as `align` says. A "{"
// without a "}" is blanked in `text`.
void PrintLetterheadLine(const PrintParts& parts, std::string& text, const int16_t& width, const int16_t& align);

// The top of a statement: blank lines for the printer's top margin, then the space of a
// preprinted letterhead or the letterhead itself. `office` 0 or 1 is the main office, any
// other number the second one. `align` comes back as the letterhead placed its lines. With
// `send` false the page is one that is thrown away: nothing is sent, and only what the top
// leaves behind (`align`, the office phone counted as printed) is worked out.
void PrintStatementHeader(const PrintParts& parts, const int16_t& office, int16_t& align, bool send = true);

// The signature block and the page end of a statement: the provider's name at a column from
// its length, the title lines and the office phone when the letterhead did not carry it.
void PrintProviderHeading(const PrintParts& parts, const int16_t& width, int16_t& align, const int16_t& office);

}  // namespace printing
