/*
 * Holds three function pointers through which the merge calls up into the appointment engine
 * without including it. ConnectUpperLinks stores them, and each forwarding function fetches its
 * own pointer at the time of the call, so a later connection counts from the next call on.
 * Arguments pass by reference, so what the engine writes into them reaches the caller.
 */
#include "handheld_merge/upper_links.h"

#include <atomic>
#include <string>

#include "base/connected_link.h"

namespace handheld_merge {

namespace {
std::atomic<decltype(UpperLinks::placeAppointments)> placeAppointments{nullptr};
std::atomic<decltype(UpperLinks::findPreviousVisitInGrid)> findPreviousVisitInGrid{nullptr};
std::atomic<decltype(UpperLinks::renumberFollowingVisits)> renumberFollowingVisits{nullptr};
}  // namespace

// Replaces all three pointers, so a default-made UpperLinks disconnects them. Each store is atomic
// alone, not the three together.
void ConnectUpperLinks(const UpperLinks& links) {
  placeAppointments.store(links.placeAppointments);
  findPreviousVisitInGrid.store(links.findPreviousVisitInGrid);
  renumberFollowingVisits.store(links.renumberFollowingVisits);
}

// The values stand in the member order of UpperLinks and must follow it if that order changes.
UpperLinks ConnectedUpperLinks() {
  return {placeAppointments.load(), findPreviousVisitInGrid.load(), renumberFollowingVisits.load()};
}

void PlaceAppointments(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& column, int16_t& mode,
                       int16_t& boxOut, std::string& oldText) {
  base::ConnectedLink(placeAppointments, "the appointment placing")(parts, day, row, column, mode, boxOut, oldText);
}

void FindPreviousVisitInGrid(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& visit, int16_t& code,
                             std::string& note, int16_t& procedure, bool alertBox) {
  base::ConnectedLink(findPreviousVisitInGrid, "the visit numbering")(parts, day, row, visit, code, note, procedure,
                                                                      alertBox);
}

void RenumberFollowingVisits(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& mode,
                             std::string& entry, int16_t& found, int16_t& count, int16_t& number, int16_t& lastRow,
                             int16_t& lastDay, int16_t& procedure) {
  base::ConnectedLink(renumberFollowingVisits, "the visit renumbering")(parts, day, row, mode, entry, found, count,
                                                                        number, lastRow, lastDay, procedure);
}

}  // namespace handheld_merge
