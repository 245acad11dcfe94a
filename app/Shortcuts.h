#pragma once
// The main window's keyboard shortcuts: one table that the window acts on and that
// --help, the README and the lesson guide list.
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

struct TShortcut {
  TShortcutAction Action;
  const char* Keys;   // as people write them: "Right, N"
  const char* What;   // what it does, in a few words
};

// Every shortcut, in the order they are listed.
const std::vector<TShortcut>& MainWindowShortcuts();

// The action of a key pressed with the modifiers given (letters with or without
// Shift; Ctrl only where the shortcut has it; nothing with Alt).
std::optional<TShortcutAction> ShortcutOfKey(uint16_t Key, TShiftState Shift);
// The action of a typed character that has no key of its own ("+", wherever the
// keyboard has it).
std::optional<TShortcutAction> ShortcutOfChar(char Ch);

// The table as lines of text: the keys in a column of Width, then what they do.
std::string ShortcutLines(int Indent, int Width);

} // namespace sumtrace
