// The support telephone number file: what the reader keeps, written back as the file, reads
// back unchanged, and it is one line of printable characters that fits a message.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/files.h"
#include "printing/support_phone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  const std::string path = fuzz::Folder() + printing::kSupportPhoneFile;
  if (!platform::ReplaceFile(path, fuzz::Bytes(data, size))) return 0;
  const std::string phone = printing::ReadSupportPhone(fuzz::Folder());
  KEVRA_REQUIRE(phone.size() <= 40, "the number fits a message");
  for (char c : phone) {
    const unsigned char u = static_cast<unsigned char>(c);
    KEVRA_REQUIRE(u >= 32 && u != 127, "the number holds no control character");
  }
  KEVRA_REQUIRE(phone.empty() || (phone.front() != ' ' && phone.back() != ' '), "the number is trimmed");
  KEVRA_REQUIRE(platform::ReplaceFile(path, phone + "\r\n"), "the number is written");
  KEVRA_REQUIRE(printing::ReadSupportPhone(fuzz::Folder()) == phone, "the number reads back unchanged");
  return 0;
}
