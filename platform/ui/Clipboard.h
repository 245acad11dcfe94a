#pragma once
// The desktop's clipboard, for text: the desktop's own on a screen, a private one
// without (headless). Text is in the platform code page.

#include <string>

namespace sumtrace {

class TClipboard {
public:
  std::string AsText() const;
  void SetAsText(const std::string& Value) const;
  bool HasText() const { return !AsText().empty(); }
};

// The clipboard of the application's window system.
TClipboard* Clipboard();

} // namespace sumtrace
