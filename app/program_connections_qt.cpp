#include "program_connections_qt.h"

#include "app_state.h"
#include "claims/claim_window_form.h"
#include "claims/edi_info_form.h"
#include "deposits/kevra_window_form.h"
#include "frame/colour_scheme_qt.h"
#include "frame/text_viewer_form.h"
#include "handheld_link/palm_setup_form.h"
#include "intake_fees/client_info_form.h"
#include "intake_fees/fee_box_form.h"
#include "main_window/exit_and_save.h"
#include "printing/print_device_qt.h"
#include "record_editor/file_edit_grid.h"
#include "record_editor/file_edit_screen.h"
#include "record_editor/settings_line_rules.h"

void ConnectSubsystems(AppState& st) {
  printing::ConnectPrinting(st.settings, st.print);
  intake_fees::ConnectClientInfoForm(st.intake);
  record_editor::ConnectFileEditScreen({st, st.main, st.grid, st.kevra, st.deposits, st.entryBox, st.editor, st.clients,
                                        st.record, st.statement, st.unpaid, st.feeBox, st.print, st.claimPrint,
                                        st.appointmentEdit, st.intake, st.fees, st.claimForm});
  intake_fees::ConnectFeeBox({st, st.clients, st.record, st.entryBox, st.editor, st.main, st.print, st.feeBox});
  deposits::ConnectKevraForm(st.Kevra());
  handheld_link::ConnectPalmSetupForm(st.sync);
  claims::ConnectEdiInfoForm(st.edi);
  claims::ConnectClaimForm({st.PrintCommand(), st.claimForm, st.feeBox});
  // The screen-colour line of the settings asks for its colours in the colour dialog.
  st.editor.PickColour = frame::QtColourPicker(nullptr);
  // The edit prompt opens the notes and the holiday list on the text screen.
  // A load that the user leaves the program from ends it through the window's exit.
  st.main.SaveAndExit = [&st] { main_window::SaveAndExit({st.Window(), st.editor, st.deposits, st.backup}); };
  st.main.RunTextScreen = [&st] {
    frame::TextEdt viewer(st);
    viewer.RunUntilQuit();
  };
}
