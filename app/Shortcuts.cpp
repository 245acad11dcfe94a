/*
 * Builds the shortcut table once and derives everything else from it: the two lookups the window
 * acts on (a key with modifiers, a typed character) and the readable forms (text lines, an HTML
 * table). Both lookups scan the table in listing order and return the first match, so earlier
 * entries win a shared key. Key names are made from the key codes, never stored.
 */
#include "app/Shortcuts.h"

namespace sumtrace {

namespace {

bool IsLetter(uint16_t Key) { return Key >= 'A' && Key <= 'Z'; }

std::string KeyName(uint16_t Key) {
  switch (Key) {
    case VK_RIGHT: return "Right";
    case VK_SPACE: return "Space";
    case VK_ESCAPE: return "Escape";
    case VK_PRIOR: return "Page Up";
    case VK_NEXT: return "Page Down";
    default: break;
  }
  // F1 to F12 get their number, e.g. VK_F1 + 2 gives "F3"; any other key falls back to the
  // character of its code, which is the letter or digit itself.
  if (Key >= VK_F1 && Key < VK_F1 + 12) return "F" + std::to_string(Key - VK_F1 + 1);
  return std::string(1, static_cast<char>(Key));
}

// Ctrl must agree exactly; character-only entries (Key 0) never match a key. Letters also match
// with Shift unless Ctrl is given too, other keys never with Shift: Shift+R is Restart,
// Ctrl+Shift+R is nothing.
bool Matches(const TShortcutKey& K, uint16_t Key, TShiftState Shift) {
  if (K.Key == 0 || K.Key != Key || K.Ctrl != Shift.Contains(ssCtrl)) return false;
  return IsLetter(Key) ? !(K.Ctrl && Shift.Contains(ssShift)) : !Shift.Contains(ssShift);
}

// Only &, < and > are escaped, enough for text inside a table cell.
std::string HtmlText(const std::string& Text) {
  std::string Out;
  for (char C : Text) {
    switch (C) {
      case '&': Out += "&amp;"; break;
      case '<': Out += "&lt;"; break;
      case '>': Out += "&gt;"; break;
      default: Out += C; break;
    }
  }
  return Out;
}

} // namespace

const std::vector<TShortcut>& MainWindowShortcuts() {
  static const std::vector<TShortcut> Table = {
      {saNext, {{VK_RIGHT}, {'N'}}, "Next"},
      {saAddSpectrum, {{VK_SPACE}, {0, false, '+'}}, "Add Spectrum (Space: while no button has the focus)"},
      {saAnimation, {{'A'}}, "Animation on or off"},
      {saStopAnimation, {{VK_ESCAPE}}, "stop the animation"},
      {saRestart, {{'R'}}, "Restart"},
      {saReset, {{'R', true}}, "Reset"},
      {saAbout, {{VK_F1}}, "About"},
      {saPageUp, {{VK_PRIOR}}, "scroll the explanation up"},
      {saPageDown, {{VK_NEXT}}, "scroll the explanation down"},
      {saScaleOneToOne, {{'0', true}}, "the whole spectrum again, as Scale(1:1)"},
      {saSavePicture, {{'S', true}}, "save the window as a PNG picture in the pictures folder"},
      {saSaveData, {{'E', true}}, "save the experiment's data as CSV in the pictures folder"},
      {saExit, {{'Q', true}}, "Exit"},
  };
  return Table;
}

std::string ShortcutKeysText(const TShortcut& S) {
  std::string Text;
  for (const TShortcutKey& K : S.Keys) {
    if (!Text.empty()) Text += ", ";
    // A character-only entry shows its character, so Add Spectrum reads "Space, +".
    if (K.Key == 0) Text += K.Char;
    else Text += (K.Ctrl ? "Ctrl+" : "") + KeyName(K.Key);
  }
  return Text;
}

std::optional<TShortcutAction> ShortcutOfKey(uint16_t Key, TShiftState Shift) {
  if (Shift.Contains(ssAlt)) return std::nullopt;
  for (const TShortcut& S : MainWindowShortcuts())
    for (const TShortcutKey& K : S.Keys)
      if (Matches(K, Key, Shift)) return S.Action;
  return std::nullopt;
}

std::optional<TShortcutAction> ShortcutOfChar(char Ch) {
  if (Ch == 0) return std::nullopt;
  for (const TShortcut& S : MainWindowShortcuts())
    for (const TShortcutKey& K : S.Keys)
      if (K.Key == 0 && K.Char == Ch) return S.Action;
  return std::nullopt;
}

std::string ShortcutLines(int Indent, int Width) {
  std::string Text;
  for (const TShortcut& S : MainWindowShortcuts()) {
    std::string Keys = ShortcutKeysText(S);
    // Width 10 pads "Ctrl+R" to ten characters; a key text of Width or more gets two spaces so the
    // columns never touch.
    if (static_cast<int>(Keys.size()) < Width) Keys.resize(static_cast<size_t>(Width), ' ');
    else Keys += "  ";
    Text += std::string(static_cast<size_t>(Indent), ' ') + Keys + S.What + "\n";
  }
  return Text;
}

std::string ShortcutTableHtml() {
  std::string Html = "<table>\n";
  for (const TShortcut& S : MainWindowShortcuts())
    Html += "<tr><td><b>" + HtmlText(ShortcutKeysText(S)) + "</b></td><td>" + HtmlText(S.What) + "</td></tr>\n";
  return Html + "</table>\n";
}

} // namespace sumtrace
