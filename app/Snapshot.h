#pragma once
// The snapshot mode: the main window without a screen, driven to a step and a
// number of spectra the way the learner would get there, and its client area
// written as a PNG picture (and the experiment's data as CSV when asked).

#include <string>

namespace sumtrace {

class TForm1;

// Goes to Step as Next would, then adds spectra as Add Spectrum would until
// Spectra are accumulated (or no more can be added). The window has been shown.
void DriveExperiment(TForm1& Form, int Step, int Spectra);

// Paints what is pending and writes the window's client area to PictureFile, Scale
// times larger (every pixel a block), then the experiment's data to CsvFile unless
// it is empty. Raises EStreamError, saying why, when a file cannot be written.
void WriteSnapshot(TForm1& Form, const std::string& PictureFile, int Scale, const std::string& CsvFile);

} // namespace sumtrace
