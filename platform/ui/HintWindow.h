#pragma once
// The hint window: a small borderless window in the tooltip colours that shows a
// control's hint near the pointer. The application opens it after the pointer has
// rested on a control for HintPause ms and closes it after HintHidePause ms.

#include <string>

#include "platform/ui/Forms.h"

namespace sumtrace {

class THintWindow : public TCustomForm {
  SUMTRACE_CLASS(THintWindow)
  explicit THintWindow(TComponent* AOwner);
  ~THintWindow() override;

  // The screen rectangle the text needs, at most MaxWidth wide, with its top-left
  // corner at the origin.
  TRect CalcHintRect(int MaxWidth, const std::string& Text);
  // Shows Text in Rect (screen coordinates).
  void ActivateHint(const TRect& Rect, const std::string& Text);
  void ReleaseHint();

protected:
  TWindowParams WindowParams() const override;
  void PaintWindow(TCanvas* Canvas) override;
};

// The part of a hint before '|' (the rest is the long hint for a status line).
std::string GetShortHint(const std::string& Hint);

} // namespace sumtrace
