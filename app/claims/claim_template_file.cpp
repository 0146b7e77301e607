// The text of claim form templates: three lines an entry, each line a number and a comment.
#include <string_view>

#include "base/text.h"
#include "claims/claim_template.h"
#include "platform/files.h"

namespace claims {

using base::Left;
using base::Mid;
using base::Val;

// Four columns hold the number unless a sign or a fifth digit needs more: "-12345" is read from
// six columns, "12345" from five. From 8000 up only four count, so a digit that starts the text
// after a kind such as 9007 stays out of the number.
int16_t ReadTemplateNumber(const std::string& line) {
  const double four = Val(Left(line, 4));
  double n = four;
  if (n < 0) n = Val(Left(line, 6));
  else if (four < 8000 && Val(Left(line, 5)) > 9999) n = Val(Left(line, 5));
  return base::ToInt16(n);
}

void ReadClaimTemplate(const std::string& bytes, ClaimTemplate& t) {
  t = ClaimTemplate{};
  size_t pos = 0;
  std::string_view line;
  for (int i = 1; i <= kTemplateEntries; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Input that ends early leaves the remaining entries at their defaults from the reset above.
      if (!platform::NextLine(bytes, pos, line)) return;
      std::string text(line);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      const int16_t value = ReadTemplateNumber(text);
      auto& e = t.FormTemplateFields[static_cast<size_t>(i)];
      (j == 0 ? e.position : j == 1 ? e.source : e.kind) = value;
      if (j == 2) {
        const double kind4 = Val(Left(text, 4));
        if (kind4 > 9000 && kind4 < 9016) {
          // A kind line "9007Name" puts "Name" into text slot 7, cut to 80 characters.
          const int n = static_cast<int>(Val(Mid(text, 3, 2)));
          if (n >= 1 && n <= kTemplateTexts) t.TemplateTexts[static_cast<size_t>(n)] = Mid(text, 5, 80);
        }
      }
    }
  }
}

// Entries after the last filled one are dropped, but blank ones before it are written, because
// reading goes by position.
std::string WriteClaimTemplate(const ClaimTemplate& t) {
  int last = 0;
  for (int i = 1; i <= kTemplateEntries; ++i)
    if (!(t.FormTemplateFields[static_cast<size_t>(i)] == ClaimTemplateEntry{})) last = i;
  std::string out;
  for (int i = 1; i <= last; ++i) {
    const auto& e = t.FormTemplateFields[static_cast<size_t>(i)];
    out += base::StrNumNoBlank(e.position) + "\r\n" + base::StrNumNoBlank(e.source) + "\r\n" +
           base::StrNumNoBlank(e.kind);
    if (e.kind > 9000 && e.kind < 9016) out += t.TemplateTexts[static_cast<size_t>(e.kind - 9000)];
    out += "\r\n";
  }
  return out;
}

}  // namespace claims
