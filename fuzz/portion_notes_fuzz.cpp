// The crediting notes of a check's text line: whatever the text, the notes read from it and
// written back give a text that reads as the same notes and is written back unchanged.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  deposits::PortionTables first, second;
  const std::string once = Rewritten(text, first);
  const std::string twice = Rewritten(once, second);
  KEVRA_REQUIRE(twice == once, "a rewritten text is written back unchanged");
  KEVRA_REQUIRE(deposits::CheckBaseText(once) == deposits::CheckBaseText(text), "the payor part stays");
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
  KEVRA_REQUIRE(first.extraNotes == second.extraNotes, "notes beyond the thirtieth stay as they were");
  return 0;
}
