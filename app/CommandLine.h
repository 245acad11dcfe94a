#pragma once
// The program's command line. Options of our own begin with "--"; every other
// argument is left to the host link, which keeps the parameters and looks for the
// host's server window among them ("/serverhandle=...").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sumtrace {

// The program's name and version as the command line and the about box show them.
constexpr const char* ProgramName = "Sumtrace";
constexpr const char* ProgramVersion = "1.1";

enum TStartMode : uint8_t {
  smWindow,     // the program in its window on the desktop
  smSnapshot,   // headless: drive the experiment, write the window as a PNG, end
  smHelp,       // print the usage and end
  smVersion,    // print the name and version and end
  smError       // a bad option: Error says what
};

struct TCommandLine {
  TStartMode Mode = smWindow;
  std::string SnapshotFile;
  // The explanation step to go to, as Next would (1: stay at the first).
  int Step = 1;
  // The spectra to have accumulated, as Add Spectrum would add them (0: as many
  // as the step leaves, which is one).
  int Spectra = 0;
  // With the snapshot: where the experiment's data go as CSV (empty: nowhere).
  std::string CsvFile;
  // The projector scale, 1 to 4 (0: as the desktop suggests; a snapshot takes 1).
  int Scale = 0;
  // The noise's seed, when the run is to repeat exactly (none: from the clock).
  std::optional<uint64_t> Seed;
  // With the snapshot: the about box as it shows at start, in place of the window.
  bool About = false;
  std::string Error;
};

constexpr int MaxStep = 4;

// Reads the arguments after the program's name. "--name value" and "--name=value"
// are both accepted.
TCommandLine ParseCommandLine(const std::vector<std::string>& Args);

// The text --help prints.
std::string UsageText();

// The line a second start prints on standard error before it ends, leaving the
// program to the instance that already runs; Told says whether that one was
// reached and asked to come to the front.
std::string AlreadyRunningText(bool Told);

} // namespace sumtrace
