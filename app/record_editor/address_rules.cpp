// The demographic lines of a client record kept consistent with each other and with the
// claim form: residence and mailing address, the phones in the client list, the patient's
// and the insured's lines, the facility, the insurance type, the responsible party's address
// and the claim template's effect on the signature-date prompt.
#include <string>

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "claims/claim_print_state.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "record_editor/editor_state.h"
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

// Upper and lower case are alike, and a trailing backslash, which leaves the second insurer's half
// empty, still counts as the same.
bool IsSame(const std::string& s) {
  const std::string u = UCase(s);
  return u == "SAME" || u == "SAME\\";
}

// An office text without its font part.
std::string WithoutFont(const std::string& text) {
  // Positions count from 1, with 0 for not found. With the brace at position 3 or later the text
  // before it is kept, so "Main St{x}" gives "Main St". Otherwise the text after the closing brace
  // is taken, so "{x}Main St" gives the same. Without braces the search yields 0 and the copy
  // starts at position 1, at most 100 characters long.
  const int open = InStr(text, "{");
  if (open >= 3) return Left(text, open - 1);
  return Mid(text, InStr(text, "}") + 1, 100);
}

std::string Setting(const frame::Settings& settings, int n) {
  const auto& ud = settings.UserData;
  // A settings line outside the stored range reads as empty, so a short settings list gives blank
  // facility texts.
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
  // In any other info mode the insurer already chosen is left alone.
  if (form.ClaimFormInfoMode() != 0) return;
  const std::string& relation = Line(editor, 27);
  const int slash = InStr(relation, "\\");
  // For "2\1" the backslash is at 2 and the "1" at 3, so insurer 2 is meant; for "1\2" the "1"
  // comes first and insurer 1 is meant. Without a backslash it is insurer 1.
  form.ClaimInsurer() = slash > 0 && InStr(relation, "1") >= slash ? 2 : 1;
}

// Copies line j into its partner o's empty half; true when o was written.
bool CopyToPartner(const LineShown& shown, const clients::ClientRecordState& record, int j, int o) {
  EditorState& editor = shown.editor;
  const std::string v = Line(editor, j);
  std::string& target = Line(editor, o);
  // Whether the partner line has two halves is read from its prompt, which then contains a
  // backslash itself.
  const bool halves = InStr(Prompt(record, o), "\\") > 0;
  if (shown.Form().ClaimInsurer() == 2) {
    // For the second insurer the target's second half must be free and the source must have
    // something to give. Otherwise nothing is written, so an existing entry is never replaced.
    if (!(target.empty() || Right(target, 1) == "\\") || v.empty() || Right(v, 1) == "\\") return false;
    // The backslash goes in first so that the value lands in the second half and not in the first
    // insurer's.
    if (target.empty() && halves) target = "\\";
    const int slash = InStr(v, "\\");
    // A target "X\" and a source "A\B" give "X\B"; a source without a backslash is added whole.
    target += slash > 0 ? Mid(v, slash + 1, 80) : v;
    return true;
  }
  if (!(target.empty() || Left(target, 1) == "\\") || v.empty() || Left(v, 1) == "\\") return false;
  if (target.empty() && halves) target = "\\";
  const int slash = InStr(v, "\\");
  // The first half goes in front of what is there: source "A\C" and target "\B" give "A\B".
  target = (slash > 0 ? Left(v, slash - 1) : v) + target;
  return true;
}

// The k-th comma of a text (0 when it has fewer).
int CommaAt(const std::string& s, int k) {
  int p = 0;
  for (int i = 0; i < k; ++i) {
    // Each search starts just behind the comma found before; in "a,b,c" the second comma is at 4.
    p = InStr(p + 1, s, ",");
    if (p == 0) return 0;
  }
  return p;
}

}  // namespace

void TemplateRule(ClaimFormShare& form, EditorState& editor, claims::ClaimPrintState& claimPrint, int /*line*/) {
  if (form.ClaimFormInfoMode() != 1) return;
  // The template line is asked of the form, because it depends on the insurer being shown.
  const int templateLine = form.HcfaFieldPos(kClaimTemplateField, kFieldLineSection);
  const std::string prompt = UCase(Left(Line(editor, templateLine), 3)) == "CMS" ? std::string() : kPrintDatePrompt;
  std::string& shown = form.HcfaFieldPrompt(kPrintDateField);
  // An unchanged prompt ends the rule here, so the form is reported as changed only when it was.
  if (shown == prompt) return;
  shown = prompt;
  claimPrint.NoteFormChanged();
}

// Any entry in the line replaces all three facility lines, even filled ones;
// OfficeVisitFacilityRule fills only the empty ones.
void OfficeFacilityRule(const LineShown& shown, const frame::Settings& settings, int line) {
  EditorState& editor = shown.editor;
  if (Line(editor, line).empty()) return;
  std::string texts[3];
  OfficeTexts(editor, settings, texts);
  for (int k = 0; k < 3; ++k) {
    Line(editor, kFacilityName + k) = texts[k];
    RefreshInfoLine(shown, kFacilityName + k);
  }
}

