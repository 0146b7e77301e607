// The claim form template reader: what it keeps of any text, written back in the template's
// own form and read again, gives the same entries and fixed texts.
#include <cstdint>
#include <string>

#include "claims/claim_template.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  claims::ClaimTemplate first;
  claims::ReadClaimTemplate(fuzz::Bytes(data, size), first);
  const std::string written = claims::WriteClaimTemplate(first);
  claims::ClaimTemplate again;
  claims::ReadClaimTemplate(written, again);
  KEVRA_REQUIRE(again == first, "a written template reads back unchanged");
  KEVRA_REQUIRE(claims::WriteClaimTemplate(again) == written, "writing is stable");
  return 0;
}
