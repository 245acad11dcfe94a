#pragma once
// What the learner can take away from the experiment: its data as CSV and the
// window as a picture. Both are written through a temporary file renamed into
// place, so that a failed write leaves nothing behind and never a half-written file.

#include <string>

#include "platform/os/LocalTime.h"

namespace sumtrace {

class TAccumulationExperiment;
class TCustomForm;

// The experiment's data as CSV text, lines ended by "\n": the header
// "position,intensity" and the averaged spectrum at every point of the grid (4001
// rows, unthinned); a blank line; the header "spectra,sn,sn_expected" and one row
// for every count measured since the last reset or restart, with the ratio 1.5·√n
// it should follow. Numbers are written with a point and as many digits as it takes
// to read them back exactly.
std::string ExperimentCsv(const TAccumulationExperiment& Experiment);

// Writes ExperimentCsv to FileName. Raises EStreamError, saying why, when it cannot.
void WriteExperimentCsv(const TAccumulationExperiment& Experiment, const std::string& FileName);

// Paints what is pending and writes the form's client area as a PNG picture, Scale
// times larger (every pixel a block) when Scale is above 1. Raises EStreamError,
// saying why, when it cannot.
void WriteWindowPicture(TCustomForm& Form, const std::string& FileName, int Scale = 1);

// A name for a file in Folder that says when it was made and is not taken yet:
// "sumtrace-YYYY-MM-DD-HHMMSS.Extension", with "-2", "-3" ... before the extension
// when a file of that name exists.
std::string TimestampedFileName(const std::string& Folder, const std::string& Extension, const TLocalDateTime& When);

} // namespace sumtrace
