#include "clients/find_client.h"

#include <algorithm>

#include "app_state.h"
#include "base/text.h"

namespace clients {

using namespace base;


namespace {

bool AskInsurer(AppState& st, const std::string& code) {
  return st.screen->MessageBox("Is " + code + " an insurance company?", "", frame::kMbYesNo) == frame::kAnswerYes;
}

}  // namespace

void FindClient(AppState& st, std::string& code, int16_t& index, int16_t fileNamesOnly) {
  code = UCase(code);
  index = -1;
  // A lone "." would be a prefix search for nothing, which every entry fits.
  if (code.empty() || code == ".") return;
  ClientList& l = st.clients;
  const int count = std::min<int>(l.ListCount, static_cast<int>(l.ListLastNames.size()) - 1);
  const bool prefix = code.back() == '.';
  const int j = Len(code) - (prefix ? 1 : 0);
  const std::string head = Left(code, j);

  if (fileNamesOnly != 1) {
    for (int i = 1; i <= count; ++i) {
      const std::string L = UCase(Trim(l.ListLastNames[i]));
      if (Left(L, j) == head) {
        if (Len(L) == j || prefix) {
          index = static_cast<int16_t>(i);
          return;
        }
      } else if (Left(L, j + 1) == "@" + head && (Len(L) == j + 1 || prefix)) {
        if (AskInsurer(st, code)) {
          code = "@" + code;
          index = static_cast<int16_t>(i);
          return;
        }
      }
    }
  }
  const int files = std::min<int>(count, static_cast<int>(l.ListFiles.size()) - 1);
  for (int i = 1; i <= files; ++i) {
    const std::string& F = l.ListFiles[i];
    if (Left(UCase(Trim(F)), 8) == Left(code, 8)) {
      index = static_cast<int16_t>(i);
      return;
    }
    if (Left(F, 1) == "@" && UCase(Mid(F, 2, 40)) == code) {
      if (AskInsurer(st, code)) {
        code = "@" + code;
        index = static_cast<int16_t>(i);
        return;
      }
    }
  }
}

}  // namespace clients
