/*
 * Turns the first line of an optional file into a message ending; a missing, unreadable or blank
 * file gives an empty string, not an error.
 */
#include "printing/support_phone.h"

#include "base/text.h"
#include "platform/files.h"

namespace printing {

namespace {
constexpr size_t kMaxPhoneChars = 40;
}  // namespace

std::string ParseSupportPhone(const std::string& bytes) {
  std::string line;
  for (char c : bytes) {
    // A file that starts with a line break gives an empty result.
    if (c == '\r' || c == '\n') break;
    // Where char is signed, bytes from 128 up would otherwise compare below 32 and be dropped.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) continue;
    line += c;
  }
  line = base::Trim(line);
  // The cut can leave a blank at the end.
  if (line.size() > kMaxPhoneChars) line = base::RTrim(line.substr(0, kMaxPhoneChars));
  return line;
}

std::string ReadSupportPhone(const std::string& programFolder) {
  const std::string path = platform::ResolvePath(programFolder + kSupportPhoneFile);
  if (!platform::FileExists(path)) return std::string();
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) return std::string();
  return ParseSupportPhone(bytes);
}

std::string ContactSentence(const std::string& programFolder) {
  const std::string phone = ReadSupportPhone(programFolder);
  return phone.empty() ? std::string() : "  Contact Tressimond at " + phone + ".";
}

}  // namespace printing
