#pragma once
// The snapshot mode: the main window without a screen, driven to a step and a
// number of spectra the way the learner would get there, and its client area
// written as a PNG picture.

#include <string>

namespace sumtrace {

class TForm1;

// Goes to Step as Next would, then adds spectra as Add Spectrum would until
// Spectra are accumulated (or no more can be added). The window has been shown.
void DriveExperiment(TForm1& Form, int Step, int Spectra);

// Paints what is pending and writes the window's client area to FileName.
void WriteSnapshot(TForm1& Form, const std::string& FileName);

} // namespace sumtrace
