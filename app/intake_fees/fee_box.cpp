/*
 * Lays a stored text value out over a set of controls and later builds the text back from them.
 * FeeBoxRowOf turns a row code into a mode, SetUpFeeBox sends the value to the reader for that
 * mode, and BuildFeeBoxValue picks the matching builder. Click, key and font events change the
 * same view in between, so the builders see only what the controls hold at that moment. Readers
 * and builders share one notation of marks, and a change to a mark on one side needs the same
 * change on the other. Set-up must start from a freshly designed view, because it scales sizes
 * relative to the ones it finds.
 */
#include "intake_fees/fee_box.h"

#include <algorithm>

#include "base/text.h"

namespace intake_fees {

using namespace base;

namespace {

// One row of the design table. The text is the caption of a label, button or option and the
// starting content of a text box; places and sizes are in twips.
struct DesignedControl {
  FeeControl id;
  const char* name;
  const char* text;
  int left, top, width, height;
  bool visible;
  bool checked;
};

// The rows must stay in the order of the FeeControl enum, because FeeControlName indexes this
// table directly, while DesignedFeeBox goes by the id. The words "none" and "default" are
// placeholders that BuildFeeText leaves out, as they do not begin with a digit.
const DesignedControl kDesign[kFeeControlCount] = {
    {kLabel1_0, "Label1(0)", "Full Fee", 360, 360, 1215, 255, true, false},
    {kLabel1_1, "Label1(1)", "Adjusted Fee", 1800, 360, 1215, 255, true, false},
    {kLabel1_2, "Label1(2)", "Copay", 3240, 360, 1215, 255, true, false},
    {kLabel1_3, "Label1(3)", "Units/Minutes", 4440, 360, 1455, 255, true, false},
    {kLabel1_4, "Label1(4)", "Ending Date of Service for this Procedure (mm/dd/yyyy)", 6000, 0, 2415, 855, false, false},
    {kText1_0, "Text1(0)", "", 360, 840, 1215, 390, true, false},
    {kText1_1, "Text1(1)", "none", 1800, 840, 1215, 390, true, false},
    {kText1_2, "Text1(2)", "default", 3240, 840, 1215, 390, true, false},
    {kText1_3, "Text1(3)", "default", 4680, 840, 1215, 390, true, false},
    {kText1_4, "Text1(4)", "", 1800, 1800, 4095, 390, true, false},
    {kText1_5, "Text1(5)", "", 1320, 1800, 495, 390, false, false},
    {kText1_6, "Text1(6)", "default", 6120, 840, 1215, 390, false, false},
    {kOption1, "Option1", "Insight/behavior...", 120, 1320, 2295, 495, false, true},
    {kOption2, "Option2", "Interactive", 2760, 1320, 1455, 495, false, false},
    {kOption3, "Option3", "w/ Med. Management", 4320, 1320, 2175, 495, false, false},
    {kLabel3, "Label3", "Procedure:", 120, 1800, 1215, 495, false, false},
    {kLabel2, "Label2", "", 360, 1800, 4095, 495, true, false},
    {kFontNameLabel, "fontnamex", "Font Name:", 2760, 1800, 1215, 375, true, false},
    {kDefaultFirstCheck, "defaultfirstcheck", "Make this the default for first visits", 1320, 2400, 4095, 255, true, false},
    {kDefaultAllCheck, "defaultallcheck", "Make this the default for all visits", 1320, 2880, 4095, 255, true, false},
    {kInsurerBox, "cboclients5", "Click on arrow to right to open", 360, 840, 5535, 315, false, false},
    {kDoneButton, "Command1", "Done", 6960, 2400, 1215, 495, true, false},
    {kFontHelpButton, "Command2", "Font Help", 4680, 2400, 1215, 495, false, false},
};

// Decides whether a box holds an amount at all. Empty boxes and the placeholders "none" and
// "default" fail the test, so their part and its mark stay out of the fee text.
bool StartsWithDigit(const std::string& s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

// A fee box's part of the fee text. A "$" typed before the amount is no part of it, so "$20"
// in the copay box still gives a copay of 20.
std::string FeePart(const std::string& s) { return Left(s, 1) == "$" ? Mid(s, 2) : s; }

// Halves go to the even neighbour, so 1.5 times a height of 255, which is 382.5, gives 382.
int Twips(double x) { return static_cast<int>(RoundHalfEven(x)); }

bool Between(int v, int low, int high) { return v >= low && v <= high; }

void Hide(FeeBoxView& v, std::initializer_list<FeeControl> controls) {
  for (FeeControl c : controls) v[c].visible = false;
}
void Show(FeeBoxView& v, std::initializer_list<FeeControl> controls) {
  for (FeeControl c : controls) v[c].visible = true;
}

// The lines whose values end in the default marks "#" and "*".
bool ReadsDefaultMarks(const FeeBoxRow& w) {
  if (w.set == kSettingsSet) return Between(w.row, 27, 35) || w.row == 37 || Between(w.row, 59, 64);
  if (w.set == kClientRecordSet) return Between(w.row, 38, 47) || Between(w.row, 111, 116);
  return false;
}

// The psychotherapy procedures, which carry the service options.
bool ShowsServiceOptions(const FeeBoxRow& w) {
  // The client rows are the settings rows plus 11: 27, 29 and 32 answer to 38, 40 and 43. A change
  // to one list needs the same change in the other.
  if (w.set == kClientRecordSet) return w.row == 38 || w.row == 40 || w.row == 43;
  if (w.set == kSettingsSet) return w.row == 27 || w.row == 29 || w.row == 32;
  return false;
}

// A long caption on a one-line label takes two lines, growing upwards.
void WrapLongLabel(FeeBoxControl& label) {
  // The height test keeps a label that has already grown from growing again. A label of height 255
  // at top 360 becomes 510 high at top 105, so its lower edge stays at 615 and does not cover the
  // box below.
  if (label.height < 450 && Len(label.text) > 30) {
    label.top -= label.height;
    label.height *= 2;
    label.wordWrap = true;
  }
}

// Replaces the fee boxes with the insurer list, which lies at the same place as the full fee box.
// Label1(0) stays visible and becomes the prompt above the list, as wide as the list itself.
void SetUpInsurerBox(FeeBoxView& v, const FeeBoxSetUp& in) {
  Show(v, {kInsurerBox});
  Hide(v, {kLabel2, kLabel3, kFontNameLabel, kLabel1_1, kLabel1_2, kLabel1_3, kText1_0, kText1_1, kText1_2,
           kText1_3, kText1_4});
  v.insurerItems = in.insurerItems;
  FeeBoxControl& label = v[kLabel1_0];
  FeeBoxControl& list = v[kInsurerBox];
  label.left = list.left;
  list.width = Twips(0.85 * kFeeBoxWidth);
  label.height = Twips(1.5 * label.height);
  label.width = list.width;
  label.text = in.insurerPrompt.empty() ? "Type the name or code of the Insur. Co. or select one from list."
                                        : in.insurerPrompt;
  // A position outside the item list becomes -1, none selected, so a stale index cannot point past
  // the items. The text of the box is set separately and stays even when nothing is selected.
  v.insurerIndex = in.insurerIndex >= 0 && in.insurerIndex < static_cast<int>(v.insurerItems.size())
                       ? in.insurerIndex
                       : -1;
  list.text = in.insurerText;
  Hide(v, {kDefaultFirstCheck, kDefaultAllCheck});
}

}  // namespace

// A control number outside the table gives an empty name instead of reading past its end.
const char* FeeControlName(FeeControl control) {
  return control >= 0 && control < kFeeControlCount ? kDesign[control].name : "";
}

FeeBoxView DesignedFeeBox() {
  FeeBoxView v;
  for (const DesignedControl& d : kDesign) {
    FeeBoxControl& c = v[d.id];
    c.text = d.text;
    c.left = d.left;
    c.top = d.top;
    c.width = d.width;
    c.height = d.height;
    c.visible = d.visible;
    c.checked = d.checked;
  }
  return v;
}

// A client-record row arrives with the row base added, so base plus 29 becomes row 29 of the
// client set and opens the insurer selection. The rows that no test below picks out, such as
// settings row 58, edit a fee.
FeeBoxRow FeeBoxRowOf(int16_t gridRow, int16_t fileEditMode) {
  FeeBoxRow r;
  if (gridRow >= deposits::kClientRowBase) {
    r.row = static_cast<int16_t>(gridRow - deposits::kClientRowBase);
    r.set = kClientRecordSet;
  } else if (gridRow == deposits::kNoGridRow) {
    r.row = gridRow;
    r.set = fileEditMode;
  } else {
    r.row = gridRow;
    r.set = kSettingsSet;
  }
  const int row = r.row;
  const bool settings = r.set == kSettingsSet;
  // The codes for no row and for a new procedure are no real line numbers. Without this test the
  // no-row code -1 would count as below 10 and open the print appearance in the settings set.
  const bool ownRow = row != deposits::kNoGridRow && row != deposits::kNewProcedureRow;
  if (r.set == kClientRecordSet && (row == 29 || row == 67)) r.mode = FeeBoxMode::kInsurerSelection;
  else if (settings && row == 42) r.mode = FeeBoxMode::kStatementCustomisation;
  else if (settings && ownRow && (row < 10 || row == 57)) r.mode = FeeBoxMode::kPrintAppearance;
  else if (settings && (row > 58 || row == deposits::kNewProcedureRow)) r.mode = FeeBoxMode::kProcedureEntry;
  else r.mode = FeeBoxMode::kFeeEntry;
  return r;
}

std::string FeeBoxCaption(FeeBoxMode mode) {
  switch (mode) {
    case FeeBoxMode::kInsurerSelection: return "Insurance Company Selection Box";
    case FeeBoxMode::kStatementCustomisation: return "Customize Statement";
    case FeeBoxMode::kPrintAppearance: return "Set Print Text Appearance";
    default: return "Fee Info";
  }
}

// Expects a box whose view is still as designed: some widths are multiplied or reduced from their
// present value, and the default ticks are set here but not cleared. A second call on the same
// view would therefore distort the layout and keep old ticks.
void SetUpFeeBox(FeeBox& box, const FeeBoxSetUp& in) {
  box.where = in.where;
  FeeBoxView& v = box.view;
  const FeeBoxRow& w = in.where;
  const int row = w.row;
  v.caption = FeeBoxCaption(w.mode);
  std::string value = in.value;

  // ReadPrintAppearance does not hide these two check boxes, so its rows are covered here.
  // Settings row 10 loses them as well, although it opens as a fee entry.
  if (w.set == kSettingsSet && (row < 11 || row == 57)) Hide(v, {kDefaultFirstCheck, kDefaultAllCheck});
  if (w.mode == FeeBoxMode::kInsurerSelection) SetUpInsurerBox(v, in);
  if (ShowsServiceOptions(w)) Show(v, {kOption1, kOption2, kOption3});

  // The position is taken before the default marks are cut off. It stays valid, because the marks
  // are removed from the end of the value.
  const int at = InStr(value, "@");
  if (ReadsDefaultMarks(w)) {
    // The pair is tested before the single marks, since a single test would take off only one of
    // them. "Intake@85#*" ticks both boxes and leaves "Intake@85". The marks must be gone before
    // ReadFeeText, which looks for "I" and "M" at the very end.
    const std::string last2 = Right(value, 2);
    if (last2 == "#*" || last2 == "*#") {
      v[kDefaultFirstCheck].checked = v[kDefaultAllCheck].checked = true;
      value = Left(value, Len(value) - 2);
    } else if (Right(value, 1) == "#") {
      v[kDefaultFirstCheck].checked = true;
      value = Left(value, Len(value) - 1);
    } else if (Right(value, 1) == "*") {
      v[kDefaultAllCheck].checked = true;
      value = Left(value, Len(value) - 1);
    }
  }

  switch (w.mode) {
    case FeeBoxMode::kInsurerSelection:
      break;
    case FeeBoxMode::kProcedureEntry:
      Show(v, {kLabel3, kText1_4});
      Hide(v, {kLabel2, kFontNameLabel});
      // A description without a fee is still the description, not a fee to be read.
      v[kText1_4].text = at > 0 ? Left(value, at - 1) : value;
      break;
    case FeeBoxMode::kPrintAppearance:
      box.fontTail = ReadPrintAppearance(v, w.row, value, in.fieldPrompt);
      break;
    case FeeBoxMode::kStatementCustomisation:
      ReadStatementCustomisation(v, value);
      break;
    case FeeBoxMode::kFeeEntry:
      Hide(v, {kLabel3, kFontNameLabel, kText1_4});
      v[kLabel2].text = at > 0 ? Left(value, at - 1) : value;
      break;
  }

  // Only the fee modes hold a fee text; a letterhead line with an "@" (an e-mail address) or
  // ending in "I" or "M" keeps its text and styles.
  if (w.mode == FeeBoxMode::kFeeEntry || w.mode == FeeBoxMode::kProcedureEntry) {
    // Without an "@", a procedure entry has no fee to read, while a fee entry hands over the whole
    // value, which also stands in Label2. With "Intake@85" the fee is "85" and the description
    // "Intake".
    std::string fee = at > 0 ? Mid(value, at + 1) : (w.mode == FeeBoxMode::kProcedureEntry ? "" : value);
    ReadFeeText(v, Left(fee, 50), at > 0);
  }
}

// Splits the text by its marks: ">" before the adjusted fee, ">>" before the copay, ":" before the
// units and "-" before the end date. "85>70>>20:2" gives full fee 85, adjusted fee 70, copay 20
// and units 2. The service letters are cut first, so they do not end up in the last part.
void ReadFeeText(FeeBoxView& v, std::string value, bool hadAt) {
  const std::string last2 = Right(value, 2);
  if (last2 == "MI" || last2 == "IM") {
    v[kOption1].checked = false;
    v[kOption2].checked = v[kOption3].checked = true;
    value = Left(value, Len(value) - 2);
  } else if (Right(value, 1) == "I") {
    v[kOption1].checked = false;
    v[kOption2].checked = true;
    value = Left(value, Len(value) - 1);
  } else if (Right(value, 1) == "M") {
    v[kOption3].checked = true;
    value = Left(value, Len(value) - 1);
  }
  const int len = Len(value);

  const int copayAt = InStr(value, ">>");
  // The search starts at the copay mark when there is one, so a colon further left is not taken
  // for the units mark.
  const int colon = InStr(copayAt > 0 ? copayAt : 1, value, ":");
  if (colon == 0) {
    v[kText1_3].text = "default";
  } else {
    const int dash = InStr(colon, value, "-");
    if (dash > 0) {
      const std::string date = Mid(value, dash + 1);
      v[kText1_6].text = date.empty() ? "default" : date;
    }
    // A units part brings up the end date box even when no date follows; the box then keeps its
    // placeholder "default".
    Show(v, {kText1_6, kLabel1_4});
    v[kText1_3].text = RTrim(dash > 0 ? Mid(value, colon + 1, dash - colon - 1) : Mid(value, colon + 1));
  }
  // The text from `from` up to the colon, or to the end when there is none.
  auto toColon = [&](int from) { return colon > from ? Mid(value, from, colon - from) : Mid(value, from); };

  // The first ">" may be the first half of ">>"; then the search goes on behind the pair. In
  // "85>>20>70" the pair is at 3 and the single mark at 7, which gives copay 20 and adjusted fee
  // 70, so the two parts can come in either order.
  int single = InStr(value, ">");
  if (copayAt > 0 && single == copayAt) single = copayAt + 1 < len ? InStr(copayAt + 2, value, ">") : 0;

  if (copayAt > 0) {
    v[kText1_0].text = Left(value, copayAt - 1);
    v[kText1_2].text = single > copayAt ? Mid(value, copayAt + 2, single - copayAt - 2) : toColon(copayAt + 2);
  } else {
    v[kText1_2].text = "default";
    if (hadAt) v[kText1_0].text = colon > 0 ? Left(value, colon - 1) : value;
  }

  if (single == 0) {
    v[kText1_1].text = "none";
  } else if (copayAt == 0 || single > copayAt) {
    v[kText1_1].text = LTrim(toColon(single + 1));
    // A single ">" fills the full fee box even when the value had no label, so "85>70" gives 85
    // and 70.
    if (copayAt == 0) v[kText1_0].text = Left(value, single - 1);
  } else {
    v[kText1_1].text = LTrim(Mid(value, single + 1, copayAt - single - 1));
    // The adjusted fee stands before the copay here, so the full fee box, which was filled up to
    // ">>" with "85>70", is now cut back to "85".
    v[kText1_0].text = Left(value, single - 1);
  }
}

// The marks PER, SUM and PAY name parts to leave out. All three options start ticked and a mark
// clears its own, so "2: SUM:" gives a height of 2 and drops only the account summary.
void ReadStatementCustomisation(FeeBoxView& v, const std::string& value) {
  v[kOption1].text = "Include 'Statement Dates' Heading";
  v[kOption2].text = "Include Account Summary";
  v[kOption3].text = "Include List of Payments";

  FeeBoxControl& height = v[kText1_0];
  const int optionHeight = v[kOption1].height;
  height.visible = true;
  height.top = Twips(1.2 * optionHeight);
  height.width = Twips(0.3 * v[kLabel2].width);

  Hide(v, {kText1_1, kText1_2, kText1_3, kText1_4, kText1_5, kLabel1_1, kLabel1_2, kLabel1_3, kLabel3,
           kFontNameLabel, kDefaultFirstCheck, kDefaultAllCheck, kFontHelpButton, kInsurerBox});

  v[kOption1].width *= 2;
  const int wide = Twips(1.5 * v[kOption1].width);
  // The options are stacked below the height box at 3, 4 and 5 option heights; with a height of
  // 495 their tops are 1485, 1980 and 2475.
  int step = 3;
  for (FeeControl c : {kOption1, kOption2, kOption3}) {
    FeeBoxControl& o = v[c];
    if (c != kOption1) o.width = wide;
    o.left = v[kOption1].left;
    o.top = step++ * optionHeight;
    o.visible = o.checked = true;
  }

  height.text = StrNum(Val(value));
  const std::string upper = UCase(value);
  if (InStr(upper, "PER") > 0) v[kOption1].checked = false;
  if (InStr(upper, "SUM") > 0) v[kOption2].checked = false;
  if (InStr(upper, "PAY") > 0) v[kOption3].checked = false;

  FeeBoxControl& label = v[kLabel1_0];
  label.text = "For statements on preprinted letterhead, height (in inches) of preprinted heading: ";
  label.width = kFeeBoxWidth;
  WrapLongLabel(label);
}

std::string ReadPrintAppearance(FeeBoxView& v, int16_t row, const std::string& value,
                                const std::string& fieldPrompt) {
  v[kOption1].text = "Italic";
  v[kOption2].text = "Bold";
  Show(v, {kOption1, kOption2});
  v[kOption3].visible = v[kOption3].checked = false;

  Show(v, {kText1_0, kText1_5, kText1_4});
  v[kText1_0].width = v[kLabel2].width;
  v[kText1_4].left = v[kFontNameLabel].left + v[kFontNameLabel].width;
  v[kText1_4].width -= v[kText1_5].width;
  Hide(v, {kText1_1, kText1_2, kText1_3, kLabel1_1, kLabel1_2, kLabel1_3});

  // The first seven characters of the field prompt are a box name, and anything from "{" on
  // describes the font; neither belongs in the label.
  std::string prompt = Mid(fieldPrompt, 8);
  const int brace = InStr(prompt, "{");
  if (brace > 0) prompt = Left(prompt, brace - 1);
  FeeBoxControl& label = v[kLabel1_0];
  label.text = Left(prompt, 99);
  label.width = Twips(2.5 * label.width);
  v[kLabel3].text = "Font size:";
  Show(v, {kLabel3, kFontNameLabel, kFontHelpButton});
  WrapLongLabel(label);

  std::string text, font, tail;
  if (row == 57) {
    v[kText1_0].visible = false;
    // Row 57 holds a font part alone, so a value without a leading brace gets braces and the
    // parsing below can treat both forms alike.
    font = Left(value, 1) == "{" ? value : "{" + value + "}";
  } else {
    std::string line = value;
    int open = InStr(line, "{");
    int close = open > 0 ? InStr(open + 1, line, "}") : 0;
    if (open > 0 && InStr(line, "}") == 0) {
      // An unclosed brace is no font part: it reads as a blank in the text.
      line[static_cast<size_t>(open - 1)] = ' ';
      open = 0;
    }
    // The font part can follow the text or lead it. Text behind a leading font part becomes the
    // line's text and not the tail, so "{14Arial}Hello" is built back as "Hello{14Arial}".
    if (open == 0) {
      text = Left(line, 80);
    } else if (open > 1) {
      text = Left(line, open - 1);
      font = close > 0 ? Mid(line, open, close - open + 1) : Mid(line, open);
      if (close > 0) tail = Mid(line, close + 1);
    } else {
      font = close > 0 ? Left(line, close) : line;
      if (close > 0) text = Left(Mid(line, close + 1), 80);
    }
  }

  font = LTrim(font);
  std::string size, rest;
  const std::string second = Mid(font, 2, 1);
  // A size is recognised only directly after the brace: "{14Arial}" gives size 14 and leaves
  // "Arial}". Without a digit there, the size is 12.
  if (!second.empty() && second[0] >= '1' && second[0] <= '9') {
    size = StrNumNoBlank(RoundHalfEven(Val(Mid(font, 2, 4))));
    rest = Mid(font, 2 + Len(size));
  } else {
    size = "12";
    rest = Mid(font, 2);
  }
  rest = Left(rest, Len(rest) - 1);  // the closing brace

  v[kText1_5].text = size;
  v[kText1_0].text = row == 57 ? std::string() : text;
  // Both ticks are read before the style words are cut away. The name then ends at whichever word
  // comes first, so "Arial Bold Italic" and "Arial Italic Bold" both leave "Arial".
  const std::string upper = UCase(rest);
  v[kOption1].checked = InStr(upper, "ITALIC") > 0;
  v[kOption2].checked = InStr(upper, "BOLD") > 0;
  const int bold = InStr(upper, "BOLD");
  if (bold > 0) rest = Left(rest, bold - 1);
  const int italic = InStr(UCase(rest), "ITALIC");
  if (italic > 0) rest = Left(rest, italic - 1);
  v[kText1_4].text = Trim(rest);
  return tail;
}

// Writes the parts in a fixed order and leaves out those that do not begin with a digit. Full fee
// 85, adjusted fee "none", copay "$20" and units 2 give "85>>20:2". A fee entry returns the fee
// alone, without the description shown in Label2.
std::string BuildFeeText(const FeeBoxView& v, bool procedureEntry) {
  std::string s = procedureEntry ? v[kText1_4].text + "@" + v[kText1_0].text : LTrim(v[kText1_0].text);
  const std::string adjusted = FeePart(v[kText1_1].text);
  const std::string copay = FeePart(v[kText1_2].text);
  const std::string units = FeePart(v[kText1_3].text);
  const std::string& endDate = v[kText1_6].text;
  if (StartsWithDigit(adjusted)) s += ">" + adjusted;
  if (StartsWithDigit(copay)) s += ">>" + copay;
  if (StartsWithDigit(units)) s += ":" + units;
  if (v[kOption2].checked) s += "I";
  if (v[kOption3].checked) s += "M";
  // The end date depends on the units: a date left in its box after the units were cleared is not
  // written.
  if (StartsWithDigit(units) && !endDate.empty() && endDate != "default") s += " -" + endDate;
  if (v[kDefaultFirstCheck].checked) s += "#";
  if (v[kDefaultAllCheck].checked) s += "*";
  return s;
}

std::string BuildStatementCustomisation(const FeeBoxView& v) {
  std::string s = LTrim(v[kText1_0].text);
  // A height of zero is stored as "N". The leading blanks are trimmed first, otherwise " 0" would
  // miss this comparison.
  if (s == "0") s = "N";
  if (!v[kOption1].checked) s += ": PER:";
  if (!v[kOption2].checked) s += ": SUM:";
  if (!v[kOption3].checked) s += ": PAY:";
  return s;
}

std::string BuildPrintAppearance(const FeeBoxView& v, const std::string& tail) {
  // A line without a font name, size or style of its own (an empty letterhead line) keeps
  // printing in the printer's font: it gets no font part that would say nothing.
  if (Trim(v[kText1_4].text).empty() && Trim(v[kText1_5].text) == "12" && !v[kOption1].checked &&
      !v[kOption2].checked)
    return v[kText1_0].text + tail;
  std::string s = v[kText1_0].text + "{" + v[kText1_5].text + v[kText1_4].text;
  if (v[kOption2].checked) s += " Bold";
  if (v[kOption1].checked) {
    // Italic follows Bold without a blank, as in "{14ARIAL BoldItalic}"; the reader searches for
    // the words inside the text and finds both.
    if (Right(s, 5) != " Bold") s += " ";
    s += "Italic";
  }
  return s + "}" + tail;
}

std::string BuildFeeBoxValue(const FeeBox& box) {
  switch (box.where.mode) {
    case FeeBoxMode::kInsurerSelection: return InsurerValueOf(box.view[kInsurerBox].text);
    case FeeBoxMode::kStatementCustomisation: return BuildStatementCustomisation(box.view);
    case FeeBoxMode::kPrintAppearance: return BuildPrintAppearance(box.view, box.fontTail);
    case FeeBoxMode::kProcedureEntry: return BuildFeeText(box.view, true);
    case FeeBoxMode::kFeeEntry: break;
  }
  return BuildFeeText(box.view, false);
}

// Runs after the tick has changed. If both are now ticked the other one is cleared, and if neither
// is, the other one is ticked. Where the options stand for Italic and Bold or for parts of a
// statement, the ticks stay independent.
void ClickServiceOption(FeeBox& box, FeeControl option) {
  if (option != kOption1 && option != kOption2) return;
  const int row = box.where.row;
  if (box.where.mode == FeeBoxMode::kStatementCustomisation || row <= 10 || row == 57) return;
  FeeBoxView& v = box.view;
  FeeBoxControl& other = v[option == kOption1 ? kOption2 : kOption1];
  if (v[option].checked && other.checked) other.checked = false;
  else if (!v[option].checked && !other.checked) other.checked = true;
}

// Units typed as "$2" count too. The box is not hidden again when the units are cleared, but
// BuildFeeText then ignores its date.
void ShowEndDateForUnits(FeeBoxView& v) {
  if (StartsWithDigit(FeePart(v[kText1_3].text))) Show(v, {kText1_6, kLabel1_4});
}

std::vector<std::string> InsurerItemsOf(const std::vector<std::string>& comboItems, int& firstPosition) {
  std::vector<std::string> items;
  firstPosition = -1;
  for (size_t i = 0; i < comboItems.size(); ++i) {
    if (Left(comboItems[i], 1) != "@") continue;
    if (firstPosition < 0) firstPosition = static_cast<int>(i);
    items.push_back(comboItems[i]);
  }
  return items;
}

std::string InsurerValueOf(const std::string& text) {
  const int backslash = InStr(text, "\\");
  // When there is a "\" but no "=" after it, the whole text is returned, even if an "=" stands
  // before the "\". "@a=b\c=d" gives "d", while "@a=b\c" comes back unchanged.
  const int equals = InStr(backslash > 0 ? backslash : 1, text, "=");
  return Left(equals > 0 ? Mid(text, equals + 1) : text, 200);
}

void FeeBoxKey(FeeKeyTarget t, FeeKeyPlace place, int virtualKey, int shift, int16_t editMode, int listIndex) {
  constexpr int kVkReturn = 13, kVkShift = 16, kVkEscape = 27, kVkPrior = 33, kVkNext = 34, kVkUp = 38,
                kVkDown = 40;
  deposits::EntryBoxState& b = t.box;
  b.StartKey();
  const bool entryBox = place == FeeKeyPlace::kTextBox || place == FeeKeyPlace::kInsurerBox;
  const bool insurer = place == FeeKeyPlace::kInsurerBox;
  const bool plain = shift == 0;
  // Shared by the arrow and page keys, with 0 for Down, 1 for Up, 2 for Page Up and 3 for Page
  // Down. They leave 13 as the pending key. The insurer box finishes here for the flags above 0;
  // for Down the branch below finishes both kinds of entry box, so it happens once.
  auto moving = [&](int16_t flag) {
    t.pendingKey = 13;
    b.CommitMoving(flag);
    if (insurer) {
      if (flag != 0) b.Finish();
      t.listIndexAtKey = static_cast<int16_t>(listIndex);
    }
  };
  if (virtualKey == kVkReturn) {
    b.Commit();
    if (entryBox) b.Finish();
  } else if (virtualKey == kVkDown && plain) {
    moving(0);
    if (entryBox) b.Finish();
  } else if (virtualKey == kVkUp && plain) {
    moving(1);
  } else if (virtualKey == kVkPrior && plain) {
    // The plain test matters for these keys: held with a modifier they fall through to the last
    // branch and are passed on by their own code. Page Down does the same from edit mode 2
    // upwards.
    moving(2);
  } else if (virtualKey == kVkNext && plain && editMode < 2) {
    moving(3);
  } else if (virtualKey == kVkShift) {
    t.pendingKey = 0;
  } else if (virtualKey == kVkEscape) {
    // Escape gives up, as closing the window does: the caller gets its value back.
    t.pendingKey = 27;
    b.GiveUp();
  } else {
    t.pendingKey = static_cast<int16_t>(virtualKey);
  }
  // Comes after the branches because it replaces the code stored there. An unshifted letter key
  // arrives as a capital, so 65 for "A" becomes 97 for "a".
  if (virtualKey >= 65 && virtualKey <= 223 && shift == 0) t.pendingKey = static_cast<int16_t>(virtualKey + 32);
}

// Ticks are added but not removed, so a choice without bold leaves an earlier Bold tick standing.
// The size is written without a leading blank because ReadPrintAppearance expects its first digit
// directly after the brace.
void ApplyFontChoice(FeeBoxView& v, const frame::FontChoice& choice) {
  v[kText1_4].text = UCase(choice.name);
  v[kText1_5].text = StrNumNoBlank(choice.size);
  if (choice.bold) v[kOption2].checked = true;
  if (choice.italic) v[kOption1].checked = true;
}

}  // namespace intake_fees