void OfficeVisitFacilityRule(const LineShown& shown, const frame::Settings& settings, int line) {
  EditorState& editor = shown.editor;
  // Only the exact text "11" brings in the office's facility lines.
  if (Line(editor, line) != "11") return;
  std::string texts[3];
  OfficeTexts(editor, settings, texts);
  for (int k = 0; k < 3; ++k) {
    if (!Line(editor, kFacilityName + k).empty()) continue;
    Line(editor, kFacilityName + k) = texts[k];
    RefreshInfoLine(shown, kFacilityName + k);
  }
}

void ResidenceRule(const LineShown& shown, int line) {
  EditorState& editor = shown.editor;
  const std::string v = Line(editor, line);
  // City and state must both be present to protect the split address. If either is empty, all
  // three lines are written anew, the zip included.
  if (v.empty() || (!Line(editor, 86).empty() && !Line(editor, 87).empty())) return;
  std::string copy = v, city, state, zip;
  SplitCityStateZip(copy, city, state, zip);
  Line(editor, 86) = city;
  Line(editor, 87) = state;
  Line(editor, 88) = zip;
  for (int n = 86; n <= 88; ++n) RefreshInfoLine(shown, n);
}

void PhoneRule(EditorState& editor, clients::ClientList& clients, frame::Screen& screen, int line) {
  const std::string v = Line(editor, line);
  if (v.empty()) return;
  const std::string old = editor.EditCellText;
  if (v == old) return;
  clients::ClientList& l = clients;
  const std::string& file = l.CurrentClientFile;
  // The client's code is the file name without its last four characters.
  std::string code = Left(file, Len(file) - 4);
  int16_t index = -1;
  clients::FindClient(clients, screen, code, index, 1);
  // List entries count from 1 up to and including ListCount; any other index means there is no
  // entry to change.
  if (index < 1 || index > l.ListCount) return;
  const std::string& entry = l.ListEntries[static_cast<size_t>(index)];
  // The phone's own place in the entry: after the second comma (home) or the third (work),
  // up to the next comma, code mark or the end; the previous number is replaced only there.
  const int comma = CommaAt(entry, line == 22 ? 2 : 3);
  if (comma == 0) return;
  int p = comma + 1;
  if (!old.empty()) {
    // The end starts one past the last character, so a phone that closes the entry needs no stop
    // mark behind it.
    int end = Len(entry) + 1;
    for (const char* stop : {",", "\\"}) {
      const int at = InStr(p, entry, stop);
      if (at > 0 && at < end) end = at;
    }
    // The old number is looked for only inside its own place. If home and work numbers are equal,
    // changing one therefore leaves the other alone.
    const int at = InStr(p, Left(entry, end - 1), old);
    // When the list does not hold the old number there, the entry stays untouched.
    if (at == 0) return;
    p = at;
  }
  // In "Doe,Jo,555-1,555-2" the home phone starts at 8 and five characters are replaced. With no
  // old number the length is 0, so the new one is inserted right after the comma.
  l.RewriteListLine(index, Left(Left(entry, p - 1) + v + Mid(entry, p + Len(old)), kListEntryLimit));
}

void MailingAndInsuredRules(const LineShown& shown, const clients::ClientRecordState& record, frame::Screen& screen,
                            const frame::Settings& settings, int line) {
  EditorState& editor = shown.editor;
  int redraw = 0;
  if (line >= 86 && line <= 88 && !Line(editor, 86).empty() && !Line(editor, 87).empty() && !Line(editor, 88).empty()) {
    // The mailing line is built as city, comma, state, two blanks and zip.
    const std::string mailing = Line(editor, 86) + ", " + Line(editor, 87) + "  " + Line(editor, 88);
    // An empty mailing line is filled without asking; the question only guards an existing one.
    if (Line(editor, 3).empty() ||
        Ask(screen, "Do you want to change " + settings.ClientTerm + "'s mailing address?", frame::kMbYesNo) ==
            frame::kAnswerYes) {
      Line(editor, 3) = mailing;
      redraw = 3;
    }
  }
  const bool mirrored = line == 2 || line == 22 || line == 24 || line == 25 || line == 36 || line == 37 ||
                        (line >= 86 && line <= 94);
  if (mirrored && InStr(Line(editor, 27), "1") > 0 && !IsSame(Line(editor, 32))) {
    // The insurer must be set first, because CopyToPartner chooses the half to fill by it.
    SetClaimInsurer(shown.Form(), editor);
    const int o = Partner(line);
    if (o != 0 && CopyToPartner(shown, record, line, o)) redraw = o;
  }
  RefreshInfoLine(shown, redraw);
}

