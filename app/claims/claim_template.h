// Claim form templates: where each box of a claim form lies on the page and what fills it,
// read from the shipped .frm files of the main data folder, three lines per entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include "frame/settings.h"

namespace clients {
struct ClientRecordState;
}  // namespace clients
namespace frame {
struct FrameState;
}  // namespace frame

namespace claims {

struct ClaimPrintState;

inline constexpr int kTemplateEntries = 250;
inline constexpr int kTemplateTexts = 15;

// One box: position (insurer digit x 10000 + row x 100 + column, negative = disk or
// preprinted forms only), source (client or settings line) and kind (what prints there).
struct ClaimTemplateEntry {
  int16_t position = 0, source = 0, kind = 0;
  bool operator==(const ClaimTemplateEntry&) const = default;
};

struct ClaimTemplate {
  std::array<ClaimTemplateEntry, kTemplateEntries + 1> FormTemplateFields{};  // entry 0 unused
  std::array<std::string, kTemplateTexts + 2> TemplateTexts{};              // texts 1 to 15
  bool operator==(const ClaimTemplate&) const = default;
};

// The number a template line starts with (whatever follows it is a comment): the first four
// characters, six for a negative number, five for a five-digit number from 10000 whose first
// four read below 8000; kept within 16 bits.
int16_t ReadTemplateNumber(const std::string& line);

// Reads the text of a template file into `t`, which is emptied first: at most 250 entries,
// ending with the text (also inside an entry). A kind line 9001 to 9015 carries the fixed
// text of its last two digits from its fifth character on.
void ReadClaimTemplate(const std::string& bytes, ClaimTemplate& t);

// The text of a template that reads back as `t` (entries up to its last non-empty one).
std::string WriteClaimTemplate(const ClaimTemplate& t);

// How the name on a client's template line prints, worked out before the file is looked for.
struct TemplateChoice {
  std::string name;         // with its "M" ending, without "^" or "~"
  char dateForm = '~';      // service dates: '~' mmddyyyy, '^' mm/dd/yy
  bool preprinted = false;  // preprinted forms: upper case in Courier New 10
};

// The name of client line `templateLine` (101 or 102); an empty line, or any line in disk
// mode, takes the standard template, and an empty line is given its name.
TemplateChoice ChooseTemplateName(clients::ClientRecordState& record, const frame::Settings& settings, int templateLine,
                                  bool disk);

// The main data folder as a folder of this system. The settings keep it as the practice
// wrote it ("INFO/" or "C:\KEVRA\INFO\"), which names a folder inside the program folder,
// never one under whatever folder the program was started from.
std::string ClaimTemplateFolder(const frame::Settings& settings);

// Finds, copies in when shipped and missing, and loads the template `name` into the claim
// print state, asking the user for another name or file while it cannot be read. False when
// the user cancelled: the form is then not printed. `name` comes back as loaded.
bool LoadClaimTemplate(frame::FrameState& st, clients::ClientRecordState& record, ClaimPrintState& claimPrint,
                       std::string& name);

// The template names the program ships (in its shared folder, copied into the main data
// folder when missing there).
inline constexpr std::array<const char*, 8> kShippedTemplates = {
    "CMS1500M", "CMS150XM", "CMSALTM", "CMSALTXM", "HCFA1500M", "HCFA150XM", "HCFAALTM", "HCFAALTXM"};

}  // namespace claims
