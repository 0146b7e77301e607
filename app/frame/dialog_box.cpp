#include "frame/dialog_box.h"

#include "app_state.h"

namespace frame {

void ShowDialogBox(AppState& st, std::string& line1, std::string& line2, std::string& line3,
                   std::string& line4, int16_t& kind, std::string& answer, int16_t& code,
                   int16_t& layout) {
  DialogArgs& a = st.dialog.Args;
  int16_t wasOpen = a.open;
  a.open = 1;
  a.line1 = line1;
  a.line2 = line2;
  a.line3 = line3;
  a.line4 = line4;
  a.kind = kind;
  a.answer = answer;
  a.code = code;
  a.layout = layout;
  a.result = layout;
  if (layout >= 0 && st.screen) st.screen->RunDialogBox(a);
  if (st.screen) st.screen->YieldEvents();
  if (layout >= 0) {
    answer = a.answer;
    code = a.code;
    layout = a.result;
  }
  a.layout = -1;
  a.open = wasOpen;
}

DialogReply AskDialog(AppState& st, std::string line1, std::string line2, std::string line3,
                      std::string line4, int16_t kind, std::string answer, int16_t code,
                      int16_t layout) {
  ShowDialogBox(st, line1, line2, line3, line4, kind, answer, code, layout);
  return {answer, code, layout};
}

}  // namespace frame
