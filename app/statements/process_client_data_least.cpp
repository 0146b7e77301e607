// Stand-in: replaced when the statement engine lands.
#include "statements/process_client_data_least.h"

#include "app_state.h"
#include "clients/client_file_open.h"

namespace statements {

bool IsRecordEditorMode(int16_t mode) { return mode == clients::kOpenCheckCurrent || (mode >= 5 && mode <= 10); }

void ProcessClientData(AppState& st, int16_t& mode) {
  if (!IsRecordEditorMode(mode)) return;
  if (mode == clients::kOpenApplySettings) st.editor.FileEditMode = record_editor::kEditClientRecord;
  int16_t passThrough = 0, spare4 = 0, spare6 = 0, spare7 = 0;
  clients::OpenClientFile(st, mode, st.editor.FileEditMode, passThrough, spare4, st.statement.EngineAnswerCode, spare6,
                          spare7);
}

}  // namespace statements
