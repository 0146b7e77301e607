// The client and insurer list in memory: the sorted combo and the arrays that follow it.
#pragma once

#include <string>
#include <vector>

namespace clients {

constexpr int ListCapacity = 3000;

struct ClientList {
  // Items of the main window's sorted combo cboClients: list line, "=", file name, with a
  // leading blank for entries not beginning with "@". Entry i of the arrays is item i - 1.
  std::vector<std::string> cboClients;
  std::vector<std::string> ListEntries = std::vector<std::string>(ListCapacity + 2);
  std::vector<std::string> ListFiles = std::vector<std::string>(ListCapacity + 2);
  std::vector<std::string> ListLastNames = std::vector<std::string>(ListCapacity + 2);
  int ListCount = 0;
  std::vector<std::string> SelectedClients = std::vector<std::string>(ListCapacity + 2);
  int SelectedCount = 0;
};

}  // namespace clients
