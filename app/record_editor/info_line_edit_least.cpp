// Stand-in: replaced when the File Edit Screen lands.
#include "record_editor/info_line_edit_least.h"

#include "app_state.h"
#include "base/text.h"
#include "clients/client_record.h"
#include "clients/find_client.h"

namespace record_editor {

using namespace base;

void ApplyInfoLineEdit(AppState& st, std::string& command, int16_t& line, int16_t&, int16_t&, std::string&) {
  if (command != "setcw" || line != clients::kLinePrimaryCarrier) return;
  auto& fields = st.intake.NewClientFields;
  if (fields.size() < 15) fields.resize(15);
  fields[14].clear();
  auto& el = st.editor.EditLines;
  if (el.size() <= 31) el.resize(32);
  // Leading "@" signs are taken off and one is put back, so "acme" and "@@acme" both become
  // "@ACME". A line with nothing else in it is left as it was.
  std::string code = UCase(Trim(el[29]));
  while (Left(code, 1) == "@") code = Mid(code, 2);
  if (code.empty()) return;
  code = "@" + code;
  el[29] = code;
  int16_t index = -1;
  clients::FindClient(st, code, index, 1);
  if (index < 1) return;
  el[30] = fields[2];
  el[31] = fields[3];
}

}  // namespace record_editor
