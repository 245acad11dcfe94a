#pragma once
// A timer component: while Enabled, OnTimer runs through the message loop every
// Interval milliseconds. Raises EOutOfResources "Not enough timers available" when
// the platform refuses the timer.

#include "platform/core/Component.h"
#include "platform/core/Events.h"

namespace sumtrace {

class TTimer : public TComponent {
  SUMTRACE_CLASS(TTimer)
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned Value);
  // Whether the platform timer is running now.
  bool Running() const { return FTimerId != 0; }
  void Loaded() override;

  TNotifyEvent OnTimer;

protected:
  virtual void Timer();

private:
  void UpdateTimer();
  bool FEnabled = true;
  unsigned FInterval = 1000;
  int FTimerId = 0;
};

} // namespace sumtrace
