#include "app/Shortcuts.h"

namespace sumtrace {

namespace {
constexpr uint16_t VK_0 = '0';
} // namespace

const std::vector<TShortcut>& MainWindowShortcuts() {
  static const std::vector<TShortcut> Table = {
      {saNext, "Right, N", "Next"},
      {saAddSpectrum, "Space, +", "Add Spectrum (Space: while no button has the focus)"},
      {saAnimation, "A", "Animation on or off"},
      {saStopAnimation, "Escape", "stop the animation"},
      {saRestart, "R", "Restart"},
      {saReset, "Ctrl+R", "Reset"},
      {saAbout, "F1", "About"},
      {saPageUp, "Page Up", "scroll the explanation up"},
      {saPageDown, "Page Down", "scroll the explanation down"},
      {saScaleOneToOne, "Ctrl+0", "the whole spectrum again, as Scale(1:1)"},
      {saSavePicture, "Ctrl+S", "save the window as a PNG picture in the pictures folder"},
      {saSaveData, "Ctrl+E", "save the experiment's data as CSV in the pictures folder"},
      {saExit, "Ctrl+Q", "Exit"},
  };
  return Table;
}

std::optional<TShortcutAction> ShortcutOfKey(uint16_t Key, TShiftState Shift) {
  if (Shift.Contains(ssAlt)) return std::nullopt;
  if (Shift.Contains(ssCtrl)) {
    if (Shift.Contains(ssShift)) return std::nullopt;
    switch (Key) {
      case 'R': return saReset;
      case VK_0: return saScaleOneToOne;
      case 'S': return saSavePicture;
      case 'E': return saSaveData;
      case 'Q': return saExit;
      default: return std::nullopt;
    }
  }
  switch (Key) {
    case 'N': return saNext;
    case 'A': return saAnimation;
    case 'R': return saRestart;
    default: break;
  }
  // Keys that are not letters count only on their own.
  if (Shift.Contains(ssShift)) return std::nullopt;
  switch (Key) {
    case VK_RIGHT: return saNext;
    case VK_SPACE: return saAddSpectrum;
    case VK_ESCAPE: return saStopAnimation;
    case VK_F1: return saAbout;
    case VK_PRIOR: return saPageUp;
    case VK_NEXT: return saPageDown;
    default: return std::nullopt;
  }
}

std::optional<TShortcutAction> ShortcutOfChar(char Ch) {
  if (Ch == '+') return saAddSpectrum;
  return std::nullopt;
}

std::string ShortcutLines(int Indent, int Width) {
  std::string Text;
  for (const TShortcut& S : MainWindowShortcuts()) {
    std::string Keys = S.Keys;
    if (static_cast<int>(Keys.size()) < Width) Keys.resize(static_cast<size_t>(Width), ' ');
    else Keys += "  ";
    Text += std::string(static_cast<size_t>(Indent), ' ') + Keys + S.What + "\n";
  }
  return Text;
}

} // namespace sumtrace
