// The small slot subroutines that the calendar's other operations share.
#pragma once

#include <cstdint>
#include <string>

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data

namespace clients {
struct ClientList;
}  // namespace clients

namespace handheld_merge {
struct AppointmentParts;
}  // namespace handheld_merge

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace clients {
// The cursor slot's text (SlotText at CursorDay, CursorSlot), empty outside the grid; the
// client matching owns it (clients/client_matching.h).
std::string CursorSlotText(const frame::MainState& main, const calendar_data::MonthGrid& grid);
}  // namespace clients

namespace main_window {

struct WindowState;

using clients::CursorSlotText;

void RefreshSelectedCell(const frame::FrameState& st, frame::MainState& main, const calendar_data::MonthGrid& grid,
                         const clients::ClientList& clients);
// The visit routines below start from the appointment NoteCursorAppointment noted in `window`.
void PreviousVisitSub(const handheld_merge::AppointmentParts& parts, const WindowState& window, int16_t& code,
                      std::string& entry, int16_t& procedure);
void RenumberVisitsSub(const handheld_merge::AppointmentParts& parts, const WindowState& window, int16_t mode);
void ScheduleForwardSub(const handheld_merge::AppointmentParts& parts, const WindowState& window, int16_t weekSteps);

}  // namespace main_window
