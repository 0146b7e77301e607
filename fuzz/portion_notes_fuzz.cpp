// The crediting notes of a check's text line: whatever the text, the notes read from it and
// written back keep every character of the text as given (blanks, letter case and the ":"
// before the dates aside) but those of the notes of amount 0, and are written back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "deposits/check_portions.h"
#include "fuzz_support.h"

namespace {

std::string Rewritten(const std::string& text, deposits::PortionTables& tables) {
  deposits::ReadPortionNotes(text, tables);
  return deposits::RewriteCheckText(deposits::CheckBaseText(text), tables, deposits::NotesComment(text));
}

// The text as the rewrite may change it without losing anything: capitals, no blank, no ":".
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : base::UCase(text))
    if (c != ' ' && c != ':') out += c;
  return out;
}

bool IsSubsequence(const std::string& part, const std::string& whole) {
  size_t at = 0;
  for (char c : part) {
    at = whole.find(c, at);
    if (at == std::string::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  deposits::PortionTables first, second;
  const std::string once = Rewritten(text, first);
  const std::string twice = Rewritten(once, second);
  KEVRA_REQUIRE(twice == once, "a rewritten text is written back unchanged");
  KEVRA_REQUIRE(deposits::CheckBaseText(once) == deposits::CheckBaseText(text), "the payor part stays");
  // Against the text as given: only notes of amount 0 may go.
  const int notes = deposits::ReadPortionNotes(text, first);
  bool zeroNote = false;
  int kept = 0;
  for (int i = 1; i <= notes && i <= deposits::kMaxPortions; ++i) {
    const bool zero = base::Val(first.PortionAmounts[static_cast<size_t>(i)]) == 0;
    zeroNote = zeroNote || zero;
    kept += zero ? 0 : 1;
  }
  for (const std::string& note : first.extraNotes) {
    deposits::PortionTables one;
    const bool zero = deposits::ReadPortionNotes(note, one) != 1 || base::Val(one.PortionAmounts[1]) == 0;
    zeroNote = zeroNote || zero;
    kept += zero ? 0 : 1;
  }
  KEVRA_REQUIRE(deposits::ReadPortionNotes(once, second) == kept, "every note not of 0 is written");
  const std::string given = Squeezed(text), written = Squeezed(once);
  if (zeroNote) KEVRA_REQUIRE(IsSubsequence(written, given), "the rewrite only drops text of the input");
  else KEVRA_REQUIRE(written == given, "every character of the input stays");
  for (const std::string& note : first.extraNotes) {
    deposits::PortionTables one;
    if (deposits::ReadPortionNotes(note, one) != 1 || base::Val(one.PortionAmounts[1]) == 0) continue;
    const std::string note1 =
        deposits::PortionNote(one.PortionPayors[1], one.PortionAmounts[1], one.PortionDates[1]);
    KEVRA_REQUIRE(once.find(note1) != std::string::npos, "a note beyond the thirtieth stays");
  }
  // Every note kept reads back in order, its payor in capitals, its amount and dates as written.
  int m = 0;
  for (int i = 1; i <= deposits::kMaxPortions; ++i) {
    const auto k = static_cast<size_t>(i);
    if (base::Val(first.PortionAmounts[k]) == 0) continue;
    const auto j = static_cast<size_t>(++m);
    KEVRA_REQUIRE(second.PortionPayors[j] == base::UCase(base::LTrim(first.PortionPayors[k])), "payor kept");
    KEVRA_REQUIRE(second.PortionAmounts[j] == base::LTrim(first.PortionAmounts[k]), "amount kept");
    KEVRA_REQUIRE(base::LTrim(second.PortionDates[j]) == base::LTrim(first.PortionDates[k]), "dates kept");
  }
  return 0;
}
