/*
 * Divides one check among several clients and keeps the division as notes inside the check's own
 * text, each in the form :PAYOR=amount: dates. ReadPortionNotes turns the text into the form's
 * portion tables and RewriteCheckText turns the tables back into text, so the two must agree on
 * that form. fn40180 runs a PortionDialogue, which asks for the number of clients, takes the
 * portions one by one and writes the text from the tables. The button handlers only leave requests
 * and posted keys, which the dialogue acts on after its wait. PortionShown tells them which table
 * slot to compare with the screen.
 */
#include "deposits/check_portions.h"

#include <cctype>

#include "base/text.h"
#include "deposits/credit_portion.h"
#include "clients/client_list.h"
#include "clients/list_entries.h"
#include "deposits/deposit_store.h"
#include "deposits/kevra_screen.h"
#include "deposits/kevra_state.h"
#include "deposits/payor_parts.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "record_editor/editor_state.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "intake_fees/procedure_fee.h"

namespace deposits {

using namespace base;

namespace {

constexpr int16_t kEnter = 13;
const std::string kEsc = Chr(27);
constexpr int kListWidth = 2175;
constexpr uint32_t kLightYellow = 0x0080FFFF;  // red 255, green 255, blue 128

bool DialogCancelled(const std::string& answer, int16_t code) { return answer == kEsc || code == 1; }

// The amount as the captions show it: two decimals, a thousands comma, 9 characters.
std::string Formatted(double amount) {
  std::string text;
  intake_fees::FormatAmount(RoundCents(amount), text);
  return text;
}

void ClearRequests(KevraForm& f) {
  f.NextRequested = 0;
  f.BackRequested = 0;
  f.CancelRequested = 0;
}

}  // namespace

void PortionTables::Clear() {
  // Portions are numbered from 1, so the tables have kMaxPortions + 1 slots and slot 0 is cleared
  // but never filled here.
  for (int i = 0; i <= kMaxPortions; ++i) {
    const auto k = static_cast<size_t>(i);
    PortionAmounts[k].clear();
    PortionPayors[k].clear();
    PortionDates[k].clear();
  }
  extraNotes.clear();
  trailing.clear();
}

// The base is what stands before the first ":". "INS 12:SMITH=50: 1/2" gives "INS 12", and a text
// without ":" is all base.
std::string CheckBaseText(const std::string& text) {
  const int colon = InStr(text, ":");
  return colon > 0 ? Left(text, colon - 1) : text;
}

// In "CK:Smith=50: 1/2:Jones=25: 1/3" the first pass finds p = 2, e = 8, dd = 11 and f = 16, which
// gives payor "Smith", amount "50" and dates " 1/2". The next search begins after dd and so finds
// the ":" at 16. The result counts the notes kept in extraNotes too, so it can exceed
// kMaxPortions.
int ReadPortionNotes(const std::string& text, PortionTables& tables) {
  tables.Clear();
  const int len = Len(text);
  int n = 1;
  int start = 0;  // 0-based, as the reading steps count
  int stop = len;  // where the notes read so far end
  const auto find = [&](const char* what, int after) {
    const int p = InStr(after + 2, text, what);  // the first after 0-based `after`
    return p > 0 ? p - 1 : -1;
  };
  while (start < len) {
    const int p = find(":", start - 1 < 0 ? -1 : start - 1);
    if (p < 0) break;
    const int e = find("=", p);
    int dd = find(": ", p);
    // Without a closing ": " the amount runs to the end of the text and the dates stay empty. The
    // start set from this dd then lies past the end, so the loop stops.
    if (dd < 0) dd = len + 1;
    // A note needs its ":", "=" and ": " in this order. A missing "=" gives e = -1 and fails here
    // too, so a plain comment ends the reading instead of being taken for a payor.
    if (!(p < e && e < dd)) break;
    const std::string payor = text.substr(static_cast<size_t>(p + 1), static_cast<size_t>(e - p - 1));
    const std::string amount = Mid(text, e + 2, dd - e - 1);
    const int f = dd <= len ? find(":", dd) : -1;
    // The dates run to the next ":" or, in the last note, to the end, however long.
    const std::string dates = f >= 0 ? text.substr(static_cast<size_t>(dd + 1), static_cast<size_t>(f - dd - 1))
                                     : Mid(text, dd + 2);
    if (n <= kMaxPortions) {
      const auto k = static_cast<size_t>(n);
      tables.PortionPayors[k] = payor;
      tables.PortionAmounts[k] = amount;
      tables.PortionDates[k] = dates;
    } else {
      // The note's own text as it stood, from its ":" to where the next note begins.
      const int end = f >= 0 ? f : len;
      tables.extraNotes.push_back(text.substr(static_cast<size_t>(p), static_cast<size_t>(end - p)));
    }
    ++n;
    start = dd + 1;
    stop = f >= 0 ? f : len;
  }
  // What follows the last note without being one (a comment, a time of day after the dates)
  // stays as it stood.
  // A ":" followed by blanks only holds nothing, as for a comment without notes.
  if (n > 1 && stop < len && !Trim(text.substr(static_cast<size_t>(stop) + 1)).empty())
    tables.trailing = text.substr(static_cast<size_t>(stop));
  return n - 1;
}

// ("Smith", " 50", " 1/2") becomes ":SMITH=50: 1/2". The blank after the second ":" is required,
// because ReadPortionNotes finds the end of the amount by it.
std::string PortionNote(const std::string& payor, const std::string& amount, const std::string& dates) {
  return ":" + UCase(LTrim(payor)) + "=" + LTrim(amount) + ": " + LTrim(dates);
}

std::string RewriteCheckText(const std::string& base, const PortionTables& tables, const std::string& comment) {
  std::string out = base;
  bool noted = false;
  for (int i = 1; i <= kMaxPortions; ++i) {
    const auto k = static_cast<size_t>(i);
    // A portion of 0 or with no amount leaves no note, whatever payor or dates its slot still
    // holds. Clearing an amount is therefore enough to drop a portion.
    if (Val(tables.PortionAmounts[k]) == 0) continue;
    out += PortionNote(tables.PortionPayors[k], tables.PortionAmounts[k], tables.PortionDates[k]);
    noted = true;
  }
  // The notes beyond the thirtieth follow in the same form, a note of 0 going as it does
  // among the thirty: once a note of 0 before them is gone they move up among the thirty,
  // and the text written must read back as the same notes.
  for (const std::string& note : tables.extraNotes) {
    PortionTables one;
    if (ReadPortionNotes(note, one) != 1 || Val(one.PortionAmounts[1]) == 0) continue;
    out += PortionNote(one.PortionPayors[1], one.PortionAmounts[1], one.PortionDates[1]);
    noted = true;
  }
  // Trailing text already begins with its own ":", while the comment needs one added. The comment
  // is written only when there are neither notes nor trailing text, as it would otherwise stand
  // among the notes.
  if (!tables.trailing.empty()) out += tables.trailing;
  else if (!noted && !comment.empty()) out += ":" + comment;
  return out;
}

std::string NotesComment(const std::string& text) {
  PortionTables t;
  // Text with at least one note has no comment here; what follows its notes is kept in trailing by
  // ReadPortionNotes. "CK:hold" gives "hold", and "CK:" gives an empty string.
  if (ReadPortionNotes(text, t) > 0) return {};
  const int colon = InStr(text, ":");
  if (colon == 0) return {};
  const std::string rest = Mid(text, colon + 1);
  return Trim(rest).empty() ? std::string() : rest;
}

// "$1,234.50" loses its dollar sign and comma and is read as 1234.5. A blank entry counts as 0 and
// succeeds. On false, amount is left as it was, so the caller must not use it.
bool ReadPortionAmount(const std::string& typed, double& amount) {
  std::string a = typed;
  if (const int dollar = InStr(a, "$"); dollar > 0) a[static_cast<size_t>(dollar - 1)] = ' ';
  a = Replace(LTrim(a), ",", "");
  if (a.empty()) {
    amount = 0;
    return true;
  }
  const unsigned char c = static_cast<unsigned char>(a[0]);
  if (!std::isdigit(c) && c != '-' && c != '.') return false;
  // A leading point needs a digit after it, and a minus sign needs a digit or a point: ".5" and
  // "-.5" pass, while "." and "-" are refused.
  if (c == '.' && (a.size() < 2 || !std::isdigit(static_cast<unsigned char>(a[1])))) return false;
  if (c == '-' && (a.size() < 2 || !(std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.'))) return false;
  amount = Val(a);
  return true;
}

double PortionSum(const PortionTables& tables, int last) {
  double sum = 0;
  for (int i = 1; i <= last && i <= kMaxPortions; ++i) sum += Val(tables.PortionAmounts[static_cast<size_t>(i)]);
  return sum;
}

bool PortionOnScreenChanged(const KevraForm& kevra) {
  const KevraForm& f = kevra;
  const int k = f.PortionShown;
  if (k < 1 || k > kMaxPortions) return false;
  const auto i = static_cast<size_t>(k);
  const PortionTables& t = f.portions;
  // Amounts are compared by value, so "50" and "50.00" count as equal, while dates and payor must
  // match exactly. A last portion whose box Display filled with a remainder counts as changed as
  // long as its table slot is empty.
  return Val(f.InsAmts[0].text) != Val(t.PortionAmounts[i]) || f.InsAmts[1].text != t.PortionDates[i] ||
         f.CboClients2.text != t.PortionPayors[i];
}

// A changed portion must be recorded before the dialogue moves on. Enter is posted for that and
// the request withdrawn, since recording already advances to the next portion; an unchanged one
// leaves the request for PortionLoop.
void nextbutton_click(KevraForm& f, frame::InputMailbox& input) {
  f.NextRequested = 1;
  if (PortionOnScreenChanged(f)) {
    input.PostKeyCode(kEnter);
    f.NextRequested = 0;
  }
}

// The request stays set here even when Enter is posted. PortionLoop passes over it while Enter is
// pending and takes it up on a later pass without Enter.
void backbutton_click(KevraForm& f, frame::InputMailbox& input) {
  f.BackRequested = 1;
  if (PortionOnScreenChanged(f)) input.PostKeyCode(kEnter);
}

void cancelbutton_click(KevraForm& f) { f.CancelRequested = 1; }

namespace {

// One dialogue about one check.
class PortionDialogue {
 public:
  // The strings and numbers are the caller's own variables, held by reference, so what the
  // dialogue leaves in them is seen after Run. The tables are those of the form, which
  // PortionOnScreenChanged reads as well.
  PortionDialogue(const PayorParts& st, std::string& sij, std::string& sj1, int16_t jent, double& aj1,
                  std::string& sjent, int16_t& ic)
      : st_(st), f_(st.kevra), d_(st.deposits), sij_(sij), sj1_(sj1), k_(static_cast<size_t>(jent)), aj1_(aj1),
        sjent_(sjent), ic_(ic), t_(st.kevra.portions) {}

  void Run();

 private:
  // kPortions goes on to the portion screens; the other three results end the dialogue.
  enum class Count { kPortions, kEscape, kEnterKey, kUnchanged };
  // kCountAgain returns to the question of how many clients; kAborted means that AbortEnding has
  // already run and Run must do nothing more.
  enum class Loop { kDone, kCountAgain, kAborted };

  Count AskCount();
  void EnterLeavesPortions();
  void SetUpScreen();
  Loop PortionLoop();
  bool ReadPayor(const std::string& x);
  void RecordPortion(const std::string& x);
  void Display();
  // The layout of the wait, its wait and what it came back with.
  void WaitLayout();
  void NormalEnding();
  void Rewrite();
  void AbortEnding(bool cleanUp);
  std::string& CellText() { return f_.scroll_entries.Cell(f_.scroll_entries.row, f_.scroll_entries.col); }
  std::string Stored() const { return std::string(d_.CheckTexts[k_].view()); }
  double CheckAmount() const { return d_.CheckAmounts[k_]; }
  const std::string& Term() const { return st_.frame.settings.ClientTerm; }
  void Focus(const char* name) {
    f_.focus = name;
    // The counter rises even when the same control is named again, which the name alone would not
    // show.
    ++f_.focusGiven;
  }
  void YieldEvents() {
    st_.frame.screen->YieldEvents();
    RunPostedEvents(f_, st_.frame.input);
  }

  const PayorParts& st_;
  KevraForm& f_;
  DepositStore& d_;
  std::string& sij_;
  std::string& sj1_;
  size_t k_;
  double& aj1_;
  std::string& sjent_;
  // The number of the portion being entered, from 1. Setting it above n_ is how the loop is ended
  // early.
  int16_t& ic_;
  PortionTables& t_;
  std::string base_, comment_;
  int n_ = 0;
  // GridMoving as it stood before the wait changed it, to be put back when a portion is recorded
  // or an abort cleans up.
  int16_t keptGridEvents_ = 0;
  bool notFound_ = false;
  // Tells whether the controls were rearranged, and so whether an ending must put them back or
  // need only rewrite the text.
  bool screenSetUp_ = false;
};

void PortionDialogue::Run() {
  ClearRequests(f_);
  if (Stored().empty()) return;
  t_.Clear();
  // The base comes from the stored text but the notes from the edit box, so notes typed and not
  // yet stored count as well.
  base_ = CheckBaseText(Stored());
  const int read = ReadPortionNotes(f_.EdText.text, t_);
  comment_ = NotesComment(f_.EdText.text);
  if (read > kMaxPortions)
    st_.frame.screen->MessageBox("Only " + std::to_string(kMaxPortions) + " portions of a check can be shown; the " +
                               std::to_string(read - kMaxPortions) + " notes after them are kept as they are.",
                           "", static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
  for (;;) {
    switch (AskCount()) {
      case Count::kEscape:
        d_.CheckTexts[k_] = st_.editor.EditCellText;
        CellText() = st_.editor.EditCellText;
        f_.EdText.text = st_.editor.EditCellText;
        NormalEnding();
        return;
      case Count::kEnterKey:
        EnterLeavesPortions();
        // On the first question the screen is still untouched and Rewrite is enough. After a
        // cancelled round the controls have been moved, and NormalEnding restores them before it
        // calls Rewrite itself.
        if (screenSetUp_) NormalEnding();
        else Rewrite();
        return;
      case Count::kUnchanged:
        if (screenSetUp_) NormalEnding();
        else Rewrite();
        return;
      case Count::kPortions:
        break;
    }
    SetUpScreen();
    const Loop end = PortionLoop();
    if (end == Loop::kAborted) return;
    if (end == Loop::kDone) {
      NormalEnding();
      return;
    }
  }
}

PortionDialogue::Count PortionDialogue::AskCount() {
  std::string& typed = f_.EdText.text;
  typed = UCase(typed);
  if (Right(typed, 1) != ":") {
    typed += ":";
    st_.editor.ForgetCellEdit();
  }
  YieldEvents();
  frame::DialogReply r = frame::AskDialog(
      st_.frame, "", "Press <ENTER> or click <OK> to leave as is. Otherwise press a number key.",
      "\nInsurance check.  \nHow many " + Term() + "s is this check for? ('0' if > 9) ", typed, 1021, "", 0, 2);
  YieldEvents();
  if (DialogCancelled(r.answer, r.code)) return Count::kEscape;
  std::string answer = r.answer;
  if (answer == "\r") return Count::kEnterKey;
  // The first question takes a single key, so "0" leads to a second one for counts above 9. An
  // answer there that does not begin with 1 to 9 leaves the portions unchanged.
  if (answer == "0") {
    r = frame::AskDialog(st_.frame, "", "",
                         "How many " + Term() + "s is this check for? (Type number and press <ENTER>.)", typed, 1022,
                         "0", 0, 1);
    answer = LTrim(r.answer);
    if (DialogCancelled(r.answer, r.code) || answer == "\r" || answer.empty() || answer[0] < '1' || answer[0] > '9')
      return Count::kUnchanged;
  }
  // Halves go to the even number, so "2.5" gives 2, and a count above kMaxPortions is cut to it.
  // With 0 the portion loop makes no pass and the notes already read are written back.
  double count = RoundHalfEven(Val(answer));
  if (answer.empty() || !std::isdigit(static_cast<unsigned char>(answer[0]))) count = 0;
  if (count > kMaxPortions) count = kMaxPortions;
  if (count < 0) count = 0;
  n_ = static_cast<int>(count);
  // The stored text is cut back to its base because RecordPortion appends a note to it for each
  // portion; old notes would otherwise stand there twice.
  d_.CheckTexts[k_] = CheckBaseText(UCase(sij_));
  sjent_ = UCase(sij_);
  return Count::kPortions;
}

// Enter leaves the portions as they are: the row's text is checked against the check's amount
// before it is rewritten.
void PortionDialogue::EnterLeavesPortions() {
  // The text as asked about, without the ":" the question added.
  std::string asked = f_.EdText.text;
  if (Right(asked, 1) == ":") asked = Left(asked, Len(asked) - 1);
  const std::string comment = NotesComment(asked);
  if (!comment.empty() && InStr(comment, "=") == 0)
    st_.frame.screen->MessageBox(Left(comment, 80) + ":  No client portion given!", "",
                           static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
  // The notes beyond the tables count toward the check too, so each is read on its own and added;
  // without them a check with many portions would seem short.
  double sum = PortionSum(t_, kMaxPortions);
  for (const std::string& note : t_.extraNotes) {
    PortionTables one;
    if (ReadPortionNotes(note, one) > 0) sum += Val(one.PortionAmounts[1]);
  }
  // Both sides are rounded to cents, since sums of doubles such as 0.1 + 0.2 do not come out
  // exactly equal to 0.3.
  if (RoundCents(sum) != RoundCents(CheckAmount())) {
    st_.frame.screen->Beep();
    const int answer = st_.frame.screen->MessageBox(
        "Client portions add up to " + StrNum(sum) + "!  Client portions do not add up to actual check amount!", "",
        static_cast<int>(frame::kMbOkCancel) + frame::kMbIconExclamation);
    if (answer == frame::kAnswerCancel) {
      d_.CheckTexts[k_] = st_.editor.EditCellText;
      CellText() = st_.editor.EditCellText;
      f_.EdText.text = st_.editor.EditCellText;
      // The text put back is the one rewritten: its own notes are the portions.
      ReadPortionNotes(st_.editor.EditCellText, t_);
      base_ = CheckBaseText(st_.editor.EditCellText);
      comment_ = NotesComment(st_.editor.EditCellText);
    }
  }
}

void PortionDialogue::SetUpScreen() {
  screenSetUp_ = true;
  f_.GridMoving = 1;
  for (int i = 1; i <= 5; ++i) f_.checktype[static_cast<size_t>(i)].shown = false;
  // The first check-type button serves as the OK button and takes the height and top of its
  // neighbour. NormalEnding gives it back its caption.
  KevraControl& ok = f_.checktype[0];
  ok.caption = "OK";
  ok.height = f_.checktype[1].height;
  ok.top = f_.checktype[1].top;
  ok.shown = true;
  f_.DoneButton.shown = false;
  f_.whotocredit.caption = Term() + " name or code:";
  f_.whotocredit.shown = true;
  for (size_t i = 0; i < 2; ++i) f_.InsAmts[i].shown = f_.InsQues[i].shown = true;
  f_.InsQues[1].caption = "Dates of Service Reimbursed:";
  f_.EdText.shown = false;
  KevraControl& list = f_.CboClients2;
  list.top = f_.whotocredit.top;
  list.width = f_.ClientListWidth;
  list.left = f_.InsAmts[0].left;
  list.text.clear();
  list.listIndex = -1;
  list.shown = true;
  Focus("InsAmts0");
}

void PortionDialogue::Display() {
  f_.InsAmts[0].text.clear();
  // What is left before this portion. For a check of 100 with portions of 30 and 20, portion 3
  // starts with 50.
  aj1_ = CheckAmount() - PortionSum(t_, ic_ - 1);
  const auto i = static_cast<size_t>(ic_);
  const std::string R = Formatted(aj1_);
  // Only the last portion without a positive amount of its own is offered the remainder. Any other
  // shows the remainder in its caption and its stored amount in the box.
  if (Val(t_.PortionAmounts[i]) > 0 || ic_ != n_) {
    f_.InsQues[0].caption = "Amount, of " + R + ", to be credited to Client #" + StrNum(ic_) + ": ";
  } else {
    f_.headline.caption = "  Last portion of insurance check is $" + R;
    f_.InsQues[0].caption = "Last portion to be credited to Client #" + StrNum(ic_) + ": ";
    // When earlier portions already exceed a check that is not negative, 0 is offered: a check of
    // 100 with 120 credited leaves -20. A negative check may have a negative remainder, which is
    // shown as it is.
    f_.InsAmts[0].text = aj1_ < 0 && CheckAmount() >= 0 ? "0" : R;
  }
  f_.InsAmts[0].backColour = f_.InsAmts[1].backColour = kLightYellow;
  f_.GridMoving = 1;
  f_.CheckEntryBusy = 1;
  // The marker of a missing name has to survive the redisplay, so that the user sees what is still
  // asked for.
  if (f_.CboClients2.text != ".NEED " + Term() + " NAME/CODE") f_.CboClients2.text = t_.PortionPayors[i];
  if (f_.InsAmts[0].text.empty()) f_.InsAmts[0].text = t_.PortionAmounts[i];
  f_.InsAmts[1].text = t_.PortionDates[i];
  for (size_t j = 0; j < 2; ++j) f_.InsAmts[j].shown = f_.InsQues[j].shown = true;
  f_.whotocredit.shown = true;
  f_.checktype[0].shown = false;
  f_.PortionShown = ic_;
  Focus("InsAmts0");
}

void PortionDialogue::WaitLayout() {
  st_.clients.BlankWhenNoCode();
  KevraControl& list = f_.CboClients2;
  // The place of the client list selects the layout: not yet beside its label, it is moved there;
  // in place with a left edge other than 0, the portion buttons appear; otherwise only the edit
  // box is shown. After a failed lookup the list is not moved.
  if (list.top != f_.whotocredit.top && !notFound_) {
    f_.EdText.shown = false;
    f_.ClientListWidth = kListWidth;
    list.width = kListWidth;
    list.top = f_.whotocredit.top;
    list.left = f_.InsAmts[0].left;
    Focus("InsAmts0");
  } else if (list.left != 0) {
    f_.DoneButton.caption = "Redo Check";
    f_.checktype[0].shown = false;
    f_.checktype[0].height = f_.checktype[1].height;
    f_.checktype[0].top = f_.checktype[1].top;
    f_.backbutton.shown = f_.nextbutton.shown = f_.cancelbutton.shown = true;
    f_.InsAmts[0].shown = f_.InsAmts[1].shown = f_.InsQues[1].shown = true;
    f_.EdText.shown = false;
    Focus("InsAmts0");
    list.width = 3300;
    const KevraGrid& g = f_.scroll_entries;
    // The grid is hidden when its lower edge reaches below the top of the amount question, as the
    // two would overlap.
    if (g.top + g.height > f_.InsQues[0].top) f_.scroll_entries.shown = false;
  } else {
    f_.InsAmts[0].shown = f_.InsAmts[1].shown = false;
    f_.EdText.shown = true;
    Focus("EdText");
  }
}

// The payor of the portion from what the list and the dates box hold (`x`): blank, a note,
// or a client's or insurer's code as the list knows it, in sj1_. False when no entry of the
// list matches the code.
bool PortionDialogue::ReadPayor(const std::string& x) {
  clients::ClientList& l = st_.clients;
  sj1_ = LTrim(x);
  if (sj1_.empty() || sj1_ == "." || sj1_ == "$" || sj1_ == "+" || sj1_ == "+@" || sj1_ == "@") {
    // Blanks stand for no payor. PortionNote trims them, so the note reads ":=50: " followed by
    // the dates, a form that ReadPortionNotes accepts.
    sj1_ = "   ";
  } else {
    sj1_ = LTrim(LCase(sj1_));
    // Entries beginning with ".", "$." or "+." are free notes and skip the lookup in the client
    // list.
    if (!(Left(sj1_, 2) == "$." || Left(sj1_, 2) == "+." || Left(sj1_, 1) == ".")) {
      if (Left(sj1_, 2) == "+@") sj1_ = UCase(sj1_);
      else if (Left(sj1_, 1) != "@" && Left(sj1_, 1) != "+" && Left(sj1_, 1) != "$" && InStr(sj1_, "&") == 0 &&
               Len(sj1_) != 2)
        sj1_ = UCase(Left(sj1_, 1)) + Mid(sj1_, 2);
      // A leading "+" or "$" is not part of the code looked up. With "smith:1/2" typed, the code
      // becomes "Smith" and the tail ":1/2", which keeps its colon.
      std::string code = Left(sj1_, 1) == "+" || Left(sj1_, 1) == "$" ? Mid(sj1_, 2) : sj1_;
      std::string tail;
      if (const int colon = InStr(code, ":"); colon > 0) {
        tail = Mid(code, colon);
        code = Trim(Left(code, colon - 1));
      }
      l.ResolveCode(code);
      if (!l.CurrentCode.empty()) CreditCheckPortion(st_, sij_, static_cast<int16_t>(k_), aj1_, ic_);
      if (l.CurrentEntry == "@") clients::SetCurrentClient(l, sj1_, sj1_);
      // With neither a code nor an entry found, PortionLoop waits again without a redisplay, so
      // the user can correct what was typed.
      if (l.CurrentCode.empty() && l.CurrentEntry.empty()) return false;
      l.SettlePayorCode(UCase(CheckBaseText(sj1_)), tail);
      sj1_ = l.CurrentCode;
    }
  }
  if (InStr(sj1_, ":") > 0) sj1_ = CheckBaseText(sj1_);
  return true;
}

// Records the portion read into the check's text and the tables, and tells the user when the
// portions reach or pass the check's amount.
void PortionDialogue::RecordPortion(const std::string& x) {
  const std::string dates = f_.InsAmts[1].text;
  const auto i = static_cast<size_t>(ic_);
  d_.CheckTexts[k_] = Stored() + PortionNote(sj1_, StrNumNoBlank(aj1_), dates);
  t_.PortionAmounts[i] = aj1_ != 0 ? StrNumNoBlank(aj1_) : "0";
  t_.PortionPayors[i] = sj1_;
  t_.PortionDates[i] = dates;
  // Only the portions up to this one count. With a check of 100, three clients and portions of 60
  // and 40, the sum reaches 100 at the second, and the third is not asked for.
  const double S = PortionSum(t_, ic_);
  aj1_ = CheckAmount() - S;
  // Kept because ic_ is about to be moved past the end, while the message and the clearing below
  // need the number just recorded.
  const int recorded = ic_;
  if (ic_ < n_ && S >= CheckAmount()) {
    st_.frame.screen->Beep();
    frame::AskDialog(st_.frame, "", "Press <ENTER> or click [OK].",
                     "First" + StrNum(recorded) + " " + Term() + "s credited with " +
                         (S > CheckAmount() ? "more than " : "") + "the full amount of the check.",
                     "", 11, x, 0, 1);
    ic_ = static_cast<int16_t>(n_ + 2);
  } else if (S > CheckAmount()) {
    st_.frame.screen->Beep();
    frame::AskDialog(st_.frame, "", "Press <ENTER> or click [OK].",
                     "Portions add up to more than " + StrNum(CheckAmount()) + "!", "", 11, x, 0, 1);
    ic_ = static_cast<int16_t>(n_ + 2);
  }
  // Amounts left in later slots by an earlier reading would still be written as notes, so they are
  // emptied once the check is used up.
  if (ic_ == n_ + 2)
    for (int j = recorded + 1; j <= kMaxPortions; ++j) t_.PortionAmounts[static_cast<size_t>(j)].clear();
}

// Each outer pass handles one portion and the inner loop waits for its entry. A break from the
// inner loop shows a portion again or another one, continue waits on with the screen as it is, and
// end_of_pass moves past the portion.
PortionDialogue::Loop PortionDialogue::PortionLoop() {
  frame::InputMailbox& in = st_.frame.input;
  const std::string marker = ".NEED " + Term() + " NAME/CODE";
  ic_ = 1;
  bool display = true;
  while (ic_ <= n_) {
    if (display) {
      display = false;
      Display();
      // Nothing is left for this client or the ones after it, so the loop ends without asking. The
      // last portion is exempt and can still be entered.
      if (ic_ < n_ && aj1_ == 0) {
        st_.frame.screen->MessageBox("Sum of credits already equals total amount of check!", "",
                               static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
        ic_ = static_cast<int16_t>(n_ + 1);
        goto end_of_pass;
      }
      if (aj1_ < 0 && CheckAmount() > 0)
        st_.frame.screen->MessageBox("Sum of credits exceeds total amount of check!", "",
                               static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
    }
    // The wait for the portion.
    for (;;) {
      WaitLayout();
      notFound_ = false;
      f_.CancelRequested = 0;
      keptGridEvents_ = f_.GridMoving;
      f_.GridMoving = 1;
      f_.CheckEntryBusy = 1;
      std::string h;
      int16_t hx = 0;
      WaitForEntry(st_.Screen(), h, hx);
      if (f_.CancelRequested == 1) {
        f_.CancelRequested = 0;
        d_.CheckTexts[k_] = base_;
        // A number beyond any possible portion, so no further portion is asked for.
        ic_ = 998;
        goto end_of_pass;
      }
      // A pending Enter goes before Back and Next, so that an entry is recorded before the
      // dialogue leaves it.
      if (f_.BackRequested == 1 && in.PendingKey != kEnter) {
        f_.BackRequested = 0;
        if (ic_ > 1) {
          --ic_;
          display = true;
          break;
        }
      }
      if (f_.NextRequested > 0 && in.PendingKey != kEnter) {
        if (f_.NextRequested == 1 && ic_ < n_) {
          ++ic_;
          f_.NextRequested = 0;
          display = true;
          break;
        }
        f_.NextRequested = 0;
        // There is no portion after the last one, so Next stands for Enter there and has the
        // portion recorded.
        if (ic_ == n_) in.PostKeyCode(kEnter);
      }
      // An abort (Done, the form closing) ends the dialogue before any question about the
      // name on screen.
      if (st_.main.AbortRequest == 1 || st_.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled) ||
          in.EndRequested) {
        AbortEnding(false);
        return Loop::kAborted;
      }
      // The marker of a missing name is no name either.
      if (f_.CboClients2.text.empty() || (f_.CboClients2.text == marker && in.PendingKey == kEnter)) {
        st_.frame.screen->MessageBox("You must indicate the " + Term() + " to be credited.", "",
                               static_cast<int>(frame::kMbOk) + frame::kMbIconStop);
        f_.CboClients2.text = marker;
        if (f_.CboClients2.shown) Focus("CboClients2");
        display = true;
        break;
      }
      if (in.PendingKey != kEnter) continue;

      // Recording of the portion.
      f_.GridMoving = 1;
      f_.CheckEntryBusy = 0;
      const std::string t = Replace(f_.InsAmts[1].text, "=", "~");
      double amount = 0;
      if (!ReadPortionAmount(f_.InsAmts[0].text, amount)) {
        st_.frame.screen->Beep();
        // An amount that cannot be read is not kept: Display puts the stored amount or the offered
        // remainder back into the box.
        display = true;
        break;
      }
      aj1_ = amount;
      if (st_.main.AbortRequest == 1 || st_.frame.FileError == frame::Code(frame::FileErrorCode::kCancelled)) {
        AbortEnding(true);
        return Loop::kAborted;
      }
      f_.CboClients2.width = kListWidth;
      f_.CboClients2.left = f_.InsAmts[0].left;
      f_.GridMoving = keptGridEvents_;
      f_.CheckEntryBusy = 0;
      std::string x = f_.CboClients2.text;
      if (f_.InsAmts[1].shown) x += ":" + t;
      f_.EdText.shown = false;
      if (!ReadPayor(x)) {
        notFound_ = true;
        continue;
      }
      RecordPortion(x);
      goto end_of_pass;
    }
    continue;
  end_of_pass:
    // After a recorded portion aj1_ holds what is left of the check, and 0 ends the loop whatever
    // count was given.
    if (aj1_ == 0) ic_ = static_cast<int16_t>(n_ + 1);
    ++ic_;
    display = true;
  }
  // The other ways out leave ic_ between n_ + 1 and n_ + 3, far below 997, so only a cancelled
  // round can ask for the count again.
  return ic_ > 997 ? Loop::kCountAgain : Loop::kDone;
}

void PortionDialogue::NormalEnding() {
  KevraControl& ok = f_.checktype[0];
  ok.caption = "Client Check";
  for (int i = 0; i <= 5; ++i) f_.checktype[static_cast<size_t>(i)].shown = true;
  f_.DoneButton.shown = false;
  f_.DoneButton.caption = "Done";
  f_.backbutton.shown = f_.nextbutton.shown = f_.cancelbutton.shown = false;
  f_.whotocredit.shown = false;
  for (size_t i = 0; i < 2; ++i) f_.InsAmts[i].shown = f_.InsQues[i].shown = false;
  f_.EdText.text = Stored();
  f_.EdText.shown = true;
  // WaitLayout decides by these two values, so they must be reset for the list to count as out of
  // place again.
  f_.CboClients2.top = 0;
  f_.CboClients2.left = 0;
  f_.scroll_entries.shown = true;
  st_.editor.ForgetCellEdit();
  f_.GridMoving = 0;
  // Comes last because it replaces the check's text and the edit box with what the tables hold.
  Rewrite();
}

void PortionDialogue::Rewrite() {
  d_.CheckTexts[k_] = RewriteCheckText(base_, t_, comment_);
  f_.EdText.text = Stored();
  f_.CheckEntryBusy = 0;
  // With no portion shown, PortionOnScreenChanged answers false and a later button click posts no
  // Enter.
  f_.PortionShown = 0;
  ClearRequests(f_);
}

// Unlike the normal ending this does not call Rewrite, so the check keeps the text built so far.
// cleanUp is true when the abort comes during recording and the controls must be put back, and
// false when it comes out of the wait.
void PortionDialogue::AbortEnding(bool cleanUp) {
  if (cleanUp) {
    if (f_.FormClosing != 1) {
      f_.CboClients2.width = kListWidth;
      f_.CboClients2.left = f_.InsAmts[0].left;
    }
    f_.CheckEntryBusy = 0;
    f_.GridMoving = keptGridEvents_;
    f_.DoneButton.caption = "Done";
    f_.checktype[0].height = f_.DoneButton.height;
    // Leaves half a button's height free below the button: in a form 6000 high with a button of
    // 400, the top is 6000 - 600 = 5400.
    f_.DoneButton.top = f_.height - static_cast<int>(1.5 * f_.DoneButton.height);
    f_.checktype[0].top = f_.DoneButton.top;
    f_.checktype[0].shown = true;
    f_.backbutton.shown = f_.nextbutton.shown = f_.cancelbutton.shown = false;
    f_.scroll_entries.shown = true;
  } else {
    f_.CheckEntryBusy = 0;
    f_.GridMoving = 1;
  }
  // While the form is closing its edit box is left alone; the caller's text is still set.
  if (f_.FormClosing == 0) f_.EdText.text = sj1_;
  sij_ = sj1_;
  if (f_.FormClosing == 0) f_.EdText.shown = true;
  f_.CheckEntryBusy = 0;
  f_.PortionShown = 0;
  ClearRequests(f_);
}

}  // namespace

void fn40180(const PayorParts& st, std::string& sij, std::string& sj1, int16_t& jent, double& aj1, std::string& sjent,
             int16_t& ic) {
  DepositStore& d = st.deposits;
  // The sign is tested before the cast, which would turn -1 into a huge index. Both tables are
  // checked because the dialogue reads both at this index; a bad index returns with nothing
  // changed.
  if (jent < 0 || static_cast<size_t>(jent) >= d.CheckTexts.size() || static_cast<size_t>(jent) >= d.CheckAmounts.size())
    return;
  PortionDialogue(st, sij, sj1, jent, aj1, sjent, ic).Run();
}

}  // namespace deposits
