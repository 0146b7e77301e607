/*
 * Keeps three process-wide function pointers through which this lower layer calls routines of the
 * layer above without including it. ConnectUpperLinks must run before the forwarding functions
 * below are used.
 */
#include "handheld_link/upper_links.h"

#include <atomic>
#include <string>

#include "base/connected_link.h"

namespace handheld_link {

namespace {
std::atomic<decltype(UpperLinks::buildTimeSlots)> buildTimeSlots{nullptr};
std::atomic<decltype(UpperLinks::loadCalendarFile)> loadCalendarFile{nullptr};
std::atomic<decltype(UpperLinks::saveCalendarFile)> saveCalendarFile{nullptr};
}  // namespace

void ConnectUpperLinks(const UpperLinks& links) {
  // Each call replaces all three pointers, so a member left null in links disconnects that
  // routine. Each store is atomic by itself, but the three together are not one step.
  buildTimeSlots.store(links.buildTimeSlots);
  loadCalendarFile.store(links.loadCalendarFile);
  saveCalendarFile.store(links.saveCalendarFile);
}

UpperLinks ConnectedUpperLinks() { return {buildTimeSlots.load(), loadCalendarFile.load(), saveCalendarFile.load()}; }

void BuildTimeSlots(const frame::FrameState& fs, frame::MainState& main) {
  base::ConnectedLink(buildTimeSlots, "the calendar's time rows")(fs, main);
}

void LoadCalendarFile(const MonthLoadParts& parts, int16_t which) {
  base::ConnectedLink(loadCalendarFile, "the month file load")(parts, which);
}

void SaveCalendarFile(frame::FrameState& fs, frame::MainState& main, calendar_data::MonthGrid& grid, int16_t which) {
  base::ConnectedLink(saveCalendarFile, "the month file save")(fs, main, grid, which);
}

}  // namespace handheld_link
