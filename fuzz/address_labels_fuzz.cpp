// A client file as the envelope and label printing reads it: whatever its bytes, the run
// ends, every label line keeps to the label width, the first label is the file's own name
// line (unscrambled, cut to the width), and the caller's record, selection flag and insurer
// flag are as the run found them (the selection is used up).
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "frame/line_cipher.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "printing/envelopes_labels.h"
#include "printing/print_sink.h"

namespace {

void List(AppState& st, const std::string& line, const std::string& file) {
  auto& l = st.clients;
  ++l.ListCount;
  const size_t i = static_cast<size_t>(l.ListCount);
  l.ListEntries[i] = line;
  l.ListFiles.Set(i, file);
  l.ListLastNames.Set(i, base::Left(line, base::InStr(line + ",", ",") - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EmptyFolder();
  const std::string bytes = fuzz::Bytes(data, size);
  if (!platform::ReplaceFile(fuzz::Folder() + "DOE1.pat", bytes)) return 0;

  fuzz::KeepingScreen screen;
  AppState st;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  printing::SetPrinterControlChars(st.print);
  st.tables.PrinterAnswer() = "N";  // the pages are let go; the texts sent are watched
  st.settings.DataFolder = fuzz::Folder();
  st.settings.UserData[21] = "L";
  List(st, "Doe, Jane", "DOE1");
  List(st, "@Blue Cross, Box 5", "@BCBS");
  st.record.ClientLines[1] = "the record being edited";
  st.clients.CurrentClientFile = "KEEP.PAT";

  std::vector<std::string> sent, labelSends;
  st.print.SentTextTap = [&](const std::string& t) { sent.push_back(t); };
  for (const char* kind : {"L", "E"}) {
    sent.clear();
    st.clients.SelectedClients[0] = "DOE1";
    st.clients.SelectedCount = 1;
    st.claimPrint.WholeFormPrint = 0;
    std::string k = kind;
    int16_t width = 0;
    printing::PrintAddresses(st.PrintParts(), st.clients, st.statement, k, st.statement.StatementRunValue,
                             width, 0, st.claimPrint.WholeFormPrint);
    KEVRA_REQUIRE(st.clients.SelectedCount == 0, "the selection is used up");
    KEVRA_REQUIRE(st.claimPrint.WholeFormPrint == 0, "the insurer flag is given back");
    KEVRA_REQUIRE(st.record.ClientLines[1] == "the record being edited", "the caller's record is kept");
    KEVRA_REQUIRE(st.clients.CurrentClientFile == "KEEP.PAT", "the caller's file name is kept");
    KEVRA_REQUIRE(sent.size() >= 2 && sent.back() == "\xf9" && sent[sent.size() - 2] == "\xfd",
                  "the run ends with the discard and the end of a landscape run");
    if (std::string(kind) != "L") continue;
    labelSends = sent;
    KEVRA_REQUIRE(width == 32, "single-column labels keep 32 characters");
    // Each label line is one text ended by a line end.
    for (size_t i = 0; i + 3 < sent.size(); ++i)
      KEVRA_REQUIRE(sent[i].size() <= 33, "a label line keeps to the label width");
  }

  // A client without carriers gets the first label, under its own name line.
  std::vector<std::string> lines = platform::SplitLines(bytes);
  if (lines.size() > 110) lines.resize(110);
  if (!lines.empty() && (lines[0].empty() || static_cast<unsigned char>(lines[0][0]) >= 128))
    for (std::string& line : lines) frame::DecryptLine(line);
  lines.resize(110);
  if (base::InStr(base::UCase(lines[16]), "I") == 0) {
    const std::string name = lines[3].empty() ? lines[0] : lines[3] + " " + lines[0];
    KEVRA_REQUIRE(labelSends.size() > 0 && labelSends[0] == base::Left(name, 32) + "\r",
                  "the label is addressed to the file's name line");
  }
  return 0;
}
