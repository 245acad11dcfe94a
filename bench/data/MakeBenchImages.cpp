// Writes the pictures the image decoding benchmarks read (bench/data/*). They are
// drawn here, deterministically, with the program's own canvas and the test
// support's file writers, so the benchmark needs no outside samples:
//   screen481.png   481x225 RGB: a chart window as the program draws it
//   photo1024.png   1024x768 RGB: a photo-like picture (smooth shapes, texture, noise)
//   photo1024.jpg   the same picture as a baseline JPEG, quality 85
//   palette.png     640x480 with a 216-colour palette (the photo, dithered)
//   adam7.png       the photo, Adam7 interlaced
//   anim20.gif      320x240, 20 frames of a chart being drawn, 64 colours
//
// Usage: bench_make_images OUTPUT_DIR

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/gfx/Bitmap.h"
#include "tests/support/ImageWriters.h"

using namespace sumtrace;
using namespace sumtrace::test;

namespace {

// A fixed pseudo-random sequence, the same on every machine.
struct TLcg {
  uint32_t State = 12345;
  uint32_t Next() { return State = State * 1664525u + 1013904223u; }
  int Noise(int Amplitude) { return static_cast<int>((Next() >> 16) % (2 * Amplitude + 1)) - Amplitude; }
};

std::vector<uint8_t> RgbSamples(const TBitmap& B) {
  std::vector<uint8_t> S;
  S.reserve(static_cast<size_t>(B.Width()) * static_cast<size_t>(B.Height()) * 3);
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) {
      const uint32_t P = B.ScanLine(Y)[X];
      S.push_back(static_cast<uint8_t>(P >> 16));
      S.push_back(static_cast<uint8_t>(P >> 8));
      S.push_back(static_cast<uint8_t>(P));
    }
  return S;
}

double Spectrum(double X, double Shift) {
  return 0.8 * std::exp(-std::pow((X - 0.3 - Shift) / 0.03, 2)) + 0.5 * std::exp(-std::pow((X - 0.55) / 0.05, 2)) +
         0.9 * std::exp(-std::pow((X - 0.78 + Shift) / 0.02, 2));
}

// The chart window: frame, grid, axis labels and a noisy spectrum.
void DrawChart(TBitmap& B, double Shift, bool Text, uint32_t Seed) {
  TCanvas* C = B.Canvas();
  const int W = B.Width(), H = B.Height();
  C->Brush()->SetColor(clWhite);
  C->FillRect(Rect(0, 0, W, H));
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetStyle(bsClear);
  C->Rectangle(30, 10, W - 10, H - 25);
  C->Pen()->SetColor(RGB(200, 200, 200));
  for (int X = 30 + 40; X < W - 10; X += 40) {
    C->MoveTo(X, 11);
    C->LineTo(X, H - 26);
  }
  for (int Y = 10 + 30; Y < H - 25; Y += 30) {
    C->MoveTo(31, Y);
    C->LineTo(W - 11, Y);
  }
  if (Text) {
    C->Font()->SetName("Arial");
    C->Font()->SetSize(8);
    for (int I = 0; I <= 5; ++I) C->TextOut(26 + I * (W - 40) / 5, H - 20, std::to_string(5 - I));
    C->TextOut(W / 2 - 30, H - 12, "Wavelength");
  }
  TLcg Rng{Seed};
  std::vector<TPoint> Line;
  for (int X = 31; X < W - 11; ++X) {
    const double V = Spectrum(static_cast<double>(X - 31) / (W - 42), Shift) + Rng.Noise(30) / 1000.0;
    Line.push_back(Point(X, H - 26 - static_cast<int>(V * (H - 40))));
  }
  C->Pen()->SetColor(clNavy);
  C->Polyline(Line);
}

// A photo-like picture: a sky gradient, hills, soft discs, texture and sensor noise.
std::vector<uint32_t> Photo(int W, int H) {
  std::vector<uint32_t> P(static_cast<size_t>(W) * static_cast<size_t>(H));
  TLcg Rng;
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const double U = static_cast<double>(X) / W, V = static_cast<double>(Y) / H;
      double R = 90 + 100 * (1 - V), G = 140 + 80 * (1 - V), B = 220 - 40 * V;
      const double Hill = 0.6 + 0.1 * std::sin(U * 7.0) + 0.05 * std::sin(U * 23.0 + 1.0);
      if (V > Hill) {
        const double T = 0.5 + 0.5 * std::sin(U * 90 + V * 40) * std::sin(V * 70 - U * 13);
        R = 60 + 50 * T, G = 110 + 60 * T, B = 40 + 20 * T;
      }
      for (int D = 0; D < 5; ++D) {
        const double CX = 0.15 + 0.18 * D, CY = 0.3 + 0.07 * (D % 3), Rad = 0.05 + 0.02 * D;
        const double Dist = std::hypot(U - CX, (V - CY) * H / W);
        if (Dist < Rad) {
          const double F = 1 - Dist / Rad;
          R += 90 * F * (D % 2), G += 60 * F, B -= 80 * F * ((D + 1) % 2);
        }
      }
      auto Clamp = [&](double C) { return static_cast<uint32_t>(std::min(255.0, std::max(0.0, C + Rng.Noise(6)))); };
      P[static_cast<size_t>(Y) * static_cast<size_t>(W) + static_cast<size_t>(X)] = (Clamp(R) << 16) | (Clamp(G) << 8) | Clamp(B);
    }
  return P;
}

