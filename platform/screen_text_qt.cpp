#include "platform/screen_text_qt.h"

namespace platform {
namespace {

// Unicode code points of bytes 0x80..0x9F in Windows-1252 (undefined ones map to themselves).
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// chr(127) separates the parts of the calendar's information line; no font has a glyph for it,
// so it is shown as a thin vertical bar and read back as the same byte.
constexpr char16_t kSeparatorShown = 0x2502;

}  // namespace

QString ToQString(const std::string& bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (unsigned char b : bytes) {
    if (b >= 0x80 && b <= 0x9F) out.append(QChar(kHigh[b - 0x80]));
    else if (b == 0x7F) out.append(QChar(kSeparatorShown));
    else out.append(QChar(static_cast<char16_t>(b)));
  }
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar qc : text) {
    char16_t u = qc.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    if (u == kSeparatorShown) {
      out.push_back(static_cast<char>(0x7F));
      continue;
    }
    char found = '?';
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] == u) {
        found = static_cast<char>(0x80 + i);
        break;
      }
    out.push_back(found);
  }
  return out;
}

}  // namespace platform
