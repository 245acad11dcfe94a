// imgdecode: decodes an image file with the HTML viewer's decoders and prints what
// came out, for checking the decoders against reference digests and timing them.
//
//   imgdecode FILE [--rgba OUT] [--png OUT] [--repeat N]
//
// Standard output: "WIDTH HEIGHT FRAMES", then one line "MD5 DELAY_MS" per frame (one
// for a still picture): the MD5 of the picture composed after that frame as 8-bit
// RGBA rows from the top, pixels of alpha 0 written as 0,0,0,0. --rgba writes the
// first frame's RGBA bytes, --png the first frame as PNG, --repeat decodes N times and
// prints "median_ns T" on standard error. A file that cannot be decoded prints
// "imgdecode: FILE: REASON" and exits 1; a bad command line exits 2.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "htmlview/htmlview.h"
#include "platform/core/Stream.h"
#include "tools/imgdecode/Md5Hex.h"

using namespace sumtrace;

namespace {

int Usage(const std::string& Why) {
  std::fprintf(stderr, "imgdecode: %s\nusage: imgdecode FILE [--rgba OUT] [--png OUT] [--repeat N]\n", Why.c_str());
  return 2;
}

// Decodes the data the way the viewer does when the kind comes from the content,
// and composes every frame of a GIF (the work of showing the whole animation).
TImageHandle DecodeAll(const std::string& Data) {
  TImageHandle H = DecodeImageByContent(reinterpret_cast<const uint8_t*>(Data.data()), Data.size());
  if (H.Gif)
    for (int I = 1; I < H.Gif->FrameCount(); ++I) H.Gif->NextFrame();
  return H;
}

void WriteOutput(const std::string& Name, const std::string& Bytes) {
  WriteFileAtomically(Name, Bytes);
}

} // namespace

int main(int Argc, char** Argv) {
  std::string File, RgbaOut, PngOut;
  long Repeat = 0;
  for (int I = 1; I < Argc; ++I) {
    const std::string A = Argv[I];
    auto Value = [&](std::string& Into) {
      if (I + 1 >= Argc) return false;
      Into = Argv[++I];
      return true;
    };
    if (A == "--rgba") {
      if (!Value(RgbaOut)) return Usage("--rgba needs a file name");
    } else if (A == "--png") {
      if (!Value(PngOut)) return Usage("--png needs a file name");
    } else if (A == "--repeat") {
      std::string N;
      if (!Value(N)) return Usage("--repeat needs a count");
      char* End = nullptr;
      Repeat = std::strtol(N.c_str(), &End, 10);
      if (N.empty() || *End != '\0' || Repeat < 1 || Repeat > 1000000) return Usage("bad count for --repeat: " + N);
    } else if (A.size() > 1 && A[0] == '-') {
      return Usage("unknown option " + A);
    } else if (File.empty()) {
      File = A;
    } else {
      return Usage("more than one file given");
    }
  }
  if (File.empty()) return Usage("no file given");

  try {
    const std::string Data = ReadFileToString(File);
    TImageHandle H = DecodeImageByContent(reinterpret_cast<const uint8_t*>(Data.data()), Data.size());
    const int Frames = H.Gif ? H.Gif->FrameCount() : 1;
    std::printf("%d %d %d\n", H.Width(), H.Height(), Frames);
    const std::string FirstRgba = H.Picture()->ToRgba();
    for (int F = 1; F <= Frames; ++F) {
      if (F > 1) H.Gif->NextFrame();
      const int Delay = H.Gif ? H.Gif->Frame(F).DelayMs : 0;
      std::printf("%s %d\n", Md5Hex(F == 1 ? FirstRgba : H.Picture()->ToRgba()).c_str(), Delay);
    }
    std::fflush(stdout);
    if (!RgbaOut.empty()) WriteOutput(RgbaOut, FirstRgba);
    if (!PngOut.empty()) {
      if (H.Gif) H.Gif->SetCurrentFrame(1);
      WriteOutput(PngOut, H.Picture()->EncodePng());
    }
    if (Repeat > 0) {
      std::vector<int64_t> Times;
      Times.reserve(static_cast<size_t>(Repeat));
      for (long I = 0; I < Repeat; ++I) {
        const auto Start = std::chrono::steady_clock::now();
        TImageHandle Again = DecodeAll(Data);
        const auto Stop = std::chrono::steady_clock::now();
        Times.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(Stop - Start).count());
      }
      std::nth_element(Times.begin(), Times.begin() + static_cast<ptrdiff_t>(Times.size() / 2), Times.end());
      std::fprintf(stderr, "median_ns %lld\n", static_cast<long long>(Times[Times.size() / 2]));
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "imgdecode: %s: %s\n", File.c_str(), E.what());
    return 1;
  }
  return 0;
}
