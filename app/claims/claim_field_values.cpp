// The value rules of the claim form's fields: the insurer halves of a line, the settings
// lines with their brace part, the answers of options and the template flags.
#include "claims/claim_field_edit.h"

#include <algorithm>

#include "base/text.h"
#include "claims/claim_field_table.h"
#include "claims/claim_form_state.h"
#include "clients/client_record.h"

namespace claims {

using base::InStr;
using base::LCase;
using base::Left;
using base::Len;
using base::LTrim;
using base::Mid;
using base::Right;
using base::Trim;
using base::UCase;
using base::Val;

bool IsPairLine(const clients::ClientRecordState& record, int n) {
  const auto& prompts = record.FieldPrompts;
  if (n < 1 || static_cast<size_t>(n) >= prompts.size()) return false;
  return InStr(10, prompts[static_cast<size_t>(n)][0], "\\") > 0;
}

// For "A\B" insurer 1 gets "A" and insurer 2 gets "B". Without a backslash the whole text belongs
// to insurer 1, and insurer 2 gets it too unless the line is a pair, where its half is still
// empty.
std::string InsurerHalf(const std::string& line, int insurer, bool pair) {
  const int p = InStr(line, "\\");
  if (insurer != 2) return p > 0 ? Left(line, p - 1) : line;
  if (p > 0) return Mid(line, p + 1);
  return pair ? std::string() : line;
}

// The mirror of InsurerHalf: "A\B" gives "B" to insurer 1 and "A" to insurer 2. A line without a
// backslash holds only the first half, so insurer 1 finds nothing here.
std::string OtherInsurerHalf(const std::string& line, int insurer) {
  const int p = InStr(line, "\\");
  if (insurer != 2) return p > 0 ? Mid(line, p + 1) : std::string();
  return p > 0 ? Left(line, p - 1) : line;
}

// Replaces one half and keeps the other: with "A\B" and answer "C", insurer 1 stores "C\B" and
// insurer 2 stores "A\C". Mid(line, p) starts at the backslash itself, so the mark is carried over
// with the second half.
std::string StoreInsurerHalf(const std::string& line, const std::string& answer, int insurer, bool pair) {
  const int p = InStr(line, "\\");
  if (!pair || p > 0) {
    if (insurer != 2) return p == 0 ? answer : answer + Mid(line, p);
    return p == 0 ? answer : Left(line, p - 1) + "\\" + answer;
  }
  if (insurer != 2) return answer;
  // A pair line gets its backslash only once insurer 2 has something to store; an empty answer
  // leaves the first half unmarked.
  return answer.empty() ? line : line + "\\" + answer;
}

// Left(line, p) includes the backslash and Mid(line, p) begins with it, so both branches keep
// exactly one mark. Without a mark, insurer 2's other half is the whole line and is simply
// replaced.
std::string StoreOtherInsurerHalf(const std::string& line, const std::string& answer, int insurer) {
  const int p = InStr(line, "\\");
  if (p > 0) return insurer != 2 ? Left(line, p) + answer : answer + Mid(line, p);
  if (insurer == 2) return answer;
  return answer.empty() ? line : line + "\\" + answer;
}

std::string SettingsLineShown(const std::string& line) {
  const int close = InStr(line, "}");
  if (Left(line, 1) == "{" && close > 0) return Mid(line, close + 1);
  const int open = InStr(2, line, "{");
  if (Right(line, 1) == "}" && open > 1) return Left(line, open - 1);
  return line;
}

// Puts the edited text back beside its brace part: "{9}Smith" with "Jones" becomes "{9}Jones", and
// "Smith{9}" becomes "Jones{9}". A line without braces is replaced whole, because close stays 0
// and Left returns nothing.
std::string StoreSettingsLine(const std::string& line, const std::string& answer) {
  const int open = InStr(line, "{");
  if (open < 3) {
    const int close = open > 0 ? InStr(line, "}") : 0;
    return Left(line, close) + answer;
  }
  return answer + Mid(line, open);
}

// Only options 1 to 5 can answer "N" or turn a blank text into an empty answer, while "YES" counts
// at any number. Other texts store the option's number, so option 3 "OTHER" gives "3", unless
// blankCaption asks for nothing.
std::string OptionAnswer(int option, const std::string& optionText, bool blankCaption) {
  if (option <= 0) return std::string();
  const std::string u = UCase(optionText);
  if (option <= 5 && (optionText.empty() || optionText == " ")) return std::string();
  if (option <= 5 && (u == "NO" || u == "N")) return "N";
  if (u == "YES" || u == "Y") return "Y";
  return blankCaption ? std::string() : std::to_string(option);
}

// Switches one flag coded in the template's name. ALT or ALX stands for "N" in the insurer flag,
// an X for "N" in the print date, the same marks ClaimFieldValue reads. Saying no to the insurer
// flag turns "HCFA1500:1" into "HCFAALT:1", and yes turns it back.
std::string RewriteTemplateFlag(const std::string& line, int box, bool yes) {
  const std::string upper = UCase(line);
  const int colon = InStr(upper, ":");
  // The suffix keeps its colon and is cut to 40 characters, so it can be appended again unchanged
  // in meaning after the new name.
  const std::string suffix = colon > 0 ? Left(Mid(upper, colon), 40) : std::string();
  std::string n = colon > 0 ? Left(upper, colon - 1) : upper;
  const auto noDashes = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
  };
  n = noDashes(n);
  const int dot = InStr(n, ".");
  if (dot > 0) n = noDashes(Left(n, dot - 1));
  std::string marker;
  if (Left(n, 1) == "^" || Left(n, 1) == "~") {
    marker = Left(n, 1);
    n = Mid(n, 2);
  }
  const bool cms = Left(n, 3) == "CMS";
  // Names of other forms carry no flags and go back exactly as they came, with their case, dashes
  // and extension.
  if (!cms && Left(n, 4) != "HCFA") return line;
  const std::string p = cms ? "CMS" : "HCFA";
  const int alt = InStr(n, "ALT"), alx = InStr(n, "ALX"), x = InStr(n, "X");
  std::string name;
  if (box == kBoxInsurerOrFlag) {
    if (!yes) {
      if (n == p + "1500") name = p + "ALT";
      else if (n == p + "150X") name = p + "ALTX";
      else if (alt == 0 && alx == 0) name = Left(n, 4) + (x > 0 ? "ALX" : "ALT") + Right(n, 1);
    } else {
      if (n == p + "ALT") name = p + "1500";
      else if (n == p + "ALTX") name = p + "150X";
      else if (alx > 0) name = Left(n, alx - 1) + "X" + Right(n, 1);
      else if (alt > 0) name = Left(n, alt - 1) + Right(n, 1);
    }
  } else if (box == kBoxPrintDate) {
    const std::string lower = cms ? "CMS" : "HCFA";
    if (!yes) {
      if (n == p + "1500") name = lower + "150x";
      else if (n == p + "ALT") name = lower + "altx";
      else if (alt > 0 && x == 0) name = Left(n, 4) + "ALX" + Right(n, 1);
      else if (x == 0 && alt == 0) name = Left(n, 4) + "X" + Mid(n, 5, 1);
    } else {
      if (n == p + "150X") name = p + "1500";
      else if (n == p + "ALTX") name = p + "ALT";
      else if (alx > 0) name = Left(n, 4) + "ALT" + Mid(n, 8, 1);
      else if (x > 0 && alt == 0) name = Left(n, 4) + Right(n, 1);
    }
  }
  // No rule matched, as when "HCFA1500" is answered yes again: the line is returned untouched
  // instead of in its normalized upper-case form.
  if (name.empty()) return line;
  return marker + name + suffix;
}

// Only the two characters from the colon are compared, so anything beginning ":1" picks DSMCODES;
// a missing or different suffix picks ICD9CODE.
std::string CodeListOfSuffix(const std::string& templateLine) {
  const int colon = InStr(templateLine, ":");
  return colon > 0 && Mid(templateLine, colon, 2) == ":1" ? "DSMCODES" : "ICD9CODE";
}

}  // namespace claims
