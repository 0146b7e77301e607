// Stand-in: replaced when the handheld link set-up lands.
// The address-book record buffer of the handheld link, over the handheld database: the
// tables of the address book, and the hidden bound form whose text boxes field(1..31) follow
// the current dADDRESS row, until the handheld link set-up exists: it opens the
// database when it is made and releases it when it is destroyed (the form's unload).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "platform/jet.h"

namespace handheld_link {

// The handheld database in the data folder.
constexpr const char* kHandheldDatabaseName = "palmdate.mdb";

// Columns of dADDRESS in table order; element k is the column of box field(k), 1..31.
extern const std::array<const char*, 32> kAddressColumns;

// The address-book tables as the conversion control creates them.
platform::jet::TableDef AddressTableDef();   // dADDRESS
platform::jet::TableDef CategoryTableDef();  // cADDRESS
platform::jet::TableDef AddressHeaderTableDef();  // iADDRESS
// Adds whatever of the three tables is missing.
platform::IoStatus EnsureAddressBookTables(platform::jet::Database& db);

class PilotDataM {
 public:
  // Opens `databasePath` and the recordsets of dADDRESS (Data1) and cADDRESS (Data2). When
  // that fails, Ready() is false and every operation fails with the opening status.
  explicit PilotDataM(const std::string& databasePath);

  bool Ready() const { return data1_ != nullptr; }
  const platform::IoStatus& OpenStatus() const { return openStatus_; }

  int RecordCount() const;
  // Positions Data1 on row k (from 0) and fills the boxes from it.
  platform::IoStatus SetPosition(int k);
  // Starts a new row: the boxes show its defaults.
  platform::IoStatus AddNew();
  // CommitAddressRecord: stores the boxes into the row being added (or the current row),
  // moves to the first row and back to the row written, which is then current.
  platform::IoStatus CommitAddressRecord();
  // Position of the current row (-1 none).
  int Position() const;

  // The bound boxes field(1..31); element 0 is not bound.
  std::array<std::string, 32> field;
  // The box of a column by name (nullptr for an unknown name).
  std::string* Box(const std::string& column);

  platform::jet::Recordset* Data1() { return data1_.get(); }
  platform::jet::Recordset* Data2() { return data2_.get(); }

 private:
  void FillBoxes();
  platform::IoStatus openStatus_;
  std::unique_ptr<platform::jet::Database> db_;
  std::unique_ptr<platform::jet::Recordset> data1_;
  std::unique_ptr<platform::jet::Recordset> data2_;
  bool adding_ = false;
};

}  // namespace handheld_link
