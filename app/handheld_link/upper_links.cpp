#include "handheld_link/upper_links.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace handheld_link {

namespace {
std::atomic<decltype(UpperLinks::buildTimeSlots)> buildTimeSlots{nullptr};
std::atomic<decltype(UpperLinks::loadCalendarFile)> loadCalendarFile{nullptr};
std::atomic<decltype(UpperLinks::saveCalendarFile)> saveCalendarFile{nullptr};

template <typename Link>
Link Connected(const std::atomic<Link>& link, const char* what) {
  const Link connected = link.load();
  if (connected == nullptr) throw std::logic_error(std::string(what) + " is not connected");
  return connected;
}
}  // namespace

void ConnectUpperLinks(const UpperLinks& links) {
  buildTimeSlots.store(links.buildTimeSlots);
  loadCalendarFile.store(links.loadCalendarFile);
  saveCalendarFile.store(links.saveCalendarFile);
}

UpperLinks ConnectedUpperLinks() { return {buildTimeSlots.load(), loadCalendarFile.load(), saveCalendarFile.load()}; }

void BuildTimeSlots(AppState& st) { Connected(buildTimeSlots, "the calendar's time rows")(st); }

void LoadCalendarFile(AppState& st, int16_t which) { Connected(loadCalendarFile, "the month file load")(st, which); }

void SaveCalendarFile(AppState& st, int16_t which) { Connected(saveCalendarFile, "the month file save")(st, which); }

}  // namespace handheld_link
