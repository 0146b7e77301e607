// The client directory that frame's dialog box and code lists use (frame/client_directory.h),
// over the client list and the open client's record.
#pragma once

#include "frame/client_directory.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame

namespace clients {

struct ClientList;
struct ClientRecordState;

class ClientDirectoryLink final : public frame::ClientDirectory {
 public:
  // The search asks about insurers on frame's screen; a single click's row goes to the main
  // window's list pick; the client lines are the open record's.
  ClientDirectoryLink(frame::FrameState& frame, ClientList& list, ClientRecordState& record, frame::MainState& main)
      : frame_(frame), list_(list), record_(record), main_(main) {}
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
  frame::FrameState& frame_;
  ClientList& list_;
  ClientRecordState& record_;
  frame::MainState& main_;
};

}  // namespace clients
