// The shown week printed on one page, as the calendar's "week on one sheet" asks: the
// question of the kind of print, the window's picture, and the lines of the text page that
// the week display sends through the print engine as it goes.
#pragma once

#include <string>
#include "base/text_tables.h"

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace clients {
struct ClientList;
}  // namespace clients

namespace printing {
struct PrintParts;
struct PrintState;
}  // namespace printing

namespace main_window {

struct LoopState;

enum class WeekPrintKind {
  kPicture,  // the window's picture on one page
  kText,     // a page of text in tab columns
  kNone,     // the question was escaped: nothing is printed
};

// "Do you want to print a graphic image or a text image of the week's calendar?" with the
// buttons "graphic image" and "text image" (the second highlighted).
WeekPrintKind AskWeekPrintKind(frame::FrameState& st, frame::MainState& main);

// The overlap rule of the picture: when a box reaches more than 50 twips into the row
// below it (measured on the Monday boxes), an empty box directly above a real appointment
// is hidden so that it cannot cover it. Rows 0..15 only: a box of the last row has none
// below. Returns how many boxes were hidden.
int HideBoxesOverAppointments(const frame::MainState& main, const calendar_data::MonthGrid& grid);

// The picture print: the combo out of the way, the overlap rule, the prompt lines that the
// dispatcher kept put back, the window's picture on one page and the document ended; then
// every box and the combo come back. A print error is reported once, the document is
// dropped rather than left open, and FileError is 1.
void PrintWeekPicture(frame::FrameState& st, const frame::MainState& main, const calendar_data::MonthGrid& grid,
                      printing::PrintState& print, clients::ClientList& clients, LoopState* loop);

// The pieces of the text page, one string for each call of PrintCodedText.
std::string WeekPrintTab(const base::TextTables& tables, int column);  // "[Tab( 7);" for column 1
// A row time as printed: a text ending in "pm" loses its last character ("12:00p").
std::string PrintedRowTime(const std::string& slotTime);
// Sends one string of the text page to the print engine.
void PrintWeekText(const printing::PrintParts& parts, const std::string& text);

}  // namespace main_window
