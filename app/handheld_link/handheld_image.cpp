/*
 * Keeps the datebook copy in parallel tables indexed by entry number, with a doubly linked list in
 * date order running through them and chain heads as entry points by month. The image is created
 * first, then entries are appended and filled. Appending leaves the links to the caller, while
 * ThreadBeforeHead and UnlinkDeadEntry change the links, chain heads and front together. The small
 * setters index the tables without testing the entry number. CheckHandheldImage changes nothing
 * and names the first rule it finds broken.
 */
#include "handheld_link/handheld_image.h"

#include <algorithm>

namespace handheld_link {

namespace {

// A negative number such as -1 or -2 turns into a huge index here, so links and heads need a range
// test before they come through.
size_t At(int entry) { return static_cast<size_t>(entry); }

// Uses assign, not resize, so that no row of an earlier image survives; each sort link starts as
// its own entry number.
void Resize(HandheldImage& image, size_t n) {
  image.HandheldNums.assign(n, ImageNums{});
  image.HandheldText.assign(n, {});
  image.HandheldRecordPos.assign(n, 0);
  image.HandheldEntryLink.assign(n, 0);
  for (size_t e = 0; e < n; ++e) image.HandheldEntryLink[e] = static_cast<int16_t>(e);
}

std::string Entry(int e) { return "entry " + std::to_string(e); }

}  // namespace

// Filled with -2 because 0 is a valid entry number and would read as a head.
ChainTable EmptyChains() {
  ChainTable t;
  for (auto& month : t) month.fill(kEndOfList);
  return t;
}

bool CreateHandheldImage(HandheldImage& image, int capacity) {
  // The sum is bounded by 32767, so the largest capacity is 32267 and the highest table index
  // still fits the 16-bit sort link.
  if (capacity < 0 || capacity + kImageMargin > kLargestEntry + 1) return false;
  // One more than capacity plus margin, as entries count from 0: a capacity of 100 gives 601 rows,
  // 0 to 600.
  Resize(image, static_cast<size_t>(capacity + kImageMargin + 1));
  image.HandheldChainHead = EmptyChains();
  image.HandheldChainTail = ChainTable{};
  image.HandheldCapacity = static_cast<int16_t>(capacity);
  image.HandheldLastEntry = -1;
  image.HandheldEntryCount = -1;
  image.HandheldCurrentEntry = 0;
  return true;
}

void ClearHandheldImage(HandheldImage& image) {
  Resize(image, 0);
  image.HandheldChainHead = EmptyChains();
  image.HandheldChainTail = ChainTable{};
  image.HandheldCapacity = 0;
  image.HandheldLastEntry = -1;
  image.HandheldEntryCount = -1;
  image.HandheldCurrentEntry = 0;
}

// The links are copied as they stand in nums, and HandheldEntryCount stays as it was, so it can
// fall below HandheldLastEntry.
int16_t AddImageEntry(HandheldImage& image, const ImageNums& nums, const std::string& text, const std::string& note,
                      int32_t recordPos) {
  const int e = image.HandheldLastEntry + 1;
  if (e > kLargestEntry) return kNoEntry;
  // All four tables grow together, since one index serves them all.
  if (image.HandheldNums.size() <= At(e)) {
    image.HandheldNums.resize(At(e) + 1);
    image.HandheldText.resize(At(e) + 1);
    image.HandheldRecordPos.resize(At(e) + 1);
    image.HandheldEntryLink.resize(At(e) + 1);
    image.HandheldEntryLink[At(e)] = static_cast<int16_t>(e);
  }
  image.HandheldNums[At(e)] = nums;
  image.HandheldText[At(e)] = {text, note};
  image.HandheldRecordPos[At(e)] = recordPos;
  image.HandheldLastEntry = static_cast<int16_t>(e);
  return image.HandheldLastEntry;
}

// Months are 31 apart and years 410, more than the 403 that 31 December reaches, so later dates
// get larger keys: 15 March 2024 gives 93 + 15 + 24 × 410 = 9948. The largest key, 20493, fits 16
// bits. Years 49 and 50 give remainders 49 and 0, where the order starts again.
int16_t ImageDateKey(int month, int day, int year) {
  return static_cast<int16_t>(month * 31 + day + (year % 50) * 410);
}

void DateImageEntry(ImageNums& nums, int month, int day, int year2, int time) {
  nums[kImageMonth] = static_cast<int16_t>(month);
  nums[kImageDay] = static_cast<int16_t>(day);
  nums[kImageYear] = static_cast<int16_t>(year2);
  nums[kImageTime] = static_cast<int16_t>(time);
  nums[kImageDateKey] = ImageDateKey(month, day, year2);
}

void SetImageTexts(HandheldImage& image, int e, const std::string& text, const std::string& note) {
  image.HandheldText[static_cast<size_t>(e)] = {text, note};
}

void SetImageText(HandheldImage& image, int e, const std::string& text) {
  image.HandheldText[static_cast<size_t>(e)][0] = text;
}

void SetImageNote(HandheldImage& image, int e, const std::string& note) {
  image.HandheldText[static_cast<size_t>(e)][1] = note;
}

void FillEmptyImageTexts(HandheldImage& image, int e, const std::string& text, const std::string& note) {
  auto& texts = image.HandheldText[static_cast<size_t>(e)];
  if (texts[0].empty()) texts[0] = text;
  if (texts[1].empty()) texts[1] = note;
}

// The date, key, links and Status stay, so a time that passes a neighbour's on the same day breaks
// the order CheckHandheldImage tests.
void UpdateImageEntry(HandheldImage& image, int e, const std::string& text, const std::string& note, int16_t time) {
  SetImageTexts(image, e, text, note);
  image.HandheldNums[static_cast<size_t>(e)][kImageTime] = time;
}

// Setting 4 here makes the entry dead but leaves it linked; UnlinkDeadEntry also repairs the list
// and the heads.
void MarkImageState(HandheldImage& image, int e, int16_t state) {
  image.HandheldNums[static_cast<size_t>(e)][kImageState] = state;
}

// State 2 is below kDeadState, so the entry stays live and linked, and its note is kept.
void VacateImageEntry(HandheldImage& image, int e) {
  SetImageText(image, e, ">");
  MarkImageState(image, e, 2);
}

void PlaceImageEntry(HandheldImage& image, int e, int32_t position) {
  image.HandheldRecordPos[static_cast<size_t>(e)] = position;
}

void MakeFront(HandheldImage& image, int e) { image.HandheldCurrentEntry = static_cast<int16_t>(e); }

void PassFront(HandheldImage& image, int from, int to) {
  if (image.HandheldCurrentEntry == from) image.HandheldCurrentEntry = static_cast<int16_t>(to);
}

// The head must be an entry in use: it is used as an index without a test. With 4 before head 7,
// threading 9 gives 4, 9, 7 and head 9. The caller picks a month and slot that match e's date.
void ThreadBeforeHead(HandheldImage& image, int month, int slot, int16_t e) {
  auto& nums = image.HandheldNums;
  int16_t& head = image.HandheldChainHead[At(month)][At(slot)];
  // Copied first, because head is a reference that is overwritten below while the old number is
  // still needed.
  const int h = head;
  const int p = nums[At(h)][kImagePrev];
  const bool hasPrevious = p >= 0 && p <= image.HandheldLastEntry;
  if (hasPrevious) nums[At(p)][kImageNext] = e;
  nums[At(e)][kImageNext] = static_cast<int16_t>(h);
  nums[At(e)][kImagePrev] = static_cast<int16_t>(hasPrevious ? p : kNoEntry);
  nums[At(h)][kImagePrev] = e;
  head = e;
  if (!hasPrevious) PassFront(image, h, e);
}

// Entry e must be in the list, since links of 0 would be taken for entry 0 as a neighbour.
void UnlinkDeadEntry(HandheldImage& image, int16_t e) {
  auto& nums = image.HandheldNums;
  const auto inUse = [&](int x) { return x >= 0 && x <= image.HandheldLastEntry && x < static_cast<int>(nums.size()); };
  auto& entry = nums[static_cast<size_t>(e)];
  // Copied before the entry's own links are overwritten; the search for a new head below starts
  // from this next.
  const int16_t prev = entry[kImagePrev], next = entry[kImageNext];
  entry[kImageKind] = kDeadState;
  if (!inUse(prev) && !inUse(next)) {
    entry[kImagePrev] = kNoEntry;
    entry[kImageNext] = kEndOfList;
  } else {
    // Joining also hands on the end marks: when e was last, its -2 passes to prev, and when it was
    // first, its -1 passes to next.
    if (inUse(prev)) nums[static_cast<size_t>(prev)][kImageNext] = next;
    if (inUse(next)) nums[static_cast<size_t>(next)][kImagePrev] = prev;
    entry[kImagePrev] = -3;
    entry[kImageNext] = -3;
    if (image.HandheldCurrentEntry == e) image.HandheldCurrentEntry = inUse(next) ? next : prev;
  }
  const int month = entry[kImageMonth];
  const int slot = YearSlot(image, entry[kImageYear]);
  // A month or slot outside the table has no head to mend, and testing it here keeps the lookup
  // below in range.
  if (month < 1 || month > 12 || slot < 0 || slot > 2) return;
  int16_t& head = image.HandheldChainHead[static_cast<size_t>(month)][static_cast<size_t>(slot)];
  if (head != e) return;
  head = kEndOfList;
  // Date order keeps a month's entries together, so the walk can stop at the first entry of
  // another month. Dead ones are stepped over, and if no live one turns up the head stays -2.
  for (int x = next; inUse(x); x = nums[static_cast<size_t>(x)][kImageNext]) {
    const auto& n = nums[static_cast<size_t>(x)];
    if (n[kImageMonth] != month || YearSlot(image, n[kImageYear]) != slot) break;
    if (!IsDead(image, x)) {
      head = static_cast<int16_t>(x);
      break;
    }
  }
}

// With a base year of 24, year 23 gives 0, 24 gives 1 and 25 gives 2. The result is not limited to
// 0..2, so it needs a test before it indexes a chain table.
int YearSlot(const HandheldImage& image, int year2) { return year2 + 1 - image.HandheldBaseYear2; }

bool IsDead(const HandheldImage& image, int entry) {
  return image.HandheldNums[At(entry)][kImageState] >= kDeadState;
}

std::string CheckHandheldImage(const HandheldImage& image, bool afterLoad) {
  const size_t n = image.HandheldNums.size();
  if (image.HandheldText.size() != n || image.HandheldRecordPos.size() != n)
    return "the entry tables differ in size";
  const int last = image.HandheldLastEntry;
  // The test for less than -1 comes first, so that last + 1 cannot be negative when it is cast.
  if (last < -1 || At(last + 1) > n) return "HandheldLastEntry " + std::to_string(last) + " lies outside the tables";
  if (image.HandheldEntryCount > last) return "HandheldEntryCount lies above HandheldLastEntry";
  auto inUse = [last](int e) { return e >= 0 && e <= last; };
  const auto& nums = image.HandheldNums;

  // The list, from its front: the entry reached backwards from HandheldCurrentEntry.
  std::vector<int> order;
  std::vector<char> linked(n, 0);
  if (last >= 0) {
    int front = image.HandheldCurrentEntry;
    if (!inUse(front)) return "HandheldCurrentEntry " + std::to_string(front) + " is not an entry in use";
    // The front may lie in mid-list, so the walk goes back to the true start. The step count ends
    // it when the previous links form a ring.
    for (int steps = 0; nums[At(front)][kImagePrev] >= 0; ++steps) {
      const int p = nums[At(front)][kImagePrev];
      if (!inUse(p) || steps > last) return Entry(front) + ": its previous entry leads nowhere or round in a loop";
      if (nums[At(p)][kImageNext] != front) return Entry(p) + " does not lead on to " + Entry(front);
      front = p;
    }
    if (nums[At(front)][kImagePrev] != kNoEntry) return Entry(front) + " begins the list without a previous entry of -1";
    for (int e = front;;) {
      if (linked[At(e)]) return Entry(e) + " is reached twice: the list runs in a loop";
      linked[At(e)] = 1;
      order.push_back(e);
      const int next = nums[At(e)][kImageNext];
      if (next < 0) {
        if (next != kEndOfList) return Entry(e) + " ends the list with " + std::to_string(next) + ", not -2";
        break;
      }
      if (!inUse(next)) return Entry(e) + " leads to " + std::to_string(next) + ", not an entry in use";
      if (nums[At(next)][kImagePrev] != e) return Entry(next) + " does not lead back to " + Entry(e);
      e = next;
    }
  }

  // Live entries in date and time order, each with the key of its date.
  int prevLive = -1;
  for (int e : order) {
    // A dead entry may still be linked, as a lone front is, and its key need not match a date, so
    // it takes no part in the order.
    if (IsDead(image, e)) continue;
    const ImageNums& a = nums[At(e)];
    if (a[kImageDateKey] != ImageDateKey(a[kImageMonth], a[kImageDay], a[kImageYear]))
      return Entry(e) + " does not carry the date key of its date";
    if (prevLive >= 0) {
      const ImageNums& b = nums[At(prevLive)];
      // Only strictly greater fails: two appointments at the same date and time may follow each
      // other either way, while 1430 before 900 on one day is an error.
      if (std::pair(b[kImageDateKey], b[kImageTime]) > std::pair(a[kImageDateKey], a[kImageTime]))
        return Entry(e) + " lies before " + Entry(prevLive) + " in date and time";
    }
    prevLive = e;
  }

  // Chain heads: months 1..12 of the three year slots.
  for (int month = 1; month <= 12; ++month) {
    for (int slot = 0; slot <= 2; ++slot) {
      const int head = image.HandheldChainHead[At(month)][At(slot)];
      const std::string where = "month " + std::to_string(month) + " of year slot " + std::to_string(slot);
      auto ofMonth = [&](int e) {
        return nums[At(e)][kImageMonth] == month && YearSlot(image, nums[At(e)][kImageYear]) == slot;
      };
      bool liveBefore = false, anyLive = false, headSeen = false;
      for (int e : order) {
        // Set before the entry is judged, so a live head does not count as coming before itself.
        if (e == head) headSeen = true;
        if (!ofMonth(e) || IsDead(image, e)) continue;
        anyLive = true;
        if (!headSeen) liveBefore = true;
      }
      if (head < 0) {
        if (head != kEndOfList) return where + ": an empty month's head is " + std::to_string(head) + ", not -2";
        if (anyLive) return where + " has live entries but no head";
        continue;
      }
      if (!inUse(head) || !linked[At(head)]) return where + ": its head " + std::to_string(head) + " is not in the list";
      if (!ofMonth(head)) return where + ": its head " + Entry(head) + " is of another month";
      if (liveBefore) return where + ": a live entry of the month comes before its head " + Entry(head);
    }
  }

  if (afterLoad && !order.empty()) {
    for (int e = 0; e <= last; ++e) {
      const bool dead = IsDead(image, e);
      if (!dead && !linked[At(e)]) return Entry(e) + " is live but not in the list";
      if (dead && e != order.front() && linked[At(e)]) return Entry(e) + " is dead but linked";
      // Links of 0 are what a new table holds. UnlinkDeadEntry writes -3 instead, so this test
      // fits only the state straight after a load.
      if (dead && e != order.front() && (nums[At(e)][kImagePrev] != 0 || nums[At(e)][kImageNext] != 0))
        return Entry(e) + " is dead but keeps links";
    }
  }
  return {};
}

}  // namespace handheld_link
