/*
 * Builds what the learner can save from the experiment. ExperimentCsv formats the averaged
 * spectrum and the ratio history as text, and WriteExperimentCsv hands that text to
 * WriteFileAtomically. WriteWindowPicture paints, then saves the form's back buffer,
 * block-enlarged by ScaleBitmap when Scale is above 1. TimestampedFileName picks an unused name
 * for either file.
 */
#include "app/Export.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/Simulation.h"
#include "platform/core/Stream.h"
#include "platform/gfx/BlockScale.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace sumtrace {

namespace {

// The shortest text that reads back as the same double, with a point.
void AppendNumber(std::string& Out, double Value) {
  char Buf[32];
  // Without a format, to_chars writes the shortest text that reads back exactly, for example
  // "0.1".
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, Value);
  Out.append(Buf, R.ptr);
}

} // namespace

std::string ExperimentCsv(const TAccumulationExperiment& E) {
  std::string Csv;
  // About 48 bytes a row; only a hint, the string grows if the rows are longer.
  Csv.reserve(static_cast<size_t>(TAccumulationExperiment::NumPoints) * 48 + E.SigNoiseHistory().size() * 48);
  Csv += "position,intensity\n";
  for (size_t I = 0; I < TAccumulationExperiment::NumPoints; ++I) {
    AppendNumber(Csv, E.XValues[I]);
    Csv += ',';
    AppendNumber(Csv, E.AverageAt(I));
    Csv += '\n';
  }
  Csv += "\nspectra,sn,sn_expected\n";
  for (const TSigNoisePoint& P : E.SigNoiseHistory()) {
    Csv += std::to_string(P.Spectra);
    Csv += ',';
    AppendNumber(Csv, P.SigNoise);
    Csv += ',';
    // The expected ratio at n spectra, for example 1.5·√4 = 3 at four spectra.
    AppendNumber(Csv, 1.5 * std::sqrt(static_cast<double>(P.Spectra)));
    Csv += '\n';
  }
  return Csv;
}

void WriteExperimentCsv(const TAccumulationExperiment& Experiment, const std::string& FileName) {
  WriteFileAtomically(FileName, ExperimentCsv(Experiment));
}

void WriteWindowPicture(TCustomForm& Form, const std::string& FileName, int Scale) {
  // Painting first puts any pending repaint into the back buffer before it is saved.
  Application->PaintAll();
  if (Scale <= 1) {
    Form.BackBuffer()->SaveToPng(FileName);
    return;
  }
  TBitmap Large;
  ScaleBitmap(*Form.BackBuffer(), Scale, Large);
  Large.SaveToPng(FileName);
}

std::string TimestampedFileName(const std::string& Folder, const std::string& Extension, const TLocalDateTime& W) {
  char Stem[64];
  std::snprintf(Stem, sizeof Stem, "sumtrace-%04d-%02d-%02d-%02d%02d%02d", W.Year, W.Month, W.Day, W.Hour, W.Minute,
                W.Second);
  // An empty Folder gives a bare file name, and a trailing "/" is not doubled.
  const std::string Base = (Folder.empty() || Folder.back() == '/' ? Folder : Folder + "/") + Stem;
  std::string Name = Base + "." + Extension;
  // If "sumtrace-…png" and "sumtrace-…-2.png" exist, the result is "sumtrace-…-3.png"; suffixes
  // are tried up to -999.
  for (int N = 2; FileExists(Name) && N < 1000; ++N) Name = Base + "-" + std::to_string(N) + "." + Extension;
  return Name;
}

} // namespace sumtrace