std::vector<uint8_t> ToSamples(const std::vector<uint32_t>& P) {
  std::vector<uint8_t> S;
  for (uint32_t C : P) S.insert(S.end(), {static_cast<uint8_t>(C >> 16), static_cast<uint8_t>(C >> 8), static_cast<uint8_t>(C)});
  return S;
}

// Ordered dithering to a 6x6x6 colour cube.
TPngSpec PaletteImage(const std::vector<uint32_t>& Photo, int PW, int W, int H) {
  static const int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  TPngSpec Spec(W, H, 3, false, {});
  for (int I = 0; I < 216; ++I)
    Spec.Palette.push_back(static_cast<uint32_t>((I / 36) * 51 << 16 | ((I / 6) % 6) * 51 << 8 | (I % 6) * 51));
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const uint32_t C = Photo[static_cast<size_t>(Y) * static_cast<size_t>(PW) + static_cast<size_t>(X)];
      const int T = Bayer[Y & 3][X & 3] * 51 / 16;
      auto Level = [&](int V) { return std::min(5, (V + T) / 51); };
      Spec.Samples.push_back(static_cast<uint8_t>(Level(C >> 16 & 255) * 36 + Level(C >> 8 & 255) * 6 + Level(C & 255)));
    }
  return Spec;
}

// Twenty frames of the chart with its peaks moving: the first frame whole, then the
// rectangle that changed, each left in place.
TGifSpec Animation() {
  const int W = 320, H = 240;
  TGifSpec Spec{W, H, {}, 0, {}};
  for (int I = 0; I < 64; ++I) Spec.GlobalColors.push_back(static_cast<uint32_t>((I >> 4) * 85 << 16 | ((I >> 2) & 3) * 85 << 8 | (I & 3) * 85));
  auto Index = [](uint32_t P) {
    auto Q = [](uint32_t V) { return (V + 42) / 85; };
    return static_cast<uint8_t>(Q(P >> 16 & 255) << 4 | Q(P >> 8 & 255) << 2 | Q(P & 255));
  };
  std::vector<uint8_t> Prev;
  for (int F = 0; F < 20; ++F) {
    TBitmap B(W, H);
    DrawChart(B, 0.01 * F, false, 777u + static_cast<uint32_t>(F));
    std::vector<uint8_t> Cur(static_cast<size_t>(W) * H);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) Cur[static_cast<size_t>(Y) * W + static_cast<size_t>(X)] = Index(B.ScanLine(Y)[X]);
    TRect Box{0, 0, W, H};
    if (!Prev.empty()) {
      Box = {W, H, 0, 0};
      for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
          if (Cur[static_cast<size_t>(Y) * W + static_cast<size_t>(X)] != Prev[static_cast<size_t>(Y) * W + static_cast<size_t>(X)])
            Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1), std::max(Box.Bottom, Y + 1)};
      if (Box.IsEmpty()) Box = {0, 0, 1, 1};
    }
    TGifFrameSpec Frame;
    Frame.Left = Box.Left, Frame.Top = Box.Top, Frame.Width = Box.Width(), Frame.Height = Box.Height();
    for (int Y = Box.Top; Y < Box.Bottom; ++Y)
      for (int X = Box.Left; X < Box.Right; ++X) Frame.Indices.push_back(Cur[static_cast<size_t>(Y) * W + static_cast<size_t>(X)]);
    Frame.Disposal = 1;
    Frame.DelayCs = 5;
    Spec.Frames.push_back(std::move(Frame));
    Prev = std::move(Cur);
  }
  return Spec;
}

void Save(const std::string& Dir, const std::string& Name, const std::string& Data) {
  WriteFileAtomically(Dir + "/" + Name, Data);
  std::printf("%s: %zu bytes\n", Name.c_str(), Data.size());
}

} // namespace

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: bench_make_images OUTPUT_DIR\n");
    return 2;
  }
  const std::string Dir = Argv[1];
  TBitmap Screen(481, 225);
  DrawChart(Screen, 0, true, 4242u);
  Save(Dir, "screen481.png", EncodePng(TPngSpec(481, 225, 2, false, RgbSamples(Screen))));
  const std::vector<uint32_t> P = Photo(1024, 768);
  Save(Dir, "photo1024.png", EncodePng(TPngSpec(1024, 768, 2, false, ToSamples(P))));
  Save(Dir, "photo1024.jpg", EncodeJpeg(P, 1024, 768, 85));
  Save(Dir, "palette.png", EncodePng(PaletteImage(P, 1024, 640, 480)));
  Save(Dir, "adam7.png", EncodePng(TPngSpec(1024, 768, 2, true, ToSamples(P))));
  Save(Dir, "anim20.gif", EncodeGif(Animation()));
  return 0;
}
