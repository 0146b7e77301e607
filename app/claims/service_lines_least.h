// Stand-in: replaced when claim printing lands.
// The service lines of the on-screen CMS-1500 form as plain state, until the claim form
// editor and its printing own them: lines 0..14, columns 0..4. Lines 1 to 6 are the form's
// service lines: column 1 the date of service (m/d/y, optionally ":" and the time as hhmm),
// column 2 the procedure text, column 4 the editor's marker ("-1" among other values).
#pragma once

#include <array>
#include <string>

namespace claims {

inline constexpr int kServiceLineRows = 15;
inline constexpr int kServiceLineColumns = 5;

struct ServiceLineState {
  std::array<std::array<std::string, kServiceLineColumns>, kServiceLineRows> ServiceLines{};
};

}  // namespace claims
