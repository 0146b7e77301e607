// The parts of the program's state the calendar's appointment routines work on when the week's
// reconciling with the handheld reaches them (placing a changed entry, finding and renumbering
// a client's visits): they stand above the handheld merge, so the merge names the parts here.
#pragma once

#include <cstdint>
#include <string>

#include "handheld_link/month_load_parts.h"

namespace calendar_data {
struct EngineWords;
struct AppointmentEditState;
}  // namespace calendar_data
namespace intake_fees {
struct ClientInfoState;
}

namespace handheld_merge {

// The client list's lookup of a typed name, which asks the user, may add the name to the list
// and reads more of the program's state than the parts below name; the shared state
// implements it.
class TypedNameLookup {
 public:
  // index and text in and out as the client list's FindNameInList takes them.
  virtual void FindNameInList(int16_t& index, std::string& text) = 0;

 protected:
  ~TypedNameLookup() = default;
};

// What a month load works on (the numbering loads months before and after the grid), and the
// engine's words, the appointment editor's state, the new client's fields the first-visit
// question reads, the statement engine's state, whose client code that question clears
// before it runs the engine, and the lookup of a typed name.
struct AppointmentParts : handheld_link::MonthLoadParts {
  calendar_data::EngineWords& engine;
  calendar_data::AppointmentEditState& appointmentEdit;
  intake_fees::ClientInfoState& intake;
  statements::StatementState& engineStatement;
  TypedNameLookup& names;
};

}  // namespace handheld_merge
