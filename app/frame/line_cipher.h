// The per-line character shift of scrambled data files, and the password digest.
//
// A scrambled line stores every character of the carried range (codes 32 - 159) as its code
// plus kScrambleOffset, so the blank and every printable character land in 128..255; other
// characters are stored unchanged. A line counts as scrambled when its first character after
// the leading blanks has a code of 32 or less or of 128 or more. Every line stands alone, so
// one file may mix scrambled and plain lines. This keeps a casual reader out; it is not
// encryption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace frame {
struct FrameState;
}  // namespace frame

namespace frame {

// Fixed for good: files scrambled with one value are only readable with the same value.
constexpr int kScrambleOffset = 96;
// Highest code a scrambled line can carry (255 - kScrambleOffset).
constexpr int kHighestCarriedCode = 255 - kScrambleOffset;

// The recognition rule: true when the line counts as scrambled. Empty lines and lines of
// blanks only count as plain.
bool IsScrambledLine(std::string_view line);

// Unscrambles a line that counts as scrambled, in place; a plain line is left untouched, so
// readers may pass every line through it.
void DecryptLine(std::string& line);

// Scrambles the line in place when it is not empty and `securityLevel` is not 0 (writers
// decide by the level whether to call it at all).
//
// A line holding a character above kHighestCarriedCode cannot be scrambled. When its first
// non-blank character is printable ASCII it is left plain, which reads back unchanged.
// Otherwise no stored form can read back unchanged (the recognition rule takes it for
// scrambled either way); it is then scrambled as far as it can be carried, which keeps every
// carried character, and the result is false so that a writer can tell the user.
// Returns true when DecryptLine gives back exactly the line that was passed in; at level 0,
// which leaves the line as it is, that is whether the plain line reads back.
bool EncryptLine(int16_t securityLevel, std::string& line);
// The same at the current level of the security state.
bool EncryptLine(const FrameState& st, std::string& line);

// Whether DecryptLine(stored) would give back `original`.
bool ReadsBackAs(std::string_view stored, std::string_view original);

// The form a writer stores `line` in: scrambled from `securityLevel` 2 on, plain below; a
// line holding control characters stays plain where scrambling would make it fail to decode
// and plain reads back. Returns false when the stored form does not read back as the line,
// or fails to decode (a line beginning with an accented letter cannot be kept plain, nor can
// a scrambled line holding a character above kHighestCarriedCode); the writer then tells
// the user.
bool StoreLine(int16_t securityLevel, std::string& line);

// True for a stored line that counts as scrambled, holds codes of 128 or more and does not
// unscramble to text: its unscrambled form holds a control character (the tab excepted),
// DEL or one of the five codes Windows-1252 leaves undefined. Such a line was scrambled in
// some other way, and a reader that took it as it reads would write garbage back over it.
bool FailsToDecode(std::string_view stored);

// The password digest: a 32-bit signed shift-and-add checksum over the character codes of
// the text as given (callers upper-case passwords). Texts shorter than 3 characters give 0.
// Every text of 3 to 10 characters of codes 32..255 gives a digest of 300 or more without
// overflowing 32 bits; longer texts wrap around in 32 bits.
int32_t PasswordDigestOf(std::string_view text);

}  // namespace frame
