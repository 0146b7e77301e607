// The demographic lines of a client record kept consistent with each other and with the
// claim form: residence and mailing address, the phones in the client list, the patient's
// and the insured's lines, the facility, the insurance type, the responsible party's address
// and the claim template's effect on the signature-date prompt.
#include <string>

#include "app_state.h"
#include "base/text.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "frame/screen.h"
#include "record_editor/claim_form_share.h"
#include "record_editor/info_line_rules.h"
#include "record_editor/info_line_rules_internal.h"
#include "clients/line_lists.h"
#include "frame/settings.h"

namespace record_editor::line_rules {

using namespace base;
using clients::SplitCityStateZip;

namespace {

constexpr int kListEntryLimit = 150;
constexpr int kFacilityName = 96, kFacilityStreet = 97, kFacilityCity = 98;

// The insured's line that mirrors a patient's line, and back; 0 for none.
int Partner(int line) {
  switch (line) {
    case 2: return 91;
    case 91: return 2;
    case 14: return 32;
    case 22: return 95;
    case 95: return 22;
    case 24: return 36;
    case 36: return 24;
    case 25: return 37;
    case 37: return 25;
    case 86: return 92;
    case 92: return 86;
    case 87: return 93;
    case 93: return 87;
    case 88: return 94;
    case 94: return 88;
    default: return 0;
  }
}

bool IsSame(const std::string& s) {
  const std::string u = UCase(s);
  return u == "SAME" || u == "SAME\\";
}

// An office text without its font part.
std::string WithoutFont(const std::string& text) {
  const int open = InStr(text, "{");
  if (open >= 3) return Left(text, open - 1);
  return Mid(text, InStr(text, "}") + 1, 100);
}

std::string Setting(const frame::Settings& settings, int n) {
  const auto& ud = settings.UserData;
  return n >= 0 && static_cast<size_t>(n) < ud.size() ? ud[static_cast<size_t>(n)] : std::string();
}

// The facility lines from the office where the client is seen.
void OfficeTexts(EditorState& editor, const frame::Settings& settings, std::string texts[3]) {
  const bool second = Val(Line(editor, 10)) == 2;
  texts[0] = WithoutFont(Setting(settings, 1));
  texts[1] = WithoutFont(Setting(settings, second ? 7 : 4));
  texts[2] = WithoutFont(Setting(settings, second ? 8 : 5));
}

// Which insurer's half of the two-part lines the relation line speaks of ("1" = self).
void SetClaimInsurer(ClaimFormShare& form, EditorState& editor) {
  if (form.ClaimFormInfoMode() != 0) return;
  const std::string& relation = Line(editor, 27);
  const int slash = InStr(relation, "\\");
  form.ClaimInsurer() = slash > 0 && InStr(relation, "1") >= slash ? 2 : 1;
}

// Copies line j into its partner o's empty half; true when o was written.
bool CopyToPartner(AppState& st, int j, int o) {
  const std::string v = Line(st.editor, j);
  std::string& target = Line(st.editor, o);
  const bool halves = InStr(Prompt(st.record, o), "\\") > 0;
  if (ClaimForm(st).ClaimInsurer() == 2) {
    if (!(target.empty() || Right(target, 1) == "\\") || v.empty() || Right(v, 1) == "\\") return false;
    if (target.empty() && halves) target = "\\";
    const int slash = InStr(v, "\\");
    target += slash > 0 ? Mid(v, slash + 1, 80) : v;
    return true;
  }
  if (!(target.empty() || Left(target, 1) == "\\") || v.empty() || Left(v, 1) == "\\") return false;
  if (target.empty() && halves) target = "\\";
  const int slash = InStr(v, "\\");
  target = (slash > 0 ? Left(v, slash - 1) : v) + target;
  return true;
}

// The k-th comma of a text (0 when it has fewer).
int CommaAt(const std::string& s, int k) {
  int p = 0;
  for (int i = 0; i < k; ++i) {
    p = InStr(p + 1, s, ",");
    if (p == 0) return 0;
  }
  return p;
}

}  // namespace

void TemplateRule(AppState& st, int /*line*/) {
  ClaimFormShare& form = ClaimForm(st);
  if (form.ClaimFormInfoMode() != 1) return;
  const int templateLine = form.HcfaFieldPos(kClaimTemplateField, kFieldLineSection);
  const std::string prompt = UCase(Left(Line(st.editor, templateLine), 3)) == "CMS" ? std::string() : kPrintDatePrompt;
  std::string& shown = form.HcfaFieldPrompt(kPrintDateField);
  if (shown == prompt) return;
  shown = prompt;
  st.claimPrint.ClaimFormDirty = 1;
}

void OfficeFacilityRule(AppState& st, int line) {
  if (Line(st.editor, line).empty()) return;
  std::string texts[3];
  OfficeTexts(st.editor, st.settings, texts);
  for (int k = 0; k < 3; ++k) {
    Line(st.editor, kFacilityName + k) = texts[k];
    RefreshInfoLine(st, kFacilityName + k);
  }
}

void OfficeVisitFacilityRule(AppState& st, int line) {
  if (Line(st.editor, line) != "11") return;
  std::string texts[3];
  OfficeTexts(st.editor, st.settings, texts);
  for (int k = 0; k < 3; ++k) {
    if (!Line(st.editor, kFacilityName + k).empty()) continue;
    Line(st.editor, kFacilityName + k) = texts[k];
    RefreshInfoLine(st, kFacilityName + k);
  }
}

void ResidenceRule(AppState& st, int line) {
  const std::string v = Line(st.editor, line);
  if (v.empty() || (!Line(st.editor, 86).empty() && !Line(st.editor, 87).empty())) return;
  std::string copy = v, city, state, zip;
  SplitCityStateZip(copy, city, state, zip);
  Line(st.editor, 86) = city;
  Line(st.editor, 87) = state;
  Line(st.editor, 88) = zip;
  for (int n = 86; n <= 88; ++n) RefreshInfoLine(st, n);
}

void PhoneRule(AppState& st, int line) {
  const std::string v = Line(st.editor, line);
  if (v.empty()) return;
  const std::string old = st.editor.EditCellText;
  if (v == old) return;
  clients::ClientList& l = st.clients;
  const std::string& file = l.CurrentClientFile;
  std::string code = Left(file, Len(file) - 4);
  int16_t index = -1;
  clients::FindClient(st.clients, *st.screen, code, index, 1);
  if (index < 1 || index > l.ListCount) return;
  std::string& entry = l.ListEntries[static_cast<size_t>(index)];
  // The phone's own place in the entry: after the second comma (home) or the third (work),
  // up to the next comma, code mark or the end; the previous number is replaced only there.
  const int comma = CommaAt(entry, line == 22 ? 2 : 3);
  if (comma == 0) return;
  int p = comma + 1;
  if (!old.empty()) {
    int end = Len(entry) + 1;
    for (const char* stop : {",", "\\"}) {
      const int at = InStr(p, entry, stop);
      if (at > 0 && at < end) end = at;
    }
    const int at = InStr(p, Left(entry, end - 1), old);
    if (at == 0) return;
    p = at;
  }
  entry = Left(Left(entry, p - 1) + v + Mid(entry, p + Len(old)), kListEntryLimit);
  const size_t item = static_cast<size_t>(index - 1);
  if (item < l.cboClients.size()) {
    const std::string& name = l.ListFiles[static_cast<size_t>(index)];
    l.cboClients[item] = Left(entry, 1) == "@" ? entry + "=" + name : " " + LTrim(entry) + "=" + name;
    l.combo->ReloadItems();
  }
}

void MailingAndInsuredRules(AppState& st, int line) {
  int redraw = 0;
  if (line >= 86 && line <= 88 && !Line(st.editor, 86).empty() && !Line(st.editor, 87).empty() && !Line(st.editor, 88).empty()) {
    const std::string mailing = Line(st.editor, 86) + ", " + Line(st.editor, 87) + "  " + Line(st.editor, 88);
    if (Line(st.editor, 3).empty() ||
        Ask(*st.screen, "Do you want to change " + st.settings.ClientTerm + "'s mailing address?", frame::kMbYesNo) ==
            frame::kAnswerYes) {
      Line(st.editor, 3) = mailing;
      redraw = 3;
    }
  }
  const bool mirrored = line == 2 || line == 22 || line == 24 || line == 25 || line == 36 || line == 37 ||
                        (line >= 86 && line <= 94);
  if (mirrored && InStr(Line(st.editor, 27), "1") > 0 && !IsSame(Line(st.editor, 32))) {
    SetClaimInsurer(ClaimForm(st), st.editor);
    const int o = Partner(line);
    if (o != 0 && CopyToPartner(st, line, o)) redraw = o;
  }
  RefreshInfoLine(st, redraw);
}

void InsuranceTypeRule(AppState& st, int line, std::string& requiredLines) {
  if (line == 56 && !Line(st.editor, 56).empty()) {
    Line(st.editor, 57) = Line(st.editor, 56);
    Line(st.editor, 56).clear();
    RefreshInfoLine(st, 56);
    RefreshInfoLine(st, 57);
  }
  const std::string type = Line(st.editor, 57);
  if (type.empty()) return;
  if (Val(type) > 0 && Line(st.editor, 29).empty()) {
    Line(st.editor, 29) = "@";
    Toggle(st.settings, requiredLines, " " + LinkList(st.tables, 29));
    RefreshInfoLine(st, 29);
  }
  const int slash = InStr(type, "\\");
  if (slash > 0 && slash < Len(type) && Val(Mid(type, slash + 1, 4)) > 0) {
    if (Line(st.editor, 66).empty()) {
      Line(st.editor, 66) = "Y";
      RefreshInfoLine(st, 66);
    }
    if (Line(st.editor, 29).empty()) {
      Line(st.editor, 29) = "@";
      RefreshInfoLine(st, 29);
    }
    if (Line(st.editor, 67).empty()) {
      Line(st.editor, 67) = "@";
      Toggle(st.settings, requiredLines, " " + LinkList(st.tables, 67));
      RefreshInfoLine(st, 67);
    }
  }
}

void ResponsiblePartyRule(AppState& st, int /*line*/) {
  std::string copy = Line(st.editor, 14), addressName, sortName, home, work;
  clients::SplitListEntry(copy, addressName, sortName, home, work);
  if (addressName == Line(st.editor, 1)) return;
  // Someone other than the patient is billed: the patient's address becomes the responsible
  // party's, unless lines 74 and 75 already hold something the user put there.
  for (int k = 0; k < 2; ++k) {
    const int target = 74 + k;
    const std::string& now = Line(st.editor, target);
    if (Len(now) >= 7 || Left(now, 1) == " ") continue;
    Line(st.editor, target) = Line(st.editor, 2 + k);
    Stored(st.record, target) = Line(st.editor, target);
  }
  if (OnClaimForm(st) || !ClientRecord(st.clients)) return;
  ShowRow(st.kevra.scroll_entries, st.editor, 74);
  ShowRow(st.kevra.scroll_entries, st.editor, 75);
}

void SelfRelationRule(AppState& st, int /*line*/) {
  if (InStr(Line(st.editor, 27), "1") == 0 || IsSame(Line(st.editor, 32))) return;
  SetClaimInsurer(ClaimForm(st), st.editor);
  for (int j = 2; j <= 95; ++j)
    if (const int o = Partner(j); o != 0) CopyToPartner(st, j, o);
  ClaimFormShare& form = ClaimForm(st);
  if (form.ClaimFormInfoMode() == 1) {
    for (int f = 0; f <= form.FieldCount(); ++f) {
      form.DrawClaimFieldLabel(f);
      const int16_t kind = form.HcfaFieldPos(f, kFieldKindSection);
      if (form.HcfaFieldPos(f, kFieldLineSection) > 0 || kind == kAlwaysDrawnKindA || kind == kAlwaysDrawnKindB)
        form.DrawClaimFieldValue(f);
      form.DrawClaimFieldBox(f);
    }
    return;
  }
  deposits::KevraGrid& grid = st.kevra.scroll_entries;
  if (grid.rows <= kWholeRecordRows) return;
  for (int n : {2, 22, 24, 25, 86, 87, 88, 92, 93, 94, 95, 91, 32, 36, 37}) ShowRow(grid, st.editor, n);
}

void SecondInsuranceRule(AppState& st, int line) {
  const std::string v = Line(st.editor, line);
  if (v.empty() || IsSame(v)) return;
  const int slash = InStr(2, v, "\\");
  if (slash < 2 || slash >= Len(RTrim(v))) return;
  Line(st.editor, 66) = "Y";
  Stored(st.record, 66) = "Y";
  RefreshInfoLine(st, 66);
}

}  // namespace record_editor::line_rules
