// A claim printing set-up: a data folder with templates, a fixture client and its insurers,
// the settings of tests/fixtures/claims/, and the print stream as sent to the engine.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_state.h"
#include "claims/claim_form_print.h"
#include "clients/field_catalog.h"
#include "platform/files.h"
#include "printing/print_sends.h"
#include "support/temp_folder.h"

namespace claims_test {

inline std::string FixturePath(const std::string& name) { return std::string(KEVRA_FIXTURES) + "/claims/" + name; }

inline std::string ReadBytes(const std::string& path) {
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) ADD_FAILURE() << "cannot read " << path;
  return bytes;
}

// "n=value" lines.
inline std::map<int, std::string> NumberedLines(const std::string& path) {
  std::map<int, std::string> out;
  std::istringstream in(ReadBytes(path));
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) out[std::stoi(line.substr(0, eq))] = line.substr(eq + 1);
  }
  return out;
}

// The stream one sent text a line, line ends and page ends made visible.
inline std::string Visible(const std::vector<std::string>& sent) {
  std::string out;
  for (const std::string& t : sent) {
    std::string line;
    for (char ch : t) {
      if (ch == '\r') line += "<CR>";
      else if (ch == '\f') line += "<FF>";
      else line += ch;
    }
    out += line + "\n";
  }
  return out;
}

class ClaimFixture : public ::testing::Test, protected print_test::SendsFixture {
 protected:
  testing_support::TempFolder dir{"kevra_claims"};
  claims::VisitFloats charges{}, bases{}, shares{};  // shares: the client's part of each visit
  claims::VisitTexts entries{};
  double paid = 0;
  std::string payorMark;
  float formCount = 1;

  void SetUp() override {
    st.settings.DataFolder = dir.path();
    st.settings.MainDataFolder = dir.path();
    st.settings.ProgramFolder = dir.path();
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
    for (const auto& [n, v] : NumberedLines(FixturePath("client.txt"))) st.record.ClientLines[static_cast<size_t>(n)] = v;
    for (const auto& [n, v] : NumberedLines(FixturePath("settings.txt"))) st.settings.UserData[static_cast<size_t>(n)] = v;
    Insurer("@AETNA", "Aetna Health Plans", "PO Box 981106", "El Paso, TX 79998");
    Insurer("@CIGNA", "Cigna 2", "PO Box 188061", "Chattanooga, TN 37422");
    st.tables.StartWeekDate() = "03/04/2013";
  }

  void Insurer(const std::string& code, const std::string& name, const std::string& street, const std::string& city) {
    auto& l = st.clients;
    ++l.ListCount;
    const size_t i = static_cast<size_t>(l.ListCount);
    l.ListEntries[i] = code;
    l.ListFiles.Set(i, code);
    l.ListLastNames.Set(i, code);
    std::ofstream out(dir.path() + code + ".pat", std::ios::binary);
    out << name << "\r\n" << street << "\r\n" << city << "\r\n";
    for (int n = 4; n <= 189; ++n) out << "\r\n";
  }

  void Template(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() + name + ".frm", std::ios::binary) << text;
  }

  // Prints the claim to insurer 1 or 2 and returns what was sent.
  std::vector<std::string> Print(int insurer) {
    sent.clear();
    int16_t templateLine = insurer == 1 ? 101 : 102, carrierLine = insurer == 1 ? 29 : 67,
            lastBilled = insurer == 1 ? 99 : 100;
    const claims::ClaimFormParts parts{st, st.main, st.print, st.clients,
                                       st.record, st.statement, st.claimPrint, st.fees, st.appointmentEdit};
    claims::PrintInsuranceForm(parts, templateLine, carrierLine, lastBilled, formCount, charges, bases, shares, entries,
                               paid, payorMark);
    return sent;
  }

  // Compares with a golden file; a missing one is written for checking by hand.
  void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = FixturePath(name);
    std::string expected;
    if (!platform::ReadFileBytes(path, expected)) {
      std::ofstream(path, std::ios::binary) << actual;
      ADD_FAILURE() << "golden file written, check it by hand: " << path;
      return;
    }
    EXPECT_EQ(actual, expected) << name;
  }
};

}  // namespace claims_test
