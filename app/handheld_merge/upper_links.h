// What the week's reconciling with the handheld uses of the calendar's appointment engine,
// which stands on the handheld merge: placing a changed entry in its slot, and finding and
// renumbering the client's visits around it. The shared state connects them here when it is
// made.
#pragma once

#include <cstdint>
#include <string>

#include "handheld_merge/appointment_parts.h"

namespace handheld_merge {

struct UpperLinks {
  // Places the entry typed into (day, row) of the grid; mode in and out as the engine's.
  void (*placeAppointments)(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& column, int16_t& mode,
                            int16_t& boxOut, std::string& oldText) = nullptr;
  // Finds the client's previous visit before (day, row) and numbers this one after it.
  void (*findPreviousVisitInGrid)(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& visit,
                                  int16_t& code, std::string& note, int16_t& procedure, bool alertBox) = nullptr;
  // Renumbers the client's visits after (day, row).
  void (*renumberFollowingVisits)(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& mode,
                                  std::string& entry, int16_t& found, int16_t& count, int16_t& number, int16_t& lastRow,
                                  int16_t& lastDay, int16_t& procedure) = nullptr;
};

// Connects the links (the shared state does, when it is made).
void ConnectUpperLinks(const UpperLinks& links);
UpperLinks ConnectedUpperLinks();

// Each runs the connected routine and throws std::logic_error when none is connected: a
// program that reaches them without its state made is wired wrong, and must not go on as if
// the entry had been placed.
void PlaceAppointments(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& column, int16_t& mode,
                       int16_t& boxOut, std::string& oldText);
void FindPreviousVisitInGrid(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& visit, int16_t& code,
                             std::string& note, int16_t& procedure, bool alertBox);
void RenumberFollowingVisits(const AppointmentParts& parts, int16_t& day, int16_t& row, int16_t& mode,
                             std::string& entry, int16_t& found, int16_t& count, int16_t& number, int16_t& lastRow,
                             int16_t& lastDay, int16_t& procedure);

}  // namespace handheld_merge
