// A small memory of results by key for a pure function that is asked the same few values
// over and over: direct-mapped, so a key takes the slot of its hash over what stood there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace base {

template <typename Key, size_t Slots = 256>
class RecentResults {
 public:
  // The result kept for `key`, or null.
  const std::string* Find(const Key& key) const {
    const Slot& s = slots_[SlotOf(key)];
    return s.used && s.key == key ? &s.result : nullptr;
  }
  const std::string& Keep(const Key& key, std::string result) {
    Slot& s = slots_[SlotOf(key)];
    s.key = key;
    s.result = std::move(result);
    s.used = true;
    return s.result;
  }

 private:
  struct Slot {
    Key key{};
    std::string result;
    bool used = false;
  };
  // The hash mixed, as the standard hash of a number is the number itself and the low bits
  // of an amount's or a date's bits say little.
  static size_t SlotOf(const Key& key) {
    uint64_t h = std::hash<Key>{}(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<size_t>(h % Slots);
  }
  std::array<Slot, Slots> slots_;
};

}  // namespace base
