#pragma once
// The main window's keyboard shortcuts: one table that the window acts on and that
// --help, the README and the lesson guide list. The keys of each shortcut are given
// once, as key codes; the names people read ("Right, N", "Ctrl+R") are made from them.
//
// A shortcut that stands for a button does exactly what a click on it does, and
// nothing while the button is hidden or disabled (the step does not offer it).
// Space belongs to a button that has the keyboard focus (Tab gives it one); only
// while none has it does Space add a spectrum.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/InputTypes.h"

namespace sumtrace {

enum TShortcutAction : uint8_t {
  saNext,           // Next
  saAddSpectrum,    // Add Spectrum
  saAnimation,      // Animation on or off
  saStopAnimation,  // Animation off, if it runs
  saRestart,        // Restart
  saReset,          // Reset
  saAbout,          // About
  saPageUp,         // the explanation pane, one page up
  saPageDown,       // and down
  saScaleOneToOne,  // the spectrum chart's Scale(1:1)
  saSavePicture,    // the window as a PNG picture in the pictures folder
  saSaveData,       // the experiment's data as CSV in the pictures folder
  saExit            // Exit
};

// One way to give a shortcut: a key (a virtual key code; letters count with or
// without Shift, other keys only without it), with Ctrl or without; or, when Key is
// 0, a typed character that has no key of its own on every keyboard ("+").
struct TShortcutKey {
  uint16_t Key = 0;
  bool Ctrl = false;
  char Char = 0;
};

struct TShortcut {
  TShortcutAction Action;
  std::vector<TShortcutKey> Keys;
  const char* What;   // what it does, in a few words
};

// Every shortcut, in the order they are listed.
const std::vector<TShortcut>& MainWindowShortcuts();

// The keys of a shortcut as people write them: "Right, N", "Ctrl+0", "Page Up".
std::string ShortcutKeysText(const TShortcut& Shortcut);

// The action of a key pressed with the modifiers given (nothing with Alt).
std::optional<TShortcutAction> ShortcutOfKey(uint16_t Key, TShiftState Shift);
// The action of a typed character.
std::optional<TShortcutAction> ShortcutOfChar(char Ch);

// The table as lines of text: the keys in a column of Width, then what they do.
std::string ShortcutLines(int Indent, int Width);
// The table as an HTML table of two columns (keys, what they do), for a page.
std::string ShortcutTableHtml();

} // namespace sumtrace