void InsuranceTypeRule(const LineShown& shown, frame::Settings& settings, const base::TextTables& tables, int line,
                       std::string& requiredLines) {
  EditorState& editor = shown.editor;
  if (line == 56 && !Line(editor, 56).empty()) {
    Line(editor, 57) = Line(editor, 56);
    Line(editor, 56).clear();
    RefreshInfoLine(shown, 56);
    RefreshInfoLine(shown, 57);
  }
  const std::string type = Line(editor, 57);
  if (type.empty()) return;
  if (Val(type) > 0 && Line(editor, 29).empty()) {
    Line(editor, 29) = "@";
    Toggle(settings, requiredLines, " " + LinkList(tables, 29));
    RefreshInfoLine(shown, 29);
  }
  const int slash = InStr(type, "\\");
  // The second type counts only when something with a value above 0 follows the backslash: "1\2"
  // passes, "1\" does not.
  if (slash > 0 && slash < Len(type) && Val(Mid(type, slash + 1, 4)) > 0) {
    if (Line(editor, 66).empty()) {
      Line(editor, 66) = "Y";
      RefreshInfoLine(shown, 66);
    }
    if (Line(editor, 29).empty()) {
      Line(editor, 29) = "@";
      RefreshInfoLine(shown, 29);
    }
    if (Line(editor, 67).empty()) {
      Line(editor, 67) = "@";
      Toggle(settings, requiredLines, " " + LinkList(tables, 67));
      RefreshInfoLine(shown, 67);
    }
  }
}

void ResponsiblePartyRule(const LineShown& shown, clients::ClientRecordState& record,
                          const clients::ClientList& clients, int /*line*/) {
  EditorState& editor = shown.editor;
  std::string copy = Line(editor, 14), addressName, sortName, home, work;
  clients::SplitListEntry(copy, addressName, sortName, home, work);
  if (addressName == Line(editor, 1)) return;
  // Someone other than the patient is billed: the patient's address becomes the responsible
  // party's, unless lines 74 and 75 already hold something the user put there.
  for (int k = 0; k < 2; ++k) {
    const int target = 74 + k;
    const std::string& now = Line(editor, target);
    // Seven or more characters, or a leading blank, mark a line as the user's own; anything
    // shorter is replaced.
    if (Len(now) >= 7 || Left(now, 1) == " ") continue;
    Line(editor, target) = Line(editor, 2 + k);
    // The record's stored text is set along with the edited one, so the two agree.
    Stored(record, target) = Line(editor, target);
  }
  if (OnClaimForm(shown.Form()) || !ClientRecord(clients)) return;
  ShowRow(shown.grid, editor, 74);
  ShowRow(shown.grid, editor, 75);
}

void SelfRelationRule(const LineShown& shown, const clients::ClientRecordState& record, int /*line*/) {
  EditorState& editor = shown.editor;
  if (InStr(Line(editor, 27), "1") == 0 || IsSame(Line(editor, 32))) return;
  SetClaimInsurer(shown.Form(), editor);
  for (int j = 2; j <= 95; ++j)
    if (const int o = Partner(j); o != 0) CopyToPartner(shown, record, j, o);
  ClaimFormShare& form = shown.Form();
  if (form.ClaimFormInfoMode() == 1) {
    for (int f = 0; f <= form.FieldCount(); ++f) {
      form.DrawClaimFieldLabel(f);
      const int16_t kind = form.HcfaFieldPos(f, kFieldKindSection);
      // Values are drawn for fields tied to a record line and for the two kinds that are drawn
      // regardless; labels and boxes are drawn for all.
      if (form.HcfaFieldPos(f, kFieldLineSection) > 0 || kind == kAlwaysDrawnKindA || kind == kAlwaysDrawnKindB)
        form.DrawClaimFieldValue(f);
      form.DrawClaimFieldBox(f);
    }
    return;
  }
  deposits::KevraGrid& grid = shown.grid;
  if (grid.rows <= kWholeRecordRows) return;
  for (int n : {2, 22, 24, 25, 86, 87, 88, 92, 93, 94, 95, 91, 32, 36, 37}) ShowRow(grid, editor, n);
}

void SecondInsuranceRule(const LineShown& shown, clients::ClientRecordState& record, int line) {
  EditorState& editor = shown.editor;
  const std::string v = Line(editor, line);
  if (v.empty() || IsSame(v)) return;
  // The search starts at the second character, so a text that opens with a backslash does not
  // count by that one as having a first insurance.
  const int slash = InStr(2, v, "\\");
  if (slash < 2 || slash >= Len(RTrim(v))) return;
  Line(editor, 66) = "Y";
  Stored(record, 66) = "Y";
  RefreshInfoLine(shown, 66);
}

}  // namespace record_editor::line_rules
