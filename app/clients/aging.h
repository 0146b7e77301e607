// Balance aging of a client statement: the aging text (90/60/30 days and current), the
// finance charge, and the roll of the billing history kept in the client record.
//
// Works on the client's lines in memory only; saving is the caller's business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text_tables.h"

namespace statements {
struct StatementState;
}

namespace clients {

// Called once per statement. payments and balanceForward are rounded to cents in place;
// agingText is empty when no history entry is 30 days old or older; interest is this run's
// finance charge (cents); interestBase is set only when interest is charged; spare is not
// touched. The history is that of the client's lines; the statement engine's state gives the
// group lists (the attended one is filled in), the aging date and the statement's copay.
void AgingBreakdown(const base::TextTables& tables, std::vector<std::string>& clientLines,
                    statements::StatementState& statement, double& payments, double& balanceForward,
                    const double& newCharges, std::string& agingText, double& interest, double& spare,
                    double& interestBase);

// Days from the date text to the reference date on a 365-day calendar without leap days (a
// date without year is 0 days old). Kept apart for the statement engine and for tests.
int16_t AgeInDays(const base::TextTables& tables, const std::string& date, const std::string& reference);

// The group label of an age: " 90 days =", " 60 days =", " 30 days =" or "" (under 30).
std::string AgeGroupLabel(int age);

// The interest days snapped to a multiple of 30 when within 2 days of it (1 and 2 become 0).
int SnapInterestDays(int days);

}  // namespace clients
