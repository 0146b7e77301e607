// The handheld data forms (pilot_data.h) reached through the parts they live on: the forms
// themselves, the settings that name the data folder, and the link's sync mode. The routines
// of pilot_data.h that take the program state forward to these.
#pragma once

#include "handheld_link/pilot_data.h"

namespace frame {
struct Settings;
}  // namespace frame

namespace handheld_link {

struct SyncState;

// The form, made on the data folder's palmdate.mdb when it is not loaded.
PilotData& UsePilotData(HandheldForms& forms, const frame::Settings& settings);
PilotDataM& UsePilotDataM(HandheldForms& forms, const frame::Settings& settings);
// Unloading: the form's database is closed; nothing else happens.
void UnloadPilotData(HandheldForms& forms);
void UnloadPilotDataM(HandheldForms& forms);

// The commits on the loaded (or newly made) form; the datebook's writes nothing while
// SyncMode is not 1.
platform::IoStatus CommitDatebookRecord(HandheldForms& forms, const frame::Settings& settings, const SyncState& sync);
platform::IoStatus CommitAddressRecord(HandheldForms& forms, const frame::Settings& settings);
platform::IoStatus CommitCategoryRecord(HandheldForms& forms, const frame::Settings& settings);

}  // namespace handheld_link
