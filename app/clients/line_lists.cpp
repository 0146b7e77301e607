/*
 * Rewrites and splits short texts of the client record, each routine working on its own without
 * shared state and handing its results back through reference parameters.
 */
#include "clients/line_lists.h"

#include "base/text.h"
#include "clients/client_record.h"

namespace clients {

using namespace base;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// First position of `item` in `list` that no digit follows; 0 when there is none.
int FindItem(const std::string& list, const std::string& item) {
  if (item.empty()) return 0;
  // A hit with a digit behind it is passed over: " 5" in " 53 5" is found at 4, not at 1.
  for (int at = InStr(list, item); at > 0; at = InStr(at + 1, list, item)) {
    const size_t after = static_cast<size_t>(at - 1) + item.size();
    if (after >= list.size() || !IsDigit(list[after])) return at;
  }
  return 0;
}

}  // namespace

void ToggleLineNumber(int16_t& infoChanged, std::string& list, std::string& item) {
  if (item.empty()) {
    list = clients::kDefaultEditLineList;
    return;
  }
  // Brings the signs to one form: "--5" turns into " 5" and adds, " -5" turns into "-5" and
  // removes.
  if (Left(item, 2) == "--") item.replace(0, 2, "  ");
  if (Left(item, 2) == "  " || Left(item, 2) == " -") item.erase(0, 1);
  const bool removal = Left(item, 1) == "-";
  if (removal) item[0] = ' ';
  const int at = FindItem(list, item);
  if (removal) {
    if (at == 0) return;
    list.erase(static_cast<size_t>(at - 1), item.size());
    infoChanged = 1;
  } else {
    if (at != 0) return;
    list = item + list;
    infoChanged = 1;
  }
}

void SplitCityStateZip(std::string& line, std::string& city, std::string& state, std::string& zip) {
  line = RTrim(line);
  int n = Len(line);
  if (n < 5) return;
  // The fifth character from the end tells the zip's form: a digit for 12345, the hyphen for
  // 12345-6789.
  const std::string marker = Mid(line, n - 4, 1);
  if (!marker.empty() && IsDigit(marker[0])) {
    zip = Right(line, 5);
    line = Left(line, n - 5);
  } else if (marker == "-" && n > 10) {
    zip = Right(line, 10);
    line = Left(line, n - 10);
  }
  line = RTrim(line);
  if (Right(line, 1) == ",") line = Left(line, Len(line) - 1);
  n = Len(line);
  if (n < 4) return;
  int d = 0;
  if (Mid(line, n - 2, 1) == " ") d = 2;
  else if (Mid(line, n - 3, 1) == " ") d = 3;
  // A comma overrides the blank found above: for "City, ST" n is 8 and the comma at 5 gives d = 3,
  // so the state is "ST" and the city "City".
  if (const int comma = InStr(line, ","); comma > 0) d = n - comma;
  if (d == 0) {
    const int blank = InStr(line, " ");
    d = blank > 0 ? n - blank : 0;
  }
  if (d > 0) {
    state = LTrim(Right(line, d));
    line = Left(line, n - d - 1);
  }
  city = RTrim(line);
  if (Right(city, 1) == ",") city = Left(city, Len(city) - 1);
  line.clear();
}

void SplitSecurityField(const std::string& line67, std::string& shown, std::string& security) {
  int comma = 0;
  for (int k = 0; k < 7; ++k) {
    comma = InStr(comma + 1, line67, ",");
    if (comma == 0) {
      shown = line67;
      security.clear();
      return;
    }
  }
  shown = Left(line67, comma - 1);
  // The seventh comma stays with the security part, so shown and security joined give the line
  // back.
  security = Mid(line67, comma);
}

}  // namespace clients
