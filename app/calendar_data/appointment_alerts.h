// Appointment alerts: a reminder held at the start of a client's slot note, due from a given
// visit number and/or after a given date:
//   target ":" message "=ALERT! " rest-of-note
// where target is "#" visit, "\" date, or "#" visit "\" date. It travels with the note when the
// appointment is carried into later weeks.
#pragma once

#include <cstdint>
#include <string>

namespace base {
struct TextTables;
}
namespace clients {
struct ClientList;
}
namespace frame {
struct FrameState;
struct MainState;
struct WeekView;
}

namespace calendar_data {

struct MonthGrid;

inline constexpr const char* kAlertMark = "=ALERT! ";

// Writes, replaces or removes (empty target) the alert of the cursor slot, and rewrites the
// alerts already set on the same client's earlier slots of the grid. `head` is the part of
// the cursor note before the note separator; `button` comes back holding the button chosen
// in the message prompt (1 when none was asked). Only the alert is replaced: the rest of
// every note is kept whole.
void SetAlert(frame::FrameState& st, MonthGrid& grid, const frame::MainState& main, const std::string& target,
              const std::string& head, const std::string& tail, int16_t& button);

// Rewrites a note for carrying into a new appointment (the comment for all sessions, the
// separator and a bracketed procedure text of the second part) and shows its alert when it
// is due for the cursor slot. A leading "~" carries the note silently: no box, and only the
// note's first part (with its alert) and the separator are kept.
void ShowAppointmentAlert(frame::FrameState& st, const frame::MainState& main, const MonthGrid& grid,
                          const clients::ClientList& clients, std::string& note);

// The same for an appointment named directly: its visit number, its date text (" m/ d/ y")
// and its client. The numbering and series routines pass the appointment they fill, which
// need not be the one under the cursor.
// showBox false rewrites the note alone (the alert of this visit was shown already).
void CarryNoteWithAlert(frame::FrameState& st, std::string& note, int16_t visit, const std::string& dateText,
                        const std::string& client, bool showBox = true);

// Whether the alert at the start of `note` is due for a visit with this number on the date
// (" m/ d/ y"). A date that cannot be read is never due.
bool AlertIsDue(frame::FrameState& st, const std::string& note, const std::string& dateText, int16_t visit);
// The date text of a grid day index: ShownMonth's days first, then NextMonth's.
std::string GridDateText(const frame::WeekView& week, const base::TextTables& tables, int day);

// Lists the alerts of grid days CursorDay - 14 .. CursorDay + 14 in the window's alert panel,
// one line per client (red with "***" when due), and offers to print the summary; with
// PendingCommand 510 prints it instead. Clears the client selection. `command` becomes 706.
void ListAlerts(frame::FrameState& st, const frame::MainState& main, const MonthGrid& grid,
                clients::ClientList& clients, int16_t& command);

}  // namespace calendar_data
