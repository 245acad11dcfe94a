#pragma once
// What the command line asks of a run, applied to the main window before it shows:
// the noise's seed and the projector scale.

namespace sumtrace {

class TCustomForm;
class TForm1;
struct TCommandLine;

// The projector scale for the main window: Asked (1 to 4) when it is given (not 0),
// else the largest whole scale at which the window with its frame fits the
// desktop's usable area, when the desktop is denser than 144 dpi; else 1.
int MainWindowScale(const TCustomForm& Form, int Asked);

// Fixes the seed when the options give one, and on a desktop sets the scale the
// windows are shown at (it must come before the window first shows). A snapshot
// takes its scale when it writes the picture.
void ApplyRunOptions(TForm1& Form, const TCommandLine& Options);

} // namespace sumtrace
