/*
 * Runs OnTimer through the platform timer that Application provides. Construction, Loaded and
 * every change to Enabled or Interval go through UpdateTimer, which kills any running timer and
 * requests a new one whose callback calls Timer. A non-zero FTimerId means a timer is running; the
 * destructor kills it.
 */
#include "platform/ui/Timer.h"

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"

namespace sumtrace {

const TClassInfo& TTimer::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TTimer>("TTimer", &TComponent::StaticClass())
      .Creatable()
      .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
      .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
      .Event("OnTimer", &TTimer::OnTimer);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TTimer)

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { UpdateTimer(); }

TTimer::~TTimer() {
  if (FTimerId && Application) Application->KillTimer(FTimerId);
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Any change starts the interval afresh, as a classic timer does.
  if (FTimerId) Application->KillTimer(FTimerId);
  FTimerId = 0;
  // An Interval of 0 starts no timer even while Enabled. The callback captures this, so the id has
  // to be killed before the object goes away.
  if (FEnabled && FInterval > 0) FTimerId = Application->SetTimer(FInterval, [this] { Timer(); });
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

} // namespace sumtrace
