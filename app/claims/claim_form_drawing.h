// Drawing the on-screen CMS-1500 from its field tables: red box outlines and labels, black
// bold values, the red bars at the head. Positions are twips on the form's picture; the
// window paints through a ClaimCanvas, and tests record what is drawn.
#pragma once

#include <cstdint>
#include <string>

#include "record_editor/claim_form_share.h"

namespace clients {
struct ClientRecordState;
}
namespace frame {
struct MainState;
struct Settings;
}
namespace record_editor {
struct EditorState;
}

namespace claims {

struct ClaimFormState;
struct ClaimPrintState;

// What the form's fields are drawn from: the form's tables, the claim's service lines, the
// edited record's lines and prompts, and the user's settings.
struct ClaimFieldSources {
  ClaimFormState& form;
  const ClaimPrintState& print;
  const record_editor::EditorState& editor;
  const clients::ClientRecordState& record;
  const frame::Settings& settings;
};

enum class ClaimInk {
  kRed,         // outlines, labels and bars
  kValue,       // values: black, bold
  kNotice,      // a prompt of more than 100 characters (red 240, green 15, blue 255)
  kBackground,  // the window's background, for blanking
};

class ClaimCanvas {
 public:
  virtual ~ClaimCanvas() = default;
  virtual void Clear() = 0;
  virtual void FillRect(int x1, int y1, int x2, int y2, ClaimInk ink) = 0;
  virtual void DrawRect(int x1, int y1, int x2, int y2, ClaimInk ink) = 0;
  virtual void DrawText(int x, int y, const std::string& text, ClaimInk ink) = 0;
  // Printed width of a text in twips (bold for values).
  virtual int TextWidth(const std::string& text, bool bold) const = 0;
  // The scroll bar's value, 0..100.
  virtual int ScrollValue() const = 0;
  virtual void HideAnswerBox() = 0;
  // A canvas that shows the printed form under the fields: the form's own rules and labels
  // stand for the boxes and labels of the fields that lie in its boxes, and blanking an area
  // brings back the form there.
  virtual bool ShowsPrintedForm() const { return false; }
};

// Adding kBlankFirst to a field number asks for its area to be blanked first.
inline constexpr int kBlankFirst = 1000;

void DrawClaimFieldBox(const ClaimFormState& claimForm, ClaimCanvas& canvas, int n);
void DrawClaimFieldLabel(const ClaimFormState& claimForm, ClaimCanvas& canvas, int n);
void DrawClaimFieldValue(const ClaimFieldSources& from, ClaimCanvas& canvas, int n);
// Repaints the visible page after a scroll; nothing when the first line shown is unchanged.
void RedrawClaimFormPage(const ClaimFieldSources& from, ClaimCanvas& canvas);

// The text a field shows (before it is fitted), and whether it shows one at all.
bool ClaimFieldValue(const ClaimFieldSources& from, int field, std::string& value);

// The record checks' view of the open claim form: its tables and its drawing.
class OpenClaimForm : public record_editor::ClaimFormShare {
 public:
  OpenClaimForm(const ClaimFieldSources& from, frame::MainState& main, ClaimCanvas& canvas)
      : from_(from), main_(main), canvas_(canvas) {}
  int16_t& ClaimFormInfoMode() override;
  int16_t& ClaimInsurer() override;
  int FieldCount() const override;
  int16_t HcfaFieldPos(int field, int section) const override;
  std::string& HcfaFieldPrompt(int field) override;
  void DrawClaimFieldBox(int field) override;
  void DrawClaimFieldLabel(int field) override;
  void DrawClaimFieldValue(int field) override { claims::DrawClaimFieldValue(from_, canvas_, field); }

 private:
  ClaimFieldSources from_;
  frame::MainState& main_;
  ClaimCanvas& canvas_;
  std::string outside_;
};

}  // namespace claims
