// Stand-in: replaced when the handheld datebook loading lands.
// The handheld image, until the handheld datebook loading fills it: the tables
// as plain state, empty while the handheld link is off.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace handheld_link {

// Fields of one image entry.
inline constexpr int kImageMonth = 0, kImageDay = 1, kImageYear = 2, kImageTime = 3, kImageRecord = 4,
                     kImageDateKey = 5, kImageKind = 6, kImagePrev = 7, kImageNext = 8;

struct HandheldImage {
  std::vector<std::array<int16_t, 9>> HandheldNums;       // [entry][field]
  std::vector<std::array<std::string, 2>> HandheldText;   // [entry][0 entry text, 1 note]
  // First entry of each month's chain [month 0..12][year offset 0..2]; negative = none,
  // -2 = month marked blank.
  std::array<std::array<int16_t, 3>, 13> HandheldChainHead{};
  int16_t HandheldEntryCount = 0;
  int16_t HandheldLastEntry = -1;
  int16_t HandheldBaseYear2 = 0;
  int16_t HandheldMonthChecked = 0;  // 1: the loader hands no record to the merge
};

// Empties the image: no entries, every chain head -1.
void ClearHandheldImage(HandheldImage& image);
// Adds one entry (the chain links are left to the caller) and returns its index.
int16_t AddImageEntry(HandheldImage& image, const std::array<int16_t, 9>& nums, const std::string& text,
                      const std::string& note);

}  // namespace handheld_link
