// Settings line 67 (`SecurityHotsyncLine`): eight fields, each closed by a comma. Field 1 and
// field 7 are texts the program carries; 2 and 3 the months back and ahead, 4 the handheld
// user, 5 the Palm Desktop folder, 6 the client-list transfer choice; field 8 the security
// level digit directly followed by the password digest. Every reader finds the fields through
// the one comma finder here, and every writer builds the line through the one rebuild.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace frame {

// 1-based position of the n-th comma of line 67 (each searched after the previous); 0 when
// there are fewer than n commas.
int NthComma(std::string_view line67, int n);
// The positions of commas 1..8 (element 0 unused), 0 for each that is missing.
std::array<int, 9> HotsyncCommas(std::string_view line67);
// Field k (1..8): the text between comma k - 1 and comma k (field 1 before comma 1), running
// to the end of the line when comma k is missing. False (and empty) when comma k - 1 is
// missing: the field is not found.
bool HotsyncField(std::string_view line67, int k, std::string& out);

// The values the line is built from: fields 1..7 as the texts they are written as (element 0
// unused), the security level and the password digest.
struct HotsyncValues {
  std::array<std::string, 8> fields{};
  int16_t level = 0;
  int32_t digest = 0;
};
// The values a line holds: fields 1..7 as found (empty when not found), the level and digest
// of field 8 when commas 7 and 8 exist (else 0 and 0).
HotsyncValues ParseHotsyncLine(std::string_view line67);
// The whole line anew: fields 1..7 each followed by ",", then the level digit and the digest
// and a final ",". A level outside 0..4 is not written: the level that `oldLine` holds stays
// in force (0 when it holds none). A digest of -1 (no password) writes no digits; a field 8
// that `oldLine` holds in the older form of that ("0-1") is kept while level and digest stay.
std::string RebuildHotsyncLine(std::string_view oldLine, const HotsyncValues& values);

}  // namespace frame
