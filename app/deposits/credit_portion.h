// Settling who a check, or one portion of an insurance check, is credited to: the typed code
// is refused or resolved in the client and insurer list, a missing street or city line of the
// client's file is asked for and saved, a retired entry may be made active again, and for a
// portion of an insurance check the secondary insurer is recalled, the dates of service are
// checked and the crediting is confirmed.
#pragma once

#include <cstdint>
#include <string>

namespace clients {
struct ClientList;
}
namespace frame {
struct FrameState;
}

namespace deposits {

struct KevraForm;
struct PayorParts;

// Works on CurrentCode (in: the code typed; out: the resolved code, "+" in front for an
// insurance adjustment, or empty when refused or cancelled; CurrentEntry is then empty too
// after a cancelled confirmation). payor: the payor text as typed (set to the final code once
// resolved); jent: the check's row; amount: rounded to cents when the confirmation is
// cancelled; portion: the portion number. Returns the list index the lookup gave (below 1 =
// no entry).
int16_t CreditCheckPortion(const PayorParts& st, std::string& payor, int16_t jent, double& amount, int16_t portion);

// Checks and normalises the dates of service typed for a portion: "a to b" (any case) and
// "a-b" are a period, a comma list holds single dates; each date goes through the date
// normaliser. False when the text cannot be read (`text` is then as far as it was changed).
bool NormaliseServiceDates(frame::FrameState& frame, std::string& text);

// Brings the payor list CboClients2 in step with the client list: refilled when its items
// differ from what the list's entries give.
void RefillPayorListIfChanged(KevraForm& kevra, const clients::ClientList& clientList);

}  // namespace deposits
