#include "claims/claim_template.h"

#include <string_view>

#include "base/text.h"
#include "claims/claim_print_state.h"
#include "clients/client_record.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/screen.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "frame/settings.h"

namespace claims {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::Right;
using base::UCase;
using base::Val;

TemplateChoice ChooseTemplateName(clients::ClientRecordState& record, const frame::Settings& settings, int templateLine,
                                  bool disk) {
  const std::string& own = record.ClientLines[static_cast<size_t>(templateLine)];
  std::string name = UCase(own);
  if (const int colon = InStr(name, ":"); colon > 0) name = Left(name, colon - 1);
  if (name.empty() || disk) {
    const std::string standard = Left(name, 3) == "HCF" ? "hcfa1500" : "CMS1500";
    record.FillEmptyLine(static_cast<size_t>(templateLine), UCase(standard));
    name = standard;
  }
  if (UCase(Right(name, 1)) != "M") name += "M";
  TemplateChoice c;
  if (Left(name, 1) == "^") {
    name = Mid(name, 2);
    c.dateForm = '^';
  } else if (Left(name, 3) == "CMS") {
    c.dateForm = '^';
  } else if (Left(name, 1) == "~" || Left(settings.UserData[39], 1) == "~") {
    c.preprinted = true;
    if (Left(name, 1) == "~") name = Mid(name, 2);
  }
  c.name = name;
  return c;
}

std::string ClaimTemplateFolder(const frame::Settings& s) {
  return platform::WithTrailingSlash(platform::MapFolderText(s.MainDataFolder, s.ProgramFolder));
}

namespace {

// Steps every attempt takes with a name before the file is looked for: no dashes, nothing
// from a colon after a drive letter's place or from the first dot on.
std::string FileStem(std::string name) {
  name = base::Replace(name, "-", "");
  if (const int colon = InStr(3, name, ":"); colon > 0) name = Left(name, colon - 1);
  if (const int dot = InStr(name, "."); dot > 0) name = Left(name, dot - 1);
  return name;
}

// Templates stay in the main data folder: a folder part of a name is dropped, and a name
// that climbs out of it or carries a control character is not looked for.
bool PlainName(std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  const std::string rest = slash == std::string::npos ? name : name.substr(slash + 1);
  if (name.find("..") != std::string::npos) return false;
  for (unsigned char ch : name)
    if (ch < 32 || ch == 127) return false;
  name = rest;
  return true;
}

// A shipped template missing from the main data folder is copied in; one of the user's own
// is never written over.
void CopyShippedTemplate(frame::Settings& settings, const std::string& stem) {
  const std::string file = stem + ".frm";
  const std::string main = ClaimTemplateFolder(settings);
  if (!platform::FindFileNoCase(main, file).empty()) return;
  for (const char* shipped : kShippedTemplates) {
    if (UCase(stem) != shipped) continue;
    for (const std::string& folder : {platform::ShippedFolder(), settings.ProgramFolder}) {
      const std::string from = platform::FindFileNoCase(folder, file);
      if (from.empty()) continue;
      std::string bytes;
      if (platform::ReadFileBytes(from, bytes)) {
        // A copy that cannot be made shows as a missing template, with its dialog.
        if (platform::MakeFolders(main))
          (void)platform::ReplaceFile(platform::JoinPath(main, std::string(shipped) + ".frm"), bytes);
      }
      return;
    }
  }
}

std::string WithM(std::string name) {
  if (!name.empty() && UCase(Right(name, 1)) != "M") name += "M";
  return name;
}

enum class Asked { kRetry, kCancelled };

// The file-open dialog over the main data folder's templates; the chosen file's name (in
// capitals, before its first dot) is the next attempt.
Asked ChooseTemplateFile(frame::FrameState& st, std::string& name) {
  frame::Inform(st, "In the following dialog box, click on 'Insurance Forms' and then on the template you desire.");
  frame::FileOpenRequest r;
  r.title = "Select the insurance form you wish to fill out.";
  r.folder = ClaimTemplateFolder(st.settings);
  r.defaultExt = ".frm";
  r.filters = {{"Insurance Forms", "*.FRM"}};
  r.filterIndex = 1;
  frame::FileChoice choice;
  if (!st.screen->ChooseFiles(r, choice) || choice.names.empty()) return Asked::kCancelled;
  std::string title = UCase(choice.names.front());
  if (Len(title) < 2) return Asked::kCancelled;
  if (const int dot = InStr(title, "."); dot > 0) title = Left(title, dot - 1);
  if (!title.empty()) name = title;
  return Asked::kRetry;
}

Asked AskForTemplate(frame::FrameState& st, const std::string& path, std::string& name) {
  st.screen->Beep();
  const frame::DialogReply reply =
      frame::AskDialog(st, "   <CANCEL> to quit insurance form printing.",
                       " or enter the correct Insurance form template (ex: \"CMS1500\")",
                       path + " not found. Press <ENTER> or click <OK> for help.", "", 2, name, 12, 2);
  if (frame::Cancelled(reply)) return Asked::kCancelled;
  std::string answer = reply.answer;
  if (answer.empty()) answer = name;
  if (const int dot = InStr(answer, "."); dot > 0) answer = Left(answer, dot - 1);
  answer = WithM(answer);
  if (UCase(answer) != UCase(name)) {
    name = answer;
    return Asked::kRetry;
  }
  return ChooseTemplateFile(st, name);
}

}  // namespace

bool LoadClaimTemplate(frame::FrameState& st, clients::ClientRecordState& record, ClaimPrintState& claimPrint,
                       std::string& name) {
  for (;;) {
    record.ClearMiscPrompts();
    std::string stem = name;
    std::string path;
    std::string bytes;
    bool read = false;
    const std::string main = ClaimTemplateFolder(st.settings);
    if (PlainName(stem)) {
      stem = FileStem(stem);
      CopyShippedTemplate(st.settings, stem);
      path = main + stem + ".frm";
      const std::string found = platform::FindFileNoCase(main, stem + ".frm");
      read = !stem.empty() && !found.empty() && platform::ReadFileBytes(found, bytes);
    } else {
      st.screen->MessageBox("The insurance form template name \"" + name +
                                "\" is not a plain file name; templates are taken from the main data folder only.",
                            "Kevra", frame::kMbIconExclamation);
      path = main + "(not a template name)";
      stem = name;
    }
    if (read) {
      claimPrint.ClaimTemplateName = stem;
      const std::string upper = UCase(stem);
      if (Left(upper, 4) != "HCFA" && Left(upper, 3) != "CMS")
        st.screen->MessageBox("Insert " + upper + " form(s).", "Kevra", frame::kMbOk);
      ReadClaimTemplate(bytes, claimPrint.LoadedTemplate);
      name = stem;
      return true;
    }
    if (AskForTemplate(st, path, name) == Asked::kCancelled) return false;
  }
}

}  // namespace claims
