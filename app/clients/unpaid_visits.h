// Unpaid insurance visits: relating the visits of a client's account to the service dates
// that the insurance payments name.
//
// The reading of payment lines and of their service-date lists is kept apart from the walk
// over the form's lists, so that it can be checked on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace deposits {
struct KevraForm;
}
namespace statements {
struct StatementState;
}

namespace clients {

struct ClientList;
struct UnpaidVisitsState;

// What a payment line says about itself.
struct PaymentLineInfo {
  bool insurance = false;  // holds "@" or "(UNKN" (any case)
  int markPosition = 0;    // position of that mark
  bool hasDate = false;    // a " ON " (any case) followed later by ":"
  int16_t month = 0, day = 0, year = 0;  // the payment date (ParseDateParts)
};
PaymentLineInfo ReadPaymentLine(const std::string& line);

// The service list of an insurance payment line: the text after the first ":" (from the
// second character on) that is not followed by "@"; runs of ":" count as one; trimmed.
std::string ServiceListOf(const std::string& line);

// The date of a client payment as find mode reads it: up to 15 characters after " on ", cut
// before the first ":" in them, else before the first blank.
std::string ClientPaymentDate(const std::string& line);

// One element of a service list: a single date (in `end`, or in `start` when a comma or a
// joining word follows it) or a range start..end.
struct ServiceElement {
  std::string start, end;
  bool operator==(const ServiceElement&) const = default;
};

// Splits a service list into its elements, in order. Ranges are joined by " -", "-", " TO ",
// " THRU " or " THROUGH " (followed by a date) before the insurer mark; elements are divided
// by ", ", ",", " AND ", " & " or " + ", which join single dates.
std::vector<ServiceElement> ParseServiceList(const std::string& list);

// Fills the years an element leaves out, from its partner or from the payment date. False
// when the element cannot be dated (the payment line is then given up).
bool FillMissingYears(ServiceElement& e, const PaymentLineInfo& payment);

// The walk over the visit list (from its selected item on) and the payment list of the
// full-screen form: find mode (scan flag 0) looks up the selected visit's payment; scan
// mode (scan flag 1, or an insurance run) marks every visit that no insurance payment covers
// and whose amounts do not balance. count ends as the index of the visit where the walk
// ended.
//
// The walk marks the full-screen form's lists and its own state; of frame's it reads the
// tables and the screen and prints through frame's print link in an insurance run; the
// report switches, the run's insurance flag and the selection count it only reads.
struct UnpaidScanParts {
  frame::FrameState& frame;
  deposits::KevraForm& kevra;
  UnpaidVisitsState& unpaid;
  const frame::MainState& main;
  const statements::StatementState& statement;
  const ClientList& clients;
};
void FindUnpaidInsuranceVisits(const UnpaidScanParts& parts, int16_t& count);

}  // namespace clients
