// The filing record's reader of the claim file: the record of a claim file does not depend on
// how its lines end (CR LF, LF or CR), always ends with a line end, and at security level 3
// reads back line by line as the plain record.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_state.h"
#include "frame/line_cipher.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "printing/electronic_claim_file.h"

namespace {

std::string Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/kevra_filing_fuzz_XXXXXX";
    const char* made = ::mkdtemp(name);
    return made ? std::string(made) + "/" : std::string("/tmp/");
  }();
  return folder;
}

std::string Record(const std::string& claim, int16_t level) {
  AppState st;
  st.settings.ProgramFolder = Folder();
  st.security.SecurityLevel = level;
  const std::string path = printing::FilingRecordPath(st.settings.ProgramFolder);
  (void)platform::RemoveFile(path);
  printing::WriteFilingRecord(st, claim, "12/15/2026 1:16:57 PM");
  std::string bytes;
  (void)platform::ReadFileBytes(path, bytes);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string claim = fuzz::Bytes(data, size);
  const std::string plain = Record(claim, 0);
  KEVRA_REQUIRE(plain.size() >= 2 && plain.compare(plain.size() - 2, 2, "\r\n") == 0, "the record ends a line");
  const std::string crlf = platform::JoinLinesCrLf(platform::SplitLines(claim));
  KEVRA_REQUIRE(Record(crlf, 0) == plain, "the line ends of the claim file change the record");
  const std::vector<std::string> want = platform::SplitLines(plain, false);
  std::vector<std::string> got = platform::SplitLines(Record(claim, 3), false);
  KEVRA_REQUIRE(got.size() == want.size(), "the enciphered record has other lines");
  for (size_t i = 0; i < got.size(); ++i) {
    std::string w = want[i];
    if (!frame::ReadsBackAs(w, w)) continue;  // a plain line that reads as scrambled stays as it is
    frame::DecryptLine(got[i]);
    frame::DecryptLine(w);
    KEVRA_REQUIRE(got[i] == w, "an enciphered record line reads back otherwise");
  }
  return 0;
}
