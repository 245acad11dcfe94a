#pragma once
// Helpers shared by the chart tests: charts that stand alone with a surface of
// their own, message boxes caught instead of shown, pixel reading.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "platform/platform.h"
#include "platform/ui/Application.h"

namespace sumtrace::test {

// A chart with a window (its own surface), so that it paints.
inline std::unique_ptr<TZAzuva> MakeChart(int Width = 280, int Height = 200) {
  auto C = std::make_unique<TZAzuva>(nullptr);
  C->SetBounds(0, 0, Width, Height);
  C->HandleNeeded();
  return C;
}

// Catches the information message boxes shown while it lives.
class TMessageCatcher {
public:
  TMessageCatcher() {
    FPrevious = SetMessageBoxHandler([this](const std::string& Text, bool) { Messages.push_back(Text); });
  }
  ~TMessageCatcher() { SetMessageBoxHandler(FPrevious); }
  TMessageCatcher(const TMessageCatcher&) = delete;
  TMessageCatcher& operator=(const TMessageCatcher&) = delete;
  std::vector<std::string> Messages;

private:
  TMessageBoxHandler FPrevious;
};

inline TColor PixelAt(TBitmap* B, int X, int Y) { return B->Canvas()->Pixels(X, Y); }

// The pixels of a bitmap as one vector, for comparing whole pictures.
inline std::vector<uint32_t> Snapshot(const TBitmap* B) {
  return std::vector<uint32_t>(B->Bits(), B->Bits() + static_cast<size_t>(B->Width()) * B->Height());
}

// The output folder of the tests' pictures.
inline std::string OutputPath(const std::string& Name) { return std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/" + Name; }

} // namespace sumtrace::test
