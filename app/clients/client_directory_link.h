// The client directory that frame's dialog box and code lists use (frame/client_directory.h),
// over the client list and the open client's record.
#pragma once

#include "frame/client_directory.h"

struct AppState;

namespace clients {

class ClientDirectoryLink final : public frame::ClientDirectory {
 public:
  // The search asks about insurers through the state's dialog, so the link holds it all.
  explicit ClientDirectoryLink(AppState& st) : st_(st) {}
  ClientDirectoryLink(const ClientDirectoryLink&) = delete;
  // A state that is copied keeps the link to its own parts.
  ClientDirectoryLink& operator=(const ClientDirectoryLink&) { return *this; }

  const std::vector<std::string>& Items() const override;
  int16_t FindClient(const std::string& text) override;
  int16_t EditListIndex() const override;
  void SetEditListIndex(int16_t row) override;
  void Pick(int16_t row, bool doubleClick) override;
  const std::vector<std::string>& ClientLines() const override;
  void ClearClientLines() override;

 private:
  AppState& st_;
};

}  // namespace clients
