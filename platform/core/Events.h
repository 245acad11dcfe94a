#pragma once
// Event types shared across the program. Events are std::function members named
// after the event (OnChange, OnClick); an empty function means "no handler".

#include <functional>

namespace sumtrace {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

} // namespace sumtrace
