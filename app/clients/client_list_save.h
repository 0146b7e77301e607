// Saving the client list to DataFolder + ClientTerm + "s.lst", bringing the linked handheld
// address book or desktop calendar up to date on the way.
#pragma once

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace handheld_link {
struct HandheldForms;
struct SyncState;
}  // namespace handheld_link

namespace clients {

struct ClientList;

// Writes every entry with a last name as two lines (list line, file name), scrambled from
// security level 2. An empty list writes nothing and touches no copy; a list that was cut
// short at loading, or did not read as text, is never written over its file. Lines that
// cannot be kept as typed are told once per save. The file is replaced safely: a
// failed write leaves the old list whole and is reported.
// With the handheld link the address form of `forms` carries the list to the handheld; with
// the desktop calendar the main window's month files are written there.
void SaveClientList(frame::FrameState& st, ClientList& list, handheld_link::SyncState& sync,
                    handheld_link::HandheldForms& forms, frame::MainState& main);

}  // namespace clients
