// The take-over of an existing client or insurer file whose stem is the typed name: the form
// offers it, and a Yes fills the boxes from the file's header and finishes the entry at once.
#include "base/text.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "intake_fees/client_info.h"
#include "platform/files.h"

namespace intake_fees {

using namespace base;

namespace {

void UpperAt(std::string& s, int p) {
  if (p >= 1 && p <= Len(s)) s[static_cast<size_t>(p - 1)] = UCase(std::string(1, s[static_cast<size_t>(p - 1)]))[0];
}

}  // namespace

void ClientInfoEntry::ReadExistingHeader(const std::string& stem) {
  frame::FrameState& st = st_;
  TakeOverAnswer.clear();
  // A stem that could reach outside the data folder is never looked up.
  if (!platform::IsSafeName(stem)) return;
  std::vector<std::string> lines;
  const std::string path = platform::ResolvePath(st.settings.DataFolder + stem + ".pat");
  if (!platform::FileExists(path) || !platform::ReadTextLines(path, lines)) {
    st.ClearFileError();
    return;
  }
  const bool company = Left(stem, 1) == "@";
  const int last = company ? 3 : 23;
  std::vector<std::string> line(24);
  for (int n = 1; n <= last; ++n) {
    if (n > static_cast<int>(lines.size())) {
      // A short file: the lines it lacks read as errors, and the take-over goes on without them.
      st.SetFileError(frame::FileErrorCode::kFailed);
      break;
    }
    line[static_cast<size_t>(n)] = lines[static_cast<size_t>(n - 1)];
  }
  if (line[1].empty()) return;
  for (std::string& l : line) frame::DecryptLine(l);
  std::string& facility = parts_.intake.FacilityCode;
  if (!company)
    for (int n = 6; n <= 10 && n <= static_cast<int>(lines.size()); ++n) facility = line[static_cast<size_t>(n)];
  const std::string kind = company ? "insurance company" : st.settings.ClientTerm;
  const std::string shown = line[14].empty() ? line[1] : line[14];

  std::string answer = "N";
  if (st.dialog.DemoMode != 1) {
    frame::DialogReply r =
        frame::AskDialog(st, " ", " ", "Is this " + kind + "  '" + UCase(shown) + "'? (Y/N)", " ", 1001, "", 0, 3);
    // Only a Yes takes the file over; Escape and any other answer leave the form as laid out.
    answer = !frame::Cancelled(r) && UCase(r.answer) == "Y" ? "Y" : "N";
  }
  TakeOverAnswer = answer;
  if (answer != "Y") return;

  st.input.PostPseudoKey(frame::PseudoKey::kEnter);
  c.UseLast2.visible = false;
  ProposedCode = stem;
  const int comma14 = InStr(line[14], ",");
  if (comma14 > 0) {
    SetText(1, Left(line[14], comma14 - 1));
    SetText(0, Left(LTrim(Mid(line[14], comma14 + 1)), 80));
  }
  SetCheck(FormCheck::kFacility, Val(facility) == 1);
  SetText(4, line[2]);
  SetText(5, line[3]);
  SetText(2, line[22]);
  SetText(3, line[23]);
  std::string opening = line[11];
  frame::FixDateEntry(st, opening);
  SetText(6, opening);
  SetText(7, line[15]);

  if (!company) CoverageText = line[5];
  const std::string s = CoverageText;
  const int p = InStr(s, "+");
  if (p == 0) {
    SetText(8, s);
  } else {
    const int d = InStr(p, s, "$");
    SetText(10, StrNum(Val(Mid(s, (d >= 1 ? d : p) + 1))));
    SetText(8, Left(s, p - 1));
  }
  SetText(9, line[18]);
  ShowInsurerFields(!company && Val(c.entryBoxes[8].text) != 1);

  if (!company && !line[14].empty()) {
    std::string t = LCase(line[14]);
    UpperAt(t, 1);
    if (Left(t, 4) == "Van " && Len(t) >= 5) UpperAt(t, 5);
    if (Left(t, 3) == "Mc " && Len(t) >= 4) UpperAt(t, 4);
    const int comma = InStr(t, ",");
    if (comma > 0) {
      for (int q = comma + 1; q <= comma + 3 && q <= Len(t); ++q) {
        if (t[static_cast<size_t>(q - 1)] != ' ') {
          UpperAt(t, q);
          break;
        }
      }
      SetText(1, Left(t, comma - 1));
      SetText(0, Mid(t, comma + 1, 100));
    }
  } else {
    SetText(0, line[14]);
  }
}

}  // namespace intake_fees
