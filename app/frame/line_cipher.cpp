#include "frame/line_cipher.h"

#include "frame/frame_state.h"

namespace frame {

namespace {

constexpr int kLowestCarriedCode = 128 - kScrambleOffset;  // the blank
constexpr int kDigestShift = 2;
constexpr uint32_t kDigestFactor = 3;

inline int Code(char c) { return static_cast<unsigned char>(c); }

// First character after the leading blanks; -1 when there is none.
int FirstNonBlankCode(std::string_view line) {
  for (char c : line)
    if (c != ' ') return Code(c);
  return -1;
}

}  // namespace

bool IsScrambledLine(std::string_view line) {
  int first = FirstNonBlankCode(line);
  if (first < 0) return false;
  return first <= 32 || first >= 128;
}

void DecryptLine(std::string& line) {
  if (!IsScrambledLine(line)) return;
  for (char& c : line) {
    int code = Code(c);
    if (code >= 128) c = static_cast<char>(code - kScrambleOffset);
  }
}

bool EncryptLine(int16_t securityLevel, std::string& line) {
  if (line.empty()) return true;
  // Level 0 stores the line as it is, which reads back only when it does not look scrambled.
  if (securityLevel == 0) return ReadsBackAs(line, line);
  bool carried = true;
  for (char c : line)
    if (Code(c) > kHighestCarriedCode) carried = false;
  if (!carried) {
    int first = FirstNonBlankCode(line);
    if (first > 32 && first < 128) return true;  // stays plain and reads back as it is
  }
  for (char& c : line) {
    int code = Code(c);
    if (code >= kLowestCarriedCode && code <= kHighestCarriedCode)
      c = static_cast<char>(code + kScrambleOffset);
  }
  return carried;
}

bool EncryptLine(const FrameState& st, std::string& line) {
  return EncryptLine(st.security.SecurityLevel, line);
}

bool ReadsBackAs(std::string_view stored, std::string_view original) {
  std::string s(stored);
  DecryptLine(s);
  return s == original;
}

bool StoreLine(int16_t securityLevel, std::string& line) {
  if (securityLevel < 2) return ReadsBackAs(line, line) && !FailsToDecode(line);
  const std::string typed = line;
  const bool carried = EncryptLine(securityLevel, line);
  if (!FailsToDecode(line)) return carried;
  // A control character scrambled with the rest would make the line look scrambled in
  // another way; plain, when it reads back so, it is kept as it is.
  if (ReadsBackAs(typed, typed) && !FailsToDecode(typed)) {
    line = typed;
    return true;
  }
  return false;
}

bool FailsToDecode(std::string_view stored) {
  if (!IsScrambledLine(stored)) return false;
  // Nothing was shifted in a line without codes of 128 or more: it is the line as typed.
  bool shifted = false;
  for (char c : stored)
    if (Code(c) >= 128) shifted = true;
  if (!shifted) return false;
  for (char c : stored) {
    int code = Code(c);
    if (code >= 128) code -= kScrambleOffset;
    const bool control = (code < 32 && code != '\t') || code == 127;
    const bool undefined = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
    if (control || undefined) return true;
  }
  return false;
}

int32_t PasswordDigestOf(std::string_view text) {
  if (text.size() < 3) return 0;
  uint32_t value = 0;  // unsigned, so that an over-long text wraps instead of overflowing
  for (char c : text) value = (value << kDigestShift) + static_cast<uint32_t>(Code(c)) * kDigestFactor;
  return static_cast<int32_t>(value);
}

}  // namespace frame
