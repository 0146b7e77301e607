// Stand-in: replaced when the handheld datebook loading lands.
#include "handheld_link/handheld_image_least.h"

namespace handheld_link {

// The base year and HandheldMonthChecked are not reset here, so a caller that needs them fresh
// sets them itself.
void ClearHandheldImage(HandheldImage& image) {
  image.HandheldNums.clear();
  image.HandheldText.clear();
  for (auto& month : image.HandheldChainHead) month.fill(-1);
  image.HandheldEntryCount = 0;
  image.HandheldLastEntry = -1;
}

int16_t AddImageEntry(HandheldImage& image, const std::array<int16_t, 9>& nums, const std::string& text,
                      const std::string& note) {
  image.HandheldNums.push_back(nums);
  image.HandheldText.push_back({text, note});
  // Count and last index are both taken after the push, so they agree: the third entry gives 3 and
  // 2.
  image.HandheldEntryCount = static_cast<int16_t>(image.HandheldNums.size());
  image.HandheldLastEntry = static_cast<int16_t>(image.HandheldNums.size() - 1);
  return image.HandheldLastEntry;
}

}  // namespace handheld_link
