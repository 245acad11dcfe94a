#include "platform/ui/Clipboard.h"

#include "platform/ui/Application.h"

namespace sumtrace {

std::string TClipboard::AsText() const { return Application->WindowSystem()->ClipboardText(); }

void TClipboard::SetAsText(const std::string& Value) const { Application->WindowSystem()->SetClipboardText(Value); }

TClipboard* Clipboard() {
  // It holds nothing itself: every call goes to the window system.
  static TClipboard Instance;
  return &Instance;
}

} // namespace sumtrace
