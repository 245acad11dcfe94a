#pragma once
// The snapshot mode: the program's windows without a screen, driven to a step and a
// number of spectra the way the learner would get there (the pictures and data are
// then written by the export functions).

#include <functional>
#include <string>

namespace sumtrace {

class TForm1;
class TFrmAbout;

// Runs Action, which may show the window's about box modally (showing the window
// at start, About); while the box is up and everything pending has been handled
// and painted, WhileAboutShown runs, and then the box is closed with its OK button,
// as the learner would close it. An error raised by WhileAboutShown closes the box
// and is raised again from here, once Action has returned.
void RunPastAboutBox(TForm1& Form, const std::function<void()>& Action,
                     const std::function<void(TFrmAbout& About)>& WhileAboutShown = {});

// Shows the main window as the program's start does, past the about box.
void ShowStartingWindow(TForm1& Form, const std::function<void(TFrmAbout& About)>& WhileAboutShown = {});

// Goes to Step as Next would, then adds spectra as Add Spectrum would until
// Spectra are accumulated (or no more can be added). The window has been shown.
void DriveExperiment(TForm1& Form, int Step, int Spectra);

} // namespace sumtrace
