/*
 * Turns the arguments after the program's name into a TCommandLine. ParseCommandLine walks them
 * once, skips every argument not starting with "--", takes an option's value from after "=" or
 * from the next argument, and only after the loop picks the mode from the options seen. The first
 * bad value or unknown option ends parsing with Mode smError and a message in Error. UsageText and
 * AlreadyRunningText build the texts printed for --help and by a second start.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "app/Shortcuts.h"
#include "app/Simulation.h"
#include "platform/os/WindowSystem.h"

namespace sumtrace {

namespace {

// A whole number within Low..High written in decimal, or false.
template <class T>
bool ReadNumber(const std::string& Text, T Low, T High, T& Value) {
  T V = 0;
  const char* End = Text.data() + Text.size();
  auto [Ptr, Ec] = std::from_chars(Text.data(), End, V);
  // The parse must succeed and use up the whole text, so "3x", " 3" and "+3" fail; "9" for --step
  // (1 to 4) parses but fails the range test. Value is left untouched on failure.
  if (Ec != std::errc() || Ptr != End || Text.empty() || V < Low || V > High) return false;
  Value = V;
  return true;
}

// Every field but Mode and Error keeps its default.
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
  constexpr int MaxScale = TWindowSystem::MaxScale;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    // Skips, for example, "/serverhandle=S" and a lone "-".
    if (A.size() < 2 || A.compare(0, 2, "--") != 0) continue;   // a parameter for the host link
    std::string Name = A, Value;
    bool HasValue = false;
    // Splits at the first "=" only: "--snapshot=a=b.png" gives Name "--snapshot" and Value
    // "a=b.png".
    if (size_t Eq = A.find('='); Eq != std::string::npos) {
      Name = A.substr(0, Eq);
      Value = A.substr(Eq + 1);
      HasValue = true;
    }
    // Consumes the next argument whatever it is, so "--snapshot --step 2" takes "--step" as the
    // file name and "2" is then skipped; it fails only when no argument is left.
    auto TakeValue = [&]() {
      if (HasValue) return true;
      if (I + 1 >= Args.size()) return false;
      Value = Args[++I];
      return true;
    };
    // Flag options must not carry "=", so "--help=1" falls through to the unknown-option error.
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
    } else if (Name == "--csv") {
      if (!TakeValue() || Value.empty()) return Failed("--csv needs the name of the CSV file to write");
      C.CsvFile = Value;
    } else if (Name == "--scale") {
      // Scale has no flag of its own: it is valid in every mode, so nothing below checks it.
      if (!TakeValue() || !ReadNumber(Value, 1, MaxScale, C.Scale))
        return Failed("--scale needs a whole number from 1 to " + std::to_string(MaxScale));
    } else if (Name == "--seed") {
      uint64_t Seed = 0;
      // The explicit type makes 0 and UINT64_MAX deduce as uint64_t; a negative text fails the
      // parse.
      if (!TakeValue() || !ReadNumber<uint64_t>(Value, 0, UINT64_MAX, Seed))
        return Failed("--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX));
      C.Seed = Seed;
    } else {
      return Failed("unknown option " + Name + " (--help lists the options)");
    }
  }
  // Help wins over version, and version over snapshot; any other options given with them are
  // ignored once they have parsed.
  if (Help) {
    C.Mode = smHelp;
  } else if (Version) {
    C.Mode = smVersion;
  } else if (!C.SnapshotFile.empty()) {
    // Only --scale and --seed may go with --snapshot --about.
    if (C.About && (HaveStep || HaveSpectra || !C.CsvFile.empty()))
      return Failed("--about shows the about box, without --step, --spectra and --csv");
    C.Mode = smSnapshot;
  } else if (HaveStep || HaveSpectra || !C.CsvFile.empty() || C.About) {
    // Without --snapshot these are errors, whereas --scale and --seed alone leave Mode at
    // smWindow.
    return Failed("--step, --spectra, --csv and --about go with --snapshot");
  }
  return C;
}

std::string UsageText() {
  return std::string("Usage: sumtrace [OPTION]... [PARAMETER]...\n") +
         "Shows how the signal-to-noise ratio of a spectrum improves when noisy spectra are\n"
         "added up.\n"
         "\n"
         "  --scale N            show the window N times larger (1 to 4), every pixel an\n"
         "                       N x N block, for projectors and dense screens; without it\n"
         "                       a desktop denser than 144 dpi gets the largest scale that\n"
         "                       fits, any other 1\n"
         "  --seed N             fix the noise: runs with the same seed show the same spectra\n"
         "                       and ratios (without it the noise is seeded from the clock)\n"
         "  --snapshot FILE.png  run without a window: go to the step given, add spectra,\n"
         "                       write the window's picture (484 x 592, times --scale) to\n"
         "                       FILE.png and end\n"
         "  --step K             with --snapshot: go to explanation step K (1 to 4) as Next\n"
         "                       would\n"
         "  --spectra N          with --snapshot: add spectra as Add Spectrum would until N\n"
         "                       (1 to 999) are accumulated\n"
         "  --csv FILE           with --snapshot: also write the experiment's data as CSV:\n"
         "                       the averaged spectrum (position,intensity), a blank line,\n"
         "                       and the ratio at every count (spectra,sn,sn_expected)\n"
         "  --about              with --snapshot: write the about box (543 x 332, times --scale) as it\n"
         "                       shows at start instead of the window\n"
         "  --help               show this text and end\n"
         "  --version            show the program's name and version and end\n"
         "\n"
         "Other parameters are kept for the host e-learning application; \"/serverhandle=S\"\n"
         "names the host's server window.\n"
         "\n"
         "Keys in the window (a key whose button is hidden or disabled does nothing; Tab and\n"
         "Shift+Tab move among the buttons, Space and Return press the one with the focus):\n" +
         ShortcutLines(2, 12) +
         "Ctrl+S and Ctrl+E save into the folder that \"xdg-user-dir PICTURES\" names, else\n"
         "the home folder, under a name with the date and time.\n";
}

std::string AlreadyRunningText(bool Told) {
  return Told ? "sumtrace: already running; the running window was told to come to the front\n"
              : "sumtrace: already running; the running window could not be told to come to the front\n";
}

} // namespace sumtrace
