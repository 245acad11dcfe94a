#pragma once
// Small picture files made in code for the tests of pages with pictures: a solid PNG
// and a GIF animation of solid frames.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ImageWriters.h"

namespace sumtrace::test {

// A solid picture of one colour (0x00RRGGBB) as a PNG file's bytes.
inline std::string SolidPng(int W, int H, uint32_t Rgb) {
  std::vector<uint8_t> Raw;
  for (int I = 0; I < W * H; ++I) {
    Raw.push_back(static_cast<uint8_t>(Rgb >> 16));
    Raw.push_back(static_cast<uint8_t>(Rgb >> 8));
    Raw.push_back(static_cast<uint8_t>(Rgb));
  }
  return EncodePng({W, H, 2, false, Raw});
}

// A GIF animation of Frames frames of W x H pixels, frame K all of colour Color(K),
// each shown for DelayCs hundredths of a second; LoopCount as in TGifSpec.
template <class TColorOf>
std::string SolidFramesGif(int W, int H, int Frames, int DelayCs, int LoopCount, TColorOf Color) {
  TGifSpec Spec;
  Spec.Width = W;
  Spec.Height = H;
  Spec.GlobalColors = {0};
  Spec.LoopCount = LoopCount;
  for (int K = 0; K < Frames; ++K) {
    TGifFrameSpec F;
    F.Width = W;
    F.Height = H;
    F.Indices.assign(static_cast<size_t>(W * H), 0);
    F.LocalColors = {Color(K), 0};
    F.DelayCs = DelayCs;
    Spec.Frames.push_back(std::move(F));
  }
  return EncodeGif(Spec);
}

} // namespace sumtrace::test
