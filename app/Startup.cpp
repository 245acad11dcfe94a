/*
 * Applies the command line's seed and, in window mode, the window system's scale to the main
 * window before it first shows.
 */
#include "app/Startup.h"

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "platform/ui/Application.h"

namespace sumtrace {

int MainWindowScale(const TCustomForm& Form, int Asked) {
  // A positive request is used as given; zero or less asks for the scale that fits.
  if (Asked > 0) return Asked;
  const TSize Client{Form.ClientWidth(), Form.ClientHeight()};
  // The desktop draws the frame at its own size, not enlarged.
  const TSize Frame{Form.Width() - Client.cx, Form.Height() - Client.cy};
  return Application->WindowSystem()->FittingScale(Client, Frame);
}

void ApplyRunOptions(TForm1& Form, const TCommandLine& Options) {
  if (Options.Seed) Form.Experiment().FixSeed(*Options.Seed);
  if (Options.Mode == smWindow) Application->WindowSystem()->SetScale(MainWindowScale(Form, Options.Scale));
}

} // namespace sumtrace
