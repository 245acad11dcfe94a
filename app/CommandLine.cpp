#include "app/CommandLine.h"

#include <charconv>

#include "app/Simulation.h"

namespace sumtrace {

namespace {

// A whole number within Low..High, or false.
bool ReadNumber(const std::string& Text, int Low, int High, int& Value) {
  int V = 0;
  const char* End = Text.data() + Text.size();
  auto [Ptr, Ec] = std::from_chars(Text.data(), End, V);
  if (Ec != std::errc() || Ptr != End || Text.empty() || V < Low || V > High) return false;
  Value = V;
  return true;
}

TCommandLine Failed(const std::string& Why) {
  TCommandLine C;
  C.Mode = smError;
  C.Error = Why;
  return C;
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& Args) {
  TCommandLine C;
  bool HaveStep = false, HaveSpectra = false, Help = false, Version = false;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    if (A.size() < 2 || A.compare(0, 2, "--") != 0) continue;   // a parameter for the host link
    std::string Name = A, Value;
    bool HasValue = false;
    if (size_t Eq = A.find('='); Eq != std::string::npos) {
      Name = A.substr(0, Eq);
      Value = A.substr(Eq + 1);
      HasValue = true;
    }
    auto TakeValue = [&]() {
      if (HasValue) return true;
      if (I + 1 >= Args.size()) return false;
      Value = Args[++I];
      return true;
    };
    if (Name == "--help" && !HasValue) {
      Help = true;
    } else if (Name == "--version" && !HasValue) {
      Version = true;
    } else if (Name == "--snapshot") {
      if (!TakeValue() || Value.empty()) return Failed("--snapshot needs the name of the PNG file to write");
      C.SnapshotFile = Value;
    } else if (Name == "--step") {
      if (!TakeValue() || !ReadNumber(Value, 1, MaxStep, C.Step))
        return Failed("--step needs a step from 1 to " + std::to_string(MaxStep));
      HaveStep = true;
    } else if (Name == "--about" && !HasValue) {
      C.About = true;
    } else if (Name == "--spectra") {
      if (!TakeValue() || !ReadNumber(Value, 1, TAccumulationExperiment::MaxSpectra, C.Spectra))
        return Failed("--spectra needs a number from 1 to " + std::to_string(TAccumulationExperiment::MaxSpectra));
      HaveSpectra = true;
    } else {
      return Failed("unknown option " + Name + " (--help lists the options)");
    }
  }
  if (Help) {
    C.Mode = smHelp;
  } else if (Version) {
    C.Mode = smVersion;
  } else if (!C.SnapshotFile.empty()) {
    if (C.About && (HaveStep || HaveSpectra)) return Failed("--about shows the about box, without --step and --spectra");
    C.Mode = smSnapshot;
  } else if (HaveStep || HaveSpectra || C.About) {
    return Failed("--step, --spectra and --about go with --snapshot");
  }
  return C;
}

std::string UsageText() {
  return std::string("Usage: sumtrace [OPTION]... [PARAMETER]...\n") +
         "Shows how the signal-to-noise ratio of a spectrum improves when noisy spectra are\n"
         "added up.\n"
         "\n"
         "  --snapshot FILE.png  run without a window: go to the step given, add spectra,\n"
         "                       write the window's picture (484 x 592) to FILE.png and end\n"
         "  --step K             with --snapshot: go to explanation step K (1 to 4) as Next\n"
         "                       would\n"
         "  --spectra N          with --snapshot: add spectra as Add Spectrum would until N\n"
         "                       (1 to 999) are accumulated\n"
         "  --about              with --snapshot: write the about box (543 x 332) as it\n"
         "                       shows at start instead of the window\n"
         "  --help               show this text and end\n"
         "  --version            show the program's name and version and end\n"
         "\n"
         "Other parameters are kept for the host e-learning application; \"/serverhandle=S\"\n"
         "names the host's server window.\n";
}

std::string AlreadyRunningText(bool Told) {
  return Told ? "sumtrace: already running; the running window was told to come to the front\n"
              : "sumtrace: already running; the running window could not be told to come to the front\n";
}

} // namespace sumtrace
