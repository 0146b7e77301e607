// The File Edit Screen's headline above the entries grid and its Find Entry search.
#pragma once

#include <cstdint>
#include <string>

namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients

namespace deposits {
struct DepositStore;
struct KevraForm;
}  // namespace deposits

namespace frame {
struct FrameState;
struct Settings;
}  // namespace frame

namespace record_editor {

struct EditorState;

// Lines the search visits in the settings and in a record.
constexpr int kSearchedSettingsLines = 67;
constexpr int kSearchedRecordLines = 132;
// Settings line 67 holds the sync settings and the password digest: it is shown by its
// description only, never opened, committed or searched.
constexpr int kSecurityLine = 67;
// Longest headline.
constexpr int kHeadlineLength = 140;

// The headline for row `row` in sub-mode `mode` (text: the deposit entry's prepared text).
std::string InfoHeadlineText(const clients::ClientRecordState& record, const clients::ClientList& clients,
                             const deposits::KevraForm& kevra, const deposits::DepositStore& deposits, int row, int16_t mode,
                             const std::string& text);
// Writes the headline for the grid's current row; an entry of 0 becomes 1.
void ShowInfoHeadline(deposits::KevraForm& form, const clients::ClientRecordState& record, const clients::ClientList& clients,
                      const deposits::DepositStore& deposits, int16_t& entry, int16_t mode, const std::string& text);

// Whether line `line`'s description, in sub-mode `mode`, matches the upper-cased phrase.
bool InfoLineMatches(const clients::ClientRecordState& record, const frame::Settings& settings, const EditorState& editor,
                     int line, int16_t mode, const std::string& upperPhrase);
// Asks for a phrase or "#" and a CMS-1500 box and moves `entry` to the next line that holds
// it, wrapping round, the current line last but one. A cancelled or empty answer does
// nothing; no match beeps. The question is frame's dialog; the search marks the settings'
// InfoChanged and writes the headline of the line found.
void SearchInfoLines(frame::FrameState& fs, EditorState& editor, deposits::KevraForm& form,
                     const clients::ClientRecordState& record, const clients::ClientList& clients,
                     const deposits::DepositStore& deposits, int16_t& entry, std::string& phrase);

// The top row that keeps row `row` on a page of `rowsPerPage` rows of a grid of `rows` rows
// whose top row is `top`: unchanged when the row is on the page.
int SearchScrollTop(int row, int top, int rowsPerPage, int rows);

}  // namespace record_editor
